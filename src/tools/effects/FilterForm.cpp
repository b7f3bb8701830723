#include "tools/effects/FilterForm.h"

#include "foundation/FormText.h"
#include "foundation/StatusProgress.h"
#include "tools/effects/core/FilterPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

using namespace platform;

TFilterForm* FilterForm = nullptr;

namespace {

constexpr int kClientWidth = 432;
constexpr int kBoxWidth = 201, kBoxHeight = 177;
// The dialog's frame: its outer heights below are the client's plus this.
constexpr int kFrameHeight = 34;

const QStringList kDirections = {"North", "North-East", "East", "South-East", "South", "South-West", "West",
                                 "North-West"};

QStringList FilterChoices(int kind) {
    switch (kind) {
    case efGradient: return kDirections;
    case efLaplacian: return {"Filter1", "Filter2", "Filter3", "Diagonal", "Horizontal", "Vertical"};
    case efSobel:
    case efPrewitt: return {"Horizontal", "Vertical"};
    case efShiftDifference: return {"Diagonal", "Horizontal", "Vertical"};
    case efLineSegment: return {"Horizontal", "Vertical", "Left to Right Diagonal", "Right to Left Diagonal"};
    default: return {};
    }
}

struct TValueColumn {
    const char* caption;
    int low, high, tick;
};

// The value column of kinds 0 to 8.
const TValueColumn kValueColumns[] = {
    {"&Low", 0, 255, 255},   {"&Threshold", 0, 255, 255},  {"&Levels per color plane", 2, 64, 64},
    {"&Tile size", 2, 64, 64}, {"&Sample size", 2, 255, 255}, {"&Sample size", 2, 100, 100},
    {"&Percentage", -1000, 1000, 1000}, {"&Level", 0, 1000, 1000}, {"D&epth", 0, 1000, 500},
};

QImage PictureOf(const TRgbPixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0)
        return {};
    return QImage(pixels.bgr.data(), pixels.width, pixels.height, pixels.width * 3, QImage::Format_BGR888)
        .convertToFormat(QImage::Format_RGB32);
}

QColor ColourOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

void PaintShape(QFrame* shape, const QColor& colour) {
    shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour.name()));
}

QSpinBox* ColourSpin(QWidget* parent, const char* name, int x, int y) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, 255);
    box->setGeometry(x, y, 52, 22);
    SelectAllOnClick(box);
    return box;
}

QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w = 22) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 22);
    return label;
}

} // namespace

TFilterPreviewBox::TFilterPreviewBox(TFilterForm* form, QWidget* parent) : QWidget(parent), form_(form) {
    setFixedSize(kBoxWidth, kBoxHeight);
}

void TFilterPreviewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The box's ground: a cross hatch in the button face colour.
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(rect(), QBrush(palette().color(QPalette::Button).darker(115), Qt::DiagCrossPattern));
    if (!picture_ || picture_->isNull())
        return;
    const TPreviewPlacement p = PreviewPlacement(size(), picture_->size(), form_->ViewOrigin,
                                                 form_->spdbtnRealSizeView->isChecked());
    if (!p.target.isEmpty())
        painter.drawImage(p.target, *picture_, p.source);
}

void TFilterPreviewBox::mousePressEvent(QMouseEvent* event) { form_->PreviewMouseDown(event->position().toPoint()); }

void TFilterPreviewBox::mouseMoveEvent(QMouseEvent* event) {
    form_->PreviewMouseMove(event->position().toPoint(), event->buttons() & Qt::LeftButton);
}

void TFilterPreviewBox::mouseReleaseEvent(QMouseEvent* event) { form_->PreviewMouseUp(event->position().toPoint()); }

