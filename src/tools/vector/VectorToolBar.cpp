// The tool bar of the vector tool window and choosing a tool: the drawing
// tools keep or end the object being drawn, the object and point tools end
// the frames and the merge, and every choice shows the tool's panel.
#include "tools/vector/VectorForm.h"

#include "foundation/ProgramIcons.h"
#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "shell/core/TexActionManager.h"
#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {
// ToolButton places by this width: index 9 goes to row 1, column 1, and the 24 buttons of the
// table fill three rows.
constexpr int kPerRow = 8;

// The code becomes both the button's Tag and its key in ToolButtons, so it must be unique in the
// table. hintText numbers the text that T looks up, with hint as its fallback.
struct TToolButtonInfo {
    const char* name;
    const char* icon;  // Icons/<icon>.svg
    int code;
    int hintText;
    const char* hint;
};

// The tool bar in its order; each button's Tag is its tool code.
const TToolButtonInfo kToolBar[] = {
    {"sbLine", "vector-line", vtLine, 200, "Line"},
    {"sbCurve", "vector-curve", vtCurve, 201, "Curve"},
    {"sbRect", "vector-rectangle", vtRectangle, 202, "Rectangle"},
    {"sbEllipse", "vector-ellipse", vtEllipse, 203, "Ellipse"},
    {"sbFreeDraw", "vector-free-drawing", vtFreeDraw, 204, "Free drawing"},
    {"sbNewTextEdit", "vector-text", vtText, 205, "Text"},
    {"sbPathColor", "vector-path-colour", vtPathColor, 206, "Path colour"},
    {"sbObjectEdit", "vector-object-edit", vtObjectEdit, 207, "Edit object"},
    {"sbMoveCopy", "vector-move-copy", vtMoveCopy, 208, "Move / copy"},
    {"sbColor", "vector-colour-change", vtColor, 209, "Colour change"},
    {"sbProportion", "vector-proportion", vtProportion, 210, "Proportion"},
    {"sbFill", "vector-fill", vtFill, 211, "Fill"},
    {"sbRotation", "vector-rotation", vtRotation, 212, "Rotation"},
    {"sbArrange", "vector-arrange", vtArrange, 213, "Arrange"},
    {"sbDirectSelect", "vector-direct-select", vtDirectSelect, 214, "Direct select"},
    {"sbConvertDirection", "vector-convert-direction", vtConvertDirection, 215, "Convert direction"},
    {"sbPointAdd", "vector-point-add", vtPointAdd, 216, "Add point"},
    {"sbPointDelete", "vector-point-delete", vtPointDelete, 217, "Delete point"},
    {"sbKnife", "vector-knife", vtKnife, 218, "Knife"},
    {"sbVectorPointIrregular", "vector-lasso", vtLasso, 219, "Lasso selection"},
    {"sbUndoRedo", "vector-undo-redo", vtUndoRedo, 220, "Undo / redo"},
    {"sbCutting", "vector-cutting", vtCutting, 221, "Cutting"},
    {"sbSpray", "vector-spray", vtSprayOutline, 222, "Spray"},
    {"rzbtnVectorRepeat", "vector-repeat", vtVectorRepeat, 223, "Vector repeat"},
};

// A null button gives 0.
int Tag(const QToolButton* b) { return b ? b->property("Tag").toInt() : 0; }
} // namespace

// The panel and its grid layout must exist before this is called, as the layout is cast without a
// check.
QToolButton* TVectorForm::ToolButton(const char* name, const char* icon, int code, const QString& hint, int index) {
    auto* b = new QToolButton(VectorMenuPanel);
    b->setObjectName(QLatin1String(name));
    SetButtonFace(*b, QLatin1String(icon), hint.left(2), hint);
    b->setCheckable(true);
    static_cast<QGridLayout*>(VectorMenuPanel->layout())->addWidget(b, index / kPerRow, index % kPerRow);
    b->setProperty("Tag", code);
    // The key stays fixed while the Tag may change: the rectangle button is still found under
    // vtRectangle when its Tag is vtSquare.
    ToolButtons[code] = b;
    return b;
}

