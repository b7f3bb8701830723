/*
 * Runs the panel of the drawing tool: it builds the rows of controls, shows those that suit the
 * current DrawType, and turns clicks and typed numbers into the state drawing works from.
 * FunctionClick picks the shape, calls InitPointList and then view(), which sets the controls from
 * that state. The option handlers go the same way and set DrawState after view(), because view()
 * may zero it. Typed keys pass eventFilter and EditKeyDown, which mark the edit as typed in; the
 * edit's change signal then leads through TypedEditChanged to TakeTypedNumber and InputNumber.
 * InitForm begins a session, and ExitForm saves the settings and ends it.
 */
#include "tools/draw/DrawForm.h"
#include "foundation/KeyFocus.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/core/AnchorPicker.h"
#include "foundation/NumEdit.h"
#include "foundation/ProgramIcons.h"
#include "foundation/ToolWindow.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/Fonts.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/window/MainImageForm.h"
#include "tools/draw/core/OutlineTrace.h"
#include "tools/pens/PenManagerForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <exception>

// The form built last. The destructor clears it only while it still points at the form being
// destroyed, so a newer form stays reachable.
TDrawForm* DrawForm = nullptr;

namespace {
QString Common(int index, const char* fallback) {
    // An empty string from the table is replaced by the built-in text, so that a caption or hint
    // does not come out blank.
    const QString s = CommonStrings().GetString(index);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

QString DrawText(const TStringTable& table, int index, const char* fallback) {
    const QString s = table.GetString(index);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

// A shape button shows its picture (Icons/draw-<icon>.svg): the panel has no
// room for the captions, which stay the hints.
QToolButton* ShapeButton(QWidget* parent, const char* name, const char* icon, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    SetButtonFace(*b, QStringLiteral("draw-") + QLatin1String(icon), text, text);
    b->setCheckable(true);
    // Auto-exclusive buttons exclude each other within one parent, so the shape buttons must share
    // a panel, and the two curve input buttons form a group of their own in another.
    b->setAutoExclusive(true);
    parent->layout()->addWidget(b);
    return b;
}

TNumEdit* NumberBox(QWidget* parent, const char* name, int digits) {
    auto* e = new TNumEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetIntegerOnly(false);
    e->SetDecimals(2);
    e->SetAllowBlank(true);
    // An empty box stands for 1; BuildControls changes this to 0 for eLength2.
    e->SetBlankValue(1.0);
    e->SetWidthInCharacters(digits);
    parent->layout()->addWidget(e);
    return e;
}

// One row of the window: its controls side by side, from the left.
QWidget* Panel(QWidget* parent, const char* name) {
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(p);
    row->setContentsMargins(3, 2, 3, 2);
    row->setSpacing(4);
    // The parent must already have its layout, which is why BuildControls makes the vertical
    // layout before the first panel.
    parent->layout()->addWidget(p);
    return p;
}

// A control of its panel's row.
template <class T>
T* InRow(QWidget* panel, T* control) {
    panel->layout()->addWidget(control);
    return control;
}

// The stretch keeps the controls at the left; a control added after it lands at the right edge.
// The cast holds only for widgets made by Panel, whose layout is a QHBoxLayout.
void EndRow(QWidget* panel) { static_cast<QHBoxLayout*>(panel->layout())->addStretch(); }
} // namespace

// One folder shared by all forms, handed out by reference so that a caller can set it. While it is
// empty, reading and writing the settings use SettingsDir instead.
QString& TDrawForm::SettingsFolder() {
    static QString folder;
    return folder;
}

TDrawForm::TDrawForm(QWidget* owner) : QWidget(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("DrawForm"));
    // The strings must be loaded before BuildControls, which takes its captions from StringTable.
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, QStringLiteral("Draw"));
    if (AppFont)
        setFont(*AppFont);
    BuildControls();
    TaperOn = false;
    if (TPenManagerForm* pens = Pens()) {
        StartSize->setValue(pens->PenObject().Width);
        // StartSize holds 1 to 50, so the pen may have to follow it: a width of 60 becomes 50
        // here, and a width of 0 leaves the box at 1 without any change signal. The explicit write
        // brings both to the same number.
        pens->rzsePenSize->setValue(StartSize->value());
        FollowPen(*pens);
    }
    EndSize->setValue(1);
    LineStarted = 0;
    NoCircleCenter = NoEllipseCenter = true;
    MakeMenuHintByShortcut();
    DrawForm = this;
}

TDrawForm::~TDrawForm() {
    if (TPenManagerForm* pens = Pens()) {
        // The handlers set in FollowPen capture this form, so they must go before it does; a later
        // pen change would otherwise call into a destroyed object.
        pens->OnPenKindChange = nullptr;
        pens->OnPenSizeChange = nullptr;
        pens->OnSpreadStart = nullptr;
    }
    if (DrawForm == this)
        DrawForm = nullptr;
}

