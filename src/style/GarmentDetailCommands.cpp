// The commands of the garment detail window: placing the detail under the
// grid's current cell (Normal, Mirror, double click), fitting it onto the
// selected style part, the spread along a line, saving the selection as a
// new detail, and the folder and file buttons.
#include "style/GarmentDetailForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/OverwriteQuestion.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/MainImageForm.h"
#include "image/window/core/DesignWriter.h"
#include "platform/MessagePresenter.h"
#include "style/DesignStyleHeaders.h"
#include "style/RootFolderDialog.h"
#include "style/StyleWindows.h"
#include "style/core/CombinationCells.h"
#include "style/core/GarmentDetailFiles.h"
#include "style/core/GarmentDetailPlace.h"
#include "style/core/StylePlacing.h"
#include "vector/VectorServices.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/render/VecRender.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QPointer>
#include <QPainter>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>

using namespace garmentdetail;

namespace {

// The link of the first selected object of the window that has one; 0 for none.
std::int32_t SelectedObjectLink(const TMainImageForm& design) {
    // A design without a vector layer reports 0, the same as a selection without a link, so
    // callers have one value to test.
    return design.NVector ? combi::SelectedObjectLink(design.NVector->ObjectList, design.WindowNumber) : 0;
}

// RefreshImage is static and is told of no window, so the change is first flagged on the design
// itself.
void RepaintDesign(TMainImageForm& design) {
    design.VecLayerModified();
    TMainImageForm::RefreshImage();
}

// The design window the placements work on, with the engine on its layer.
TMainImageForm* PlacementTarget() {
    TMainImageForm* design = ActiveDesignWindow();
    TVecDraw* engine = VecDrawEngine();
    // The engine edits the layer it is attached to. If that is not the active design's layer,
    // deletions and undo records would land in another design, so there is no target then.
    if (!design || !design->NVector || !engine || engine->CurrentNVector() != design->NVector.get())
        return nullptr;
    return design;
}

void ShowText(const QString& text) { platform::MessageDlg(text, platform::mtInformation, platform::mbOKOnly); }

// A spread: the detail follows the mouse as the engine's moving objects;
// the vector tool window's first click fixes the line's start, the second
// lays the row of copies. Between them the tool's wheel and keys change the
// engine's MovingDistance, their spacing. The detail is drawn through the
// vector renderer centred on the pointer, then on the start with the line.
class TDetailSpread : public QObject, public TMovingObjects {
public:
    // The spread is a child of the design's image control and is destroyed with it. It takes the
    // objects over; the extent must have been measured on those same objects, because their centre
    // is worked out from it.
    TDetailSpread(TMainImageForm& design, TVecDataList objects, const TVecRect& extent)
        : QObject(design.iMainImage), design_(design), objects_(std::move(objects)), extent_(extent) {
        // Only one spread runs at a time. The old one goes first, so its destructor detaches it
        // from the engine before this one attaches; with none running the delete does nothing.
        delete Running();
        Running() = this;
        // Keeps the widest pen. Each width is clamped to 0 to 1000000 before the cast, so an
        // outsized value cannot overflow the 32-bit integer; the cast drops fractions, so 2.7
        // counts as 2.
        for (const auto& o : objects_)
            if (o) thickness_ = std::max(thickness_, std::int32_t(std::clamp(o->PenWidth, 0.0, 1e6)));
        if (TVecDraw* engine = VecDrawEngine()) engine->StartMovingObjects(*this);
        RepaintDesign(design_);
    }
    // Also run while the design window goes: the window is not touched.
    ~TDetailSpread() override {
        // Detaching in the destructor covers each way a spread ends: replaced by another, finished
        // by Put, or destroyed along with its parent.
        if (TVecDraw* engine = VecDrawEngine()) engine->EndMovingObjects(*this);
    }
    // The spread that runs, if any: a new spread or a placement ends it.
    static QPointer<TDetailSpread>& Running() {
        // A QPointer turns null by itself when its object is destroyed, so a spread that went with
        // its design window is not found here afterwards.
        static QPointer<TDetailSpread> running;
        return running;
    }
    // Ends the spread that runs, taking its detail off the view.
    static void EndRunning() {
        if (!Running()) return;
        // Deleted at once, not later, so that the refresh after it already paints without the
        // moving detail.
        delete Running().data();
        TMainImageForm::RefreshImage();
    }

