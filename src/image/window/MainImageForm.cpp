#include "image/window/MainImageForm.h"
#include "foundation/core/ToolNumbers.h"

#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/FileHistory.h"
#include "foundation/FormText.h"
#include "foundation/SaveFileDialog.h"
#include "foundation/ScreenPlace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StatusSettings.h"
#include "image/FileKind.h"
#include "image/SaveBackups.h"
#include "image/SelvanFile.h"
#include "image/window/AutoRepViewForm.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/core/DesignReader.h"
#include "image/window/core/DocumentNames.h"
#include "mapping3d/core/N3DServices.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "platform/ScreenCursors.h"
#include "shell/core/PenServices.h"
#include "vector/VectorServices.h"
#include "vector/core/files/VecRecordFormat.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <new>
#include <QToolButton>

TMainImageForm* MainImageForm = nullptr;
int MainImageCount = 0;

namespace {

// The palette window's view of a design window.
class TWindowPaletteDesign : public TPaletteDesign {
public:
    explicit TWindowPaletteDesign(TMainImageForm& w) : w_(w) {}
    TPalette* Palette() override { return w_.Palette.get(); }
    int BitsPerPixel() const override { return w_.BitsPerPixel(); }
    int Width() const override { return w_.Bitmap() ? w_.Bitmap()->Width : 0; }
    int Height() const override { return w_.Bitmap() ? w_.Bitmap()->Height : 0; }
    void UndoSave(int kind, const QRect& rect) override {
        w_.MarkChangedByStep();
        if (w_.Undo) w_.Undo->Push(kind, TTileRect{rect.left(), rect.top(), rect.left() + rect.width(),
                                                   rect.top() + rect.height()});
    }
    std::uint64_t LatestUndoSerial() const override { return w_.Undo ? w_.Undo->LatestSerial() : 0; }
    void ApplyPalette() override {
        if (w_.BitsPerPixel() == 8) w_.ApplyPalette();
    }
    void ApplyPaletteColor(int index) override {
        if (w_.BitsPerPixel() == 8) w_.ApplyPaletteEntry(index);
    }
    void RefreshImage() override { if (w_.iMainImage) w_.iMainImage->Repaint(); }
    void RefreshAll() override { ApplyPalette(); RefreshImage(); }
    void SetProtect(bool on) override { w_.SetProtect(on); }
    void SetFeedbackRect(int x1, int y1, int x2, int y2, bool show) override {
        w_.SetFeedbackRect(x1, y1, x2, y2, show);
    }
    void ClearFeedbackPainter() override { w_.ClearFeedback(false); }
    void SetFreePenEnabled(bool on) override { w_.PenEnabled = on; }
    std::uint32_t GetPixel(int x, int y) override { return w_.Bitmap() ? w_.Bitmap()->GetPixel(x, y) : 0; }
    bool BeginScanLine() override { return w_.Bitmap() && w_.Bitmap()->BeginScanLine(); }
    const std::uint8_t* GetScanLine(int y) override { return w_.Bitmap()->GetScanLine(y); }
    void EndScanLine() override { w_.Bitmap()->EndScanLine(); }
    // Protect > All takes every colour the design uses.
    void SearchWholeColor(TChoiceColor& list) override { w_.SearchWholeColor(list); }
    // Picks on the design follow the mirror while the reflection is shown, as the pens do.
    bool HasReflection() const override { return w_.iMainImage && w_.iMainImage->Reflection && w_.Reflection; }
    QPoint MirrorPoint(int x, int y) const override { return w_.Reflection->MirrorPoint(x, y); }
    QRect ReflectionRect() const override {
        const TRect& work = w_.Reflection->WorkRect;
        return QRect(QPoint(work.left, work.top), QPoint(work.right - 1, work.bottom - 1));
    }
    // The repeat display comes with the repeat tools; until then no design shows one.
    void RedrawRepeatIfShown() override {}
    bool HasAutoRepeat() const override { return false; }

private:
    TMainImageForm& w_;
};

bool Faulty(const char* part) {
    const auto& fault = TMainImageForm::CreationFault();
    return fault && fault(part);
}

QList<TMainImageForm*> ImageWindows() {
    QList<TMainImageForm*> windows;
    TImageWindowHost* host = ImageWindowHost();
    if (!host || !host->MdiArea()) return windows;
    // A sub-window being destroyed (its design window goes with it) is no
    // longer a QMdiSubWindow: the cast leaves it out before it is asked anything.
    for (QMdiSubWindow* listed : host->MdiArea()->subWindowList())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QObject*>(listed)))
            if (auto* form = qobject_cast<TMainImageForm*>(sub->widget())) windows.append(form);
    return windows;
}

