// The after-processing tool.
//  Rearrange: on the 20-colour squares (index 2 + (x / 32 + y / 32 * 10) %
//  19) the palette's pop-up chooses After Processing > Rearrange: the colours
//  become a ramp of greys ordered by their lightness; Rearrange is off after
//  that while the tool is on; the tool window's File button opens the table
//  window, whose Save As with the typed name "ramp" and Enter writes ramp.apt
//  into the treatment folder; Save As "ramp" again, answered OK, keeps the
//  former table as Backup/ramp.apt.bak.
//  Run: on the full-colour pattern with a table of 20 x 10 (value 52 in its
//  left half, 2 in its right) in the treatment folder the registry names,
//  After Processing > File, a double click on the table in the table window
//  and the tool's Run: lightness + 0.26 under the left halves of the tiles,
//  - 0.24 under the right halves, clamped.
#include "Harness.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/MainImageForm.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <algorithm>
#include <map>

namespace {

using e2edesign::TFixture;

class AfterProcess : public e2e::TProgramTest {
protected:
    QString FindUnderHome(const QString& name) {
        QDirIterator it(Home(), {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }
};

double Lightness(std::uint32_t rgb) {
    const int r = int(rgb >> 16) & 255, g = int(rgb >> 8) & 255, b = int(rgb) & 255;
    return (std::max({r, g, b}) + std::min({r, g, b})) / 510.0;
}

TEST_F(AfterProcess, RearrangeIntoAGreyRampAndSaveTheTable) {
    StartWith(TFixture::SquaresFew, "squares.tex");
    PalettePopup({"After1", "Rearrange1"});
    // The same entry again: Rearrange is off while the tool is on.
    QMenu* popup = OpenPalettePopup();
    ASSERT_NE(popup, nullptr);
    QAction* rearrange = FindAction(popup, {"After1", "Rearrange1"});
    ASSERT_NE(rearrange, nullptr);
    EXPECT_FALSE(rearrange->isEnabled()) << "the pop-up's Rearrange was not turned off";
    CloseMenus();

    QWidget* tool = WaitForWindow("APMenuForm");
    ASSERT_NE(tool, nullptr);
    ClickChild(tool, "rzbitbtnFile");
    QWidget* table = WaitForWindow("After Processing Table");
    ASSERT_NE(table, nullptr);
    Shot(table, "afterprocess-table");
    auto* name = table->findChild<QLineEdit*>("Edit1");
    ASSERT_NE(name, nullptr);
    ClickChild(table, "rztbSaveAs");
    Type(name, "ramp");
    KeyTo(name, Qt::Key_Return);
    QString apt;
    ASSERT_TRUE(WaitUntil([&] { return !(apt = FindUnderHome("ramp.apt")).isEmpty(); }, "ramp.apt written"));
    const QByteArray first = testsupport::ReadAll(apt);

    // Save As the same name: OK to the question, the former table goes to the backup folder.
    Messages().answers.push_back(platform::mrOk);
    ClickChild(table, "rztbSaveAs");
    if (!qobject_cast<QAbstractButton*>(Find(table, "rztbSaveAs"))->isChecked()) ClickChild(table, "rztbSaveAs");
    name->selectAll();
    Type(name, "ramp");
    KeyTo(name, Qt::Key_Return);
    EXPECT_FALSE(Messages().requests.empty()) << "saving over ramp.apt asked nothing";
    QString backup;
    EXPECT_TRUE(WaitUntil([&] { return !(backup = FindUnderHome("ramp.apt.bak")).isEmpty(); }, "ramp.apt.bak"));
    EXPECT_EQ(testsupport::ReadAll(backup), first) << "the backup is not the former ramp.apt";

    const QString copy = Scratch("work/ramp.tex");
    SaveAs(copy);
    const e2edesign::TDesignPixels saved = ReadDesign(copy, true);
    ASSERT_EQ(saved.bits, 8);
    std::map<int, int> value;
    for (int y : {0, 40, 80, 120, 160, 200})
        for (int x = 0; x < saved.width; ++x) {
            const int old = 2 + (x / 32 + y / 32 * 10) % 19;
            const auto [at, fresh] = value.emplace(old, saved.Index(x, y));
            ASSERT_EQ(at->second, saved.Index(x, y)) << "colour " << old << " became two values";
        }
    for (const auto& [old, v] : value) {
        EXPECT_TRUE(v >= 2 && v <= 51) << old << " became " << v;
    }
    auto light = [](int i) { return Lightness(e2edesign::SquaresColour(i)); };
    for (const auto& [a, va] : value)
        for (const auto& [b, vb] : value)
            if (light(a) < light(b) - 1e-9) {
                EXPECT_LE(va, vb) << "colour " << a << " is darker than " << b;
            }

    const QByteArray head = testsupport::ReadAll(apt).left(34);
    ASSERT_EQ(head.size(), 34);
    auto u16 = [&](int at) { return int(std::uint8_t(head[at])) | int(std::uint8_t(head[at + 1])) << 8; };
    auto i32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(head.left(2), "SV");
    EXPECT_EQ(u16(2), 303);
    EXPECT_EQ(i32(8), 320);
    EXPECT_EQ(i32(12), 240);
    EXPECT_EQ(u16(16), 8);
    EXPECT_EQ(int(head[18]), 2);
}

TEST_F(AfterProcess, RunATableFromTheTreatmentFolder) {
    const QString treatment = Scratch("treatment");
    QDir().mkpath(treatment);
    ASSERT_TRUE(e2edesign::WriteAptFixture(treatment + "/halves.apt"));
    WriteRegistry("Directory", "Treatment", treatment);
    StartWith(TFixture::Pattern, "pattern.tfc");
    PalettePopup({"After1", "File2"});
    QWidget* table = WaitForWindow("After Processing Table");
    ASSERT_NE(table, nullptr);
    auto* grid = table->findChild<QTableWidget*>("DrawGrid");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return grid->item(0, 0) != nullptr; }, "the table in the grid"));
    DoubleClick(grid->viewport(), grid->visualItemRect(grid->item(0, 0)).center());
    QWidget* tool = WaitForWindow("APMenuForm");
    ASSERT_NE(tool, nullptr);
    QWidget* run = Find(tool, "rzbitbtnRun");
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return run->isEnabled(); }, "Run enabled by the listed table"));
    Click(run);

    const QString copy = Scratch("work/textured.tfc");
    SaveAs(copy);
    const e2edesign::TDesignPixels saved = ReadDesign(copy);
    ASSERT_EQ(saved.width, 320);
    int bad = 0;
    for (int y = 0; y < 240; y += 3)
        for (int x = 0; x < 320; x += 3) {
            const double want = std::clamp(Lightness(e2edesign::PatternColour(x, y)) + (x % 20 < 10 ? 0.26 : -0.24), 0.0, 1.0);
            const double got = Lightness(saved.Colour(x, y));
            if (std::abs(got - want) > 0.012 && ++bad == 1) {
                ADD_FAILURE() << "first at (" << x << ", " << y << "): lightness " << got << " for " << want;
            }
        }
    EXPECT_EQ(bad, 0) << "sampled pixels not darkened and lightened by the table";
}

} // namespace
