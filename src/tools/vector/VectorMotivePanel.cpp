// The motif sub-panel of the spray panel: the motif list window's button,
// the current motif's icon, the drawing mode of the motif path and how the
// motifs are laid along it. While a motif is chosen, the paths drawn carry
// it (VectorMotifDrawing.cpp), laid by the placing set here (MotiveSettings).
#include "tools/vector/VectorForm.h"
#include "foundation/ScreenPlace.h"
#include "tools/vector/VectorPanelStack.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "image/window/MainImageForm.h"
#include "tools/vector/VecMotiveForm.h"
#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

namespace {

// Position of "Three-point curve" in the mode list. It must follow any change to the order of
// kModes and kCodes.
constexpr int kCurveMode = 6;
// Upper limit of the ratio in percent, so a motif path is given a factor of 10 at most.
constexpr double kMaxProportion = 1000;

} // namespace

// The panel must come with a QGridLayout already set, since the cast does not check it. The
// widgets are children of the panel, which deletes them with itself.
void TVectorForm::BuildMotivePanel(QWidget* panel) {
    auto* grid = static_cast<QGridLayout*>(panel->layout());
    sbMotiveList = new QToolButton(panel);
    sbMotiveList->setObjectName(QStringLiteral("sbMotiveList"));
    sbMotiveList->setText(T(184, "List"));
    sbMotiveList->setToolTip(T(268, "The motif list window"));
    connect(sbMotiveList, &QToolButton::clicked, this, [this] { sbMotiveListClick(); });
    MotiveImage = new QLabel(panel);
    MotiveImage->setObjectName(QStringLiteral("MotiveImage"));
    MotiveImage->setMinimumSize(50, 50);
    MotiveImage->setStyleSheet(QStringLiteral("background: white"));
    MotiveModeComboBox = new QComboBox(panel);
    MotiveModeComboBox->setObjectName(QStringLiteral("MotiveModeComboBox"));
    // The order is shared with kCodes in MotiveModeComboBoxCloseUp, and the captions take the text
    // numbers 162 to 168 in turn. Moving an entry means moving all three.
    static const char* const kModes[] = {"Free-hand path", "Straight line", "Horizontal or vertical line",
                                         "Rectangle",      "Circle",        "Ellipse",
                                         "Three-point curve"};
    for (int i = 0; i < 7; ++i) MotiveModeComboBox->addItem(T(162 + i, kModes[i]));
    // activated comes only from the user's choice, also when the same entry is picked again;
    // setting the index from code does not switch the tool.
    connect(MotiveModeComboBox, &QComboBox::activated, this, [this] { MotiveModeComboBoxCloseUp(); });
    const auto radio = [&](QRadioButton*& r, const char* name, int text, const char* fallback, int row) {
        r = new QRadioButton(T(text, fallback), panel);
        r->setObjectName(QLatin1String(name));
        grid->addWidget(r, row, 1);
    };
    radio(rbMotiveMax, "rbMotiveMax", 185, "Original", 1);
    radio(rbMotiveCount, "rbMotiveCount", 176, "Count", 2);
    radio(rbMotiveGap, "rbMotiveGap", 186, "Gap", 3);
    radio(rbMotiveProportion, "rbMotiveProportion", 187, "Ratio", 4);
    rbMotiveMax->setChecked(true);
    // Count and Gap also change the selected motif paths at once. For paths drawn later,
    // PrepareMotiveSpray reads all the radio buttons.
    connect(rbMotiveCount, &QRadioButton::clicked, this, [this] { MotiveModeClick(1); });
    connect(rbMotiveGap, &QRadioButton::clicked, this, [this] { MotiveModeClick(2); });
    const auto edit = [&](QDoubleSpinBox*& e, const char* name, int decimals, double value, int row) {
        e = new QDoubleSpinBox(panel);
        e->setObjectName(QLatin1String(name));
        e->setDecimals(decimals);
        // The range is wide on purpose: the box itself refuses next to nothing, and the limits are
        // applied where the value is used.
        e->setRange(-1e9, 1e9);
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
        e->setValue(value);
        FitToDigits(e, 6);
        grid->addWidget(e, row, 2);
        QDoubleSpinBox* self = e;
        connect(e, &QDoubleSpinBox::editingFinished, this, [this, self] {
            // editingFinished comes on Enter and again when the box loses the focus. Only Enter
            // still finds the focus here, so clicking elsewhere does not change the selected
            // paths.
            if (self->hasFocus()) MotiveEditEntered(self);
        });
    };
    edit(eMotiveCount, "eMotiveCount", 0, 5, 2);
    edit(eMotiveGap, "eMotiveGap", 2, 100, 3);
    edit(eMotiveProportion, "eMotiveProportion", 0, 100, 4);
    // The gap starts at 100 dots; the tool's start shows it in the design's unit.
    lbMotiveGap = new QLabel(TMainImageForm::GetUnitName(0), panel);
    lbMotiveGap->setObjectName(QStringLiteral("lbMotiveGap"));
    cbMotiveCurveConti = new QCheckBox(T(182, "Continuous"), panel);
    cbMotiveCurveConti->setObjectName(QStringLiteral("cbMotiveCurveConti"));
    cbMotiveCurveConti->hide();
    grid->addWidget(sbMotiveList, 0, 0);
    grid->addWidget(MotiveModeComboBox, 0, 1, 1, 3);
    grid->addWidget(MotiveImage, 1, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(lbMotiveGap, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("%"), panel), 4, 3);
    grid->addWidget(cbMotiveCurveConti, 5, 0, 1, 4);
}

