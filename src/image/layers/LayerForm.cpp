/*
 * Shows the layers of the active design as a checkable list with a row of command buttons and a
 * matching popup menu, and turns clicks, drags and commands into calls on the design's layer view.
 * Grid rows, like the stored layer numbers, count from 1 with the background as row 1, while the
 * view counts from 0, so most calls shift by one. A command that changes the stack asks first,
 * works on the view, stores the moved numbers and ends in AfterStackChange, which refills the grid
 * from the view. The grid holds no state of its own: the view and the window do.
 */
#include "image/layers/LayerForm.h"
#include "foundation/KeyFocus.h"

#include "shell/core/ToolSwitch.h"
#include "colour/core/Palette.h"
#include "foundation/DialogForm.h"
#include "foundation/ProgramIcons.h"
#include "platform/MessagePresenter.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerServices.h"
#include "image/layers/core/LayerContent.h"
#include "image/layers/core/LayerThumbnail.h"
#include "controls/SvLayerImage.h"
#include "image/UndoHistory.h"
#include "image/window/MainImageForm.h"
#include "tools/workarea/core/WorkArea.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

// The panel built last; its constructor sets this and its destructor clears it only while it still
// points at that panel. Code that can run after the panel has gone, such as the undo callback in
// TieTakenLayers, must test it for null.
TLayerForm* LayerForm = nullptr;

namespace {

// Edge of a row's picture in pixels. Row heights are reckoned from it as kThumb + 4, so a row is
// at least 40 high.
constexpr int kThumb = 36;
constexpr std::uint32_t INFO_NO_INSERT = 0xC0000012;
constexpr std::uint32_t WARN_DELETE_LAYER = 0x80000011;

// Called before a command touches the layers, so that a running tool ends on the layer it was
// working on. Without a tool switch it does nothing.
void EndCurrentTool() {
    if (TToolSwitch* tools = LayerToolSwitch()) tools->ExitForm(false);
}

// The colour that fills a new layer is palette entry 1 at either depth. An 8-bit design gets it as
// a COLORREF with high byte 1, which names a palette index rather than a colour; other depths get
// the entry's actual colour. SelectFromLayer measures content against the same entry.
COLORREF FillOf(TMainImageForm* w) {
    if (w->BitsPerPixel() == 8) return 0x01000001u;
    return w->Palette->GetColor(1);
}

} // namespace

// --- the grid ---

TLayerGrid::TLayerGrid(TLayerForm& form) : QListWidget(&form), form_(form) {
    setObjectName(QStringLiteral("LayerGrid"));
    setIconSize(QSize(kThumb, kThumb));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setCursor(Qt::PointingHandCursor);
}

void TLayerGrid::startDrag(Qt::DropActions actions) {
    // The background row is never dragged.
    const int row = currentRow() + 1;
    // currentRow() is -1 when nothing is current, which gives 0 here, so this test stops that case
    // along with the background's row 1.
    if (row <= 1) return;
    // Kept on the form because the drop event carries no row number; dropEvent reads it back as
    // the source of the move.
    form_.DragRow = row;
    QListWidget::startDrag(actions);
}

void TLayerGrid::dropEvent(QDropEvent* event) {
    // Only rows of this grid are moved, and only by the panel: the widget
    // itself never reorders its items.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    // Row 0 stands for a drop on the empty area below the last row. A drop on the third item gives
    // 3.
    const int to = at.isValid() ? at.row() + 1 : 0;
    // With IgnoreAction as the result, Qt's own drag code does not remove the dragged item from
    // the list afterwards, as it would after a move.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    const int from = form_.DragRow;
    // The drop arrives while startDrag is still running its drag loop, and the move refills the
    // grid, so it waits for the event loop. Both rows are captured by value, and a form destroyed
    // in the meantime cancels the call.
    QMetaObject::invokeMethod(&form_, [this, from, to] { form_.LayerGridDragDrop(from, to); }, Qt::QueuedConnection);
}

