/*
 * Builds the work area tool's window and ties its controls to a TWorkAreaMenu, the controller that
 * carries out the commands. Changes made in the controls go through ReadControls into the
 * controller's Options; changes made by the controller come back through OnChanged, which runs
 * ShowOptions, and syncing_ keeps the two directions from feeding each other. Mouse and key input
 * is passed on to the controller, with key codes converted where needed. InitForm gives the
 * controller its settings and starts it, and ExitForm stops it and saves the chosen colours. The
 * free functions near the end reach the same commands without a window.
 */
#include "tools/workarea/WindowForm.h"
#include "foundation/ToolWindow.h"

#include "shell/core/KeyWords.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/ToolSwitch.h"
#include "shell/core/ToolDescriptor.h"
#include "platform/ScreenCursors.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "colour/ChoiceColor.h"
#include "colour/core/Palette.h"
#include "tools/workarea/ColourSwatches.h"
#include "tools/workarea/WorkAreaIcons.h"
#include "image/window/ImageWindowHost.h"
#include "tools/workarea/core/WorkArea.h"
#include "platform/Paths.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

// Null while no tool window exists: the constructor sets it as its last step and the destructor
// clears it. CommandMenu reads it to decide which controller serves a command.
TWindowForm* WindowForm = nullptr;

namespace {

// The outline drop-down's entries by tag: single colour, several colours, border.
TWorkAreaPicture OutlinePicture(int tag) {
    // Any tag other than 0 and 1 gives the border picture.
    return tag == 0 ? TWorkAreaPicture::SurfaceSingle : tag == 1 ? TWorkAreaPicture::SurfaceMulti : TWorkAreaPicture::Border;
}

QString Text(const TStringTable& table, int index, const char* fallback) {
    const QString s = table.GetString(index);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

} // namespace

// The order matters: the texts are loaded first because the captions are read through W, and the
// controller exists before BuildControls because that ends by setting its OnChanged.
TWindowForm::TWindowForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("WindowForm"));
    LoadProgramTexts(texts_, QStringLiteral("Window"));
    setWindowTitle(W(26));
    menu_ = std::make_unique<TWorkAreaMenu>();  // FormCreate
    BuildControls();
    WindowForm = this;
}

TWindowForm::~TWindowForm() {
    // Only the window that is still registered clears the pointer and the shared addition flag, so
    // destroying an older window leaves a newer one's registration alone.
    if (WindowForm == this) {
        WindowForm = nullptr;
        WorkAreaPlacing().AdditionChecked = false;
    }
}

QString TWindowForm::W(int index) const {
    // The position in this list is the text's number in the table, so entries can't be inserted or
    // removed in the middle; the empty ones hold the places of 14 to 16. An empty table text falls
    // back to the entry here, and an index outside the list falls back to an empty string.
    static const char* const fallback[] = {
        "Shape", "Whole image", "Irregular", "Off", "Set", "Addition", "Subtraction", "Delete Pt.", "Close",
        "Surface (Multi)", "Border", "Surface (Single)", "Magic", "Surface", "", "", "", "STACK", "SWAP", "Similar",
        "Magic", "Apply", "Method", "Tolerance", "Fast Method (RGB)", "Slow Method (HLS)", "Work Area",
        "Transform Region", "The rectangle's second corner is still open: click where the area ends."};
    return Text(texts_, index, index >= 0 && index < int(std::size(fallback)) ? fallback[index] : "");
}

// Has no fallback, unlike W, so callers that need a visible caption test the result for empty and
// supply their own word.
QString TWindowForm::C(int index) const { return CommonStrings().GetString(index); }

namespace {

const QString kOutlineColours = QStringLiteral("ColorSelector(Outline)");

// The chosen colours of the outline tool, kept beside the tool's other settings.
void SaveChosenColours(const QString& path, const std::vector<int>& chosen) {
    TChoiceColor choice;
    // A default palette stands behind the stored colours, not the design's. That is enough because
    // LoadChosenColours reads back only the entry numbers, and the swatches take their colours
    // from the open design.
    const TPalette palette;
    for (int index : chosen)
        choice.AddColor(palette, std::uint8_t(index));
    choice.SaveToFile(path, kOutlineColours);
}

std::vector<int> LoadChosenColours(const QString& path) {
    TChoiceColor choice;
    choice.LoadFromFile(path, kOutlineColours);
    std::vector<int> chosen;
    for (int p = 0; p < choice.GetCount(); ++p)
        chosen.push_back(choice.GetCode(p));
    return chosen;
}

} // namespace