TFilterForm::TFilterForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FilterForm"));
    setFixedSize(kClientWidth, 542);

    const auto viewButton = [this](const char* name, const char* text, int x) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(QLatin1String(text));
        button->setCheckable(true);
        button->setGeometry(x, 8, 40, 24);
        return button;
    };
    spdbtnRealSizeView = viewButton("spdbtnRealSizeView", "1:1", 8);
    spdbtnFullSizeView = viewButton("spdbtnFullSizeView", "Full", 52);
    spdbtnRealSizeView->setChecked(true);
    // One group in which both may be up: pressing one up leaves the other up.
    connect(spdbtnRealSizeView, &QToolButton::clicked, this, [this](bool down) {
        if (down)
            spdbtnFullSizeView->setChecked(false);
        spdbtnRealSizeViewClick();
    });
    connect(spdbtnFullSizeView, &QToolButton::clicked, this, [this](bool down) {
        if (down)
            spdbtnRealSizeView->setChecked(false);
        spdbtnFullSizeViewClick();
    });

    rzlbBefore = Caption(this, QStringLiteral("Before"), 10, 36, 100);
    rzlbBefore->setObjectName(QStringLiteral("rzlbBefore"));
    rzlbAfter = Caption(this, QStringLiteral("After"), 220, 36, 100);
    rzlbAfter->setObjectName(QStringLiteral("rzlbAfter"));
    const auto box = [this](const char* panel, const char* name, int x) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QLatin1String(panel));
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Sunken);
        frame->setGeometry(x, 58, kBoxWidth + 4, kBoxHeight + 4);
        auto* paint = new TFilterPreviewBox(this, frame);
        paint->setObjectName(QLatin1String(name));
        paint->move(2, 2);
        return paint;
    };
    paintbxBefore = box("rzpnlBefore", "paintbxBefore", 8);
    paintbxAfter = box("rzpnlAfter", "paintbxAfter", 218);

    rzgrpbxFilterValue = new QGroupBox(QStringLiteral("Filter Value"), this);
    rzgrpbxFilterValue->setObjectName(QStringLiteral("rzgrpbxFilterValue"));
    rzgrpbxFilterValue->setGeometry(8, 248, 320, 56);
    rzedFirstValue = new QLineEdit(rzgrpbxFilterValue);
    rzedFirstValue->setObjectName(QStringLiteral("rzedFirstValue"));
    rzedFirstValue->setGeometry(8, 24, 56, 22);
    trackbarFirstValue = new QSlider(Qt::Horizontal, rzgrpbxFilterValue);
    trackbarFirstValue->setObjectName(QStringLiteral("trackbarFirstValue"));
    trackbarFirstValue->setGeometry(72, 18, 240, 32);
    trackbarFirstValue->setTickPosition(QSlider::TicksAbove);

    rzgrpbxHigh = new QGroupBox(QStringLiteral("&High"), this);
    rzgrpbxHigh->setObjectName(QStringLiteral("rzgrpbxHigh"));
    rzgrpbxHigh->setGeometry(8, 312, 320, 56);
    rzedHigh = new QLineEdit(rzgrpbxHigh);
    rzedHigh->setObjectName(QStringLiteral("rzedHigh"));
    rzedHigh->setGeometry(8, 24, 56, 22);
    trackbarHigh = new QSlider(Qt::Horizontal, rzgrpbxHigh);
    trackbarHigh->setObjectName(QStringLiteral("trackbarHigh"));
    trackbarHigh->setGeometry(72, 18, 240, 32);
    trackbarHigh->setTickPosition(QSlider::TicksAbove);
    trackbarHigh->setRange(0, 255);
    trackbarHigh->setTickInterval(255);

    rzlbSecondValue = Caption(this, QStringLiteral("Before"), 16, 377, 110);
    rzlbSecondValue->setObjectName(QStringLiteral("rzlbSecondValue"));
    rzcombobxSecondValue = new QComboBox(this);
    rzcombobxSecondValue->setObjectName(QStringLiteral("rzcombobxSecondValue"));
    rzcombobxSecondValue->setGeometry(128, 374, 200, 24);
    // The label's key (Alt and its underlined letter) goes to the list.
    rzlbSecondValue->setBuddy(rzcombobxSecondValue);

    rzgrpbxColors = new QGroupBox(QStringLiteral("Colors"), this);
    rzgrpbxColors->setObjectName(QStringLiteral("rzgrpbxColors"));
    rzgrpbxColors->setGeometry(8, 400, 320, 80);
    const auto check = [this](const char* name, const char* text, int x) {
        auto* box = new QCheckBox(QLatin1String(text), rzgrpbxColors);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(x, 18, 70, 20);
        return box;
    };
    rzchkbxRed = check("rzchkbxRed", "Red", 10);
    rzchkbxGreen = check("rzchkbxGreen", "Green", 90);
    rzchkbxBlue = check("rzchkbxBlue", "Blue", 170);
    const auto colourRow = [this](const char* text, int y, QFrame*& shape, QSpinBox*& r, QSpinBox*& g, QSpinBox*& b,
                                  const char* names[3]) {
        QLabel* label = Caption(rzgrpbxColors, QLatin1String(text), 8, y, 34);
        shape = new QFrame(rzgrpbxColors);
        shape->setGeometry(42, y + 2, 18, 18);
        Caption(rzgrpbxColors, QStringLiteral("R :"), 66, y);
        r = ColourSpin(rzgrpbxColors, names[0], 88, y);
        Caption(rzgrpbxColors, QStringLiteral("G :"), 146, y);
        g = ColourSpin(rzgrpbxColors, names[1], 168, y);
        Caption(rzgrpbxColors, QStringLiteral("B :"), 226, y);
        b = ColourSpin(rzgrpbxColors, names[2], 248, y);
        label->setBuddy(r);
    };
    const char* inNames[3] = {"rzspinedInR", "rzspinedInG", "rzspinedInB"};
    const char* outNames[3] = {"rzspinedOutR", "rzspinedOutG", "rzspinedOutB"};
    colourRow("&In :", 38, shInColor, rzspinedInR, rzspinedInG, rzspinedInB, inNames);
    colourRow("&Out :", 58, shOutColor, rzspinedOutR, rzspinedOutG, rzspinedOutB, outNames);
    shInColor->setObjectName(QStringLiteral("shInColor"));
    shOutColor->setObjectName(QStringLiteral("shOutColor"));

    rzgrpbxGrayScale = new QGroupBox(QStringLiteral("Red + Green + Blue must equal 1000. "), this);
    rzgrpbxGrayScale->setObjectName(QStringLiteral("rzgrpbxGrayScale"));
    rzgrpbxGrayScale->setGeometry(8, 248, 320, 56);
    const auto greySpin = [this](const char* name, const char* text, int x) {
        Caption(rzgrpbxGrayScale, QLatin1String(text), x, 24);
        auto* box = new QSpinBox(rzgrpbxGrayScale);
        box->setObjectName(QLatin1String(name));
        box->setRange(0, 100);
        box->setGeometry(x + 24, 24, 64, 22);
        SelectAllOnClick(box);
        return box;
    };
    rzspinedGrayScaleR = greySpin("rzspinedGrayScaleR", "R :", 8);
    rzspinedGrayScaleG = greySpin("rzspinedGrayScaleG", "G :", 110);
    rzspinedGrayScaleB = greySpin("rzspinedGrayScaleB", "B :", 212);

    rzbitbtnOK = new QPushButton(QStringLiteral("OK"), this);
    rzbitbtnOK->setObjectName(QStringLiteral("rzbitbtnOK"));
    rzbitbtnOK->setDefault(true);
    rzbitbtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    rzbitbtnCancel->setObjectName(QStringLiteral("rzbitbtnCancel"));
    for (QPushButton* b : {rzbitbtnOK, rzbitbtnCancel})
        b->setGeometry(340, 0, 84, 26);
    rzbitbtnOK->move(340, 248);
    rzbitbtnCancel->move(340, 280);
    connect(rzbitbtnOK, &QPushButton::clicked, this, &TFilterForm::rzbitbtnOKClick);
    connect(rzbitbtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    SelectAllOnClick(rzedFirstValue);
    SelectAllOnClick(rzedHigh);
    connect(rzedFirstValue, &QLineEdit::returnPressed, this, &TFilterForm::rzedFirstValueKeyDown);
    connect(rzedHigh, &QLineEdit::returnPressed, this, &TFilterForm::rzedHighKeyDown);
    connect(trackbarFirstValue, &QSlider::valueChanged, this, &TFilterForm::trackbarFirstValueChange);
    connect(trackbarHigh, &QSlider::valueChanged, this, &TFilterForm::trackbarHighChange);
    connect(rzcombobxSecondValue, &QComboBox::currentIndexChanged, this, &TFilterForm::rzcombobxSecondValueChange);
    connect(rzchkbxRed, &QCheckBox::clicked, this, [this](bool on) { rzchkbxColourClick(kChannelRed, on); });
    connect(rzchkbxGreen, &QCheckBox::clicked, this, [this](bool on) { rzchkbxColourClick(kChannelGreen, on); });
    connect(rzchkbxBlue, &QCheckBox::clicked, this, [this](bool on) { rzchkbxColourClick(kChannelBlue, on); });
    for (QSpinBox* s : {rzspinedInR, rzspinedInG, rzspinedInB, rzspinedOutR, rzspinedOutG, rzspinedOutB})
        connect(s, &QSpinBox::valueChanged, this, &TFilterForm::rzspinedRGBChange);
    for (QSpinBox* s : {rzspinedGrayScaleR, rzspinedGrayScaleG, rzspinedGrayScaleB})
        connect(s, &QSpinBox::valueChanged, this, [this, s] { rzspinedGrayScaleChange(s); });
    FilterForm = this;
}

