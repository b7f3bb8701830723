// The jacquard tool from its palette button on an indexed design: a weave of
// the texture folder picked in the texture table window, the area option
// chosen, and a press inside the selection lays the weave into the pressed
// colour there; saved and checked pixel by pixel.
#include "CanvasCase.h"

#include "colour/core/Palette.h"
#include "files/FileManagerForm.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/MainImageForm.h"
#include "textile/core/Texture.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

namespace {

// The SquaresFew fixture's index at (x, y).
int FewIndex(int x, int y) { return 2 + (x / 32 + y / 32 * 10) % 19; }

class Jacquard : public e2e::TCanvasCase {
protected:
    // The squares design with (16, 16) to (80, 48) selected, the jacquard tool
    // started and texture 4's weave picked from the texture table.
    QWidget* StartWithWeavePicked();
};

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

QWidget* Jacquard::StartWithWeavePicked() {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    WriteTexture();
    SelectRectangle(16, 16, 80, 48);
    Key(Qt::Key_Escape);
    ClickPalette("sbJacquard");
    QWidget* table = WaitForShown("TextureForm");
    QWidget* tool = WaitForShown("JacquardForm");
    if (!table || !tool) return nullptr;
    auto* plain = Child<QListWidget>(table, "PlainListBox");
    if (!plain || plain->count() != 1) return nullptr;
    EXPECT_EQ(plain->item(0)->text(), QStringLiteral("  4 x 4"));
    const QPoint line = plain->visualItemRect(plain->item(0)).center();
    MouseOn(plain->viewport(), QEvent::MouseButtonPress, line, Qt::LeftButton, Qt::LeftButton);
    MouseOn(plain->viewport(), QEvent::MouseButtonRelease, line, Qt::LeftButton, Qt::NoButton);
    auto* grid = Child<QTableWidget>(table, "TextureGrid");
    if (!grid) return nullptr;
    DoubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
    EXPECT_TRUE(WaitUntil([&] { return Child<QLabel>(tool, "NameText")->text().contains(QStringLiteral("4  x  4")); },
                          "the picked weave as the current entry"));
    return tool;
}

TEST_F(Jacquard, AWeavePickedInTheTextureTableIsLaidIntoTheSelection) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());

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

namespace {

// The PDF's first page as a picture, through pdftoppm.
QImage RenderedPage(const QString& pdf, const QString& prefix) {
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"),
                                              QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, prefix});
    if (!render.waitForFinished(60000)) return {};
    const QDir dir = QFileInfo(prefix).dir();
    const QStringList pages = dir.entryList({QFileInfo(prefix).fileName() + QStringLiteral("*.png")});
    return pages.isEmpty() ? QImage() : QImage(dir.filePath(pages.first()));
}

// Pixels of the page within a few steps of `colour`.
int CountNear(const QImage& page, QRgb colour) {
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            n += std::abs(qRed(p) - qRed(colour)) < 8 && std::abs(qGreen(p) - qGreen(colour)) < 8 && std::abs(qBlue(p) - qBlue(colour)) < 8;
        }
    return n;
}

} // namespace

// After a weave is laid, the print button's set-up with the chart and the
// common printer dialog's PDF file: the page shows the chips of the
// selection's colours, the laid effect colour among them.
TEST_F(Jacquard, TheChartPrintsTheChipsOfTheColoursToPdf) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    ClickAt(40, 20);  // the colour fill of square (1, 0)
    const QString pdf = Scratch("chart.pdf");
    WithModals([&] { ClickChild(tool, "sbPrint"); },
               {[&](QWidget* setup) {
                    auto* chart = Child<QComboBox>(setup, "MethodComboBox");
                    KeyTo(chart, Qt::Key_Down);
                    ClickChild(setup, "OKButton");
                },
                [&](QWidget* dialog) { AnswerPrintDialog(dialog, pdf, 1); }});
    ASSERT_TRUE(WaitForFile(pdf));
    const QImage page = RenderedPage(pdf, Scratch("page"));
    ASSERT_FALSE(page.isNull()) << "pdftoppm gave no page";
    // The squares' colours 2..20 are (i, 255 - i, i * 7): the selection holds entries 2, 3, 4, 12, 13 and 14.
    for (int index : {2, 3, 4, 12, 13, 14}) {
        const std::uint32_t c = e2edesign::SquaresColour(index);
        EXPECT_GT(CountNear(page, qRgb(int(c >> 16) & 0xFF, int(c >> 8) & 0xFF, int(c) & 0xFF)), 20) << "no chip of entry " << index;
    }
}

