// The title rule: a tool window's title says what the window is, in its own
// words; on a desktop every window of its own has a title bar with a close
// box, and the title bar shows its whole title. The title is read as the
// window manager shows it (the program's name added to every title would
// crowd the window's own words out of a narrow frame), and measured as the
// manager draws it: in the title font of its settings, against the title
// label the manager laid in the window's frame.
#include "WindowCheckRules.h"

#include "ManagedFrames.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QScreen>
#include <QXmlStreamReader>

namespace windowcheck {
namespace {

// The manager draws the title a little in from the label's ends (two pixels
// each side, and its shadow one more): the room the text has is the label's
// less this, a pixel more for the two font engines' rounding.
constexpr int kLabelInset = 6;

// The manager's settings: its own under the configuration home are empty on
// the check's private display, so the system's are the ones it reads.
QString ManagerSettings() {
    QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (dirs.isEmpty()) dirs << QStringLiteral("/etc/xdg");
    for (const QString& dir : dirs)
        if (QFile::exists(dir + QStringLiteral("/openbox/rc.xml"))) return dir + QStringLiteral("/openbox/rc.xml");
    return QString();
}

// The font the manager sets an active window's title in (its own default,
// sans 8 point bold, where its settings name none), at the resolution it sets
// its fonts at.
QFont ManagerTitleFont() {
    QString family = QStringLiteral("sans");
    double points = 8;
    bool bold = true;
    QFile settings(ManagerSettings());
    if (settings.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&settings);
        bool active = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("font"))
                active = xml.attributes().value(QLatin1String("place")) == QLatin1String("ActiveWindow");
            else if (xml.isEndElement() && xml.name() == QLatin1String("font"))
                active = false;
            else if (active && xml.isStartElement() && xml.name() == QLatin1String("name"))
                family = xml.readElementText().trimmed();
            else if (active && xml.isStartElement() && xml.name() == QLatin1String("size"))
                points = xml.readElementText().trimmed().toDouble();
            else if (active && xml.isStartElement() && xml.name() == QLatin1String("weight"))
                bold = xml.readElementText().trimmed() == QLatin1String("bold");
        }
    }
    QFont font(family);
    // Qt sets point sizes at its own logical resolution: the size the manager's resolution gives.
    font.setPointSizeF(points * e2e::ManagerFontDpi() / QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    font.setBold(bold);
    return font;
}

} // namespace

void CheckTitle(QWidget* window, std::vector<TFault>& faults) {
    if (!window->isWindow()) return;
    const QString path = ControlPath(window, window);
    const QString own = window->windowTitle().trimmed();
    const bool tool = window->windowType() == Qt::Tool;
    if (tool && (own.isEmpty() || own == QApplication::applicationName())) {
        faults.push_back({TRule::Title, path, QStringLiteral("its title says only \"%1\"").arg(own)});
        return;
    }
    // Words set apart by more than one blank read as a gap in the title bar.
    if (window->windowTitle().contains(QStringLiteral("  ")))
        faults.push_back({TRule::Title, path, QStringLiteral("its title \"%1\" has two blanks in a row").arg(window->windowTitle())});
    // The frame and its title bar are the manager's: read on a desktop only.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    const e2e::TManagedFrame frame = e2e::ManagedFrameOf(*window);
    if (!frame.framed) return;
    if (frame.titleLabel < 0) faults.push_back({TRule::Title, path, QStringLiteral("its frame has no title bar")});
    if (!frame.closes) faults.push_back({TRule::Title, path, QStringLiteral("its frame has no close box")});
    if (tool && frame.title != own)
        faults.push_back({TRule::Title, path, QStringLiteral("the frame shows \"%1\", not \"%2\"").arg(frame.title, own)});
    if (frame.titleLabel < 0 || frame.title.isEmpty()) return;
    const int needs = int(std::ceil(QFontMetricsF(ManagerTitleFont()).horizontalAdvance(frame.title))) + kLabelInset;
    if (needs > frame.titleLabel)
        faults.push_back({TRule::Title, path,
                          QStringLiteral("its title needs %1 px, its frame's title label has %2").arg(needs).arg(frame.titleLabel)});
}

} // namespace windowcheck
