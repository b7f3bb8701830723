// The line and shape tools show the object the next press makes while the
// mouse moves, drawn as it will be: the canvas with the preview is the
// canvas with the object made by that press, and a press that ends the
// shape leaves no preview behind.
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"

namespace {

struct TShapePreviewCase {
    const char* name;
    const char* tool;
};

void PrintTo(const TShapePreviewCase& c, std::ostream* out) { *out << c.name; }

class VectorShapePreview : public e2e::TCanvasCase, public ::testing::WithParamInterface<TShapePreviewCase> {
protected:
    // Canvas pixels of the design area (10, 30)-(110, 130) that differ by more than a shade.
    int Differing(const QImage& a, const QImage& b) const {
        int n = 0;
        for (int y = 30; y < 130; ++y)
            for (int x = 10; x < 110; ++x) {
                const QRgb p = a.pixel(CanvasPoint(x, y)), q = b.pixel(CanvasPoint(x, y));
                n += std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 ||
                     std::abs(qBlue(p) - qBlue(q)) > 24;
            }
        return n;
    }
};

TEST_P(VectorShapePreview, ThePreviewShowsTheObjectThePressMakes) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, GetParam().tool);
    const QImage before = CanvasPicture();
    ClickAt(20, 40);
    Move(100, 120);
    const QImage preview = CanvasPicture();
    Shot(Canvas(), QStringLiteral("vector-shape-preview-%1").arg(GetParam().name));
    EXPECT_GT(Differing(before, preview), 100) << "no preview shows";
    ASSERT_TRUE(ActiveDesign()->NVector->ObjectList.empty());

    ClickAt(100, 120);
    ASSERT_EQ(ActiveDesign()->NVector->ObjectList.size(), 1u);
    const QImage made = CanvasPicture();
    EXPECT_LT(Differing(preview, made), 40) << "the preview does not look like the object";
    // A shape ends with its second press: nothing is previewed any more.
    ClickChild(form, "sbLine");
    ClickChild(form, GetParam().tool);
    Move(60, 100);
    EXPECT_EQ(Differing(made, CanvasPicture()), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, VectorShapePreview,
                         ::testing::Values(TShapePreviewCase{"line", "sbLine"}, TShapePreviewCase{"rectangle", "sbRect"},
                                           TShapePreviewCase{"ellipse", "sbEllipse"}),
                         [](const ::testing::TestParamInfo<TShapePreviewCase>& info) { return std::string(info.param.name); });

// The line tool with Alt held over the first point of the path being drawn:
// the pointer shows a hand and the press closes the path on that point;
// without Alt the press only adds a segment.
class VectorLineClose : public e2e::TCanvasCase, public ::testing::WithParamInterface<bool> {};

TEST_P(VectorLineClose, AltOverTheFirstPointClosesThePath) {
    const bool alt = GetParam();
    const Qt::KeyboardModifiers held = alt ? Qt::AltModifier : Qt::NoModifier;
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbLine");
    ClickAt(20, 40);
    Move(60, 40);
    ClickAt(100, 40);
    Move(100, 80);
    ClickAt(100, 120);
    Move(22, 42, Qt::NoButton, held);
    EXPECT_EQ(Canvas()->cursor().shape() == Qt::PointingHandCursor, alt);
    ClickAt(22, 42, Qt::LeftButton, held);
    const TVecDataList& objects = ActiveDesign()->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 1u);
    const TVecData& path = *objects[0];
    EXPECT_EQ(path.Count, 3);
    EXPECT_EQ(path.Closed, alt);
    EXPECT_EQ(path.Points.back().ToPointF(), alt ? QPointF(20, 40) : QPointF(22, 42));
}

INSTANTIATE_TEST_SUITE_P(Alt, VectorLineClose, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "held" : "not_held"); });

} // namespace
