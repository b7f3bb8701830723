// The colour combination tool's page commands on the 256-colour squares of
// entries 2 to 20 (entry i showing red i, green 255 - i, blue 7i). On page 1
// of the Color Combo window a drag over the first two squares draws a rubber
// band (the pixels under its edge inverted); "Block Colors" chooses the
// band's colours, entries 2 and 3; Run takes the band off. In hue mode, with
// entry 20 chosen in the palette window and the first chip of page 1 chosen,
// "Insert Color" gives that chip entry 20's colour. "Save" writes the
// colourway as a palette file (checked entry by entry), "Before" gives the
// page the design's colours back, "Open" reads the file again, and "Print"
// prints the four pages into a PDF file.
#include "ColourwaySession.h"

#include "colour/core/Palette.h"
#include "tools/colourchange/ComboSelector.h"

namespace {

using colourway::Entry;

class ColourwayCommands : public colourway::TColourwayTest {
protected:
    // Waits until page 1 shows `rgb` at this point of the page's picture (its top left at `origin`).
    bool PageShows(QPoint at, std::uint32_t rgb, const char* what) {
        std::uint32_t seen = 0;
        const bool shown = WaitUntil([&] { return (seen = page->grab().toImage().pixel(origin + at) & 0xFFFFFF) == rgb; },
                                     QString::fromLatin1(what));
        if (!shown) ADD_FAILURE() << what << ": " << std::hex << seen << ", not " << rgb;
        return shown;
    }
    QWidget* page = nullptr;
    QPoint origin;
};

TEST_F(ColourwayCommands, BandBlockInsertSaveBeforeOpenAndPrint) {
    StartTool();
    ASSERT_FALSE(HasFatalFailure());
    page = Find(combo, "SvImage1");
    ASSERT_NE(page, nullptr);
    std::optional<QPoint> first;
    ASSERT_TRUE(WaitUntil([&] { return (first = FindColour(page, Entry(2))).has_value(); }, "page 1 showing the design"));
    origin = *first;

    // A drag over the first two squares of page 1: the band's edge inverted.
    DragOn(page, origin + QPoint(5, 5), origin + QPoint(55, 17), 5);
    Shot(combo, "colourway-commands-band");
    PageShows({5, 10}, 0xFD02F1, "the band's left edge");
    PageShows({20, 10}, Entry(2), "inside the band");
    // Block Colors: entries 2 and 3 chosen, the first two chips of page 1 show them, the third none.
    ClickChild(tool, "sbBlock");
    auto* chips = combo->findChild<TComboSelector*>("ComboSelector1");
    ASSERT_NE(chips, nullptr);
    {
        const QImage window = combo->grab().toImage();
        auto shows = [&](int i) { return window.pixel(chips->Chips[std::size_t(i)]->mapTo(combo, chips->Chips[std::size_t(i)]->rect().center())) & 0xFFFFFF; };
        EXPECT_EQ(shows(0), Entry(2)) << "chip 1 of page 1";
        EXPECT_EQ(shows(1), Entry(3)) << "chip 2 of page 1";
        EXPECT_EQ(shows(2), 0xFFFFFFu) << "chip 3 of page 1";
    }
    // Run takes the band off; with no chip chosen it orders both, and Exit stops it.
    ClickChild(tool, "rzbitbtnRun");
    PageShows({5, 10}, Entry(2), "where the band was");
    ClickChild(tool, "rzbitbtnExit");

    // Hue mode; chip 1 of page 1 left chosen (chip 2 released); entry 20
    // chosen in the palette window; Insert Color.
    ClickChild(tool, "sbHue");
    Click(chips->Chips[1]);
    ChooseInPaletteGrid(20);
    ASSERT_FALSE(HasFatalFailure());
    ClickChild(tool, "sbInsert");
    Shot(combo, "colourway-commands-inserted");
    PageShows({5, 5}, Entry(20), "page 1's first square after Insert Color");
    PageShows({37, 5}, Entry(3), "page 1's second square");

    // Save writes the colourway; Before gives the design's colours back; Open reads the file.
    const QString way = Scratch("work/way.fcr");
    WithModal([&] { ClickChild(tool, "sbSave"); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, way); });
    ASSERT_TRUE(WaitForFile(way));
    {
        TPalette saved;
        ASSERT_TRUE(saved.LoadFromFile(way)) << "the colourway file cannot be read";
        // A palette's colour word holds red in its low byte.
        auto rgb = [&](int i) {
            const std::uint32_t c = saved.GetColor(i);
            return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
        };
        EXPECT_EQ(rgb(2), Entry(20)) << "entry 2 of the file";
        EXPECT_EQ(rgb(3), Entry(3)) << "entry 3 of the file";
    }
    ClickChild(tool, "sbBefore");
    PageShows({5, 5}, Entry(2), "page 1's first square after Before");
    WithModal([&] { ClickChild(tool, "sbOpen"); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, way); });
    PageShows({5, 5}, Entry(20), "page 1's first square after Open");

    // Print: the common printer dialog's last printer is the PDF file.
    const QString pdf = Scratch("work/colourways.pdf");
    WithModal([&] { ClickChild(tool, "sbPrint"); }, [&](QWidget* dialog) { AnswerPrintDialog(dialog, pdf); });
    ASSERT_TRUE(WaitForFile(pdf));
    EXPECT_TRUE(WaitUntil([&] { return PdfPages(pdf) >= 1; }, "a page in the PDF"));
}

} // namespace
