// The pattern repeat tool stamping a motif from the motif library along a
// drawn line: the library (merged at start) holds one 24 x 16 magenta motif;
// it is read into the full-colour pattern design from the library window and
// placed, which selects it; the tool, started from the palette's pop-up with
// SPRAY's Free Line, takes the selection as its motif, and a line dragged
// along row 180 from column 40 to 280 stamps the motif three times (count
// mode, 3 by default) centred at columns 40, 120 and 200; then REGULAR (the
// tool's pop-up) and a free-pen stroke along row 220 paint the motif's
// tiling. The saved file holds magenta exactly there besides the placed original.
#include "Harness.h"

#include "tools/motif/core/MotifArchive.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kMagenta = 0xff00ff;

// The runs of magenta along a saved row, as [first, last] columns.
std::vector<std::pair<int, int>> MagentaRuns(const e2edesign::TDesignPixels& design, int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < design.width; ++x) {
        if (design.Colour(x, y) != kMagenta) continue;
        if (!runs.empty() && runs.back().second == x - 1) runs.back().second = x;
        else runs.emplace_back(x, x);
    }
    return runs;
}

class PatternSpray : public e2e::TProgramTest {
protected:
    // The default motif library, written as the library window writes one, holding the magenta motif.
    void WriteMotifLibrary() {
        const QString motif = Design(e2edesign::TFixture::Motif, "motive0.tfc");
        ASSERT_FALSE(motif.isEmpty());
        QByteArray archive;
        QString error;
        ASSERT_TRUE(MakeMotifArchive({motif}, archive, &error)) << qPrintable(error);
        const QString folder = Home() + "/.local/share/Motive";
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + "/Default.mtl");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(archive), archive.size());
    }
};

TEST_F(PatternSpray, ALibraryMotifStampedAlongALineAndTiledByAPenStroke) {
    WriteMotifLibrary();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");

    // The library window shows the motif's thumbnail; a double click reads it
    // in as a floating image, a click on the design places it.
    Menu({"ViewItem", "Motive1", "MotiveLoad"});
    QWidget* motifs = WaitForWindow("Motive Library");
    ASSERT_NE(motifs, nullptr);
    std::optional<QPoint> thumb;
    WaitUntil([&] { return bool(thumb = FindColour(motifs, kMagenta)); }, "the motif's thumbnail in the library window");
    ASSERT_TRUE(thumb) << "the motif's thumbnail is not in the library window";
    DoubleClickIn(motifs, *thumb + QPoint(10, 4));
    Move(150, 40);
    Move(160, 50);
    ClickAt(160, 50);

    // The tool from the palette's pop-up: Pattern Repeat > Image Spray > Free Line.
    PalettePopup({"PatternRepeat1", "subImagespray1", "FreeLine1"}, QPoint(150, 120));
    QWidget* tool = WaitForWindow("PatternRepeatForm");
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return bool(FindColour(tool, kMagenta)); }, "the motif in the tool's preview"))
        << "the pattern repeat window did not show the motif";
    Shot(tool, "pattern_spray-tool");

    Drag({40, 180}, {280, 180}, 24);
    // REGULAR from the tool's own pop-up (its first entry): the free pen paints the motif's tiling.
    QMenu* popup = OpenPalettePopup(QPoint(200, 120));
    ASSERT_NE(popup, nullptr);
    ChooseInMenu(popup, {"REGULAR"});
    Drag({40, 220}, {280, 220}, 24);

    // The selection dropped (the work-area tool's Release key), so Save As writes the whole design.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copy = Scratch("stamped.tfc");
    SaveAs(copy);
    const e2edesign::TDesignPixels saved = ReadDesign(copy);
    ASSERT_EQ(saved.width, 320);
    // Rows of the stamps: three blocks 24 wide centred at 40, 120, 200.
    const std::vector<std::pair<int, int>> stamps = {{28, 51}, {108, 131}, {188, 211}};
    for (int y : {173, 180, 187})
        EXPECT_EQ(MagentaRuns(saved, y), stamps) << "row " << y << " does not hold the three stamps";
    // The REGULAR stroke: the tiling (all magenta) wherever the pen passed.
    const auto stroke = MagentaRuns(saved, 220);
    ASSERT_EQ(stroke.size(), 1u) << "row 220 holds " << stroke.size() << " magenta runs";
    EXPECT_LE(stroke[0].first, 40);
    EXPECT_GE(stroke[0].second, 280);
    // Between the stamps and the stroke, the pattern stays.
    for (int y : {160, 200})
        EXPECT_TRUE(MagentaRuns(saved, y).empty()) << "row " << y << " holds magenta";
}

} // namespace
