// Styles put down on a 256-colour design draw their lines in one palette
// entry made black; every other entry of the palette, the ones past the used
// colours included, keeps the colour it had before the tool started, through
// a colour picked past the used ones, Fix, and each Ctrl+Z and Ctrl+Y (which
// end the tool and take it up again). The whole palette, all 256 entries and
// the used count, is held after each gesture to the one computed from the
// palette the tool found.
#include "StyleLibraryCase.h"

#include "image/window/MainImageForm.h"

#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace {

constexpr int kPickedChip = 40;  // a chip past the few colours the design uses
const QPoint kFirstPlace(60, 50), kSecondPlace(200, 150);

struct TWholePalette {
    std::array<std::uint32_t, 256> colours{};
    int used = 0;
};

TWholePalette PaletteOf(const TMainImageForm& design) {
    TWholePalette p;
    for (int i = 0; i < 256; ++i) p.colours[std::size_t(i)] = design.Palette->GetColor(i) & 0xFFFFFF;
    p.used = design.Palette->GetUseColor();
    return p;
}

// The entries of `got` that differ from `want`, one line each.
QString PaletteDifferences(const TWholePalette& want, const TWholePalette& got) {
    QStringList lines;
    if (want.used != got.used) lines << QStringLiteral("the palette uses %1 entries, not %2").arg(got.used).arg(want.used);
    for (int i = 0; i < 256; ++i)
        if (want.colours[std::size_t(i)] != got.colours[std::size_t(i)])
            lines << QStringLiteral("palette entry %1 is %2, not %3")
                         .arg(i)
                         .arg(got.colours[std::size_t(i)], 6, 16, QLatin1Char('0'))
                         .arg(want.colours[std::size_t(i)], 6, 16, QLatin1Char('0'));
    return lines.join(QLatin1Char('\n'));
}

class StyleLibraryUntouchedEntries : public e2estyle::TStyleLibraryCase {
protected:
    void SetUp() override {
        e2estyle::TStyleLibraryCase::SetUp();
        StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
        found_ = PaletteOf(*ActiveDesign());
        // The lines take the first entry past the used ones (the last used
        // one when that is black already).
        lines_ = found_.colours[std::size_t(found_.used)] == 0 ? found_.used : found_.used + 1;
        ASSERT_GT(kPickedChip, lines_);
        ASSERT_NE(found_.colours[std::size_t(kPickedChip + 1)], 0u) << "the entry past the picked one is black already";
        window_ = OpenWithStyle();
        ASSERT_NE(window_, nullptr);
    }

    // The palette the tool found, used up to `used`, the lines' entry black
    // while a style's lines stand in the design.
    TWholePalette Want(bool lines, int used) const {
        TWholePalette want = found_;
        if (lines) want.colours[std::size_t(lines_)] = 0;
        want.used = used;
        return want;
    }


    struct TStep {
        const char* what;
        std::function<void()> gesture;
        TWholePalette want;
    };
    void ExpectEach(const std::vector<TStep>& steps) {
        for (const TStep& step : steps) {
            step.gesture();
            ASSERT_FALSE(HasFatalFailure()) << step.what;
            const QString wrong = PaletteDifferences(step.want, PaletteOf(*ActiveDesign()));
            EXPECT_TRUE(wrong.isEmpty()) << "after " << step.what << ":\n" << qPrintable(wrong);
            const int current = TMainImageForm::ForegroundIndex();
            EXPECT_EQ(PaletteOf(*ActiveDesign()).colours[std::size_t(current)], step.want.colours[std::size_t(current)])
                << "after " << step.what << ": the current colour, entry " << current;
        }
    }

    TWholePalette found_;
    int lines_ = 0;
    QWidget* window_ = nullptr;
};

// Put down, a colour picked, the style chosen again and put down beside it,
// Ctrl+Z and Ctrl+Y.
TEST_F(StyleLibraryUntouchedEntries, ASecondStylePutDownAfterAPickLeavesTheOtherEntriesThroughUndoAndRedo) {
    const TWholePalette placed = Want(true, lines_), picked = Want(true, kPickedChip);
    ExpectEach({
        {"the style put down", [&] { PutDown(kFirstPlace); }, placed},
        {"a colour picked past the used ones", [&] { ChooseInPaletteGrid(kPickedChip); }, picked},
        {"the style chosen again", [&] { ASSERT_TRUE(ChooseStyle(window_)); }, picked},
        {"the second put down", [&] { PutDown(kSecondPlace); }, picked},
        {"Ctrl+Z", [&] { Undo(); }, picked},
        {"Ctrl+Y", [&] { Redo(); }, picked},
        {"Ctrl+Z again", [&] { Undo(); }, picked},
        {"Ctrl+Z a third time", [&] { Undo(); }, placed},
        {"Ctrl+Y", [&] { Redo(); }, picked},
    });
}

// Put down, a colour picked, Fix, two Ctrl+Z and two Ctrl+Y.
TEST_F(StyleLibraryUntouchedEntries, FixAfterAPickLeavesTheOtherEntriesThroughUndoAndRedo) {
    const TWholePalette placed = Want(true, lines_), picked = Want(true, kPickedChip);
    ExpectEach({
        {"the style put down", [&] { PutDown(kFirstPlace); }, placed},
        {"a colour picked past the used ones", [&] { ChooseInPaletteGrid(kPickedChip); }, picked},
        {"Fix", [&] { ClickChild(window_, QStringLiteral("rztbFixStyle")); }, picked},
        {"Ctrl+Z", [&] { Undo(); }, placed},
        {"Ctrl+Z again", [&] { Undo(); }, Want(false, found_.used)},
        {"Ctrl+Y", [&] { Redo(); }, placed},
        {"Ctrl+Y again", [&] { Redo(); }, picked},
    });
}

} // namespace