TFilterForm::~TFilterForm() {
    if (FilterForm == this)
        FilterForm = nullptr;
}

QString TFilterForm::Title(int kind) {
    static const char* const kTitles[] = {
        "Intensity Detect", "Solarize", "Posterize", "Mosaic", "Average", "Median", "Sharpen", "Add Noise",
        "Emboss", "Gradient Filter", "Laplacian Filter", "Sobel Filter", "Prewitt Filter",
        "Shift and Difference Filter", "Line Segment Filter", "Gray Scale Filter"};
    return kind >= 0 && kind < int(std::size(kTitles)) ? QString::fromLatin1(kTitles[kind]) : QString();
}

void TFilterForm::InitFilter(int kind, TEffectParams* record, const TRgbPixels* source) {
    filling_ = true;
    if (record && kind >= efIntensityDetect && kind <= efGrayScale) {
        FilterKind = kind;
        record_ = record;
        work_ = *record;
        work_.effect = kind;
        setWindowTitle(Title(kind));
        if (kind <= efEmboss) {
            const TValueColumn& v = kValueColumns[kind];
            rzgrpbxFilterValue->setTitle(QString::fromLatin1(v.caption));
            trackbarFirstValue->setRange(v.low, v.high);
            trackbarFirstValue->setTickInterval(v.tick);
            const int value = kind == efIntensityDetect ? work_.low : work_.value;
            trackbarFirstValue->setValue(value);
            rzedFirstValue->setText(QString::number(value));
        }
        rzcombobxSecondValue->clear();
        if (kind == efIntensityDetect) {
            rzcombobxSecondValue->addItems({QStringLiteral("Gray Scale"), QStringLiteral("RGB")});
            rzcombobxSecondValue->setCurrentIndex(work_.channel == 0 ? 0 : 1);
            rzedHigh->setText(QString::number(work_.high));
            trackbarHigh->setValue(work_.high);
            rzchkbxRed->setChecked(work_.channel & kChannelRed);
            rzchkbxGreen->setChecked(work_.channel & kChannelGreen);
            rzchkbxBlue->setChecked(work_.channel & kChannelBlue);
            rzgrpbxColors->setEnabled(work_.channel != 0);
            ShowColours(work_.channel != 0);
        } else if (kind == efAddNoise || kind == efEmboss) {
            rzlbSecondValue->setText(kind == efAddNoise ? QStringLiteral("&Channel") : QStringLiteral("&Direction"));
            rzcombobxSecondValue->addItems(kind == efAddNoise ? QStringList{"Master", "Red", "Green", "Blue"}
                                                              : kDirections);
            rzcombobxSecondValue->setCurrentIndex(work_.valueB);
        } else if (kind >= efGradient && kind <= efLineSegment) {
            rzlbSecondValue->setText(QStringLiteral("Filter &value"));
            rzcombobxSecondValue->addItems(FilterChoices(kind));
            rzcombobxSecondValue->setCurrentIndex(work_.value - FirstFilterNumber(kind));
        } else if (kind == efGrayScale) {
            for (QSpinBox* s : {rzspinedGrayScaleR, rzspinedGrayScaleG, rzspinedGrayScaleB})
                s->setMaximum(1000);
            rzspinedGrayScaleR->setValue(work_.red);
            rzspinedGrayScaleG->setValue(work_.green);
            rzspinedGrayScaleB->setValue(work_.blue);
        }
        if (source) {
            pixels_ = *source;
            source_ = PictureOf(pixels_);
        }
        ApplyLayout(kind);
    }
    filling_ = false;
    paintbxBefore->SetPicture(&source_);
    paintbxAfter->SetPicture(&after_);
    PaintBefore();
    PaintAfter(true);
}

