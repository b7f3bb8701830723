/*
 * Connects the main window to the design windows in its MDI area, in both directions. Calls from a
 * design window go out to the status bar, the window tabs and the menus; calls from the shell go
 * in to the design that the global MainImageForm points at, with a neutral result or no action
 * when there is none. Questions about the whole set of windows walk the MDI area's sub-window list
 * instead. The canvas commands are free functions on the same global pointer, and
 * InstallImageWindows hangs two of them on the Edit menu. The host must be installed before design
 * windows rely on it, and the window and area it refers to must outlive it.
 */
#include "app/ImageWindowHosting.h"
#include "app/MainForm.h"
#include "app/Shell.h"

#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/core/DesignWriter.h"
#include "mapping3d/core/N3DServices.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"

#include "foundation/core/CallTrace.h"
#include "foundation/NumEdit.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/StatusSettings.h"
#include "image/window/EnlargeCanvasForm.h"
#include "image/layers/DesignClipboard.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"
#include "image/window/ReadFailure.h"
#include "mapping3d/core/N3DServices.h"
#include "tools/workarea/WindowForm.h"
#include "tools/motif/MotiveLibForm.h"
#include "tools/movecopy/MoveCopyForm.h"
#include "image/window/NewCanvasForm.h"
#include "image/window/ResizeCanvasForm.h"
#include "image/window/core/CanvasUnits.h"
#include "image/window/core/DocumentNames.h"
#include "image/FileKind.h"
#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "app/MainMenuForm.h"
#include "platform/MessagePresenter.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <functional>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <utility>

// Registers the area and this object as the shell's view of the designs. The other registration,
// ImageWindowHost(), is made by InstallImageWindows, so constructing a host directly leaves that
// one unset.
TMainFormImageHost::TMainFormImageHost(QMainWindow& window, QMdiArea& area) : window_(window), area_(area) {
    HostImageWindows(&area_);
    SetDesignWindows(this);
    // The navigator's angle rotation turns selections with the move and copy tool.
    TMainImageForm::SelectionTurner() = TurnSelectionWithMoveCopy;
}

// Each global is cleared only while it still points at this object, so a host installed later
// keeps its registration when an older one is destroyed.
TMainFormImageHost::~TMainFormImageHost() {
    if (ImageWindowHost() == this) ImageWindowHost() = nullptr;
    if (DesignWindows() == this) SetDesignWindows(nullptr);
}

// A panel number without a label is ignored and its text is dropped.
void TMainFormImageHost::SetStatusText(int panel, const QString& text) {
    if (QLabel* label = StatusPanel(window_.statusBar(), panel)) label->setText(text);
}

void TMainFormImageHost::AddCanvasTab(TMainImageForm* window) {
    // Named after the window until its document has a name.
    if (TMainForm* form = MainForm()) {
        // The tab of an unnamed design gets the object name with the window number added: "Form"
        // and 3 would give "Form3". A named design also passes its full file name.
        if (window->FileName.isEmpty())
            form->AddCanvasTab(window, window->objectName() + QString::number(window->WindowNumber));
        else
            form->AddCanvasTab(window, window->FileName, window->FullFileName());
    }
}

void TMainFormImageHost::RemoveCanvasTab(TMainImageForm* window) {
    if (TMainForm* form = MainForm())
        form->RemoveCanvasTab(window);
}

void TMainFormImageHost::SelectCanvasTab(TMainImageForm* window) {
    if (TMainForm* form = MainForm())
        form->SelectCanvasTab(window);
}

void TMainFormImageHost::RenameCanvasTab(TMainImageForm* window, const QString& name, bool modified) {
    // The sub-window takes the design window's title (UpdateCaption); the tab
    // turns light blue while changed and names the whole file in its tooltip.
    if (TMainForm* form = MainForm())
        form->RenameCanvasTab(window, name, modified, window ? window->FullFileName() : QString());
}

