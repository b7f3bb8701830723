/*
 * Offers the clearing commands as buttons, a pop-up menu and hot keys, and a pen that clears along
 * a stroke. The whole and outside clears work on the active design window in a fixed order: save
 * an undo step, clear, refresh the design, then post the exit message. Window In is handed to the
 * tool switch instead. A pen stroke spreads the same work over the mouse events: the press saves
 * the step and starts the stroke, moves extend it, and the release ends it and refreshes.
 */
#include "image/layers/ClearForm.h"

#include "foundation/core/CallTrace.h"
#include "shell/core/ToolDescriptor.h"
#include "shell/core/ToolSwitch.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerServices.h"
#include "image/layers/core/ClearEngine.h"
#include "image/window/MainImageForm.h"
#include "platform/ScreenCursors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QMenu>
#include <QPushButton>

// Points to the form constructed last, or is null; the form's constructor and destructor keep it
// up to date, and it owns nothing.
TClearForm* ClearForm = nullptr;

namespace {

// May be null when no design window is active, so callers test it before use.
TMainImageForm* Active() { return ActiveDesignWindow(); }

TClearTarget TargetOf(TMainImageForm* w) { return {w->Bitmap(), w->CurrentMask(), DesignBackground(w)}; }

// The reflection while the design shows it (mirror mode), else null.
const TReflection* MirrorOf(TMainImageForm* w) {
    return w->iMainImage && w->iMainImage->Reflection && w->Reflection ? w->Reflection.get() : nullptr;
}

// Built from a corner and a size because QRect counts its right and bottom edges as inside: left
// 10 with a width of 5 covers columns 10 to 14.
QRect WorkingRect(const TReflection& r) {
    return QRect(QPoint(r.WorkRect.left, r.WorkRect.top), QSize(r.WorkRect.Width(), r.WorkRect.Height()));
}

} // namespace

TClearForm::TClearForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ClearForm"));
    LoadLayerSection(strings_, "Clear");
    setWindowTitle(T(3, "Clear"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(2);
    auto make = [&](const char* name, const QString& text, int row, int column) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, row, column);
        return b;
    };
    const QString whole = SectionText(CommonStrings(), 35, "Whole");
    rzbtWhole = make("rzbtWhole", whole, 0, 0);
    rzbtWindowIn = make("rzbtWindowIn", T(0, "Window In"), 0, 1);
    rzbtByPen = make("rzbtByPen", T(2, "By Pen"), 1, 0);
    rzbtByPen->setCheckable(true);
    rzbtWindowOut = make("rzbtWindowOut", T(1, "Window Out"), 1, 1);
    connect(rzbtWhole, &QPushButton::clicked, this, &TClearForm::WholeClear);
    connect(rzbtWindowIn, &QPushButton::clicked, this, &TClearForm::WindowIn);
    connect(rzbtWindowOut, &QPushButton::clicked, this, &TClearForm::WindowOut);
    // The menu items call the same methods as the buttons. Their object names matter:
    // ClearPopupMenuPopup tells them apart by name.
    ClearPopupMenu = new QMenu(this);
    ClearPopupMenu->addAction(whole, this, &TClearForm::WholeClear)->setObjectName(QStringLiteral("Whole1"));
    ClearPopupMenu->addAction(T(0, "Window In"), this, &TClearForm::WindowIn)->setObjectName(QStringLiteral("WindowIn1"));
    ClearPopupMenu->addAction(T(1, "Window Out"), this, &TClearForm::WindowOut)->setObjectName(QStringLiteral("WindowOut1"));
    connect(ClearPopupMenu, &QMenu::aboutToShow, this, &TClearForm::ClearPopupMenuPopup);
    resize(202, 56);
    ClearForm = this;
}

TClearForm::~TClearForm() {
    // A form made later may have taken the pointer over; it must not be cleared by the older one
    // going away.
    if (ClearForm == this) ClearForm = nullptr;
}

QString TClearForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