void TDrawForm::FollowPen(TPenManagerForm& pens) {
    // A new pen: the line or curve function starts again with it.
    pens.OnPenKindChange = [this] {
        // The button passed matches the current DrawType, so FunctionClick sees no switch between
        // line and curve, carries nothing over and sets DrawState to 0.
        if (DrawType == dtLine || DrawType == dtCurve)
            FunctionClick(DrawType == dtLine ? sbLine : sbCurve);
    };
    pens.OnPenSizeChange = [this](int size) {
        // A hidden box does not follow the pen; FunctionClick and TaperLabelClick refresh it from
        // PenSize(). The comparison here and the one in StartSize_Change end the exchange between
        // the two boxes once they agree.
        if (StartSize->isVisible() && StartSize->value() != size)
            StartSize->setValue(size);
    };
    // The spread switched on: a continuous run goes on from its first point
    // as a new run, whose segments take the spread.
    pens.OnSpreadStart = [this] {
        if (P1.x() == 0 || P1.y() == 0)
            return false;
        // P1 is kept aside across the calls below and put back before the new run starts from it.
        const QPoint first = P1;
        RepaintMainImage();
        if (LineMode == 1 || CurveMode == 1) {
            // The new list starts empty, so OpenStepFrom goes back to 0 with it, as in InitForm.
            PointList = std::make_unique<std::vector<TBackupPointData>>();
            OpenStepFrom = 0;
            RunStep.Forget();
            P1 = first;
            if (DottedRun) {
                DrawState = 0;
                InitPointList();
            } else {
                // A solid run needs its first point in the new list, since the old list that held
                // it is gone.
                AddPointList(P1.x(), P1.y(), ForegroundColour());
            }
        }
        return true;
    };
}