// Ctrl with the left button on a row turns that layer's content into the selection. The base class
// is not called then, so neither the current row nor the current layer changes and no drag begins.
void TLayerGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier) && at.isValid()) {
        form_.SelectFromLayer(at.row() + 1);
        return;
    }
    QListWidget::mousePressEvent(event);
}

// A button that also takes a row dropped on it. It accepts drags from `source` alone; drags from
// elsewhere are ignored in all three drag handlers.
TLayerDropButton::TLayerDropButton(QWidget* parent, QListWidget* source) : QToolButton(parent), source_(source) {
    setAcceptDrops(true);
}

void TLayerDropButton::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == source_) event->acceptProposedAction();
    else event->ignore();
}

void TLayerDropButton::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() == source_) event->acceptProposedAction();
    else event->ignore();
}

void TLayerDropButton::dropEvent(QDropEvent* event) {
    if (event->source() != source_) return event->ignore();
    // As in the grid's own drop, the list must keep its item; the command run afterwards changes
    // the layers and refills the grid. It needs no row, because pressing a row to drag it has
    // already made that layer current.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (OnLayerDropped) QMetaObject::invokeMethod(this, OnLayerDropped, Qt::QueuedConnection);
}

// --- the panel ---

std::function<int(TDialogForm&)>& TLayerForm::RunDialog() {
    static std::function<int(TDialogForm&)> run = [](TDialogForm& d) { return d.exec(); };
    return run;
}

TLayerForm::TLayerForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("LayerForm"));
    setProperty(kClosesOnEscapeProperty, true);
    // Has to come before the first L() call, which reads its captions from this section.
    LoadLayerSection(strings_, "Layer_F");
    setWindowTitle(L(4, "Layer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The grid must exist before the buttons, since the copy and delete buttons are given it as
    // their drag source.
    LayerGrid = new TLayerGrid(*this);
    // One whole row at least: the placement may take the panel's other rows where the column leaves less height.
    LayerGrid->setMinimumHeight(kThumb + 4 + 2 * LayerGrid->frameWidth());
    layout->addWidget(LayerGrid, 1);
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFixedHeight(26);
    auto* row = new QHBoxLayout(Panel);
    row->setContentsMargins(3, 2, 3, 2);
    row->setSpacing(1);
    layout->addWidget(Panel);

    Popup = new QMenu(this);
    // Each button shows its picture (Icons/layer-<icon>.svg), or its whole
    // text where the picture is missing: the row then widens the panel.
    auto button = [&](QToolButton* b, const char* name, const char* icon, const QString& text,
                      void (TLayerForm::*run)(), const char* item) {
        b->setObjectName(QLatin1String(name));
        SetButtonFace(*b, QStringLiteral("layer-") + QLatin1String(icon), text, text);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, run);
        row->addWidget(b);
        // The menu entry runs the same member function as the button. Its object name is what
        // UpdateLayerGrid later matches to copy the button's enabled state.
        QAction* a = Popup->addAction(text, this, run);
        a->setObjectName(QLatin1String(item));
        return b;
    };
    sbNew = button(new QToolButton(Panel), "sbNew", "new", L(6, "New"), &TLayerForm::sbNewClick, "New1");
    sbInsert =
        button(new QToolButton(Panel), "sbInsert", "insert", L(5, "Insert"), &TLayerForm::sbInsertClick, "Insert1");
    // The cast is valid because the lambda returns the very pointer it was given.
    sbCopy = static_cast<TLayerDropButton*>(button(new TLayerDropButton(Panel, LayerGrid), "sbCopy", "copy",
                                                   L(8, "Copy"), &TLayerForm::sbCopyClick, "Copy1"));
    sbExchange = button(new QToolButton(Panel), "sbExchange", "exchange", L(0, "Exchange"),
                        &TLayerForm::sbExchangeClick, "Exchange1");
    sbRename =
        button(new QToolButton(Panel), "sbRename", "rename", C(23, "Rename"), &TLayerForm::sbRenameClick, "Rename1");
    sbDelete = static_cast<TLayerDropButton*>(button(new TLayerDropButton(Panel, LayerGrid), "sbDelete", "delete",
                                                     C(22, "Delete"), &TLayerForm::sbDeleteClick, "Delete1"));
    // The menu holds New, Insert, Copy, Exchange, Rename and Delete at places 0 to 5 here, so the
    // separator takes place 5 and moves Delete to 6.
    Popup->insertSeparator(Popup->actions().last());
    sbMerge = button(new QToolButton(Panel), "sbMerge", "merge", C(25, "Merge"), &TLayerForm::sbMergeClick, "Merge1");
    sbFlatten = button(new QToolButton(Panel), "sbFlatten", "flatten", L(1, "Flatten"), &TLayerForm::sbFlattenClick,
                       "Flatten1");
    // The separator stands before Merge.
    Popup->removeAction(Popup->actions().at(5));
    // With the entry at place 5 gone, Delete is back at 5 and Merge at 6. These places depend on
    // the order of the button calls above, so a new command among them shifts the indices.
    Popup->insertSeparator(Popup->actions().at(6));
    sbCopy->OnLayerDropped = [this] { sbCopyClick(); };
    sbDelete->OnLayerDropped = [this] { sbDeleteClick(); };

    connect(LayerGrid, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup->popup(LayerGrid->viewport()->mapToGlobal(at)); });
    // Selection follows the press rather than the change of current row, so setCurrentRow in
    // AdjustHeight does not come back here as a user's choice. Ctrl is tested again because a Ctrl
    // press with another button still reaches the base class.
    connect(LayerGrid, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        if (!(QApplication::keyboardModifiers() & Qt::ControlModifier)) SelectRow(LayerGrid->row(item) + 1);
    });
    // itemChanged comes for any change of an item, including its text, font and icon, not just its
    // check box. filling_ keeps the grid's own refill from being taken for clicks.
    connect(LayerGrid, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_) ToggleVisible(LayerGrid->row(item) + 1, item->checkState() == Qt::Checked);
    });
    // The width stays, but the height holds only until AdjustHeight sets one from the number of
    // rows.
    resize(204, 140);
    LayerForm = this;
    UpdateLayerGrid();
}

