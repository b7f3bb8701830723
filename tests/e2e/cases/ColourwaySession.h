#pragma once
// The colour combination tool's runs: the tool started from the palette's
// pop-up on the 256-colour squares in entries 2 to 20, and its Multi Color Way view.
#include "Harness.h"

#include "tools/colourchange/ComboForms.h"
#include "tools/colourchange/ComboSelector.h"

#include "foundation/core/ToolNumbers.h"

#include <QImage>
#include <QPointer>
#include <QMenu>
#include <map>

namespace colourway {

inline std::uint32_t Entry(int i) { return e2edesign::SquaresColour(i); }

class TColourwayTest : public e2e::TProgramTest {
protected:
    // The last entry of the pop-up's Color Change menu starts the tool: the
    // Color Combo window (combo) and the tool window (tool).
    void StartTool(e2edesign::TFixture fixture = e2edesign::TFixture::SquaresFew) {
        StartWith(fixture, "squares.tex");
        OpenTool();
    }
    // The tool started on the active design, as StartTool does.
    void OpenTool() {
        QMenu* popup = OpenPalettePopup({150, 150});
        ASSERT_NE(popup, nullptr);
        QAction* change = FindAction(popup, {"ColorChange1"});
        ASSERT_TRUE(change && change->menu());
        QString last;
        for (QAction* a : change->menu()->actions())
            if (!a->isSeparator() && a->isVisible()) last = e2e::PlainText(a->text());
        ChooseInMenu(popup, {"ColorChange1", last});
        combo = WaitForWindow("ComboForms");
        ASSERT_NE(combo, nullptr);
        tool = WaitForWindow("ComboMenu");
        ASSERT_NE(tool, nullptr);
    }
    // "Multi Color Way" opens the view in the Color Combo window's place.
    void OpenMultiColourway() {
        ClickChild(tool, "rzbitbtnNew");
        view = WaitForWindow("Multi Color Way");
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(combo->isVisible()) << "the Color Combo window is still shown";
        image = Find(view, "SvLayerImage");
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return FindColour(image, Entry(2)).has_value(); }, "the view showing the design"));
    }
    // Esc at `at` with its question answered Yes: the colourway written and the
    // tool ended; the design saved as `name` in the scratch folder and read back.
    e2edesign::TDesignPixels WriteByEsc(QWidget* at, const QString& name) {
        QPointer<QWidget> comboAlive = combo;
        Messages().answers.push_back(platform::mrYes);
        KeyTo(at, Qt::Key_Escape);
        EXPECT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the pages closed after OK"));
        EXPECT_TRUE(WaitForTool(toolNone));
        SaveAs(Scratch(name));
        return ReadDesign(Scratch(name), true);
    }
    // The design saved as `name` in the scratch folder and read back, its
    // squares of `colours` colours checked against the colours a page showed
    // of their entries (`shown`, by entry); the first that differs fails.
    e2edesign::TDesignPixels SavedAsShown(const QString& name, const std::map<int, std::uint32_t>& shown, int colours) {
        SaveAs(Scratch(name));
        e2edesign::TDesignPixels saved = ReadDesign(Scratch(name), true);
        for (int y = 0; y < 240; y += 8)
            for (int x = 0; x < 320; x += 8) {
                const auto page = shown.find(Square(x, y, colours));
                if (page != shown.end() && saved.Colour(x, y) == page->second) continue;
                ADD_FAILURE() << "pixel " << x << ", " << y << " is not the colour the page showed";
                return saved;
            }
        return saved;
    }
    // The design saved as `name` in the scratch folder and read back holds
    // the pixels and palette of `before`: the colourway `what` wrote nothing.
    void ExpectSavedUnchanged(const QString& name, const e2edesign::TDesignPixels& before, const char* what) {
        SaveAs(Scratch(name));
        const e2edesign::TDesignPixels saved = ReadDesign(Scratch(name), true);
        EXPECT_TRUE(saved.SameImage(before)) << what << " moved pixels";
        EXPECT_EQ(saved.palette, before.palette) << what << " changed the palette";
    }
    // Chip `chip` of page `page` (both from 0) of the Color Combo window, clicked.
    void ClickChip(int page, int chip);
    // The colour page `page` (from 0) shows for design pixel (x, y), as 0xRRGGBB.
    std::uint32_t PageShows(int page, int x, int y) const;
    // A message shown so far holds `words`.
    bool AnyMessageHolds(const char* words) {
        for (const platform::TMessageRequest& r : Messages().requests)
            if (r.text.contains(QLatin1String(words))) return true;
        return false;
    }
    // The squares fixtures' entry at (x, y), for `colours` colours from entry 2.
    static int Square(int x, int y, int colours) { return 2 + (x / 32 + y / 32 * 10) % colours; }
    // The view's pixel at a point of its window, as 0xRRGGBB.
    std::uint32_t ViewPixel(QPoint at) const { return view->grab().toImage().pixel(at) & 0xFFFFFF; }
    QWidget* combo = nullptr;
    QWidget* tool = nullptr;
    QWidget* view = nullptr;
    QWidget* image = nullptr;
};

inline void TColourwayTest::ClickChip(int page, int chip) {
    auto* chips = combo->findChild<TComboSelector*>(QStringLiteral("ComboSelector%1").arg(page + 1));
    ASSERT_NE(chips, nullptr);
    Click(chips->Chips[std::size_t(chip)]);
}

inline std::uint32_t TColourwayTest::PageShows(int page, int x, int y) const {
    const auto* pages = dynamic_cast<const TComboForms*>(combo);
    return pages ? pages->PageImages[std::size_t(page)]->Picture().pixel(x, y) & 0xFFFFFF : 0;
}

} // namespace colourway