void TFilterForm::ApplyLayout(int kind) {
    struct TLayout {
        int height;
        bool value, high, list, colours, grey;
        int valueTop, highTop, labelTop, listTop, coloursTop, okTop, cancelTop;
    };
    static constexpr TLayout kA{516, true, true, true, true, false, 248, 312, 377, 374, 400, 280, 312};
    static constexpr TLayout kB{348, true, false, false, false, false, 248, 312, 377, 374, 400, 248, 280};
    static constexpr TLayout kC{372, true, false, true, false, false, 248, 312, 313, 310, 400, 264, 296};
    static constexpr TLayout kD{337, false, false, true, false, false, 248, 312, 265, 262, 400, 240, 272};
    static constexpr TLayout kE{346, false, false, false, false, true, 248, 312, 377, 374, 400, 256, 280};
    const TLayout& l = kind == efIntensityDetect ? kA
                       : kind <= efSharpen       ? kB
                       : kind <= efEmboss        ? kC
                       : kind <= efLineSegment   ? kD
                                                 : kE;
    setFixedSize(kClientWidth, l.height - kFrameHeight);
    rzgrpbxFilterValue->setVisible(l.value);
    rzgrpbxHigh->setVisible(l.high);
    rzlbSecondValue->setVisible(l.list);
    rzcombobxSecondValue->setVisible(l.list);
    rzgrpbxColors->setVisible(l.colours);
    rzgrpbxGrayScale->setVisible(l.grey);
    rzgrpbxFilterValue->move(8, l.valueTop);
    rzgrpbxHigh->move(8, l.highTop);
    rzlbSecondValue->move(16, l.labelTop);
    rzcombobxSecondValue->move(128, l.listTop);
    rzgrpbxColors->move(8, l.coloursTop);
    rzgrpbxGrayScale->move(8, 248);
    rzbitbtnOK->move(340, l.okTop);
    rzbitbtnCancel->move(340, l.cancelTop);
}