    QSize BoxSize() const override {
        return QSize(extent_.right - extent_.left, extent_.bottom - extent_.top);
    }
    std::int32_t Thickness() const override { return thickness_; }
    void Draw(QPainter& painter, const TVecView& view, bool started, QPoint start, QPoint pointer) const override {
        const QPoint at = started ? start : pointer;
        const double cx = (extent_.left + extent_.right) / 2.0, cy = (extent_.top + extent_.bottom) / 2.0;
        TVecView shifted = view;
        // Moves the view instead of the objects. With an extent from 0 to 100 the centre is 50; a
        // pointer at x 130 lowers offsetX by 80, and the detail appears 80 further right.
        shifted.offsetX -= at.x() - cx;
        shifted.offsetY -= at.y() - cy;
        TVecRenderSwitches switches;
        switches.windowNumber = design_.WindowNumber;
        TVecRenderer(painter, shifted, switches).DrawList(objects_);
        if (started) {
            // The line's ends are image points, so they go through the unshifted view; the shifted
            // one would move the line along with the detail.
            const QTransform toView = view.ImageToDevice();
            painter.save();
            painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
            painter.drawLine(toView.map(QPointF(start)), toView.map(QPointF(pointer)));
            painter.restore();
        }
    }
    void Put(QPoint start, QPoint end) override {
        Lay({double(start.x()), double(start.y())}, {double(end.x()), double(end.y())});
        // The caller is still inside a call on this object, so the deletion waits for the event
        // loop. Until then Running() still finds it.
        deleteLater();
    }

private:
    void Lay(tagDPOINT start, tagDPOINT end) {
        TVecDraw* engine = VecDrawEngine();
        // The engine may have changed to another layer between the first click and the second;
        // nothing is laid then.
        if (!engine || engine->CurrentNVector() != design_.NVector.get())
            return;
        // Raised before the call, so the number handed to SpreadCopies lies 10000 above the
        // counter's last value: 20000 becomes 30000.
        design_.GroupCounter += 10000;
        // The spacing is read only now, at the second click, so changes made with the wheel or
        // keys while the line was drawn count.
        TVecDataList copies = SpreadCopies(objects_, extent_, SpreadPoints(start, end, engine->MovingDistance),
                                           design_.GroupCounter, design_.WindowNumber);
        TVecDataList& list = design_.NVector->ObjectList;
        // One step object spans the loop, so the copies of a row are recorded together.
        TVecDraw::TUndoStep step(*engine);
        for (auto& c : copies) {
            list.push_back(std::move(c));
            // Saved after the push, because the record names the object by its place in the list:
            // added to a list of 7, the new object has index 7.
            step.Save(2, std::int32_t(list.size() - 1));
        }
        design_.VecLayerModified();
    }

    TMainImageForm& design_;
    // The renderer takes the list it draws as its own to lay texts out.
    mutable TVecDataList objects_;
    // Extent of objects_ as they were read; its centre is the point that sits on the pointer or on
    // the line's start.
    TVecRect extent_;
    std::int32_t thickness_ = 0;
};

} // namespace

// The chosen entry's file; the commands read it before they replace anything.
QString TDetailForm::BeginPlacement() {
    // Any placement ends a spread that is still running.
    TDetailSpread::EndRunning();
    const TDetailFile* entry = CurrentEntry();
    // An empty path tells the caller that the current cell holds no detail. A running spread has
    // been ended even then.
    if (!entry)
        return {};
    return Library.PathOf(*entry);
}