// Sets the buttons for the window and selection of this moment; they do not follow later changes
// until it is called again. The pen needs only a window, the two window clears need a selection as
// well.
void TClearForm::InitForm() {
    TMainImageForm* w = Active();
    const bool selection = w && !DesignSelectionMask(w).Empty();
    rzbtWindowIn->setEnabled(selection);
    rzbtWindowOut->setEnabled(selection);
    rzbtByPen->setEnabled(w != nullptr);
    stroke_.Install(w);
}

// Worked out afresh at each opening, so the menu is right even when the buttons were set for an
// earlier selection. The whole clear needs no selection and is left alone.
void TClearForm::ClearPopupMenuPopup() {
    TMainImageForm* w = Active();
    const bool selection = w && !DesignSelectionMask(w).Empty();
    for (QAction* a : ClearPopupMenu->actions())
        if (a->objectName() != QLatin1String("Whole1")) a->setEnabled(selection);
}

// The window and pen commands obey their buttons' enabled state, so a hot key cannot do what the
// button refuses. The pen command only switches the pen on; repeating it does not switch it off.
void TClearForm::ExecuteHotKey(const QString& command) {
    if (command == QLatin1String("Whole")) WholeClear();
    else if (command == QLatin1String("WorkAreaIn") && rzbtWindowIn->isEnabled()) WindowIn();
    else if (command == QLatin1String("WorkAreaOut") && rzbtWindowOut->isEnabled()) WindowOut();
    else if (command == QLatin1String("ByPen") && rzbtByPen->isEnabled()) rzbtByPen->setChecked(true);
}

namespace {

// A clear that could not go on: logged, its undo step dropped when taken, shown.
void ClearFailed(TMainImageForm* w, bool dropStep, const char* function) {
    // The function name comes from the caller because the line number logged is the one in this
    // helper.
    WriteExceptionLog(ERR_MEMORY, __FILE__, function, __LINE__);
    // This drops the newest step, so dropStep may be true only after this command's own save
    // succeeded; otherwise an earlier step of the user's would be lost.
    if (dropStep && w->Undo) w->Undo->DropLast();
    ShowErrorMessage(ERR_MEMORY);
}

} // namespace

void TClearForm::WholeClear() {
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    TWaitCursor wait;
    // In mirror mode only the working part is the design's own.
    const TReflection* mirror = MirrorOf(w);
    const QRect whole = mirror ? WorkingRect(*mirror) : QRect(0, 0, w->Bitmap()->Width, w->Bitmap()->Height);
    // Without its undo step the layer is not cleared: nothing may be lost.
    if (!DesignUndoSave(w, UNDO_ALL, whole)) return ClearFailed(w, false, "TClearForm::WholeClear");
    // A design of one layer starts again from the palette's first two colours.
    if (w->LayerCount() == 1)
        if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette) {
            palette->DIB256Palette->SetChoiceIndex(2);
            palette->DIB256Palette->SetUseColor(2);
        }
    ClearWhole(TargetOf(w), whole);
    // The selection goes only after a whole clear; WindowOut leaves it in place.
    ReleaseDesignSelection(w, true);
    RefreshDesign(w);
    PostExitMessage();
}

// The tool palette's Window In serves the button, the pop-up item and the hot key.
void TClearForm::WindowIn() {
    LOG_SCOPE("");
    if (TToolSwitch* tools = LayerToolSwitch()) tools->ClearWindowIn();
}

void TClearForm::WindowOut() {
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    const TSelectionMask selection = DesignSelectionMask(w);
    // Without a selection there is nothing to keep: nothing happens.
    if (selection.Empty()) return;
    // Must come before the undo save: the mirror version takes its own step, and a save here would
    // leave two steps for one command.
    if (MirrorOf(w)) return Reflection_WindowOut();
    TWaitCursor wait;
    if (!DesignUndoSave(w, UNDO_ALL, QRect(0, 0, w->Bitmap()->Width, w->Bitmap()->Height)))
        return ClearFailed(w, false, "TClearForm::WindowOut");
    // The step is already taken at this point, so a failure drops it again.
    if (!ClearOutside(TargetOf(w), selection)) return ClearFailed(w, true, "TClearForm::WindowOut");
    RefreshDesign(w);
    PostExitMessage();
}