// The state passed in is ignored: the shell works out all its menu items afresh. Nothing happens
// while the main form has no shell yet.
void TMainFormImageHost::UpdateMenuItems(int) {
    if (TMainForm* form = MainForm(); form && form->Shell())
        form->Shell()->UpdateMenuItems();
}

// Qt's event queue takes ownership of a posted event and deletes it after delivery, so the event
// has to come from new and must not be deleted here.
void TMainFormImageHost::ImageWindowDestroyed() {
    // Posted, so it is handled after the window has gone and in the order posted.
    if (TMainForm* form = MainForm())
        QCoreApplication::postEvent(form, new QEvent(QEvent::Type(TMainForm::ImageFormDestroyedEvent)));
}

QSize TMainFormImageHost::ClientSize() const { return area_.size(); }

// The status line shows the canvas's resolution (panel 1); the view keeps none apart.
void TMainFormImageHost::SetViewDPI(int) {}

// The automatic repeat's preview window comes with the repeat tools.
bool TMainFormImageHost::RepeatPreview() const { return false; }

// The work-area library writes its items itself; no save of a design stands in for it.
bool TMainFormImageHost::SavingWorkAreaItem() const { return false; }

// The item's mark follows the library window (the menu refresh keeps them equal).
bool TMainFormImageHost::MotiveLoadChecked() const { return MotiveLibForm && MotiveLibForm->isVisible(); }

// A file opened from the N3D manager becomes an N3D document.
bool TMainFormImageHost::OpenForN3D() const { return N3DManagers() && N3DManagers()->OpeningForN3D(); }

// The design windows fill the whole of the area; the status bar lies outside it.
int TMainFormImageHost::BottomPanelHeight() const { return 0; }

namespace {

// The callback refers to this function's own parameters, so it has to run before Create returns.
// The result is null when no window was made.
TMainImageForm* NewDesign(TCanvasInfor canvas, int bitsPerPixel) {
    return TMainImageForm::Create(
        [&](TMainImageForm& w) { return w.InitForm(&canvas, std::uint16_t(bitsPerPixel), 0); });
}

} // namespace

// The caller's canvas is written only after the dialog was accepted; a cancel leaves it as it was.
bool AskDrawingCanvas(TCanvasInfor& canvas) {
    TNewCanvasForm dialog;
    dialog.ForDrawing();
    if (dialog.exec() != QDialog::Accepted) return false;
    canvas = dialog.CanvasInfor;
    return true;
}

// False covers both a cancelled dialog and a window that could not be made, so a caller cannot
// tell the two apart from the result.
bool NewCanvasCommand(int bitsPerPixel) {
    LOG_SCOPE("");
    TNewCanvasForm dialog;
    TMainImageForm* w = dialog.exec() == QDialog::Accepted ? NewDesign(dialog.CanvasInfor, bitsPerPixel) : nullptr;
    if (!w) return false;
    // Of the default palette a new canvas counts only the paper (entry 1) and
    // the first drawing colour (entry 2) as used: the entries after them are
    // free for the colours a spread, a style or a shade adds.
    if (w->Palette) w->Palette->SetUseColor(2);
    return true;
}