TLayerForm::~TLayerForm() {
    if (LayerForm == this) LayerForm = nullptr;
}

QString TLayerForm::L(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

QString TLayerForm::C(int index, const char* fallback) const { return SectionText(CommonStrings(), index, fallback); }

// The active design, or null unless it has both a layer view and a bitmap. The commands leave at
// once on null, so past that test they can use both.
TMainImageForm* TLayerForm::Window() const {
    return MainImageForm && MainImageForm->iMainImage && MainImageForm->Bitmap() ? MainImageForm : nullptr;
}

// Gathers the window's layer numbers into one value that the Numbers... functions can adjust
// before Store writes it back. The next free number lives in a dynamic property of the window, so
// each design counts by itself, from 1 when it was never set.
TLayerNumbers TLayerForm::Numbers(TMainImageForm* w) const {
    TLayerNumbers n;
    n.Current = w->LayerNumber;
    n.Repeat = w->RepeatLayerNumber;
    const QVariant next = w->property("NextLayerNo");
    n.Next = next.isValid() ? next.toInt() : 1;
    return n;
}

void TLayerForm::Store(TMainImageForm* w, const TLayerNumbers& n) {
    w->LayerNumber = n.Current;
    w->RepeatLayerNumber = n.Repeat;
    w->setProperty("NextLayerNo", n.Next);
}

// Does nothing when the item, the layer or its image is missing. Setting the icon raises
// itemChanged, which outside a refill leads to ToggleVisible with an unchanged state.
void TLayerForm::SetThumbnail(QListWidgetItem* item, TSvLayer* layer, const platform::RGBQUAD* colours) {
    if (item && layer && layer->Image)
        item->setIcon(QIcon(QPixmap::fromImage(LayerThumbnail(*layer->Image, layer->LayerMask.get(), colours, kThumb))));
}

// Rebuilds the whole picture of the current layer whatever rectangle was painted; the size serves
// only to skip empty paints. The zero timer runs once the pending events are handled, and
// thumbnailPending_ turns further calls away until then.
void TLayerForm::UpdateCurrentThumbnail(int, int, int width, int height) {
    // A stroke repaints many small rectangles: one thumbnail for all of them.
    if (width <= 0 || height <= 0 || thumbnailPending_) return;
    thumbnailPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the early returns below, or one skipped update would block all later
        // ones.
        thumbnailPending_ = false;
        TMainImageForm* w = Window();
        if (!w || filling_) return;
        TSvLayerImage* view = w->iMainImage;
        // The design or its stack may have changed since the paint, so the index is checked
        // against the rows the grid has now.
        if (view->LayerIndex < 0 || view->LayerIndex >= LayerGrid->count()) return;
        platform::RGBQUAD colours[256];
        w->Palette->GetRGBQuads(colours, 256);
        SetThumbnail(LayerGrid->item(view->LayerIndex), view->Layer(view->LayerIndex), colours);
    });
}