// Clears the working part outside the selection and its mirrored twin. It checks window, mirror
// mode and selection itself, so it does not rely on WindowOut having done so.
void TClearForm::Reflection_WindowOut() {
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    const TReflection* mirror = w ? MirrorOf(w) : nullptr;
    if (!mirror) return;
    const TSelectionMask selection = DesignSelectionMask(w);
    if (selection.Empty()) return;
    TWaitCursor wait;
    TSelectionMask twin;
    // Builds the twin mask through the reflection's own point mapping. A failure returns before
    // the undo save, so there is no step to drop.
    if (!MirrorTwin(selection, mirror->Mode, mirror->Side, [mirror](QPoint p) { return mirror->MirrorPoint(p); }, twin))
        return;
    // Cut to the bitmap, so that the undo step and the clear cover the same rectangle and neither
    // reaches past the layer.
    const QRect working = WorkingRect(*mirror).intersected(QRect(0, 0, w->Bitmap()->Width, w->Bitmap()->Height));
    if (!DesignUndoSave(w, UNDO_ALL, working)) return ClearFailed(w, false, "TClearForm::Reflection_WindowOut");
    if (!ClearOutsideTwin(TargetOf(w), working, twin))
        return ClearFailed(w, true, "TClearForm::Reflection_WindowOut");
    RefreshDesign(w);
    PostExitMessage();
}

// Clears one horizontal run of pixels, taking no undo step and refreshing nothing; in a pen
// stroke, MouseDown and MouseUp see to those.
void TClearForm::SetHLine(int x, int y, int length) {
    // The pen stamping clips the span and holds row access on the layer and its mask.
    if (TMainImageForm* w = Active()) ClearSpan(TargetOf(w), x, y, length);
}

bool TClearForm::MouseDown(const TToolMouse& mouse) {
    TMainImageForm* w = Active();
    if (!w || !rzbtByPen->isChecked() || mouse.button != mbLeftButton) return false;
    // Saved once for the whole stroke, and for the whole layer because the pen may go anywhere. If
    // the save fails the stroke never starts, and the later moves and release do nothing.
    if (!DesignUndoSave(w, UNDO_ALL, QRect(0, 0, w->Bitmap()->Width, w->Bitmap()->Height))) return false;
    stroke_.Start(w, mouse.x, mouse.y);
    return false;
}

// Tests the stroke and not the pen button, so switching the pen off halfway does not cut a running
// stroke short.
bool TClearForm::MouseMove(const TToolMouse& mouse) {
    TMainImageForm* w = Active();
    if (!w || !stroke_.Active()) return false;
    stroke_.Segment(w, mouse.x, mouse.y);
    return false;
}

bool TClearForm::MouseUp(const TToolMouse&) {
    if (stroke_.Active()) {
        // Ended before the window is looked up, so the stroke closes even when no design window is
        // active any more.
        stroke_.End();
        if (TMainImageForm* w = Active()) RefreshDesign(w);
    }
    return false;
}

void TClearForm::closeEvent(QCloseEvent* event) {
    event->accept();
    PostExitMessage();
}

// Always gives a cursor; without the pen it is the same cross as the descriptor's own.
std::optional<int> TClearForm::ImageCursor() const { return rzbtByPen->isChecked() ? platform::crPen : platform::crCross; }

TToolDescriptor ClearTool() {
    TToolDescriptor tool;
    tool.number = toolClear;
    tool.name = "Clear";
    tool.button = "sbClear";
    tool.icon = "clear";
    tool.windowClass = "TClearForm";
    tool.shownFlag = sfClear;
    tool.cursor = platform::crCross;
    tool.hotKeyCategory = tool.hotKeyName = "Clear";
    // Each call makes a new form without an owner widget and hands it to the caller, and its
    // constructor makes it the current ClearForm.
    tool.maker = [] { return std::make_unique<TClearForm>(); };
    return tool;
}
