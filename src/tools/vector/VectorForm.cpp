#include "tools/vector/VectorForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/window/MainImageForm.h"
#include "shell/core/PenServices.h"
#include "tools/vector/VectorPanelStack.h"
#include "tools/vector/VectorRepeatPreview.h"
#include "tools/vector/VectorTextInput.h"
#include "tools/vector/VecMotiveForm.h"
#include "tools/vector/core/VectorRepeat.h"
#include "vector/VectorServices.h"
#include "vector/core/render/VecEditMarks.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TVectorForm* VectorForm = nullptr;

namespace {

// The pen manager's controls that vector mode locks: new objects take only
// its colour and pen shape.
const char* const kPenManagerControls[] = {"sbBtnUp", "sbNormal", "sbAirBrush", "sbCrayon", "sbWater",
                                           "sbScratch", "sbMask", "rzsePenSize", "tbDiameter", "rzcbPressure"};
} // namespace

TVectorForm::TVectorForm(QWidget* owner) : QFrame(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("VectorForm"));
    // A panel of its own over the design: framed, and painting its background.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, QStringLiteral("Vector"));
    setWindowTitle(T(0, "Vector"));
    BuildToolBar();
    GroupCaption = T(43, "Group");
    UngroupCaption = T(44, "Ungroup");
    LockCaption = T(45, "Lock");
    UnlockCaption = T(46, "Unlock");
    BuildPopupMenu();
    PanelStack = new TVectorPanelStack(this);
    PanelStack->setObjectName(QStringLiteral("PanelStack"));
    for (int i = 0; i < kVectorPanelCount; ++i) {
        const auto panel = TVectorPanel(int(TVectorPanel::Draw) + i);
        QWidget* w = BuildPanel(panel);
        w->setObjectName(QLatin1String(VectorPanelName(panel)));
        PanelStack->AddPanel(w);
        Panels[panel] = w;
    }
    // The tool bar, a line, the current tool's panel; the window takes the size they need.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(VectorMenuPanel);
    column->addWidget(RzSeparator);
    column->addWidget(PanelStack);
    PanelStack->Show(nullptr);
    // Takes the keyboard from the panels' edits, so keys reach the design
    // again; it has no size and no place in the layout.
    btTemp = new QPushButton(this);
    btTemp->setObjectName(QStringLiteral("btTemp"));
    btTemp->resize(0, 0);
    btTemp->setFocusPolicy(Qt::NoFocus);  // given the focus by the program only, never by Tab
    FormCreate();
    MakeMenuHintByShortcut();
    VectorForm = this;
    InstallReflectionMirror(true);
}

TVectorForm::~TVectorForm() {
    if (TVecDraw* engine = Engine(); engine && engine->EditHost == this) engine->EditHost = nullptr;
    if (TVecDraw* engine = Engine(); engine && engine->Spray.SprayHost == this) engine->Spray.SprayHost = nullptr;
    EditMarksShown() = false;
    if (TVecDraw* engine = Engine()) engine->RepaintRequest = nullptr;
    if (VectorForm == this) VectorForm = nullptr;
    InstallReflectionMirror(false);
}