// Works on the active design and needs its bitmap. The checks run from cheap to final: same size,
// the repeat view's limit, then the user's agreement. Nothing in the image changes until all three
// have passed.
void EnlargeCanvasCommand() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Bitmap()) return;
    // Done before the dialog opens, so the palette's ExitForm has already run even if the user
    // then cancels.
    if (TMainMenuForm* palette = MainMenuForm()) palette->ExitForm(true);
    TEnlargeCanvasForm dialog(w->window());
    // The copy supplies the resolution and other canvas fields; width and height are then taken
    // from the bitmap, so the dialog starts from the real pixel size.
    dialog.CurrentSize = w->CanvasInfor;
    dialog.CurrentSize.Width = w->Bitmap()->Width;
    dialog.CurrentSize.Height = w->Bitmap()->Height;
    if (dialog.exec() != QDialog::Accepted || w->CanvasHasSize(dialog.NewWidth, dialog.NewHeight, w->CanvasInfor.DPI))
        return;
    // The automatic repeat view keeps its tile: the canvas may only grow there.
    if (w->AutoRepeatMode && (dialog.NewWidth < w->Bitmap()->Width || dialog.NewHeight < w->Bitmap()->Height)) {
        // One smaller side is enough to refuse. With a 400 by 300 tile, 500 by 250 ends here,
        // while 500 by 300 goes on. Outside the repeat view this test does not apply.
        ShowErrorMessage(0xC0000015);
        return;
    }
    // Undo records name rectangles of the old canvas.
    if (!w->CanvasChangeAgreed(dialog.NewWidth, dialog.NewHeight, w->CanvasInfor.DPI)) return;
    // The records are dropped after the canvas has its new size, and FormResize comes last so that
    // the window lays itself out for the new bitmap.
    w->EnlargeCanvas(dialog.NewWidth, dialog.NewHeight);
    w->DropUndoRecords();
    w->FormResize();
}

// Follows the same path as the enlarge command but can also change the resolution, and it can
// fail. The history is replaced by a single step rather than just emptied.
void ResizeCanvasCommand() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Bitmap()) return;
    if (TMainMenuForm* palette = MainMenuForm()) palette->ExitForm(true);
    TResizeCanvasForm dialog(w->window());
    dialog.CurrentSize = w->CanvasInfor;
    dialog.CurrentSize.Width = w->Bitmap()->Width;
    dialog.CurrentSize.Height = w->Bitmap()->Height;
    if (dialog.exec() != QDialog::Accepted) return;
    // Both the entered sizes and the pixel sizes worked out from them must be above zero. A zero
    // or negative value ends the command with a message; the dialog is not shown again.
    if (dialog.edNSWidth->Value() <= 0 || dialog.edNSHeight->Value() <= 0 || dialog.NewWidth <= 0 ||
        dialog.NewHeight <= 0) {
        platform::MessageDlg(QStringLiteral("Floating point division by zero."), platform::mtError, platform::mbOKOnly);
        return;
    }
    // The size test stands first so that an unchanged canvas raises no question. Both calls get
    // the new resolution, whereas the enlarge command passes the current one.
    if (w->CanvasHasSize(dialog.NewWidth, dialog.NewHeight, dialog.NewDPI) ||
        !w->CanvasChangeAgreed(dialog.NewWidth, dialog.NewHeight, dialog.NewDPI))
        return;
    // A failed resize returns before the undo records are touched, so the earlier history stays in
    // place.
    if (!w->ResizeCanvas(std::uint16_t(dialog.NewDPI), dialog.NewWidth, dialog.NewHeight)) return;
    // One step of the whole new image is the history after a resize.
    w->DropUndoRecords();
    // The rectangle is read from the bitmap after the resize, so it covers the new image: 800 by
    // 600 gives {0, 0, 800, 600}. Pushing before the drop would lose this step as well.
    if (w->Undo) w->Undo->Push(255, TTileRect{0, 0, w->Bitmap()->Width, w->Bitmap()->Height});
    w->SetModified(true);
    w->FormResize();
}

// The caller owns the returned host, while the global keeps a plain pointer to it that the
// destructor clears. Letting the result go at once would therefore undo the installation.
std::unique_ptr<TMainFormImageHost> InstallImageWindows(QMainWindow& window, QMdiArea& area, QMenu* editMenu) {
    auto host = std::make_unique<TMainFormImageHost>(window, area);
    ImageWindowHost() = host.get();
    // The menu is the parent of each action and deletes it. The command is a plain function
    // pointer with no reference to the host, so the action looks up the active design when it is
    // triggered.
    auto add = [&](const char* name, const QString& text, void (*run)()) {
        auto* action = new QAction(text, editMenu);
        action->setObjectName(QLatin1String(name));
        QObject::connect(action, &QAction::triggered, editMenu, run);
        editMenu->addAction(action);
    };
    editMenu->addSeparator();
    add("FEnlargeCanvasItem", QObject::tr("En&large Canvas..."), &EnlargeCanvasCommand);
    add("FResizeCanvasItem", QObject::tr("Resi&ze Canvas..."), &ResizeCanvasCommand);
    return host;
}

