/*
 * Runs the manager window for a design's 3D mapping document: it shows the document as a tree,
 * edits the list of sets, moves single sets to and from .3d files and starts the simulation. The
 * document is not cached; ActiveN3D fetches it from the current design window at each use and may
 * return null. Handlers change the document first, then UpdateAll rebuilds the tree and UpdateGB
 * loads the selected set into the controls, while Repaint redraws the image. Tree rows and the
 * document's selection share one numbering: the roots are 0 to 2, the sets start at 3.
 */
#include "mapping3d/N3DMappingForm.h"
#include "foundation/KeyFocus.h"
#include "foundation/ScreenFit.h"
#include "foundation/ScreenPlace.h"

#include "colour/ColorRefQt.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"

#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "controls/core/LayerStack.h"
#include "foundation/core/ErrorLog.h"
#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"
#include "image/window/NewCanvasForm.h"
#include "image/window/core/DocumentNames.h"
#include "mapping3d/N3DGridPaint.h"
#include "mapping3d/n3d/core/3CP.h"

#include <algorithm>
#include "mapping3d/MappingJob.h"
#include "mapping3d/n3d/core/N3D.h"
#include "mapping3d/n3d/core/N3DSimulation.h"
#include "mapping3d/n3d/core/PatternGroup.h"
#include "mapping3d/n3d/core/UndoData.h"
#include "platform/AtomicSave.h"
#include "platform/MessagePresenter.h"
#include "platform/File.h"

#include <QResizeEvent>
#include <QApplication>
#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

TN3DMappingForm* N3DMappingForm = nullptr;
TN3DPatternForm* N3DPatternForm = nullptr;

namespace {

constexpr std::uint16_t kSetFileVersion = 303;
const char* const kSetFilter = "Warpin Textile 3D Data File (*.3d)";

// A file dialog the program's own widgets draw, so it can be answered in tests.
QString AskFileName(QWidget* owner, bool save) {
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QString::fromLatin1(kSetFilter));
    // Appended when the user types a name without an extension, so "sleeve" comes back as
    // "sleeve.3d".
    dialog.setDefaultSuffix(QStringLiteral("3d"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // An empty string stands for a cancelled dialog; both callers test for it and leave before
    // they touch a file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

// The tag of a .3d file: the design container's first 19 bytes.
SelvanFileHeader SetFileTag(const TMainImageForm& window, const TN3D& doc) {
    // Width and Height are the document's, not the set's: pmLoadT3CPClick reads them back and
    // resizes the receiving document to them.
    SelvanFileHeader tag;
    tag.Number = kSetFileVersion;
    tag.CanvasType = std::uint8_t(window.CanvasInfor.SizeType);
    tag.Orientation = window.CanvasInfor.Orientation;
    tag.Resolution = window.CanvasInfor.DPI;
    tag.Width = doc.Width;
    tag.Height = doc.Height;
    tag.BitsPerPixel = 24;
    tag.Mode = 2;
    return tag;
}

} // namespace

// "There is no 3D piece to simulate ..." of the message table.
constexpr int kNoSetToSimulate = 107;

TN3D* ActiveN3D() { return MainImageForm ? MainImageForm->N3D.get() : nullptr; }

// An inactive set counts as no selection, so UpdateGB shows the same bare window for it as for a
// selected root row.
T3CP* SelectedN3DSet() {
    TN3D* doc = ActiveN3D();
    T3CP* set = doc ? doc->SelectedSet() : nullptr;
    return set && set->Active ? set : nullptr;
}

TN3DMappingForm::TN3DMappingForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("N3DMappingForm"), QStringLiteral("New3D"), 0),
      Undo(std::make_unique<undodata>()) {
    // Both registrations come before BuildControls, which ends in a first UpdateAll.
    N3DMappingForm = this;
    N3DManagers() = this;
    // The pieces are set on the design: it stays in view beside the manager.
    setProperty(kWorksTheDesignProperty, true);
    BuildControls();
    KeepTitleWhole(*this);
}

TN3DMappingForm::~TN3DMappingForm() {
    // Cleared only while it still points here, so destroying this window cannot unregister another
    // manager that has taken its place.
    if (N3DManagers() == this)
        N3DManagers() = nullptr;
    ForgetGlobal(N3DMappingForm, this);
}

QString TN3DMappingForm::Text(int index, const char* fallback) const {
    return FormText(StringTable, index, QString::fromUtf8(fallback));
}

void TN3DMappingForm::ShowMapping() { ShowWithTheKeys(*this); }

void TN3DMappingForm::resizeEvent(QResizeEvent* event) {
    // The base class handles the resize first; a window still hidden is not moved, since it has no
    // place on the screen to keep yet.
    TToolWindow::resizeEvent(event);
    // Grown by a page or a chosen piece: it keeps its place where that is free, clear of the bars.
    if (isVisible()) KeepInWork(*this, event->oldSize());
}

void TN3DMappingForm::closeEvent(QCloseEvent* event) {
    // Closing only hides it, with the pattern manager it shows; View > N3D Manager loses its check.
    event->ignore();
    hide();
    ShowPatternManager(false);
    if (OnMenuRefresh)
        OnMenuRefresh();
}

void TN3DMappingForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Goes through close() rather than hide(), so that Escape also hides the pattern manager
        // and refreshes the menu in closeEvent.
        close();
        return;
    }
    TToolWindow::keyPressEvent(event);
}

