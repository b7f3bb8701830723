/*
 * Builds a dialog of three stacked panels: caption and value lines, a chip beside its six channel
 * values, and the OK button. The caller adds the lines with AddLine and sets the numbers with
 * SetColorValues, which touches the labels only; the chip is reached through the public
 * ShapeLibrarySearch. The layout sets the dialog's size, so lines may be added before or while it
 * shows.
 */
#include "colour/ColorInfoViewForm.h"

#include "foundation/ShapeControls.h"
#include "foundation/core/CallTrace.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// The parent owns the label. The one-letter captions pass an empty name; the value labels are
// named after their members.
QLabel* ValueLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

TColorInfoViewForm::TColorInfoViewForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ColorInfoViewForm"));
    setWindowTitle(QStringLiteral("Color Info"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // Ties the dialog to its layout's size hint: it grows with each added line and cannot be
    // resized by hand.
    root->setSizeConstraint(QLayout::SetFixedSize);
    ColorNamePanel = new QWidget(this);
    ColorNamePanel->setObjectName(QStringLiteral("ColorNamePanel"));
    Lines = new QGridLayout(ColorNamePanel);
    Lines->setContentsMargins(LeftMargin, TopMargin, LeftMargin, TopMargin);
    // Captions in the left half, their values from the middle.
    Lines->setColumnStretch(0, 1);
    Lines->setColumnStretch(1, 1);
    Lines->setColumnMinimumWidth(0, 130);
    Lines->setColumnMinimumWidth(1, 130);
    Lines->setVerticalSpacing(6);
    root->addWidget(ColorNamePanel);

    ColorChipPanel = new QWidget(this);
    ColorChipPanel->setObjectName(QStringLiteral("ColorChipPanel"));
    auto* chipRow = new QHBoxLayout(ColorChipPanel);
    chipRow->setContentsMargins(8, 4, 8, 4);
    ShapeLibrarySearch = new TSvShape(ColorChipPanel);
    ShapeLibrarySearch->setObjectName(QStringLiteral("ShapeLibrarySearch"));
    ShapeLibrarySearch->setMinimumSize(90, 60);
    chipRow->addWidget(ShapeLibrarySearch, 1);
    ColorValuePanel = new QWidget(ColorChipPanel);
    ColorValuePanel->setObjectName(QStringLiteral("ColorValuePanel"));
    auto* values = new QGridLayout(ColorValuePanel);
    values->setVerticalSpacing(14);
    const char* cmy[] = {"C:", "M:", "Y:"};
    const char* rgb[] = {"R:", "G:", "B:"};
    // "Label1" is a placeholder that stays visible until SetColorValues is called.
    lbCyanValue = ValueLabel(ColorValuePanel, "lbCyanValue", QStringLiteral("Label1"));
    lbMagentaValue = ValueLabel(ColorValuePanel, "lbMagentaValue", QStringLiteral("Label1"));
    lbYellowValue = ValueLabel(ColorValuePanel, "lbYellowValue", QStringLiteral("Label1"));
    lbRedValue = ValueLabel(ColorValuePanel, "lbRedValue", QStringLiteral("Label1"));
    lbGreenValue = ValueLabel(ColorValuePanel, "lbGreenValue", QStringLiteral("Label1"));
    lbBlueValue = ValueLabel(ColorValuePanel, "lbBlueValue", QStringLiteral("Label1"));
    // Both rows run in the same channel order, so each value stands above its complement: cyan
    // over red, magenta over green, yellow over blue.
    QLabel* const top[] = {lbCyanValue, lbMagentaValue, lbYellowValue};
    QLabel* const bottom[] = {lbRedValue, lbGreenValue, lbBlueValue};
    const char* tops[] = {"Cyan", "Magenta", "Yellow"};
    const char* bottoms[] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
        // The one-letter captions say their channel in full in their hints.
        QLabel* c = ValueLabel(ColorValuePanel, "", QString::fromLatin1(cmy[i]));
        QLabel* r = ValueLabel(ColorValuePanel, "", QString::fromLatin1(rgb[i]));
        c->setToolTip(QString::fromLatin1(tops[i]));
        r->setToolTip(QString::fromLatin1(bottoms[i]));
        // Each channel takes two grid columns, caption then value: for i = 1 the captions M and G
        // go to column 2 and their values to column 3.
        values->addWidget(c, 0, 2 * i);
        values->addWidget(top[i], 0, 2 * i + 1);
        values->addWidget(r, 1, 2 * i);
        values->addWidget(bottom[i], 1, 2 * i + 1);
        // Room for four digits, one more than the largest value 255, keeps the columns still when
        // the numbers change.
        values->setColumnMinimumWidth(2 * i + 1, ColorValuePanel->fontMetrics().horizontalAdvance(QStringLiteral("2555")));
    }
    chipRow->addWidget(ColorValuePanel);
    root->addWidget(ColorChipPanel);

    OKPanel = new QWidget(this);
    OKPanel->setObjectName(QStringLiteral("OKPanel"));
    sbOK = new QPushButton(QStringLiteral("O K"), OKPanel);
    sbOK->setObjectName(QStringLiteral("sbOK"));
    sbOK->setMinimumWidth(104);
    sbOK->setDefault(true);
    auto* okRow = new QHBoxLayout(OKPanel);
    okRow->setContentsMargins(0, 6, 0, 6);
    okRow->addWidget(sbOK, 0, Qt::AlignCenter);
    root->addWidget(OKPanel);
    connect(sbOK, &QPushButton::clicked, this, &TColorInfoViewForm::sbOKClick);
    // Settles the layout already here, so the size is right for a caller that asks before the
    // dialog is shown.
    FormShow();
}

TColorInfoViewForm::~TColorInfoViewForm() = default;

// The line count doubles as the next free grid row, so lines appear in the order of the calls.
void TColorInfoViewForm::AddLine(const QString& caption, const QString& value) {
    auto* name = new QLabel(caption, ColorNamePanel);
    auto* text = new QLabel(value, ColorNamePanel);
    Lines->addWidget(name, LineCount_, 0);
    Lines->addWidget(text, LineCount_, 1);
    // Lines added while the dialog is shown show at once.
    name->show();
    text->show();
    // Keeps pointers only; the labels belong to ColorNamePanel.
    Labels << name << text;
    ++LineCount_;
}

// Each ink value is 255 less its light value: red 200 gives cyan 55. The byte arguments keep all
// six numbers within 0 to 255.
void TColorInfoViewForm::SetColorValues(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    lbRedValue->setText(QString::number(red));
    lbGreenValue->setText(QString::number(green));
    lbBlueValue->setText(QString::number(blue));
    lbCyanValue->setText(QString::number(255 - red));
    lbMagentaValue->setText(QString::number(255 - green));
    lbYellowValue->setText(QString::number(255 - blue));
}

// Lines may have come in since the constructor, so the layout is settled again before the base
// class handles the event.
void TColorInfoViewForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// The dialog fits its three panels and the lines added.
void TColorInfoViewForm::FormShow() { layout()->activate(); }

// Ends a modal run with result 1, the value of QDialog::Accepted.
void TColorInfoViewForm::sbOKClick() { done(1); }