// --- the design windows as the shell sees them ---

int TMainFormImageHost::DesignCount() const { return int(area_.subWindowList().size()); }

// A window whose bitmap is not there yet counts as no active design. The selection commands at the
// end rely on this test.
bool TMainFormImageHost::HasActiveDesign() const { return MainImageForm && MainImageForm->Bitmap(); }

TUnionBitmap* TMainFormImageHost::ActiveBitmap() { return MainImageForm ? MainImageForm->Bitmap() : nullptr; }

TUnionBitmap* TMainFormImageHost::ActiveLayerMask() {
    return MainImageForm ? MainImageForm->CurrentMask() : nullptr;
}

// The colours are copied into a buffer of this host and the next call overwrites them. A caller
// that needs them longer, or compares two designs, must take its own copy.
const platform::RGBQUAD* TMainFormImageHost::ActivePalette() {
    if (!MainImageForm || !MainImageForm->Palette) return nullptr;
    MainImageForm->Palette->GetRGBQuads(palette_.data(), 256);
    return palette_.data();
}

// Without an active design the state keeps the default values of its type.
TActiveDesignState TMainFormImageHost::ActiveState() {
    TActiveDesignState state;
    const TMainImageForm* w = MainImageForm;
    if (!w) return state;
    state.selection = !DesignSelectionMask(MainImageForm).Empty();
    state.repeat = w->AutoRepeatMode;
    state.layerNo = w->LayerNumber;
    state.repeatLayerNo = w->RepeatLayerNumber;
    state.n3d = w->N3D != nullptr;
    // The layer window stays disabled while the mirror drawing is on: the
    // drawing's source, restored by Cancel, belongs to the layer it started on.
    state.mirror = w->Reflection != nullptr;
    return state;
}

// The box's right and bottom edges lie one past the last pixel. They are built from left plus
// width because QRect::right() is one less: left 10 and width 5 give 15 here, but right() gives
// 14.
bool TMainFormImageHost::UndoSave(int kind, const QRect& rect) {
    TMainImageForm* w = MainImageForm;
    return w && w->UndoSave(kind, TBox{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()});
}

void TMainFormImageHost::UndoDropLast() {
    if (MainImageForm && MainImageForm->Undo) MainImageForm->Undo->DropLast();
}

// Steps the undo store directly instead of through StepLatestChange as Undo() does, so the repaint
// and the window's own follow-up have to be started here with EditDone.
void TMainFormImageHost::UndoTakeBackLatest() {
    if (!MainImageForm || !MainImageForm->Undo) return;
    MainImageForm->Undo->Undo(true);
    EditDone();
}

void TMainFormImageHost::Undo() {
    if (MainImageForm) MainImageForm->StepLatestChange(false);
}

void TMainFormImageHost::Redo() {
    if (MainImageForm) MainImageForm->StepLatestChange(true);
}

// -1 means that there is no design or that it has no undo store.
int TMainFormImageHost::UndoPosition() const {
    return MainImageForm && MainImageForm->Undo ? MainImageForm->Undo->GetPosition() : -1;
}

void TMainFormImageHost::ZoomByKey(int letter) {
    if (MainImageForm) MainImageForm->ZoomByKey(letter);
}

void TMainFormImageHost::EnterEnlargeCanvas() {
    if (MainImageForm) MainImageForm->EnterEnlargeMode();
}

