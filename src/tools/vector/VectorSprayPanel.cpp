// The spray panel of the vector tool window: three sub-panels in one place,
// chosen by the "Outline", "Spray" and "Motive" buttons. The outline
// sub-panel makes outline copies of the selected path at a margin; the spray
// sub-panel's controls are what the spray engine reads while a spray path is
// drawn (the window is the engine's TVecSprayHost). Its values are kept in
// VectorSpray.ini between runs.
#include "tools/vector/VectorForm.h"
#include "tools/vector/VectorPanelStack.h"

#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "foundation/core/ProgramPaths.h"
#include "tools/vector/core/VectorSettings.h"
#include "vector/VectorServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <tuple>

namespace {

// Carries values between the panel's controls, the settings file and the spray engine. Handlers
// push the chosen shape and the click count into engine->Spray, SprayControls() hands the control
// values out, and the Spray... drawing calls pass on to the image window's feedback.
// BuildSprayPanel() has to run first, since several handlers use its widgets without a check.
// SpraySettingsChanged links the handlers to SaveSpraySettings(), which writes only when it is
// set.
constexpr double kCmPerInchFactor = 0.3937007874015748;  // inches in a centimetre
// Indexes into kShapes in BuildSprayPanel(): "Circle" is item 4 and "Three-point curve" item 6.
// Reordering that list means changing these as well.
constexpr int kCircleShape = 4, kCurveShape = 6;
constexpr int kMaxCopies = 50;
constexpr int kTextMarginOutOfRange = 155;
constexpr int kTextSelectToOutline = 273;

// A number box of the panel: no range of its own (the handlers keep the
// values), `decimals` places, Enter reported through `entered`.
QDoubleSpinBox* NumberEdit(QWidget* parent, const char* name, int decimals, double value) {
    auto* e = new QDoubleSpinBox(parent);
    e->setObjectName(QLatin1String(name));
    e->setDecimals(decimals);
    // A QDoubleSpinBox starts with the range 0 to 99.99 and clamps setValue() to it, so the range
    // is widened before the value goes in.
    e->setRange(-1e9, 1e9);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setValue(value);
    FitToDigits(e, 6);
    return e;
}

} // namespace

QString TVectorForm::SpraySettingsPath() { return QDir(SettingsDir).filePath(QStringLiteral("VectorSpray.ini")); }

