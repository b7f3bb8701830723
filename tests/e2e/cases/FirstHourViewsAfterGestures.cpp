// Every view shows the design as it is once a gesture ends: the design view
// and the navigator (Full View) are compared with the design's own pixels.
// A quick free-pen stroke that leaves the design on its way and is let go
// past its edge; a jacquard file's picture that floats over the design shows
// where a press would lay it, and goes with the jacquard windows when they
// close before it was placed.
#include "DesignExpect.h"
#include "JacquardPicture.h"

#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "controls/SvLayerImage.h"

#include <cstdlib>

namespace {

class FirstHourViewsAfterGestures : public e2ecases::TDesignCase {
protected:
    // The design's colours as they are now.
    void TakeDesign() {
        TUnionBitmap* bitmap = ActiveDesign()->Bitmap();
        width_ = bitmap->Width;
        height_ = bitmap->Height;
        design_.resize(std::size_t(width_) * std::size_t(height_));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) design_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = DesignColour(x, y);
    }
    std::uint32_t At(int x, int y) const { return design_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    static bool Close(std::uint32_t a, std::uint32_t b) {
        return std::abs(int(a >> 16 & 0xFF) - int(b >> 16 & 0xFF)) <= 6 && std::abs(int(a >> 8 & 0xFF) - int(b >> 8 & 0xFF)) <= 6 &&
               std::abs(int(a & 0xFF) - int(b & 0xFF)) <= 6;
    }

    // Every design pixel the canvas shows, in its own colour (the pointer off the canvas).
    ::testing::AssertionResult DesignViewShowsTheDesign() {
        LeaveCanvas();
        const QImage shown = Shown();
        int bad = 0, checked = 0;
        QPoint first;
        for (int y = 0; y < height_; y += 2)
            for (int x = 0; x < width_; x += 2) {
                const std::uint32_t c = ShownAt(shown, x, y);
                if (c == 0xFFFFFFFFu) continue;  // scrolled out of the view
                ++checked;
                if (c != At(x, y) && bad++ == 0) first = QPoint(x, y);
            }
        if (checked == 0) return ::testing::AssertionFailure() << "the canvas shows no pixel of the design";
        if (bad == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the design view differs from the design at " << bad << " of " << checked
                                             << " pixels, first (" << first.x() << ", " << first.y() << "): " << std::hex
                                             << ShownAt(shown, first.x(), first.y()) << " for " << At(first.x(), first.y());
    }

    // Every pixel of the navigator's picture shows a colour of the design
    // pixels it stands for (a reduced picture picks one of each block),
    // the frame of the part the design window shows left out.
    ::testing::AssertionResult FullViewShowsTheDesign() {
        QWidget* navigator = Navigator();
        QWidget* image = navigator ? navigator->findChild<QWidget*>(QStringLiteral("Image")) : nullptr;
        if (!image || !FullViewForm) return ::testing::AssertionFailure() << "no navigator";
        const QImage picture = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const TRect frame = FullViewForm->ViewRect;
        const auto onFrame = [&](int px, int py) {
            const bool across = px >= frame.left - 1 && px <= frame.right + 1, down = py >= frame.top - 1 && py <= frame.bottom + 1;
            return (across && (std::abs(py - frame.top) <= 1 || std::abs(py - (frame.bottom - 1)) <= 1)) ||
                   (down && (std::abs(px - frame.left) <= 1 || std::abs(px - (frame.right - 1)) <= 1));
        };
        const double sx = double(width_) / picture.width(), sy = double(height_) / picture.height();
        int bad = 0;
        QPoint first;
        for (int py = 0; py < picture.height(); ++py)
            for (int px = 0; px < picture.width(); ++px) {
                if (onFrame(px, py)) continue;
                const std::uint32_t c = picture.pixel(px, py) & 0xFFFFFF;
                const int x0 = std::max(0, int(px * sx) - 1), x1 = std::min(width_ - 1, int((px + 1) * sx) + 1);
                const int y0 = std::max(0, int(py * sy) - 1), y1 = std::min(height_ - 1, int((py + 1) * sy) + 1);
                bool found = false;
                for (int y = y0; y <= y1 && !found; ++y)
                    for (int x = x0; x <= x1 && !found; ++x) found = Close(At(x, y), c);
                if (!found && bad++ == 0) first = QPoint(px, py);
            }
        Shot(navigator, "views-after-gestures-navigator");
        if (bad == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the navigator shows " << bad << " of " << picture.width() * picture.height()
                                             << " pixels in no colour of the design pixels they stand for, first (" << first.x()
                                             << ", " << first.y() << "): " << std::hex << (picture.pixel(first) & 0xFFFFFF);
    }

    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> design_;
};

// The stroke's last moves lie past the design's right edge, where the pen
// stops painting, and the button is let go there.
TEST_F(FirstHourViewsAfterGestures, AQuickStrokeLetGoPastTheDesignsEdgeShowsInEveryView) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(Navigator(), nullptr);
    Press(40, 60);
    Move(300, 80, Qt::LeftButton);
    Move(60, 200, Qt::LeftButton);
    Move(300, 225, Qt::LeftButton);
    Move(340, 230, Qt::LeftButton);
    Release(350, 232);
    TakeDesign();
    ASSERT_NE(At(180, 70), e2edesign::PatternColour(180, 70)) << "the stroke painted nothing";
    EXPECT_TRUE(DesignViewShowsTheDesign());
    EXPECT_TRUE(FullViewShowsTheDesign());
}

// A jacquard file holding the woven check, opened over the design (cleared
// for it) and left floating: the design view shows the check where a press
// would lay it; the jacquard window closed before any press, every view
// shows the cleared design again.
TEST_F(FirstHourViewsAfterGestures, AFloatingJacquardPictureShowsAndGoesWithTheJacquardWindows) {
    StartWith(e2edesign::TFixture::Weave8, "weave.tex");
    TMainImageForm* design = ActiveDesign();
    const QString jqd = Scratch("check.jqd");
    ASSERT_EQ(e2ejacquard::WritePictureWithOneWeave(jqd, *design->Bitmap(), design->CanvasInfor.DPI, *design->Palette), 0u);
    TakeDesign();
    const std::vector<std::uint32_t> check = design_;
    ASSERT_NE(Navigator(), nullptr);
    ClickPalette("sbJacquard");
    QWidget* tool = WaitForTool(QStringLiteral("JacquardForm"));
    ASSERT_NE(tool, nullptr);
    Messages().answers.push_back(platform::mrYes);  // the design is cleared for the picture
    WithModal([&] { ClickChild(tool, "sbFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, jqd, false); });
    // Hung by its middle, the picture of the whole design covers it.
    Move(390, 290);
    Move(400, 300);
    TakeDesign();
    ASSERT_EQ(At(401, 300), At(400, 300)) << "the design was not cleared for the picture";
    const QImage floating = Shown();
    int shown = 0, sampled = 0;
    for (int y = 1; y < height_; y += 7)
        for (int x = 0; x < width_; x += 5) {
            const std::uint32_t c = ShownAt(floating, x, y);
            if (c == 0xFFFFFFFFu || std::abs(x - 400) < 20) continue;  // out of the view, or under the pointer
            ++sampled;
            shown += c == check[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
        }
    EXPECT_GT(sampled, 1000);
    EXPECT_EQ(shown, sampled) << "the floating picture shows at " << shown << " of " << sampled << " sampled pixels";

    tool->close();
    ASSERT_TRUE(WaitUntil([&] { return Palette().CurrentTool() == 0 && !ToolShown("TextureForm"); }, "the jacquard windows closed"));
    TakeDesign();
    EXPECT_TRUE(DesignViewShowsTheDesign());
    EXPECT_TRUE(FullViewShowsTheDesign());
}

} // namespace
