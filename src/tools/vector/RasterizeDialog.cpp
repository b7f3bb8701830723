/*
 * Asks whether vector objects may be turned into a bitmap, optionally with anti-aliasing, and
 * returns the answer as a number. The constructor builds all the widgets, InitForm then hides what
 * the call does not need, and the button handlers store the answer before closing the dialog. The
 * function at the end hands the dialog to the message presenter as its box, translating the answer
 * into a message result and back.
 */
#include "tools/vector/RasterizeDialog.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "platform/MessagePresenter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TRasterizeDialog::TRasterizeDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("RasterizeDialog"));
    // The section has to be loaded before the first T() call below, since the widgets take their
    // texts as they are created.
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName,
                            QStringLiteral("Rasterize"));
    // The caption stays "Warning" whatever the language.
    setWindowTitle(QStringLiteral("Warning"));
    setModal(true);
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lbMessage1 = new QLabel(T(0, "Vector Object(s) changes to bitmap."), this);
    lbMessage1->setObjectName(QStringLiteral("lbMessage1"));
    cbCheck = new QCheckBox(T(1, "Anti-Alias"), this);
    cbCheck->setObjectName(QStringLiteral("cbCheck"));
    lbMessage2 = new QLabel(T(2, "Layer Flatten"), this);
    lbMessage2->setObjectName(QStringLiteral("lbMessage2"));
    btYes = new QPushButton(T(3, "&Yes"), this);
    btYes->setObjectName(QStringLiteral("btYes"));
    btYes->setDefault(true);
    btNo = new QPushButton(T(4, "&No"), this);
    btNo->setObjectName(QStringLiteral("btNo"));
    // The icon beside the message, the option under it, the answers centred below.
    auto* buttons = new QDialogButtonBox(this);
    buttons->setCenterButtons(true);
    buttons->addButton(btYes, QDialogButtonBox::YesRole);
    buttons->addButton(btNo, QDialogButtonBox::NoRole);
    auto* option = new QHBoxLayout;
    option->addWidget(cbCheck);
    option->addWidget(lbMessage2, 1);
    auto* grid = new QGridLayout(this);
    // Ties the dialog's size to its layout, so it shrinks when InitForm hides widgets.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(12);
    grid->addWidget(imgIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lbMessage1, 0, 1);
    grid->addLayout(option, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    connect(cbCheck, &QCheckBox::clicked, this, &TRasterizeDialog::cbCheckClick);
    connect(btYes, &QPushButton::clicked, this, &TRasterizeDialog::btYesClick);
    connect(btNo, &QPushButton::clicked, this, &TRasterizeDialog::btNoClick);
    // The clicked signal comes only from a user's click, so the note's first colour is set by this
    // call.
    cbCheckClick();
}

// An empty table entry gives the built-in English text, so a missing translation does not leave a
// blank label.
QString TRasterizeDialog::T(int index, const char* fallback) const {
    const QString s = StringTable.GetString(index);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

// Meant to run once, before the dialog is shown: it only hides widgets and never brings them back.
void TRasterizeDialog::InitForm(bool withOption, bool singleButton) {
    // Closing the window or pressing Escape runs neither button handler, so this 0 is what such a
    // dismissal reports.
    RasterizeAnswer = 0;
    if (!withOption) {
        cbCheck->hide();
        lbMessage2->hide();
    }
    if (singleButton) {
        btYes->setText(T(5, "&OK"));
        btNo->hide();
        lbMessage2->hide();
    }
}

// The flatten note is black while the box is checked, grey while not.
void TRasterizeDialog::cbCheckClick() {
    lbMessage2->setStyleSheet(cbCheck->isChecked() ? QStringLiteral("color: #000000")
                                                   : QStringLiteral("color: #808080"));
}

void TRasterizeDialog::btYesClick() {
    // 2 is yes with anti-aliasing, 1 yes without. The answer is stored before accept() ends the
    // modal loop, after which the caller reads it.
    RasterizeAnswer = cbCheck->isChecked() ? 2 : 1;
    accept();
}

void TRasterizeDialog::btNoClick() {
    RasterizeAnswer = 0;
    reject();
}

// Returns 0 for refused, 1 for plain and 2 for anti-aliased; without the option 2 cannot occur.
int RasterizeDialogFunc(bool withOption, bool singleButton) {
    LOG_SCOPE("");
    TRasterizeDialog dialog(QApplication::activeWindow());
    dialog.InitForm(withOption, singleButton);
    // The presenter asks Yes/No/Cancel where the option shows (Yes: with
    // anti-aliasing, No: without), else Yes/No; this dialog is its box.
    platform::TMessageRequest request;
    request.type = platform::mtWarning;
    request.caption = dialog.windowTitle();
    request.text = dialog.lbMessage1->text();
    request.buttons = withOption ? platform::mbYesNoCancel : platform::mbYesNo;
    // The lambda holds the dialog by reference, so it may run only while this function is active.
    request.ownBox = [&dialog, withOption] {
        dialog.exec();
        if (!withOption) return dialog.RasterizeAnswer == 0 ? int(platform::mrNo) : int(platform::mrYes);
        // With the option shown, mrNo means "yes, without anti-aliasing" and refusal is mrCancel.
        // Without it, mrNo is the refusal.
        return dialog.RasterizeAnswer == 2   ? int(platform::mrYes)
               : dialog.RasterizeAnswer == 1 ? int(platform::mrNo)
                                             : int(platform::mrCancel);
    };
    const int answer = platform::PresentMessage(request);
    if (!withOption) return answer == platform::mrYes ? 1 : 0;
    // Reverses the mapping above; a result other than mrYes or mrNo counts as refusal.
    return answer == platform::mrYes ? 2 : answer == platform::mrNo ? 1 : 0;
}