void TWindowForm::BuildControls() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(3);

    // Mode buttons: one exclusive group with the undo panel's button.
    auto* modes = new QHBoxLayout;
    // Picture with the caption beside it; the caption is also the hint.
    auto tool = [this](const QString& text, const QString& name, TWorkAreaPicture picture) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(text);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setIcon(WorkAreaIcon(picture));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return b;
    };
    rzmtbtShape = tool(W(0), "rzmtbtShape", TWorkAreaPicture::Shape);
    rzmtbtIrregular = tool(W(2), "rzmtbtIrregular", TWorkAreaPicture::Irregular);
    rzmtbtOutline = tool(C(48).isEmpty() ? QStringLiteral("Outline") : C(48), "rzmtbtOutline", TWorkAreaPicture::Outline);
    rzmtbtUndo = tool(C(30).isEmpty() ? QStringLiteral("Undo") : C(30), "rzmtbtUndo", TWorkAreaPicture::Undo);
    // Checking one of these four lifts the others. ShowOptions relies on this when it presses the
    // button of the current mode.
    auto* group = new QButtonGroup(this);
    for (QToolButton* b : {rzmtbtShape, rzmtbtIrregular, rzmtbtOutline, rzmtbtUndo})
        group->addButton(b);
    // Whole image and Off act once and have no lasting state, so they stay out of the group, and
    // the checkable setting that the lambda gave them is taken back.
    rzmtbtFull = tool(W(1), "rzmtbtFull", TWorkAreaPicture::Full);
    rzmtbtOff = tool(W(3), "rzmtbtOff", TWorkAreaPicture::Off);
    rzmtbtFull->setCheckable(false);
    rzmtbtOff->setCheckable(false);
    // Six pictures side by side: the captions stay in the hints.
    for (QToolButton* b : {rzmtbtShape, rzmtbtIrregular, rzmtbtOutline, rzmtbtUndo, rzmtbtFull, rzmtbtOff}) {
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        modes->addWidget(b);
    }
    root->addLayout(modes);

    popupShape_ = new QMenu(this);
    // The order here is rectangle, square, ellipse, circle, and it must match the names and
    // pictures below, the shape commands in MakeMenuHintByShortcut and Options.ShapeTag.
    // PaletteMenuCommand numbers its tags differently, with circle before ellipse.
    const int shapeKinds[4] = {wkRectangle, wkSquare, wkEllipse, wkCircle};  // by menu tag
    const char* shapeNames[4] = {"Rectangle", "Square", "Ellipse", "Circle"};
    const TWorkAreaPicture shapePictures[4] = {TWorkAreaPicture::Rectangle, TWorkAreaPicture::Square,
                                               TWorkAreaPicture::Ellipse, TWorkAreaPicture::Circle};
    for (int tag = 0; tag < 4; ++tag) {
        QAction* a = popupShape_->addAction(WorkAreaIcon(shapePictures[tag]), QString::fromLatin1(shapeNames[tag]));
        a->setCheckable(true);
        const int kind = shapeKinds[tag];
        // Connected to triggered, which setChecked doesn't emit, so the check marks set by
        // ShowOptions don't choose a shape again. The kind is captured by value because the array
        // is gone once this method returns.
        connect(a, &QAction::triggered, this, [this, kind] { menu_->ChooseShapeKind(kind); });
        shapeActions_[tag] = a;
    }
    rzmtbtShape->setMenu(popupShape_);
    rzmtbtShape->setPopupMode(QToolButton::MenuButtonPopup);
    popupOutline_ = new QMenu(this);
    for (int tag = 0; tag < 3; ++tag) {
        QAction* a = popupOutline_->addAction(WorkAreaIcon(OutlinePicture(tag)), tag == 0 ? W(11) : tag == 1 ? W(9) : W(10));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, tag] {
            if (tag == 0) menu_->sbOutlineSurfaceSingleClick();
            else if (tag == 1) menu_->sbOutlineSurfaceMultiClick();
            else menu_->sbOutlineBorderClick();
        });
        outlineActions_[tag] = a;
    }
    rzmtbtOutline->setMenu(popupOutline_);
    rzmtbtOutline->setPopupMode(QToolButton::MenuButtonPopup);

    // The item in use is left before the next one is started, here and in the menus below. These
    // handlers hang on clicked, so the setChecked calls in ShowOptions don't restart a mode.
    connect(rzmtbtShape, &QToolButton::clicked, this, [this] { menu_->ExitItem(); menu_->InitItem(wmShape); });
    connect(rzmtbtIrregular, &QToolButton::clicked, this, [this] { menu_->ExitItem(); menu_->InitItem(wmIrregular); });
    connect(rzmtbtOutline, &QToolButton::clicked, this, [this] { menu_->ExitItem(); menu_->InitItem(wmOutline); });
    // Undo starts no item in the controller. Its panel depends only on this button being down,
    // which ShowOptions reads, so the call is needed to swap the panels.
    connect(rzmtbtUndo, &QToolButton::clicked, this, [this] { menu_->ExitItem(); ShowOptions(); });
    connect(rzmtbtFull, &QToolButton::clicked, this, [this] { menu_->WindowFull(); });
    connect(rzmtbtOff, &QToolButton::clicked, this, [this] { menu_->WindowOff(); });

    // Combine mode and size.
    auto* combine = new QHBoxLayout;
    rbSet = new QRadioButton(W(4), this);
    rbAddition = new QRadioButton(W(5), this);
    rbSubtraction = new QRadioButton(W(6), this);
    rbSet->setToolTip("(Shift)");
    rbAddition->setToolTip("(Ctrl + Shift)");
    rbSubtraction->setToolTip("(Ctrl + Alt)");
    rbSet->setChecked(true);
    // A group of their own: left to their parent, the three would count the
    // undo panel's radio buttons below it as theirs, and a click on the
    // chosen mode would leave none chosen.
    auto* modeGroup = new QButtonGroup(this);
    for (QRadioButton* b : {rbSet, rbAddition, rbSubtraction}) {
        modeGroup->addButton(b);
        combine->addWidget(b);
        // toggled fires for changes made by code too, hence the syncing_ test. One change of mode
        // runs this twice, for the button that goes off and for the one that comes on.
        connect(b, &QRadioButton::toggled, this, [this] {
            if (syncing_) return;
            ReadControls();
            menu_->CombineModeChanged();
        });
    }
    root->addLayout(combine);
    lbShape = new QLabel(this);
    lbShape->setObjectName("lbShape");
    root->addWidget(lbShape);

    // Lasso panel.
    pnIrregular_ = new QWidget(this);
    auto* lasso = new QHBoxLayout(pnIrregular_);
    lasso->setContentsMargins(0, 0, 0, 0);
    sbIrreDelete_ = new QPushButton(W(7), pnIrregular_);
    sbIrreDelete_->setToolTip("(Shift + Z)");
    sbIrreClose_ = new QPushButton(W(8), pnIrregular_);
    sbIrreClose_->setToolTip("(X)");
    cbIrreCurve_ = new QCheckBox(C(47).isEmpty() ? QStringLiteral("Curve") : C(47), pnIrregular_);
    lasso->addWidget(sbIrreDelete_);
    lasso->addWidget(sbIrreClose_);
    lasso->addWidget(cbIrreCurve_);
    connect(sbIrreDelete_, &QPushButton::clicked, this, [this] { menu_->sbIrreDeleteClick(); });
    connect(sbIrreClose_, &QPushButton::clicked, this, [this] { menu_->sbIrreCloseClick(); });
    connect(cbIrreCurve_, &QCheckBox::toggled, this, [this] { if (!syncing_) ReadControls(); });
    root->addWidget(pnIrregular_);

    // Outline panel: Similar, the chosen colours of 8-bit designs, the tolerance of full colour.
    pnOutline_ = new QWidget(this);
    auto* outline = new QVBoxLayout(pnOutline_);
    outline->setContentsMargins(0, 0, 0, 0);
    similar_ = new QCheckBox(W(19), pnOutline_);
    outline->addWidget(similar_);
    // Buttons, then "Position", then the chosen colours: the window is only the palette's width.
    pnSurfaceMulti_ = new QWidget(pnOutline_);
    auto* multiRows = new QVBoxLayout(pnSurfaceMulti_);
    multiRows->setContentsMargins(0, 0, 0, 0);
    multiRows->setSpacing(2);
    auto* multi = new QHBoxLayout;
    multiRows->addLayout(multi);
    auto* newList = new QToolButton(pnSurfaceMulti_);
    newList->setText("New");
    newList->setToolTip(C(11));
    auto* before = new QToolButton(pnSurfaceMulti_);
    before->setText("<");
    before->setToolTip(C(57));
    // Replaces the present choice with the list last written to the settings, which happens when
    // the tool is left. ShowOptions then repaints the swatches, as setting Chosen directly tells
    // nobody.
    connect(before, &QToolButton::clicked, this, [this] {
        menu_->Options.Chosen = LoadChosenColours(menu_->SettingsPath);
        ShowOptions();
    });
    auto* allColours = new QToolButton(pnSurfaceMulti_);
    allColours->setText("All");
    allColours->setToolTip(C(12));
    sbSurfaceMultiOne_ = new QToolButton(pnSurfaceMulti_);
    sbSurfaceMultiOne_->setText("1");
    sbSurfaceMultiOne_->setCheckable(true);
    sbSurfaceMultiOne_->setToolTip(C(14));
    sbSurfaceMultiDelete_ = new QToolButton(pnSurfaceMulti_);
    sbSurfaceMultiDelete_->setText("-");
    sbSurfaceMultiDelete_->setCheckable(true);
    sbSurfaceMultiDelete_->setToolTip(C(16));
    cbSurfaceMulti_ = new QCheckBox(C(3).isEmpty() ? QStringLiteral("Position") : C(3), pnSurfaceMulti_);
    chosenColours_ = new TColourSwatches(pnSurfaceMulti_);
    for (QWidget* w : {static_cast<QWidget*>(newList), static_cast<QWidget*>(before), static_cast<QWidget*>(allColours),
                       static_cast<QWidget*>(sbSurfaceMultiOne_), static_cast<QWidget*>(sbSurfaceMultiDelete_)})
        multi->addWidget(w);
    multi->addStretch();
    multiRows->addWidget(cbSurfaceMulti_);
    multiRows->addWidget(chosenColours_);
    outline->addWidget(pnSurfaceMulti_);
    connect(newList, &QToolButton::clicked, this, [this] { menu_->sbOutlineNewClick(); });
    connect(allColours, &QToolButton::clicked, this, [this] { menu_->sbOutlineAllClick(); });
    // The hint follows the button even while ShowOptions is syncing; only the copying into the
    // options is held back.
    connect(sbSurfaceMultiOne_, &QToolButton::toggled, this, [this](bool down) {
        sbSurfaceMultiOne_->setToolTip(C(down ? 13 : 14));
        if (!syncing_) ReadControls();
    });
    connect(sbSurfaceMultiDelete_, &QToolButton::toggled, this, [this](bool down) {
        sbSurfaceMultiDelete_->setToolTip(C(down ? 15 : 16));
        if (!syncing_) ReadControls();
    });
    // These two need ShowOptions as well, since Position decides whether the colour list's buttons
    // are enabled. It runs after ReadControls, or it would put the old check state back.
    for (QCheckBox* box : {similar_, cbSurfaceMulti_})
        connect(box, &QCheckBox::toggled, this, [this] { if (!syncing_) { ReadControls(); ShowOptions(); } });

    pnMagic_ = new QWidget(pnOutline_);
    auto* magicRows = new QVBoxLayout(pnMagic_);
    magicRows->setContentsMargins(0, 0, 0, 0);
    magicRows->setSpacing(2);
    auto* magic = new QHBoxLayout;
    auto* tolerance = new QHBoxLayout;
    auto* pick = new QHBoxLayout;
    for (QHBoxLayout* row : {magic, tolerance, pick})
        magicRows->addLayout(row);
    cbMagic_ = new QComboBox(pnMagic_);
    cbMagic_->addItems({W(24), W(25)});
    tbMagic_ = new QSlider(Qt::Horizontal, pnMagic_);
    tbMagic_->setRange(1, 100);
    tbMagic_->setValue(5);
    seMagic_ = new QSpinBox(pnMagic_);
    seMagic_->setRange(1, 100);
    seMagic_->setValue(5);
    auto* run = new QPushButton(W(21), pnMagic_);
    run->setObjectName(QStringLiteral("bnRun"));
    bnRun_ = run;
    spMagic_ = new QLabel(pnMagic_);
    spMagic_->setObjectName(QStringLiteral("spMagic"));
    lbMagicPosition_ = new QLabel(pnMagic_);
    lbMagicPosition_->setObjectName(QStringLiteral("lbMagicPosition"));
    magic->addWidget(new QLabel(W(22), pnMagic_));
    magic->addWidget(cbMagic_);
    tolerance->addWidget(new QLabel(W(23), pnMagic_));
    tolerance->addWidget(tbMagic_);
    tolerance->addWidget(seMagic_);
    pick->addWidget(spMagic_);
    pick->addWidget(lbMagicPosition_);
    pick->addStretch();
    pick->addWidget(run);
    outline->addWidget(pnMagic_);
    // Slider and spin box set each other, and the echo ends because valueChanged fires only on a
    // real change. Typing 20 moves the slider to 20, whose handler sets the spin box to the 20 it
    // already has, then reads the controls. That is why only the slider's handler calls
    // ReadControls.
    connect(tbMagic_, &QSlider::valueChanged, this, [this](int v) { seMagic_->setValue(v); if (!syncing_) ReadControls(); });
    connect(seMagic_, &QSpinBox::valueChanged, this, [this](int v) { tbMagic_->setValue(v); });
    connect(cbMagic_, &QComboBox::currentIndexChanged, this, [this] { if (!syncing_) ReadControls(); });
    connect(run, &QPushButton::clicked, this, [this] { menu_->bnRunClick(); });
    root->addWidget(pnOutline_);

    // Undo panel.
    pnUndo_ = new QWidget(this);
    auto* undo = new QHBoxLayout(pnUndo_);
    undo->setContentsMargins(0, 0, 0, 0);
    rbSwap_ = new QRadioButton(W(18), pnUndo_);
    rbStack_ = new QRadioButton(W(17), pnUndo_);
    rbStack_->setChecked(true);
    auto* runUndo = new QPushButton(W(21), pnUndo_);
    runUndo->setObjectName("rzbitbtnRunUndo");
    undo->addWidget(rbSwap_);
    undo->addWidget(rbStack_);
    undo->addWidget(runUndo);
    // One connection serves both buttons: they share a parent and exclude each other, so choosing
    // Swap switches Stack off and fires this too.
    connect(rbStack_, &QRadioButton::toggled, this, [this] { if (!syncing_) ReadControls(); });
    connect(runUndo, &QPushButton::clicked, this, [this] { menu_->RunUndoClick(); });
    root->addWidget(pnUndo_);

    // Right-click menu.
    WindowPopupMenu = new QMenu(this);
    QMenu* shapes = WindowPopupMenu->addMenu(W(0));
    for (int tag = 0; tag < 4; ++tag) {
        // These are new actions with copies of the icon and text as they are now; a later setText
        // on the drop-down's entries doesn't reach them.
        QAction* a = shapes->addAction(shapeActions_[tag]->icon(), shapeActions_[tag]->text());
        const int kind = shapeKinds[tag];
        connect(a, &QAction::triggered, this, [this, kind] { menu_->ChooseShapeKind(kind); });
    }
    connect(WindowPopupMenu->addAction(WorkAreaIcon(TWorkAreaPicture::Irregular), W(2)), &QAction::triggered, this,
            [this] { menu_->ExitItem(); menu_->InitItem(wmIrregular); });
    QMenu* outlines = WindowPopupMenu->addMenu(C(48).isEmpty() ? QStringLiteral("Outline") : C(48));
    for (int tag = 0; tag < 3; ++tag) {
        QAction* a = outlines->addAction(outlineActions_[tag]->icon(), outlineActions_[tag]->text());
        // Sets the outline kind and enters outline mode, then triggers the drop-down's entry, so
        // that its handler does the rest and the choice of click method is written in one place.
        connect(a, &QAction::triggered, this, [this, tag] {
            menu_->Options.OutlineTag = tag;
            menu_->ExitItem();
            menu_->InitItem(wmOutline);
            outlineActions_[tag]->trigger();
        });
    }
    connect(WindowPopupMenu->addAction(WorkAreaIcon(TWorkAreaPicture::Full), W(1)), &QAction::triggered, this,
            [this] { menu_->WindowFull(); });
    connect(WindowPopupMenu->addAction(WorkAreaIcon(TWorkAreaPicture::Off), W(3)), &QAction::triggered, this,
            [this] { menu_->WindowOff(); });
    connect(WindowPopupMenu->addAction(QStringLiteral("Invert Region")), &QAction::triggered, this,
            [this] { menu_->InvertRegion(); });
    connect(WindowPopupMenu->addAction(W(27)), &QAction::triggered, this, [this] { menu_->TransformRegion(); });

    // The way back from the controller to the window: when it reports a change, the controls are
    // shown anew from its options. Set last, when every control that ShowOptions touches exists.
    menu_->OnChanged = [this] { ShowOptions(); };
}

