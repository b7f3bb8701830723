// The vector repeat panel: the tool bar's repeat button starts a repeat of
// the selected objects (a new engine, every control reset), the panel's
// controls go straight into the engine, the pointer over the design shows
// where the copies go and the click adds them; choosing another tool ends
// the repeat.
#include "tools/vector/VectorForm.h"
#include "foundation/core/NumberText.h"
#include "tools/vector/VectorPanelStack.h"
#include "tools/vector/VectorRepeatPreview.h"

#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "tools/repeat/core/RepeatLayout.h"
#include "tools/vector/core/VectorRepeat.h"
#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>


// The handlers test VectorRepeat because the panel is built once and outlives each repeat: between
// repeats the widgets exist with no engine behind them. Which signal a control uses matters as
// well, since InitVectorRepeat sets the widgets from code.
QWidget* TVectorForm::BuildVectorRepeatPanel() {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("rzpnlVectorRepeat"));
    rzcbobxRepeatMode = new QComboBox(p);
    rzcbobxRepeatMode->setObjectName(QStringLiteral("rzcbobxRepeatMode"));
    rzcbobxRepeatMode->addItems({T(231, "Normal"), T(232, "Horz. Half Drop"), T(233, "Vert. Half Drop")});
    auto* gap = new QGroupBox(T(236, "Gap"), p);
    gap->setObjectName(QStringLiteral("rzgrpbxGap"));
    auto* gapGrid = new QGridLayout(gap);
    rzcbobxGapUnit = new QComboBox(gap);
    rzcbobxGapUnit->setObjectName(QStringLiteral("rzcbobxGapUnit"));
    rzcbobxGapUnit->addItems({QStringLiteral("Dot"), QStringLiteral("Inch"), QStringLiteral("Cm")});
    gapGrid->addWidget(rzcbobxGapUnit, 0, 0, 1, 2);
    // The spin box pointer is taken by reference, so the lambda fills the member itself; edGapX
    // and edGapY must be built before the connections below use them.
    const auto gapEdit = [&](QDoubleSpinBox*& e, const char* name, const char* axis, int row) {
        e = new QDoubleSpinBox(gap);
        e->setObjectName(QLatin1String(name));
        e->setDecimals(2);
        e->setRange(-1e6, 1e6);
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
        FitToDigits(e, 7);
        gapGrid->addWidget(new QLabel(QLatin1String(axis), gap), row, 0);
        gapGrid->addWidget(e, row, 1);
    };
    gapEdit(edGapX, "edGapX", "X", 1);
    gapEdit(edGapY, "edGapY", "Y", 2);
    rzchbxUseCnt = new QCheckBox(T(234, "Count"), p);
    rzchbxUseCnt->setObjectName(QStringLiteral("rzchbxUseCnt"));
    const auto count = [&](QSpinBox*& s, const char* name) {
        s = new QSpinBox(p);
        s->setObjectName(QLatin1String(name));
        s->setRange(1, 9999);
        FitToDigits(s, 4);
    };
    count(rzspedCntX, "rzspedCntX");
    count(rzspedCntY, "rzspedCntY");
    rzchbxCutObj = new QCheckBox(T(235, "Cut Object"), p);
    rzchbxCutObj->setObjectName(QStringLiteral("rzchbxCutObj"));
    rzlblMax = new QLabel(T(237, "Max"), p);
    rzlblMax->setObjectName(QStringLiteral("rzlblMax"));
    rzcbobxHDLength = new QComboBox(p);
    rzcbobxHDLength->setObjectName(QStringLiteral("rzcbobxHDLength"));
    rzcbobxHDLength->setEditable(true);
    // The handlers go by position: item 0 is not a fixed 0 but the slot for the drop in force,
    // rewritten as it changes; item 1 is a divider; the fractions start at item 2. An entry added
    // or moved here needs the same change in rzcbobxHDLengthCloseUp.
    rzcbobxHDLength->addItems({QStringLiteral("0"), QStringLiteral("------------------"), QStringLiteral("1 / 8"),
                               QStringLiteral("1 / 4"), QStringLiteral("1 / 2"), QStringLiteral("3 / 4"),
                               QStringLiteral("7 / 8")});
    FitToDigits(rzcbobxHDLength, 6);
    rzcbobxHDLength->setToolTip(T(269, "How far the half drop moves the copies"));
    // The mode and the gap on the left, the counts and the half drop on the right.
    QGridLayout* grid = PanelGrid(p);
    grid->addWidget(rzcbobxRepeatMode, 0, 0);
    grid->addWidget(gap, 1, 0, 4, 1);
    auto* counts = new QHBoxLayout;
    counts->addWidget(rzspedCntX);
    counts->addWidget(new QLabel(QStringLiteral("x"), p));
    counts->addWidget(rzspedCntY);
    counts->addStretch();
    grid->addWidget(rzchbxUseCnt, 0, 1);
    grid->addLayout(counts, 1, 1);
    grid->addWidget(rzchbxCutObj, 2, 1);
    grid->addWidget(rzlblMax, 3, 1);
    grid->addWidget(rzcbobxHDLength, 4, 1, Qt::AlignLeft);

    // QComboBox::activated comes from the user's choice only, not from setCurrentIndex, so code
    // that sets the mode must call rzcbobxRepeatModeChange itself.
    connect(rzcbobxRepeatMode, &QComboBox::activated, this, [this] { rzcbobxRepeatModeChange(); });
    connect(rzcbobxGapUnit, &QComboBox::activated, this, [this] { rzcbobxGapUnitCloseUp(); });
    // Taken when the entry is finished, not at each keystroke, and not on setValue, so the values
    // that rzcbobxGapUnitCloseUp writes into the fields are not sent back to the engine.
    for (QDoubleSpinBox* e : {edGapX, edGapY})
        connect(e, &QDoubleSpinBox::editingFinished, this, [this, e] { edGapEntered(e); });
    connect(rzchbxUseCnt, &QCheckBox::clicked, this, [this] { rzchbxUseCntClick(); });
    connect(rzchbxCutObj, &QCheckBox::clicked, this, [this] {
        if (VectorRepeat) VectorRepeat->SetCutObject(rzchbxCutObj->isChecked());
    });
    // Unlike the other signals here, valueChanged also fires on setValue, but only when the number
    // really changes.
    connect(rzspedCntX, &QSpinBox::valueChanged, this, [this](int v) {
        if (VectorRepeat) VectorRepeat->SetCountX(v);
    });
    connect(rzspedCntY, &QSpinBox::valueChanged, this, [this](int v) {
        if (VectorRepeat) VectorRepeat->SetCountY(v);
    });
    connect(rzcbobxHDLength, &QComboBox::activated, this, [this] { rzcbobxHDLengthCloseUp(); });
    connect(rzcbobxHDLength->lineEdit(), &QLineEdit::returnPressed, this, [this] { rzcbobxHDLengthEntered(); });
    return p;
}