void TVectorForm::BuildToolBar() {
    VectorMenuPanel = new QWidget(this);
    VectorMenuPanel->setObjectName(QStringLiteral("VectorMenuPanel"));
    auto* buttons = new QGridLayout(VectorMenuPanel);
    buttons->setContentsMargins(1, 1, 1, 1);
    buttons->setSpacing(0);
    int index = 0;
    for (const TToolButtonInfo& info : kToolBar) {
        QToolButton* b = ToolButton(info.name, info.icon, info.code, T(info.hintText, info.hint), index++);
        connect(b, &QToolButton::clicked, this, [this, b] {
            // The Tag is read at the click and not captured when connecting, because the drop-down
            // menus and ChooseTool change it later.
            const int code = Tag(b);
            // The group of the code picks the handler. Path colour, object edit and undo/redo have
            // handlers of their own within their groups.
            switch (VectorToolGroup(code)) {
            case 1: return code == vtPathColor ? sbPathColorClick() : DrawClick(b);
            case 2: return code == vtObjectEdit ? sbObjectEditClick() : ObjectToolClick(b);
            case 3: return code == vtUndoRedo ? sbUndoRedoClick() : PointMenuClick(b);
            default: return;
            }
        });
    }
    // The drop-down entries of the rectangle and ellipse buttons.
    const auto dropDown = [this](QToolButton* b, std::initializer_list<std::pair<const char*, int>> entries) {
        auto* menu = new QMenu(b);
        for (const auto& [name, code] : entries) {
            // Skipping five characters drops "mnitm", so "mnitmSquare" shows as "Square".
            // MakeMenuHintByShortcut cuts the names in the same way to look up their hot keys.
            QAction* a = menu->addAction(QLatin1String(name + 5));
            a->setObjectName(QLatin1String(name));
            connect(a, &QAction::triggered, this, [this, b, code = code] {
                // The Tag is set before DrawClick, which reads the tool from it. It stays on the
                // button, so a later plain click draws the same shape again.
                b->setProperty("Tag", code);
                DrawClick(b);
            });
        }
        b->setMenu(menu);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    };
    dropDown(ToolButtons[vtRectangle], {{"mnitmRectangle", vtRectangle}, {"mnitmSquare", vtSquare}});
    dropDown(ToolButtons[vtEllipse], {{"mnitmEllipse", vtEllipse}, {"mnitmCircle", vtCircle}});
    // Exclusive buttons under one parent release each other when one is checked. Path colour stays
    // out of this, so checking it does not release the tool in use.
    for (auto& [code, b] : ToolButtons) b->setAutoExclusive(code != vtPathColor);
    RzSeparator = new QFrame(this);
    RzSeparator->setObjectName(QStringLiteral("RzSeparator"));
    static_cast<QFrame*>(RzSeparator)->setFrameShape(QFrame::HLine);
}

void TVectorForm::ChooseTool(int code) {
    // Square and circle have no button of their own and go to the rectangle and ellipse buttons,
    // which then carry the wanted code in their Tag.
    const int buttonCode = code == vtSquare ? vtRectangle : code == vtCircle ? vtEllipse : code;
    // The count comes first because the index operator would add a null entry for an unknown code.
    QToolButton* b = ToolButtons.count(buttonCode) ? ToolButtons[buttonCode] : nullptr;
    if (!b) return;
    // The rectangle and ellipse buttons carry the shape last chosen from their menus.
    if (buttonCode == vtRectangle || buttonCode == vtEllipse) b->setProperty("Tag", code);
    // A click in code takes the same path as the user's, through the handler connected in
    // BuildToolBar.
    b->click();
}

// Drops a half-drawn object: the step, the layer's drawing state, the preview and the feedback are
// cleared together, so that none outlives the others. Layer, engine and window may each be absent.
void TVectorForm::ResetDrawing() {
    CreateStep = 0;
    if (TNVector* layer = NVector()) {
        layer->Begin2 = true;
        layer->DrawIndex = 0;
    }
    if (TVecDraw* engine = Engine()) engine->ClearShapePreview();
    if (TMainImageForm* w = Window()) w->ClearFeedback(true);
    ShowOpenDrawingHint();
}