QString TVectorForm::T(int index, const char* fallback) const {
    const QString s = StringTable.GetString(index);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

void TVectorForm::FormCreate() {
    LOG_SCOPE("");
    if (TVecDraw* engine = Engine()) {
        engine->InitNVector();
        // The text editor's repaints show the design and move the caret along.
        engine->RepaintRequest = [this](const TVecRect*) {
            RepaintDesign();
            if (TextInput) TextInput->CaretMoved();
        };
    }
    TextInput = std::make_unique<TVectorTextInput>([this] { return ToolCode == vtText; },
                                                   [this] {
                                                       ShowCaretAttributes();
                                                       SetTextFont();
                                                   });
    LoadArrowSettings();
}

TVecDraw* TVectorForm::Engine() const { return VecDrawEngine(); }

// The engine follows the active design window (it hands its layer over as
// it becomes active and takes it back as it goes), so the window never
// keeps a layer of a design that is gone.
TNVector* TVectorForm::NVector() const { return Engine() ? Engine()->CurrentNVector() : nullptr; }

TMainImageForm* TVectorForm::Window() const { return ActiveDesignWindow(); }

void TVectorForm::InitToolTags() {
    for (auto& [code, button] : ToolButtons) button->setProperty("Tag", code);
}

void TVectorForm::InitVectorMode(bool selectObjectEdit) {
    LOG_SCOPE("");
    InitToolTags();
    PenStyle = 0;
    MouseInside = true;
    if (TNVector* layer = NVector()) {
        layer->Begin2 = true;
        layer->DrawIndex = 0;
    }
    CreateStep = 0;
    // The engine's editing commands repaint and ask through this window while it is open.
    if (TVecDraw* engine = Engine()) engine->EditHost = this;
    if (TVecDraw* engine = Engine()) engine->Spray.SprayHost = this;
    // The window draws the objects itself while the tool is open.
    if (TVecDraw* engine = Engine()) engine->RasterizeLayer();
    EditMarksShown() = true;
    LockPenManager(true);
    ChooseTool(selectObjectEdit ? vtObjectEdit : vtLine);
    // The unit captions name the active design's unit; the motif gap's box
    // starts in dots and shows its length in that unit.
    MotiveGapUnit = 0;
    UnitChange();
    // The drawing and object tools offer the design window's two mirror axes.
    if (TMainImageForm* w = Window()) w->SetMirrorButtons(true);
    UpdateControls();
    btTemp->setFocus();
}

void TVectorForm::InitForm() { InitVectorMode(false); }

// A save ends the line or curve being drawn, keeping what is drawn, and
// puts objects still floating (a paste, a move) down where they are shown,
// as a click does: the file holds what the designer sees, and the tool's
// end no longer takes them away.
void TVectorForm::KeepUnconfirmed() {
    if (DrawingOpen()) EndLineOrCurve();
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer || !layer->MergeActive) return;
    const TVecRect box = engine->MovingRect;
    std::int32_t x = layer->MergeOffsetX + (box.right - box.left) / 2;
    std::int32_t y = layer->MergeOffsetY + (box.bottom - box.top) / 2;
    // Free: the offset shown is kept as it stands, not fitted again.
    MergePosition(x, y, false, true);
    layer->UndoPending = false;
}

bool TVectorForm::ExitForm() {
    LOG_SCOPE("");
    if (TVecDraw* engine = Engine()) {
        engine->ExitMerge();
        engine->MoveCopyPlace.PlacePhase = 0;
    }
    ResetDrawing();
    // The mirror mode ends with the tool (no Cancel), and the buttons with it.
    ExitReflectionMirror(true);
    if (TMainImageForm* w = Window()) w->SetMirrorButtons(false, true);
    // A lasso under way ends without selecting.
    RegionPoints.clear();
    RegionSelecting = false;
    if (TextInput) TextInput->Stop();
    if (TVecDraw* engine = Engine()) engine->TextEditor.TextEditing = false;
    if (TMainImageForm* w = Window()) w->ClearFeedback(true);
    LockPenManager(false);
    if (TVecDraw* engine = Engine(); engine && engine->EditHost == this) engine->EditHost = nullptr;
    if (TVecDraw* engine = Engine(); engine && engine->Spray.SprayHost == this) engine->Spray.SprayHost = nullptr;
    EditMarksShown() = false;
    // The objects as the tool leaves them, in the window's copy of the layer.
    if (TVecDraw* engine = Engine()) engine->RasterizeLayer();
    SaveArrowSettings();
    SaveSpraySettings();
    if (VecMotiveForm) VecMotiveForm->ExitForm();
    VecMotiveForm.reset();
    ExitVectorRepeat();
    if (TVecDraw* engine = Engine()) engine->MovingState = 0;
    if (TextSettingsChanged) SaveTextSettings();
    SpraySettingsChanged = TextSettingsChanged = false;
    // The garment detail library lives only with the tool.
    if (GarmentDetailHooks().close) GarmentDetailHooks().close();
    return true;
}

void TVectorForm::LockPenManager(bool lock) {
    auto* pens = dynamic_cast<QWidget*>(PenManager());
    if (!pens) return;
    for (const char* name : kPenManagerControls)
        if (auto* control = pens->findChild<QWidget*>(QLatin1String(name))) control->setEnabled(!lock);
}

void TVectorForm::closeEvent(QCloseEvent* event) {
    // The palette ends the tool once this event is done.
    PostExitMessage();
    event->accept();
}

void TVectorForm::RepaintDesign() { TMainImageForm::RefreshImage(); }
