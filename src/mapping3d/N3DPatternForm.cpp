// The N3D pattern manager window: two thumbnail lists of the selected set
// (its grids, a drop target, and its pattern groups, a drag source), the
// preview, the read, delete and overwrite commands and the ratio edits.
#include "mapping3d/N3DPatternForm.h"
#include "mapping3d/N3DMappingForm.h"
#include "foundation/ScreenPlace.h"

#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanBitmapPicture.h"
#include "image/window/MainImageForm.h"
#include "image/window/ImageWindowHost.h"
#include "mapping3d/n3d/core/N3D.h"
#include "mapping3d/n3d/core/PatternGroup.h"
#include "colour/core/Palette.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

// Both ends of the drag use this one name: TPatternList writes it and TGridList looks for it. The
// payload is decimal text, so the group at position 3 travels as "3".
const char* const TN3DPatternForm::kPatternMime = "application/x-drapesmith-n3d-pattern";

namespace {

constexpr QSize kThumbnail(80, 100);
constexpr QSize kPreview(120, 120);

// The pattern list hands out the dragged group's position.
class TPatternList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Replaces the item data QListWidget would supply, so a drag carries this format alone. The
    // list is single-selection, so the front item is the one dragged; with no data returned, Qt
    // starts no drag.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
        if (items.isEmpty()) return nullptr;
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(TN3DPatternForm::kPatternMime), QByteArray::number(row(items.front())));
        return data;
    }
    // Nothing is dropped on the pattern list.
    void dragEnterEvent(QDragEnterEvent* event) override { event->ignore(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->ignore(); }
    void dropEvent(QDropEvent* event) override { event->ignore(); }
};

// The grid list takes a pattern item dropped on one of its grids.
class TGridList : public QListWidget {
public:
    TGridList(QWidget* parent, std::function<void(int, int)> dropped) : QListWidget(parent), dropped_(std::move(dropped)) {}

protected:
    // Looks at the format only; the number inside is parsed when the drop arrives.
    static bool Carries(const QMimeData* data) {
        return data && data->hasFormat(QString::fromLatin1(TN3DPatternForm::kPatternMime));
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (Carries(event->mimeData())) event->acceptProposedAction();
        else event->ignore();
    }
    // Answered here as well as on entry, because the base class would judge the drag by the
    // model's own formats and refuse this one.
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (Carries(event->mimeData())) event->acceptProposedAction();
        else event->ignore();
    }
    void dropEvent(QDropEvent* event) override {
        if (!Carries(event->mimeData())) {
            event->ignore();
            return;
        }
        // A payload that is not a number leaves ok false and reaches the callback as group -1. A
        // drop between or beside the items likewise gives row -1, so the callback must expect
        // negative positions.
        bool ok = false;
        const int group = event->mimeData()->data(QString::fromLatin1(TN3DPatternForm::kPatternMime)).toInt(&ok);
        QListWidgetItem* target = itemAt(event->position().toPoint());
        event->acceptProposedAction();
        dropped_(target ? row(target) : -1, ok ? group : -1);
    }

private:
    std::function<void(int, int)> dropped_;
};

// Gives both lists the same look and returns the list, so that it can wrap a `new` expression. The
// minimum size leaves room for five icons side by side and one row: 5 * (80 + 12) = 460 wide and
// 100 + 48 = 148 high.
QListWidget* ThumbnailList(QListWidget* list, const char* name) {
    list->setObjectName(QLatin1String(name));
    list->setViewMode(QListView::IconMode);
    list->setIconSize(kThumbnail);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(5 * (kThumbnail.width() + 12), kThumbnail.height() + 48);
    return list;
}

// A group's pattern stretched over a picture of `size`, white without one.
QPixmap PatternPicture(const PatternGroup* group, QSize size, const QColor& empty) {
    // The proportions of the pattern are not kept: it is scaled to fill the whole of `size`. The
    // fill colour stays visible when the group is null, has no pattern, or its bitmap yields a
    // null image.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(empty);
    const QImage pattern = group && group->Pattern ? SelvanBitmapPicture(*group->Pattern) : QImage();
    if (!pattern.isNull()) {
        // The painter lives only inside this block, so it has finished with the picture before the
        // conversion to a pixmap below.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(picture.rect(), pattern);
    }
    return QPixmap::fromImage(picture);
}