void TDrawForm::BuildControls() {
    const auto text = [this](int i, const char* fallback) {
        const QString s = StringTable.GetString(i);
        return s.isEmpty() ? QString::fromLatin1(fallback) : s;
    };
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rzplMenu = Panel(this, "rzplMenu");
    sbLine = ShapeButton(rzplMenu, "sbLine", "line", DrawText(StringTable, 20, "Line"));
    sbCurve = ShapeButton(rzplMenu, "sbCurve", "curve", DrawText(StringTable, 21, "Curve"));
    sbRect = ShapeButton(rzplMenu, "sbRect", "rectangle", Common(45, "Rectangle"));
    sbEllip = ShapeButton(rzplMenu, "sbEllip", "ellipse", Common(46, "Ellipse"));
    sbOut = ShapeButton(rzplMenu, "sbOut", "outline", DrawText(StringTable, 22, "Outline"));
    EndRow(rzplMenu);
    sbLine->setChecked(true);
    const auto item = [](QMenu* menu, const char* icon, const QString& text, const char* name, auto run) {
        // The menu is the context object of the connection, so the handler lives no longer than
        // the menu that offers it.
        QAction* a = menu->addAction(ProgramIcon(QStringLiteral("draw-") + QLatin1String(icon)), text, menu, run);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    pumnRect = new QMenu(this);
    item(pumnRect, "rectangle", Common(45, "Rectangle"), "mnitmRectangle", [this] { mnitmRectClick(0); });
    item(pumnRect, "square", Common(68, "Square"), "mnitmSquare", [this] { mnitmRectClick(1); });
    pumnEllip = new QMenu(this);
    item(pumnEllip, "ellipse", Common(46, "Ellipse"), "mnitmEllipse", [this] { mnitmCircleClick(0); });
    item(pumnEllip, "circle", DrawText(StringTable, 23, "Circle"), "mnitmCircle", [this] { mnitmCircleClick(1); });
    sbRect->setMenu(pumnRect);
    sbRect->setPopupMode(QToolButton::MenuButtonPopup);
    sbEllip->setMenu(pumnEllip);
    sbEllip->setPopupMode(QToolButton::MenuButtonPopup);
    // These handlers hang on clicked, which setChecked does not emit. view() and InitForm can
    // therefore check buttons without starting a shape again.
    connect(sbLine, &QToolButton::clicked, this, [this] { FunctionClick(sbLine); });
    connect(sbCurve, &QToolButton::clicked, this, [this] { FunctionClick(sbCurve); });
    connect(sbOut, &QToolButton::clicked, this, [this] { FunctionClick(sbOut); });
    // A press on the button itself repeats the variant last chosen from its menu: after Square the
    // tag is 1, and the button draws squares until Rectangle is chosen.
    connect(sbRect, &QToolButton::clicked, this, [this] { mnitmRectClick(pumnRectTag); });
    connect(sbEllip, &QToolButton::clicked, this, [this] { mnitmCircleClick(pumnEllipTag); });

    // Line type, fill and the pen's anchor; the line type comes first where it shows.
    rzpnlOption = Panel(this, "rzpnlOption");
    rzbtnLType = InRow(rzpnlOption, new QToolButton(rzpnlOption));
    rzbtnLType->setObjectName(QStringLiteral("rzbtnLType"));
    rzbtnLType->setToolButtonStyle(Qt::ToolButtonIconOnly);
    rzbtnLType->setIconSize(QSize(16, 16));
    pumnLType = new QMenu(this);
    mnitmSeparate = item(pumnLType, "separate", Common(70, "Separate Line"), "mnitmSeparate",
                         [this] { mnitmSeparateClick(mnitmSeparate); });
    mnitmContinuous = item(pumnLType, "continuous", Common(69, "Continuous Line"), "mnitmContinuous",
                           [this] { mnitmSeparateClick(mnitmContinuous); });
    rzbtnLType->setMenu(pumnLType);
    rzbtnLType->setPopupMode(QToolButton::InstantPopup);
    rzcbFill = InRow(rzpnlOption, new QCheckBox(rzpnlOption));
    rzcbFill->setObjectName(QStringLiteral("rzcbFill"));
    rzcbFill->setToolTip(Common(71, "Fill"));
    connect(rzcbFill, &QCheckBox::clicked, this, [this] { lFillTypeClick(); });
    imgFill = InRow(rzpnlOption, new QLabel(Common(71, "Fill"), rzpnlOption));
    EndRow(rzpnlOption);
    // Added after EndRow on purpose of place: behind the stretch the anchor picture stands at the
    // right end of the row.
    MousePanel = InRow(rzpnlOption, new QWidget(rzpnlOption));
    auto* anchor = new QHBoxLayout(MousePanel);
    anchor->setContentsMargins(1, 1, 1, 1);
    MouseImage = new QLabel(MousePanel);
    MouseImage->setObjectName(QStringLiteral("MouseImage"));
    // The anchor picture, drawn at its own size: its corners and middle are the places it offers.
    MouseImage->setFixedSize(46, 19);
    anchor->addWidget(MouseImage);
    // A QLabel has no click signal, so presses on the picture are caught in eventFilter.
    MouseImage->installEventFilter(this);

    rzpnlLength = Panel(this, "rzpnlLength");
    Label1 = InRow(rzpnlLength, new QLabel(text(10, "Line :"), rzpnlLength));
    lLength = new QLabel(Common(37, "Length"), rzpnlLength);
    lLength->hide();
    lAngle = new QLabel(Common(38, "Angle"), rzpnlLength);
    lAngle->hide();
    eLength1 = NumberBox(rzpnlLength, "eLength1", 7);
    eLength2 = NumberBox(rzpnlLength, "eLength2", 7);
    eLength2->SetBlankValue(0.0);
    eAngle = NumberBox(rzpnlLength, "eAngle", 7);
    eLength1->setToolTip(Common(37, "Length"));
    eAngle->setToolTip(Common(38, "Angle"));
    EndRow(rzpnlLength);

    rzpnlDot = Panel(this, "rzpnlDot");
    rzcbDot = InRow(rzpnlDot, new QCheckBox(text(1, "Dot"), rzpnlDot));
    rzcbDot->setObjectName(QStringLiteral("rzcbDot"));
    connect(rzcbDot, &QCheckBox::clicked, this, [this] { lDotTypeClick(); });
    lDotLength = InRow(rzpnlDot, new QLabel(Common(37, "Length"), rzpnlDot));
    eDotLength = NumberBox(rzpnlDot, "eDotLength", 3);
    lDotSpace = InRow(rzpnlDot, new QLabel(Common(55, "Gap"), rzpnlDot));
    eDotSpace = NumberBox(rzpnlDot, "eDotSpace", 3);
    EndRow(rzpnlDot);

    rzpnlPressure = Panel(this, "rzpnlPressure");
    rzcbPressure = InRow(rzpnlPressure, new QCheckBox(text(6, "Pressure"), rzpnlPressure));
    rzcbPressure->setObjectName(QStringLiteral("rzcbPressure"));
    connect(rzcbPressure, &QCheckBox::clicked, this, [this] { TaperLabelClick(); });
    StartSize = InRow(rzpnlPressure, new QSpinBox(rzpnlPressure));
    StartSize->setObjectName(QStringLiteral("StartSize"));
    StartSize->setRange(1, 50);
    EndSize = InRow(rzpnlPressure, new QSpinBox(rzpnlPressure));
    EndSize->setObjectName(QStringLiteral("EndSize"));
    EndSize->setRange(1, 50);
    EndRow(rzpnlPressure);
    // Connected only after setRange, which lifts the box from its initial 0 to 1; connected
    // earlier, that change could already reach the pen manager as a new pen size.
    connect(StartSize, &QSpinBox::valueChanged, this, [this] { StartSize_Change(); });

    // The point buttons: first point and delete for lines, the curve's input
    // order and delete for curves, the last centre for circles and ellipses.
    rzpnlButton = Panel(this, "rzpnlButton");
    rzbtFirst = InRow(rzpnlButton, new QPushButton(Common(72, "First point"), rzpnlButton));
    rzbtFirst->setObjectName(QStringLiteral("rzbtFirst"));
    connect(rzbtFirst, &QPushButton::clicked, this, [this] { rzbtFirstClick(); });
    sbInputMode1 = InRow(rzpnlButton, new QToolButton(rzpnlButton));
    sbInputMode1->setObjectName(QStringLiteral("sbInputMode1"));
    sbInputMode1->setText(text(8, "End first"));
    sbInputMode1->setCheckable(true);
    sbInputMode1->setAutoExclusive(true);
    sbInputMode1->setChecked(true);
    sbInputMode2 = InRow(rzpnlButton, new QToolButton(rzpnlButton));
    sbInputMode2->setObjectName(QStringLiteral("sbInputMode2"));
    sbInputMode2->setText(text(9, "Bend first"));
    sbInputMode2->setCheckable(true);
    sbInputMode2->setAutoExclusive(true);
    rzbtDelete = InRow(rzpnlButton, new QPushButton(text(5, "Delete point"), rzpnlButton));
    rzbtDelete->setObjectName(QStringLiteral("rzbtDelete"));
    connect(rzbtDelete, &QPushButton::clicked, this, [this] { rzbtDeleteClick(); });
    rzbtnLastCenter = InRow(rzpnlButton, new QPushButton(text(2, "Last Center"), rzpnlButton));
    rzbtnLastCenter->setObjectName(QStringLiteral("rzbtnLastCenter"));
    connect(rzbtnLastCenter, &QPushButton::clicked, this, [this] { rzbtnLastCenterClick(); });
    EndRow(rzpnlButton);
    connect(sbInputMode1, &QToolButton::clicked, this, [this] { CurveInputClick(0); });
    connect(sbInputMode2, &QToolButton::clicked, this, [this] { CurveInputClick(1); });
    rows->addStretch();

    // The filter sees a key before the edit does. LengthEdited or AngleEdited is therefore already
    // set when the edit reports its change, and TypedEditChanged can tell typing from a value
    // written by the program.
    for (TNumEdit* e : {eLength1, eLength2, eAngle, eDotLength, eDotSpace})
        e->installEventFilter(this);
    connect(eLength2, &TNumEdit::OnChange, this, [this] { editChange(); });
    for (TNumEdit* e : {eLength1, eAngle, eDotLength, eDotSpace})
        connect(e, &TNumEdit::OnChange, this, [this, e] { eLength1_Change(e); });

    DrawPopupMenu = new QMenu(this);
    const std::pair<const char*, int> entries[] = {{"Line1", 1}, {"Curve1", 2}, {"Rectangle1", 3}, {"Square1", 4},
                                                   {"Ellipse1", 5}, {"Circle1", 6}, {"Outline1", 7}};
    // The captions are paired with `entries` by position, so both arrays must keep the same order
    // and length.
    const QString captions[] = {DrawText(StringTable, 20, "Line"), DrawText(StringTable, 21, "Curve"), Common(45, "Rectangle"), Common(68, "Square"),
                                Common(46, "Ellipse"), DrawText(StringTable, 23, "Circle"), DrawText(StringTable, 22, "Outline")};
    for (int i = 0; i < 7; ++i) {
        // Copied into a constant of the loop body, so that each menu entry captures its own
        // number.
        const int tag = entries[i].second;
        QAction* a = DrawPopupMenu->addAction(captions[i], this, [this, tag] { PaletteMenuCommand(QString(), tag); });
        a->setObjectName(QString::fromLatin1(entries[i].first));
    }
    FitHeight();
}

void TDrawForm::ReadIniFile() {
    const QString folder = SettingsFolder().isEmpty() ? SettingsDir : SettingsFolder();
    Settings.Read(folder + QStringLiteral("/Draw.ini"));
}

void TDrawForm::WriteIniFile() {
    const QString folder = SettingsFolder().isEmpty() ? SettingsDir : SettingsFolder();
    // With both folders empty the path would be /Draw.ini in the root, so nothing is written then.
    if (!folder.isEmpty())
        Settings.Write(folder + QStringLiteral("/Draw.ini"));
}

void TDrawForm::InitForm() {
    LOG_SCOPE("");
    if (TMainImageForm* w = Window())
        w->NoCrossLine = false;
    PenAnchor = 5;
    DrawMousePoint(PenAnchor);
    if (TMainImageForm* w = Window()) {
        w->PenChange();  // the pen stamp of the mask button, the delete box and the depth
        if (!MaskPainting() && w->BitsPerPixel() == 8 && w->Palette && w->Palette->GetUseColor() == 251)
            rzbtnLType->setEnabled(false);
    }
    ReadIniFile();
    NumericInput = NumericApplied = AxisLock = false;
    AngleInputReq = LengthInputReq = DotInputReq = DrawState = 0;
    RunStep.Forget();
    BandShown = false;
    ClearLocate();
    // ExitForm releases the list, so each session makes its own before a shape is started.
    PointList = std::make_unique<std::vector<TBackupPointData>>();
    OpenStepFrom = 0;
    LengthEdited = AngleEdited = false;
    view();
    ShiftSquare = false;
    // The shape kept in DrawType is started through its own click handler. The tag has to be set
    // on the way, because FunctionClick derives DrawType from it: for dtSquare with a tag of 0, a
    // direct FunctionClick(sbRect) would turn the shape into a rectangle.
    switch (DrawType) {
    case dtCurve: sbCurve->setChecked(true), FunctionClick(sbCurve); break;
    case dtRectangle: mnitmRectClick(0); break;
    case dtSquare: mnitmRectClick(1); break;
    case dtEllipse: mnitmCircleClick(0); break;
    case dtCircle: mnitmCircleClick(1); break;
    case dtOutline: sbOut->setChecked(true), FunctionClick(sbOut); break;
    default: sbLine->setChecked(true), FunctionClick(sbLine); break;
    }
}

// Saves the settings, then lets go of the entered points and the outline workspace and repaints
// the design. The result is true on every path, so leaving the tool is not refused here.
bool TDrawForm::ExitForm() {
    LOG_SCOPE("");
    WriteIniFile();
    InitPointList();
    PointList.reset();
    traceWorkspace_.reset();
    ClearLocate();
    RepaintMainImage();
    if (TMainImageForm* w = Window())
        w->NoCrossLine = false;
    return true;
}

// Starts the shape of the pressed button. Usually this drops the figure being entered, but a
// change between line and curve goes on from the last point when the new shape draws continuously.
void TDrawForm::FunctionClick(QToolButton* sender) {
    LOG_SCOPE("");
    const std::uint32_t colour = ForegroundColour();
    RepaintMainImage();
    InitPointList();
    rzbtFirst->setEnabled(true);
    // -1 means that nothing is carried over and DrawState becomes 0. A change between line and
    // curve stores the state to go on with here, and it is put back at the very end, after view().
    int keptState = -1;
    // The range test depends on the order of the enumeration: rectangle and circle have to lie
    // between dtSquare and dtEllipse.
    const bool closed = DrawType >= dtSquare && DrawType <= dtEllipse;
    if (sender == sbLine) {
        if (closed)
            DrawState = 0;
        if (DrawType == dtCurve && LineMode == 1) {
            // A curve in state 2 already has a second point, for which a line has no use; state 1
            // keeps the starting point only.
            if (DrawState == 2)
                DrawState = 1;
            keptState = DrawState;
            // A solid run keeps its starting point in P1 and a dotted one in DotStart. When the
            // styles differ, the point moves to where the new shape looks for it: from a solid
            // curve to a dotted line DotStart takes P1, the other way round P1 takes DotStart.
            if (Style(dtCurve).DS != Style(dtLine).DS)
                Style(dtCurve).DS == 0 ? (void)(DotStart = P1) : (void)(P1 = DotStart);
            // InitPointList has run above, so the point the run goes on from is entered again.
            if (DrawState == 1)
                AddPointList(P1.x(), P1.y(), colour);
        }
        DrawType = dtLine;
        // Taken from PenSize() again, because the box does not follow the pen while it is hidden.
        StartSize->setValue(PenSize());
    } else if (sender == sbCurve) {
        if (closed)
            DrawState = 0;
        if (DrawType == dtLine && CurveMode == 1) {
            keptState = DrawState;
            if (Style(dtLine).DS != Style(dtCurve).DS)
                Style(dtLine).DS == 0 ? (void)(DotStart = P1) : (void)(P1 = DotStart);
            if (DrawState == 1)
                AddPointList(P1.x(), P1.y(), colour);
        }
        CurveStart = true;
        DrawType = dtCurve;
        StartSize->setValue(PenSize());
    } else if (sender == sbRect) {
        DrawType = pumnRectTag == 0 ? dtRectangle : dtSquare;
        DrawState = 0;
    } else if (sender == sbEllip) {
        DrawType = pumnEllipTag == 0 ? dtEllipse : dtCircle;
        DrawState = 0;
    } else if (sender == sbOut) {
        DrawType = dtOutline;
        DrawState = 0;
    }
    if (keptState < 0 && (sender == sbLine || sender == sbCurve))
        DrawState = 0;
    AxisLock = NumericInput = NumericApplied = false;
    AngleInputReq = LengthInputReq = DotInputReq = 0;
    view();
    if (DrawType == dtEllipse && NoEllipseCenter)
        rzbtnLastCenter->setEnabled(false);
    if (keptState >= 0)
        DrawState = keptState;
}

void TDrawForm::mnitmRectClick(int tag) {
    // Set before FunctionClick, which reads the tag to choose between rectangle and square. Tag 0
    // is the rectangle, 1 the square.
    pumnRectTag = tag;
    sbRect->setChecked(true);
    FunctionClick(sbRect);
}

void TDrawForm::mnitmCircleClick(int tag) {
    // Tag 0 is the ellipse, 1 the circle; as with rectangles, it has to be set before
    // FunctionClick reads it.
    pumnEllipTag = tag;
    sbEllip->setChecked(true);
    FunctionClick(sbEllip);
}

void TDrawForm::lFillTypeClick() {
    RepaintMainImage();
    if (rzcbFill->isChecked()) {
        FillOn = 1;
        CurrentStyle().DS = 0;  // a filled shape is never dotted
    } else {
        FillOn = 0;
    }
    InitPointList();
    view();
    // Set here as well, because view() zeroes DrawState only for separate lines and curves;
    // without it a half-made rectangle would go on with its old corner.
    DrawState = 0;
}

void TDrawForm::lDotTypeClick() {
    RepaintMainImage();
    if (rzcbDot->isChecked()) {
        CurrentStyle().DS = 1;
        // The counterpart of the rule in lFillTypeClick: switching dots on ends filling, so after
        // either click the current shape is not both filled and dotted.
        FillOn = 0;
    } else {
        CurrentStyle().DS = 0;
    }
    // A line or curve with its first point entered is not dropped by this click. The point moves
    // between P1 and DotStart, and the figure goes on in the new style.
    if (DrawState == 1 && (DrawType == dtLine || DrawType == dtCurve)) {
        if (CurrentStyle().DS == 0)
            P1 = DotStart;
        else
            DotStart = DotEnd = P1;
        eDotLength->SetValue(CurrentStyle().Dot);
        eDotSpace->SetValue(CurrentStyle().Gap);
        view();
        // view() has set DrawState to 0 if lines or curves are drawn separately; without this the
        // first point would be forgotten.
        DrawState = 1;
        return;
    }
    InitPointList();
    view();
    // A rectangle or ellipse half made starts again, as the shape buttons
    // start it: its first corner was kept for the other style only.
    if (DrawType >= dtSquare && DrawType <= dtEllipse)
        DrawState = 0;
}

void TDrawForm::TaperLabelClick() {
    TaperOn = rzcbPressure->isChecked();
    if (TaperOn) {
        // A tapered stroke is solid and never fills.
        Style(dtLine).DS = 0;
        // Both styles are cleared whatever the current shape is, since the one taper switch holds
        // for lines and curves alike.
        Style(dtCurve).DS = 0;
        FillOn = 0;
    }
    rzcbDot->setEnabled(!TaperOn);
    rzcbFill->setEnabled(!TaperOn);
    imgFill->setEnabled(!TaperOn);
    // The figure being entered is abandoned.
    RepaintMainImage();
    InitPointList();
    RunStep.Forget();
    StartSize->setValue(PenSize());
    view();
    DrawState = 0;
}

void TDrawForm::StartSize_Change() {
    // The start size is the pen's width.
    if (TPenManagerForm* pens = Pens(); pens && pens->rzsePenSize->value() != StartSize->value())
        pens->rzsePenSize->setValue(StartSize->value());
}

void TDrawForm::mnitmSeparateClick(QAction* sender) {
    const int mode = sender == mnitmSeparate ? 0 : 1;
    RepaintMainImage();
    InitPointList();
    // Line and curve each remember their own mode, so making lines continuous leaves curves as
    // they were.
    if (DrawType == dtLine)
        LineMode = mode;
    else if (DrawType == dtCurve)
        CurveMode = mode;
    view();
    DrawState = 0;
}

void TDrawForm::SetLineTypeGlyph(int mode) {
    // Any mode other than 0 and 1 leaves the button as it is.
    QAction* item = mode == 0 ? mnitmSeparate : mode == 1 ? mnitmContinuous : nullptr;
    if (!item)
        return;
    rzbtnLType->setIcon(item->icon());
    rzbtnLType->setText(item->text());
    rzbtnLType->setToolTip(item->text());
}

void TDrawForm::CurveInputClick(int mode) {
    CurveInput = mode;
    if (DrawState == 2)
        std::swap(P2, P3);
}

void TDrawForm::PlacePanels(const std::vector<QWidget*>& shown) {
    // A row that is not in the list is hidden. The order of the list does not matter, since the
    // rows keep the order in which BuildControls added them; the height is fitted afterwards
    // because the number of rows may have changed.
    for (QWidget* p : {rzplMenu, rzpnlOption, rzpnlLength, rzpnlDot, rzpnlPressure, rzpnlButton})
        p->setVisible(std::find(shown.begin(), shown.end(), p) != shown.end());
    FitHeight();
}

void TDrawForm::FitHeight() { FitWindowHeight(*this); }

// Brings the controls into line with DrawType, the line modes, the style and the fill and taper
// switches. It is more than a display routine: it also forgets RunStep and may reset DrawState or
// LineStarted, so a caller that wants to keep DrawState must set it again afterwards.
void TDrawForm::view() {
    TLineStyle& style = CurrentStyle();
    const bool lineLike = DrawType == dtLine || DrawType == dtCurve;
    const bool dotted = style.DS == 1;
    sbLine->setChecked(DrawType == dtLine);
    sbCurve->setChecked(DrawType == dtCurve);
    sbRect->setChecked(DrawType == dtSquare || DrawType == dtRectangle);
    sbEllip->setChecked(DrawType == dtCircle || DrawType == dtEllipse);
    sbOut->setChecked(DrawType == dtOutline);
    if (DrawType == dtOutline) {
        // An outline takes no options, so the shape row alone stays, and the rest of the method is
        // skipped.
        PlacePanels({rzplMenu});
        StartSize->setEnabled(false);
        EndSize->setEnabled(false);
        RunStep.Forget();
        return;
    }
    rzbtnLType->setVisible(lineLike);
    if (lineLike) {
        const int mode = DrawType == dtLine ? LineMode : CurveMode;
        // Separate figures each start afresh, hence state 0. A continuous run keeps its DrawState,
        // and for lines only LineStarted is reset.
        if (mode == 0)
            DrawState = 0;
        else if (DrawType == dtLine)
            LineStarted = 0;
        SetLineTypeGlyph(mode);
        // Among lines and curves, filling is offered only for a continuous solid line. Closed
        // shapes offer it in every case, in the branch below.
        const bool fillShown = DrawType == dtLine && mode == 1 && !dotted;
        rzcbFill->setVisible(fillShown);
        imgFill->setVisible(fillShown);
        rzcbFill->setEnabled(!TaperOn);
    } else {
        rzcbFill->setVisible(true);
        imgFill->setVisible(true);
        rzcbFill->setEnabled(true);
    }
    rzcbFill->setChecked(FillOn == 1);
    MousePanel->setVisible(DrawType != dtCircle && DrawType != dtEllipse);
    const auto text = [this](int i, const char* fallback) {
        const QString s = StringTable.GetString(i);
        return s.isEmpty() ? QString::fromLatin1(fallback) : s;
    };
    // A curve takes neither branch and leaves the label and edits as they were, which does no harm
    // because its length row is hidden further down.
    if (DrawType == dtLine) {
        Label1->setText(text(10, "Line :"));
        eAngle->show();
        eLength2->hide();
    } else if (!lineLike) {
        Label1->setText(text(DrawType == dtSquare ? 11 : DrawType == dtCircle ? 13 : 12,
                             DrawType == dtSquare ? "Side :" : DrawType == dtCircle ? "Size :" : "W x H :"));
        eAngle->hide();
        eLength2->show();
    }
    rzcbDot->setEnabled(!(lineLike && TaperOn));
    rzcbDot->setChecked(dotted);
    for (QWidget* w : {static_cast<QWidget*>(lDotLength), static_cast<QWidget*>(eDotLength),
                       static_cast<QWidget*>(lDotSpace), static_cast<QWidget*>(eDotSpace)})
        w->setVisible(dotted);
    StartSize->setVisible(rzcbPressure->isChecked());
    EndSize->setVisible(rzcbPressure->isChecked());
    StartSize->setEnabled(rzcbPressure->isChecked());
    EndSize->setEnabled(rzcbPressure->isChecked());
    std::vector<QWidget*> shown{rzplMenu, rzpnlOption};
    if (DrawType == dtLine) {
        shown.insert(shown.end(), {rzpnlLength, rzpnlDot, rzpnlPressure, rzpnlButton});
        rzbtFirst->show(), rzbtDelete->show();
        rzbtnLastCenter->hide(), sbInputMode1->hide(), sbInputMode2->hide();
    } else if (DrawType == dtCurve) {
        shown.insert(shown.end(), {rzpnlDot, rzpnlPressure, rzpnlButton});
        rzbtDelete->show(), sbInputMode1->show(), sbInputMode2->show();
        (CurveInput == 0 ? sbInputMode1 : sbInputMode2)->setChecked(true);
        rzbtFirst->hide(), rzbtnLastCenter->hide();
    } else if (DrawType == dtSquare || DrawType == dtRectangle) {
        shown.insert(shown.end(), {rzpnlLength, rzpnlDot});
    } else {
        shown.insert(shown.end(), {rzpnlLength, rzpnlDot, rzpnlButton});
        rzbtFirst->hide(), rzbtDelete->hide(), sbInputMode1->hide(), sbInputMode2->hide();
        rzbtnLastCenter->show();
        // Usable only once a centre of the same kind exists; the constructor starts with neither,
        // and circles and ellipses are tracked apart.
        rzbtnLastCenter->setEnabled(DrawType == dtCircle ? !NoCircleCenter : !NoEllipseCenter);
    }
    PlacePanels(shown);
    // Should these writes raise OnChange, TypedEditChanged returns at once as long as no key was
    // typed into an edit.
    eDotLength->SetValue(style.Dot);
    eDotSpace->SetValue(style.Gap);
    RunStep.Forget();
}

// Tells whether a number may be typed now. The dot edits take one at any time, a line or curve
// only after its first point, a closed shape only before it is begun, and an outline never. On
// false, eventFilter swallows the press.
bool TDrawForm::EditMouseDown(TNumEdit* sender) {
    bool applies = false;
    if (sender == eDotLength || sender == eDotSpace)
        applies = true;
    else if (DrawType == dtLine || DrawType == dtCurve)
        applies = DrawState != 0;
    else if (DrawType != dtOutline)
        applies = DrawState == 0;
    if (applies) {
        FocusInItsWindow(sender);
        sender->selectAll();
    }
    return applies;
}

void TDrawForm::EditKeyDown(TNumEdit* sender, int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        // Only the kind of edit is noted here, because the key has not reached the edit yet and
        // its value is still the old one. The dot edits count as lengths.
        if (sender == eAngle)
            AngleEdited = true;
        else
            LengthEdited = true;
        return;
    }
    RepaintMainImage();
    if (sender == eLength1 || sender == eLength2) {
        // Enter on a first length of 0 shows a message and returns before the focus moves, so the
        // number can be corrected on the spot. eLength2 may be 0, which is also its blank value.
        if (sender == eLength1 && eLength1->Value() == 0.0) {
            ShowText80();
            return;
        }
        TakeTypedNumber(sender);
    } else if (sender == eAngle) {
        TakeTypedNumber(sender);
    } else if (sender == eDotLength) {
        // The request number tells ApplyDotInput which edit to read: 1 is the dot length, 2 the
        // gap.
        DotInputReq = 1;
        ApplyDotInput();
    } else if (sender == eDotSpace) {
        DotInputReq = 2;
        ApplyDotInput();
    }
    // Further keys go to the design.
    if (TMainImageForm* w = Window(); w && w->iMainImage)
        FocusInItsWindow(w);
    else
        FocusInItsWindow(this);
}

