// The combination result window from the palette's "Combination Result"
// button: a scratch style folder of one silhouette, two sleeves and five
// collars (written by our own style writer) gives ten results; the grid
// pages to its second page, a double-click opens a result as a new design,
// two results go into the check list, which is saved as numbered sheets,
// saved again without replacing what the designer keeps, and a sheet opens
// as a design with the garment's front and back side by side.
#include "Harness.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"

#include "image/window/MainImageForm.h"
#include "style/DesignStyleHeaders.h"
#include "style/ResultForm.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"
#include "style/CombiForm.h"
#include "style/IllustBrowserForm.h"
#include "style/RootFolderDialog.h"
#include "style/StyleViewForm.h"
#include "style/core/CombiFixtures.h"
#include "vector/core/objects/NVector.h"
#include "StyleGestures.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QLabel>
#include <QTabWidget>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>
#include <QPainterPath>

namespace {

using e2estyle::Choose;
using e2estyle::PressCell;

class CombinationResults : public e2e::TProgramTest {
protected:
    // The style folders of one top garment kind and the choice of every type 1 part.
    void WriteParts() { WriteParts(combifix::Silhouette()); }
    void WriteParts(combifix::TPart silhouette) {
        const QString root = Scratch(QStringLiteral("styles/Work/Man/Coat"));
        for (const char* f : {"Silhouette", "Sleeve", "Collar"}) ASSERT_TRUE(QDir().mkpath(root + "/" + f));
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
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->isVisible() && ResultForm->TopResults.Count() == 10; },
                          "ten top results"));
    EXPECT_EQ(ResultForm->TopCount(), 10);
    EXPECT_EQ(ResultForm->BottomCount(), ResultForm->BottomResults.Count());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(Find(ResultForm, QStringLiteral("rbUp")))->isChecked());
    // A window of fixed size beside the work: under the menu bar, clear of the tool palette.
    EXPECT_EQ(ResultForm->minimumSize(), ResultForm->maximumSize());
    EXPECT_GT(ResultForm->frameGeometry().top(), Form().menuBar()->mapToGlobal(QPoint(0, 0)).y() + Form().menuBar()->height() - 1);
    EXPECT_FALSE(ResultForm->frameGeometry().intersects(Palette().frameGeometry()));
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
    // The up-down's group 12: the tabs 121 to 125, the grid at row 480.
    auto* upDown = qobject_cast<QSpinBox*>(Find(ResultForm, QStringLiteral("UpDown1")));
    ASSERT_TRUE(upDown);
    QTest::keyClick(upDown, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(upDown, QStringLiteral("12"));
    ASSERT_TRUE(WaitUntil([&] { return tabs->count() == 5; }, "five tabs"));
    EXPECT_EQ(tabs->tabText(0), "121");
    EXPECT_EQ(tabs->tabText(4), "125");
    EXPECT_EQ(grid->rowAt(0), 480);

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
    TMainImageForm* opened = OpenByMenu(sheet2);
    ASSERT_NE(opened, nullptr);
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

namespace {

// A bottom garment: two silhouettes with belts and two belts give four
// results, one merged into the design shown, back side; an unchanged choice
// builds nothing again; the check list's Delete and the style view.
class CombinationBottoms : public CombinationResults {
protected:
    void WriteBottoms() {
        const QString root = Scratch(QStringLiteral("styles/Work/Woman/Skirt"));
        for (const char* f : {"Silhouette", "Belt"}) ASSERT_TRUE(QDir().mkpath(root + "/" + f));
        for (int i = 1; i <= 2; ++i) {
            ASSERT_TRUE(combifix::WritePart(root + QStringLiteral("/Silhouette/s%1.sty").arg(i),
                                            combifix::BottomSilhouette(true)));
            ASSERT_TRUE(combifix::WritePart(root + QStringLiteral("/Belt/b%1.sty").arg(i), combifix::Belt(80 + 20 * i)));
        }
        query.category = 1;
        query.kind = 1;
        query.folders = {root, root + "/Silhouette", QString(), QString(), root + "/Belt"};
        for (const combi::TCombiPart part : {combi::cpBottomSilhouette, combi::cpBottomBelt})
            query.choice.PartTypeSets[std::size_t(combi::SlotOf(part))].set(1);
        TResultForm::CombinationSource().read = [this](combiparts::TPartQuery& q, bool& top, bool& changed) {
            q = query;
            top = false;
            changed = false;
            ++reads;
            return true;
        };
    }
    int reads = 0;
};

TEST_F(CombinationBottoms, MergeTheBackDeleteFromTheCheckListAndCompareInTheStyleView) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    WriteBottoms();
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    ClickPalette(QStringLiteral("sbCombiResult"));
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->BottomResults.Count() == 4; }, "four bottom results"));
    EXPECT_EQ(ResultForm->BottomCount(), 4);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(Find(ResultForm, QStringLiteral("rbDown")))->isChecked());
    const combiresult::TResultSource* firstBuild = ResultForm->ShownSet();
    const combicompose::TComposedResult* four = ResultForm->BottomResults.Result(4);
    ASSERT_TRUE(four);
    const std::int32_t beltCode = four->front.back()->GroupNumber;

    // The same choice again: the results stay (result 4 kept, not composed anew).
    ClickPalette(QStringLiteral("sbCombiResult"));
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(ResultForm->ShownSet(), firstBuild);
    EXPECT_EQ(ResultForm->BottomResults.Result(4), four);
    EXPECT_EQ(four->front.back()->GroupNumber, beltCode);

    // The back of result 2, merged into the pattern from the preview's pop-up.
    QTableView* grid = Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Cell(2));
    auto* pages = Find(ResultForm, QStringLiteral("PageFront"));
    qobject_cast<QTabWidget*>(pages)->setCurrentIndex(1);
    QWidget* back = Find(ResultForm, QStringLiteral("PaintBox2"));
    ContextClick(back, QPoint(20, 20));
    ChooseFromPopup({"Merge"});
    ASSERT_TRUE(WaitUntil([&] { return design->NVector->ObjectList.size() == 2; }, "silhouette and belt merged"));
    for (const auto& o : design->NVector->ObjectList) EXPECT_EQ(o->LinkNumber, -1) << "the back of the first header";
    EXPECT_TRUE(design->NVector->MergeActive);
    EXPECT_EQ(ActiveDesign(), design);

    // Right click on result 4 while 2 is chosen: the previews follow 4, the grid's cell stays.
    RightClickCell(4);
    EXPECT_EQ(ResultForm->SelectedNumber(), 4);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    ChooseFromPopup({"Check List"});
    for (const int n : {1, 2}) {
        RightClickCell(n);
        ChooseFromPopup({"Check List"});
    }
    ASSERT_EQ(ResultForm->CheckCount(), 3);

    // Check mode: two clicks mark entries 2 and 3 for the comparison.
    Click(Find(ResultForm, QStringLiteral("rbCheck")));
    qobject_cast<QTabWidget*>(pages)->setCurrentIndex(0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Cell(2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Cell(3));
    EXPECT_EQ(ResultForm->CompareNo1, 2);
    EXPECT_EQ(ResultForm->CompareNo2, 3);
    EXPECT_EQ(grid->model()->data(grid->model()->index(1, 0), Qt::DisplayRole).toString(), "3   Check 2");
    auto* kinds = qobject_cast<QComboBox*>(Find(ResultForm, QStringLiteral("combobxView")));
    ASSERT_EQ(kinds->count(), 5);
    kinds->setCurrentIndex(4);
    Click(Find(ResultForm, QStringLiteral("spdbtnView")));
    ASSERT_TRUE(WaitUntil([] { return StyleViewForm && StyleViewForm->isVisible(); }, "the style view"));
    const auto inked = [](int image) {
        const QImage picture = StyleViewForm->Image(image)->pixmap().toImage();
        int n = 0;
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3) n += qGray(picture.pixel(x, y)) < 200;
        return n;
    };
    for (const int image : {3, 4, 5, 6}) EXPECT_GT(inked(image), 20) << "Image" << image;
    EXPECT_EQ(inked(1), 0);

    // Delete entry 2: entry 3 (result 2's copy) becomes 2; the last Delete disables the save.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Cell(2));
    RightClickCell(2);
    ChooseFromPopup({"Delete"});
    ASSERT_EQ(ResultForm->CheckCount(), 2);
    for (const auto& o : ResultForm->CheckList.Result(2)->front) EXPECT_EQ(o->WindowNumber, 2);
    auto* save = qobject_cast<QPushButton*>(Find(ResultForm, QStringLiteral("btCheckSave")));
    EXPECT_TRUE(save->isEnabled());
    for (int i = 0; i < 2; ++i) {
        RightClickCell(1);
        ChooseFromPopup({"Delete"});
    }
    EXPECT_EQ(ResultForm->CheckCount(), 0);
    EXPECT_FALSE(save->isEnabled());
}

} // namespace