// Starts a repeat in a fixed order: panel, new engine, controls reset, engine initialized from the
// layer's objects, and the tool switched last. A start that fails on the way leaves ToolCode and
// ToolGroup as they were.
void TVectorForm::InitVectorRepeat() {
    LOG_SCOPE("");
    TNVector* layer = NVector();
    TVecDraw* engine = Engine();
    TMainImageForm* w = Window();
    if (!rzpnlVectorRepeat) {
        rzpnlVectorRepeat = BuildVectorRepeatPanel();
        PanelStack->AddPanel(rzpnlVectorRepeat);
    }
    // Made before the controls are reset, because the count boxes write into VectorRepeat as their
    // values change; those writes must reach the new engine, not the one it replaces.
    VectorRepeat = std::make_unique<TVectorRepeat>();
    // Every start begins from the panel's first values.
    rzcbobxRepeatMode->setCurrentIndex(0);
    rzchbxCutObj->setChecked(false);
    rzcbobxGapUnit->setCurrentIndex(0);
    edGapX->setValue(0);
    edGapY->setValue(0);
    rzspedCntX->setValue(1);
    rzspedCntY->setValue(1);
    rzchbxUseCnt->setChecked(false);
    // A box that already stood at 1 sends no signal for setValue(1), so the new engine is given
    // both counts directly.
    VectorRepeat->SetCountX(1);
    VectorRepeat->SetCountY(1);
    // setChecked does not raise clicked, so the handler is called by hand to pass the state on and
    // to enable or grey the count boxes.
    rzchbxUseCntClick();
    if (!layer || !engine || !w || !w->Bitmap() ||
        !VectorRepeat->Initialize(layer->ObjectList, engine->ActiveWindowNumber(), VecImageSize(),
                                  std::int32_t(VecResolution()))) {
        // The engine exists by now but cannot be used; dropping it makes the panel's handlers and
        // the mouse methods do nothing again.
        ExitVectorRepeat();
        return;
    }
    // Waits for Initialize, as it shows lengths read from the engine.
    rzcbobxRepeatModeChange();
    PlacePanel(rzpnlVectorRepeat);
    ToolGroup = 2;
    ToolCode = vtVectorRepeat;
    ToolButtons[vtVectorRepeat]->setChecked(true);
}

// May be called at any time, also twice in a row: the panel is put away only if it is the one
// showing, and without an engine nothing more happens. The preview's pixels go with the engine, so
// the next repeat renders its own block.
void TVectorForm::ExitVectorRepeat() {
    if (rzpnlVectorRepeat && PanelStack->currentWidget() == rzpnlVectorRepeat) PlacePanel(nullptr);
    if (!VectorRepeat) return;
    VectorRepeat.reset();
    RepeatPreview.reset();
    if (TMainImageForm* w = Window()) TVectorRepeatPreview::Hide(*w);
    RepaintDesign();
}