void TMainFormImageHost::ApplyEnvironment() {
    if (MainImageForm) MainImageForm->ApplyEnvironment();
}

// 0 is also the answer without a design, so it does not prove that one is open.
int TMainFormImageHost::ActiveUnit() const { return MainImageForm ? MainImageForm->Unit : 0; }

TPalette* TMainFormImageHost::ActiveDesignPalette() { return MainImageForm ? MainImageForm->Palette.get() : nullptr; }

void TMainFormImageHost::ScanPlaced(const QRect& area) {
    if (MainImageForm) MainImageForm->ScanPlaced(area);
}

void TMainFormImageHost::Timer200ms() {
    if (MainImageForm) MainImageForm->Timer200ms();
}

void TMainFormImageHost::Timer1000ms() {
    if (MainImageForm) MainImageForm->Timer1000ms();
}

bool TMainFormImageHost::IsModified() const { return MainImageForm && MainImageForm->IsModified(); }

void TMainFormImageHost::SetModified(bool modified) {
    if (MainImageForm) MainImageForm->SetModified(modified);
}

void TMainFormImageHost::RefreshImage() {
    if (MainImageForm && MainImageForm->iMainImage) MainImageForm->iMainImage->Repaint();
}

// The image is repainted before the window's own EditDone runs. UndoTakeBackLatest ends here as
// well.
void TMainFormImageHost::EditDone() {
    RefreshImage();
    if (MainImageForm) MainImageForm->EditDone(false);
}

// Opens the file through OpenInNewWindow and adds the telling of a failure. A cancelled canvas
// choice also arrives here without a window, with code 0, and gives false.
bool TMainFormImageHost::OpenFile(const QString& folder, const QString& name, int bitsPerPixel, int fileKind,
                                  bool asNative) {
    LOG_SCOPE("");
    const TDesignOpening opened = OpenInNewWindow(folder, name, bitsPerPixel, fileKind, asNative);
    if (opened.window) return true;
    ShowDesignReadFailure(opened.code, folder, name, opened.refusal);
    return false;
}

// Checks a drawing and asks for its canvas first, then lets Create build the window and read the
// file, and last fits the window and shows the reader's notice. The notice is emptied as it is
// handed to the message, so it appears once.
TDesignOpening TMainFormImageHost::OpenInNewWindow(const QString& folder, const QString& name, int bitsPerPixel,
                                                   int fileKind, bool asNative) {
    LOG_SCOPE("");
    TDesignOpening opened;
    // A drawing has no canvas of its own: the user chooses one first, once
    // it is known to be there.
    TCanvasInfor canvas;
    // The name's last extension decides this, not the fileKind passed in, which goes on to the
    // reader unchanged.
    const bool drawing = GetFileKind(FinalExtension(name)) == FileKindDxf;
    if (drawing && !QFileInfo::exists(platform::JoinPath(folder, name))) {
        opened.code = ERR_FILE_MISSING;
        return opened;
    }
    // A cancel returns the result as it was initialised: no window and code 0.
    if (drawing && !AskDrawingCanvas(canvas)) return opened;
    opened.window = TMainImageForm::Create(
        [&](TMainImageForm& form) {
            // The canvas must be in the form before InitFormFile reads the drawing.
            if (drawing) form.CanvasInfor = canvas;
            const std::uint32_t code = form.InitFormFile(folder, name, fileKind, bitsPerPixel, asNative);
            // Copied out inside the callback because after a failed opening there is no window
            // left to ask for the reader's words.
            opened.refusal = form.LoadRefusal;
            return code;
        },
        &opened.code);
    TMainImageForm* w = opened.window;
    // What its making told (memory run out, a window not made at all) is not told again.
    if (!w) return opened;
    // From the whole work area the window shrinks to the image and its panels.
    if (QWidget* frame = w->parentWidget(); frame && !frame->isMaximized()) frame->resize(area_.size());
    // Runs after the frame was given the full area, since the fit starts from that size. A
    // maximized frame skips only that enlargement.
    w->FitWindowToImage();
    // What the reader left out of the file is told with the design in view.
    if (!w->LoadNotice.isEmpty())
        platform::MessageDlg(std::exchange(w->LoadNotice, QString()), platform::mtInformation, platform::mbOKOnly);
    return opened;
}

