// The jacquard tool from its palette button on an indexed design: a weave of
// the texture folder picked in the texture table window, the area option
// chosen, and a press inside the selection lays the weave into the pressed
// colour there; saved and checked pixel by pixel.
#include "CanvasCase.h"

#include "foundation/core/ProgramPaths.h"
#include "textile/core/Texture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

namespace {

// The SquaresFew fixture's index at (x, y).
int FewIndex(int x, int y) { return 2 + (x / 32 + y / 32 * 10) % 19; }

class Jacquard : public e2e::TCanvasCase {};

// A found plain texture number 4 with one 2 x 2 weave set on its diagonal.
void WriteTexture() {
    const QString folder = TextureDir + QStringLiteral("/Found/Plain");
    QDir().mkpath(folder);
    TTextureItem texture;
    texture.FileName = folder + QStringLiteral("/4.ttd");
    texture.Name = QStringLiteral("4");
    TTexBitData weave;
    weave.Name = QStringLiteral("diagonal");
    weave.Width = weave.Height = 2;
    weave.Bits = {1, 0, 0, 1};
    texture.BitList = {weave};
    ASSERT_EQ(texture.SaveToFile(), 0u);
}

TEST_F(Jacquard, AWeavePickedInTheTextureTableIsLaidIntoTheSelection) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    WriteTexture();
    SelectRectangle(16, 16, 80, 48);
    Key(Qt::Key_Escape);
    ClickPalette("sbJacquard");
    QWidget* table = WaitForShown("TextureForm");
    ASSERT_NE(table, nullptr);
    QWidget* tool = WaitForShown("JacquardForm");
    ASSERT_NE(tool, nullptr);
    auto* plain = Child<QListWidget>(table, "PlainListBox");
    ASSERT_TRUE(plain && plain->count() == 1);
    EXPECT_EQ(plain->item(0)->text(), QStringLiteral("  4 x 4"));
    const QPoint line = plain->visualItemRect(plain->item(0)).center();
    MouseOn(plain->viewport(), QEvent::MouseButtonPress, line, Qt::LeftButton, Qt::LeftButton);
    MouseOn(plain->viewport(), QEvent::MouseButtonRelease, line, Qt::LeftButton, Qt::NoButton);
    auto* grid = Child<QTableWidget>(table, "TextureGrid");
    ASSERT_NE(grid, nullptr);
    DoubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
    ASSERT_TRUE(WaitUntil([&] { return Child<QLabel>(tool, "NameText")->text().contains(QStringLiteral("4  x  4")); },
                          "the picked weave as the current entry"));

    auto* option = Child<QComboBox>(tool, "rzcbOption");
    KeyTo(option, Qt::Key_Down);
    ASSERT_EQ(option->currentIndex(), 1);
    ClickAt(40, 20);  // square (1, 0), inside the selection

    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("woven.tex"));
    const auto saved = ReadDesign(Scratch("woven.tex"), true);
    // The selection is (16, 16) to (80, 48); weave row 0 lies on its bottom row, zoom 3.
    const auto set = [](int x, int y) {
        const int dx = x - 16, dy = 48 - y;
        return ((dy / 3) % 2) == ((dx / 3) % 2);
    };
    const int woven = saved.Index(32, 21);  // a set cell: columns 30..32 and rows 19..21 of the weave's odd cells
    ASSERT_NE(woven, 3);
    EXPECT_EQ(e2e::Differences(saved, true,
                               [&](int x, int y) {
                                   const bool inside = x >= 32 && x < 64 && y >= 16 && y < 32;
                                   return std::uint32_t(inside && set(x, y) ? woven : FewIndex(x, y));
                               }),
              "");
}

} // namespace