void TLayerForm::UpdateLayerGrid() {
    TMainImageForm* w = Window();
    const QList<QToolButton*> needWindow{sbNew, sbCopy, sbDelete, sbExchange, sbMerge, sbFlatten};
    if (!w) {
        for (QToolButton* b : needWindow) b->setEnabled(false);
        // Clearing is also done under filling_, as the refill below is.
        filling_ = true;
        LayerGrid->clear();
        filling_ = false;
        return;
    }
    TSvLayerImage* view = w->iMainImage;
    // Set again at every fill, so it follows the active design.
    view->OnLayerGridRectPaint = [panel = QPointer<TLayerForm>(this)](HDC, int x, int y, int width, int height) {
        // The view may outlive the panel; the QPointer then reads null and the paint is ignored.
        if (panel) panel->UpdateCurrentThumbnail(x, y, width, height);
    };
    const int count = view->LayerCount();
    platform::RGBQUAD colours[256];
    w->Palette->GetRGBQuads(colours, 256);
    filling_ = true;
    while (LayerGrid->count() > count) delete LayerGrid->takeItem(LayerGrid->count() - 1);
    while (LayerGrid->count() < count) LayerGrid->addItem(new QListWidgetItem);
    for (int i = 0; i < count; ++i) {
        TSvLayer* layer = view->Layer(i);
        QListWidgetItem* item = LayerGrid->item(i);
        item->setText(layer->Name);
        // Each row gets a check box and can be dropped on, but the background at index 0 gets no
        // drag flag.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                       (i > 0 ? Qt::ItemIsDragEnabled : Qt::NoItemFlags) | Qt::ItemIsDropEnabled);
        item->setCheckState(layer->Visible ? Qt::Checked : Qt::Unchecked);
        SetThumbnail(item, layer, colours);
        QFont font = item->font();
        font.setBold(i == view->LayerIndex);
        item->setFont(font);
    }
    filling_ = false;
    for (QToolButton* b : {sbNew, static_cast<QToolButton*>(sbCopy)}) b->setEnabled(true);
    // Exchange is offered from three layers on, that is with at least two above the background.
    sbExchange->setEnabled(count > 2);
    // The background cannot be deleted; sbDeleteClick makes the same test itself.
    sbDelete->setEnabled(count > 1 && view->LayerIndex != 0);
    sbMerge->setEnabled(count > 1);
    sbFlatten->setEnabled(count > 1);
    for (QAction* a : Popup->actions()) {
        const QString name = a->objectName();
        if (name == QLatin1String("Exchange1")) a->setEnabled(sbExchange->isEnabled());
        if (name == QLatin1String("Delete1")) a->setEnabled(sbDelete->isEnabled());
        if (name == QLatin1String("Merge1")) a->setEnabled(sbMerge->isEnabled());
        if (name == QLatin1String("Flatten1")) a->setEnabled(sbFlatten->isEnabled());
    }
    // Last, because it needs the final number of rows and sets the current row to the view's
    // layer.
    AdjustHeight();
}