// The half drop controls count only in modes 1 and 2. Their texts are read from the engine after
// SetRepeatMode, so that they belong to the mode just chosen.
void TVectorForm::rzcbobxRepeatModeChange() {
    if (!VectorRepeat) return;
    const int mode = rzcbobxRepeatMode->currentIndex();
    VectorRepeat->SetRepeatMode(mode);
    rzlblMax->setEnabled(mode != 0);
    rzcbobxHDLength->setEnabled(mode != 0);
    if (mode != 0) {
        rzlblMax->setText(T(237, "Max") + QStringLiteral(" : ") + QString::number(VectorRepeat->RepeatLength));
        rzcbobxHDLength->setItemText(0, QString::number(VectorRepeat->HalfDropLength));
        rzcbobxHDLength->setCurrentIndex(0);
    }
}

void TVectorForm::rzcbobxGapUnitCloseUp() {
    if (!VectorRepeat) return;
    VectorRepeat->SetGapUnit(rzcbobxGapUnit->currentIndex());
    // The gaps are read back through the engine after the unit is set, so the fields show its
    // figures for that unit, rounded to their two decimals.
    edGapX->setValue(VectorRepeat->GetGapX());
    edGapY->setValue(VectorRepeat->GetGapY());
}

void TVectorForm::edGapEntered(QDoubleSpinBox* edit) {
    if (!VectorRepeat) return;
    // A negative gap is not taken.
    if (edit->value() < 0) {
        edit->setValue(0);
        return;
    }
    if (edit == edGapX) VectorRepeat->SetGapX(float(edit->value()));
    else VectorRepeat->SetGapY(float(edit->value()));
}

// A count and cutting exclude each other in the panel: with the count on, the two boxes are open
// and Cut Object is greyed; with it off, the reverse. The controls are set even without an engine.
void TVectorForm::rzchbxUseCntClick() {
    const bool on = rzchbxUseCnt->isChecked();
    if (VectorRepeat) VectorRepeat->SetUseCount(on);
    rzspedCntX->setEnabled(on);
    rzspedCntY->setEnabled(on);
    rzchbxCutObj->setEnabled(!on);
}

void TVectorForm::rzcbobxHDLengthCloseUp() {
    if (!VectorRepeat) return;
    int item = rzcbobxHDLength->currentIndex();
    // The divider is no value: choosing it falls back to item 0, and `item` is changed along with
    // the box so that the next test takes that path.
    if (item == 1) rzcbobxHDLength->setCurrentIndex(item = 0);
    if (item == 0) {
        VectorRepeat->SetHalfDropLength(std::int32_t(std::trunc(rzcbobxHDLength->itemText(0).toDouble())));
        return;
    }
    // Items 2 to 6 are the fractions 1/8 .. 7/8 of the repeat length.
    const std::int32_t s = RepeatDropOfItem(item - 2, VectorRepeat->RepeatLength);
    // A negative result means no drop for this item; the engine and item 0 then keep the last one.
    if (s < 0) return;
    VectorRepeat->SetHalfDropLength(s);
    rzcbobxHDLength->setItemText(0, QString::number(s));
}

// Typed text is capped at the repeat length and cut to whole dots for the engine: with a length of
// 200, 250 becomes 200, while 80.6 is shown as typed and passed on as 80. Unreadable text puts the
// drop in item 0 back in force.
void TVectorForm::rzcbobxHDLengthEntered() {
    if (!VectorRepeat) return;
    if (const std::optional<double> typed = TypedNumber(rzcbobxHDLength->currentText())) {
        const double v = std::min(*typed, double(VectorRepeat->RepeatLength));
        rzcbobxHDLength->setItemText(0, QString::number(v));
        VectorRepeat->SetHalfDropLength(std::int32_t(std::trunc(v)));
    } else {
        VectorRepeat->SetHalfDropLength(std::int32_t(std::trunc(rzcbobxHDLength->itemText(0).toDouble())));
    }
    // Selecting item 0 also rewrites the edit line, which replaces unreadable or capped text with
    // the value in force.
    rzcbobxHDLength->setCurrentIndex(0);
}

// The engine takes the pointer first, since Show asks it for the places. A block that fails to
// build is dropped, and the next move tries again.
void TVectorForm::VectorRepeatMouseMove(int x, int y) {
    TMainImageForm* w = Window();
    TVecDraw* engine = Engine();
    if (!VectorRepeat || !w || !engine) return;
    VectorRepeat->MouseMove(x, y);
    // The block is rendered once; each move lays it at the places the click fills.
    if (!RepeatPreview) {
        RepeatPreview = std::make_unique<TVectorRepeatPreview>();
        if (!RepeatPreview->Build(*engine, *VectorRepeat, *w)) {
            RepeatPreview.reset();
            return;
        }
    }
    RepeatPreview->Show(*VectorRepeat, *w);
}

// Run comes before ExitVectorRepeat, which destroys the engine it works with, and the tool is
// changed only once the repeat is over.
void TVectorForm::VectorRepeatMouseDown() {
    TVecDraw* engine = Engine();
    if (!VectorRepeat || !engine) return;
    VectorRepeat->Run(*engine);
    ExitVectorRepeat();
    ChooseTool(vtObjectEdit);
    // The press ran the repeat, a step of its own: a drag that goes on from
    // it selects, as one begun off the selection does, and moves or sizes
    // nothing in a second step the press never armed.
    engine->DragMode = 0;
}