void TFilterForm::ShowColours(bool rgb) {
    const QColor face = palette().color(QPalette::Button);
    PaintShape(shInColor, rgb ? ColourOf(work_.inside) : face);
    PaintShape(shOutColor, rgb ? ColourOf(work_.outside) : face);
    if (!rgb)
        return;
    const bool was = filling_;
    filling_ = true;
    rzspinedInR->setValue(GetRValue(work_.inside));
    rzspinedInG->setValue(GetGValue(work_.inside));
    rzspinedInB->setValue(GetBValue(work_.inside));
    rzspinedOutR->setValue(GetRValue(work_.outside));
    rzspinedOutG->setValue(GetGValue(work_.outside));
    rzspinedOutB->setValue(GetBValue(work_.outside));
    filling_ = was;
}

void TFilterForm::ReadFilterControls() {
    if (filling_ || !record_)
        return;
    const int kind = FilterKind;
    if (kind == efIntensityDetect) {
        work_.low = trackbarFirstValue->value();
        work_.high = trackbarHigh->value();
    } else if (kind <= efSharpen) {
        work_.value = trackbarFirstValue->value();
    } else if (kind <= efEmboss) {
        work_.value = trackbarFirstValue->value();
        work_.valueB = rzcombobxSecondValue->currentIndex();
    } else if (kind <= efLineSegment) {
        work_.value = std::uint16_t(rzcombobxSecondValue->currentIndex() + FirstFilterNumber(kind));
    } else {
        work_.red = rzspinedGrayScaleR->value();
        work_.green = rzspinedGrayScaleG->value();
        work_.blue = rzspinedGrayScaleB->value();
    }
    PaintAfter(true);
}

void TFilterForm::ValueEntered(QLineEdit* edit, QSlider* bar) {
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    if (ok && v >= bar->minimum() && v <= bar->maximum())
        bar->setValue(v);
    else
        edit->setText(QString::number(bar->value()));
}

void TFilterForm::rzedFirstValueKeyDown() { ValueEntered(rzedFirstValue, trackbarFirstValue); }
void TFilterForm::rzedHighKeyDown() { ValueEntered(rzedHigh, trackbarHigh); }

void TFilterForm::trackbarFirstValueChange() {
    if (filling_)
        return;
    rzedFirstValue->setText(QString::number(trackbarFirstValue->value()));
    ReadFilterControls();
}

void TFilterForm::trackbarHighChange() {
    if (filling_)
        return;
    rzedHigh->setText(QString::number(trackbarHigh->value()));
    ReadFilterControls();
}