// Fits the panel to between one and six rows; beyond six the list scrolls. Three rows of 40 with a
// button row of 26 give 3 * 40 + 8 + 26 = 154. An empty grid has a size hint of -1, which the
// minimum of kThumb + 4 replaces.
void TLayerForm::AdjustHeight() {
    TMainImageForm* w = Window();
    const int rows = std::min(6, std::max(1, LayerGrid->count()));
    const int rowHeight = std::max(LayerGrid->sizeHintForRow(0), kThumb + 4);
    resize(width(), rows * rowHeight + 8 + Panel->height());
    if (w) LayerGrid->setCurrentRow(w->iMainImage->LayerIndex);
}

void TLayerForm::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

// Closing only hides the panel, and the owner is told through OnHideNotify if that is set.
void TLayerForm::closeEvent(QCloseEvent* event) {
    hide();
    event->accept();
    if (OnHideNotify) OnHideNotify(this);
}

// The common end of commands that change the stack. Callers store the new layer numbers first, so
// that the refresh and the stack-changed hook already find them.
void TLayerForm::AfterStackChange(TMainImageForm* w) {
    w->SetModified(true);
    RefreshDesign(w);
    UpdateLayerGrid();
    if (OnLayerStackChanged()) OnLayerStackChanged()();
}

// Logs and shows the memory error. The logged line is the one in here, so `command` is what tells
// which command failed.
void TLayerForm::Failed(const char* command) {
    WriteExceptionLog(ERR_MEMORY, __FILE__, command, __LINE__);
    ShowErrorMessage(ERR_MEMORY);
}

// Offers `name` for editing and changes it only when the dialog is accepted. `caption` may be the
// same string, as in sbCopyClick, because it is read before `name` is written.
bool TLayerForm::AskName(const QString& caption, QString& name) {
    TDialogForm dialog(this);
    dialog.setWindowTitle(caption);
    dialog.ShowPanel(dialog.PanelCopy);
    dialog.InitNameInput(1, name, 1);
    if (RunDialog()(dialog) != QDialog::Accepted) return false;
    name = dialog.EditCopy->text();
    return true;
}

// Makes the layer of a 1-based row current. A design with a single layer has nothing to choose, so
// the running tool is left alone; otherwise a press on the row that is already current ends the
// tool too.
void TLayerForm::SelectRow(int row) {
    TMainImageForm* w = Window();
    if (!w || row < 1 || row > w->iMainImage->LayerCount()) return;
    if (w->iMainImage->LayerCount() < 2) return;
    EndCurrentTool();
    w->SetCurrentLayer(row - 1);
    RefreshDesign(w);
    UpdateLayerGrid();
}

void TLayerForm::ToggleVisible(int row, bool visible) {
    TMainImageForm* w = Window();
    if (!w || row < 1 || row > w->iMainImage->LayerCount() || w->iMainImage->LayerCount() < 2) {
        // The check box has already changed on screen, so a refused change refills the grid to
        // show the layer's real state again.
        UpdateLayerGrid();
        return;
    }
    // A row's picture drawn again tells of the row too: the layer shows as it did.
    const TSvLayer* layer = w->iMainImage->Layer(row - 1);
    if (layer && layer->Visible == visible)
        return;
    // The flag first: the control rebuilds its composites from it.
    w->iMainImage->StartLayerVisibleChange(row - 1, visible);
    w->iMainImage->LayerVisibleChange(row - 1, visible);
    // The design's file keeps which layers show: a change no history holds.
    w->SetModified(true);
    RefreshDesign(w);
}

namespace {

// While the repeat view shows its layer on a grown canvas a new layer would
// take the stand-in's size and no longer match the design once it closes.
bool RepeatLayerOutgrown(const TMainImageForm& w) {
    if (!w.AutoRepeatMode) return false;
    const TSvLayer* layer = w.iMainImage->Layer(w.RepeatLayerNumber - 1);
    if (!layer || !layer->Image || !layer->SavedImage) return false;
    // A difference in either direction counts: a layer saved at 200 x 100 and now shown at 400 x
    // 100 has outgrown it.
    return layer->Image->Width != layer->SavedImage->Width || layer->Image->Height != layer->SavedImage->Height;
}

} // namespace

