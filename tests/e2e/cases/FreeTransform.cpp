// The free transform (Ctrl+T) on the full-colour pattern: a selection moved
// and turned a quarter with the frame and its pop-up, then copied, turned a
// half by a drag round its centre and doubled by its corner; the saved file
// checked pixel for pixel.
#include "CanvasCase.h"

#include <map>

namespace {

using e2edesign::PatternColour;
using e2edesign::TFixture;

class FreeTransform : public e2e::TCanvasCase {
protected:
    // Cyan frame pixels on the canvas around a design rectangle's edges.
    bool FrameShown(int l, int t, int r, int b) const {
        const QImage shown = CanvasPicture();
        int cyan = 0;
        for (int y = t - 3; y < b + 4; ++y)
            for (int x = l - 3; x < r + 4; ++x)
                if ((std::abs(x - l) <= 3 || std::abs(x - r) <= 3 || std::abs(y - t) <= 3 || std::abs(y - b) <= 3) &&
                    ShownAt(shown, x, y) == 0x00FFFF)
                    cyan++;
        return cyan >= 40;
    }
    void PopupEntry(int x, int y, const QString& entry) {
        ClickAt(x, y, Qt::RightButton);
        ChooseFromPopup({entry});
    }
};

TEST_F(FreeTransform, ASelectionMovedTurnedThenCopiedTurnedAndDoubled) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    // The selection; Ctrl+T starts the transform while no tool is current:
    // the work-area tool ends with its palette button.
    SelectRectangle(30, 30, 110, 90);
    ClickPalette("sbWindow");
    Key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return FrameShown(30, 30, 111, 91); }, "the frame over the selection"));
    // Move, then a quarter turn clockwise about the centre: the frame on (40, 20) - (101, 101).
    PopupEntry(70, 60, "Move");
    PopupEntry(70, 60, "Rotate 90' CW");
    EXPECT_TRUE(WaitUntil([&] { return FrameShown(40, 20, 101, 101); }, "the frame turned"));
    HeldDrag(QPoint(80, 72), QPoint(230, 92), 4);
    EXPECT_TRUE(WaitUntil([&] { return FrameShown(190, 40, 251, 121); }, "the frame following the drag"));
    // The preview: design pixel (190 + a, 40 + b) shows selection pixel (30 + b, 90 - a).
    const QImage shown = CanvasPicture();
    int good = 0;
    for (int a = 5; a < 56; a += 5)
        for (int b = 5; b < 76; b += 5) good += ShownAt(shown, 190 + a, 40 + b) == PatternColour(30 + b, 90 - a);
    EXPECT_GE(good, 150) << "no turned preview in the frame";
    Key(Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return !FrameShown(190, 40, 251, 121); }, "Enter writing the move"));

    // A copy of the moved selection, turned a half by a drag from right of
    // the frame to its left, then doubled by its corner now at the bottom right.
    Key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return FrameShown(190, 40, 251, 121); }, "the frame over the moved selection"));
    PopupEntry(220, 80, "Copy");
    HeldDrag(QPoint(280, 80), QPoint(161, 81), 4);
    HeldDrag(QPoint(251, 121), QPoint(312, 202), 4);
    EXPECT_TRUE(WaitUntil([&] { return FrameShown(190, 40, 312, 202); }, "the frame doubled"));
    Key(Qt::Key_Return);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("transformed.tfc"));
    const auto saved = ReadDesign(Scratch("transformed.tfc"));
    const std::uint32_t background = saved.Colour(30, 30);
    std::map<std::pair<int, int>, std::uint32_t> want;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) want[{x, y}] = x >= 30 && x < 111 && y >= 30 && y < 91 ? background : PatternColour(x, y);
    for (int b = 0; b < 81; ++b)
        for (int a = 0; a < 61; ++a) want[{190 + a, 40 + b}] = PatternColour(30 + b, 90 - a);
    const auto moved = want;
    for (int y = 40; y < 202; ++y)
        for (int x = 190; x < 312; ++x) want[{x, y}] = moved.at({190 + (311 - x) / 2, 40 + (201 - y) / 2});
    EXPECT_EQ(e2e::Differences(saved, false, [&](int x, int y) { return want.at({x, y}); }), "");
}

} // namespace
