// The vector repeat panel: the tool bar's repeat button starts a repeat of
// the selected objects (a new engine, every control reset), the panel's
// controls go straight into the engine, the pointer over the design shows
// where the copies go and the click adds them; choosing another tool ends
// the repeat.
#include "tools/vector/VectorForm.h"
#include "tools/vector/VectorRepeatPreview.h"

#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "tools/repeat/core/RepeatLayout.h"
#include "tools/vector/core/VectorRepeat.h"
#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>


QWidget* TVectorForm::BuildVectorRepeatPanel() {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("rzpnlVectorRepeat"));
    p->resize(204, 139);
    p->hide();
    rzcbobxRepeatMode = new QComboBox(p);
    rzcbobxRepeatMode->setObjectName(QStringLiteral("rzcbobxRepeatMode"));
    rzcbobxRepeatMode->addItems({T(231, "Normal"), T(232, "Horz. Half Drop"), T(233, "Vert. Half Drop")});
    rzcbobxRepeatMode->setGeometry(5, 11, 83, 21);
    auto* gap = new QGroupBox(T(236, "Gap"), p);
    gap->setObjectName(QStringLiteral("rzgrpbxGap"));
    gap->setGeometry(5, 34, 85, 93);
    rzcbobxGapUnit = new QComboBox(gap);
    rzcbobxGapUnit->setObjectName(QStringLiteral("rzcbobxGapUnit"));
    rzcbobxGapUnit->addItems({QStringLiteral("Dot"), QStringLiteral("Inch"), QStringLiteral("Cm")});
    rzcbobxGapUnit->setGeometry(10, 15, 69, 21);
    const auto gapEdit = [&](QDoubleSpinBox*& e, const char* name, const char* axis, int y) {
        auto* l = new QLabel(QLatin1String(axis), gap);
        l->setGeometry(10, y, 20, 21);
        e = new QDoubleSpinBox(gap);
        e->setObjectName(QLatin1String(name));
        e->setDecimals(2);
        e->setRange(-1e6, 1e6);
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
        e->setGeometry(36, y, 43, 21);
    };
    gapEdit(edGapX, "edGapX", "X", 40);
    gapEdit(edGapY, "edGapY", "Y", 67);
    rzchbxUseCnt = new QCheckBox(T(234, "Count"), p);
    rzchbxUseCnt->setObjectName(QStringLiteral("rzchbxUseCnt"));
    rzchbxUseCnt->setGeometry(93, 13, 91, 15);
    const auto count = [&](QSpinBox*& s, const char* name, int x) {
        s = new QSpinBox(p);
        s->setObjectName(QLatin1String(name));
        s->setRange(1, 9999);
        s->setGeometry(x, 34, 48, 21);
    };
    count(rzspedCntX, "rzspedCntX", 94);
    count(rzspedCntY, "rzspedCntY", 152);
    rzchbxCutObj = new QCheckBox(T(235, "Cut Object"), p);
    rzchbxCutObj->setObjectName(QStringLiteral("rzchbxCutObj"));
    rzchbxCutObj->setGeometry(93, 63, 107, 21);
    rzlblMax = new QLabel(T(237, "Max"), p);
    rzlblMax->setObjectName(QStringLiteral("rzlblMax"));
    rzlblMax->setGeometry(93, 86, 100, 21);
    rzcbobxHDLength = new QComboBox(p);
    rzcbobxHDLength->setObjectName(QStringLiteral("rzcbobxHDLength"));
    rzcbobxHDLength->setEditable(true);
    rzcbobxHDLength->addItems({QStringLiteral("0"), QStringLiteral("------------------"), QStringLiteral("1 / 8"),
                               QStringLiteral("1 / 4"), QStringLiteral("1 / 2"), QStringLiteral("3 / 4"),
                               QStringLiteral("7 / 8")});
    rzcbobxHDLength->setGeometry(93, 107, 100, 21);

    connect(rzcbobxRepeatMode, &QComboBox::activated, this, [this] { rzcbobxRepeatModeChange(); });
    connect(rzcbobxGapUnit, &QComboBox::activated, this, [this] { rzcbobxGapUnitCloseUp(); });
    for (QDoubleSpinBox* e : {edGapX, edGapY})
        connect(e, &QDoubleSpinBox::editingFinished, this, [this, e] { edGapEntered(e); });
    connect(rzchbxUseCnt, &QCheckBox::clicked, this, [this] { rzchbxUseCntClick(); });
    connect(rzchbxCutObj, &QCheckBox::clicked, this, [this] {
        if (VectorRepeat) VectorRepeat->SetCutObject(rzchbxCutObj->isChecked());
    });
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

void TVectorForm::InitVectorRepeat() {
    LOG_SCOPE("");
    TNVector* layer = NVector();
    TVecDraw* engine = Engine();
    TMainImageForm* w = Window();
    if (!rzpnlVectorRepeat) rzpnlVectorRepeat = BuildVectorRepeatPanel();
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
    VectorRepeat->SetCountX(1);
    VectorRepeat->SetCountY(1);
    rzchbxUseCntClick();
    if (!layer || !engine || !w || !w->Bitmap() ||
        !VectorRepeat->Initialize(layer->ObjectList, engine->ActiveWindowNumber(), VecImageSize(),
                                  std::int32_t(VecResolution()))) {
        ExitVectorRepeat();
        return;
    }
    rzcbobxRepeatModeChange();
    for (auto& [kind, panel] : Panels) panel->hide();
    PlacePanel(rzpnlVectorRepeat);
    rzpnlVectorRepeat->raise();
    ToolGroup = 2;
    ToolCode = vtVectorRepeat;
    ToolButtons[vtVectorRepeat]->setChecked(true);
}

void TVectorForm::ExitVectorRepeat() {
    if (rzpnlVectorRepeat) rzpnlVectorRepeat->hide();
    if (!VectorRepeat) return;
    VectorRepeat.reset();
    RepeatPreview.reset();
    if (TMainImageForm* w = Window()) TVectorRepeatPreview::Hide(*w);
    RepaintDesign();
}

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
    if (item == 1) rzcbobxHDLength->setCurrentIndex(item = 0);
    if (item == 0) {
        VectorRepeat->SetHalfDropLength(std::int32_t(std::trunc(rzcbobxHDLength->itemText(0).toDouble())));
        return;
    }
    // Items 2 to 6 are the fractions 1/8 .. 7/8 of the repeat length.
    const std::int32_t s = RepeatDropOfItem(item - 2, VectorRepeat->RepeatLength);
    if (s < 0) return;
    VectorRepeat->SetHalfDropLength(s);
    rzcbobxHDLength->setItemText(0, QString::number(s));
}

void TVectorForm::rzcbobxHDLengthEntered() {
    if (!VectorRepeat) return;
    bool number = false;
    double v = rzcbobxHDLength->currentText().toDouble(&number);
    if (number) {
        v = std::min(v, double(VectorRepeat->RepeatLength));
        rzcbobxHDLength->setItemText(0, QString::number(v));
        VectorRepeat->SetHalfDropLength(std::int32_t(std::trunc(v)));
    } else {
        VectorRepeat->SetHalfDropLength(std::int32_t(std::trunc(rzcbobxHDLength->itemText(0).toDouble())));
    }
    rzcbobxHDLength->setCurrentIndex(0);
}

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

void TVectorForm::VectorRepeatMouseDown() {
    TVecDraw* engine = Engine();
    if (!VectorRepeat || !engine) return;
    VectorRepeat->Run(*engine);
    ExitVectorRepeat();
    ChooseTool(vtObjectEdit);
}