// Reads the detail into a list of its own, mirrors it if MirrorMode says so, and appends it to the
// design as a floating merge. The caller sets MirrorMode beforehand. Steps that can fail come
// before the first change to the design, and that order must stay.
void TDetailForm::PlaceDetail(const QString& path) {
    TMainImageForm* design = PlacementTarget();
    if (!design)
        return;
    TVecDraw& engine = *VecDrawEngine();
    // The detail is read first: a file that cannot be read changes nothing.
    TVecDataList objects;
    if (IsStyleDetail(path)) {
        stylefile::TStyleDocument detail;
        const std::uint32_t code = ReadStyleDetail(path, detail);
        // Code 0 means the style was read; kNotAStyleFile is the one code answered with a message
        // here.
        if (code == stylefile::kNotAStyleFile)
            ShowText(MessageTable().GetString(99));
        if (code != 0)
            return;
        // Only the front side of a style is placed. Each object is copied into a new one made for
        // this window's number; null entries and failed copies are left out.
        for (const auto& o : detail.front) {
            auto c = std::make_unique<TVecData>(design->WindowNumber);
            if (o && c->Copy(*o))
                objects.push_back(std::move(c));
        }
    } else if (ReadDesignDetail(path, design->WindowNumber, objects) != 0) {
        return;
    }
    TVecRect extent;
    // Without an extent there is nothing to mirror within and no corner to shift from, so the
    // placement stops as it does for an empty detail.
    if (objects.empty() || !DetailExtent(objects, extent))
        return;
    // Replace mode: the detail takes the place of the selection.
    if (ReplaceMode)
        engine.DeleteVectorObject(true);
    // A placement still floating goes first, with its creation records.
    if (design->NVector->MergeActive)
        engine.ExitMerge();
    // Mirrored before the shift, since both steps work from the extent measured on the objects as
    // they were read.
    if (MirrorMode)
        MirrorInExtent(objects, extent);
    // The placement floats from the image's top-left as the only selection;
    // the merge handling then follows the pointer. Each group of the detail
    // becomes a new group of the design, its members keeping their sets.
    engine.Selection.DeselectAllObjects();
    TNVector& layer = *design->NVector;
    layer.HasSelection = true;
    layer.MergeActive = true;
    // The merge starts with no offset because the loop below moves the objects themselves to the
    // top-left.
    layer.MergeOffsetX = layer.MergeOffsetY = 0;
    TVecDraw::TUndoStep step(engine);
    std::vector<TVecData*> placed;
    for (auto& o : objects) {
        // An extent with left 40 and top 25 moves each object by -40 and -25, which brings the
        // detail's corner to 0, 0.
        styleplace::ShiftObject(*o, -extent.left, -extent.top);
        o->Selected = true;
        // The plain pointer is taken before the move. Ownership passes to the layer, but the
        // object keeps its address, so the pointer still holds for the renumbering.
        placed.push_back(o.get());
        layer.ObjectList.push_back(std::move(o));
        step.Save(2, std::int32_t(layer.ObjectList.size() - 1));
    }
    styleplace::RenumberGroups(placed, design->GroupCounter);
    // Measured after the loop, when the whole detail is shifted, selected and in the layer;
    // earlier it would cover only a part of it.
    engine.MeasureMovingSelection();
    RepaintDesign(*design);
}

// MirrorMode changes only once a detail is chosen, so a click with an empty cell keeps the earlier
// mode.
void TDetailForm::Normal1Click() {
    const QString path = BeginPlacement();
    if (path.isEmpty())
        return;
    MirrorMode = 0;
    PlaceDetail(path);
}

// Leaves MirrorMode at 1, which later double clicks then follow as well.
void TDetailForm::Mirror1Click() {
    const QString path = BeginPlacement();
    if (path.isEmpty())
        return;
    MirrorMode = 1;
    PlaceDetail(path);
}

// Sets no mirror mode of its own: the detail is placed as the last Normal, Mirror, Fit or Spread
// command left MirrorMode. The Enter key on the grid also ends up here.
void TDetailForm::StringGrid1DblClick() {
    const QString path = BeginPlacement();
    if (!path.isEmpty())
        PlaceDetail(path);
}