void TMainFormImageHost::SaveActive() {
    if (MainImageForm) MainImageForm->SaveToCurrentFile();
}

void TMainFormImageHost::WheelScroll(int delta) {
    if (MainImageForm) MainImageForm->FormMouseWheel(delta);
}

// Of the keys nobody took, the design window acts on its zoom letters only.
void TMainFormImageHost::KeyDown(int key, Qt::KeyboardModifiers) {
    if (MainImageForm) MainImageForm->ZoomByKey(key);
}

void TMainFormImageHost::ZoomAt(int zoomIn, int zoomOut, const QPoint& screenPoint) {
    if (MainImageForm) MainImageForm->SetZoom(zoomIn, zoomOut, &screenPoint);
}

void TMainFormImageHost::UpdateFonts() {
    if (MainImageForm) MainImageForm->UpdateFonts();
}

bool TMainFormImageHost::ActiveVectorTextEditing() const { return MainImageForm && MainImageForm->IsVectorTextEditing(); }

void TMainFormImageHost::UpdateVectorView() {
    if (MainImageForm) MainImageForm->UpdateVectorView();
}

void TMainFormImageHost::SaveActiveAs() {
    if (MainImageForm) MainImageForm->SaveAsCommand();
}

void TMainFormImageHost::ExportActive() {
    if (MainImageForm) MainImageForm->ExportCommand();
}

void TMainFormImageHost::AutoSave() { BackUpChangedDesigns(); }

QStringList TMainFormImageHost::BackUpChangedDesigns() {
    // Every changed design is backed up, not only the one in front.
    QStringList written;
    // Sub-windows that hold something other than a design are passed over. A path is listed only
    // when AutoSave reports true, so an empty list means that nothing was written.
    for (QMdiSubWindow* sub : area_.subWindowList())
        if (auto* w = qobject_cast<TMainImageForm*>(sub->widget()); w && w->AutoSave()) written << w->AutoSaveBackupPath;
    return written;
}

// The order matters: the window takes its size first, and the image is then fitted into that
// window.
void TMainFormImageHost::FitWindowToImage() {
    if (!MainImageForm) return;
    MainImageForm->FitWindowToImage();
    MainImageForm->FullFittingImage();
}

// The window is held as a plain QMainWindow. If it is not a TMainForm there are no settings to
// read and the switch counts as off.
bool TMainFormImageHost::AutoSaveJPG() const {
    const auto* form = qobject_cast<const TMainForm*>(&window_);
    return form && form->Settings().autoSaveJpg;
}

bool TMainFormImageHost::VectorAntiAlias() const {
    const auto* form = qobject_cast<const TMainForm*>(&window_);
    return form && form->Settings().antiAlias;
}

bool TMainFormImageHost::NewCanvas(int bitsPerPixel) { return NewCanvasCommand(bitsPerPixel); }

// Takes the canvas as given, without a dialog. The palette's used count is set to 2 in
// NewCanvasCommand and not on this path.
bool TMainFormImageHost::NewCanvasFrom(const TCanvasInfor& canvas, int bitsPerPixel) {
    return NewDesign(canvas, bitsPerPixel) != nullptr;
}

void TMainFormImageHost::ActivateNext() { area_.activateNextSubWindow(); }

// The titles come in the order of subWindowList(), the same order ActiveDesignIndex and
// ActivateDesign count in. An index is good only until a window is opened or closed.
std::vector<QString> TMainFormImageHost::DesignTitles() const {
    std::vector<QString> titles;
    for (QMdiSubWindow* sub : area_.subWindowList()) titles.push_back(sub->windowTitle());
    return titles;
}

