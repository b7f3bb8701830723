/*
 * Drives a dialog that edits one effect's parameters beside before and after previews. InitFilter
 * copies the caller's record into `work_` and loads the controls for the kind; user changes then
 * flow from the controls into `work_`, and the effect runs again on a fresh copy of the source
 * pixels. The caller's record is written only on OK. `filling_` keeps the change handlers quiet
 * while code sets the controls. Both preview boxes share one view origin, so they pan together.
 */
#include "tools/effects/FilterForm.h"

#include "foundation/FormText.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/ProgramPaths.h"
#include "tools/effects/core/FilterPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace platform;

// Points at the form constructed last; the destructor clears it only if it still points at the
// form being destroyed.
TFilterForm* FilterForm = nullptr;

namespace {

constexpr int kBoxWidth = 201, kBoxHeight = 177;

// The order is part of the stored data: Emboss keeps the list index itself, and Gradient keeps the
// index plus its first filter number. Moving an entry would change what existing parameters mean.
const QStringList kDirections = {"North", "North-East", "East", "South-East", "South", "South-West", "West",
                                 "North-West"};

// An entry's position plus FirstFilterNumber(kind) is the number kept in the record, so new
// entries belong at the end of a list. Kinds without a filter list get an empty one.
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

// Caption, slider range and tick spacing of the first value group. InitFilter indexes the table
// below directly by kind, so its rows must stay in the order of the effect numbers, up to Emboss.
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
    // QImage only wraps the buffer here; the conversion to another format gives the result pixels
    // of its own, so it does not depend on `pixels` afterwards. The row step is passed because Qt
    // otherwise assumes rows padded to four bytes: width 5 takes 15 bytes here, not 16.
    return QImage(pixels.bgr.data(), pixels.width, pixels.height, pixels.width * 3, QImage::Format_BGR888)
        .convertToFormat(QImage::Format_RGB32);
}

QColor ColourOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

void PaintShape(QFrame* shape, const QColor& colour) {
    shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour.name()));
}

QSpinBox* ColourSpin(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, 255);
    SelectAllOnClick(box);
    return box;
}

// A value group: its edit and its track bar side by side.
QLineEdit* ValueRow(QGroupBox* group, const char* editName, QSlider*& bar, const char* barName) {
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QLatin1String(editName));
    // Room for a sign and five digits in the current font, plus 12 pixels; the longest value in
    // the table, -1000, fits.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + 12);
    bar = new QSlider(Qt::Horizontal, group);
    bar->setObjectName(QLatin1String(barName));
    bar->setTickPosition(QSlider::TicksAbove);
    auto* row = new QHBoxLayout(group);
    row->addWidget(edit);
    row->addWidget(bar, 1);
    return edit;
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
    // With no picture, or an empty one, only the hatch shows.
    if (!picture_ || picture_->isNull())
        return;
    // Origin and 1:1 state come from the form, not the box, so both boxes show the same part of
    // the image.
    const TPreviewPlacement p = PreviewPlacement(size(), picture_->size(), form_->ViewOrigin,
                                                 form_->spdbtnRealSizeView->isChecked());
    if (!p.target.isEmpty())
        painter.drawImage(p.target, *picture_, p.source);
}

// The mouse handlers only pass box coordinates on to the form, which holds the drag state; a drag
// in either box therefore moves both views.
void TFilterPreviewBox::mousePressEvent(QMouseEvent* event) { form_->PreviewMouseDown(event->position().toPoint()); }

void TFilterPreviewBox::mouseMoveEvent(QMouseEvent* event) {
    // A move event names no single button in Qt, so the held buttons are asked instead.
    form_->PreviewMouseMove(event->position().toPoint(), event->buttons() & Qt::LeftButton);
}

void TFilterPreviewBox::mouseReleaseEvent(QMouseEvent* event) { form_->PreviewMouseUp(event->position().toPoint()); }