void TN3DMappingForm::SetSwatch(QPushButton* swatch, std::uint32_t colorRef) {
    swatch->setStyleSheet(QStringLiteral("background: %1").arg(FromColorRef(colorRef).name()));
}

void TN3DMappingForm::Repaint() {
    if (MainImageForm && MainImageForm->iMainImage) {
        MainImageForm->iMainImage->Invalidate();
        MainImageForm->iMainImage->update();
    }
}

void TN3DMappingForm::UpdateAll() {
    // Everything starts disabled and UpdateGB enables again what applies. Without a document that
    // second step is never reached, so the boxes stay grey beside an empty tree.
    for (QWidget* w : std::initializer_list<QWidget*>{cbViewBase, cbViewDisplay, cbVisible, gb3CP}) w->setEnabled(false);
    if (ActiveN3D()) {
        UpdateTreeView();
        UpdateGB();
        return;
    }
    ShowSetControls(false);
    TreeView->clear();
}

void TN3DMappingForm::UpdateTreeView() {
    TreeView->clear();
    const QString roots[] = {Text(39, "Picture"), Text(40, "Display"), Text(4, "3D piece")};
    QTreeWidgetItem* setRoot = nullptr;
    for (const QString& root : roots) {
        // After the loop setRoot holds the last root, the one for the 3D pieces, and the sets are
        // hung below it.
        setRoot = new QTreeWidgetItem(TreeView, QStringList{QStringLiteral("[ ") + root + QStringLiteral(" ]")});
    }
    AlignLayerBoxes();
    TN3D* doc = ActiveN3D();
    if (!doc) return;
    for (const auto& set : doc->Sets) new QTreeWidgetItem(setRoot, QStringList{set->Name});
    // Kept open, so that every set stays one click away after a refresh.
    TreeView->expandAll();
    // The rebuilt tree has lost its current row, so it is found again from the document's
    // selection. Position 1 is the second root; position 5 is child 5 - 3 = 2, the third set. A
    // position without a row gives null and leaves the tree as it is. Setting the current item
    // does not emit itemClicked, so TreeViewClick is not run again from here.
    const int selected = doc->GetSelected();
    QTreeWidgetItem* item = selected < 3 ? TreeView->topLevelItem(selected) : setRoot->child(selected - 3);
    if (item) TreeView->setCurrentItem(item);
}