// Returns true after telling the user, and the caller then stops. New and Insert ask this before
// they use up a layer number.
bool TLayerForm::RefuseForTheRepeatSize(const TMainImageForm& w) const {
    if (!RepeatLayerOutgrown(w)) return false;
    platform::TMessageRequest request;
    request.text = L(7, "The repeat view no longer fits its layer. Close the repeat view first.");
    platform::PresentMessage(request);
    return true;
}

void TLayerForm::sbNewClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || RefuseForTheRepeatSize(*w)) return;
    TLayerNumbers n = Numbers(w);
    // In a design without the property the first name offered ends in 1, and 2 is stored as the
    // next number before the dialog opens.
    QString name = L(4, "Layer") + QStringLiteral(" %1").arg(n.Next);
    ++n.Next;  // a number is never offered twice, also after Cancel
    Store(w, n);
    if (!AskName(L(6, "New"), name)) return;
    // Only after the name is accepted, so Cancel leaves the running tool as it was.
    EndCurrentTool();
    TWaitCursor wait;
    TSvLayerImage* view = w->iMainImage;
    // Taken before the layer is added, since NumbersAfterNew is given the old count.
    const int count = view->LayerCount();
    TUnionBitmap* b = w->Bitmap();
    platform::RGBQUAD table[256];
    w->Palette->GetRGBQuads(table, 256);
    // The new layer takes the design's size and depth, 8 or 24 bits; a colour table goes along
    // only for 8 bits.
    const bool eight = b->BitsPerPixel == 8;
    if (!view->AddLayer(name, b->Width, b->Height, eight ? 8 : 24, FillOf(w), eight ? table : nullptr))
        return Failed("TLayerForm::sbNewClick");
    NumbersAfterNew(n, count);
    Store(w, n);
    AfterStackChange(w);
}

void TLayerForm::sbInsertClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || RefuseForTheRepeatSize(*w)) return;
    TSvLayerImage* view = w->iMainImage;
    // The background stays lowest, so an insert while it is current is refused, before a number is
    // used up.
    if (view->LayerIndex == 0) {
        ShowErrorMessage(INFO_NO_INSERT);
        return;
    }
    TLayerNumbers n = Numbers(w);
    QString name = L(4, "Layer") + QStringLiteral(" %1").arg(n.Next);
    ++n.Next;
    Store(w, n);
    if (!AskName(L(5, "Insert") + QLatin1Char(' ') + L(4, "Layer"), name)) return;
    EndCurrentTool();
    TWaitCursor wait;
    TUnionBitmap* b = w->Bitmap();
    platform::RGBQUAD table[256];
    w->Palette->GetRGBQuads(table, 256);
    const bool eight = b->BitsPerPixel == 8;
    if (!view->InsertLayer(name, b->Width, b->Height, eight ? 8 : 24, FillOf(w), eight ? table : nullptr))
        return Failed("TLayerForm::sbInsertClick");
    // The numbers move only once the layer is there.
    NumbersAfterInsert(n);
    // The view has settled which layer is current after the insert, so the number is taken from
    // its index.
    n.Current = view->LayerIndex + 1;
    Store(w, n);
    AfterStackChange(w);
}

void TLayerForm::sbCopyClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    QString name = L(8, "Copy") + QLatin1Char(' ') + L(4, "Layer");
    if (!AskName(name, name)) return;
    EndCurrentTool();
    TWaitCursor wait;
    if (!w->iMainImage->CopyLayer(name)) return Failed("TLayerForm::sbCopyClick");
    // Read after the copy, and NumbersAfterCopy is given the count with the copy included, unlike
    // NumbersAfterNew. A copy uses up no number.
    TLayerNumbers n = Numbers(w);
    NumbersAfterCopy(n, w->iMainImage->LayerCount());
    Store(w, n);
    AfterStackChange(w);
}

