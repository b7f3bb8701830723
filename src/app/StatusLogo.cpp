/*
 * Draws a picture into a label once and makes the area it covers act as a button. The constructor
 * sets the label up and installs this object as its event filter; after that, mouse events drive
 * everything. LogoRect works out the label's centring for itself, so hit tests match the painted
 * picture only while the alignment and picture size stay as the constructor sets them.
 */
#include "app/StatusLogo.h"

#include "foundation/ProgramIcons.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

TStatusLogo::TStatusLogo(QLabel& panel, std::function<void()> open)
    : QObject(&panel), panel_(panel), open_(std::move(open)) {
    panel_.setAlignment(Qt::AlignCenter);
    panel_.setPixmap(Picture(panel_.font()));
    // Without tracking, moves arrive only while a button is held, and the hand would not show on
    // hovering.
    panel_.setMouseTracking(true);
    panel_.installEventFilter(this);
}

QRect TStatusLogo::LogoRect() const {
    const QRect r = panel_.contentsRect();
    return QRect(r.left() + (r.width() - LogoWidth) / 2, r.top() + (r.height() - LogoHeight) / 2, LogoWidth,
                 LogoHeight);
}

// Starts at 16 + 3 = 19 and is 97 - 19 = 78 pixels wide.
QRect TStatusLogo::NameStrip() { return QRect(LogoHeight + 3, 0, LogoWidth - LogoHeight - 3, LogoHeight); }

QFont TStatusLogo::NameFont(const QFont& font, const QString& name) {
    QFont bold = font;
    bold.setBold(true);
    // Tries 12 pixels first; if even 8 is too wide, the loop runs out with 8 still set and Picture
    // shortens the text.
    for (int size = 12; size >= 8; --size) {
        bold.setPixelSize(size);
        if (QFontMetrics(bold).horizontalAdvance(name) <= NameStrip().width()) break;
    }
    return bold;
}

QPixmap TStatusLogo::Picture(const QFont& font) {
    QPixmap picture(LogoWidth, LogoHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    ProgramIcon(QStringLiteral("drapesmith")).paint(&painter, QRect(0, 0, LogoHeight, LogoHeight));
    const QRect text = NameStrip();
    // Qt falls back to the application name when no display name is set.
    const QString name = QApplication::applicationDisplayName();
    // The whole name in the logo's strip, cut short only when even the smallest type is too wide.
    painter.setFont(NameFont(font, name));
    painter.setPen(QColor(0x2f, 0x6f, 0xb0));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(name, Qt::ElideRight, text.width()));
    return picture;
}

bool TStatusLogo::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &panel_) return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const bool over = LogoRect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (over) panel_.setCursor(Qt::PointingHandCursor);
        else panel_.unsetCursor();
        return false;
    }
    case QEvent::Leave:
        panel_.unsetCursor();
        return false;
    case QEvent::MouseButtonPress:
        // Any button, inside the logo only.
        if (LogoRect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()) && open_) {
            open_();
            return true;
        }
        return false;
    default:
        return false;
    }
}