// Both the outline spray tool and its motif button must be checked. The lookup uses find because
// operator[] would add an empty entry for a missing tool and cannot be used in a const method.
bool TVectorForm::MotiveSprayOn() const {
    const auto spray = ToolButtons.find(vtSprayOutline);
    return spray != ToolButtons.end() && spray->second && spray->second->isChecked() && sbSprayMotive &&
           sbSprayMotive->isChecked();
}

void TVectorForm::ChooseMotiveSpray() {
    if (MotiveSprayOn()) return;
    ToolButtons[vtSprayOutline]->click();
    sbSprayMotive->click();
}

void TVectorForm::sbMotiveListClick() {
    LOG_SCOPE("");
    if (VecMotiveForm) {
        VecMotiveForm->setVisible(!VecMotiveForm->isVisible());
        if (!VecMotiveForm->isVisible()) return;
    } else {
        VecMotiveForm = std::make_unique<TVecMotiveForm>(*this);
        VecMotiveForm->InitForm();
        // Beside the work, clear of the bars, the design and this window.
        PlaceBesideWork(*VecMotiveForm, VecMotiveForm->size());
        VecMotiveForm->show();
    }
    // Reached only when the list has just been shown; hiding it returns earlier and leaves the
    // tool as it is.
    ChooseMotiveSpray();
}

void TVectorForm::MotiveModeComboBoxCloseUp() {
    SpraySettingsChanged = true;
    ToolGroup = 1;
    // As in EndLineOrCurve, Begin2 and CreateStep go back to their start, so a line still open is
    // not carried on by the newly chosen tool.
    if (TNVector* layer = NVector()) layer->Begin2 = true;
    CreateStep = 0;
    ZKeyDown = false;
    const int mode = MotiveModeComboBox->currentIndex();
    static const int kCodes[] = {vtFreeDraw, vtLine, vtLine, vtRectangle, vtCircle, vtEllipse, vtCurve};
    // With nothing chosen the index is -1, which the clamp turns into 0, the free-hand path.
    ToolCode = kCodes[std::clamp(mode, 0, 6)];
    if (mode == 1 || mode == 2) LineMode = 1;
    // Modes 1 and 2 both use vtLine; this flag, otherwise set by holding Z, tells them apart. It
    // is cleared above so that it does not linger when another mode is picked.
    if (mode == 2) ZKeyDown = true;
    if (mode == kCurveMode) LineMode = 2;
    cbMotiveCurveConti->setVisible(mode == kCurveMode);
    RepaintDesign();
}

