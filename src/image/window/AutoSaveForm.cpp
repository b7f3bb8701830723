/*
 * Shows a small frameless notice, an icon beside a bold line of text, centred on the primary
 * screen while the design is being saved. The constructor does everything except show it and
 * publishes the form in the global pointer, which the destructor clears if it still names that
 * form.
 */
#include "image/window/AutoSaveForm.h"

#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

TAutoSaveForm* AutoSaveForm = nullptr;

TAutoSaveForm::TAutoSaveForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("AutoSaveForm"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    Image1->setAlignment(Qt::AlignTop);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(16);
    row->addWidget(Image1);
    row->addWidget(Label1, 1);
    // Font and text must be set before the width is measured: text 300 pixels wide asks for 304,
    // while 500 is held to 420 and wraps.
    FormCreate();
    // The notice on one line where it fits a notice's width; a longer translation wraps.
    Label1->setMinimumWidth(std::min(Label1->fontMetrics().horizontalAdvance(Label1->text()) + 4, 420));
    // The form takes its final size here because the centring below subtracts half of it.
    adjustSize();
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    AutoSaveForm = this;
}

TAutoSaveForm::~TAutoSaveForm() {
    if (AutoSaveForm == this) AutoSaveForm = nullptr;
}

void TAutoSaveForm::FormCreate() {
    ApplyDefaultFont(this);
    QFont font = Label1->font();
    font.setBold(true);
    font.setPixelSize(19);
    Label1->setFont(font);
    Label1->setStyleSheet(QStringLiteral("color: maroon;"));
    // The text comes from the message table under number 58, with the English sentence handed over
    // as the fallback.
    Label1->setText(FormText(MessageTable(), 58, QStringLiteral("Saving the design automatically...")));
}