namespace {

// From the style combination window: Woman / Top / Jacket of a style root
// of fitted parts, one silhouette and one sleeve chosen in the detail panel
// and the collar type with both its files, Next builds two results.
class CombinationFromNext : public CombinationResults {
protected:
    // The part's cell opens the detail panel, where files are chosen.
    static void ChooseFiles(int grid, std::initializer_list<int> files) {
        PressCell(CombiForm->PartGrids[std::size_t(grid)], 0, 0);
        ASSERT_TRUE(WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel"));
        for (const int f : files) PressCell(CombiForm->StringGrid4, 0, f);
        Click(CombiForm->sbOK);
    }
    static bool WaitUntil(const std::function<bool()>& done, const char* what) {
        return current->TProgramTest::WaitUntil(done, QString::fromLatin1(what));
    }
    static inline CombinationFromNext* current = nullptr;
};

TEST_F(CombinationFromNext, NextBuildsTheChosenCombinations) {
    current = this;
    Start();
    const QString root = Scratch(QStringLiteral("styles")), jacket = root + QStringLiteral("/work/Woman/Jacket");
    const auto write = [&](const char* folder, const char* name, combifix::TPart part) {
        part.header.Division = 2;
        part.header.GarmentKind = 2;
        ASSERT_TRUE(QDir().mkpath(jacket + "/" + folder));
        ASSERT_TRUE(combifix::WritePart(jacket + "/" + folder + "/" + name, part));
    };
    auto silhouette = combifix::Silhouette();
    silhouette.header.Silhouette = 13;
    write("Silhouette", "sil-a.sty", std::move(silhouette));
    for (const char* name : {"slv-a.sty", "slv-b.sty"}) {
        auto sleeve = combifix::Sleeve(2);
        write("Sleeve", name, std::move(sleeve));
    }
    for (const char* name : {"col-a.sty", "col-b.sty"}) {
        auto collar = combifix::Collar();
        collar.header.Collar = 3;
        write("Collar", name, std::move(collar));
    }
    ClickPalette(QStringLiteral("sbCombination"));
    ASSERT_TRUE(WaitUntil([] { return CombiForm && CombiForm->isVisible(); }, "the combination window"));
    WithModal([] { Click(Find(CombiForm, QStringLiteral("sbChangeBaseDirectory"))); },
              [root](QWidget* dialog) {
                  auto* chooser = qobject_cast<TBaseDirectoryDialog*>(dialog);
                  ASSERT_TRUE(chooser);
                  chooser->SelectInTree(root);
                  Click(Find(dialog, QStringLiteral("spdbtnOK")));
              });
    Choose(CombiForm->comboSource, QStringLiteral("work"));
    Choose(CombiForm->combobxMainItem, QStringLiteral("Woman"));
    Choose(CombiForm->combobxUpperLower, QStringLiteral("Top"));
    Choose(CombiForm->combobxItem, QStringLiteral("Jacket"));
    ChooseFiles(0, {0});
    ChooseFiles(1, {1});
    ChooseFiles(2, {0, 1});
    ASSERT_TRUE(CombiForm->spdbtnNext->isEnabled());
    Click(CombiForm->spdbtnNext);
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->isVisible() && ResultForm->TopResults.Count() == 2; },
                          "two top results"));
    EXPECT_FALSE(CombiForm->isVisible());
    EXPECT_FALSE(CombiForm->Choice.SelChanged) << "the result window keeps a copy";
    const combicompose::TComposedResult* first = ResultForm->TopResults.Result(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->front.size(), 4u) << "silhouette, two sleeves, collar";

    // Back returns to the combination window with its choice.
    Click(Find(ResultForm, QStringLiteral("spdbtnBack")));
    EXPECT_FALSE(ResultForm->isVisible());
    EXPECT_TRUE(CombiForm->isVisible());
    EXPECT_EQ(CombiForm->Choice.Chosen().size(), 4u);
}

} // namespace

