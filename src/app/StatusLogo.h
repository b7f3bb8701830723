#pragma once
// The status bar's last panel: the program's logo (its icon and name), drawn
// centred in the panel; a press on the logo opens the About box, and the
// pointer over it is the hand.
#include <QObject>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <functional>

class QLabel;

class TStatusLogo : public QObject {
public:
    static constexpr int LogoWidth = 97, LogoHeight = 16;

    TStatusLogo(QLabel& panel, std::function<void()> open);
    // Where the logo shows, in the panel's coordinates.
    QRect LogoRect() const;
    // The icon and the program's name, LogoWidth x LogoHeight.
    static QPixmap Picture(const QFont& font);
    // The strip beside the icon the name is written in, in the logo's coordinates.
    static QRect NameStrip();
    // The type the name is written in, from the panel's font: the largest
    // that holds the whole name in the strip (the smallest when none does).
    static QFont NameFont(const QFont& font, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel& panel_;
    std::function<void()> open_;
};
