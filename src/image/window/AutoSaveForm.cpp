#include "image/window/AutoSaveForm.h"

#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

TAutoSaveForm* AutoSaveForm = nullptr;

TAutoSaveForm::TAutoSaveForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("AutoSaveForm"));
    setFixedSize(356, 75);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 8, 33, 33);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(91, 8, 260, 60);
    Label1->setWordWrap(true);
    FormCreate();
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
    Label1->setText(FormText(MessageTable(), 58, QStringLiteral("Saving the design automatically...")));
}