// The group at `position` of the set, null when there is none.
PatternGroup* GroupAt(T3CP& set, int position) {
    // The range check lets callers pass currentRow() as it is, since its -1 for "no current row"
    // gives null. The set keeps ownership, so the pointer must not be used after the group is
    // deleted.
    return position >= 0 && position < int(set.Groups.size()) ? set.Groups[std::size_t(position)].get() : nullptr;
}
TData3D2* GridAt(T3CP& set, int position) {
    return position >= 0 && position < int(set.Grids.size()) ? set.Grids[std::size_t(position)].get() : nullptr;
}

// The window's controls, scrolled where the window stands lower than they
// need (beside two designs on a laptop's screen): as large as the controls
// at their ease, never narrower than they need with the scroll bar beside
// them, and at least as high as their first row (the picture and the grids).
class TControlsScroll : public QScrollArea {
public:
    // The controls must already have their layout, which minimumSizeHint reads. setWidget takes
    // ownership of them, and the resizable setting lets them grow with the window.
    TControlsScroll(QWidget* parent, QWidget* controls, const QWidget* firstRow) : QScrollArea(parent), firstRow_(firstRow) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(controls);
    }
    QSize sizeHint() const override { return WithScrollBar(widget()->sizeHint()); }
    // The width is the controls' full minimum, while the height covers just the first row and the
    // margins. A low window therefore scrolls vertically instead of squeezing its contents
    // sideways.
    QSize minimumSizeHint() const override {
        const QMargins margins = widget()->layout()->contentsMargins();
        return WithScrollBar(QSize(widget()->minimumSizeHint().width(), margins.top() + firstRow_->sizeHint().height() + margins.bottom()));
    }

private:
    // Room for the vertical bar is counted even while it is hidden, so its appearance does not
    // take width from the controls.
    QSize WithScrollBar(QSize controls) const {
        return controls + QSize(2 * frameWidth() + verticalScrollBar()->sizeHint().width(), 2 * frameWidth());
    }
    const QWidget* firstRow_;
};

void RefreshManager() {
    if (N3DMappingForm) N3DMappingForm->UpdateGB();
}

} // namespace