// Copies the state of all the option controls at once, whichever of them changed. The controls
// must therefore already agree with the options, or a stale control overwrites a newer option;
// handlers that run on toggled or value signals skip this while syncing_ is set.
void TWindowForm::ReadControls() {
    TWorkAreaOptions& o = menu_->Options;
    o.Set = rbSet->isChecked();
    o.Addition = rbAddition->isChecked();
    WorkAreaPlacing().AdditionChecked = o.Addition;
    o.Subtraction = rbSubtraction->isChecked();
    o.Curve = cbIrreCurve_->isChecked();
    o.Similar = similar_->isChecked();
    o.Position = cbSurfaceMulti_->isChecked();
    o.PickOne = sbSurfaceMultiOne_->isChecked();
    o.PickDelete = sbSurfaceMultiDelete_->isChecked();
    o.MagicMethod = cbMagic_->currentIndex();
    // Only the slider is read, as the spin box passes its value on to it.
    o.Tolerance = tbMagic_->value();
    o.Stack = rbStack_->isChecked();
    o.Swap = rbSwap_->isChecked();
}

// Shows the controller's options in the controls, then picks the panels that fit the mode and the
// design's depth. The tolerance, the magic method and the two pick buttons aren't written here:
// for them the controls hold the value and ReadControls carries it over.
void TWindowForm::ShowOptions() {
    // Setting a control emits toggled. Without this flag the first setChecked would run
    // ReadControls, which would copy the old state of rbAddition over o.Addition before the line
    // for it is reached, as o refers to the live options.
    syncing_ = true;
    const TWorkAreaOptions& o = menu_->Options;
    rbSet->setChecked(o.Set);
    rbAddition->setChecked(o.Addition);
    WorkAreaPlacing().AdditionChecked = o.Addition;
    rbSubtraction->setChecked(o.Subtraction);
    // A combine mode that is switched on stays enabled even when the controller no longer offers
    // it, so the chosen button is never greyed out.
    rbAddition->setEnabled(o.AdditionEnabled || o.Addition);
    rbSubtraction->setEnabled(o.SubtractionEnabled || o.Subtraction);
    lbShape->setText(o.SizeText);
    rzmtbtOff->setEnabled(o.OffEnabled);
    cbIrreCurve_->setChecked(o.Curve);
    cbIrreCurve_->setEnabled(o.CurveEnabled);
    sbIrreDelete_->setEnabled(o.LassoDeleteEnabled);
    sbIrreClose_->setEnabled(o.LassoCloseEnabled);
    similar_->setChecked(o.Similar);
    similar_->setEnabled(o.SimilarEnabled);
    cbSurfaceMulti_->setChecked(o.Position);
    ShowChosenColours();
    ShowMagicPick();
    rbSwap_->setEnabled(o.SwapEnabled);
    rbStack_->setChecked(o.Stack);
    for (int tag = 0; tag < 4; ++tag)
        shapeActions_[tag]->setChecked(tag == o.ShapeTag);
    for (int tag = 0; tag < 3; ++tag)
        outlineActions_[tag]->setChecked(tag == o.OutlineTag);

    // Panels by mode; the undo panel while its button is down.
    const bool undoShown = rzmtbtUndo->isChecked();
    const int mode = menu_->Mode;
    pnIrregular_->setVisible(!undoShown && mode == wmIrregular);
    pnOutline_->setVisible(!undoShown && mode == wmOutline);
    TUnionBitmap* bitmap = ActiveWorkAreaHost() ? ActiveWorkAreaHost()->CurrentBitmap() : nullptr;
    // No open design counts as 8-bit, so the colour list is offered rather than the tolerance
    // panel.
    const bool indexed = !bitmap || bitmap->BitsPerPixel == 8;
    // The several-colours kind has two panels and the depth picks one: the list of palette entries
    // for 8-bit designs, the tolerance controls otherwise. Both lie inside pnOutline_, so they
    // disappear with it while the undo panel is shown.
    pnSurfaceMulti_->setVisible(mode == wmOutline && menu_->ShapeKind == wkSurfaceMulti && indexed);
    // With Position on, the colour list's tool buttons are disabled; the Position box is no
    // QToolButton, so it stays usable to switch this off again.
    for (QWidget* w : pnSurfaceMulti_->findChildren<QToolButton*>())
        w->setEnabled(!o.Position);
    pnMagic_->setVisible(mode == wmOutline && menu_->ShapeKind == wkSurfaceMulti && !indexed);
    pnUndo_->setVisible(undoShown);
    // Skipped while undo is down, because pressing a mode button would lift the undo button
    // through the exclusive group. A mode that is neither shape nor irregular presses Outline.
    if (!undoShown) {
        QToolButton* down = mode == wmShape ? rzmtbtShape : mode == wmIrregular ? rzmtbtIrregular : rzmtbtOutline;
        down->setChecked(true);
    }
    // Entries 0 and 1 are named by depth: on 8-bit designs they are the single and several colours
    // surface, on others Surface and Magic. The border entry keeps its name.
    outlineActions_[0]->setText(indexed ? W(11) : W(13));
    outlineActions_[1]->setText(indexed ? W(9) : W(12));
    FitHeight();
    // Panels shown just now are measured once the events have run.
    QMetaObject::invokeMethod(this, &TWindowForm::FitHeight, Qt::QueuedConnection);
    syncing_ = false;
}