namespace {

// The illustration browser's "Top Style Combination": an illustration of
// fitted parts, no style files in the folders, gives one result from the
// illustration's own silhouette, sleeve and collar; Back returns to the
// browser.
class CombinationFromIllustration : public CombinationResults {};

TEST_F(CombinationFromIllustration, TheIllustrationsOwnPartsAreCombined) {
    Start();
    stylefile::TIllustDocument d;
    stylefile::InitIllustFileHeader(d.header);
    d.header.Division = 2;
    d.header.TopGarmentKind = 2;
    d.preview.assign(std::size_t(stylefile::kPreviewBytes), 0x80);
    combifix::TPart parts[3] = {combifix::Silhouette(), combifix::Sleeve(2), combifix::Collar()};
    for (int bit = 0; bit < 3; ++bit) {
        stylefile::TIllustPart& part = d.parts[std::size_t(bit)].emplace();
        part.header = parts[bit].header;
        part.header.Division = 2;
        part.header.GarmentKind = 2;
        part.front = std::move(parts[bit].front);
        part.back = std::move(parts[bit].back);
    }
    d.imageWidth = d.imageHeight = 4;
    d.image.assign(std::size_t(stylefile::TIllustDocument::ImageBytes(4, 4, 24)), 0x40);
    const QString illustrations = Scratch(QStringLiteral("illustrations"));
    QDir().mkpath(illustrations);
    ASSERT_EQ(stylefile::WriteIllustFile(illustrations + "/jacket.sti", d), 0u);
    platform::TIniFile(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")))
        .WriteString(QStringLiteral("StyleIllustForm"), QStringLiteral("STIFullPath"), illustrations);
    ClickPalette(QStringLiteral("sbPicture"));
    ASSERT_TRUE(WaitUntil([] { return StyleIllustForm && StyleIllustForm->isVisible() && e2estyle::ListedTags(StyleIllustForm) == 1; },
                          "the browser listing the illustration"));
    auto* tags = qobject_cast<QListView*>(Find(StyleIllustForm, QStringLiteral("TagGrid")));
    DoubleClick(tags->viewport(), tags->visualRect(tags->model()->index(0, 0)).center());
    ASSERT_TRUE(WaitUntil([] { return StyleIllustForm->DetailShown(); }, "the detail page"));
    qobject_cast<QCheckBox*>(Find(StyleIllustForm, QStringLiteral("cbOtherStyle")))->setChecked(false);
    Click(Find(StyleIllustForm, QStringLiteral("sbUpStyleCombi")));
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->isVisible() && ResultForm->TopResults.Count() == 1; },
                          "the illustration's one result"));
    EXPECT_TRUE(ResultForm->FromIllust);
    const combicompose::TComposedResult* result = ResultForm->TopResults.Result(1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->front.size(), 4u) << "silhouette, two sleeves, collar";
    // The collar, 50 wide, from neck point to neck point (40, 60) to (60, 60):
    // scaled to the neck's width, not only moved to its left end.
    ASSERT_FALSE(result->front.empty());
    const TVecData& collar = *result->front.back();
    ASSERT_GE(collar.Points.size(), 4u);
    EXPECT_EQ(collar.Points[0].ToPointF(), QPointF(40, 60));
    EXPECT_EQ(collar.Points[3].ToPointF(), QPointF(60, 60));

    Click(Find(ResultForm, QStringLiteral("spdbtnBack")));
    EXPECT_FALSE(ResultForm->isVisible());
    EXPECT_TRUE(StyleIllustForm->isVisible());
    EXPECT_FALSE(ResultForm->FromIllust);
}

} // namespace

