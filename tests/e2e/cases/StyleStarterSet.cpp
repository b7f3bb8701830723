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
#include "style/StyleViewForm.h"
#include "style/StyleWindows.h"
#include "StyleGestures.h"

#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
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
    // The combination window on the shipped coat parts (Man / Top / Coat).
    void OpenCoatParts() {
        withStyleStarter = true;
        StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
        ClickPalette(QStringLiteral("sbCombination"));
        ASSERT_TRUE(WaitUntil([] { return CombiForm && CombiForm->isVisible(); }, "the combination window"));
        Choose(CombiForm->combobxMainItem, QStringLiteral("Man"));
        Choose(CombiForm->combobxUpperLower, QStringLiteral("Top"));
        Choose(CombiForm->combobxItem, QStringLiteral("Coat"));
    }
    // A press on the part cell captioned `name` in a part grid, then the
    // detail panel's OK, nothing clicked in between.
    void PickPartAndOk(std::size_t grid, const QString& name) {
        QTableWidget* cells = CombiForm->PartGrids[grid];
        const int column = e2estyle::PartColumn(cells, name);
        ASSERT_GE(column, 0) << qPrintable(name);
        PressCell(cells, 0, column);
        ASSERT_TRUE(WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel"));
        Click(CombiForm->sbOK);
        ASSERT_FALSE(CombiForm->StringGrid4->isVisible());
    }
    // The text of a part cell whose caption begins with `name`.
    static QString CellText(std::size_t grid, const QString& name) {
        QTableWidget* cells = CombiForm->PartGrids[grid];
        for (int c = 0; c < cells->columnCount(); ++c)
            if (cells->item(0, c) && cells->item(0, c)->text().startsWith(name))
                return cells->item(0, c)->text();
        return {};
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
        ASSERT_TRUE(WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel"));
        PressCell(CombiForm->StringGrid4, 0, 0);
        Click(CombiForm->sbOK);
    }
    ASSERT_TRUE(CombiForm->spdbtnNext->isEnabled());
    Click(CombiForm->spdbtnNext);
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->isVisible() && ResultForm->TopResults.Count() == 1; },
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
    ASSERT_TRUE(WaitUntil([] { return StyleIllustForm && StyleIllustForm->isVisible() && e2estyle::ListedTags(StyleIllustForm) == 3; },
                          "the browser listing three illustrations"));
    Shot(StyleIllustForm, QStringLiteral("style-starter-illustrations"));
    // Each illustration lies whole inside its thumbnail, paper all round.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(InkOnTheEdge(e2estyle::TagPicture(StyleIllustForm, row)), 0)
            << qPrintable(e2estyle::TagText(StyleIllustForm, row)) << " is cut at its picture's edge";
    StyleIllustForm->close();

    EXPECT_EQ(StyleFiles(StyleDir), 3);
    EXPECT_EQ(StyleFiles(VStyleDir), 3);
}

// The gestures a new user tries first: press a body, OK; a sleeve, OK; a
// collar, OK; Next. Each press and OK chooses the style its cell shows, the
// result is the buttoned coat with set-in sleeves and a round neck, and the
// style view draws it.
TEST_F(StyleStarterSet, PressingAPartAndOkChoosesItsStyleForTheGarment) {
    OpenCoatParts();
    PickPartAndOk(0, QStringLiteral("Single Button"));
    PickPartAndOk(1, QStringLiteral("Set in"));
    PickPartAndOk(2, QStringLiteral("Round"));
    EXPECT_EQ(CellText(0, QStringLiteral("Single Button")), QStringLiteral("Single Button 1/1"));
    EXPECT_EQ(CellText(2, QStringLiteral("Round")), QStringLiteral("Round 1/1"));
    EXPECT_EQ(CellText(2, QStringLiteral("Shirts")), QStringLiteral("Shirts")) << "only the collar pressed is chosen";
    Click(CombiForm->spdbtnNext);
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->isVisible() && ResultForm->TopResults.Count() == 1; },
                          "one top result"));
    EXPECT_TRUE(Messages().requests.empty()) << qPrintable(Messages().requests.front().text);
    const combicompose::TComposedResult* result = ResultForm->TopResults.Result(1);
    ASSERT_TRUE(result);
    int buttons = 0, sleeves = 0;
    const TVecData* collar = nullptr;
    for (const auto& o : result->front) {
        buttons += o->Fill && o->FillColor == 0xFFFFFF;
        sleeves += o->Fill && o->FillColor == 0xDCE6F0;
        if (o->Fill && o->FillColor == 0xF4F4F4)
            collar = o.get();
    }
    EXPECT_EQ(buttons, 4) << "the single-button body";
    EXPECT_EQ(sleeves, 2) << "a sleeve on each side";
    ASSERT_TRUE(collar);
    ASSERT_GE(collar->Points.size(), 4u);
    // The round neck dips 35 below the neckline; the shirt collar's curve does not.
    EXPECT_EQ(collar->Points[1].ToPointF(), QPointF(105, 45)) << "the round collar on the neck";

    auto* view = qobject_cast<QComboBox*>(Find(ResultForm, QStringLiteral("combobxView")));
    ASSERT_TRUE(view);
    view->setCurrentIndex(0);
    Click(Find(ResultForm, QStringLiteral("spdbtnView")));
    ASSERT_TRUE(WaitUntil([] { return StyleViewForm && StyleViewForm->isVisible(); }, "the style view"));
    Shot(StyleViewForm, QStringLiteral("style-starter-view"));
    const QImage front = StyleViewForm->Image(1)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    int ink = 0, sleeve = 0;
    for (int y = 0; y < front.height(); ++y)
        for (int x = 0; x < front.width(); ++x) {
            const QColor c = front.pixelColor(x, y);
            ink += c.lightness() < 100;
            sleeve += c == QColor(0xF0, 0xE6, 0xDC);
        }
    EXPECT_GT(ink, 200) << "the garment's lines in the style view";
    EXPECT_GT(sleeve, 200) << "its sleeves' fill in the style view";
    StyleViewForm->CloseView();
    ResultForm->close();
}