QString MessageText(int entry, const char* fallback) {
    return FormText(MessageTable(), entry, QString::fromLatin1(fallback));
}

} // namespace

std::function<bool(const char*)>& TMainImageForm::CreationFault() {
    static std::function<bool(const char*)> fault;
    return fault;
}

TMainImageForm::TSaveFileChooser& TMainImageForm::SaveFileChooser() {
    static TSaveFileChooser chooser =
        [](const QString& folder, const QString& filter, const QString& extension, const QString& name) {
            // "description|pattern|description|pattern": each description names its patterns.
            QStringList names;
            const QStringList parts = filter.split(QLatin1Char('|'));
            for (qsizetype i = 0; i < parts.size(); i += 2) names << parts[i];
            return ChooseFileToSave(MainImageForm, folder, name, names, extension);
        };
    return chooser;
}

TMainImageForm::TMainImageForm(QWidget* owner) : QWidget(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("MainImageForm"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    WindowNumber = MainImageCount++;
    StringTable.LoadSection(BinProductDir, LanguageName, QStringLiteral("MainImage"));
    ApplyDefaultFont(this);
    BuildControls();
    BindImageEvents();

    if (Faulty("Undo")) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TMainImageForm::TMainImageForm", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    Undo = std::make_unique<TUndo>();
    Undo->SetOrder(&StepOrder);
    // The start-up unit of the registry, as the rulers and status bar show it.
    const int unit = UnitName == QLatin1String("uCm") ? 2 : UnitName == QLatin1String("uInch") ? 1 : 0;
    status::WriteImageUnit(unit);
    SetUnit(status::ReadImageUnit());
    Undo->SetMaxCount(status::Read(status::WindowMaxUndo));
    VectorUndo = std::make_unique<TSvVectorUndo>();
    VectorUndo->SetOrder(&StepOrder);
    SetModified(false);
    NVector = std::make_unique<TNVector>(*this);
    if (TVecDraw* engine = VecDrawEngine()) {
        engine->SetNVector(NVector.get());
        engine->InitNVector();
    }
    paletteDesign_ = std::make_unique<TWindowPaletteDesign>(*this);
}

TMainImageForm::~TMainImageForm() {
    // Nothing leaves a destructor: a window taken down while memory runs
    // out logs what failed and lets go of the rest.
    try {
        if (Built) FormDestroy();
    } catch (...) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
    }
    if (MainImageForm == this) MainImageForm = nullptr;
    if (TVecDraw* engine = VecDrawEngine()) engine->ForgetNVector(NVector.get());
}

