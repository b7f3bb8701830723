// The combination result window from the palette's "Combination Result"
// button: a scratch style folder of one silhouette, two sleeves and five
// collars (written by our own style writer) gives ten results; the grid
// pages to its second page, a double-click opens a result as a new design,
// two results go into the check list, which is saved as numbered sheets,
// saved again without replacing what the designer keeps, and a sheet opens
// as a design with the garment's front and back side by side.
#include "Harness.h"

#include "image/window/MainImageForm.h"
#include "style/DesignStyleHeaders.h"
#include "style/ResultForm.h"
#include "style/core/CombiFixtures.h"
#include "vector/core/NVector.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>

namespace {

class CombinationResults : public e2e::TProgramTest {
protected:
    // The style folders of one top garment kind and the choice of every type 1 part.
    void WriteParts() {
        const QString root = Scratch(QStringLiteral("styles/Work/Man/Coat"));
        for (const char* f : {"Silhouette", "Sleeve", "Collar"}) ASSERT_TRUE(QDir().mkpath(root + "/" + f));
        auto silhouette = combifix::Silhouette();
        silhouette.header.Silhouette = 1;
        ASSERT_TRUE(combifix::WritePart(root + "/Silhouette/s1.sty", silhouette));
        for (int i = 1; i <= 2; ++i)
            ASSERT_TRUE(combifix::WritePart(root + QStringLiteral("/Sleeve/l%1.sty").arg(i), combifix::Sleeve(1)));
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(combifix::WritePart(root + QStringLiteral("/Collar/c%1.sty").arg(i), combifix::Collar(40 + i)));
        query.category = 1;
        query.kind = 1;
        query.folders = {root, root + "/Silhouette", root + "/Sleeve", root + "/Collar", QString()};
        for (const combi::TCombiPart part : {combi::cpTopSilhouette, combi::cpTopSleeve, combi::cpTopCollar})
            query.choice.PartTypeSets[std::size_t(combi::SlotOf(part))].set(1);
        TResultForm::CombinationSource().read = [this](combiparts::TPartQuery& q, bool& top, bool& changed) {
            q = query;
            top = true;
            changed = false;
            return true;
        };
    }
    void TearDown() override {
        TResultForm::CombinationSource() = {};
        e2e::TProgramTest::TearDown();
    }
    QTableView* Grid() const { return qobject_cast<QTableView*>(Find(ResultForm, QStringLiteral("StringGrid1"))); }
    QPoint Cell(int number) const {
        return Grid()->visualRect(Grid()->model()->index((number - 1) / 2, (number - 1) % 2)).center();
    }
    void RightClickCell(int number) {
        Grid()->scrollTo(Grid()->model()->index((number - 1) / 2, 0));
        MouseOn(Grid()->viewport(), QEvent::MouseButtonPress, Cell(number), Qt::RightButton, Qt::RightButton);
        MouseOn(Grid()->viewport(), QEvent::MouseButtonRelease, Cell(number), Qt::RightButton, Qt::NoButton);
    }
    combiparts::TPartQuery query;
};

TEST_F(CombinationResults, PageOpenCheckAndSaveTheCheckListAsSheets) {
    Start();
    WriteParts();
    ClickPalette(QStringLiteral("sbCombiResult"));
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->isVisible() && ResultForm->TopCount() == 10; },
                          "ten top results"));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(Find(ResultForm, QStringLiteral("rbUp")))->isChecked());
    QTableView* grid = Grid();
    ASSERT_TRUE(grid);
    EXPECT_FALSE(grid->model()->data(grid->model()->index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_EQ(grid->model()->data(grid->model()->index(4, 1), Qt::DisplayRole).toString(), "10");
    EXPECT_TRUE(grid->model()->data(grid->model()->index(5, 0), Qt::DecorationRole).isNull()) << "past the results";

    // Page 2 begins at row 4, with results 9 and 10.
    auto* tabs = qobject_cast<QTabBar*>(Find(ResultForm, QStringLiteral("TabControl1")));
    ASSERT_EQ(tabs->count(), 10);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_TRUE(WaitUntil([&] { return grid->rowAt(0) == 4; }, "the grid at row 4"));

    // A click shows the result in the previews; a double-click opens it.
    grid->scrollToTop();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Cell(3));
    EXPECT_EQ(ResultForm->SelectedNumber(), 3);
    const QImage front = Find(ResultForm, QStringLiteral("PaintBox1"))->grab().toImage();
    int inked = 0;
    for (int y = 0; y < front.height(); y += 2)
        for (int x = 0; x < front.width(); x += 2) inked += qGray(front.pixel(x, y)) < 200;
    EXPECT_GT(inked, 100) << "the front preview shows result 3";
    TMainImageForm* before = ActiveDesign();
    DoubleClick(grid->viewport(), Cell(3));
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != before; }, "a new design of result 3"));
    TMainImageForm* design = ActiveDesign();
    // Silhouette, right and left sleeve, collar: each linked to the one header.
    const TVecDataList& objects = design->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 4u);
    for (const auto& o : objects) {
        EXPECT_EQ(o->LinkNumber, 1);
        EXPECT_GE(o->Bounds.left, 0);
        EXPECT_LE(o->Bounds.right, int(design->CanvasInfor.Width));
    }
    EXPECT_EQ(StyleHeadersOf(*design).size(), 1u);
    EXPECT_EQ(DesignStylesOf(*design).StyleMainItem, 1);
    EXPECT_EQ(int(design->CanvasInfor.DPI), 160);

    // Results 3 and 5 into the check list, from the grid's pop-up.
    for (const int n : {3, 5}) {
        RightClickCell(n);
        ChooseFromPopup({"Check List"});
    }
    ASSERT_EQ(ResultForm->CheckCount(), 2);
    Click(Find(ResultForm, QStringLiteral("rbCheck")));
    auto* save = qobject_cast<QPushButton*>(Find(ResultForm, QStringLiteral("btCheckSave")));
    ASSERT_TRUE(save && save->isEnabled());
    EXPECT_FALSE(grid->model()->data(grid->model()->index(0, 1), Qt::DecorationRole).isNull());

    const QString chosen = Scratch(QStringLiteral("sheet.tfc"));
    WithModal([save] { Click(save); }, [chosen](QWidget* dialog) { AnswerFileDialog(dialog, chosen); });
    const QString sheet1 = Scratch(QStringLiteral("sheet1.tfc")), sheet2 = Scratch(QStringLiteral("sheet2.tfc"));
    ASSERT_TRUE(WaitForFile(sheet2));
    EXPECT_FALSE(QFileInfo::exists(chosen)) << "sheet.tfc numbers as sheet1.tfc";

    // Saved again: the first sheet is kept (No), the second replaced (Yes).
    ASSERT_TRUE(QFile::resize(sheet1, 10));
    ASSERT_TRUE(QFile::resize(sheet2, 10));
    Messages().requests.clear();
    Messages().answers = {platform::mrNo, platform::mrYes};
    WithModal([save] { Click(save); }, [chosen](QWidget* dialog) { AnswerFileDialog(dialog, chosen); });
    ASSERT_EQ(Messages().requests.size(), 2u);
    EXPECT_TRUE(Messages().requests[0].text.contains("sheet1.tfc"));
    EXPECT_EQ(QFileInfo(sheet1).size(), 10) << "kept as the designer said";
    EXPECT_GT(QFileInfo(sheet2).size(), 24000);

    // The sheet opens as a design: front and back side by side as vector objects.
    WithModal([this] { Menu({"File", "Open"}); }, [sheet2](QWidget* dialog) { AnswerFileDialog(dialog, sheet2); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != design; }, "the sheet opened"));
    TMainImageForm* opened = ActiveDesign();
    EXPECT_EQ(int(opened->CanvasInfor.DPI), 160);
    const TVecDataList& sheetObjects = opened->NVector->ObjectList;
    ASSERT_EQ(sheetObjects.size(), 8u) << "four objects a side";
    std::int32_t frontRight = 0, backLeft = INT_MAX;
    for (std::size_t i = 0; i < 4; ++i) frontRight = std::max(frontRight, sheetObjects[i]->Bounds.right);
    for (std::size_t i = 4; i < 8; ++i) backLeft = std::min(backLeft, sheetObjects[i]->Bounds.left);
    EXPECT_EQ(backLeft - frontRight, 100) << "the back 100 dots right of the front";
    EXPECT_EQ(ShownColour(5, 5), 0xFFFFFFu) << "a white canvas";
}

} // namespace
