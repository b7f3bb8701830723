// A fresh install's style windows, as a new user first opens them: the
// starter set the program's data brings is in the style folders, so the style
// library shows its categories and styles, the style combination window
// combines its coat parts into coats whose sleeves and collar sit where they
// belong, the illustration browser lists its illustrations.
#include "Harness.h"

#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ToolNumbers.h"
#include "style/CombiForm.h"
#include "style/IllustBrowserForm.h"
#include "style/ResultForm.h"
#include "style/StyleWindows.h"
#include "StyleGestures.h"

#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPointF>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

using e2estyle::Choose;
using e2estyle::PressCell;

class StyleStarterSet : public e2e::TProgramTest {
protected:
    // Pixels of the picture's two outermost rows and columns that are not paper.
    static int InkOnTheEdge(const QImage& picture) {
        int ink = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const bool edge = x < 2 || y < 2 || x >= picture.width() - 2 || y >= picture.height() - 2;
                const QColor c = picture.pixelColor(x, y);
                ink += edge && std::min({c.red(), c.green(), c.blue()}) < 245;
            }
        return ink;
    }
    static int StyleFiles(const QString& folder) {
        int files = 0;
        for (const QFileInfo& category : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QFileInfo& column : QDir(category.filePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
                files += int(QDir(column.filePath()).entryList(QDir::Files).size());
        return files;
    }
};

TEST_F(StyleStarterSet, EachStyleWindowHasPartsAndStylesOnAFreshInstall) {
    withStyleStarter = true;
    StartWith(e2edesign::TFixture::SquaresFew, "few.tex");

    // The style library: its categories, and the first one's styles in the grid.
    ClickPalette(QStringLiteral("sbStyle"));
    ASSERT_TRUE(WaitForTool(toolStyle));
    QWidget* library = WaitForWindow(QStringLiteral("StyleForm"));
    ASSERT_TRUE(library);
    auto* categories = qobject_cast<QComboBox*>(Find(library, QStringLiteral("ComboBox")));
    ASSERT_TRUE(categories);
    QStringList names;
    for (int i = 0; i < categories->count(); ++i) names << categories->itemText(i);
    EXPECT_EQ(names, QStringList({"Coats", "Skirts"}));
    auto* grid = qobject_cast<QTableWidget*>(Find(library, QStringLiteral("StringGrid")));
    ASSERT_TRUE(grid);
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    grid->setCurrentCell(0, 0);
    const QImage shown = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Shot(library, QStringLiteral("style-starter-library"));
    int dark = 0;
    for (int y = cell.top() + 5; y < cell.bottom() - 5; ++y)
        for (int x = cell.left() + 5; x < cell.right() - 5; ++x) dark += shown.pixelColor(x, y).lightness() < 60;
    EXPECT_GT(dark, 100) << "the first style's lines in its cell";
    ClickPalette(QStringLiteral("sbStyle"));
    ASSERT_TRUE(WaitForTool(0));

    // The combination window on its first source, the Bin folder's parts:
    // Man / Top / Coat fills the three part grids.
    ClickPalette(QStringLiteral("sbCombination"));
    ASSERT_TRUE(WaitUntil([] { return CombiForm && CombiForm->isVisible(); }, "the combination window"));
    EXPECT_EQ(CombiForm->StylePath, QDir(BinDir).filePath(QStringLiteral("Style")));
    Choose(CombiForm->combobxMainItem, QStringLiteral("Man"));
    Choose(CombiForm->combobxUpperLower, QStringLiteral("Top"));
    Choose(CombiForm->combobxItem, QStringLiteral("Coat"));
    EXPECT_EQ(CombiForm->GridInfos[0].size(), 2u) << "silhouettes";
    EXPECT_EQ(CombiForm->GridInfos[1].size(), 2u) << "sleeves";
    EXPECT_EQ(CombiForm->GridInfos[2].size(), 3u) << "collars";
    Shot(CombiForm, QStringLiteral("style-starter-combination"));
    // One silhouette, sleeve and collar chosen: the result's sleeves hang from
    // the shoulders to the underarms and its collar runs between the neck points.
    for (std::size_t grid = 0; grid < 3; ++grid) {
        PressCell(CombiForm->PartGrids[grid], 0, 0);
        ASSERT_TRUE(WaitUntil([] { return CombiForm->DetailShown(); }, "the detail panel"));
        PressCell(CombiForm->StringGrid4, 0, 0);
        Click(CombiForm->sbOK);
    }
    ASSERT_TRUE(CombiForm->spdbtnNext->isEnabled());
    Click(CombiForm->spdbtnNext);
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->isVisible() && ResultForm->TopCount() == 1; },
                          "one top result"));
    const combicompose::TComposedResult* result = ResultForm->TopResults.Result(1);
    ASSERT_TRUE(result);
    const auto filled = [&](platform::COLORREF colour, int nth) -> const TVecData* {
        for (const auto& o : result->front)
            if (o->Fill && o->FillColor == colour && nth-- == 0)
                return o.get();
        return nullptr;
    };
    const auto at = [](const TVecData* o, std::size_t i) {
        return o && i < o->Points.size() ? o->Points[i].ToPointF() : QPointF(-1, -1);
    };
    const TVecData* right = filled(0xDCE6F0, 0);
    const TVecData* left = filled(0xDCE6F0, 1);
    const TVecData* collar = filled(0xF4F4F4, 0);
    EXPECT_EQ(at(right, 0), QPointF(200, 30)) << "right sleeve at the right shoulder";
    EXPECT_EQ(at(right, 3), QPointF(205, 120)) << "right sleeve at the right underarm";
    EXPECT_EQ(at(left, 0), QPointF(40, 30)) << "left sleeve at the left shoulder";
    EXPECT_EQ(at(left, 3), QPointF(35, 120)) << "left sleeve at the left underarm";
    EXPECT_EQ(at(collar, 0), QPointF(95, 10)) << "collar from the left neck point";
    // Its right end (the collar's fourth point) on the right neck point: the
    // collar is scaled to the neck's width, not only moved to its left end.
    EXPECT_EQ(at(collar, 3), QPointF(145, 10)) << "collar to the right neck point";
    Shot(ResultForm, QStringLiteral("style-starter-result"));
    ResultForm->close();
    if (CombiForm->isVisible())
        CombiForm->close();

    // The illustration browser lists the three illustrations.
    ClickPalette(QStringLiteral("sbPicture"));
    ASSERT_TRUE(WaitUntil([] { return StyleIllustForm && StyleIllustForm->isVisible() && StyleIllustForm->ListReady() &&
                                      StyleIllustForm->IllustEntries().size() == 3; },
                          "the browser listing three illustrations"));
    Shot(StyleIllustForm, QStringLiteral("style-starter-illustrations"));
    // Each illustration lies whole inside its thumbnail, paper all round.
    for (const illustlist::TIllustEntry& entry : StyleIllustForm->IllustEntries())
        EXPECT_EQ(InkOnTheEdge(entry.tag), 0) << qPrintable(entry.fileName) << " is cut at its picture's edge";
    StyleIllustForm->close();

    EXPECT_EQ(StyleFiles(StyleDir), 3);
    EXPECT_EQ(StyleFiles(VStyleDir), 3);
}

} // namespace
