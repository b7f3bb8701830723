// Styles put down on a 256-colour design share one step until Fix. A colour
// picked in the palette past the used ones is a step of the palette's above
// it: the styles' step is out of reach from then on, so the styles drawn
// stay as Fix leaves them and the next style put down takes a step of its
// own; so is a command's step (Edit > Cut). Each Ctrl+Z and Ctrl+Y gives back a design the designer had, the
// picked colour and the used count with it. The designs are compared whole
// (every layer's pixels, the palette, the used count) against the design
// the tool found, with the lines drawn where the user put them.
#include "StyleLibraryCase.h"

#include "walk/WalkSnapshot.h"

#include "image/window/MainImageForm.h"

#include <QDir>
#include <functional>
#include <vector>

namespace {

constexpr int kPicked = 40;  // a chip past the few colours the design uses
const QPoint kFirst(60, 50), kSecond(200, 150), kOnLines(2, 2);

bool Black(std::uint32_t colour) { return (colour & 0xFFFFFFu) == 0; }

class StyleLibraryPickedColour : public e2estyle::TStyleLibraryCase {
protected:
    void SetUp() override {
        e2estyle::TStyleLibraryCase::SetUp();
        StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
        window_ = OpenWithStyle();
        ASSERT_NE(window_, nullptr);
        start_ = walk::TakeShot(*ActiveDesign());
        // The lines take the first entry past the used ones (the last used
        // one when that is black already), made black as they are drawn.
        const int used = start_.usedColours;
        lines_ = Black(start_.palette[std::size_t(used)]) ? used : used + 1;
        ASSERT_GT(kPicked, lines_);
    }

    // The design the tool found with the lines of the styles centred at
    // `centres` drawn in the lines' entry, its palette used up to `used`.
    walk::TDesignShot With(std::initializer_list<QPoint> centres, int used) const {
        walk::TDesignShot want = start_;
        walk::TPlane& layer = want.layers[std::size_t(want.currentLayer)].image;
        std::vector<std::uint32_t>& pixels = layer.pixels.Edit();
        for (const QPoint& c : centres)
            for (int y = 0; y < layer.height; ++y)
                for (int x = 0; x < layer.width; ++x)
                    if (LineAt(x, y, c.x(), c.y())) pixels[std::size_t(y * layer.width + x)] = std::uint32_t(lines_);
        for (int i = start_.usedColours + 1; i <= used; ++i) want.palette[std::size_t(i)] = start_.prepared[std::size_t(i)];
        // The lines' entry, a used colour since they were drawn, is black.
        if (used >= lines_) want.palette[std::size_t(lines_)] &= ~0xFFFFFFu;
        want.usedColours = used;
        return want;
    }


    struct TStep {
        const char* what;
        std::function<void()> gesture;
        walk::TDesignShot want;
    };
    // Each gesture in turn, the design after it held to the one wanted.
    void ExpectEach(const std::vector<TStep>& steps) {
        for (const TStep& step : steps) {
            step.gesture();
            ASSERT_FALSE(HasFatalFailure()) << step.what;
            const QString wrong = walk::Differences(step.want, walk::TakeShot(*ActiveDesign()), walk::kPixels | walk::kPalette);
            EXPECT_TRUE(wrong.isEmpty()) << "after " << step.what << ":\n" << qPrintable(wrong);
        }
    }