int TMainFormImageHost::ActiveDesignIndex() const {
    QMdiSubWindow* active = ActiveDesignSubWindow();
    return active ? int(area_.subWindowList().indexOf(active)) : -1;
}

void TMainFormImageHost::ActivateDesign(int index) {
    const QList<QMdiSubWindow*> subs = area_.subWindowList();
    // An index outside the list is ignored, so the -1 from ActiveDesignIndex can be passed in
    // without effect.
    if (index >= 0 && index < subs.size()) area_.setActiveSubWindow(subs[index]);
}

// Looks for the sub-window that holds MainImageForm and falls back to the area's current one. The
// result may therefore be null, or a sub-window whose widget is not a design, which is why
// ActivateWindow casts it again.
QMdiSubWindow* TMainFormImageHost::ActiveDesignSubWindow() const {
    for (QMdiSubWindow* sub : area_.subWindowList())
        if (MainImageForm && sub->widget() == MainImageForm) return sub;
    return area_.currentSubWindow();
}

void TMainFormImageHost::ActivateWindow() {
    if (QMdiSubWindow* sub = ActiveDesignSubWindow())
        if (auto* w = qobject_cast<TMainImageForm*>(sub->widget())) w->FormActivate();
}

void TMainFormImageHost::CloseActive() {
    // This is a request: the window's close handling may still refuse it, and the result is not
    // passed on.
    if (QMdiSubWindow* sub = ActiveDesignSubWindow()) sub->close();
}

bool TMainFormImageHost::CloseAll() {
    // The changed designs ask first: a Cancel there leaves every window open,
    // so nothing is closed before the user has answered all questions.
    const auto modified = [](QMdiSubWindow* sub) {
        // A sub-window without a design counts as unchanged and is left for the second pass.
        auto* w = qobject_cast<TMainImageForm*>(sub->widget());
        return w && w->IsModified();
    };
    // The first pass closes the changed designs and the second the rest. With A unchanged and B
    // and C changed, the order is B, C, A. The first refusal ends both passes, so a refusal in the
    // first leaves A open.
    for (const bool changed : {true, false})
        for (QMdiSubWindow* sub : area_.subWindowList())
            if (modified(sub) == changed && !sub->close()) return false;
    return true;
}

QString TMainFormImageHost::ActiveDocumentName() const { return MainImageForm ? MainImageForm->FileName : QString(); }

// Collects one record for each design, and the active one a second time as a copy of its own.
TDesignLogSnapshot TMainFormImageHost::LogSnapshot() {
    TDesignLogSnapshot snapshot;
    int index = 0;
    for (QMdiSubWindow* sub : area_.subWindowList()) {
        auto* w = qobject_cast<TMainImageForm*>(sub->widget());
        // Skipped before the index is raised, so childIndex counts designs only. With a design,
        // another window and a design, the designs get 0 and 1, while ActiveDesignIndex would call
        // the second one 2.
        if (!w) continue;
        TDesignLogInfo info;
        info.caption = w->windowTitle();
        info.documentFileName = w->FileName;
        info.layerCount = w->LayerCount();
        info.bitsPerPixel = w->BitsPerPixel();
        // This is the bitmap's pixel size, kept apart from the canvas size below. Without a bitmap
        // both values stay at their defaults.
        if (TUnionBitmap* b = w->Bitmap()) info.width = b->Width, info.height = b->Height;
        info.dpi = info.canvasDpi = w->CanvasInfor.DPI;
        info.canvasWidth = w->CanvasInfor.Width;
        info.canvasHeight = w->CanvasInfor.Height;
        info.usedColours = w->Palette ? w->Palette->GetUseColor() : 0;
        info.hasUndo = bool(w->Undo);
        info.undoCount = w->Undo ? w->Undo->Count() : 0;
        info.childIndex = index++;
        // The copy is taken once all fields are filled in; a field set further down would be
        // missing from the active record.
        if (w == MainImageForm) {
            snapshot.hasActive = true;
            snapshot.active = info;
        }
        snapshot.all.push_back(info);
    }
    return snapshot;
}

