#include "tools/effects/FilterForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace platform;

namespace {

const QStringList kDirections = {"North", "North-East", "East", "South-East", "South", "South-West", "West",
                                 "North-West"};

QStringList FilterChoices(int effect) {
    switch (effect) {
    case efGradient: return kDirections;
    case efLaplacian: return {"Filter1", "Filter2", "Filter3", "Diagonal", "Horizontal", "Vertical"};
    case efSobel:
    case efPrewitt: return {"Horizontal", "Vertical"};
    case efShiftDifference: return {"Diagonal", "Horizontal", "Vertical"};
    case efLineSegment: return {"Horizontal", "Vertical", "Left to Right Diagonal", "Right to Left Diagonal"};
    default: return {};
    }
}

// A preview at most 160 pixels wide or high.
QPixmap Preview(const TRgbPixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0)
        return QPixmap();
    const QImage image(pixels.bgr.data(), pixels.width, pixels.height, pixels.width * 3, QImage::Format_BGR888);
    return QPixmap::fromImage(image.scaled(160, 160, Qt::KeepAspectRatio, Qt::FastTransformation));
}

// The preview works on at most 160 x 160 pixels of the area.
TRgbPixels PreviewSource(const TRgbPixels& pixels) {
    TRgbPixels part;
    part.width = std::min(pixels.width, 160);
    part.height = std::min(pixels.height, 160);
    part.bgr.resize(std::size_t(part.width) * std::size_t(part.height) * 3);
    for (int y = 0; y < part.height; ++y)
        std::copy(pixels.Row(y), pixels.Row(y) + part.width * 3, part.Row(y));
    return part;
}

} // namespace