void TWindowForm::FitHeight() { FitWindowHeight(*this); }

// Prepares the controller before starting it: path, labels, the controls' state and the saved
// colours are all in place when InitMenu runs. ShowOptions comes last so that the window shows
// whatever InitMenu changed.
void TWindowForm::InitForm() {
    LOG_SCOPE("");
    menu_->Options.WindowExists = true;
    // Before the settings folder is known nothing is kept.
    menu_->SettingsPath = SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("window.ini"));
    menu_->CommonSizeLabel = C(31).isEmpty() ? QStringLiteral("Size") : C(31);
    menu_->ChangeLimitMessage = MessageTable().GetString(5);
    // Gives the options the controls' starting values, such as Set for the combine mode and 5 for
    // the tolerance. Without it the first ShowOptions would show the controller's own defaults
    // instead.
    ReadControls();
    if (!menu_->SettingsPath.isEmpty())
        menu_->Options.Chosen = LoadChosenColours(menu_->SettingsPath);
    MakeMenuHintByShortcut();
    menu_->InitMenu();
    ShowOptions();
}

// Stops the controller first, then updates the hint, so that a rectangle which is no longer open
// takes its message with it. The colours are saved only when InitForm found a settings folder. The
// tool never refuses to be left.
bool TWindowForm::ExitForm() {
    LOG_SCOPE("");
    if (menu_) {
        menu_->ExitMenu();
        ShowOpenRectangleHint();
        if (!menu_->SettingsPath.isEmpty())
            SaveChosenColours(menu_->SettingsPath, menu_->Options.Chosen);
    }
    return true;
}