namespace {

// Parts that cannot be fitted are told by name: a sleeve whose guide point
// lies past its points is left out, a collar of no width ends the results.
// While the style view is open a click on a result draws it at the view's
// fixed scale (0.625 for the first kind at the pictures' full size, less as
// they shrink to fit the room beside the result window) with the centre of
// what its objects draw on the image's centre, whether the style is wider
// than high or higher than wide.
class CombinationStyleView : public CombinationResults {
protected:
    void ShowsCentred(double sx, double sy, bool wide) {
        Start();
        auto silhouette = combifix::Silhouette();
        for (TVecDataList* side : {&silhouette.front, &silhouette.back}) {
            for (tagDPOINT& p : (*side)[0]->Points) p = {p.x * sx, p.y * sy};
            (*side)[0]->CalcBoundRect();
        }
        WriteParts(std::move(silhouette));
        ClickPalette(QStringLiteral("sbCombiResult"));
        ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->TopResults.Count() == 10; }, "ten top results"));
        qobject_cast<QComboBox*>(Find(ResultForm, QStringLiteral("combobxView")))->setCurrentIndex(0);
        Click(Find(ResultForm, QStringLiteral("spdbtnView")));
        ASSERT_TRUE(WaitUntil([] { return StyleViewForm && StyleViewForm->isVisible(); }, "the style view"));
        EXPECT_FALSE(StyleViewForm->findChild<QLabel*>(QStringLiteral("StyleViewNote"))->isVisible());
        EXPECT_TRUE(StyleViewForm->Image(1)->isVisible());
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Cell(1));
        const combicompose::TComposedResult* result = ResultForm->ShownSet()->Result(1);
        ASSERT_TRUE(result);

        // The joint box of the objects' points (their bounds, in whole units),
        // whose shape the case chose, and the box of the curves drawn through them.
        QRect bounds;
        QPainterPath curves;
        for (const auto& o : result->front) {
            const std::size_t held = o->PathPointsHeld();
            for (std::size_t j = 0; j < held; ++j)
                bounds |= QRect(QPoint(int(o->Points[j].x), int(o->Points[j].y)), QSize(1, 1));
            curves.moveTo(o->Points[0].ToPointF());
            for (std::size_t j = 1; j + 2 < held; j += 3)
                curves.cubicTo(o->Points[j].ToPointF(), o->Points[j + 1].ToPointF(), o->Points[j + 2].ToPointF());
        }
        EXPECT_EQ(bounds.width() > bounds.height(), wide) << bounds.width() << " x " << bounds.height();
        const QImage picture = StyleViewForm->Image(1)->pixmap().toImage();
        QRect inked;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 200) inked |= QRect(x, y, 1, 1);
        ASSERT_FALSE(inked.isEmpty());
        const QRectF drawn = curves.boundingRect();
        const double scale = 0.625 * picture.width() / 500.0;
        EXPECT_NEAR(inked.width(), drawn.width() * scale, 2.5);
        EXPECT_NEAR(inked.height(), drawn.height() * scale, 2.5);
        // The curves' middle lands on the image's, wherever their handles lie.
        const QPointF expected = QPointF(picture.width(), picture.height()) / 2;
        EXPECT_NEAR(QRectF(inked).center().x(), expected.x(), 1.5);
        EXPECT_NEAR(QRectF(inked).center().y(), expected.y(), 1.5);
    }
};