// Builds the controls for all kinds at once; ApplyLayout later shows those the kind needs. The
// value controls are connected near the end, so the ranges set while building reach no handler.
TFilterForm::TFilterForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FilterForm"));
    auto* grid = new QGridLayout(this);
    // The dialog takes the height of the controls its kind shows.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    const auto viewButton = [this](const char* name, const char* text) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(QLatin1String(text));
        button->setCheckable(true);
        return button;
    };
    spdbtnRealSizeView = viewButton("spdbtnRealSizeView", "1:1");
    spdbtnFullSizeView = viewButton("spdbtnFullSizeView", "Full");
    spdbtnRealSizeView->setChecked(true);
    spdbtnRealSizeView->setToolTip(FormText(CommonStrings(), 93, QStringLiteral("View at real size")));
    auto* views = new QHBoxLayout;
    views->addWidget(spdbtnRealSizeView);
    views->addWidget(spdbtnFullSizeView);
    views->addStretch(1);
    grid->addLayout(views, 0, 0, 1, 2);
    // One group in which both may be up: pressing one up leaves the other up.
    connect(spdbtnRealSizeView, &QToolButton::clicked, this, [this](bool down) {
        // `clicked` comes from the user and not from setChecked, so raising the other button here
        // does not run its handler in turn.
        if (down)
            spdbtnFullSizeView->setChecked(false);
        spdbtnRealSizeViewClick();
    });
    connect(spdbtnFullSizeView, &QToolButton::clicked, this, [this](bool down) {
        if (down)
            spdbtnRealSizeView->setChecked(false);
        spdbtnFullSizeViewClick();
    });

    rzlbBefore = new QLabel(QStringLiteral("Before"), this);
    rzlbBefore->setObjectName(QStringLiteral("rzlbBefore"));
    rzlbAfter = new QLabel(QStringLiteral("After"), this);
    rzlbAfter->setObjectName(QStringLiteral("rzlbAfter"));
    grid->addWidget(rzlbBefore, 1, 0);
    grid->addWidget(rzlbAfter, 1, 1);
    // Returns the sunken frame for the grid and the paint box inside it for the members.
    const auto box = [this](const char* panel, const char* name) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QLatin1String(panel));
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Sunken);
        auto* paint = new TFilterPreviewBox(this, frame);
        paint->setObjectName(QLatin1String(name));
        auto* inside = new QVBoxLayout(frame);
        inside->setContentsMargins(2, 2, 2, 2);
        inside->addWidget(paint);
        return std::pair{frame, paint};
    };
    const auto [beforeFrame, before] = box("rzpnlBefore", "paintbxBefore");
    const auto [afterFrame, after] = box("rzpnlAfter", "paintbxAfter");
    paintbxBefore = before;
    paintbxAfter = after;
    grid->addWidget(beforeFrame, 2, 0);
    grid->addWidget(afterFrame, 2, 1);

    // The kind's values on the left, OK and Cancel on the right.
    auto* values = new QVBoxLayout;
    grid->addLayout(values, 3, 0, 1, 2);
    auto* valueRow = new QHBoxLayout;
    auto* controls = new QVBoxLayout;
    valueRow->addLayout(controls, 1);
    auto* answers = new QVBoxLayout;
    valueRow->addLayout(answers);
    values->addLayout(valueRow);

    rzgrpbxFilterValue = new QGroupBox(QStringLiteral("Filter Value"), this);
    rzgrpbxFilterValue->setObjectName(QStringLiteral("rzgrpbxFilterValue"));
    rzedFirstValue = ValueRow(rzgrpbxFilterValue, "rzedFirstValue", trackbarFirstValue, "trackbarFirstValue");
    controls->addWidget(rzgrpbxFilterValue);

    rzgrpbxHigh = new QGroupBox(QStringLiteral("&High"), this);
    rzgrpbxHigh->setObjectName(QStringLiteral("rzgrpbxHigh"));
    rzedHigh = ValueRow(rzgrpbxHigh, "rzedHigh", trackbarHigh, "trackbarHigh");
    // Fixed here, because only Intensity Detect shows this group; the first slider's range changes
    // with the kind and is set in InitFilter.
    trackbarHigh->setRange(0, 255);
    trackbarHigh->setTickInterval(255);
    controls->addWidget(rzgrpbxHigh);

    rzlbSecondValue = new QLabel(QStringLiteral("Before"), this);
    rzlbSecondValue->setObjectName(QStringLiteral("rzlbSecondValue"));
    rzcombobxSecondValue = new QComboBox(this);
    rzcombobxSecondValue->setObjectName(QStringLiteral("rzcombobxSecondValue"));
    // The label's key (Alt and its underlined letter) goes to the list.
    rzlbSecondValue->setBuddy(rzcombobxSecondValue);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(rzlbSecondValue);
    listRow->addWidget(rzcombobxSecondValue, 1);
    controls->addLayout(listRow);

    rzgrpbxColors = new QGroupBox(QStringLiteral("Colors"), this);
    rzgrpbxColors->setObjectName(QStringLiteral("rzgrpbxColors"));
    auto* colours = new QGridLayout(rzgrpbxColors);
    const auto check = [this](const char* name, const char* text) {
        auto* box = new QCheckBox(QLatin1String(text), rzgrpbxColors);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    rzchkbxRed = check("rzchkbxRed", "Red");
    rzchkbxGreen = check("rzchkbxGreen", "Green");
    rzchkbxBlue = check("rzchkbxBlue", "Blue");
    // The colour rows below fill eight columns: label, swatch and three caption and spin box
    // pairs. The three check boxes span 3 + 2 + 3 of them to cover the same width.
    colours->addWidget(rzchkbxRed, 0, 0, 1, 3);
    colours->addWidget(rzchkbxGreen, 0, 3, 1, 2);
    colours->addWidget(rzchkbxBlue, 0, 5, 1, 3);
    // Builds one row and hands the new swatch and spin boxes back through the reference
    // parameters, so the In and Out rows stay alike.
    const auto colourRow = [this, colours](const char* text, int row, QFrame*& shape, QSpinBox*& r, QSpinBox*& g,
                                           QSpinBox*& b, const char* names[3]) {
        auto* label = new QLabel(QLatin1String(text), rzgrpbxColors);
        shape = new QFrame(rzgrpbxColors);
        shape->setFixedSize(18, 18);
        r = ColourSpin(rzgrpbxColors, names[0]);
        g = ColourSpin(rzgrpbxColors, names[1]);
        b = ColourSpin(rzgrpbxColors, names[2]);
        label->setBuddy(r);
        colours->addWidget(label, row, 0);
        colours->addWidget(shape, row, 1);
        int column = 2;
        for (const auto& [caption, spin] : {std::pair{"R :", r}, std::pair{"G :", g}, std::pair{"B :", b}}) {
            colours->addWidget(new QLabel(QLatin1String(caption), rzgrpbxColors), row, column++);
            colours->addWidget(spin, row, column++);
        }
    };
    const char* inNames[3] = {"rzspinedInR", "rzspinedInG", "rzspinedInB"};
    const char* outNames[3] = {"rzspinedOutR", "rzspinedOutG", "rzspinedOutB"};
    colourRow("&In :", 1, shInColor, rzspinedInR, rzspinedInG, rzspinedInB, inNames);
    colourRow("&Out :", 2, shOutColor, rzspinedOutR, rzspinedOutG, rzspinedOutB, outNames);
    shInColor->setObjectName(QStringLiteral("shInColor"));
    shOutColor->setObjectName(QStringLiteral("shOutColor"));
    // The colours run the whole width, under OK and Cancel.
    values->addWidget(rzgrpbxColors);

    rzgrpbxGrayScale = new QGroupBox(QStringLiteral("Red + Green + Blue must equal 1000. "), this);
    rzgrpbxGrayScale->setObjectName(QStringLiteral("rzgrpbxGrayScale"));
    auto* greys = new QHBoxLayout(rzgrpbxGrayScale);
    const auto greySpin = [this, greys](const char* name, const char* text) {
        greys->addWidget(new QLabel(QLatin1String(text), rzgrpbxGrayScale));
        auto* box = new QSpinBox(rzgrpbxGrayScale);
        box->setObjectName(QLatin1String(name));
        box->setRange(0, 100);
        SelectAllOnClick(box);
        greys->addWidget(box, 1);
        return box;
    };
    rzspinedGrayScaleR = greySpin("rzspinedGrayScaleR", "R :");
    rzspinedGrayScaleG = greySpin("rzspinedGrayScaleG", "G :");
    rzspinedGrayScaleB = greySpin("rzspinedGrayScaleB", "B :");
    controls->addWidget(rzgrpbxGrayScale);
    controls->addStretch(1);

    rzbitbtnOK = new QPushButton(QStringLiteral("OK"), this);
    rzbitbtnOK->setObjectName(QStringLiteral("rzbitbtnOK"));
    rzbitbtnOK->setDefault(true);
    rzbitbtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    rzbitbtnCancel->setObjectName(QStringLiteral("rzbitbtnCancel"));
    answers->addWidget(rzbitbtnOK);
    answers->addWidget(rzbitbtnCancel);
    answers->addStretch(1);
    connect(rzbitbtnOK, &QPushButton::clicked, this, &TFilterForm::rzbitbtnOKClick);
    connect(rzbitbtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    SelectAllOnClick(rzedFirstValue);
    SelectAllOnClick(rzedHigh);
    // Typed text is taken on Enter only, so a half-typed number does not run the effect. The
    // sliders report each change.
    connect(rzedFirstValue, &QLineEdit::returnPressed, this, &TFilterForm::rzedFirstValueKeyDown);
    connect(rzedHigh, &QLineEdit::returnPressed, this, &TFilterForm::rzedHighKeyDown);
    connect(trackbarFirstValue, &QSlider::valueChanged, this, &TFilterForm::trackbarFirstValueChange);
    connect(trackbarHigh, &QSlider::valueChanged, this, &TFilterForm::trackbarHighChange);
    connect(rzcombobxSecondValue, &QComboBox::currentIndexChanged, this, &TFilterForm::rzcombobxSecondValueChange);
    // `clicked` rather than `toggled`: rzchkbxColourClick changes the channel flags without
    // looking at `filling_`, so it must not be called by the setChecked calls in InitFilter.
    connect(rzchkbxRed, &QCheckBox::clicked, this, [this](bool on) { rzchkbxColourClick(kChannelRed, on); });
    connect(rzchkbxGreen, &QCheckBox::clicked, this, [this](bool on) { rzchkbxColourClick(kChannelGreen, on); });
    connect(rzchkbxBlue, &QCheckBox::clicked, this, [this](bool on) { rzchkbxColourClick(kChannelBlue, on); });
    // Spin boxes emit valueChanged for setValue too, so their handlers depend on `filling_` to
    // ignore values set by code.
    for (QSpinBox* s : {rzspinedInR, rzspinedInG, rzspinedInB, rzspinedOutR, rzspinedOutG, rzspinedOutB})
        connect(s, &QSpinBox::valueChanged, this, &TFilterForm::rzspinedRGBChange);
    // The handler needs to know which box changed, since that is the one it limits.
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
    // A kind outside the table gives an empty title.
    return kind >= 0 && kind < int(std::size(kTitles)) ? QString::fromLatin1(kTitles[kind]) : QString();
}

// Keeps the pointer to `record` until OK writes through it, so the record must outlive the
// dialog's use. With a null record or an unknown kind the earlier state stays and the boxes are
// only refreshed. A null `source` keeps the pixels already loaded.
void TFilterForm::InitFilter(int kind, TEffectParams* record, const TRgbPixels* source) {
    // Raised before the first control is touched: setting ranges, values and list entries emits
    // change signals, and each would read half-loaded controls back into `work_` and run the
    // effect.
    filling_ = true;
    if (record && kind >= efIntensityDetect && kind <= efGrayScale) {
        FilterKind = kind;
        record_ = record;
        work_ = *record;
        // The kind passed in wins over whatever effect number the record held.
        work_.effect = kind;
        setWindowTitle(Title(kind));
        if (kind <= efEmboss) {
            const TValueColumn& v = kValueColumns[kind];
            rzgrpbxFilterValue->setTitle(QString::fromLatin1(v.caption));
            // The range goes in before the value, because a slider clamps to its current range and
            // that may still be the previous kind's.
            trackbarFirstValue->setRange(v.low, v.high);
            trackbarFirstValue->setTickInterval(v.tick);
            // Intensity Detect keeps its first number in `low`; the other kinds of this group use
            // `value`.
            const int value = kind == efIntensityDetect ? work_.low : work_.value;
            trackbarFirstValue->setValue(value);
            rzedFirstValue->setText(QString::number(value));
        }
        // Emptied for every kind, so entries from an earlier call do not pile up.
        rzcombobxSecondValue->clear();
        if (kind == efIntensityDetect) {
            rzcombobxSecondValue->addItems({QStringLiteral("Gray Scale"), QStringLiteral("RGB")});
            // Channel 0 stands for the grey mode; with any colour flag set the list shows RGB.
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
            // Stored filter numbers run on from a first number for each kind, while the list
            // counts from 0: a value two above the first selects the third entry.
            // ReadFilterControls adds the same number back.
            rzcombobxSecondValue->setCurrentIndex(work_.value - FirstFilterNumber(kind));
        } else if (kind == efGrayScale) {
            // The constructor limits these boxes to 100. The maximum must rise before the values
            // go in, or anything larger would be clamped.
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
    // The boxes get the addresses of the form's images, not copies. PaintAfter can then assign a
    // new `after_` and only ask for a repaint.
    paintbxBefore->SetPicture(&source_);
    paintbxAfter->SetPicture(&after_);
    PaintBefore();
    PaintAfter(true);
}

void TFilterForm::ApplyLayout(int kind) {
    // One flag for each group of controls; `list` covers both the combo box and its label.
    struct TLayout {
        bool value, high, list, colours, grey;
    };
    static constexpr TLayout kA{true, true, true, true, false};
    static constexpr TLayout kB{true, false, false, false, false};
    static constexpr TLayout kC{true, false, true, false, false};
    static constexpr TLayout kD{false, false, true, false, false};
    static constexpr TLayout kE{false, false, false, false, true};
    // The tests rely on the order of the effect numbers, each catching what the earlier ones let
    // through. Add Noise, for example, lies past Sharpen but not past Emboss, so it gets the value
    // group and the list. A new kind must fit this order or have its own test.
    const TLayout& l = kind == efIntensityDetect ? kA
                       : kind <= efSharpen       ? kB
                       : kind <= efEmboss        ? kC
                       : kind <= efLineSegment   ? kD
                                                 : kE;
    rzgrpbxFilterValue->setVisible(l.value);
    rzgrpbxHigh->setVisible(l.high);
    rzlbSecondValue->setVisible(l.list);
    rzcombobxSecondValue->setVisible(l.list);
    rzgrpbxColors->setVisible(l.colours);
    rzgrpbxGrayScale->setVisible(l.grey);
    // Laid out at once: the window's size and places hold before it shows.
    layout()->activate();
}

void TFilterForm::ShowColours(bool rgb) {
    const QColor face = palette().color(QPalette::Button);
    PaintShape(shInColor, rgb ? ColourOf(work_.inside) : face);
    PaintShape(shOutColor, rgb ? ColourOf(work_.outside) : face);
    // In grey mode only the swatches change; the spin boxes keep their numbers.
    if (!rgb)
        return;
    // The old state is put back rather than cleared, since InitFilter calls this while it is still
    // filling.
    const bool was = filling_;
    filling_ = true;
    // Without the guard, the first setValue would run rzspinedRGBChange, which would mix the new
    // red with the old green and blue into `work_.inside`; the next lines would then read those
    // wrong parts back.
    rzspinedInR->setValue(GetRValue(work_.inside));
    rzspinedInG->setValue(GetGValue(work_.inside));
    rzspinedInB->setValue(GetBValue(work_.inside));
    rzspinedOutR->setValue(GetRValue(work_.outside));
    rzspinedOutG->setValue(GetGValue(work_.outside));
    rzspinedOutB->setValue(GetBValue(work_.outside));
    filling_ = was;
}

// Copies only the fields the current kind edits, then refreshes the preview. Channel flags and
// colours are not read here, because their own handlers have already put them into `work_`.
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
    // An accepted number goes through the slider, whose change handler updates `work_` and the
    // preview. A number equal to the slider's position emits nothing, so the effect does not run
    // again. On a 0 to 255 slider, "300" or "abc" is refused and the edit returns to the current
    // value.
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
    // The edit follows the slider; setText does not emit returnPressed, so this does not loop back
    // into ValueEntered.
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
    // For this kind the list is a mode switch, not a value. Going to grey clears the flags in
    // `work_` but leaves the check boxes as they are, so going back to RGB rebuilds the same
    // channel set from them.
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
    // Sets or clears one flag and leaves the other two as they were.
    if (FilterKind == efIntensityDetect)
        work_.channel = checked ? (work_.channel | flag) : (work_.channel & ~flag);
    ReadFilterControls();
}

void TFilterForm::rzspinedRGBChange() {
    if (filling_)
        return;
    // Rebuilds a whole colour from its three boxes and repaints its swatch; if any part is outside
    // 0 to 255, both stay as they were. Both colours are taken on every change, so the handler
    // need not know which box sent it.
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
    // The changed box may take only what the other two leave of 1000: with 300 and 590 in them it
    // stops at 110. If it already holds more, lowering the maximum clamps it and emits
    // valueChanged again; that nested call finds the same limit, so it goes no deeper.
    changed->setMaximum(std::max(0, 1000 - others));
    ReadFilterControls();
}

void TFilterForm::rzbitbtnOKClick() {
    // The one place the caller's record is changed; Cancel leaves it as it was.
    if (record_)
        *record_ = work_;
    accept();
}

void TFilterForm::PaintBefore() { paintbxBefore->update(); }

// With `recompute` false only the existing picture is drawn again, which keeps panning from
// running the effect on each mouse move.
void TFilterForm::PaintAfter(bool recompute) {
    if (pixels_.width <= 0)
        return;
    if (recompute) {
        // The whole area again with the current values; a refused value shows it unchanged.
        TRgbPixels work = pixels_;
        // Dropped before the run, so that after a refused one Result does not return pixels from
        // earlier values.
        afterPixels_ = {};
        // A large area takes a while: the status bar shows how far it is.
        TStatusSink progress;
        // Progress is counted in image rows.
        progress.Start(work.height);
        // The effect works on a copy of `pixels_`, so each run starts from the source and changes
        // do not build up. The parameters are kept with the pixels so that Result can tell whether
        // they still belong together.
        if (ApplyEffect(Working(), work, {&progress, 0})) {
            afterParams_ = Working();
            afterPixels_ = work;
        }
        after_ = PictureOf(work);
    }
    paintbxAfter->update();
}

// Lets the caller reuse the preview's pixels instead of running the effect again. Null when the
// last run was refused or `work_` has changed since. The pointer leads into the form, so it is
// good only while the form lives and until the next recompute.
const TRgbPixels* TFilterForm::Result() const {
    return afterPixels_.width > 0 && afterParams_ == work_ ? &afterPixels_ : nullptr;
}

void TFilterForm::RepaintBoxes() {
    PaintBefore();
    PaintAfter(false);
}

void TFilterForm::spdbtnRealSizeViewClick() {
    // Each click on 1:1, whether it goes down or up, returns the view to the top-left corner and
    // ends any drag.
    ViewOrigin = DragStart = QPoint(0, 0);
    Dragging = false;
    RepaintBoxes();
}

void TFilterForm::spdbtnFullSizeViewClick() { RepaintBoxes(); }

void TFilterForm::PreviewMouseDown(QPoint p) {
    // With the full view down there is nothing to pan, so no drag starts.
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
    // The image follows the pointer: moving from 50 to 40 adds 10 to the origin before clamping.
    // The Before box's size serves for both, as the boxes have the same fixed size.
    ViewOrigin = ClampViewOrigin(ViewOrigin + DragStart - p, paintbxBefore->size(), source_.size());
    // Moved along with the pointer, so each event adds only its own step.
    DragStart = p;
    RepaintBoxes();
}

void TFilterForm::PreviewMouseUp(QPoint p) {
    if (!Dragging)
        return;
    // Adds the movement since the last move event. This must come before DragStart is reset, or
    // the step would be measured from (0, 0).
    ViewOrigin = ClampViewOrigin(ViewOrigin + DragStart - p, paintbxBefore->size(), source_.size());
    RepaintBoxes();
    Dragging = false;
    DragStart = QPoint(0, 0);
    unsetCursor();
}