namespace {

Qt::MouseButton ButtonOf(const TToolMouse& m) {
    // Anything but the right and middle buttons counts as left.
    return m.button == mbRightButton ? Qt::RightButton : m.button == mbMiddleButton ? Qt::MiddleButton : Qt::LeftButton;
}

} // namespace

bool TWindowForm::MouseDown(const TToolMouse& m) {
    // The controller handles the press first, since this may open or finish a rectangle and the
    // hint has to show the state after it.
    menu_->MouseDown(ButtonOf(m), m.shift, m.x, m.y);
    ShowOpenRectangleHint();
    return false;
}

// Writes the message while the rectangle's second corner is open and empties the panel once when
// it no longer is. openRectangleHintShown_ remembers that the message was written here; without it
// each press would wipe texts that others put in the panel.
void TWindowForm::ShowOpenRectangleHint() {
    constexpr int kHintPanel = 4;
    const bool open = menu_ && menu_->RectangleOpen();
    TImageWindowHost* host = ImageWindowHost();
    // Said again at each press while it is open: the hints of the controls under the mouse take the same panel.
    if (!host || (!open && !openRectangleHintShown_)) return;
    openRectangleHintShown_ = open;
    host->SetStatusText(kHintPanel, open ? W(28) : QString());
}

bool TWindowForm::MouseMove(const TToolMouse& m) {
    // The palette passes moves without their buttons; a held left button
    // shows in the shift state's mouse flag when the window sets it.
    menu_->MouseMove(QGuiApplication::mouseButtons(), m.shift, m.x, m.y);
    return false;
}