void TN3DMappingForm::UpdateGB() {
    TN3D* doc = ActiveN3D();
    if (!doc) return;
    T3CP* set = SelectedN3DSet();
    if (!set) {
        ShowPatternManager(false);
        gb3CP->setEnabled(false);
        edName->clear();
        ShowSetControls(false);
    } else {
        cbVisible->setEnabled(true);
        gb3CP->setEnabled(true);
        // Loading the set's values must not look like editing: with signals blocked, filling these
        // three controls cannot run their handlers and write back into the set.
        const QSignalBlocker names(edName), simulation(cbSimulation), transparent(cbTransparent);
        ShowDensity(set->Density);
        // The box has the opposite sense of the field: checked means the set takes part, so
        // Excluded is false.
        cbSimulation->setChecked(!set->Excluded);
        edName->setText(set->Name);
        lbOrder->setText(QString::number(set->CurrentGrid));
        // With exactly one grid there is nothing to step to, and the delete button is disabled so
        // that the set keeps its last grid.
        const bool several = set->Grids.size() != 1;
        udView->setEnabled(several);
        sbDeleteGrid->setEnabled(several);
        if (const TData3D2* grid = set->EditedGrid()) SetSwatch(spMappingColor, grid->MappingColor);
        SetSwatch(stGridColor, doc->GridColor);
        SetSwatch(stGridFocusColor, doc->FocusColor);
        // One box stands for the whole set, and the first group's flag is what it shows; a set
        // without groups leaves the box unchanged.
        if (!set->Groups.empty()) cbTransparent->setChecked(set->Groups.front()->UseKeyColor != 0);
        const bool patternPage = PageControl->currentWidget() == TabSheetPattern;
        if (patternPage) DrawPreviewPattern();
        ShowPatternManager(patternPage);
        ShowSetControls(true);
        // Undo and redo are asked for this set, so the two buttons change as another set is
        // selected.
        sbIUndo->setEnabled(Undo->CanUndo(set));
        sbRedo->setEnabled(Undo->CanRedo(set));
    }
    cbViewBase->setEnabled(true);
    cbViewDisplay->setEnabled(true);
}

// The tree's absolute position of an item: the roots 0 to 2, the sets from 3.
static int TreePosition(QTreeWidget* tree, QTreeWidgetItem* item) {
    // A null item, as from a click below the last row, gives -1, which the callers refuse. The
    // third set is child 2 of its root and so gets position 3 + 2 = 5.
    if (!item) return -1;
    if (!item->parent()) return tree->indexOfTopLevelItem(item);
    return TN3D::kFirstSetPosition + item->parent()->indexOfChild(item);
}

// Selecting a row sets the view as well as the selection. The picture row shows the picture
// without the display, the display row shows both, and a set row applies the boxes as they stand
// to the layers and installs or removes the grid drawing. Only then does the document take the new
// position, after which the edit mode, the pattern window, the controls and the image follow it.
void TN3DMappingForm::TreeViewClick() {
    TN3D* doc = ActiveN3D();
    const int position = TreePosition(TreeView, TreeView->currentItem());
    std::uint8_t kind = n3dNone;
    if (!doc || position < 0) return;
    doc->SeekType(position, kind);
    if (kind == n3dBase || kind == n3dDisplay) {
        cbViewBase->setChecked(true);
        cbViewDisplay->setChecked(kind == n3dDisplay);
    }
    if (kind == n3dSet) {
        // One recomposition for the three layers.
        TLayerStack& layers = doc->Layers();
        layers.StartLayerVisibleChange(0, cbViewBase->isChecked());
        layers.StartLayerVisibleChange(TN3D::kDisplayLayer, cbViewDisplay->isChecked());
        layers.EndOfLayerVisibleChange(TN3D::kColorMaskLayer, cbVisible->isChecked());
        SetGridHook(cbViewGrid->isChecked());
        // Pen item 1, the colour fill, is not carried over to a newly clicked set; the pen falls
        // back to item 0.
        if (rgGrid->checkedId() == 1) rgGrid->button(0)->setChecked(true);
    }
    ShowPatternManager(kind == n3dSet && PageControl->currentWidget() == TabSheetPattern);
    ShowSetControls(kind == n3dSet);
    doc->SetAMI(position);
    // Released before SetGridPen, which works out the edit mode from the buttons, so a fixing
    // begun on the former set does not go on in this one.
    sbFix->setChecked(false);
    SetGridPen();
    if (N3DPatternForm && N3DPatternForm->isVisible()) N3DPatternForm->UpdateAll();
    UpdateGB();
    Repaint();
}

// The dragged set is taken to be the document's selected one, not read from the tree. Both ends
// must be sets and must differ, so dropping on a root or on the set itself is refused.
bool TN3DMappingForm::TreeViewDragOver(QTreeWidgetItem* target) const {
    TN3D* doc = ActiveN3D();
    const int to = TreePosition(TreeView, target);
    std::uint8_t from = n3dNone, onto = n3dNone;
    return doc && to >= 0 && doc->SeekType(doc->GetSelected(), from) && doc->SeekType(to, onto) && from == n3dSet &&
           onto == n3dSet && to != doc->GetSelected();
}

