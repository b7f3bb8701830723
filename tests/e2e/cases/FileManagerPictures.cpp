// The file manager's large icons show a design as it looks: a full-colour
// weave of one-pixel threads in its mixed colour (not in bars of one thread's
// colour), a 256-colour design on white around its own part of the picture
// (not on whatever colour its palette has nearest to white), a design written
// by a newer version of the program the picture that says so.
#include "FileManagerCase.h"

#include <QFile>
#include <QIcon>
#include <QListView>

namespace {

using e2edesign::TFixture;
using FileManagerPictures = e2e::TFileManagerCase;

// A row's large icon as shown.
QImage Icon(TFileManagerForm* window, const QString& name) {
    const QList<QStandardItem*> found = window->Items->findItems(name);
    return found.isEmpty() ? QImage() : found.first()->icon().pixmap(80, 100).toImage();
}

bool Near(const QColor& c, int r, int g, int b) {
    return std::abs(c.red() - r) <= 8 && std::abs(c.green() - g) <= 8 && std::abs(c.blue() - b) <= 8;
}

TEST_F(FileManagerPictures, ADesignsPictureShowsItsColoursAndWhiteAroundIt) {
    Start();
    const QString folder = Scratch("pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(e2edesign::WriteFixture(TFixture::Weave, folder + "/weave.tfc"));
    ASSERT_TRUE(e2edesign::WriteFixture(TFixture::Squares, folder + "/squares.tex"));
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        ASSERT_TRUE(WaitUntil([&] { return !Icon(window, "weave.tfc").isNull() &&
                                           Icon(window, "weave.tfc").pixelColor(40, 30) != QColor(Qt::white); },
                              "the weave's picture"));
        const QImage icon = Icon(window, "weave.tfc");
        ASSERT_EQ(icon.size(), QSize(80, 100));
        // Every part of the 320 x 240 weave (the top 60 rows of the picture) in the threads' mean colour.
        for (int y = 1; y < 59; y += 7)
            for (int x = 1; x < 79; x += 6)
                ASSERT_TRUE(Near(icon.pixelColor(x, y), 100, 0, 100))
                    << x << "," << y << " shows " << qPrintable(icon.pixelColor(x, y).name());
        EXPECT_EQ(icon.pixelColor(40, 80), QColor(Qt::white));
        Browse(window, folder, "*.tex");
        ASSERT_TRUE(WaitUntil([&] { return !Icon(window, "squares.tex").isNull() &&
                                           Icon(window, "squares.tex").pixelColor(5, 5) != QColor(Qt::white); },
                              "the squares' picture"));
        const QImage squares = Icon(window, "squares.tex");
        EXPECT_EQ(squares.pixelColor(5, 5).rgb() & 0xFFFFFF, e2edesign::SquaresColour(2));
        for (const QPoint p : {QPoint(40, 70), QPoint(2, 97), QPoint(77, 62)})
            EXPECT_EQ(squares.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
        KeyTo(window, Qt::Key_Escape);
    });
}

// A design whose version mark (bytes 2 and 3 of the file) says 3.05, a
// version after this program's: listed, with the framed "Newer version"
// picture in place of its stored one, and its version in the status bar's
// hint; the design beside it shows its own picture.
TEST_F(FileManagerPictures, ADesignOfANewerVersionIsListedWithThePictureThatSaysSo) {
    Start();
    const QString folder = Scratch("versions");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(e2edesign::WriteFixture(TFixture::Squares, folder + "/squares.tex"));
    ASSERT_TRUE(e2edesign::WriteFixture(TFixture::Squares, folder + "/newer.tex"));
    {
        QFile newer(folder + "/newer.tex");
        ASSERT_TRUE(newer.open(QIODevice::ReadWrite));
        ASSERT_EQ(newer.read(2), QByteArray("SV"));
        ASSERT_TRUE(newer.seek(2));
        ASSERT_EQ(newer.write(QByteArray("\x31\x01", 2)), 2);  // 305, low byte first
    }
    InFolder(folder, "*.tex", [&](TFileManagerForm* window) {
        ASSERT_TRUE(WaitUntil([&] { return !Icon(window, "newer.tex").isNull() &&
                                           Icon(window, "newer.tex").pixelColor(0, 0) != QColor(Qt::white); },
                              "the newer design's picture"));
        const QImage newer = Icon(window, "newer.tex");
        for (const QPoint p : {QPoint(0, 0), QPoint(79, 0), QPoint(0, 99), QPoint(79, 99), QPoint(40, 0), QPoint(0, 50)})
            EXPECT_EQ(newer.pixelColor(p), QColor(Qt::darkGray)) << "no frame at " << p.x() << "," << p.y();
        int written = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = 2; x < 78; ++x) written += newer.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_GT(written, 20) << "no word in the middle of the newer design's picture";
        EXPECT_EQ(newer.pixelColor(40, 5), QColor(Qt::white)) << "the design's own picture shows";
        ASSERT_TRUE(WaitUntil([&] { return (Icon(window, "squares.tex").pixelColor(5, 5).rgb() & 0xFFFFFF) ==
                                           e2edesign::SquaresColour(2); },
                              "the older design's own picture"));
        auto* list = Child<QListView>(window, "ListView");
        const QPoint at = list->visualRect(window->Items->findItems("newer.tex").first()->index()).center();
        MouseOn(list->viewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        EXPECT_TRUE(WaitUntil([&] { return window->StatusPanels[3]->text() == QStringLiteral(" Version 3.05"); },
                              "the newer design's version in the hint"))
            << "the hint reads \"" << window->StatusPanels[3]->text().toStdString() << "\"";
        KeyTo(window, Qt::Key_Escape);
    });
}

} // namespace
