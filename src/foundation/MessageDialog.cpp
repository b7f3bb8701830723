/*
 * Asks a question in a box whose buttons come from one text and answers with the number of the
 * button pressed. ShowMessageDialog builds the box first, because the title, captions and names it
 * works out also fill the request given to the presenter. The presenter can run the box through
 * the ownBox callback, and whatever it answers is checked against the number of buttons.
 * captions_, buttonNames_ and buttons_ share one order, which is also the numbering of the
 * answers, so they must grow together.
 */
#include "foundation/MessageDialog.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StringTable.h"
#include "foundation/TextUtils.h"
#include "platform/MessagePresenter.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TMessageDialog* MessageDialog = nullptr;

// Drops only the first '&' and turns blanks and path characters into underscores: "&Yes to all"
// becomes Yes_to_all.
QString TMessageDialog::ButtonName(const QString& caption) {
    QString name = caption;
    const qsizetype amp = name.indexOf(u'&');
    if (amp >= 0)
        name.remove(amp, 1);
    for (const char* c : {" ", "\\", "/", ":", "*", "?", "<", ">"})
        ReplaceAllText(name, QLatin1String(c), QStringLiteral("_"));
    return name;
}

// A dropped piece takes no number either: in "Yes||No" the second button is No and answers 2.
QStringList TMessageDialog::SplitButtons(const QString& buttonList) {
    QStringList captions;
    for (const QString& piece : buttonList.split(u'|'))
        if (!piece.isEmpty())
            captions << piece;
    return captions;
}

TMessageDialog::TMessageDialog(const QString& message, const QString& caption, const QString& buttonList,
                               const QString& focusName, QWidget* parent)
    : QDialog(parent), focusName_(focusName) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Message Box Dialog") : caption);

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(36, 36));
    imgIcon->setAlignment(Qt::AlignTop);

    lbMessage = new QLabel(message, this);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));

    captions_ = SplitButtons(buttonList);
    if (captions_.isEmpty())  // the box needs a way out
        captions_ << (CommonStrings().GetString(7).isEmpty() ? QStringLiteral("OK") : CommonStrings().GetString(7));

    // One row of equally wide buttons, centred under the message.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    int widest = 0;
    // Counting starts at 1 because 0 is the answer of a box closed without a button.
    for (int k = 1; k <= captions_.size(); ++k) {
        const QString& text = captions_[k - 1];
        auto* button = new QPushButton(text, this);
        // Names must be unique since FocusButton takes the first match: "Yes|Yes|Yes" gives Yes,
        // Yes2 and Yes3.
        QString name = ButtonName(text);
        // Two captions with the same name: later ones get a number.
        for (int n = 2; buttonNames_.contains(name); ++n)
            name = ButtonName(text) + QString::number(n);
        button->setObjectName(name);
        buttonNames_ << name;
        widest = std::max(widest, button->sizeHint().width());
        // k is captured by value, as the loop variable is gone by the time of the click. Closing
        // the box in another way leaves result_ at 0.
        connect(button, &QPushButton::clicked, this, [this, k] {
            result_ = k;
            done(k);
        });
        buttons_.push_back(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    // The common width is known only once every button has been measured, hence a second pass.
    for (QPushButton* button : buttons_)
        button->setMinimumWidth(widest);

    auto* grid = new QGridLayout(this);
    grid->addWidget(imgIcon, 0, 0);
    grid->addWidget(lbMessage, 0, 1);
    // Row 1 holds nothing; it is the gap between the message and the buttons.
    grid->setRowMinimumHeight(1, 2 * grid->spacing());
    grid->addLayout(row, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);  // as large as the message and its buttons
}

QPushButton* TMessageDialog::Button(int k) const {
    return k >= 1 && k <= int(buttons_.size()) ? buttons_[std::size_t(k - 1)] : nullptr;
}

// Looks for the finished name, not the caption: "Yes" finds the button "&Yes", while "&Yes" finds
// none.
QPushButton* TMessageDialog::FocusButton() const {
    const qsizetype i = buttonNames_.indexOf(focusName_);
    return i >= 0 ? buttons_[std::size_t(i)] : nullptr;
}

void TMessageDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show places the focus; a box hidden and shown again keeps it where it was.
    if (firstActivation_) {
        firstActivation_ = false;
        if (QPushButton* button = FocusButton()) {
            button->setDefault(true);
            button->setFocus();
        }
    }
}

int ShowMessageDialog(const QString& message, const QString& caption, const QString& buttonList,
                      const QString& focusName) {
    LOG_SCOPE("");
    // The question goes through the presenter, which shows this box on a real display.
    TMessageDialog dialog(message, caption, buttonList, focusName);
    // The global points at a local object, so it has to be cleared before this function returns.
    MessageDialog = &dialog;
    platform::TMessageRequest request;
    request.type = platform::mtCustom;
    request.caption = dialog.windowTitle();
    request.text = message;
    request.buttons = 0;
    request.customButtons = dialog.ButtonCaptions();
    // An index from 0 becomes an answer from 1; an unknown name leaves the request's default as it
    // was.
    const qsizetype focus = dialog.ButtonNames().indexOf(focusName);
    if (focus >= 0)
        request.defaultResult = int(focus) + 1;
    // On a real display the question is this box itself; its close box answers 0.
    request.ownBox = [&dialog] {
        dialog.exec();
        return dialog.Result();
    };
    int result = platform::PresentMessage(request);
    // An answer that matches no button counts as closing the box.
    if (result < 0 || result > dialog.ButtonCount())
        result = 0;
    MessageDialog = nullptr;
    return result;
}