TEST_F(CombinationStyleView, AWideStyleIsCentredAtTheViewsScale) { ShowsCentred(4.0, 0.5, true); }
TEST_F(CombinationStyleView, ATallStyleIsCentredAtTheViewsScale) { ShowsCentred(0.6, 2.0, false); }

// Nothing composed: the style view says what it shows and how to get there,
// in a window of the note's size, for a result's views and the check list's.
TEST_F(CombinationResults, TheStyleViewSaysWhatItShowsWhenNothingIsComposed) {
    Start();
    ClickPalette(QStringLiteral("sbCombiResult"));
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->isVisible(); }, "the result window"));
    ASSERT_EQ(ResultForm->TopResults.Count(), 0);
    const struct {
        int kind;
        const char* says;
    } views[] = {{0, "style combination"}, {1, "style combination"}, {2, "check list"}, {4, "check list"}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.kind);
        // The check list's views are offered in Check mode.
        if (v.kind >= 2) Click(Find(ResultForm, QStringLiteral("rbCheck")));
        qobject_cast<QComboBox*>(Find(ResultForm, QStringLiteral("combobxView")))->setCurrentIndex(v.kind);
        Click(Find(ResultForm, QStringLiteral("spdbtnView")));
        ASSERT_TRUE(WaitUntil([] { return StyleViewForm && StyleViewForm->isVisible(); }, "the style view"));
        auto* note = StyleViewForm->findChild<QLabel*>(QStringLiteral("StyleViewNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible()) << "the empty view says nothing";
        EXPECT_TRUE(note->text().contains(QLatin1String(v.says))) << qPrintable(note->text());
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "the note is cut";
        for (int i = 1; i <= 6; ++i) EXPECT_FALSE(StyleViewForm->Image(i)->isVisible()) << "Image" << i;
        EXPECT_LT(StyleViewForm->width(), 700);
        EXPECT_LT(StyleViewForm->height(), 400);
        KeyTo(StyleViewForm, Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([] { return !StyleViewForm->isVisible(); }, "the style view closed"));
    }
}

