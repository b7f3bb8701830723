#include "app/AboutBox.h"

#include "foundation/core/Fonts.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StringTable.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("AboutBox"));
    setFixedSize(320, 203);
    DefaultPanel = new QFrame(this);
    DefaultPanel->setObjectName(QStringLiteral("DefaultPanel"));
    DefaultPanel->setFrameShape(QFrame::StyledPanel);
    DefaultPanel->setGeometry(3, 8, 314, 115);
    ProgramIcon = new QLabel(DefaultPanel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(12, 12, 48, 48);
    ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    lbSystem = new QLabel(DefaultPanel);
    lbSystem->setObjectName(QStringLiteral("lbSystem"));
    lbSystem->setGeometry(70, 20, 236, 20);
    lbType = new QLabel(DefaultPanel);
    lbType->setObjectName(QStringLiteral("lbType"));
    lbType->setGeometry(70, 50, 236, 20);
    OKButton = new QPushButton(this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(114, 131, 92, 26);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    UpdateFonts();
    lbSystem->setText(QStringLiteral("Drapesmith Design CAD System ") + ProgramVersionText);
    lbType->setText(QStringLiteral("Warpin Design"));
    const QString ok = CommonStrings().GetString(7);
    OKButton->setText(ok.isEmpty() ? tr("OK") : ok);
    setWindowTitle(tr("About"));
}

TAboutBox::~TAboutBox() {
    if (AboutBox == this)
        AboutBox = nullptr;
}

void TAboutBox::UpdateFonts() {
    QFont f = font();
    SetDefaultFont(f);
    setFont(f);
}