namespace {

// A new design window lies within the part of the design area it opens in
// (foundation/ScreenPlace.h): no larger than it, and moved in from where the
// area's placement put it.
void KeepInsideArea(QMdiSubWindow& sub, const QRect& room) {
    if (!room.isValid() || sub.isMaximized()) return;
    const QSize size = sub.size().boundedTo(room.size()).expandedTo(sub.minimumSizeHint());
    sub.resize(size);
    const int x = std::clamp(sub.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
    const int y = std::clamp(sub.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    sub.move(x, y);
}

// The current tool ends with its design window (the vector tool stays: it
// serves the vector layers of every design).
void endTool() {
    TToolPaletteHooks* tools = ToolPalette();
    if (tools && tools->CurrentTool() != toolVector) tools->ExitForm(2);
}

// The pen manager took the fresh palette of a window that was not made:
// the design current again lends it its own. Short of memory it keeps what it
// shows until that design is next brought forward.
void RestorePenManager() {
    TPenManagerServices* pens = PenManager();
    if (!pens || !MainImageForm || !MainImageForm->IsBuilt()) return;
    try {
        pens->InitPenForm(MainImageForm);
    } catch (const std::bad_alloc&) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
    }
}

} // namespace

TMainImageForm* TMainImageForm::Create(const std::function<std::uint32_t(TMainImageForm&)>& setup,
                                       std::uint32_t* failure) {
    LOG_SCOPE("");
    if (failure) *failure = 0;
    auto form = std::make_unique<TMainImageForm>();
    form->windowBefore_ = MainImageForm;
    if (form->Undo) form->FormCreate();
    if (!form->IsBuilt()) {
        // The failure was shown; nothing half-built stays.
        if (failure) *failure = DESIGN_FAILURE_TOLD;
        return nullptr;
    }
    if (const std::uint32_t code = setup ? form->SetUp(setup) : 0) {
        form->notOpened_ = true;
        // Told once the half-made design has given its memory back: the
        // message box itself needs some.
        const bool memoryRanOut = form->memoryRanOut_, told = memoryRanOut || form->failureTold_;
        form.reset();
        if (memoryRanOut) ShowErrorMessage(ERR_MEMORY);
        RestorePenManager();
        if (failure) *failure = told ? DESIGN_FAILURE_TOLD : code;
        return nullptr;
    }
    TImageWindowHost* host = ImageWindowHost();
    if (host && host->MdiArea()) {
        QMdiSubWindow* sub = host->MdiArea()->addSubWindow(form.get());
        sub->setAttribute(Qt::WA_DeleteOnClose);
        const int canvasW = form->CanvasInfor.Width, canvasH = form->CanvasInfor.Height;  // packed record
        sub->resize(QSize(std::min(canvasW + 80, 900), std::min(canvasH + 80, 640)).expandedTo(sub->minimumSizeHint()));
        TMainImageForm* window = form.release();
        sub->show();
        KeepInsideArea(*sub, DesignRoomIn(*host->MdiArea()));
        host->MdiArea()->setActiveSubWindow(sub);
        sub->raise();
        // The new design in front of the other designs, with the keys: a
        // dialog that made it has handed the activation to whichever window
        // it liked. Not raised: the tool windows stay above the main window.
        if (QWidget* main = host->MdiArea()->window(); QApplication::activeWindow() != main)
            main->activateWindow();
        window->FormActivate();
        return window;
    }
    form->show();
    form->FormActivate();
    return form.release();
}

std::uint32_t TMainImageForm::SetUp(const std::function<std::uint32_t(TMainImageForm&)>& setup) {
    try {
        return setup(*this);
    } catch (const std::bad_alloc&) {
        // Memory ran out half-way through making the design: it is refused as
        // a canvas that could not be made, and the other designs stay.
        notOpened_ = true;
        memoryRanOut_ = true;
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return ERR_MEMORY;
    } catch (...) {
        notOpened_ = true;
        throw;
    }
}

void TMainImageForm::FormCreate() {
    LOG_SCOPE("");
    if (!Faulty("WorkArea")) WorkArea = std::make_unique<TWindowWorkArea>(iMainImage->CurrentBitmap);
    if (!Faulty("Palette")) Palette = std::make_unique<TPalette>();
    if (!WorkArea || !Palette) {
        WorkArea.reset();
        Palette.reset();
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TMainImageForm::FormCreate", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    AutoRepeatMode = false;
    MainImageForm = this;
    CanvasInfor.DPI = 160;
    SetCanvasDPIGlobals(CanvasInfor);
    ReadWorkAreaUndoLimit();
    SetImageCursor(platform::crPen);
    SetZoom(1, 1);
    if (TPaletteForm* palette = PaletteForm()) palette->ShowPalette(Palette.get());
    if (TPenManagerServices* pens = PenManager()) pens->InitPenForm(this);
    ShowCanvasInfo();
    AutoSaveArmed = true;
    if (TImageWindowHost* host = ImageWindowHost()) host->AddCanvasTab(this);
    Built = true;
}

void TMainImageForm::ShareWithToolWindows() {
    if (Undo) Undo->SetContext(this, Palette.get());
    if (TPaletteForm* palette = PaletteForm()) {
        palette->SetActiveDesign(paletteDesign_.get());
        palette->ShowPalette(Palette.get());
        palette->RefreshView(BitsPerPixel() == 8 ? 8 : 24);
    }
}

// The Repeat View and the menus of the automatic repeat belong to the design
// that was in front: another design coming forward takes them away.
void TMainImageForm::LeavePreviousRepeat(TMainImageForm& previous) {
    if (LayerNumber != RepeatLayerNumber)
        UpdateAutoRepeatMenu(true);
    else if (AutoRepViewForm)
        previous.CloseAutoRepView();
}

void TMainImageForm::FormActivate() {
    LOG_SCOPE("");
    if (!Built || Destroying) return;
    if (EnlargePending) {
        TempLabel->hide();
        EnlargePending = false;
    }
    TImageWindowHost* host = ImageWindowHost();
    TToolPaletteHooks* tools = ToolPalette();
    if (host) host->SetViewDPI(CanvasInfor.DPI);
    iMainImage->DirectPaint = true;
    TMainImageForm* previous = MainImageForm;
    if (previous != this) {
        if (previous && previous->iMainImage) {
            previous->iMainImage->Deactivate();
            if (previous->N3D) previous->N3D->DeactivatePatterns();
        }
        iMainImage->Activate();
        if (previous && previous->AutoRepeatMode) LeavePreviousRepeat(*previous);
        if (tools && tools->CurrentTool() != toolVector) tools->ExitForm(1);
        if (previous && previous->iMainImage) previous->iMainImage->Repaint();
        MainImageForm = this;
        if (TVecDraw* engine = VecDrawEngine()) {
            engine->SetNVector(NVector.get());
            // The copy of the layer shown is this window's, made at its next repaint.
            engine->RasterizeLayer();
        }
        if (TPenManagerServices* pens = PenManager()) pens->InitPenForm(this);
    }
    ShareWithToolWindows();
    ShareWindowWithNavigator(*this, true);
    ShowCanvasInfo();
    // This design's own automatic repeat gets its menu items back.
    if (AutoRepeatMode && LayerNumber == RepeatLayerNumber) UpdateAutoRepeatMenu(false);
    if (TN3DManagers* managers = N3DManagers()) managers->UpdateAll();
    if (tools && tools->CurrentTool() == toolVector) OfferMirrorButtons();
    iMainImage->Repaint();
    if (host) {
        host->UpdateMenuItems(0);
        host->SelectCanvasTab(this);
    }
    iMainImage->DirectPaint = false;
}

void TMainImageForm::OfferMirrorButtons() {
    const auto mirrorOn = [](const TMainImageForm& w) { return w.NVector && w.NVector->LayerShown; };
    bool heldElsewhere = false;
    for (TMainImageForm* w : ImageWindows()) {
        if (mirrorOn(*w)) {
            heldElsewhere = heldElsewhere || w != this;
            continue;
        }
        w->SetMirrorButtons(false);
    }
    if (mirrorOn(*this) || heldElsewhere) return;
    SetMirrorButtons(true);
}

void TMainImageForm::FormCloseQuery(bool& CanClose) {
    LOG_SCOPE("");
    CanClose = true;
    const TSaveChoice choice = SaveChoiceOfKind(FileKind);
    if (FileKind >= 7 && FileKind <= 18) FileName = NameForKind(FileName, FileKind);
    // The vector mirror mode asks first; its Cancel keeps the window open.
    if (MainImageForm == this && NVector && NVector->LayerShown && !LeaveReflectionMirror()) {
        CanClose = false;
        return;
    }
    int answer = platform::mrNo;
    if (Modified) {
        if (ClosePromptOpen) {
            CanClose = false;
            return;
        }
        ClosePromptOpen = true;
        raise();
        const QString question = MessageText(11, "Save the changes to") + QStringLiteral(" ") + FileName + u'?';
        answer = platform::MessageDlgKeeping(question, platform::mtWarning, platform::mbYesNoCancel);
        ClosePromptOpen = false;
    }
    if (answer == platform::mrCancel) {
        CanClose = false;
        return;
    }
    // The tool ends once the question is answered, so Cancel keeps what it
    // holds unconfirmed (a text being typed): Yes saves first, and the save
    // keeps it in the design; No lets the end take it back.
    if (answer != platform::mrYes && !EndToolBeforeClose()) {
        CanClose = false;
        return;
    }
    if (ImageWindows().size() <= 1) LastWindowClosing = true;
    if (Modified && answer == platform::mrYes && !WritesFileKind(FileKind)) {
        // A kind the program only reads is saved under another name, or the window stays.
        CanClose = SavedUnderAnotherName();
    } else if (Modified && answer == platform::mrYes) {
        const bool unnamed = FileName == NonameFileName(WindowNumber, choice.extension);
        const QString target = unnamed ? QString() : platform::JoinPath(Directory, FileName);
        if (FileKind != FileKindT3d && FileKind != FileKindN3d && !SelectedPartSaveAgreed(target)) {
            CanClose = false;
            LastWindowClosing = false;
            return;
        }
        if (unnamed) {
            const platform::TIniFile mainIni(SettingsDir + QStringLiteral("/Main.ini"));
            const QString folder = mainIni.ReadString(QStringLiteral("FileManager"), QStringLiteral("DirectoryName"),
                                                      QDir::homePath());
            QString path = SaveFileChooser()(folder, choice.filter, choice.extension, OfferedFileName());
            // A cancelled dialog keeps the window and its changes.
            CanClose = !path.isEmpty();
            if (CanClose) {
                path = WithDefaultExtension(path, choice.extension);
                const QFileInfo info(path);
                CanClose = WriteOverAgreed(path) && SaveAndReport(info.absolutePath(), info.fileName(), FileKind,
                                         ImageWindowHost() ? ImageWindowHost()->SaveOption() : 0);
            }
        } else {
            const QString path = platform::JoinPath(Directory, FileName);
            bool save = true;
            TSaveBackups backups;
            if (QFileInfo::exists(path)) {
                save = WriteOverAgreed(path);
                if (save && FileKind != FileKindT3d) backups.Add(Directory, FileName);
            }
            CanClose = save && SaveAndReport(Directory, FileName, FileKind,
                                             ImageWindowHost() ? ImageWindowHost()->SaveOption() : 0);
            if (CanClose) backups.Keep();
        }
    }
    if (!CanClose || (answer == platform::mrYes && !EndToolBeforeClose())) {
        CanClose = false;
        LastWindowClosing = false;
        return;
    }
    if (!Directory.isEmpty() && QFileInfo::exists(platform::JoinPath(Directory, FileName)) && FileHistory)
        FileHistory->AddFile(Directory, FileName, FileKind, BitsPerPixel());
    // Closed on purpose: the crash backup has served its time.
    RemoveAutoSaveBackup();
    SetModified(false);
}

bool TMainImageForm::EndToolBeforeClose() {
    TToolPaletteHooks* tools = ToolPalette();
    return !tools || tools->ExitForm(1);
}

void TMainImageForm::FormClose() {
    LOG_SCOPE("");
    // The window's unit is kept for the settings dialog. Its undo limit is
    // not: [Window] MaxUndo is the dialog's work-area limit, and the window's
    // count may have come from [Undo] MaxCount since.
    status::WriteImageUnit(Unit);
    if (TImageWindowHost* host = ImageWindowHost()) host->RemoveCanvasTab(this);
    // A reflection still on ends while the main window's items can be
    // reached: ended in the destructor, their refresh searched children
    // being destroyed.
    if (Reflection) ResetReflection();
    // So does the current tool: its end refreshes those items too (in the
    // repeat view from the design's state), and the destructor no longer can.
    endTool();
}

void TMainImageForm::closeEvent(QCloseEvent* event) {
    if (!Built || closing_) {
        event->accept();
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    closing_ = true;
    FormClose();
    // The design that takes over is activated now, while this window's
    // frame is whole: once the frame deletes its children, the refresh of
    // the main window's items would search it half-deleted.
    if (!LastWindowClosing && (!MainImageForm || MainImageForm == this)) HandOver();
    event->accept();
}

void TMainImageForm::HandOver() {
    for (TMainImageForm* other : ImageWindows()) {
        if (other != this && !other->Destroying && !other->closing_ && other->IsBuilt()) {
            other->FormActivate();
            return;
        }
    }
}

void TMainImageForm::FormDestroy() {
    LOG_SCOPE("");
    // The tool's end repaints the tool windows, which may find memory run
    // out: the window is taken down all the same.
    if (!closing_ && !notOpened_) {
        try {
            endTool();
        } catch (...) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
        }
    }
    if (iMainImage) iMainImage->OnPaintZoom = nullptr;
    if (Reflection) ResetReflection();
    ShareWindowWithNavigator(*this, false);
    N3D.reset();
    // The undo history points into the layers and the palette: it goes first.
    Undo.reset();
    FreeLineMem();
    // The palette forgets this design: its colour backups go, and it lets go of
    // the design when it was the one shown.
    if (TPaletteForm* palette = PaletteForm()) palette->DesignClosed(paletteDesign_.get());
    Palette.reset();
    WorkArea.reset();
    Bands.Clear();
    // The engine lets go of this window's layer before the layer and its
    // objects are freed.
    if (TVecDraw* engine = VecDrawEngine()) engine->ForgetNVector(NVector.get());
    VectorUndo.reset();
    NVector.reset();
    // Told once this window has gone.
    QTimer::singleShot(0, [] { if (TImageWindowHost* host = ImageWindowHost()) host->ImageWindowDestroyed(); });
    if (MainImageForm == this) MainImageForm = nullptr;
    Destroying = true;
    if (LastWindowClosing) {
        if (TToolPaletteHooks* tools = ToolPalette()) tools->CloseMainMenuItem();
        return;
    }
    if (notOpened_ && windowBefore_ && !windowBefore_->Destroying && windowBefore_->IsBuilt()) {
        // The design current before the failed read is current again, and the tool serving it stays.
        MainImageForm = windowBefore_;
        windowBefore_->iMainImage->Activate();
        windowBefore_->FormActivate();
        return;
    }
    // A window closed handed over as it closed.
    if (!closing_) HandOver();
}

void TMainImageForm::SetModified(bool value) {
    // Changed outside the histories, the design is in none of their states:
    // only a save brings its file's state back within their reach.
    savedStateInHistories_ = !value;
    if (!value && Undo) Undo->MarkSaved();
    if (!value && VectorUndo) VectorUndo->MarkSaved();
    ShowMark(value);
}

void TMainImageForm::MarkChangedByStep() { ShowMark(true); }

void TMainImageForm::ChangedWithinLatestStep() {
    if (Undo) Undo->ChangedWithinLatest();
    ShowMark(true);
}

void TMainImageForm::FollowHistories() {
    const bool atSaved = savedStateInHistories_ && Undo && Undo->AtSaved() && (!VectorUndo || VectorUndo->AtSaved());
    ShowMark(!atSaved);
}

void TMainImageForm::ShowMark(bool modified) {
    if (modified == Modified) return;
    Modified = modified;
    UpdateCaption();
}

void TMainImageForm::DropUndoRecords() {
    // The vector history goes too: a rasterize's step there is one action
    // with pixels of the old canvas, and the question promised that no step
    // made so far can be taken back.
    if (VectorUndo) VectorUndo->ExitUndo();
    if (!Undo) return;
    const int limit = Undo->GetMaxCount();
    Undo = std::make_unique<TUndo>();
    Undo->SetOrder(&StepOrder);
    Undo->SetMaxCount(limit);
    Undo->SetContext(this, Palette.get());
}

int TMainImageForm::BitsPerPixel() const {
    const TUnionBitmap* bitmap = Bitmap();
    return bitmap ? bitmap->BitsPerPixel : 0;
}

QString TMainImageForm::FullFileName() const {
    return Directory.isEmpty() ? FileName : platform::JoinPath(Directory, FileName);
}

void TMainImageForm::UpdateCaption() {
    // The design's name, its colour kind and a star while it has unsaved
    // changes; the folder is in its tab's tooltip (the title has no room).
    const QString name = QFileInfo(FileName).fileName();
    const QString depth = BitsPerPixel() == 8 ? QStringLiteral(" - 256 Colors") : QStringLiteral(" - Full Colors");
    const QString changed = Modified ? QStringLiteral(" *") : QString();
    TImageWindowHost* host = ImageWindowHost();
    if (host && host->RepeatPreview())
        setWindowTitle(QStringLiteral("AutoRepeatPreviewForm") + depth);
    else
        setWindowTitle(name + depth + changed);
    sbProtect->setEnabled(BitsPerPixel() == 8);
    if (host) host->RenameCanvasTab(this, FileName, Modified);
}

void TMainImageForm::ShowCanvasInfo() {
    TImageWindowHost* host = ImageWindowHost();
    if (!host) return;
    const TUnionBitmap* bitmap = Bitmap();
    const int w = bitmap ? bitmap->Width : CanvasInfor.Width, h = bitmap ? bitmap->Height : CanvasInfor.Height;
    host->SetStatusText(0, QStringLiteral("Size : ") + CanvasSizeText(CanvasInfor, Unit, w, h));
    host->SetStatusText(1, QStringLiteral("DPI : %1").arg(CanvasInfor.DPI));
}

// --- the design as the writers and the undo history see it ---

int TMainImageForm::LayerCount() const { return iMainImage ? iMainImage->TLayerStack::LayerCount() : 0; }

bool TMainImageForm::KeepsLayerBlock() const { return iMainImage && iMainImage->TLayerStack::KeepsLayerBlock(); }

std::unique_ptr<TUnionBitmap> TMainImageForm::Composition() {
    return iMainImage ? iMainImage->TLayerStack::Composition() : nullptr;
}

bool TMainImageForm::SaveLayers(platform::TFile& file, std::uint16_t version) {
    return iMainImage && iMainImage->SaveToLayerFile(file, version);
}

bool TMainImageForm::SaveLayersIn(platform::TFile& file, std::uint16_t version, const TSelvanRect& rect) {
    return iMainImage && iMainImage->SaveToLayerFile(file, TRect{rect.left, rect.top, rect.right, rect.bottom}, version);
}

bool TMainImageForm::SaveVectors(platform::TFile& file, std::uint16_t version, const TSelvanRect* area) {
    std::optional<TVecRect> clip;
    if (area) clip = TVecRect{area->left, area->top, area->right, area->bottom};
    // A window without the engine (outliving it at shut-down) still keeps its objects.
    if (TVecDraw* engine = VecDrawEngine())
        return engine->Files.SaveToFile(file, &NVector->ObjectList, vecfile::kAnyAnchorInClip, version, WindowNumber, clip);
    return SaveVectorBlock(file, NVector->ObjectList, vecfile::kAnyAnchorInClip, version, WindowNumber, clip);
}

TUnionBitmap* TMainImageForm::LayerImage(int index) {
    return iMainImage ? iMainImage->GetLayerBitmap(index) : nullptr;
}

TUnionBitmap* TMainImageForm::LayerMask(int index) {
    TUnionBitmap* mask = nullptr;
    if (iMainImage) iMainImage->GetLayerBitmap(index, &mask);
    return mask;
}

// The layer's own image and mask while the automatic repeat shows in their place.
TUnionBitmap* TMainImageForm::LayerSavedImage(int index) {
    const TSvLayer* layer = iMainImage ? iMainImage->Layer(index) : nullptr;
    return layer ? layer->SavedImage.get() : nullptr;
}

TUnionBitmap* TMainImageForm::LayerSavedMask(int index) {
    const TSvLayer* layer = iMainImage ? iMainImage->Layer(index) : nullptr;
    return layer ? layer->SavedMask.get() : nullptr;
}

void TMainImageForm::CloseAutoRepeatView() {
    AutoRepeatMode = false;
    CloseAutoRepView();
}

void TMainImageForm::SetCurrentLayer(int index) {
    if (!iMainImage) return;
    iMainImage->SetIndex(index);
    LayerNumber = index + 1;
    iMainImage->Repaint();
}
