// The navigator's Overlap display on the full-colour pattern design: a
// selection (off the black diagonal) is copied, the navigator's Overlap button
// pressed and its level typed as 100, the copy pasted and placed with its
// centre at (200, 150). Typing the level 50 mixes the placement again at half
// strength, and 0 gives the design back under it: the window shows each mix
// pixel by pixel, and the design saved at the end is the design before the
// placement, every pixel of it.
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

constexpr int x0 = 100, y0 = 40, x1 = 159, y1 = 79;
constexpr int sw = x1 + 1 - x0, sh = y1 + 1 - y0;
constexpr int left = 200 - sw / 2, top = 150 - sh / 2;

class OverlapLevel : public e2ecases::TDesignCase {
protected:
    // The level in percent: a press on the edit (which selects its text), typed, Enter.
    void Level(QWidget* navigator, int percent) {
        QWidget* edit = Find(navigator, "eOverlap");
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return edit->isVisible() && edit->isEnabled(); }, "the level's edit"));
        Click(edit);
        KeyTo(edit, Qt::Key_A, Qt::ControlModifier);
        // The edit refuses a leading 0; emptied, it stands for 0.
        if (percent == 0) KeyTo(edit, Qt::Key_Backspace);
        else Type(edit, QString::number(percent));
        KeyTo(edit, Qt::Key_Return);
    }
    // Pixels inside the placement (its marching outline covers the border)
    // not shown mixed at `percent`; the first of them in `first`.
    int ShownOtherwise(int percent, QPoint* first) {
        const int level = percent * 63 / 100;
        const auto mix = [level](std::uint32_t under, std::uint32_t over) {
            std::uint32_t out = 0;
            for (int shift : {16, 8, 0})
                out |= std::uint32_t((int(under >> shift & 0xFF) * (63 - level) + int(over >> shift & 0xFF) * level) / 63)
                       << shift;
            return out;
        };
        const QImage shown = Shown();
        int bad = 0;
        for (int y = top + 1; y < top + sh - 1; ++y)
            for (int x = left + 1; x < left + sw - 1; ++x) {
                const std::uint32_t want =
                    mix(e2edesign::PatternColour(x, y), e2edesign::PatternColour(x - left + x0, y - top + y0));
                if (ShownAt(shown, x, y) != want && bad++ == 0) *first = QPoint(x, y);
            }
        return bad;
    }
    void ExpectShownAt(int percent) {
        QPoint first;
        if (WaitUntil([&] { return ShownOtherwise(percent, &first) == 0; }, QString("the placement mixed at %1").arg(percent)))
            return;
        const int bad = ShownOtherwise(percent, &first);
        ADD_FAILURE() << "level " << percent << ": " << bad << " pixels shown otherwise, first " << first.x() << ", "
                      << first.y();
    }
};

TEST_F(OverlapLevel, TheLastPlacementMixedAgainAtTheTypedLevels) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    SelectRectangle(x0, y0, x1, y1);
    Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil(
        [] {
            const QMimeData* m = QGuiApplication::clipboard()->mimeData();
            return m && !m->formats().isEmpty();
        },
        "the copy on the clipboard"));
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);

    QWidget* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    ClickChild(navigator, "sbSOverlap");
    Level(navigator, 100);

    // Paste: the floating image starts on the next turn of the event loop,
    // so it is placed once it follows the mouse, its centre at (200, 150).
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(toolMerge));
    ASSERT_TRUE(WaitUntil(
        [&] {
            Move(190, 140);
            Move(200, 150);
            QPoint first;
            return ShownOtherwise(100, &first) == 0;
        },
        "the pasted copy following the mouse"));
    ClickAt(200, 150);
    EXPECT_TRUE(WaitUntil([this] { return ActiveDesign()->Overlap().OverlapBitmap != nullptr; },
                          "the placement kept for the Overlap display"));
    ExpectShownAt(100);
    Level(navigator, 50);
    ExpectShownAt(50);
    Level(navigator, 0);
    ExpectShownAt(0);

    // The placed picture is the selection: released, Save As writes the whole design.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(e2ecases::Holds(SaveAndRead("level0.tfc"), e2ecases::TExpected::Pattern()))
        << "level 0: the saved design is not the design before the placement";
}

} // namespace
