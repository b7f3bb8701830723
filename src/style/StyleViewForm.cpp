#include "style/StyleViewForm.h"

#include "foundation/ScreenPlace.h"
#include "style/EscapeCloses.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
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
        layout->addWidget(p, 0, Qt::AlignCenter);
        auto* row = new QHBoxLayout(p);
        row->setContentsMargins(0, 0, 0, 0);
        return row;
    };
    QHBoxLayout* large = panel(Panel1, "Panel1");
    QHBoxLayout* small = panel(Panel2, "Panel2");
    // Image3 and Image4 are the first result's front and back, Image5 and Image6 the second's.
    for (int i = 0; i < 6; ++i) {
        auto* image = new QLabel(i < 2 ? Panel1 : Panel2);
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        image->setFixedSize(PictureSize(i + 1));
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

QSize TStyleViewForm::PictureSize(int number) { return number <= 2 ? QSize(500, 700) : QSize(300, 420); }

double TStyleViewForm::PictureScale(int number) const {
    return double(Image(number)->width()) / PictureSize(number).width();
}

void TStyleViewForm::FitPictures(QSize room) {
    // The shown pictures side by side, each at most its full size, keeping its proportions.
    const bool large = viewType == 0 || viewType == 2;
    const int n = viewType == 4 ? 4 : 2;
    const QSize full = PictureSize(large ? 1 : 3);
    const QMargins margins = layout()->contentsMargins();
    const int spacing = std::max(0, (large ? Panel1 : Panel2)->layout()->spacing());
    const double across = double(room.width() - margins.left() - margins.right() - (n - 1) * spacing) / (n * full.width());
    const double down = double(room.height() - margins.top() - margins.bottom()) / full.height();
    const double scale = std::clamp(std::min(across, down), 0.2, 1.0);
    for (QLabel* image : images_) {
        // Rounded down: the pictures never ask for more than the room.
        const QSize size = PictureSize(image == images_[0] || image == images_[1] ? 1 : 3);
        image->setFixedSize(int(size.width() * scale), int(size.height() * scale));
    }
    // A hidden window's layouts learn the new sizes only when asked: its least size follows them.
    for (QWidget* panel : {Panel1, Panel2}) {
        panel->layout()->invalidate();
        panel->layout()->activate();
    }
    layout()->invalidate();
    layout()->activate();
}

// The pictures over the work left of the tool windows and the result window
// (the designer picks the results there while the view shows them), as
// large as that room allows; a note beside the work, by the one rule of the
// tool windows.
void TStyleViewForm::Place() {
    if (note_->isHidden() && viewType >= 0 && viewType <= 4) {
        FitPictures(WorkLeftOfWindows(WorkRoomFor(*this)).size() - FrameMarginsOf(*this));
        CoverFreeWork(*this);
        return;
    }
    PlaceBesideWork(*this, size());
}

void TStyleViewForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Its own frame is known now (before, the palette's stood in for it).
    if (note_->isHidden()) Place();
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
