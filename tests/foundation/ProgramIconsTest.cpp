/*
 * Checks that icon names turn into pictures from the Icons folder under BinProductDir, and that a
 * button falls back to its caption when no picture can be had. Each test points that global at a
 * folder through TProgramFolder before asking for an icon, one at the delivered data and one at a
 * scratch folder with a good and a damaged file.
 */
#include "foundation/ProgramIcons.h"
#include "foundation/core/ProgramPaths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The program's folder for the length of a test.
class TProgramFolder {
public:
    // saved_ is initialised before the body runs, so it holds the old folder by the time the
    // global is overwritten.
    explicit TProgramFolder(const QString& folder) : saved_(BinProductDir) { BinProductDir = folder; }
    // Restoring in the destructor also covers a failed ASSERT, which returns from the test early.
    ~TProgramFolder() { BinProductDir = saved_; }

private:
    QString saved_;
};

// Counts pixels that are not fully transparent, whatever their colour; each comparison adds 0 or
// 1.
int Coloured(const QImage& picture) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += picture.pixelColor(x, y).alpha() > 0;
    return n;
}

// Every delivered picture is a drawing Qt renders: its shapes show in its
// 16-pixel square.
TEST(ProgramIcons, EveryDeliveredPictureDrawsAt16Pixels) {
    const QString folder = qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + "/data/Bin/Drapesmith";
    const TProgramFolder program(folder);
    const QStringList files = QDir(folder + "/Icons").entryList({"*.svg"}, QDir::Files);
    ASSERT_GE(files.size(), 40);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // Drops the four characters of ".svg", as ProgramIcon takes the bare name.
        const QIcon icon = ProgramIcon(file.chopped(4));
        ASSERT_FALSE(icon.isNull());
        const QImage picture = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(picture.size(), QSize(16, 16));
        EXPECT_GT(Coloured(picture), 16);
    }
}

// A button whose picture is missing, damaged or unnamed shows its caption;
// the hint is its tooltip either way.
TEST(ProgramIcons, AButtonWithoutAPictureShowsItsCaption) {
    testsupport::TScratchDir root;
    QDir(root.path()).mkpath("Icons");
    QFile damaged(root.file("Icons/damaged.svg"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The markup breaks off inside the rect tag, so the file exists but is not well-formed XML.
    damaged.write("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    damaged.close();
    QFile good(root.file("Icons/good.svg"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\">"
               "<rect x=\"2\" y=\"2\" width=\"6\" height=\"6\" fill=\"#c00\"/></svg>");
    good.close();
    const TProgramFolder program(root.path());

    for (const char* name : {"missing", "damaged", ""}) {
        SCOPED_TRACE(name);
        QToolButton button;
        SetButtonFace(button, QLatin1String(name), "Fi", "Fill");
        EXPECT_TRUE(button.icon().isNull());
        EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextOnly);
        EXPECT_EQ(button.text(), "Fi");
        EXPECT_EQ(button.toolTip(), "Fill");
    }
    QToolButton button;
    SetButtonFace(button, "good", "Go", "Good");
    ASSERT_FALSE(button.icon().isNull());
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(button.toolTip(), "Good");
    const QImage picture = button.icon().pixmap(16, 16).toImage();
    // "#c00" is short for #cc0000. The square covers 2 to 8 on both axes, so (4, 4) lies inside it
    // and (12, 12) stays transparent.
    EXPECT_EQ(picture.pixelColor(4, 4), QColor(0xcc, 0, 0));
    EXPECT_EQ(picture.pixelColor(12, 12).alpha(), 0);
}

} // namespace