// A silhouette saved with a single-line text, as the style data editor
// takes one in: its record keeps the text's box (not its characters), and
// a result opened as a new design gets a canvas the size of its objects,
// the text's box on it.
TEST_F(CombinationResults, AResultHoldingASingleLineTextOpensOnACanvasOfItsSize) {
    Start();
    combifix::TPart silhouette = combifix::Silhouette();
    auto text = std::make_unique<TVecData>(0);
    text->Kind = 4;
    text->Text = QStringLiteral("Voile");
    text->Count = 5;
    text->Bounds = {20, 40, 80, 16};
    silhouette.front.push_back(std::move(text));
    silhouette.header.FrontCount = 2;
    WriteParts(std::move(silhouette));
    ClickPalette(QStringLiteral("sbCombiResult"));
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->TopResults.Count() == 10; }, "ten top results"));
    QTableView* grid = Grid();
    grid->scrollToTop();
    TMainImageForm* before = ActiveDesign();
    DoubleClick(grid->viewport(), Cell(3));
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != before; }, "a new design of result 3"));
    TMainImageForm* design = ActiveDesign();
    const TVecDataList& objects = design->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 5u);
    const int width = int(design->CanvasInfor.Width), height = int(design->CanvasInfor.Height);
    EXPECT_LT(width, 1000);
    EXPECT_LT(height, 1000);
    for (const auto& o : objects) {
        EXPECT_GE(std::min(o->Bounds.left, o->Bounds.right), 0) << int(o->Kind);
        EXPECT_LE(std::max(o->Bounds.left, o->Bounds.right), width) << int(o->Kind);
        EXPECT_GE(std::min(o->Bounds.top, o->Bounds.bottom), 0) << int(o->Kind);
        EXPECT_LE(std::max(o->Bounds.top, o->Bounds.bottom), height) << int(o->Kind);
    }
    const TVecData& placed = *objects[1];
    ASSERT_EQ(placed.Kind, 4);
    EXPECT_EQ(placed.Bounds.right - placed.Bounds.left, 60);
    EXPECT_EQ(placed.Bounds.top - placed.Bounds.bottom, 24);
}

