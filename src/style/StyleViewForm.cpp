#include "style/StyleViewForm.h"

#include "style/EscapeCloses.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

TStyleViewForm* StyleViewForm = nullptr;

TStyleViewForm::TStyleViewForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("StyleViewForm"));
    setWindowTitle(QStringLiteral("Style View"));
    CloseOnEscape(*this);
    const auto panel = [this](QWidget*& p, const char* name, int w, int h) {
        p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setAutoFillBackground(true);
        QPalette colours = p->palette();
        colours.setColor(QPalette::Window, Qt::white);
        p->setPalette(colours);
        p->setGeometry(0, 0, w, h);
    };
    panel(Panel1, "Panel1", 1025, 721);
    panel(Panel2, "Panel2", 632, 865);
    const QRect places[6] = {{8, 8, 500, 700},    {512, 8, 500, 700},   {8, 8, 300, 420},
                             {320, 8, 300, 420},  {8, 432, 300, 420},   {320, 432, 300, 420}};
    for (int i = 0; i < 6; ++i) {
        auto* image = new QLabel(i < 2 ? Panel1 : Panel2);
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        image->setGeometry(places[i]);
        image->setScaledContents(true);
        image->installEventFilter(this);
        images_[std::size_t(i)] = image;
    }
    StyleViewPopupMenu = new QMenu(this);
    StyleViewPopupMenu->setObjectName(QStringLiteral("StyleViewPopupMenu"));
    QAction* open = StyleViewPopupMenu->addAction(QStringLiteral("Open"));
    open->setObjectName(QStringLiteral("StyleViewOpen"));
    QAction* merge = StyleViewPopupMenu->addAction(QStringLiteral("Merge"));
    merge->setObjectName(QStringLiteral("StyleViewMerge"));
    connect(open, &QAction::triggered, this, [this] { if (OnViewAction) OnViewAction(viewType, 1); });
    connect(merge, &QAction::triggered, this, [this] { if (OnViewAction) OnViewAction(viewType, 0); });
    resize(1036, 889);
}

TStyleViewForm::~TStyleViewForm() {
    if (StyleViewForm == this)
        StyleViewForm = nullptr;
}

void TStyleViewForm::SetViewType(int kind) {
    viewType = kind;
    QWidget* shown = nullptr;
    if (kind == 0 || kind == 2) {
        shown = Panel1;
    } else if (kind == 1 || kind == 3 || kind == 4) {
        shown = Panel2;
        Panel2->resize(kind == 4 ? 632 : 316, Panel2->height());
    }
    if (shown) {
        Panel1->setVisible(shown == Panel1);
        Panel2->setVisible(shown == Panel2);
        const QSize client(shown->x() + shown->width(), shown->y() + shown->height());
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(client);
        // Not to be enlarged beyond its layout.
        setMaximumSize(client);
    }
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1280, 1024);
    move((screen.width() - frameGeometry().width()) / 2, (screen.height() - frameGeometry().height()) / 2);
}

void TStyleViewForm::CloseView() { hide(); }

void TStyleViewForm::keyPressEvent(QKeyEvent*) { CloseView(); }

bool TStyleViewForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched)) {
        CloseView();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