TN3DPatternForm::TN3DPatternForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("N3DPatternForm"), QStringLiteral("N3DPat"), 0) {
    // Published before the controls exist, so code reached through the global during construction
    // would find null control pointers.
    N3DPatternForm = this;
    auto* controls = new QWidget(this);
    auto* layout = new QGridLayout(controls);
    // The boxes, lists and file name line start as children of the window; adding them to the
    // layout moves them under `controls`, which is what the scroll area shows.
    auto* view = new QGroupBox(Text(1, "Pattern"), this);
    view->setObjectName(QStringLiteral("gbImageView"));
    auto* viewLayout = new QVBoxLayout(view);
    Image = new QLabel(view);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setMinimumSize(kPreview);  // the preview picture is drawn at this size
    viewLayout->addWidget(Image, 0, Qt::AlignCenter);
    layout->addWidget(view, 0, 0);

    auto* commands = new QGroupBox(Text(2, "Patterns"), this);
    commands->setObjectName(QStringLiteral("gbPattern"));
    auto* grid = new QGridLayout(commands);
    sbNewGroup = new QPushButton(Text(3, "Read"), commands);
    sbNewGroup->setObjectName(QStringLiteral("sbNewGroup"));
    sbDeleteGroup = new QPushButton(Text(4, "Delete"), commands);
    sbDeleteGroup->setObjectName(QStringLiteral("sbDeleteGroup"));
    sbLoadPattern = new QPushButton(Text(5, "Overwrite"), commands);
    sbLoadPattern->setObjectName(QStringLiteral("sbLoadPattern"));
    // In a dialog, an auto-default button would be pressed by Enter, the key that stores a ratio
    // in the edits below.
    for (QPushButton* b : {sbNewGroup, sbDeleteGroup, sbLoadPattern}) b->setAutoDefault(false);
    // Delete and overwrite are one group of sticky buttons that may all be up.
    for (QPushButton* b : {sbDeleteGroup, sbLoadPattern}) {
        b->setCheckable(true);
        // Only the press acts. Releasing the other button raises toggled(false), which does
        // nothing, so the two handlers cannot call each other endlessly. An exclusive button group
        // would not let both be up.
        connect(b, &QPushButton::toggled, this, [this, b](bool down) {
            if (down) (b == sbDeleteGroup ? sbLoadPattern : sbDeleteGroup)->setChecked(false);
        });
    }
    grid->addWidget(sbNewGroup, 0, 0, 1, 3);
    grid->addWidget(sbDeleteGroup, 1, 0, 1, 3);
    grid->addWidget(sbLoadPattern, 2, 0, 1, 3);
    // Builds one ratio line: caption, edit and percent sign. The row also picks the label's object
    // name, so X must stay on row 3. The initial 100 is set before OnChange is connected and so is
    // not passed to StoreRatio.
    auto ratioEdit = [&](const char* name, int row, int caption, const char* fallback) {
        auto* label = new QLabel(Text(caption, fallback), commands);
        label->setObjectName(QString::fromLatin1(row == 3 ? "lbXRatio" : "lbYRatio"));
        auto* edit = new TNumEdit(commands);
        edit->setObjectName(QLatin1String(name));
        edit->SetIntegerOnly(false);
        edit->SetDecimals(2);
        edit->SetCheckRange(true);
        edit->SetMin(0);
        edit->SetMax(100);
        edit->SetAllowBlank(true);
        edit->SetAlignment(Qt::AlignRight);
        edit->SetValue(100);
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("%"), commands), row, 2);
        connect(edit, &TNumEdit::OnChange, this, [this, edit] { StoreRatio(edit); });
        return edit;
    };
    edXRatio = ratioEdit("edXRatio", 3, 6, "X ratio");
    edYRatio = ratioEdit("edYRatio", 4, 7, "Y ratio");
    // Enter in the X edit stores its value and moves on to Y; in the Y edit it stores and stays.
    connect(edXRatio, &TNumEdit::OnKeyDown, this, [this](QObject*, int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        StoreRatio(edXRatio);
        edYRatio->setFocus();
    });
    connect(edYRatio, &TNumEdit::OnKeyDown, this, [this](QObject*, int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) StoreRatio(edYRatio);
    });
    SelectAllOnClick(edXRatio);
    SelectAllOnClick(edYRatio);
    layout->addWidget(commands, 1, 0);

    // The drop callback is given to the list at construction and forwards both positions, either
    // of which may be -1, to lvGridDragDrop.
    lvGrid = ThumbnailList(new TGridList(this, [this](int gridRow, int group) { lvGridDragDrop(gridRow, group); }), "lvGrid");
    lvPattern = ThumbnailList(new TPatternList(this), "lvPattern");
    // A static list view takes no drops and starts no drags of its own accord: set after the mode.
    lvGrid->setAcceptDrops(true);
    lvGrid->viewport()->setAcceptDrops(true);
    lvGrid->setDropIndicatorShown(false);
    lvPattern->setDragEnabled(true);
    lvPattern->setDragDropMode(QAbstractItemView::DragOnly);
    layout->addWidget(lvGrid, 0, 1);
    layout->addWidget(lvPattern, 1, 1);
    edFileName = new QLineEdit(this);
    edFileName->setObjectName(QStringLiteral("edFileName"));
    edFileName->setReadOnly(true);
    layout->addWidget(edFileName, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    // Created last, because the scroll area needs the finished layout, and `view` as the measure
    // of the first row.
    whole->addWidget(new TControlsScroll(this, controls, view));

    connect(sbNewGroup, &QPushButton::clicked, this, [this] { sbNewGroupClick(); });
    connect(lvGrid, &QListWidget::itemClicked, this, [this] { lvGridClick(); });
    connect(lvPattern, &QListWidget::itemClicked, this, [this] { lvPatternClick(); });
    // A double click begins with an ordinary click, so the click handler has already run for the
    // row and the row is current when the double-click handler reads it.
    connect(lvGrid, &QListWidget::itemDoubleClicked, this, [this] { lvGridDblClick(); });
    connect(lvPattern, &QListWidget::itemDoubleClicked, this, [this] { lvPatternDblClick(); });
    BlankPreview();
}

