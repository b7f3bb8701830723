// Many to Single by selection on the 256-colour squares (entry 2 + (column
// + 10 * row) % 250, each square an entry of its own): every pixel of every
// colour listed becomes the target, whichever way the list was made, and
// no other pixel changes. The saved file's indices are held to that rule.
//  Picked: the pop-up's Color Change > By Selection > Many to Single, "one"
//  on, Shift+clicks on three squares list their entries, Target marks
//  them, a Shift+click on a fourth square makes its entry the target.
//  Listed after Target: a selection over six squares, Target chosen while
//  the list is empty (nothing to mark), "+" lists the colours inside the
//  selection, a Shift+click outside it gives the target; the selection's
//  pixels turn to it, the rest of the design keeps its colours.
#include "DesignExpect.h"

#include "image/window/MainImageForm.h"

#include <QAbstractButton>
#include <QRect>
#include <QRegion>
#include <set>

namespace {

using e2ecases::TExpected;

class ColourChangeManyToSingle : public e2ecases::TDesignCase {
protected:
    void Pick(QPoint at) { ClickAt(at.x(), at.y(), Qt::LeftButton, Qt::ShiftModifier); }
    QWidget* ManyToSingle() {
        PalettePopup({"ColorChange1", "ByWindow1", "MToS1"}, {150, 150});
        return WaitForTool(QStringLiteral("ColorChangeForm"));
    }
    // The squares as saved: within `area`, each pixel of an entry of
    // `sources` the target's entry, every other pixel as written.
    void ExpectTurned(const std::set<std::uint32_t>& sources, std::uint32_t target, const QRegion& area) {
        // The whole design saved, not the selected part.
        Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_FALSE(ActiveDesign()->HasSelection());
        const QString copy = Scratch(QStringLiteral("work/turned.tex"));
        SaveAs(copy);
        TExpected want = TExpected::Squares();
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x)
                if (area.contains(QPoint(x, y)) && sources.count(want.at(x, y))) want.at(x, y) = target;
        const e2edesign::TDesignPixels saved = ReadDesign(copy, true);
        ASSERT_EQ(saved.bits, 8);
        EXPECT_TRUE(e2ecases::Holds(saved, want, true));
    }
};

// The middle of the square in `column` and `row`, and its entry.
QPoint MiddleOf(int column, int row) { return {column * 32 + 16, row * 32 + 16}; }
std::uint32_t EntryOf(int column, int row) { return std::uint32_t(2 + (column + 10 * row) % 250); }

TEST_F(ColourChangeManyToSingle, PickedColoursAllBecomeTheTarget) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    QWidget* tool = ManyToSingle();
    ASSERT_NE(tool, nullptr);
    auto* one = qobject_cast<QAbstractButton*>(Find(tool, "sbMultiOne"));
    ASSERT_NE(one, nullptr);
    if (!one->isChecked()) Click(one);
    const std::set<std::uint32_t> sources{EntryOf(3, 0), EntryOf(1, 1), EntryOf(5, 2)};
    for (const QPoint at : {MiddleOf(3, 0), MiddleOf(1, 1), MiddleOf(5, 2)}) Pick(at);
    ClickChild(tool, "rbMultiTarget");
    Pick(MiddleOf(8, 3));
    Move(200, 200);
    ExpectTurned(sources, EntryOf(8, 3), QRegion(0, 0, 320, 240));
}

TEST_F(ColourChangeManyToSingle, ColoursListedAfterTheTargetAllBecomeIt) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    SelectRectangle(32, 32, 127, 95);  // squares (1..3, 1..2)
    const QRegion selected = ActiveDesign()->SelectionRegion();
    ClickPalette("sbWindow");  // the work-area tool put down, the selection kept
    QWidget* tool = ManyToSingle();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ActiveDesign()->HasSelection());
    ClickChild(tool, "rbMultiTarget");
    ClickChild(tool, "sbMultiAll");
    Pick(MiddleOf(8, 3));
    Move(200, 200);
    // The colours inside the selection, as the squares were written.
    const TExpected written = TExpected::Squares();
    std::set<std::uint32_t> sources;
    for (const QRect& r : selected)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) sources.insert(written.at(x, y));
    ASSERT_GE(sources.size(), 6u);
    ExpectTurned(sources, EntryOf(8, 3), selected);
}

} // namespace