// OK takes the shown style only from a panel left as it opened on a part
// with nothing chosen: a click on and off, None, Close, or a second OK on a
// chosen part leave the choice as the designer made it.
TEST_F(StyleStarterSet, APanelTheDesignerWorkedInKeepsTheirChoiceAtOk) {
    OpenCoatParts();
    const auto open = [this](std::size_t grid, const QString& name) {
        QTableWidget* cells = CombiForm->PartGrids[grid];
        for (int c = 0; c < cells->columnCount(); ++c)
            if (cells->item(0, c) && cells->item(0, c)->text().startsWith(name)) {
                PressCell(cells, 0, c);
                break;
            }
        return WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel");
    };
    // The file clicked on and off, then OK: nothing chosen.
    ASSERT_TRUE(open(0, QStringLiteral("Single Button")));
    PressCell(CombiForm->StringGrid4, 0, 0);
    PressCell(CombiForm->StringGrid4, 0, 0);
    Click(CombiForm->sbOK);
    EXPECT_EQ(CellText(0, QStringLiteral("Single Button")), QStringLiteral("Single Button"));
    // None, then OK: nothing chosen.
    ASSERT_TRUE(open(1, QStringLiteral("Set in")));
    Click(CombiForm->sbNone);
    Click(CombiForm->sbOK);
    EXPECT_EQ(CellText(1, QStringLiteral("Set in")), QStringLiteral("Set in"));
    // Close: nothing chosen.
    ASSERT_TRUE(open(1, QStringLiteral("Half")));
    Click(CombiForm->sbClose);
    EXPECT_EQ(CellText(1, QStringLiteral("Half")), QStringLiteral("Half"));
    // A chosen part opened again and OK: still its one style, not taken back.
    PickPartAndOk(2, QStringLiteral("Round"));
    ASSERT_TRUE(open(2, QStringLiteral("Round")));
    Click(CombiForm->sbOK);
    EXPECT_EQ(CellText(2, QStringLiteral("Round")), QStringLiteral("Round 1/1"));
    EXPECT_EQ(CombiForm->Choice.ChosenFiles().size(), 1);
}

// Next with sleeve and collar but no body keeps the window and says that the
// body is missing; once it is chosen, Next makes the garment.
TEST_F(StyleStarterSet, NextWithoutABodySaysSoAndMakesNothing) {
    OpenCoatParts();
    PickPartAndOk(1, QStringLiteral("Set in"));
    PickPartAndOk(2, QStringLiteral("Round"));
    Messages().requests.clear();
    Click(CombiForm->spdbtnNext);
    ASSERT_EQ(Messages().requests.size(), 1u);
    EXPECT_EQ(Messages().requests[0].text,
              QStringLiteral("No body is chosen: press a body in the first row of parts, then OK in its panel."));
    EXPECT_TRUE(CombiForm->isVisible());
    EXPECT_FALSE(ResultForm && ResultForm->isVisible());
    // With a body chosen too, Next makes the garment.
    PickPartAndOk(0, QStringLiteral("Zipper"));
    Messages().requests.clear();
    Click(CombiForm->spdbtnNext);
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->isVisible() && ResultForm->TopResults.Count() == 1; },
                          "one top result"));
    EXPECT_TRUE(Messages().requests.empty());
    ResultForm->close();
}

} // namespace