TN3DPatternForm::~TN3DPatternForm() { ForgetGlobal(N3DPatternForm, this); }

QString TN3DPatternForm::Text(int index, const char* fallback) const {
    return FormText(StringTable, index, QString::fromUtf8(fallback));
}

void TN3DPatternForm::showEvent(QShowEvent* event) {
    TToolWindow::showEvent(event);
    // The first show of a run: beside the work, clear of the N3D manager and
    // the bars; later the place the user gave it.
    if (!placed_ && isWindow()) {
        PlaceBesideWork(*this, size());
        placed_ = true;
    }
    // Runs at each show, so changes made to the set while the window was hidden appear when it
    // returns.
    UpdateAll();
}

void TN3DPatternForm::keyPressEvent(QKeyEvent* event) {
    // Escape only hides the window; the object, its lists and the sticky buttons' state are kept
    // for the next show.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    TToolWindow::keyPressEvent(event);
}

void TN3DPatternForm::BlankPreview() { Image->setPixmap(PatternPicture(nullptr, kPreview, palette().button().color())); }

// A null group or one without a pattern leaves the blank picture. The pixels are drawn into a new
// pixmap, so the group need not outlive the call; PreviewFile relies on this with its local group.
void TN3DPatternForm::Preview(const PatternGroup* group) {
    BlankPreview();
    if (group && group->Pattern) Image->setPixmap(PatternPicture(group, kPreview, palette().button().color()));
}

void TN3DPatternForm::ShowRatios(std::int32_t x, std::int32_t y) {
    // Without the blockers, SetValue could raise OnChange and run StoreRatio, writing displayed
    // numbers back into the grid or group that is current.
    const QSignalBlocker bx(edXRatio), by(edYRatio);
    edXRatio->SetValue(x);
    edYRatio->SetValue(y);
}

// Brings both lists into line with the selected set. Existing items are reused and only the
// surplus or shortfall is removed or added, which lets the current row survive a refresh. The
// ratio edits and the preview are touched only when no set is selected.
void TN3DPatternForm::UpdateAll() {
    T3CP* set = SelectedN3DSet();
    if (!set) {
        BlankPreview();
        ShowRatios(100, 100);
        lvGrid->clear();
        lvPattern->clear();
        return;
    }
    const QColor white(Qt::white);
    auto fill = [&](QListWidget* list, int count, int word, const std::function<const PatternGroup*(int)>& groupOf) {
        // Read before any item is removed, since deleting the current item makes the list choose
        // another. With five items cut to three, a current row 2 is set again below, while a
        // current row 4 is out of range and is not.
        const int current = list->currentRow();
        const QSignalBlocker block(list);
        while (list->count() > count) delete list->takeItem(list->count() - 1);
        for (int k = 0; k < count; ++k) {
            // An item constructed with the list as parent appends itself, so count() grows along
            // with k and positions stay without gaps.
            QListWidgetItem* item = k < list->count() ? list->item(k) : new QListWidgetItem(list);
            item->setIcon(QIcon(PatternPicture(groupOf(k), kThumbnail, white)));
            // Numbering starts at 0, so with the fallback words the first grid reads "Grid : 0".
            // The number is the position in the set, the same one a dragged pattern carries.
            item->setText(QStringLiteral("%1 : %2").arg(Text(word, word == 9 ? "Grid" : "Pattern")).arg(k));
        }
        if (current >= 0 && current < count) list->setCurrentRow(current);
    };
    // A grid's thumbnail is the pattern of the group it refers to, so a change to one group alters
    // the picture of each grid that uses it.
    fill(lvGrid, int(set->Grids.size()), 9, [set](int k) { return set->GroupOf(*set->Grids[std::size_t(k)]); });
    fill(lvPattern, int(set->Groups.size()), 8, [set](int k) { return set->Groups[std::size_t(k)].get(); });
}

void TN3DPatternForm::lvGridClick() {
    // Set first, so the ratio edits follow the list clicked last even if the click finds no grid.
    RatioTarget = 1;
    BlankPreview();
    T3CP* set = SelectedN3DSet();
    TData3D2* grid = set ? GridAt(*set, lvGrid->currentRow()) : nullptr;
    if (!grid) return;
    // Order matters little to the grid but much to the display: the set's current grid is changed
    // before the manager and the main image are refreshed, so both read the new one.
    ShowRatios(grid->XRatio, grid->YRatio);
    set->SetCurrentGrid(lvGrid->currentRow());
    RefreshManager();
    Preview(set->GroupOf(*grid));
    if (MainImageForm && MainImageForm->iMainImage) MainImageForm->iMainImage->update();
}