namespace {

// The effect option: a press shades every colour of the design under the
// weave's set cells (index c becomes its shade c + n - 1) and the palette
// grows by the shades.
TEST_F(Jacquard, TheEffectOptionShadesTheDesignUnderTheWeave) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);  // no selection: the whole design
    auto* option = Child<QComboBox>(tool, "rzcbOption");
    KeyTo(option, Qt::Key_Down);
    KeyTo(option, Qt::Key_Down);
    ASSERT_EQ(option->currentIndex(), 2);
    const int n = ActiveDesign()->Palette->GetUseColor();
    ClickAt(100, 100);
    EXPECT_EQ(ActiveDesign()->Palette->GetUseColor(), 2 * n - 1);

    // The gauge, dragged to its right end, lightens the laid shades at once.
    auto* gauge = Child<QLabel>(tool, "GImage");
    ASSERT_NE(gauge, nullptr);
    TPalette& colours = *ActiveDesign()->Palette;
    const std::uint32_t shade = colours.GetColor(n + 1);
    const auto lightness = [](std::uint32_t c) { return int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF); };
    MouseOn(gauge, QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton, Qt::LeftButton);
    MouseOn(gauge, QEvent::MouseMove, QPoint(80, 10), Qt::NoButton, Qt::LeftButton);
    MouseOn(gauge, QEvent::MouseButtonRelease, QPoint(119, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_GT(lightness(colours.GetColor(n + 1)), lightness(shade)) << "the shade did not follow the gauge";
    EXPECT_EQ(colours.GetUseColor(), 2 * n - 1) << "the shades are rewritten, not added";
    SaveAs(Scratch("shaded.tex"));
    const auto saved = ReadDesign(Scratch("shaded.tex"), true);
    const int h = saved.height;
    EXPECT_EQ(e2e::Differences(saved, true,
                               [&](int x, int y) {
                                   const int c = FewIndex(x, y), dy = h - 1 - y;
                                   const bool set = ((dy / 3) % 2) == ((x / 3) % 2);
                                   return std::uint32_t(set ? c + n - 1 : c);
                               }),
              "");
}

} // namespace

namespace {

// The file buttons: the selected part saved as a .jqd file with its laid
// weave, opened again as a floating picture and placed by a press.
TEST_F(Jacquard, ASelectedPartSavedAsAJacquardFileIsOpenedAndPlaced) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    ClickAt(40, 20);  // the colour fill of square (1, 0)
    const QString jqd = Scratch("part.jqd");
    WithModal([&] { ClickChild(tool, "sbFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, jqd, true); });
    ASSERT_TRUE(WaitForFile(jqd));
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("before.tex"));
    // Colours, not indices: starting the tool again orders the palette by use.
    const auto before = ReadDesign(Scratch("before.tex"));
    // Save As ended the tool: started again, the part is opened and placed with its centre at (200, 150).
    ASSERT_TRUE(WaitForTool(0));
    ClickPalette("sbJacquard");
    tool = WaitForShown("JacquardForm");
    ASSERT_NE(tool, nullptr);
    WithModal([&] { ClickChild(tool, "sbFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, jqd, false); });
    ASSERT_TRUE(WaitUntil([&] { return Child<QLabel>(tool, "NameText")->text().contains(QStringLiteral("4  x  4")); },
                          "the file's weave as the current entry"));
    Move(190, 140);
    Move(200, 150);
    ClickAt(200, 150);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("placed.tex"));
    const auto placed = ReadDesign(Scratch("placed.tex"));
    // The part is 65 x 33 (the selection (16, 16) to (80, 48)); hung by its centre (32, 16).
    const int left = 200 - 32, top = 150 - 16;
    EXPECT_EQ(e2e::Differences(placed, false,
                               [&](int x, int y) {
                                   const bool inside = x >= left && x < left + 65 && y >= top && y < top + 33;
                                   return inside ? before.Colour(16 + x - left, 16 + y - top) : before.Colour(x, y);
                               }),
              "");
}

// The file manager offers no saving until the window has laid a texture on the design.
TEST_F(Jacquard, SavingWaitsForTheFirstLaidTexture) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    auto saving = [&] {
        std::pair<bool, bool> offered{true, true};
        WithModal([&] { ClickChild(tool, "sbFile"); },
                  [&](QWidget* dialog) {
                      ASSERT_TRUE(WaitUntil([&] { return !qobject_cast<TFileManagerForm*>(dialog)->CurrentDir.isEmpty(); },
                                            "the file manager listed its folder"));
                      offered = {Find(dialog, "rztbSave")->isEnabled(), Find(dialog, "rztbSaveAs")->isEnabled()};
                      KeyTo(dialog, Qt::Key_Escape);
                  });
        return offered;
    };
    EXPECT_EQ(saving(), std::make_pair(false, false)) << "before any texture";
    ClickAt(40, 20);
    EXPECT_EQ(saving(), std::make_pair(true, true)) << "after the fill";
}

} // namespace