void TDrawForm::TakeTypedNumber(TNumEdit* sender) {
    if (sender == eAngle) {
        AngleInputReq = 1;  // the entered points stay
    } else {
        // A line keeps its entered points when a length is typed. Any other shape gives up all
        // three, and (-1, -1) lies outside the picture, so it cannot be mistaken for a place in
        // it.
        if (DrawType != dtLine)
            P1 = P2 = P3 = QPoint(-1, -1);
        LengthInputReq = 1;
    }
    NumericInput = true;
    NumericApplied = false;
    // InputNumber takes no argument; the request and the two flags set above have to be in place
    // before the call.
    InputNumber();
}

void TDrawForm::TypedEditChanged(TNumEdit* sender) {
    // Only a key typed into the edit counts; the readout written while a line
    // is drawn must not start numeric input.
    if (!LengthEdited && !AngleEdited)
        return;
    // Cleared first: applying a size writes the other edit, which is no typing.
    LengthEdited = AngleEdited = false;
    RepaintMainImage();
    // The dot edits take their value on Enter.
    if (sender == eLength1 || sender == eLength2 || sender == eAngle) {
        // The number may arrive while it is still being typed, for instance as 1, 12 and 120, so a
        // passing value that fails must not end the input.
        try {
            TakeTypedNumber(sender);
        } catch (const std::exception&) {
            // A value that cannot be applied leaves the shape as it was.
        }
    }
}