void TVectorForm::MotiveModeClick(int mode) {
    TNVector* layer = NVector();
    TVecDraw* engine = Engine();
    if (!layer || !engine) return;
    // Only selected objects with children that belong to the active window are changed. The mode
    // is 1 for count and 2 for gap, as in PrepareMotiveSpray.
    for (auto& o : layer->ObjectList)
        if (o && o->Selected && o->Children && o->BelongsTo(engine->ActiveWindowNumber())) o->MotiveMode = mode;
    RepaintDesign();
}

void TVectorForm::MotiveEditEntered(QDoubleSpinBox* edit) {
    TNVector* layer = NVector();
    TVecDraw* engine = Engine();
    if (!layer || !engine) return;
    const auto eachMotif = [&](const auto& change) {
        for (auto& o : layer->ObjectList)
            if (o && o->Selected && o->Children && o->BelongsTo(engine->ActiveWindowNumber())) change(*o);
    };
    // The first selected motif path, whose other value the panel shows back.
    const TVecData* first = nullptr;
    eachMotif([&first](TVecData& o) { first = first ? first : &o; });
    if (edit == eMotiveCount) {
        if (std::trunc(edit->value()) == 0) edit->setValue(5);
        const int n = int(std::trunc(edit->value()));
        eachMotif([n](TVecData& o) { o.MotiveCount = n; });
        if (first) eMotiveGap->setValue(MotiveGapInUnit(first->MotiveGap, VecUnit(), VecResolution()));
    } else if (edit == eMotiveGap) {
        if (float(edit->value()) == 0) edit->setValue(100);
        // The box holds the gap in the design's unit, the objects hold it in dots, so it is
        // converted on the way in and back again for display.
        const double dots = MotiveGapInPixels(float(edit->value()), VecUnit(), VecResolution());
        eachMotif([dots](TVecData& o) { o.MotiveGap = dots; });
        if (first) eMotiveCount->setValue(first->MotiveCount);
    } else {
        if (float(edit->value()) == 0) edit->setValue(100);
        if (edit->value() > kMaxProportion) edit->setValue(kMaxProportion);
        // Objects store a factor, not a percentage: 150 becomes 1.5, and 1500 is first cut to 1000
        // and becomes 10.
        const double p = float(edit->value()) * 0.01;
        eachMotif([p](TVecData& o) { o.MotiveProportion = p; });
    }
    SpraySettingsChanged = true;
    RepaintDesign();
    // Handing the focus to the image window makes the box signal editingFinished once more; the
    // focus test in BuildMotivePanel drops that second call.
    if (TMainImageForm* w = Window()) w->setFocus();
}

void TVectorForm::PrepareMotiveSpray() {
    // Until BuildMotivePanel has run there are no controls to read, and MotiveSettings keeps its
    // values.
    if (!rbMotiveCount) return;
    // The panel's values for the motif paths drawn next.
    MotiveSettings.mode = rbMotiveCount->isChecked() ? 1 : rbMotiveGap->isChecked() ? 2 : 0;
    // At least one motif is laid: an entry of 0 or -3 counts as 1.
    MotiveSettings.count = std::max(1, int(std::trunc(eMotiveCount->value())));
    MotiveSettings.gapPixels = MotiveGapInPixels(eMotiveGap->value(), VecUnit(), VecResolution());
    // The ratio box counts only while Ratio is chosen, held to 1 to 1000 percent. Ratio shares
    // mode 0 with Original, so this value alone sets the two apart.
    MotiveSettings.proportionPercent =
        rbMotiveProportion->isChecked() ? std::clamp(eMotiveProportion->value(), 1.0, kMaxProportion) : 100.0;
}

void TVectorForm::ShowMotiveIcon(const TSelvanBitmap& icon) {
    if (!MotiveImage || !icon.IsAllocated()) return;
    QImage image(icon.Width, icon.Height, QImage::Format_BGR888);
    // The icon must hold three bytes a pixel in blue, green, red order. Rows are copied one by one
    // because QImage pads each to a multiple of four bytes: a width of 50 gives 150 bytes of
    // pixels in a row of 152.
    for (int y = 0; y < icon.Height; ++y) std::copy_n(icon.Handle.Row(y), 3 * icon.Width, image.scanLine(y));
    MotiveImage->setPixmap(QPixmap::fromImage(image).scaled(MotiveImage->size(), Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation));
}
