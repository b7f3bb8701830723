/*
 * Builds the about box in its constructor: a panel with the program icon and two text lines, above
 * a centred OK button that accepts the dialog. The fonts are applied through UpdateFonts, which
 * can be called again later. The global pointer to the box is cleared by the destructor.
 */
#include "app/AboutBox.h"

#include "foundation/core/Fonts.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StringTable.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("AboutBox"));
    DefaultPanel = new QFrame(this);
    DefaultPanel->setObjectName(QStringLiteral("DefaultPanel"));
    DefaultPanel->setFrameShape(QFrame::StyledPanel);
    ProgramIcon = new QLabel(DefaultPanel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    ProgramIcon->setAlignment(Qt::AlignTop);
    lbSystem = new QLabel(DefaultPanel);
    lbSystem->setObjectName(QStringLiteral("lbSystem"));
    lbType = new QLabel(DefaultPanel);
    lbType->setObjectName(QStringLiteral("lbType"));
    auto* panelGrid = new QGridLayout(DefaultPanel);
    panelGrid->addWidget(ProgramIcon, 0, 0, 2, 1);
    panelGrid->addWidget(lbSystem, 0, 1);
    panelGrid->addWidget(lbType, 1, 1);
    panelGrid->setColumnStretch(1, 1);
    // The empty third row takes any spare height, which keeps the two text lines together at the
    // top.
    panelGrid->setRowStretch(2, 1);
    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    buttons->setCenterButtons(true);
    // Created without a caption, which is filled in below from the string table, or from the
    // translated "OK" when the table gives an empty text.
    OKButton = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(DefaultPanel, 1);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);  // the box is as large as its texts
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    UpdateFonts();
    lbSystem->setText(QStringLiteral("Drapesmith Design CAD System ") + ProgramVersionText);
    lbType->setText(QStringLiteral("Warpin Design"));
    const QString ok = CommonStrings().GetString(7);
    OKButton->setText(ok.isEmpty() ? tr("OK") : ok);
    setWindowTitle(tr("About"));
}

TAboutBox::~TAboutBox() {
    // Only the box the pointer names clears it, so destroying another instance leaves it intact.
    if (AboutBox == this)
        AboutBox = nullptr;
}

// Starts from the box's current font, lets SetDefaultFont change it and sets it back; child
// widgets without a font of their own inherit it.
void TAboutBox::UpdateFonts() {
    QFont f = font();
    SetDefaultFont(f);
    setFont(f);
}