void TLayerForm::sbExchangeClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    const int count = w->iMainImage->LayerCount();
    TDialogForm dialog(this);
    dialog.setWindowTitle(L(0, "Exchange") + QLatin1Char(' ') + L(4, "Layer"));
    dialog.ShowPanel(dialog.PanelExchange);
    dialog.InitNameInput(count, QString(), 2);
    if (RunDialog()(dialog) != QDialog::Accepted) return;
    // ExchangeRow turns a dialog value into a 1-based row, which suits the layer numbers; the view
    // needs both lowered by one.
    const int source = ExchangeRow(dialog.spSrc->value(), count);
    const int target = ExchangeRow(dialog.spDst->value(), count);
    EndCurrentTool();
    TWaitCursor wait;
    TLayerNumbers n = Numbers(w);
    NumbersAfterExchange(n, source, target);
    Store(w, n);
    w->iMainImage->ExchangeLayer(source - 1, target - 1);
    AfterStackChange(w);
}

void TLayerForm::sbRenameClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    TSvLayer* layer = w->iMainImage->CurrentLayer();
    if (!layer) return;
    QString name = layer->Name;
    if (!AskName(C(23, "Rename") + QLatin1Char(' ') + L(4, "Layer"), name)) return;
    layer->Name = name;
    // Only the caption changes, so the design needs no repaint and the stack-changed hook is not
    // called.
    w->SetModified(true);
    UpdateLayerGrid();
}

namespace {

// Commands that would take the repeat view's layers from under it wait until it is closed.
void SayCloseTheRepeatView() {
    platform::TMessageRequest request;
    request.text = MessageTable().GetString(67);
    platform::PresentMessage(request);
}

} // namespace

void TLayerForm::sbDeleteClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    TSvLayerImage* view = w->iMainImage;
    TLayerNumbers n = Numbers(w);
    // The repeat view is showing the very layer that would go; any other layer can be deleted
    // while it is open.
    if (w->AutoRepeatMode && n.Current == n.Repeat) return SayCloseTheRepeatView();
    if (view->LayerCount() < 2 || view->LayerIndex < 1) return;
    if (ShowErrorKeeping(WARN_DELETE_LAYER, platform::mbOKCancel) != platform::mrOk) return;
    EndCurrentTool();
    TWaitCursor wait;
    // The deleted layer's undo records go with it. They are found by the number its image carries,
    // so this must run before DeleteLayer.
    if (w->Undo && view->CurrentLayer() && view->CurrentLayer()->Image)
        w->Undo->RemoveLayerRecords(view->CurrentLayer()->Image->GetLayerNumber());
    view->DeleteLayer();
    NumbersAfterDelete(n);
    n.Current = view->LayerIndex + 1;
    Store(w, n);
    AfterStackChange(w);
}

void TLayerForm::TieTakenLayers(TMainImageForm* w, const std::shared_ptr<TTakenLayers>& taken) {
    // The step saved the lowest layer's pixels; the layers merged into it
    // come back with its undo and go again with its redo.
    if (!w->Undo) return;
    // Ties to the step recorded last, so nothing may record another between DesignUndoSave and
    // this call. The callback shares ownership of `taken`, which keeps the removed layers alive
    // for as long as the step holds it.
    w->Undo->TieToLatest(
        [w, taken](bool redo) {
            TSvLayerImage* view = w->iMainImage;
            if (!view) return;
            if (redo) view->TakeAgain(*taken);
            else view->PutBackTaken(*taken);
            // The panel may have been destroyed by the time the step is undone, so the global is
            // read at that moment instead of capturing `this`.
            if (LayerForm) LayerForm->AfterHistoryStep(w);
        },
        taken->numbers);
}

// Brings numbers, display and grid into line after an undo or redo has changed the stack. Unlike
// AfterStackChange it does not set the modified flag.
void TLayerForm::AfterHistoryStep(TMainImageForm* w) {
    TLayerNumbers n = Numbers(w);
    n.Current = w->iMainImage->LayerIndex + 1;
    Store(w, n);
    RefreshDesign(w);
    UpdateLayerGrid();
    if (OnLayerStackChanged()) OnLayerStackChanged()();
}

