#include "colour/ColorInfoViewForm.h"

#include "foundation/ShapeControls.h"
#include "foundation/core/CallTrace.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {
constexpr int kClientWidth = 300;
constexpr int kChipPanelHeight = 70;
constexpr int kOKPanelHeight = 43;

QLabel* ValueLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    return label;
}
} // namespace

TColorInfoViewForm::TColorInfoViewForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ColorInfoViewForm"));
    setWindowTitle(QStringLiteral("Color Info"));
    ColorNamePanel = new QWidget(this);
    ColorNamePanel->setObjectName(QStringLiteral("ColorNamePanel"));
    ColorNamePanel->setGeometry(0, 0, kClientWidth, 170);

    ColorChipPanel = new QWidget(this);
    ColorChipPanel->setObjectName(QStringLiteral("ColorChipPanel"));
    ShapeLibrarySearch = new TSvShape(ColorChipPanel);
    ShapeLibrarySearch->setObjectName(QStringLiteral("ShapeLibrarySearch"));
    ShapeLibrarySearch->setGeometry(8, 4, kClientWidth - 186 - 16, kChipPanelHeight - 8);
    ColorValuePanel = new QWidget(ColorChipPanel);
    ColorValuePanel->setObjectName(QStringLiteral("ColorValuePanel"));
    ColorValuePanel->setGeometry(kClientWidth - 186, 0, 186, kChipPanelHeight);
    const int lefts[] = {7, 74, 136};
    const int valueLefts[] = {27, 94, 156};
    const char* cmy[] = {"C:", "M:", "Y:"};
    const char* rgb[] = {"R:", "G:", "B:"};
    for (int i = 0; i < 3; ++i) {
        ValueLabel(ColorValuePanel, "", QString::fromLatin1(cmy[i]), lefts[i], 13);
        ValueLabel(ColorValuePanel, "", QString::fromLatin1(rgb[i]), lefts[i], 43);
    }
    lbCyanValue = ValueLabel(ColorValuePanel, "lbCyanValue", QStringLiteral("Label1"), valueLefts[0], 13);
    lbMagentaValue = ValueLabel(ColorValuePanel, "lbMagentaValue", QStringLiteral("Label1"), valueLefts[1], 13);
    lbYellowValue = ValueLabel(ColorValuePanel, "lbYellowValue", QStringLiteral("Label1"), valueLefts[2], 13);
    lbRedValue = ValueLabel(ColorValuePanel, "lbRedValue", QStringLiteral("Label1"), valueLefts[0], 43);
    lbGreenValue = ValueLabel(ColorValuePanel, "lbGreenValue", QStringLiteral("Label1"), valueLefts[1], 43);
    lbBlueValue = ValueLabel(ColorValuePanel, "lbBlueValue", QStringLiteral("Label1"), valueLefts[2], 43);

    OKPanel = new QWidget(this);
    OKPanel->setObjectName(QStringLiteral("OKPanel"));
    sbOK = new QPushButton(QStringLiteral("O K"), OKPanel);
    sbOK->setObjectName(QStringLiteral("sbOK"));
    sbOK->setGeometry((kClientWidth - 104) / 2, (kOKPanelHeight - 32) / 2, 104, 32);
    sbOK->setDefault(true);
    connect(sbOK, &QPushButton::clicked, this, &TColorInfoViewForm::sbOKClick);
    FormShow();
}

TColorInfoViewForm::~TColorInfoViewForm() = default;

void TColorInfoViewForm::AddLine(const QString& caption, const QString& value) {
    const int top = TopMargin + LineCount_ * LineSpacing;
    auto* name = new QLabel(caption, ColorNamePanel);
    name->move(LeftMargin, top);
    auto* text = new QLabel(value, ColorNamePanel);
    text->move(width() / 2, top);
    Labels << name << text;
    ++LineCount_;
}

void TColorInfoViewForm::SetColorValues(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    lbRedValue->setText(QString::number(red));
    lbGreenValue->setText(QString::number(green));
    lbBlueValue->setText(QString::number(blue));
    lbCyanValue->setText(QString::number(255 - red));
    lbMagentaValue->setText(QString::number(255 - green));
    lbYellowValue->setText(QString::number(255 - blue));
    for (QLabel* label : {lbRedValue, lbGreenValue, lbBlueValue, lbCyanValue, lbMagentaValue, lbYellowValue})
        label->adjustSize();
}

void TColorInfoViewForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// The name panel fits the lines added; the dialog fits its three panels.
void TColorInfoViewForm::FormShow() {
    const QFont font = this->font();
    const int textHeight = font.pointSize() > 0 ? font.pointSize() * logicalDpiY() / 72 : QFontMetrics(font).height();
    const int nameHeight = textHeight + 2 * TopMargin + (LineCount_ - 1) * LineSpacing;
    ColorNamePanel->setGeometry(0, 0, kClientWidth, nameHeight);
    ColorChipPanel->setGeometry(0, nameHeight, kClientWidth, kChipPanelHeight);
    OKPanel->setGeometry(0, nameHeight + kChipPanelHeight, kClientWidth, kOKPanelHeight);
    setFixedSize(kClientWidth, nameHeight + kChipPanelHeight + kOKPanelHeight);
    for (QLabel* label : Labels)
        label->adjustSize();
}

void TColorInfoViewForm::sbOKClick() { done(1); }