// Unlike a click on a grid, this leaves the set's current grid alone; it only points the ratio
// edits and the preview at the group.
void TN3DPatternForm::lvPatternClick() {
    RatioTarget = 2;
    BlankPreview();
    T3CP* set = SelectedN3DSet();
    const PatternGroup* group = set ? GroupAt(*set, lvPattern->currentRow()) : nullptr;
    if (!group) return;
    ShowRatios(group->XRatio, group->YRatio);
    Preview(group);
}

// Finds the ratio to write from three things: RatioTarget names the list, that list's current row
// the entry, and the edit itself the X or Y field. If no entry is current, nothing is stored.
void TN3DPatternForm::StoreRatio(TNumEdit* edit) {
    T3CP* set = SelectedN3DSet();
    if (!set) return;
    std::int32_t* ratio = nullptr;
    const bool x = edit == edXRatio;
    if (RatioTarget == 1) {
        if (TData3D2* grid = GridAt(*set, lvGrid->currentRow())) ratio = x ? &grid->XRatio : &grid->YRatio;
    } else if (RatioTarget == 2) {
        if (PatternGroup* group = GroupAt(*set, lvPattern->currentRow())) ratio = x ? &group->XRatio : &group->YRatio;
    }
    if (!ratio) return;
    // Whole percents from 1; the edit shows what is kept.
    const double value = edit->Value();
    // The fraction is cut off, not rounded: 37.8 is kept as 37, and 0.4 becomes 0 and is then
    // raised to 1. A value that is not finite also gives 1, as converting it to int would be
    // undefined.
    const int whole = std::max(1, std::isfinite(value) ? int(std::trunc(value)) : 1);
    // Written back only on a difference. Should SetValue raise OnChange and enter this method
    // again, the value already equals the whole number and the repetition ends there.
    if (value != whole) edit->SetValue(whole);
    *ratio = whole;
}

void TN3DPatternForm::ReleaseModes() {
    sbDeleteGroup->setChecked(false);
    sbLoadPattern->setChecked(false);
}

void TN3DPatternForm::Changed() {
    if (MainImageForm) MainImageForm->SetModified(true);
}

QString TN3DPatternForm::ChoosePatternFile() {
    QFileDialog dialog(this);
    // Qt's own dialog is used because the preview depends on currentChanged, which native dialogs
    // do not report on every platform.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Pictures (*.tex *.tfc *.bmp *.jpg *.png *.tga *.tif *.pcx *.psd *.ras *.pct)"),
                           QStringLiteral("All files (*)")});
    connect(&dialog, &QFileDialog::currentChanged, this, [this](const QString& path) { PreviewFile(path); });
    BlankPreview();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void TN3DPatternForm::PreviewFile(const QString& path) {
    // The file is read into a temporary group, so browsing does not touch the set. A folder or an
    // unreadable file keeps the last preview and file name.
    PatternGroup probe;
    if (!QFileInfo(path).isFile() || !ReadPattern(probe, path)) return;
    Preview(&probe);
    edFileName->setText(path);
}

bool TN3DPatternForm::ReadPattern(PatternGroup& group, const QString& path) {
    // Loaded into a separate bitmap that replaces the group's only after everything has succeeded,
    // so a failed overwrite keeps the old pattern.
    auto pattern = std::make_unique<TSelvanBitmap>();
    // Depths of 8 and 24 bits are taken as they are. Any other depth, 32 for instance, is
    // converted to 24, and a failed conversion counts as a failed read.
    if (!pattern->LoadFromFile(path, 0) ||
        (pattern->BitsPerPixel != 8 && pattern->BitsPerPixel != 24 && !pattern->ChangeBitsPerPixel(24, 2, nullptr, 256)))
        return false;
    // The assignment frees the previous bitmap, so no pointer to it may be held across this call.
    group.Pattern = std::move(pattern);
    // An existing palette is kept, so overwriting a pattern does not replace the group's palette
    // object.
    if (!group.Palette) group.Palette = std::make_unique<TPalette>();
    group.HasPalette = 1;
    return true;
}