void TN3DMappingForm::TreeViewDragDrop(QTreeWidgetItem* target) {
    if (!TreeViewDragOver(target)) return;
    TN3D* doc = ActiveN3D();
    const int to = TreePosition(TreeView, target) - TN3D::kFirstSetPosition;
    const int from = doc->GetSelected() - TN3D::kFirstSetPosition;
    // A list move: the sets between shift by one; the moved set stays selected.
    auto& sets = doc->Sets;
    // The target index is used as it was before the erase, so the moved set ends at the place of
    // the set it was dropped on. With A, B, C and A dropped on C, from is 0 and to is 2: erasing
    // leaves B, C and inserting at 2 gives B, C, A. Dropping C on A gives C, A, B.
    auto moved = std::move(sets[std::size_t(from)]);
    sets.erase(sets.begin() + from);
    sets.insert(sets.begin() + to, std::move(moved));
    doc->Selected = to + TN3D::kFirstSetPosition;
    UpdateTreeView();
}

void TN3DMappingForm::SetGridHook(bool on) {
    TSvLayerImage* image = MainImageForm ? MainImageForm->iMainImage : nullptr;
    if (!image) return;
    if (on)
        image->OnPaint = [image](QObject*) {
            // The hook outlives this call, so each paint checks again that the image is still the
            // current one and that a document exists before drawing.
            if (MainImageForm && MainImageForm->iMainImage == image && ActiveN3D())
                image->PaintImageEdit([image](QObject*, HDC dc) { PaintN3DGrid(*image, dc, *ActiveN3D()); });
        };
    else
        image->OnPaint = nullptr;
}

void TN3DMappingForm::TreeViewPopup(const QPoint& at) {
    TN3D* doc = ActiveN3D();
    const int position = TreePosition(TreeView, TreeView->itemAt(at));
    std::uint8_t kind = 0;
    if (!doc || position < 0 || !doc->SeekType(position, kind)) return;
    if (kind != n3dSetList && kind != n3dSet) return;
    // Built anew on each opening, for the node under the pointer.
    TreeViewPopupMenu->clear();
    TreeViewPopupMenu->addAction(Text(41, "Add"), this, [this] { pmAddClick(); });
    if (kind == n3dSet) {
        // The position is captured by value because popup() returns at once and the action runs
        // later. It comes from the row under the pointer, which need not be the selected one.
        TreeViewPopupMenu->addAction(Text(42, "Delete"), this, [this, position] { pmDeleteClick(position); });
        TreeViewPopupMenu->addAction(Text(43, "Save"), this, [this, position] { pmSaveT3CPClick(position); });
    }
    TreeViewPopupMenu->addAction(Text(44, "Load"), this, [this] { pmLoadT3CPClick(); });
    TreeViewPopupMenu->popup(TreeView->viewport()->mapToGlobal(at));
}

void TN3DMappingForm::pmAddClick() {
    TN3D* doc = ActiveN3D();
    if (!doc) return;
    doc->AppendSet(std::make_unique<T3CP>());
    UpdateAll();
}

void TN3DMappingForm::pmDeleteClick(int position) {
    TN3D* doc = ActiveN3D();
    std::uint8_t kind = 0;
    T3CP* set = nullptr;
    // The last set of a document stays.
    if (doc && doc->SeekType(position, kind, &set) && kind == n3dSet && doc->Sets.size() > 1) {
        // The selection moves to the display row before the set is destroyed, so nothing goes on
        // editing it; Selected is then set again once the list has changed. Deleting position 4
        // removes index 1 of Sets.
        doc->SetAMI(1);
        doc->DeleteSet(position - TN3D::kFirstSetPosition);
        doc->Selected = 1;
    }
    UpdateAll();
    Repaint();
}

