// The file manager's large icons show a design as it looks: a full-colour
// weave of one-pixel threads in its mixed colour (not in bars of one thread's
// colour), a 256-colour design on white around its own part of the picture
// (not on whatever colour its palette has nearest to white).
#include "FileManagerCase.h"

#include <QIcon>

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

} // namespace