// Starts a spread and returns; the copies are laid later, when Put is called with both ends of the
// line. MirrorMode is cleared even if no detail is chosen.
void TDetailForm::Spread1Click() {
    const QString path = BeginPlacement();
    MirrorMode = 0;
    TMainImageForm* design = PlacementTarget();
    if (!path.isEmpty() && design) {
        TVecDataList objects;
        TVecRect extent;
        // The selection is deleted in replace mode only after the file was read and measured, so a
        // failed read leaves the design as it was.
        if (ReadDesignDetail(path, design->WindowNumber, objects) == 0 && DetailExtent(objects, extent)) {
            if (ReplaceMode)
                VecDrawEngine()->DeleteVectorObject(true);
            // No pointer is kept here: the spread records itself in Running(), belongs to the
            // design's image control and deletes itself after Put.
            new TDetailSpread(*design, std::move(objects), extent);
        }
    }
    setFocus();
}

void TDetailForm::FitNormal1Click() { RunFit(false); }
void TDetailForm::FitMirror1Click() { RunFit(true); }

// The name of the chosen part folder, compared in lower case, picks the kind of fit. A sleeve can
// be fitted both ways, a collar or belt only unmirrored; Fit Mirror on a collar, or a fit on
// another part, places nothing.
void TDetailForm::RunFit(bool mirror) {
    const QString part = ComboBox2->currentText().toLower();
    TMainImageForm* design = PlacementTarget();
    // Kept in a member because FitOnto needs it twice: its size finds the style, its sign the
    // side.
    SelectedLink = design ? SelectedObjectLink(*design) : 0;
    if (SelectedLink == 0) {
        ShowText(Text(12, "Select a part of a style first."));
        return;
    }
    const TDetailFile* entry = CurrentEntry();
    if (!entry)
        return;
    MirrorMode = mirror ? 1 : 0;
    const QString path = Library.PathOf(*entry);
    if (part == QLatin1String("sleeve"))
        FitOnto(path, TDetailFitKind::Sleeve);
    else if (!mirror && part == QLatin1String("collar"))
        FitOnto(path, TDetailFitKind::Collar);
    else if (!mirror && part == QLatin1String("belt"))
        FitOnto(path, TDetailFitKind::Belt);
}

// Fits the detail at this path onto the part named by SelectedLink. RunFit must have set
// SelectedLink and MirrorMode before the call.
void TDetailForm::FitOnto(const QString& path, TDetailFitKind kind) {
    TMainImageForm* design = PlacementTarget();
    if (!design)
        return;
    stylefile::TStyleDocument detail;
    const std::uint32_t code = ReadStyleDetail(path, detail);
    if (code == stylefile::kNotAStyleFile)
        ShowText(MessageTable().GetString(99));
    if (code != 0)
        return;
    // Both sides move into members and stay there until the next fit or FreeDetailList; the
    // request below only points at them.
    FrontObjects = std::move(detail.front);
    BackObjects = std::move(detail.back);
    const auto& headers = StyleHeadersOf(*design);
    // Links count from 1 and are negative for the back, so 3 and -3 both give index 2. Widening to
    // 64 bits comes before abs because the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const std::size_t style = std::size_t(std::abs(std::int64_t(SelectedLink))) - 1;
    TVecDataList made;
    // Starts as a failure, so a link without a header in the list gets the same message as a
    // detail that does not fit.
    TDetailFitResult result = TDetailFitResult::MissingAnchor;
    if (style < headers.size()) {
        TDetailFitRequest request;
        request.kind = kind;
        request.mirror = MirrorMode == 1;
        request.windowNumber = design->WindowNumber;
        request.selectedLink = SelectedLink;
        request.style = &headers[style];
        request.detail = &detail.header;
        // A back part takes the detail's back objects, a front part its front ones.
        request.detailObjects = SelectedLink > 0 ? &FrontObjects : &BackObjects;
        result = FitDetail(request, design->NVector->ObjectList, made);
    }
    if (result != TDetailFitResult::Done) {
        ShowText(Text(12, "This detail does not fit the selected part."));
        return;
    }
    // The selection goes only now: FitDetail reads the design's object list with the selected part
    // still in it, and a failed fit must leave that part alone.
    if (ReplaceMode)
        VecDrawEngine()->DeleteVectorObject(true);
    AddFitted(*design, made);
}