int TMainFormImageHost::ActiveLayerCount() const { return MainImageForm ? MainImageForm->LayerCount() : 0; }

// Both the image view and the design must have a reflection; the one in the design alone is not
// enough.
bool TMainFormImageHost::ActiveReflectionShown() const {
    return MainImageForm && MainImageForm->iMainImage && MainImageForm->iMainImage->Reflection &&
           MainImageForm->Reflection;
}

// On false the three outputs are left untouched, so a caller must check the result before it uses
// them.
bool TMainFormImageHost::ActiveReflection(int& mode, int& side, std::function<QPoint(QPoint)>& mirror) {
    if (!MainImageForm || !MainImageForm->Reflection) return false;
    // The function handed out keeps this bare pointer. It must not be stored for later use,
    // because it is valid only as long as the design keeps this same reflection object.
    const TReflection* reflection = MainImageForm->Reflection.get();
    mode = reflection->Mode;
    side = reflection->Side;
    // Held by the window, which outlives the command that asks.
    mirror = [reflection](QPoint p) { return reflection->MirrorPoint(p); };
    return true;
}

void TMainFormImageHost::SetLayerPanelEnabled(bool enabled) {
    // Compared first so that repeated calls with the same value do not set the state again.
    if (LayerForm && LayerForm->isEnabled() != enabled) LayerForm->setEnabled(enabled);
}

void TMainFormImageHost::SetReflectionToolsEnabled(bool enabled) {
    if (TMainMenuForm* palette = MainMenuForm()) palette->EnableToolItems(enabled);
}

// On false neither output is written. Otherwise the inside bytes are moved out of the local mask
// and not copied, and they belong to the bounds returned with them.
bool TMainFormImageHost::ActiveSelection(QRect& bounds, std::vector<std::uint8_t>& inside) {
    TSelectionMask selection = DesignSelectionMask(MainImageForm);
    if (selection.Empty()) return false;
    bounds = selection.Bounds;
    inside = std::move(selection.Inside);
    return true;
}

namespace {

// The current tool's own clipboard (the vector tool's objects) comes first.
bool CurrentToolTakes(ITool::TEditCommand command) {
    // True means that the tool took the command, and the design's own clipboard must then stay out
    // of it. Without a palette or a current tool the answer is false and the design handles the
    // command.
    TMainMenuForm* palette = MainMenuForm();
    ITool* tool = palette ? palette->Tools().ToolWindow : nullptr;
    return tool && tool->EditCommand(command);
}

} // namespace

void TMainFormImageHost::EditCut() {
    // The leading :: is needed: inside the class the bare name finds this member, which takes no
    // argument, instead of the free function. Copy and paste below do the same.
    if (!CurrentToolTakes(ITool::ecCut)) ::EditCut(MainImageForm);
}

void TMainFormImageHost::EditCopy() {
    if (!CurrentToolTakes(ITool::ecCopy)) ::EditCopy(MainImageForm);
}

void TMainFormImageHost::EditPaste() {
    if (!CurrentToolTakes(ITool::ecPaste)) ::EditPaste(MainImageForm);
}

void TMainFormImageHost::SelectWhole() {
    // The work-area functions are given no design, so the test for an active one with a bitmap has
    // to be made here, as in the two commands below.
    if (HasActiveDesign()) WorkAreaSelectWhole();
}

void TMainFormImageHost::ReleaseSelection() {
    if (HasActiveDesign()) WorkAreaRelease();
}

void TMainFormImageHost::InvertSelection() {
    if (HasActiveDesign()) WorkAreaInvert();
}