// The widgets made here get their starting values before their signals are connected, so filling
// them runs none of the handlers, which use controls created further down.
QWidget* TVectorForm::BuildSprayPanel() {
    auto* p = new QWidget(this);
    SprayPanel = p;
    QGridLayout* grid = PanelGrid(p);
    auto* group = new QButtonGroup(p);
    // Each row holds the address of a member pointer, through which the loop stores the button it
    // makes. The row number is the tag: group id, grid column and argument of SprayItemClick().
    const struct {
        QToolButton** button;
        const char* name;
        int text;
        const char* fallback;
    } tabs[] = {{&sbSprayOutline, "sbSprayOutline", 173, "Outline"},
                {&sbSprayImage, "sbSprayImage", 174, "Spray"},
                {&sbSprayMotive, "sbSprayMotive", 175, "Motive"}};
    for (int tag = 0; tag < 3; ++tag) {
        auto* b = new QToolButton(p);
        b->setObjectName(QLatin1String(tabs[tag].name));
        b->setText(T(tabs[tag].text, tabs[tag].fallback));
        b->setCheckable(true);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        group->addButton(b, tag);
        grid->addWidget(b, 0, tag);
        *tabs[tag].button = b;
        connect(b, &QToolButton::clicked, this, [this, tag] { SprayItemClick(tag); });
    }
    // setChecked() emits no clicked(), so SprayItemClick() does not run here. The matching state,
    // outline shown and the other two hidden, is made by hand at the end of the method.
    sbSprayOutline->setChecked(true);
    // The three sub-panels in one place under the buttons: only the chosen one shows.
    const auto subPanel = [p, grid](const char* name) {
        auto* w = new QWidget(p);
        w->setObjectName(QLatin1String(name));
        grid->addWidget(w, 1, 0, 1, 3);
        auto* sub = new QGridLayout(w);
        sub->setContentsMargins(0, 0, 0, 0);
        sub->setHorizontalSpacing(4);
        sub->setVerticalSpacing(3);
        return std::pair{w, sub};
    };
    const auto label = [this](QWidget* parent, const char* name, int text, const char* fallback) {
        auto* l = new QLabel(T(text, fallback), parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };

    QGridLayout* sub = nullptr;
    std::tie(pnOutline, sub) = subPanel("pnOutline");
    edCount = NumberEdit(pnOutline, "edCount", 0, 1);
    edMargin = NumberEdit(pnOutline, "edMargin", 2, 1);
    // lbMargin names the margin's unit, after its box.
    lbMargin = label(pnOutline, "lbMargin", 177, "Cm");
    btOutlineRun = new QPushButton(T(178, "Run"), pnOutline);
    btOutlineRun->setObjectName(QStringLiteral("btOutlineRun"));
    connect(btOutlineRun, &QPushButton::clicked, this, [this] { btOutlineRunClick(); });
    sub->addWidget(label(pnOutline, "lbCount", 176, "Count"), 0, 0);
    sub->addWidget(edCount, 0, 1);
    sub->addWidget(label(pnOutline, "lbMarginCaption", 264, "Margin"), 1, 0);
    sub->addWidget(edMargin, 1, 1);
    sub->addWidget(lbMargin, 1, 2);
    sub->addWidget(btOutlineRun, 0, 3, 2, 1);

    std::tie(pnSpray, sub) = subPanel("pnSpray");
    ShapeComboBox = new QComboBox(pnSpray);
    ShapeComboBox->setObjectName(QStringLiteral("ShapeComboBox"));
    static const char* const kShapes[] = {"Free-hand path", "Straight line", "Horizontal or vertical line",
                                          "Rectangle",      "Circle",        "Ellipse",
                                          "Three-point curve"};
    // Text ids run on with the list: item 4, "Circle", takes text 166, and the positions below go
    // on from 169.
    for (int i = 0; i < 7; ++i) ShapeComboBox->addItem(T(162 + i, kShapes[i]));
    PositionComboBox = new QComboBox(pnSpray);
    PositionComboBox->setObjectName(QStringLiteral("PositionComboBox"));
    static const char* const kPositions[] = {"On the path", "To one side", "To the other side", "With mirror image"};
    for (int i = 0; i < 4; ++i) PositionComboBox->addItem(T(169 + i, kPositions[i]));
    rzcbUseCount = new QCheckBox(T(181, "Use Count"), pnSpray);
    rzcbUseCount->setObjectName(QStringLiteral("rzcbUseCount"));
    rzcbUseCount->setChecked(true);
    checkboxContinue = new QCheckBox(T(182, "Continuous"), pnSpray);
    checkboxContinue->setObjectName(QStringLiteral("checkboxContinue"));
    // Belongs to the three-point curve alone, so it starts hidden; ShapeComboBoxChange() and
    // SprayItemClick() show it when that shape is chosen.
    checkboxContinue->hide();
    // The count or the spacing (CmLabel names its unit) shows, as the check box says.
    CountLabel = label(pnSpray, "CountLabel", 176, "Count");
    CountEdit = NumberEdit(pnSpray, "CountEdit", 2, 5);
    lbSpacing = label(pnSpray, "lbSpacing", 265, "Spacing");
    CmEdit = NumberEdit(pnSpray, "CmEdit", 2, 0);
    CmLabel = label(pnSpray, "CmLabel", 177, "Cm");
    // Hidden to agree with rzcbUseCount, which starts checked.
    for (QWidget* w : std::initializer_list<QWidget*>{lbSpacing, CmEdit, CmLabel}) w->hide();
    sbRun = new QPushButton(T(178, "Run"), pnSpray);
    sbRun->setObjectName(QStringLiteral("sbRun"));
    sbRun->hide();
    // Stays disabled until SprayRunEnabled(true) is called.
    sbRun->setEnabled(false);
    sub->addWidget(label(pnSpray, "lbMethod", 179, "Method"), 0, 0);
    sub->addWidget(ShapeComboBox, 0, 1, 1, 3);
    sub->addWidget(label(pnSpray, "lbPosition", 180, "Position"), 1, 0);
    sub->addWidget(PositionComboBox, 1, 1, 1, 3);
    sub->addWidget(rzcbUseCount, 2, 0, 1, 2);
    sub->addWidget(checkboxContinue, 2, 2, 1, 2);
    sub->addWidget(CountLabel, 3, 0);
    sub->addWidget(CountEdit, 3, 1);
    sub->addWidget(lbSpacing, 4, 0);
    sub->addWidget(CmEdit, 4, 1);
    sub->addWidget(CmLabel, 4, 2);
    sub->addWidget(sbRun, 3, 3, 2, 1);
    connect(ShapeComboBox, &QComboBox::currentIndexChanged, this, [this] { ShapeComboBoxChange(); });
    // clicked() comes only from the user, so LoadSpraySettings() can set this box without running
    // the handler and therefore swaps the count and spacing controls itself. currentIndexChanged
    // and valueChanged also fire when code changes the value.
    connect(rzcbUseCount, &QCheckBox::clicked, this, [this] { rzcbUseCountClick(); });
    connect(CountEdit, &QDoubleSpinBox::valueChanged, this, [this] { CountEditChange(); });
    connect(checkboxContinue, &QCheckBox::clicked, this, [this] { checkboxContinueClick(); });
    connect(sbRun, &QPushButton::clicked, this, [this] { sbRunClick(); });
    for (QDoubleSpinBox* e : {CmEdit, CountEdit})
        connect(e, &QDoubleSpinBox::editingFinished, this, [this, e] {
            // editingFinished() comes on Enter and also when the box loses the focus. A box left
            // with Tab no longer has the focus here, so only Enter gets through.
            if (e->hasFocus()) SprayEditEntered();
        });

    std::tie(pnMotive, sub) = subPanel("pnMotive");
    BuildMotivePanel(pnMotive);
    pnSpray->hide();
    pnMotive->hide();
    return p;
}

// Gives a snapshot by value, so later edits do not reach a copy already taken. Before the panel is
// built the defaults of TSprayControls go back; ShapeComboBox stands for all the controls read
// here, as they are made together.
TSprayControls TVectorForm::SprayControls() const {
    TSprayControls c;
    if (!ShapeComboBox) return c;
    c.Shape = ShapeComboBox->currentIndex();
    c.Position = PositionComboBox->currentIndex();
    c.UseCount = rzcbUseCount->isChecked();
    c.Count = CountEdit->value();
    // The bare number in the box. What it measures depends on the shape (the circle's label reads
    // degrees) and on the unit, so both travel with it.
    c.Length = CmEdit->value();
    c.Continuous = checkboxContinue->isChecked();
    c.Unit = VecUnit();
    return c;
}

void TVectorForm::SprayCurve(QPoint p, int mode) {
    if (TMainImageForm* w = Window()) w->SetFeedbackCurve(p, mode);
}

int TVectorForm::SprayCurveCount() const {
    const TMainImageForm* w = Window();
    return w ? w->GetFeedbackPointCount() : 0;
}

// Picks the window's feedback call by the kind of band; a and b go on as given, not sorted into
// left-top and right-bottom. The switch has no default, so a kind added later draws nothing until
// it gets a case.
void TVectorForm::SprayShapeBand(const TSprayBand& band) {
    TMainImageForm* w = Window();
    if (!w) return;
    const QPoint a = band.a, b = band.b;
    switch (band.Kind) {
    case TSprayBand::None: w->ClearFeedback(true); break;
    case TSprayBand::Line: w->SetFeedbackLines(a, b, 1); break;
    case TSprayBand::Rectangle: w->SetFeedbackRect(a.x(), a.y(), b.x(), b.y(), 1); break;
    case TSprayBand::Ellipse: w->SetFeedbackEllipse(a.x(), a.y(), b.x(), b.y(), 1); break;
    }
}

void TVectorForm::SprayRunEnabled(bool enabled) {
    if (sbRun) sbRun->setEnabled(enabled);
}

// Switches the visible sub-panel and the tool together. They have to agree, because UnitChange()
// refreshes the spray spacing only while ToolCode is vtSprayImage.
void TVectorForm::SprayItemClick(int tag) {
    LOG_SCOPE("");
    SpraySettingsChanged = true;
    TNVector* layer = NVector();
    // The three lie in one place: only the chosen one shows.
    pnOutline->setVisible(tag == 0);
    pnSpray->setVisible(tag == 1);
    pnMotive->setVisible(tag == 2);
    if (tag == 0) {
        pnOutline->raise();
        ToolCode = vtSprayOutline;
        // Run here for its effect on the engine: it sets SprayClicks back to 0, so a spray path
        // begun earlier does not go on under the outline tool.
        ShapeComboBoxChange();
    } else if (tag == 1) {
        if (layer && layer->HasSelection) ToolGroup = 2;
        pnSpray->raise();
        checkboxContinue->setVisible(ShapeComboBox->currentIndex() == kCurveShape);
        sbRun->hide();
        ToolCode = vtSprayImage;
    } else {
        pnMotive->raise();
        ToolCode = vtMotifSpray;
        MotiveModeComboBoxCloseUp();
    }
    PlacePanel(SprayPanel);
}

// Converts the margin to whole pixels, tests it against the window's size, then makes the copies
// or warns. A missing layer, engine or window ends the call silently, before any message.
void TVectorForm::btOutlineRunClick() {
    LOG_SCOPE("");
    TNVector* layer = NVector();
    TVecDraw* engine = Engine();
    TMainImageForm* w = Window();
    if (!layer || !engine || !w) return;
    // The outline is drawn round the selected objects: with none, the user is told.
    if (!layer->HasSelection) {
        platform::MessageDlg(T(kTextSelectToOutline, "Select the objects to outline first: click them with the object tool, then Run."),
                             platform::mtInformation, platform::mbOKOnly);
        return;
    }
    const std::int32_t n = std::int32_t(std::trunc(edCount->value()));
    const double v = edMargin->value();
    const int unit = VecUnit();
    const double dpi = VecResolution();
    // Unit 0 is taken as pixels, 1 as inches, the rest as centimetres. At 300 dpi a typed 1.5
    // gives 1, 450 or 177 pixels (300 * 1.5 * 0.3937 = 177.17). Less than one pixel becomes 0 and
    // fails the test below.
    const double margin = unit == 0 ? std::trunc(v) : unit == 1 ? std::trunc(dpi * v) : std::trunc(dpi * v * kCmPerInchFactor);
    // Twice the longer side of the window's frame: 1200 x 800 gives 2400, and the margin has to
    // stay below that.
    const double limit = 2.0 * std::max(w->frameGeometry().width(), w->frameGeometry().height());
    // Tested before the cast to std::int32_t: the box takes numbers up to 1e9, which as inches
    // would not fit.
    if (margin > 0 && margin < limit) {
        engine->MakeOutlineByMarginFromCenter(n, std::int32_t(margin),
                                              QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    } else {
        // The limit in the window's unit, to two decimals.
        const double shown = unit == 0 ? limit : unit == 1 ? std::trunc(limit / std::trunc(dpi)) : limit / (dpi * kCmPerInchFactor);
        // A limit of 1000 pixels at 300 dpi is 8.4667 cm and is shown as 8.47.
        const double rounded = std::round(shown * 100.0) / 100.0;
        platform::TMessageRequest request;
        request.type = platform::mtWarning;
        request.caption = QStringLiteral("Warning");
        request.text = T(kTextMarginOutOfRange, "The margin is out of range") + QStringLiteral(" (1 ~ ") +
                       QString::number(rounded, 'g', 15) + QStringLiteral(")");
        platform::PresentMessage(request);
    }
    RepaintDesign();
}

// Runs on a change of the list, by the user or by LoadSpraySettings(), and directly from
// SprayItemClick(). The controls are adjusted even without an engine; the rest needs one.
void TVectorForm::ShapeComboBoxChange() {
    SpraySettingsChanged = true;
    const int shape = ShapeComboBox->currentIndex();
    if (shape == kCircleShape) {
        CmLabel->setText(T(183, "Deg"));
        CmEdit->setValue(90);
    } else {
        CmLabel->setText(T(177, "Cm"));
    }
    checkboxContinue->setVisible(shape == kCurveShape);
    sbRun->setVisible(shape == kCurveShape);
    TVecDraw* engine = Engine();
    if (!engine) return;
    // Set before the calls below, so that whatever they read of it is the new shape.
    engine->Spray.SprayShape = std::int8_t(shape);
    engine->Spray.DrawSprayShapeXor(0, 0, 0, 0);
    engine->Spray.MakeSprayPoints({0, 0}, {0, 0}, {0, 0});
    engine->Spray.SprayClicks = 0;
    RepaintDesign();
}

// Count and spacing exclude each other, so their controls are switched in opposite senses.
// SprayUnitChange() then puts the engine's spacing into CmEdit, except for the circle.
void TVectorForm::rzcbUseCountClick() {
    SpraySettingsChanged = true;
    const bool count = rzcbUseCount->isChecked();
    CmEdit->setVisible(!count);
    CmLabel->setVisible(!count);
    lbSpacing->setVisible(!count);
    CountEdit->setVisible(count);
    CountLabel->setVisible(count);
    SprayUnitChange();
}

void TVectorForm::UnitChange() {
    const std::int32_t unit = VecUnit();
    const QString name = TMainImageForm::GetUnitName(unit);
    if (lbMargin) lbMargin->setText(name);
    if (ToolCode == vtSprayImage) SprayUnitChange();
    if (lbMotiveGap) lbMotiveGap->setText(name);
    // The gap keeps its length: its box shows it in the new unit.
    if (eMotiveGap && unit != MotiveGapUnit) {
        // Pixels are the common measure: the number goes from the old unit to pixels and from
        // there to the new unit.
        const double pixels = MotiveGapInPixels(eMotiveGap->value(), MotiveGapUnit, VecResolution());
        eMotiveGap->setValue(MotiveGapInUnit(pixels, unit, VecResolution()));
    }
    // Has to follow the conversion, which still needs the old unit. It names the unit the number
    // in eMotiveGap stands in, and loading and saving rely on that.
    MotiveGapUnit = unit;
}

void TVectorForm::SprayUnitChange() {
    TVecDraw* engine = Engine();
    if (!engine || !CmLabel) return;
    const int unit = VecUnit();
    // The circle's box holds an angle, which a change of unit does not touch, so the number is
    // left alone.
    if (ShapeComboBox->currentIndex() == kCircleShape) {
        CmLabel->setText(T(183, "Deg"));
        return;
    }
    CmLabel->setText(TMainImageForm::GetUnitName(unit));
    // The spacing's dots are at 160 per inch, as the engine takes them.
    const double dots = engine->Spray.SprayLimitDot;
    // 80 dots show as 80 in pixels, 0.5 in inches and 1.27 in centimetres (80 / 62.99).
    CmEdit->setValue(unit == 0 ? dots : unit == 1 ? dots / 160.0 : dots / (160.0 * kCmPerInchFactor));
}

void TVectorForm::CountEditChange() {
    SpraySettingsChanged = true;
    // Truncated for the test only: 0.5 counts as 0 and becomes 1, 2.5 stays 2.5, 50.7 becomes 50.
    // setValue() fires this handler again, but that ends at once, since setting an equal value
    // emits nothing.
    const double c = std::trunc(CountEdit->value());
    if (c <= 0) CountEdit->setValue(1);
    else if (c >= kMaxCopies) CountEdit->setValue(kMaxCopies);
}

void TVectorForm::checkboxContinueClick() {
    TVecDraw* engine = Engine();
    const bool on = checkboxContinue->isChecked();
    sbRun->setVisible(on);
    if (!engine) return;
    engine->Spray.SprayClicks = 0;
    SprayCurve({0, 0}, 0);
    // Only switching on empties the list, so a continuous spray starts without earlier pieces;
    // switching off leaves it as it is.
    if (on) engine->Spray.ClearSprayList();
}

void TVectorForm::sbRunClick() {
    TVecDraw* engine = Engine();
    if (!engine) return;
    // The preview of a next piece is no piece drawn.
    if (checkboxContinue->isChecked()) engine->Spray.DropSprayPreview();
    // Tested after DropSprayPreview(), so it judges what that call leaves. With fewer than two
    // points nothing is run and the click count stays as it was.
    if (engine->Spray.SprayPath.size() < 2) return;
    engine->Spray.RunSpray();
    // RunSpray() takes no arguments and works from the engine's own state, so the feedback and the
    // click count are reset only after it.
    SprayCurve({0, 0}, 0);
    engine->Spray.SprayClicks = 0;
    UpdateControls();
}

void TVectorForm::SprayEditEntered() {
    if (TVecDraw* engine = Engine()) engine->Spray.CheckSprayCount();
    // Moving the focus makes the box emit editingFinished() a second time; the hasFocus() test in
    // BuildSprayPanel() keeps that from coming back here.
    if (TMainImageForm* w = Window()) w->setFocus();
}

void TVectorForm::LoadSpraySettings() {
    if (!ShapeComboBox) return;
    const TVectorSpraySettings s = TVectorSpraySettings::Read(SpraySettingsPath());
    // A stored count or margin of 0 or less is replaced by 1.
    edCount->setValue(s.OutlineCount > 0 ? s.OutlineCount : 1);
    edMargin->setValue(s.OutlineMargin > 0 ? s.OutlineMargin : 1);
    // The shape goes in before the spacing: a change to the circle fires ShapeComboBoxChange(),
    // which puts 90 into CmEdit and would overwrite a spacing set earlier. The clamp turns a
    // stored 9 into item 6 and -1 into item 0.
    ShapeComboBox->setCurrentIndex(std::clamp(s.ShapeIndex, 0, ShapeComboBox->count() - 1));
    PositionComboBox->setCurrentIndex(std::clamp(s.PositionIndex, 0, PositionComboBox->count() - 1));
    rzcbUseCount->setChecked(s.UseCount);
    // Only the value in use is restored; the hidden box keeps what it had, and a spacing of 0 or
    // less is ignored.
    if (s.UseCount) CountEdit->setValue(s.Count);
    else if (s.Spacing > 0) CmEdit->setValue(s.Spacing);
    CmEdit->setVisible(!s.UseCount);
    CmLabel->setVisible(!s.UseCount);
    lbSpacing->setVisible(!s.UseCount);
    CountEdit->setVisible(s.UseCount);
    CountLabel->setVisible(s.UseCount);
    MotiveModeComboBox->setCurrentIndex(std::clamp(s.MotiveMode, 0, MotiveModeComboBox->count() - 1));
    eMotiveCount->setValue(s.MotiveCount);
    // The settings keep the gap in dots; the box shows it in its unit.
    eMotiveGap->setValue(MotiveGapInUnit(s.MotiveGap, MotiveGapUnit, VecResolution()));
    eMotiveProportion->setValue(s.MotiveProportion);
    cbMotiveCurveConti->setChecked(s.MotiveCurveContinuous);
    // Filling the controls fires handlers that set this flag. Clearing it last keeps a mere load
    // from causing a write.
    SpraySettingsChanged = false;
}

void TVectorForm::SaveSpraySettings() {
    if (!ShapeComboBox || !SpraySettingsChanged) return;
    // Read first, so that any setting not assigned below keeps its stored value.
    TVectorSpraySettings s = TVectorSpraySettings::Read(SpraySettingsPath());
    s.OutlineCount = edCount->value();
    s.OutlineMargin = edMargin->value();
    s.ShapeIndex = ShapeComboBox->currentIndex();
    s.PositionIndex = PositionComboBox->currentIndex();
    s.UseCount = rzcbUseCount->isChecked();
    s.Count = CountEdit->value();
    s.Spacing = CmEdit->value();
    s.MotiveMode = MotiveModeComboBox->currentIndex();
    s.MotiveCount = eMotiveCount->value();
    // Stored in pixels, not in the box's unit, so the file can be loaded while another unit is
    // chosen.
    s.MotiveGap = MotiveGapInPixels(eMotiveGap->value(), MotiveGapUnit, VecResolution());
    s.MotiveProportion = eMotiveProportion->value();
    s.MotiveCurveContinuous = cbMotiveCurveConti->isChecked();
    s.Write(SpraySettingsPath());
    SpraySettingsChanged = false;
}

void TVectorForm::SprayMouseDown(int x, int y) {
    TVecDraw* engine = Engine();
    if (!engine) return;
    engine->Spray.SprayMouseDown(x, y);
    // Read after the engine has handled the press: at 0 no path is under way and the design is
    // repainted; in the middle of a path the repaint is left out.
    if (engine->Spray.SprayClicks == 0) RepaintDesign();
}