// Appends the fitted objects in one undo step and selects them. Unlike PlaceDetail it starts no
// merge, so they stay where the fit put them.
void TDetailForm::AddFitted(TMainImageForm& design, TVecDataList& made) {
    TVecDataList& list = design.NVector->ObjectList;
    TVecDraw::TUndoStep step(*VecDrawEngine());
    std::vector<TVecData*> added;
    for (auto& c : made) {
        added.push_back(c.get());
        list.push_back(std::move(c));
        step.Save(2, std::int32_t(list.size() - 1));
    }
    // Called once for the whole set after the loop, through pointers that stay valid because the
    // list took over the objects without moving them in memory.
    styleplace::RenumberGroups(added, design.GroupCounter);
    for (TVecData* o : added)
        o->Selected = true;
    design.NVector->HasSelection = true;
    RepaintDesign(design);
}

void TDetailForm::sbSaveClick() {
    TMainImageForm* design = PlacementTarget();
    if (!design || !design->NVector->HasSelection)
        return;
    const TDetailPart* part = ChosenPart();
    if (!part) {
        ShowText(Text(13, "Choose a part folder first."));
        return;
    }
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("DetailSaveName"));
    ask.setWindowTitle(QStringLiteral("File Save"));
    ask.setLabelText(QStringLiteral("Name"));
    if (ask.exec() != QDialog::Accepted || ask.textValue().trimmed().isEmpty())
        return;
    // The name stays inside the part folder.
    const QString name = QFileInfo(ask.textValue().trimmed()).fileName();
    // fileName() has already cut off typed folders: "a/b" became "b", and "a/" became empty. The
    // two dot names would point at a folder, so they are refused too.
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        return;
    const QString path = QDir(Library.FolderOf(*part)).filePath(name + QStringLiteral(".tfc"));
    if (!OverwriteAgreed(path))
        return;
    TDetailSave how;
    how.path = path;
    // The request holds pointers into the design, not copies, so the design must stay unchanged
    // until SaveDetail returns.
    how.selection = &design->NVector->ObjectList;
    how.windowNumber = design->WindowNumber;
    how.palette = &design->DesignPalette();
    how.dpi = design->CanvasInfor.DPI;
    const std::uint32_t code = SaveDetail(how);
    // This code ends the command without a message; other nonzero codes are shown together with
    // the path.
    if (code == SAVE_NOT_WRITTEN)
        return;
    if (code != 0) {
        ShowErrorMessage(code, platform::mbOKOnly, &path);
        return;
    }
    // The re-scan finds the new file but drops the loaded pictures, so LoadPreviews has to follow
    // it.
    RefreshFolders();
    LoadPreviews();
    StringGrid1->viewport()->update();
}

void TDetailForm::sbDeleteClick() {
    const TDetailFile* entry = CurrentEntry();
    if (entry) {
        platform::TMessageRequest ask;
        ask.type = platform::mtConfirmation;
        ask.caption = Text(10, "Delete");
        ask.text = Text(9, "Move this detail to the trash?");
        ask.buttons = platform::mbYesNo;
        if (platform::PresentKeeping(ask) != platform::mrYes)
            return;
        QFile::moveToTrash(Library.PathOf(*entry));
    }
    // Also runs when no entry is chosen, so the button then just re-reads the folders. The scan
    // replaces the library's records, so entry must not be used past this point.
    RefreshFolders();
    LoadPreviews();
    StringGrid1->viewport()->update();
}