namespace {

// The palette passes virtual-key codes; the numeric pad's digits keep their pad flag.
int QtKeyFromVirtual(int vk, Qt::KeyboardModifiers& shift) {
    // 0x60 to 0x69 are the pad's digits: 0x65 gives Key_5 and sets the keypad flag in the shift
    // variable passed by reference, which tells it from the 5 of the main row.
    if (vk >= 0x60 && vk <= 0x69) {
        shift |= Qt::KeypadModifier;
        return Qt::Key_0 + (vk - 0x60);
    }
    return keywords::QtKeyOf(vk);
}

} // namespace

void TWindowForm::KeyDown(int& key, Qt::KeyboardModifiers shift) { menu_->KeyDown(QtKeyFromVirtual(key, shift), shift); }
// The modifiers are needed only for the conversion; the controller's KeyUp takes the key alone.
void TWindowForm::KeyUp(int& key, Qt::KeyboardModifiers shift) { menu_->KeyUp(QtKeyFromVirtual(key, shift)); }

void TWindowForm::iMainImageMouseDown(Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) { menu_->MouseDown(b, s, x, y); }
void TWindowForm::iMainImageMouseMove(Qt::MouseButtons b, Qt::KeyboardModifiers s, int x, int y) { menu_->MouseMove(b, s, x, y); }
// These take Qt key codes already, so they skip the conversion from virtual keys that KeyDown and
// KeyUp make.
void TWindowForm::iMainImageKeyDown(int key, Qt::KeyboardModifiers s) { menu_->KeyDown(key, s); }
void TWindowForm::iMainImageKeyUp(int key) { menu_->KeyUp(key); }
void TWindowForm::WindowOff() { menu_->WindowOff(); }
void TWindowForm::InitItem(int mode) { menu_->InitItem(mode); }
void TWindowForm::ExitItem() { menu_->ExitItem(); }
void TWindowForm::ExecuteHotKey(const QString& command) { menu_->ExecuteHotKey(command); }
// Only stores the kind: it starts no item and doesn't refresh the window, so callers do both
// themselves.
void TWindowForm::SetShapeType(int kind) { menu_->ShapeKind = kind; }