void TVectorForm::DrawClick(QToolButton* sender) {
    LOG_SCOPE("");
    TNVector* layer = NVector();
    const int tag = Tag(sender);
    if (layer) layer->HasSelection = false;
    DataFixed = Data1Fixed = Data2Fixed = false;
    DropSizedShapeFeedback();
    sender->setChecked(true);
    // ToolCode still names the former tool here, and the three branches depend on that: the same
    // tool again, a change between line and curve, or a change from anything else. It must not be
    // set before them.
    if (tag == ToolCode) {
        // The line or curve chosen again starts a new object with the next press.
        if ((tag == vtLine || tag == vtCurve) && layer) {
            layer->Begin2 = true;
            layer->ExtendMode = false;
            CreateStep = 0;
        }
    } else if ((ToolCode == vtLine && tag == vtCurve) || (ToolCode == vtCurve && tag == vtLine)) {
        // A half-drawn line goes on as a curve and back.
        if (CreateStep == 2) CreateStep = 1;
        // LineMode 3 is not kept for a line and becomes 1. This comes before the fill box is set,
        // which for a line is then off in mode 2.
        if (tag == vtLine && LineMode == 3) LineMode = 1;
        cbFill->setEnabled(!(tag == vtLine && LineMode == 2));
    } else {
        if (tag == vtLine) {
            if (LineMode == 3) LineMode = 1;
            cbFill->setEnabled(LineMode == 1);
        } else {
            // A curve allows filling in modes 1 to 3; tools other than line and curve allow it in
            // any mode.
            cbFill->setEnabled(tag != vtCurve || (LineMode >= 1 && LineMode <= 3));
        }
        // Unlike the change between line and curve, any other change of tool gives up the object
        // being drawn.
        CreateStep = 0;
        if (TMainImageForm* w = Window()) w->ClearFeedback(true);
    }
    eData1->setText(QStringLiteral("0"));
    eData2->setText(QStringLiteral("0"));
    // The group and code are set before ShowToolPanel, which is not told the tool by an argument.
    // The other tool handlers keep this order.
    ToolGroup = 1;
    ToolCode = tag;
    ShowToolPanel();
    if (layer) layer->ProportionMode = layer->RotationMode = false;
    // The two number boxes are shared by the tools, so their captions change with the tool: length
    // and angle here, width and height for the shapes below.
    if (tag == vtLine || tag == vtCurve) {
        lbData1->setText(T(97, "Length"));
        lbData2->setText(T(98, "Angle"));
    } else if (IsVectorShapeTool(tag)) {
        if (layer) {
            layer->Begin2 = true;
            layer->ExtendMode = false;
        }
        if (tag != vtCircle) {
            lbData1->setText(T(125, "Width"));
            lbData2->setText(T(126, "Height"));
        }
    }
    if (tag == vtText) LoadTextSettings();
    RepaintDesign();
    // Text editing ends with each choice of a drawing tool, also when the Text tool itself is
    // chosen again.
    if (TVecDraw* engine = Engine()) engine->TextEditor.TextEditing = false;
}

void TVectorForm::PointMenuClick(QToolButton* sender) {
    sender->setChecked(true);
    ToolGroup = 3;
    ToolCode = Tag(sender);
    ShowToolPanel();
    if (TNVector* layer = NVector()) layer->ProportionMode = layer->RotationMode = false;
    // Drawing is reset only when an object has been begun; CreateStep 0 means that there is none.
    if (CreateStep != 0) ResetDrawing();
    RepaintDesign();
}

// Opens the panel without undoing anything; the steps are taken by the panel's own buttons. The
// selection and any object being drawn are dropped at once.
void TVectorForm::sbUndoRedoClick() {
    ToolButtons[vtUndoRedo]->setChecked(true);
    ToolGroup = 3;
    ToolCode = vtUndoRedo;
    ShowToolPanel();
    if (TNVector* layer = NVector()) layer->HasSelection = false;
    ResetDrawing();
    UpdateControls();
    RepaintDesign();
}

void TVectorForm::sbObjectEditClick() {
    // Another tool or mode acts on the real objects: a placement ends first.
    if (TVecDraw* engine = Engine()) engine->ExitMerge();
    ToolButtons[vtObjectEdit]->setChecked(true);
    ToolGroup = 2;
    ToolCode = vtObjectEdit;
    ShowToolPanel();
    if (TNVector* layer = NVector()) layer->ProportionMode = layer->RotationMode = false;
    if (CreateStep != 0) ResetDrawing();
    UpdateControls();
    // ResetDrawing sets this too, but it is skipped when no object was begun, so it is set here
    // for both cases.
    if (TNVector* layer = NVector()) layer->Begin2 = true;
}

