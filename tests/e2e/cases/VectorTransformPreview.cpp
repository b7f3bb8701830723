// While the proportion or rotation tool follows the mouse, the canvas shows
// the selected line as the click would leave it, in the frame colour over
// the unchanged object; the click applies the change and the outline goes.
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"

namespace {

// The engine's frame colour as the canvas shows it.
constexpr std::uint32_t kFrame = 0x00FFFF;

class VectorTransformPreview : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    // A 2-pixel outline lands on the design pixel or one beside it.
    bool FrameNear(int x, int y) {
        const QImage picture = CanvasPicture();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ShownAt(picture, x + dx, y + dy) == kFrame) return true;
        return false;
    }
    // One diagonal line from (20, 40) to (100, 120), selected with a click.
    QWidget* SelectedDiagonal() {
        QWidget* form = StartVectorTool();
        if (!form) return nullptr;
        ClickAt(20, 40);
        Move(60, 80);
        ClickAt(100, 120);
        ClickChild(form, "sbLine");
        ClickChild(form, "sbObjectEdit");
        ClickAt(60, 80);
        EXPECT_EQ(Objects().size(), 1u);
        EXPECT_TRUE(!Objects().empty() && Objects()[0]->Selected);
        return form;
    }
};

struct TPreviewCase {
    const char* name;
    const char* tool;
    QPoint mouse;
    // A point on the outline the pending change gives, off the line as it stands.
    QPoint outline;
    QPoint stands;  // a point of the line as it stands, off the outline
    QPointF end;    // where the click leaves the line's last point
};

void PrintTo(const TPreviewCase& c, std::ostream* out) { *out << c.name; }

class VectorTransformPreviewCases : public VectorTransformPreview,
                                    public ::testing::WithParamInterface<TPreviewCase> {};

TEST_P(VectorTransformPreviewCases, TheOutlineFollowsTheMouseAndTheClickAppliesIt) {
    const TPreviewCase& c = GetParam();
    QWidget* form = SelectedDiagonal();
    ASSERT_NE(form, nullptr);
    ClickChild(form, c.tool);
    EXPECT_FALSE(FrameNear(c.outline.x(), c.outline.y()));
    Move(c.mouse.x(), c.mouse.y());
    Shot(Canvas(), QStringLiteral("vector-preview-%1").arg(c.name));
    EXPECT_TRUE(FrameNear(c.outline.x(), c.outline.y()));
    // Only a preview: the line itself has not moved.
    EXPECT_EQ(Objects()[0]->Points.back().ToPointF(), QPointF(100, 120));
    const platform::COLORREF pen = Objects()[0]->PenColor;
    const std::uint32_t line = (pen & 0xFF) << 16 | (pen & 0xFF00) | (pen >> 16 & 0xFF);
    EXPECT_EQ(ShownColour(c.stands.x(), c.stands.y()), line);

    ClickAt(c.mouse.x(), c.mouse.y());
    EXPECT_NEAR(Objects()[0]->Points.back().x, c.end.x(), 1e-6);
    EXPECT_NEAR(Objects()[0]->Points.back().y, c.end.y(), 1e-6);
    EXPECT_FALSE(FrameNear(c.outline.x(), c.outline.y()));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, VectorTransformPreviewCases,
    ::testing::Values(
        // Twice as wide about the top left: (20, 40) to (180, 120).
        TPreviewCase{"proportion", "sbProportion", {180, 120}, {140, 100}, {80, 100}, {180, 120}},
        // The mouse straight above the centre (60, 80): a quarter turn
        // counter-clockwise, (20, 120) to (100, 40).
        TPreviewCase{"rotation", "sbRotation", {60, 20}, {40, 100}, {40, 60}, {100, 40}}),
    [](const ::testing::TestParamInfo<TPreviewCase>& info) { return std::string(info.param.name); });

} // namespace