// Runs a command from a menu outside this window. The entry's name picks only the group, and
// within the shape and outline groups the tag decides. A tag out of range returns before ExitItem,
// so the item in use goes on undisturbed.
void TWindowForm::PaletteMenuCommand(const QString& entry, int tag) {
    LOG_SCOPE("");  // the entry's text would not outlive this line
    if (entry == u"subRectangle2" || entry == u"subSquare1" || entry == u"subCircle2" || entry == u"subEllipse1") {
        // By tag: rectangle, square, circle, ellipse.
        static const int kinds[4] = {wkRectangle, wkSquare, wkCircle, wkEllipse};
        if (tag < 0 || tag > 3)
            return;
        // The kind is set after InitItem, so whatever the start of shape mode leaves there is
        // replaced by the one asked for.
        menu_->ExitItem();
        menu_->InitItem(wmShape);
        SetShapeType(kinds[tag]);
        menu_->ChooseShapeKind(kinds[tag]);
    } else if (entry == u"subIrre1") {
        menu_->ExitItem();
        menu_->InitItem(wmIrregular);
    } else if (entry == u"subSurfaceM1" || entry == u"subSurfaceS1" || entry == u"subBorder1") {
        // The outline tags count from 1 here, while the drop-down's count from 0 in another order:
        // 1 is several colours here and single colour is 2.
        if (tag < 1 || tag > 3)
            return;
        menu_->ExitItem();
        menu_->InitItem(wmOutline);
        // Tags 1 to 3: several colours, one colour, border (each checks its drop-down entry).
        if (tag == 1)
            menu_->sbOutlineSurfaceMultiClick();
        else if (tag == 2)
            menu_->sbOutlineSurfaceSingleClick();
        else
            menu_->sbOutlineBorderClick();
    }
    ShowOptions();
}
void TWindowForm::UnitChange() { menu_->ShowSize(); }

// Takes captions and hints that name the current shortcuts from the shell, or from
// TexActionManager when there is no shell. With neither, the texts given by BuildControls stay.
void TWindowForm::MakeMenuHintByShortcut() {
    IWorkAreaShell* shell = WorkAreaShell();
    if (!shell && !TexActionManager)
        return;
    auto hint = [shell](const char* command) {
        const QString name = QString::fromLatin1(command);
        return shell ? shell->ShortCutHint("WorkArea", name)
                     : TexActionManager->GetShortCutHint(QStringLiteral("WorkArea"), name);
    };
    // In the order of the shape tags, so that each text lands on its own entry.
    const char* shapeCommands[4] = {"Rectangle", "Square", "Ellipse", "Circle"};
    for (int tag = 0; tag < 4; ++tag)
        shapeActions_[tag]->setText(hint(shapeCommands[tag]));
    cbIrreCurve_->setToolTip(hint("Irregular"));
    TUnionBitmap* bitmap = ActiveWorkAreaHost() ? ActiveWorkAreaHost()->CurrentBitmap() : nullptr;
    const bool indexed = !bitmap || bitmap->BitsPerPixel == 8;
    outlineActions_[1]->setText(hint(indexed ? "SurfaceByMultiColors" : "Magic"));
    outlineActions_[0]->setText(hint(indexed ? "SurfaceBySingleColor" : "Surface"));
    outlineActions_[2]->setText(hint("Outline"));
    rzmtbtFull->setToolTip(hint("Whole"));
    rzmtbtOff->setToolTip(hint("Release"));
    rzmtbtUndo->setToolTip(hint("Undo"));
}