void TN3DMappingForm::pmSaveT3CPClick(int position) {
    TN3D* doc = ActiveN3D();
    std::uint8_t kind = 0;
    T3CP* set = nullptr;
    if (!doc || !doc->SeekType(position, kind, &set) || kind != n3dSet) return;
    if (doc->SelectedSet() == set) doc->BringInSelectedSet();
    const QString path = AskFileName(this, true);
    if (path.isEmpty()) return;
    // MainImageForm can be used without a test here, since ActiveN3D returns a document only when
    // that window exists.
    const SelvanFileHeader tag = SetFileTag(*MainImageForm, *doc);
    const bool saved = platform::SaveFileAtomically(path, [&](platform::TFile& file) {
        const auto bytes = tag.ToBytes();
        // The tag goes first because loading reads it before the set. A failed write of either
        // makes the whole save fail, which leads to the message below.
        return file.Write(bytes.data(), bytes.size()) && set->SaveToFile(file, tag);
    });
    if (!saved) ShowErrorMessage(ERR_FILE_WRITE, platform::mbOKOnly, &path);
}

void TN3DMappingForm::pmLoadT3CPClick() {
    TN3D* doc = ActiveN3D();
    if (!doc) return;
    const QString path = AskFileName(this, false);
    if (path.isEmpty()) return;
    platform::TFile file(path, platform::TFileMode::Read);
    std::uint8_t bytes[SELVAN_HEADER_SIZE];
    if (!file.IsOpen() || !file.Read(bytes, sizeof bytes)) return;
    const SelvanFileHeader tag = SelvanFileHeader::FromBytes(bytes);
    auto set = std::make_unique<T3CP>();
    // A set read only in part is refused, not appended.
    if (!set->ReadFromFile(file, tag)) {
        ShowErrorMessage(ERR_FILE_READ, platform::mbOKOnly, &path);
        return;
    }
    doc->Sets.push_back(std::move(set));
    doc->Resize(tag.Width, tag.Height, false);
    UpdateAll();
    Repaint();
}

void TN3DMappingForm::sbNewClick() {
    // The current tool ends before any new canvas, whatever the dialog's answer.
    if (OnEndTool) OnEndTool();
    TNewCanvasForm dialog;
    if (dialog.exec() != QDialog::Accepted) return;
    TCanvasInfor canvas = dialog.CanvasInfor;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Create runs the callback on the new window; canvas is a local copy and is captured by
    // reference, so it has to live until Create returns.
    TMainImageForm::Create([&](TMainImageForm& w) { return w.InitForm(&canvas, 24, FileKindN3d); });
    UpdateAll();
    QApplication::restoreOverrideCursor();
}

void TN3DMappingForm::sbFileClick() {
    if (!OnOpenFile) return;
    // OpeningForN3D reports this flag to the design windows, so it must be up for the whole of the
    // open command and down again afterwards, or later files would also be taken as meant for this
    // manager.
    OpeningFile = true;
    OnOpenFile();
    OpeningFile = false;
    UpdateAll();
}

void TN3DMappingForm::sbSimulationClick() {
    TN3D* doc = ActiveN3D();
    // Nothing to render: said, not passed over in silence.
    const bool anySet = doc && std::any_of(doc->Sets.begin(), doc->Sets.end(), [](const auto& set) { return set && set->Active; });
    if (!anySet) {
        platform::MessageDlg(MessageTable().GetString(kNoSetToSimulate), platform::mtInformation, platform::mbOKOnly);
        return;
    }
    // The sets' grids render on a shared worker (in bands on the others)
    // while the status bar shows how far and offers Cancel; a cancelled run
    // leaves the document as it was.
    TN3DSimulation run(*doc);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool prepared = run.Prepare();
    bool finished = false;
    const TJobEnd end = prepared ? RunMappingJob(run.Total(), [&](TMappingJob& job) {
        TJobProgressSink sink(job);
        finished = run.Run(&sink);
    })
                                 : TJobEnd::Failed;
    if (end == TJobEnd::Done && finished) run.Commit();
    // Restored before any message box, so that the wait cursor does not stay over it.
    QApplication::restoreOverrideCursor();
    if (end == TJobEnd::Failed) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    if (end != TJobEnd::Done || !finished) return;
    Repaint();
    UpdateAll();
    // Must follow UpdateAll, which opens the pattern manager again when the pattern page is in
    // front.
    ShowPatternManager(false);
}