TEST_F(CombinationResults, PartsThatCannotBeFittedAreToldByName) {
    Start();
    WriteParts();
    const QString sleeve = query.folders.sleeve + "/l2.sty", collar = query.folders.collar + "/c3.sty";
    auto bad = combifix::Sleeve(1);
    combifix::Trait(bad, 22, 3, 500);
    ASSERT_TRUE(combifix::WritePart(sleeve, bad));
    ASSERT_TRUE(combifix::WritePart(collar, combifix::Collar(0)));
    Messages().requests.clear();
    ClickPalette(QStringLiteral("sbCombiResult"));
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->isVisible(); }, "the result window"));
    ASSERT_EQ(Messages().requests.size(), 2u);
    EXPECT_TRUE(Messages().requests[0].text.contains(sleeve)) << qPrintable(Messages().requests[0].text);
    EXPECT_TRUE(Messages().requests[1].text.startsWith("It is wrong data"));
    EXPECT_TRUE(Messages().requests[1].text.contains(collar));
    EXPECT_LT(ResultForm->TopResults.Count(), 5) << "one sleeve, the collars before the flat one";
    for (int n = 1; n <= ResultForm->TopResults.Count(); ++n) EXPECT_TRUE(ResultForm->TopResults.Result(n)) << n;
}

} // namespace

namespace {

// A sheet that cannot be written is reported, and what stood there stays.
TEST_F(CombinationResults, ASheetThatCannotBeWrittenIsReported) {
    Start();
    WriteParts();
    ClickPalette(QStringLiteral("sbCombiResult"));
    ASSERT_TRUE(WaitUntil([] { return ResultForm && ResultForm->TopResults.Count() == 10; }, "ten top results"));
    RightClickCell(1);
    ChooseFromPopup({"Check List"});
    Click(Find(ResultForm, QStringLiteral("rbCheck")));
    // A folder of the sheet's name: replacing it is allowed, writing over it fails.
    const QString sheet = Scratch(QStringLiteral("blocked1.tfc"));
    ASSERT_TRUE(QDir().mkpath(sheet + "/kept"));
    Messages().requests.clear();
    Messages().answers = {platform::mrYes};
    const QString chosen = Scratch(QStringLiteral("blocked"));
    auto* save = Find(ResultForm, QStringLiteral("btCheckSave"));
    WithModal([save] { Click(save); }, [chosen](QWidget* dialog) { AnswerFileDialog(dialog, chosen); });
    ASSERT_EQ(Messages().requests.size(), 2u);
    EXPECT_EQ(Messages().requests[1].type, platform::mtError);
    EXPECT_TRUE(Messages().requests[1].text.contains(sheet)) << qPrintable(Messages().requests[1].text);
    EXPECT_TRUE(QFileInfo(sheet + "/kept").isDir());
    EXPECT_EQ(QDir(Scratch(QString())).entryList({"*.tmp*", ".*tfc*"}, QDir::Files | QDir::Hidden).size(), 0)
        << "no temporary file left";
}

} // namespace