void TDrawForm::editChange() { TypedEditChanged(eLength2); }

void TDrawForm::eLength1_Change(TNumEdit* sender) { TypedEditChanged(sender); }

void TDrawForm::ApplyDotInput() {
    if (DotInputReq == 1)
        CurrentStyle().Dot = std::max(0, eDotLength->IntValue());
    else if (DotInputReq == 2)
        CurrentStyle().Gap = std::max(0, eDotSpace->IntValue());
    // The request is used up here, and a further call changes nothing until an edit sets it again.
    DotInputReq = 0;
}

bool TDrawForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MouseImage && event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        MouseImage_MouseDown(int(m->position().x()), int(m->position().y()));
        return true;
    }
    if (auto* edit = qobject_cast<TNumEdit*>(watched)) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                edit->SetValue(edit->Value());  // takes the typed text in
                EditKeyDown(edit, key);
                // Enter ends here and is not passed on to the edit, which has already taken its
                // text in.
                return true;
            }
            // Keys without text, such as the arrows or Shift, change no number and are not counted
            // as typing. Backspace and Delete do change it and are tested by name. There is no
            // return, so the edit still receives the key.
            if (!static_cast<QKeyEvent*>(event)->text().isEmpty() || key == Qt::Key_Backspace || key == Qt::Key_Delete)
                EditKeyDown(edit, key);
        } else if (event->type() == QEvent::MouseButtonPress) {
            // Swallowing the press keeps the edit from taking the focus while a number could not
            // be applied.
            if (!EditMouseDown(edit))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TDrawForm::DrawMousePoint(int anchor) {
    // Where on the pen the cursor stands: a small square at that corner or the middle.
    const int W = MouseImage->width(), H = MouseImage->height();
    QPixmap p(W, H);
    p.fill(Qt::white);
    QPainter g(&p);
    DrawAnchorMark(g, anchor, p.size(), 6, 2);  // a 6 x 6 square, 2 in from the corners
    // The painter has to be finished before the pixmap is handed to the label, as it must not be
    // active on a pixmap that is being shared.
    g.end();
    MouseImage->setPixmap(p);
}

void TDrawForm::MouseImage_MouseDown(int x, int y) {
    if (DrawType == dtCircle || DrawType == dtEllipse)
        return;  // circles and ellipses are placed by their centre
    // The position is in the label's own pixels, 46 by 19, as eventFilter takes it from the press
    // event.
    PenAnchor = AnchorAt(MouseImage->size(), x, y, PenAnchor);
    DrawMousePoint(PenAnchor);
}

void TDrawForm::RepaintMainImage() {
    // Runs even when there is no window or picture to repaint, so callers can rely on it in every
    // case.
    ClearLocate();
    if (TMainImageForm* w = Window(); w && w->iMainImage)
        w->iMainImage->Repaint();
}

void TDrawForm::UnitChange() {}

void TDrawForm::ChoiceColor(int index, std::uint32_t) {
    // The index alone is passed on and the colour value is ignored. Neither DrawState nor the
    // point list is reset here, so a figure being entered can go on in the new colour.
    if (TPenManagerForm* pens = Pens())
        pens->SetPenColor(index);
    RepaintMainImage();
}

// The menu belongs to this form as its parent, so the caller may show it but must not delete it.
QMenu* TDrawForm::PopupMenu() { return DrawPopupMenu; }