void TN3DPatternForm::sbNewGroupClick() {
    ReleaseModes();
    T3CP* set = SelectedN3DSet();
    if (!set) return;
    const QString path = ChoosePatternFile();
    if (path.isEmpty()) {
        RefreshManager();
        UpdateAll();
        return;
    }
    auto group = std::make_unique<PatternGroup>();
    // The transparent option is kept equal in all groups of a set.
    if (!set->Groups.empty()) group->UseKeyColor = set->Groups.front()->UseKeyColor;
    // The reference stays valid after the move, because the unique_ptr hands over ownership while
    // the group itself stays where it is on the heap.
    PatternGroup& added = *group;
    set->Groups.push_back(std::move(group));
    // A file that cannot be read leaves the group without a pattern.
    if (!ReadPattern(added, path)) ShowErrorMessage(ERR_FILE_READ, platform::mbOKOnly, &path);
    // Needed even after a failed read, since the set has gained a group either way.
    Changed();
    RefreshManager();
    UpdateAll();
}

// What a double click does depends on the sticky button that is down: delete or overwrite the
// group. Each mode serves one completed action and is then released.
void TN3DPatternForm::lvPatternDblClick() {
    if (!MainImageForm || lvPattern->currentRow() < 0) return;
    Changed();
    T3CP* set = SelectedN3DSet();
    if (!set) return;
    // Taken before the file dialog opens, so the overwrite goes to the row that was
    // double-clicked.
    const int row = lvPattern->currentRow();
    if (sbDeleteGroup->isChecked()) {
        // The grids that drew from it lose it; those past it follow it down.
        set->DeleteGroup(row);
        RefreshManager();
        UpdateAll();
        sbDeleteGroup->setChecked(false);
    } else if (sbLoadPattern->isChecked()) {
        const QString path = ChoosePatternFile();
        if (path.isEmpty()) {
            // A cancelled overwrite keeps the mode.
            RefreshManager();
            UpdateAll();
            return;
        }
        PatternGroup* group = GroupAt(*set, row);
        // A row with no group behind it in the set gets a new group at the end instead.
        if (!group) {
            set->Groups.push_back(std::make_unique<PatternGroup>());
            group = set->Groups.back().get();
        }
        if (ReadPattern(*group, path)) {
            RefreshManager();
            UpdateAll();
        } else {
            ShowErrorMessage(ERR_FILE_READ, platform::mbOKOnly, &path);
        }
        // Released after a failed read as well as a successful one; only the cancelled dialog
        // above returns early with the button still down.
        sbLoadPattern->setChecked(false);
    }
}

// Only the delete mode acts on grids, and it detaches the pattern without deleting the group.
// Overwrite has no effect here.
void TN3DPatternForm::lvGridDblClick() {
    if (!MainImageForm || lvGrid->currentRow() < 0) return;
    Changed();
    T3CP* set = SelectedN3DSet();
    TData3D2* grid = set ? GridAt(*set, lvGrid->currentRow()) : nullptr;
    if (!grid || !sbDeleteGroup->isChecked()) return;
    // The grid keeps its ratios.
    grid->PatternIndex = -1;
    RefreshManager();
    UpdateAll();
    sbDeleteGroup->setChecked(false);
}

// Called from TGridList's drop with list positions. PatternIndex stores the group's position, not
// a pointer, so it holds only while the order of the groups stays the same or is corrected, as
// after a deletion.
void TN3DPatternForm::lvGridDragDrop(int gridRow, int groupRow) {
    if (!MainImageForm || !ActiveN3D()) return;
    Changed();
    T3CP* set = SelectedN3DSet();
    if (!set || gridRow < 0 || groupRow < 0) return;
    TData3D2* grid = GridAt(*set, gridRow);
    const PatternGroup* group = GroupAt(*set, groupRow);
    if (grid && group) {
        // The grid takes a copy of the group's ratios; later changes of the group's do not reach it.
        grid->PatternIndex = groupRow;
        grid->XRatio = group->XRatio;
        grid->YRatio = group->YRatio;
    }
    RefreshManager();
    UpdateAll();
}