TFilterForm::TFilterForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FilterForm"));
    auto* layout = new QVBoxLayout(this);
    auto* views = new QHBoxLayout;
    beforeView_ = new QLabel(this);
    afterView_ = new QLabel(this);
    for (QLabel* view : {beforeView_, afterView_}) {
        view->setFixedSize(160, 160);
        view->setFrameShape(QFrame::Box);
        views->addWidget(view);
    }
    layout->addLayout(views);
    form_ = new QFormLayout;
    layout->addLayout(form_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString TFilterForm::Title(int effect) {
    static const char* const kTitles[] = {
        "Intensity Detect", "Solarize", "Posterize", "Mosaic", "Average", "Median", "Sharpen", "Add Noise",
        "Emboss", "Gradient Filter", "Laplacian Filter", "Sobel Filter", "Prewitt Filter",
        "Shift and Difference Filter", "Line Segment Filter", "Gray Scale Filter"};
    return effect >= 0 && effect < int(std::size(kTitles)) ? QString::fromLatin1(kTitles[effect]) : QString();
}

QSpinBox* TFilterForm::AddNumber(const QString& label, int low, int high, int value) {
    auto* box = new QSpinBox(this);
    box->setRange(low, high);
    box->setValue(value);
    connect(box, &QSpinBox::valueChanged, this, &TFilterForm::UpdatePreview);
    form_->addRow(label, box);
    return box;
}

QComboBox* TFilterForm::AddChoice(const QString& label, const QStringList& items, int index) {
    auto* box = new QComboBox(this);
    box->addItems(items);
    box->setCurrentIndex(std::clamp(index, 0, int(items.size()) - 1));
    connect(box, &QComboBox::currentIndexChanged, this, &TFilterForm::UpdatePreview);
    form_->addRow(label, box);
    return box;
}

void TFilterForm::InitFilter(const TEffectParams& params, const TRgbPixels& before) {
    params_ = params;
    before_ = PreviewSource(before);
    setWindowTitle(Title(params.effect));
    const int e = params.effect;
    switch (e) {
    case efIntensityDetect: {
        valueA_ = AddNumber(tr("&Low"), 0, 255, params.low);
        valueB_ = AddNumber(tr("&High"), 0, 255, params.high);
        const COLORREF colours[2] = {params.inside, params.outside};
        const QString names[2] = {tr("Inside"), tr("Outside")};
        for (int i = 0; i < 2; ++i) {
            auto* row = new QHBoxLayout;
            for (int c = 0; c < 3; ++c) {
                auto* box = new QSpinBox(this);
                box->setRange(0, 255);
                box->setValue(int((colours[i] >> (8 * c)) & 0xFF));
                connect(box, &QSpinBox::valueChanged, this, &TFilterForm::UpdatePreview);
                row->addWidget(box);
                colours_.push_back(box);
            }
            form_->addRow(names[i] + QStringLiteral(" (R, G, B)"), row);
        }
        auto* row = new QHBoxLayout;
        const char* const channelNames[] = {"Red", "Green", "Blue"};
        for (int c = 0; c < 3; ++c) {
            auto* box = new QCheckBox(tr(channelNames[c]), this);
            box->setChecked(params.channel == 0 || (params.channel & (1 << c)));
            connect(box, &QCheckBox::toggled, this, &TFilterForm::UpdatePreview);
            row->addWidget(box);
            channels_.push_back(box);
        }
        form_->addRow(tr("Channel"), row);
        break;
    }
    case efSolarize: valueA_ = AddNumber(tr("&Threshold"), 0, 255, params.value); break;
    case efPosterize: valueA_ = AddNumber(tr("&Levels per color plane"), 2, 64, params.value); break;
    case efMosaic: valueA_ = AddNumber(tr("&Tile size"), 2, 64, params.value); break;
    case efAverage: valueA_ = AddNumber(tr("&Sample size"), 2, 255, params.value); break;
    case efMedian: valueA_ = AddNumber(tr("&Sample size"), 2, 100, params.value); break;
    case efSharpen: valueA_ = AddNumber(tr("&Percentage"), -1000, 1000, params.value); break;
    case efAddNoise:
        valueA_ = AddNumber(tr("&Level"), 0, 1000, params.value);
        choice_ = AddChoice(tr("&Channel"), {"Master", "Red", "Green", "Blue"}, params.valueB);
        break;
    case efEmboss:
        valueA_ = AddNumber(tr("D&epth"), 0, 1000, params.value);
        choice_ = AddChoice(tr("&Direction"), kDirections, params.valueB);
        break;
    case efGrayScale:
        valueA_ = AddNumber(tr("R"), 0, 1000, params.red);
        valueB_ = AddNumber(tr("G"), 0, 1000, params.green);
        colours_.push_back(AddNumber(tr("B"), 0, 1000, params.blue));
        form_->addRow(new QLabel(tr("Red + Green + Blue must equal 1000. "), this));
        break;
    default:
        choice_ = AddChoice(tr("Filter &value"), FilterChoices(e), params.value - FirstFilterNumber(e));
        break;
    }
    UpdatePreview();
}

TEffectParams TFilterForm::Params() const {
    TEffectParams p = params_;
    switch (p.effect) {
    case efIntensityDetect:
        p.low = valueA_->value();
        p.high = valueB_->value();
        p.inside = RGB(std::uint8_t(colours_[0]->value()), std::uint8_t(colours_[1]->value()), std::uint8_t(colours_[2]->value()));
        p.outside = RGB(std::uint8_t(colours_[3]->value()), std::uint8_t(colours_[4]->value()), std::uint8_t(colours_[5]->value()));
        p.channel = 0;
        for (int c = 0; c < 3; ++c)
            if (channels_[std::size_t(c)]->isChecked())
                p.channel |= 1 << c;
        if (p.channel == 7)
            p.channel = 0;
        break;
    case efAddNoise:
    case efEmboss:
        p.value = valueA_->value();
        p.valueB = choice_->currentIndex();
        break;
    case efGrayScale:
        p.red = valueA_->value();
        p.green = valueB_->value();
        p.blue = colours_[0]->value();
        break;
    default:
        if (valueA_)
            p.value = valueA_->value();
        else if (choice_)
            p.value = FirstFilterNumber(p.effect) + choice_->currentIndex();
        break;
    }
    return p;
}

void TFilterForm::UpdatePreview() {
    beforeView_->setPixmap(Preview(before_));
    TRgbPixels after = before_;
    if (after.width > 0 && ApplyEffect(Params(), after))
        afterView_->setPixmap(Preview(after));
    else
        afterView_->setPixmap(Preview(before_));
}