// Move/copy, colour, proportion, fill, rotation, arrange, cutting, spray and
// repeat: the tool and its panel; what each does with the selection is its
// panel's.
void TVectorForm::ObjectToolClick(QToolButton* sender) {
    // This comes before the tool is looked at, so even a repeat that does not start, or a cutting
    // refused for want of a selection, ends the merge.
    if (TVecDraw* engine = Engine()) engine->ExitMerge();
    TNVector* layer = NVector();
    const int tag = Tag(sender);
    if (tag == vtVectorRepeat) {
        // The repeat starts for the selection; without one the tool stays as it was.
        InitVectorRepeat();
        // The click has already checked the repeat button. When no repeat started, checking the
        // current tool's button releases it again.
        if (!VectorRepeat && ToolButtons[ToolCode]) ToolButtons[ToolCode]->setChecked(true);
        return;
    }
    // Cutting needs a selection. Without one the handler returns before ToolGroup and ToolCode
    // change, and the former tool's button is checked again.
    if (tag == vtCutting && !(layer && layer->HasSelection)) {
        sender->setChecked(false);
        ToolButtons[ToolCode] ? ToolButtons[ToolCode]->setChecked(true) : void();
        return;
    }
    sender->setChecked(true);
    // Another tool ends a pattern placing.
    if (layer && layer->PatternState != 0 && tag != vtFill) EndPatternPlacing();
    ToolGroup = 2;
    ToolCode = tag;
    ShowToolPanel();
    if (tag == vtSprayOutline) {
        // The panel opens with its kept values, on the sub-panel left down.
        LoadSpraySettings();
        // The sub-panels are numbered by their buttons: 1 for the image, 2 for the motive, and 0
        // when neither is down.
        SprayItemClick(sbSprayImage->isChecked() ? 1 : sbSprayMotive->isChecked() ? 2 : 0);
    }
    // The old frame is closed before the selection is checked, so it goes away even when nothing
    // is selected. Choosing proportion or rotation again opens it anew below.
    if (layer && (layer->ProportionMode || layer->RotationMode)) {
        layer->ProportionMode = layer->RotationMode = false;
        RepaintDesign();
    }
    // The frames of the proportion and the rotation open on a selection only.
    TVecDraw* engine = Engine();
    // From here on the work concerns the selected objects; without them the tool has just its
    // panel.
    if (!layer || !engine || !layer->HasSelection) return;
    if (tag == vtFill) {
        // A gradient is for the design's own selected objects, not while mirrored.
        bool own = false;
        // One selected object that belongs to the active window is enough; null entries in the
        // list are passed over.
        for (const auto& o : layer->ObjectList) own |= o && o->Selected && o->BelongsTo(engine->ActiveWindowNumber());
        sbGradientFill->setEnabled(!layer->LayerShown && own);
    }
    if (tag == vtProportion) {
        // The factor 1.0 and the boxes' 100 state the same size and are set together, before the
        // frame is set up and its mode switched on.
        engine->Transform.ScaleX = engine->Transform.ScaleY = 1.0;
        eXSize->setText(QStringLiteral("100"));
        eYSize->setText(QStringLiteral("100"));
        engine->Transform.InitProportion();
        layer->ProportionMode = true;
    } else if (tag == vtRotation) {
        eAngle->setText(QStringLiteral("0"));
        // Rotation uses the same set-up as proportion; the mode flag set after it tells the two
        // apart.
        engine->Transform.InitProportion();
        layer->RotationMode = true;
    }
}

void TVectorForm::MakeMenuHintByShortcut() {
    // Without the hot-key manager the hints given in BuildToolBar stay.
    if (!TexActionManager) return;
    const auto hint = [](const char* name) {
        return TexActionManager->GetShortCutHint(QStringLiteral("Vector"), QLatin1String(name));
    };
    // Pairs tool codes with the command names in the manager's "Vector" category, which differ
    // from the button names, as in "EditObject". Tools not listed keep their first hints.
    static const std::pair<int, const char*> kHints[] = {
        {vtLine, "Line"},       {vtCurve, "Curve"},         {vtText, "Text"},
        {vtObjectEdit, "EditObject"}, {vtDirectSelect, "SelectDirect"}, {vtPointDelete, "DeletePoint"},
        {vtKnife, "Knife"},     {vtCutting, "Cutting"},
    };
    for (const auto& [code, name] : kHints)
        if (QToolButton* b = ToolButtons[code]) b->setToolTip(hint(name));
    if (btUndo) btUndo->setToolTip(StepHint(true));
    // The hot-key manager's captions, with their shortcuts, name the group and lock commands.
    const auto caption = [&hint](QString& field, const char* name) {
        // An empty hint leaves the caption as it was, so a command unknown to the manager does not
        // lose its name.
        if (const QString text = hint(name); !text.isEmpty()) field = text;
    };
    caption(GroupCaption, "Group");
    caption(UngroupCaption, "Ungroup");
    caption(LockCaption, "Lock");
    caption(UnlockCaption, "Unlock");
    if (btRedo) btRedo->setToolTip(StepHint(false));
    // The actions belong to menus that are children of the tool buttons, and findChild searches
    // down through them by object name.
    for (const char* name : {"mnitmRectangle", "mnitmSquare", "mnitmEllipse", "mnitmCircle"})
        if (auto* a = findChild<QAction*>(QLatin1String(name))) {
            const QString text = hint(name + 5);
            if (!text.isEmpty()) a->setText(text);
        }
}
