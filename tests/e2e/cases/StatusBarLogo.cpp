// The status bar's last panel shows the program's logo, its icon and name,
// centred; the pointer over the logo is the hand, and a press on it (any
// button) opens the About box. Beside the logo the panel is plain.
#include "Harness.h"

#include "app/MainForm.h"
#include "app/StatusLogo.h"
#include "foundation/StatusProgress.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>

namespace {

class StatusBarLogo : public e2e::TProgramTest {
protected:
    QLabel* Logo() { return StatusPanel(Form().statusBar(), 5); }
    // The logo's rectangle in the panel: where its picture's pixels show.
    static QRect Drawn(QLabel* panel) {
        const QImage shown = panel->grab().toImage();
        const QImage blank = [&] {
            QLabel empty;
            empty.setFrameShape(panel->frameShape());
            empty.setFrameShadow(panel->frameShadow());
            empty.resize(panel->size());
            return empty.grab().toImage();
        }();
        QRect r;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != blank.pixel(x, y)) r |= QRect(x, y, 1, 1);
        return r;
    }
    // A press at a point of the panel; true when a modal window came up (it is closed again).
    bool PressOpensModal(QLabel* panel, QPoint at, Qt::MouseButton button, QString* title = nullptr) {
        bool opened = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                if (title) *title = modal->objectName();
                modal->close();
            }
        });
        closer.start(20);
        MouseOn(panel, QEvent::MouseButtonPress, at, button, button);
        MouseOn(panel, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
        QApplication::processEvents();
        return opened;
    }
};

TEST_F(StatusBarLogo, TheLogoShowsCentredAndOpensTheAboutBox) {
    Start();
    QLabel* panel = Logo();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return panel->isVisible() && panel->width() > 0; }, "the status bar shown"));
    const QRect drawn = Drawn(panel);
    ASSERT_FALSE(drawn.isEmpty()) << "the panel is empty";
    const QRect logo = QRect(QPoint(0, 0), QSize(TStatusLogo::LogoWidth, TStatusLogo::LogoHeight))
                           .translated(panel->contentsRect().center() -
                                       QPoint(TStatusLogo::LogoWidth / 2, TStatusLogo::LogoHeight / 2));
    EXPECT_TRUE(logo.adjusted(-1, -1, 1, 1).contains(drawn)) << "the logo is not centred in its panel";
    EXPECT_GT(drawn.width(), TStatusLogo::LogoWidth / 2) << "the name is missing beside the icon";

    // The hand over the logo only.
    MouseOn(panel, QEvent::MouseMove, drawn.center(), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(panel->cursor().shape(), Qt::PointingHandCursor);
    const QPoint beside(panel->contentsRect().left() + 2, panel->contentsRect().center().y());
    ASSERT_FALSE(logo.contains(beside));
    MouseOn(panel, QEvent::MouseMove, beside, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);

    EXPECT_FALSE(PressOpensModal(panel, beside, Qt::LeftButton)) << "a press beside the logo opened a window";
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QString opened;
        EXPECT_TRUE(PressOpensModal(panel, drawn.center(), button, &opened)) << "button " << int(button);
        EXPECT_EQ(opened, QStringLiteral("AboutBox"));
    }
}

// The name is measured in the type the logo writes it in, from the panel's
// own font: whole inside the strip beside the icon, and as high as the strip.
TEST_F(StatusBarLogo, TheProgramsNameIsWrittenWhole) {
    Start();
    QLabel* panel = Logo();
    ASSERT_NE(panel, nullptr);
    const QString name = QApplication::applicationDisplayName();
    ASSERT_FALSE(name.isEmpty());
    const QFont font = TStatusLogo::NameFont(panel->font(), name);
    const QFontMetrics metrics(font);
    const QRect strip = TStatusLogo::NameStrip();
    EXPECT_TRUE(QRect(0, 0, TStatusLogo::LogoWidth, TStatusLogo::LogoHeight).contains(strip));
    EXPECT_LE(metrics.horizontalAdvance(name), strip.width()) << qPrintable(name) << " at " << font.pixelSize() << " px";
    EXPECT_EQ(metrics.elidedText(name, Qt::ElideRight, strip.width()), name) << "the name is cut";
    EXPECT_LE(metrics.height(), strip.height() + 1) << "the name's type is higher than its strip";
    // The largest type that holds it: a pixel more would not (or the largest the logo writes).
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    EXPECT_TRUE(font.pixelSize() >= 12 || QFontMetrics(larger).horizontalAdvance(name) > strip.width())
        << "the name is written smaller than its strip holds";
}

} // namespace