void TFilterForm::rzcombobxSecondValueChange() {
    if (filling_)
        return;
    if (FilterKind == efIntensityDetect) {
        if (rzcombobxSecondValue->currentIndex() == 0) {
            rzgrpbxColors->setEnabled(false);
            work_.channel = 0;
        } else {
            rzgrpbxColors->setEnabled(true);
            work_.channel = (rzchkbxRed->isChecked() ? kChannelRed : 0) |
                            (rzchkbxGreen->isChecked() ? kChannelGreen : 0) |
                            (rzchkbxBlue->isChecked() ? kChannelBlue : 0);
        }
        // The stored colours show again (grey shapes in the grey mode).
        ShowColours(rzcombobxSecondValue->currentIndex() == 1);
    }
    ReadFilterControls();
}

void TFilterForm::rzchkbxColourClick(int flag, bool checked) {
    if (FilterKind == efIntensityDetect)
        work_.channel = checked ? (work_.channel | flag) : (work_.channel & ~flag);
    ReadFilterControls();
}

void TFilterForm::rzspinedRGBChange() {
    if (filling_)
        return;
    const auto take = [](QSpinBox* r, QSpinBox* g, QSpinBox* b, COLORREF& colour, QFrame* shape) {
        for (QSpinBox* s : {r, g, b})
            if (s->value() < 0 || s->value() > 255)
                return;
        colour = RGB(std::uint8_t(r->value()), std::uint8_t(g->value()), std::uint8_t(b->value()));
        PaintShape(shape, ColourOf(colour));
    };
    take(rzspinedInR, rzspinedInG, rzspinedInB, work_.inside, shInColor);
    take(rzspinedOutR, rzspinedOutG, rzspinedOutB, work_.outside, shOutColor);
    ReadFilterControls();
}

void TFilterForm::rzspinedGrayScaleChange(QSpinBox* changed) {
    if (filling_)
        return;
    int others = 0;
    for (QSpinBox* s : {rzspinedGrayScaleR, rzspinedGrayScaleG, rzspinedGrayScaleB})
        if (s != changed)
            others += s->value();
    changed->setMaximum(std::max(0, 1000 - others));
    ReadFilterControls();
}

void TFilterForm::rzbitbtnOKClick() {
    if (record_)
        *record_ = work_;
    accept();
}

void TFilterForm::PaintBefore() { paintbxBefore->update(); }

void TFilterForm::PaintAfter(bool recompute) {
    if (pixels_.width <= 0)
        return;
    if (recompute) {
        // The whole area again with the current values; a refused value shows it unchanged.
        TRgbPixels work = pixels_;
        afterPixels_ = {};
        // A large area takes a while: the status bar shows how far it is.
        TStatusSink progress;
        progress.Start(work.height);
        if (ApplyEffect(Working(), work, {&progress, 0})) {
            afterParams_ = Working();
            afterPixels_ = work;
        }
        after_ = PictureOf(work);
    }
    paintbxAfter->update();
}

const TRgbPixels* TFilterForm::Result() const {
    return afterPixels_.width > 0 && afterParams_ == work_ ? &afterPixels_ : nullptr;
}

void TFilterForm::RepaintBoxes() {
    PaintBefore();
    PaintAfter(false);
}

void TFilterForm::spdbtnRealSizeViewClick() {
    ViewOrigin = DragStart = QPoint(0, 0);
    Dragging = false;
    RepaintBoxes();
}

void TFilterForm::spdbtnFullSizeViewClick() { RepaintBoxes(); }

void TFilterForm::PreviewMouseDown(QPoint p) {
    if (spdbtnFullSizeView->isChecked()) {
        Dragging = false;
        unsetCursor();
        return;
    }
    Dragging = true;
    DragStart = p;
    setCursor(Qt::PointingHandCursor);
}

void TFilterForm::PreviewMouseMove(QPoint p, bool leftHeld) {
    if (!Dragging || !leftHeld)
        return;
    ViewOrigin = ClampViewOrigin(ViewOrigin + DragStart - p, paintbxBefore->size(), source_.size());
    DragStart = p;
    RepaintBoxes();
}

void TFilterForm::PreviewMouseUp(QPoint p) {
    if (!Dragging)
        return;
    ViewOrigin = ClampViewOrigin(ViewOrigin + DragStart - p, paintbxBefore->size(), source_.size());
    RepaintBoxes();
    Dragging = false;
    DragStart = QPoint(0, 0);
    unsetCursor();
}