void TWindowForm::closeEvent(QCloseEvent* event) {
    // The palette ends the tool through its normal path.
    event->ignore();
    // The event is refused in either case, so the window stays until the tool is ended: by the
    // handler when one is set, else by the exit message.
    if (OnCloseRequest)
        OnCloseRequest();
    else
        PostExitMessage();
}

void TWindowForm::contextMenuEvent(QContextMenuEvent* event) { WindowPopupMenu->popup(event->globalPos()); }

// Keys pressed while this window has the focus go to the controller unconverted, as Qt already
// gives its own codes.
void TWindowForm::keyPressEvent(QKeyEvent* event) {
    // Esc is the window's: left unused, it closes the window and ends the tool.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    menu_->KeyDown(event->key(), event->modifiers());
}
void TWindowForm::keyReleaseEvent(QKeyEvent* event) { menu_->KeyUp(event->key()); }

TToolDescriptor WorkAreaTool() {
    TToolDescriptor tool;
    tool.number = toolWorkArea;
    tool.name = "WorkArea";
    tool.button = "sbWindow";
    tool.icon = "selection";
    tool.windowClass = "TWindowForm";
    tool.shownFlag = sfSelection;
    tool.cursor = platform::crCross;
    tool.hotKeyCategory = tool.hotKeyName = "WorkArea";
    // The window is built only when the maker is called, and belongs to the caller through the
    // unique_ptr. Its constructor registers it in WindowForm.
    tool.maker = [] { return std::make_unique<TWindowForm>(); };
    return tool;
}

namespace {

// The controller that serves the commands while the tool window is closed.
TWorkAreaMenu& CommandMenu() {
    // Made at the first command and kept until the program ends. It has Options of its own, so
    // settings made in the tool window don't carry over to it; while a window exists, the window's
    // controller is used instead.
    static TWorkAreaMenu menu;
    return WindowForm ? *WindowForm->WorkAreaMenu() : menu;
}

} // namespace

void WorkAreaSelectWhole() { CommandMenu().WindowFull(); }
void WorkAreaRelease() { CommandMenu().WindowOff(); }
void WorkAreaInvert() {
    // Does nothing without a design, without a work area or when no region is set.
    TSvWorkArea* area = ActiveWorkAreaHost() ? ActiveWorkAreaHost()->WorkArea() : nullptr;
    if (area && HasRegion(area->RegionBitmap()))
        CommandMenu().InvertRegion();
}

// Rebuilds the swatches from the chosen entry numbers with the open design's colours. Numbers
// outside 0 to 255 are skipped, since they would read past the 256 entries.
void TWindowForm::ShowChosenColours() {
    std::vector<TColourSwatches::TSwatch> swatches;
    platform::RGBQUAD entries[256] = {};
    IWorkAreaImageHost* host = ActiveWorkAreaHost();
    TUnionBitmap* bitmap = host ? host->CurrentBitmap() : nullptr;
    const bool havePalette = bitmap && bitmap->BitsPerPixel == 8;
    if (havePalette)
        bitmap->GetColors(0, 256, entries);
    for (int index : menu_->Options.Chosen) {
        if (index < 0 || index > 255)
            continue;
        // Without a design the swatch is grey: the number stays in the hint.
        const QColor colour = havePalette ? QColor(entries[index].rgbRed, entries[index].rgbGreen, entries[index].rgbBlue)
                                          : QColor(Qt::lightGray);
        swatches.push_back({index, colour});
    }
    chosenColours_->SetSwatches(std::move(swatches));
}

// Shows the colour and place last picked on the design. Until something is picked, Run is disabled
// and the colour label hidden.
void TWindowForm::ShowMagicPick() {
    const bool picked = menu_->ColorPicked;
    bnRun_->setEnabled(picked);
    spMagic_->setVisible(picked);
    if (!picked)
        return;
    // The pick is stored as 0x00BBGGRR.
    const std::uint32_t c = menu_->PickColor;
    spMagic_->setPixmap(ColourSwatchIcon(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), 14).pixmap(14, 14));
    IWorkAreaImageHost* host = ActiveWorkAreaHost();
    const int unit = host ? host->Unit() : 0;
    // A missing or zero resolution counts as 100, which also keeps the divisions below from
    // dividing by zero.
    const double dpi = host && host->Resolution() > 0 ? host->Resolution() : 100.0;
    const QPoint at = menu_->StartPoint;
    // Unit 0 shows pixels, 1 inches and 2 centimetres. A pick at x = 300 on a design of 150 dots
    // per inch reads 300, 2.00 or 5.08.
    if (unit == 0)
        lbMagicPosition_->setText(QString::asprintf("%d x %d", at.x(), at.y()));
    else if (unit == 1)
        lbMagicPosition_->setText(QString::asprintf("%.2f x %.2f", at.x() / dpi, at.y() / dpi));
    else if (unit == 2)
        lbMagicPosition_->setText(QString::asprintf("%.2f x %.2f", at.x() * 2.54 / dpi, at.y() * 2.54 / dpi));
}