void TDetailForm::sbNewFolderClick() {
    const TDetailKind* kind = ChosenKind();
    if (!kind)
        return;
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("DetailNewFolder"));
    ask.setWindowTitle(QStringLiteral("Create New Folder"));
    ask.setLabelText(QStringLiteral("Name"));
    if (ask.exec() != QDialog::Accepted)
        return;
    const QString name = QFileInfo(ask.textValue().trimmed()).fileName();
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        return;
    // mkpath also succeeds for a folder that is already there, so typing an existing name simply
    // leads to that folder being selected.
    QDir(QDir(Library.Folder).filePath(kind->Name)).mkpath(name);
    RefreshFolders();
    QStringList names;
    // kind pointed into the records that the scan has just replaced, so the chosen kind is looked
    // up again.
    if (const TDetailKind* k = ChosenKind())
        for (const TDetailPart& p : k->Parts) names << p.Name;
    ComboBox2->setCurrentIndex(FindFolder(names, name));
    LoadPreviews();
    // LoadPreviews returns before its own call of this rule when no part is chosen, so it is
    // applied here as well.
    ApplyFitPartRule();
    StringGrid1->viewport()->update();
}

void TDetailForm::sbDeleteFolderClick() {
    const TDetailKind* kind = ChosenKind();
    if (!kind || kind->Parts.empty())
        return;
    if (const TDetailPart* part = ChosenPart()) {
        platform::TMessageRequest ask;
        ask.type = platform::mtWarning;
        ask.text = Text(14, "Move this folder and every detail in it to the trash?");
        ask.buttons = platform::mbOKCancel;
        if (platform::PresentKeeping(ask) == platform::mrOk)
            QFile::moveToTrash(Library.FolderOf(*part));
    }
    // Runs after a refusal too, and the part pointer from above is no longer valid after it.
    RefreshFolders();
    // The old index may now stand for a different folder, so the choice returns to the first part.
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    LoadPreviews();
    StringGrid1->viewport()->update();
}

void TDetailForm::sbChangeBaseDirectoryClick() {
    const QString kept = RootPath;
    RootPath = SelectBaseDirectory(QStringLiteral("CombiDetail"), RootPath);
    // Compared without regard to case; the same root again needs no message and no reloading.
    if (RootPath.compare(kept, Qt::CaseInsensitive) != 0) {
        platform::TMessageRequest told;
        told.caption = QStringLiteral("Information");
        told.text = Text(15, "The detail library is now ") + RootPath + Text(16, ".");
        platform::PresentMessage(told);
        // The source combo has to be filled and set first, because comboSourceChange builds the
        // style folder from its text.
        FillSourceList(RootPath);
        comboSource->setCurrentIndex(comboSource->count() > 0 ? 0 : -1);
        comboSourceChange();
    }
    ApplyButtonRule();
}

void RegisterGarmentDetailWindow(QWidget* mainWindow) {
    TGarmentDetailHooks& hooks = GarmentDetailHooks();
    // Each opening builds a new window. The old one is freed and deleted first, so no choice or
    // picture is carried over except through the settings file.
    hooks.open = [mainWindow](int part, bool replace) {
        if (TDetailForm* old = GarmentDetailWindow()) {
            old->FreeDetailList();
            delete old;
        }
        auto* form = new TDetailForm(mainWindow);
        DetailForm = form;
        std::uint8_t code = 0;
        if (TMainImageForm* design = ActiveDesignWindow()) {
            const std::int32_t link = SelectedObjectLink(*design);
            const auto& headers = StyleHeadersOf(*design);
            // For a link of 0 the index wraps round to a huge number; the tests below check the
            // link before they use it.
            const std::size_t style = std::size_t(std::abs(std::int64_t(link))) - 1;
            // With a linked selection, parts 3, 4 and 7 get code 100 whatever the style's own kind
            // is; other parts take the kind from the style's header. Without a linked selection
            // the code stays 0.
            if (link != 0 && (part == 3 || part == 4 || part == 7))
                code = 100;
            else if (link != 0 && style < headers.size())
                code = headers[style].GarmentKind;
        }
        // Has to come before InitForm, which turns the code into the name of the garment folder to
        // preselect.
        form->GarmentCode = code;
        form->InitForm(part, replace);
    };
    hooks.close = [] {
        // The spread belongs to the design window, not to this one, so deleting the form alone
        // would leave it running.
        TDetailSpread::EndRunning();
        if (TDetailForm* form = GarmentDetailWindow()) {
            form->FreeDetailList();
            delete form;
        }
    };
}