void TLayerForm::sbMergeClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    EndCurrentTool();
    if (w->AutoRepeatMode) return SayCloseTheRepeatView();
    TSvLayerImage* view = w->iMainImage;
    // The lowest visible layer receives the others. With layer 0 hidden and layers 1 and 3
    // visible, it is layer 1.
    int lowest = -1;
    for (int i = 0; i < view->LayerCount() && lowest < 0; ++i)
        if (view->Layer(i)->Visible) lowest = i;
    // No visible layer: nothing to merge, nothing recorded.
    if (lowest < 0) return;
    TWaitCursor wait;
    auto taken = std::make_shared<TTakenLayers>();
    // Noted while the stack is still whole, before the merge takes layers out of it.
    view->NoteTaken(*taken, lowest, true);
    // The receiving layer must be current before the save, because the step has to hold that
    // layer's pixels. The whole bitmap is saved, as the merge can change any part of it.
    w->SetCurrentLayer(lowest);
    DesignUndoSave(w, UNDO_LAYER, QRect(0, 0, w->Bitmap()->Width, w->Bitmap()->Height));
    if (!view->MergeVisibleLayer(&taken->layers)) return Failed("TLayerForm::sbMergeClick");
    TieTakenLayers(w, taken);
    TLayerNumbers n = Numbers(w);
    n.Current = view->LayerIndex + 1;
    Store(w, n);
    AfterStackChange(w);
}

void TLayerForm::sbFlattenClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    EndCurrentTool();
    if (w->AutoRepeatMode) return SayCloseTheRepeatView();
    TWaitCursor wait;
    TSvLayerImage* view = w->iMainImage;
    auto taken = std::make_shared<TTakenLayers>();
    // Flatten follows the same order as sbMergeClick, but always into the background at index 0,
    // whatever is visible.
    view->NoteTaken(*taken, 0, false);
    w->SetCurrentLayer(0);
    DesignUndoSave(w, UNDO_LAYER, QRect(0, 0, w->Bitmap()->Width, w->Bitmap()->Height));
    if (!view->FlattenLayer(false, &taken->layers)) return Failed("TLayerForm::sbFlattenClick");
    TieTakenLayers(w, taken);
    TLayerNumbers n = Numbers(w);
    n.Current = view->LayerIndex + 1;
    Store(w, n);
    AfterStackChange(w);
}

// Moves a layer after a drop, with both rows counted from 1 and `to` 0 for the empty area.
// MoveLayerRow answers with pairs of 0-based indices to exchange and is given the numbers to
// adjust; no pairs means no move, and the grid is just refilled.
void TLayerForm::LayerGridDragDrop(int from, int to) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    TLayerNumbers n = Numbers(w);
    const auto steps = MoveLayerRow(from, to, w->iMainImage->LayerCount(), n);
    if (steps.empty()) {
        UpdateLayerGrid();
        return;
    }
    TWaitCursor wait;
    // The order of the pairs matters: each exchange works on the stack the one before it left.
    for (const auto& [a, b] : steps) w->iMainImage->ExchangeLayer(a, b);
    Store(w, n);
    AfterStackChange(w);
}

// Makes the selection from the parts of a layer that differ from palette entry 1, taking its mask
// into account. The row need not be the current layer.
void TLayerForm::SelectFromLayer(int row) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || row < 1 || row > w->iMainImage->LayerCount()) return;
    TSvLayer* layer = w->iMainImage->Layer(row - 1);
    if (!layer->Image) return;
    TWaitCursor wait;
    const std::optional<platform::TRegion> present =
        LayerContent(*layer->Image, layer->LayerMask.get(), w->Palette->GetColor(1));
    // A layer without content leaves the present selection, and the undo history, untouched.
    if (!present) return;
    TSvWorkArea* area = DesignWorkArea(w);
    if (!area) return;
    // The step is for the selection alone, so its pixel rectangle is empty. Both saves must come
    // before Release, which gives up the old selection they are to keep.
    DesignUndoSave(w, UNDO_SELECTION, QRect());
    area->SaveUndo();
    area->Release(false);
    area->SetRegion(*present);
    w->iMainImage->Repaint();
    w->iMainImage->OutlineBitmapRgn(false);
    DesignSelectionChanged(w);
    UpdateLayerGrid();
}
