#include "style/StyleViewForm.h"

#include "foundation/ScreenPlace.h"
#include "style/EscapeCloses.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

TStyleViewForm* StyleViewForm = nullptr;

TStyleViewForm::TStyleViewForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("StyleViewForm"));
    setWindowTitle(QStringLiteral("Style View"));
    CloseOnEscape(*this);
    // Two large pictures side by side, or up to four smaller ones in a row:
    // each a canvas of the size the result window draws at its scale.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    const auto panel = [this, layout](QWidget*& p, const char* name) {
        p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setAutoFillBackground(true);
        QPalette colours = p->palette();
        colours.setColor(QPalette::Window, Qt::white);
        p->setPalette(colours);
        layout->addWidget(p);
        auto* row = new QHBoxLayout(p);
        row->setContentsMargins(0, 0, 0, 0);
        return row;
    };
    QHBoxLayout* large = panel(Panel1, "Panel1");
    QHBoxLayout* small = panel(Panel2, "Panel2");
    // Image3 and Image4 are the first result's front and back, Image5 and Image6 the second's.
    // The pictures keep their proportions and shrink to leave the window whole on a low screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().height() - 80 : 700;
    const double scale = std::clamp(room / 700.0, 0.3, 1.0);
    for (int i = 0; i < 6; ++i) {
        auto* image = new QLabel(i < 2 ? Panel1 : Panel2);
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        image->setFixedSize((i < 2 ? QSize(500, 700) : QSize(300, 420)) * scale);
        image->setScaledContents(true);
        image->installEventFilter(this);
        (i < 2 ? large : small)->addWidget(image);
        images_[std::size_t(i)] = image;
    }
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("StyleViewNote"));
    note_->setWordWrap(true);
    note_->setMargin(12);
    note_->setMinimumWidth(360);
    note_->hide();
    layout->addWidget(note_);
    StyleViewPopupMenu = new QMenu(this);
    StyleViewPopupMenu->setObjectName(QStringLiteral("StyleViewPopupMenu"));
    QAction* open = StyleViewPopupMenu->addAction(QStringLiteral("Open"));
    open->setObjectName(QStringLiteral("StyleViewOpen"));
    QAction* merge = StyleViewPopupMenu->addAction(QStringLiteral("Merge"));
    merge->setObjectName(QStringLiteral("StyleViewMerge"));
    connect(open, &QAction::triggered, this, [this] { if (OnViewAction) OnViewAction(viewType, 1); });
    connect(merge, &QAction::triggered, this, [this] { if (OnViewAction) OnViewAction(viewType, 0); });
}

TStyleViewForm::~TStyleViewForm() {
    if (StyleViewForm == this)
        StyleViewForm = nullptr;
}

void TStyleViewForm::SetViewType(int kind) {
    viewType = kind;
    if (kind >= 0 && kind <= 4) {
        const bool large = kind == 0 || kind == 2;
        Panel1->setVisible(large);
        Panel2->setVisible(!large);
        // Kinds 1 and 3 show one picture of each of two: the first's front and the second's.
        Image(4)->setVisible(kind == 4);
        Image(6)->setVisible(kind == 4);
        note_->hide();
        adjustSize();
    }
    Place();
}

void TStyleViewForm::ShowNote(const QString& note) {
    if (note.isEmpty()) {
        if (note_->isVisible()) SetViewType(viewType);
        return;
    }
    Panel1->hide();
    Panel2->hide();
    note_->setText(note);
    note_->show();
    adjustSize();
    Place();
}

// Beside the work, by the one rule of the tool windows.
void TStyleViewForm::Place() {
    PlaceBesideWork(*this, size());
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