    QWidget* window_ = nullptr;
    walk::TDesignShot start_;
    int lines_ = 0;
};

// Picked, then a click on the style drawn and another elsewhere, as a move
// would be: nothing is lifted from the step out of reach, nothing changes.
TEST_F(StyleLibraryPickedColour, AStyleDrawnBeforeStaysWhereItIs) {
    const walk::TDesignShot placed = With({kFirst}, lines_), picked = With({kFirst}, kPicked);
    ExpectEach({
        {"the style put down", [&] { PutDown(kFirst); }, placed},
        {"a colour picked past the used ones", [&] { ChooseInPaletteGrid(kPicked); }, picked},
        {"a click on the style drawn", [&] { PutDown(kFirst + kOnLines); }, picked},
        {"a click elsewhere", [&] { PutDown(kSecond); }, picked},
        {"Ctrl+Z", [&] { Undo(); }, placed},
        {"Ctrl+Z again", [&] { Undo(); }, start_},
        {"Ctrl+Y", [&] { Redo(); }, placed},
        {"Ctrl+Y again", [&] { Redo(); }, picked},
    });
}

// The same with Edit > Cut (the whole layer, with no selection) as the step
// above the styles': a click on where the style was drawn and another
// elsewhere lift nothing from the step out of reach and change nothing of
// what the cut left; Ctrl+Z gives back the style, then the design as found.
TEST_F(StyleLibraryPickedColour, AStyleDrawnBeforeACutStaysAsTheCutLeftIt) {
    const walk::TDesignShot placed = With({kFirst}, lines_);
    walk::TDesignShot cut;
    ExpectEach({
        {"the style put down", [&] { PutDown(kFirst); }, placed},
    });
    Menu({"Edit", "Cut"});
    cut = walk::TakeShot(*ActiveDesign());
    ASSERT_FALSE(walk::Differences(placed, cut, walk::kPixels).isEmpty()) << "the cut left the layer as it was";
    ExpectEach({
        {"a click on the style drawn", [&] { PutDown(kFirst + kOnLines); }, cut},
        {"a click elsewhere", [&] { PutDown(kSecond); }, cut},
        {"Ctrl+Z", [&] { Undo(); }, placed},
        {"Ctrl+Z again", [&] { Undo(); }, start_},
    });
}

// Fix after the pick: Ctrl+Z twice and Ctrl+Y twice give back the picked
// colour as used (its entry as the palette had it, not the lines' black).
TEST_F(StyleLibraryPickedColour, FixKeepsThePickedColourThroughUndoAndRedo) {
    const walk::TDesignShot placed = With({kFirst}, lines_), picked = With({kFirst}, kPicked);
    ExpectEach({
        {"the style put down", [&] { PutDown(kFirst); }, placed},
        {"a colour picked past the used ones", [&] { ChooseInPaletteGrid(kPicked); }, picked},
        {"Fix", [&] { ClickChild(window_, QStringLiteral("rztbFixStyle")); }, picked},
        {"Ctrl+Z", [&] { Undo(); }, placed},
        {"Ctrl+Z again", [&] { Undo(); }, start_},
        {"Ctrl+Y", [&] { Redo(); }, placed},
        {"Ctrl+Y again", [&] { Redo(); }, picked},
    });
}

// A style chosen again after the pick and put down elsewhere takes a step of
// its own: its Ctrl+Z leaves the first style and the picked colour.
TEST_F(StyleLibraryPickedColour, AStyleChosenAfterThePickTakesAStepOfItsOwn) {
    const walk::TDesignShot placed = With({kFirst}, lines_), picked = With({kFirst}, kPicked),
                            both = With({kFirst, kSecond}, kPicked);
    ExpectEach({
        {"the style put down", [&] { PutDown(kFirst); }, placed},
        {"a colour picked past the used ones", [&] { ChooseInPaletteGrid(kPicked); }, picked},
        {"the style chosen again", [&] { ASSERT_TRUE(ChooseStyle(window_)); }, picked},
        {"the second put down", [&] { PutDown(kSecond); }, both},
        {"Ctrl+Z", [&] { Undo(); }, picked},
        {"Ctrl+Z again", [&] { Undo(); }, placed},
        {"Ctrl+Y", [&] { Redo(); }, picked},
        {"Ctrl+Y again", [&] { Redo(); }, both},
    });
}

// Without a step between, a style is still lifted and moved within the
// placements' one step: Ctrl+Z takes both placings back at once.
TEST_F(StyleLibraryPickedColour, WithoutAPickTheStyleIsMovedWithinItsStep) {
    const walk::TDesignShot first = With({kFirst}, lines_), lifted = With({}, lines_), moved = With({kSecond}, lines_);
    ExpectEach({
        {"the style put down", [&] { PutDown(kFirst); }, first},
        {"the style lifted", [&] { PutDown(kFirst + kOnLines); }, lifted},
        {"the style put down elsewhere", [&] { PutDown(kSecond); }, moved},
        {"Ctrl+Z", [&] { Undo(); }, start_},
        {"Ctrl+Y", [&] { Redo(); }, moved},
    });
}

} // namespace
