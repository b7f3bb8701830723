// Ctrl+Z and Ctrl+Y (and Edit > Undo, Redo) in the design window over a
// stitch (a step of the raster history) and an image vectorizer trace (a step
// of the vector history), made in either order: each Ctrl+Z takes back the
// change made last, whichever history holds it, and each Ctrl+Y gives back
// the change taken back last. A Ctrl+Z inside the Vector tool takes back its
// own history's step, and the design window's keys go on from there.
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"

#include <vector>

namespace {

// What a designer sees of the design: the layer's pixels and how many objects lie over it.
struct TLook {
    std::vector<platform::COLORREF> pixels;
    std::size_t objects = 0;
    bool operator==(const TLook&) const = default;
};

struct TOrderCase {
    const char* name;
    bool stitchFirst;
    bool byMenu;  // Edit > Undo and Redo in place of the keys
    bool firstInVectorTool;  // the first Ctrl+Z pressed inside the Vector tool
};
void PrintTo(const TOrderCase& c, std::ostream* out) { *out << c.name; }

class UndoAcrossHistories : public e2ecases::TDesignCase, public ::testing::WithParamInterface<TOrderCase> {
protected:
    TLook Look() {
        TLook look;
        TMainImageForm* w = ActiveDesign();
        TUnionBitmap* layer = w ? w->Bitmap() : nullptr;
        if (!layer) return look;
        for (int y = 0; y < layer->Height; ++y)
            for (int x = 0; x < layer->Width; ++x) look.pixels.push_back(layer->GetPixel(x, y));
        look.objects = w->NVector->ObjectList.size();
        return look;
    }
    // A stitched segment across the squares, ended by X, and the tool left.
    void Stitch() {
        PalettePopup({"Stitch1"}, QPoint(150, 120));
        ASSERT_NE(WaitForTool(QStringLiteral("StitchForm")), nullptr);
        ClickAt(30, 50);
        Move(200, 60);
        ClickAt(290, 70);
        Key(Qt::Key_X);
        Key(Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != toolStitch; }, "the stitch tool ending"));
    }
    // File > Image Vectorizer, Surface, Run: the window closes as the objects come.
    void Trace() {
        Menu({"File", "Image Vectorizer..."});
        QWidget* window = WaitForWindow("Image Vectorizer");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitForTool(toolVectorizer));
        Click(Find(window, "SurfaceRadioBtn"));
        Click(Find(window, "VectorPlayBtn"));
        ASSERT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != toolVectorizer; }, "the vectorizer closed"));
    }
    // Shift+Ctrl+V, Ctrl+Z inside the tool, Esc.
    void UndoInVectorTool() {
        Key(Qt::Key_V, Qt::ShiftModifier | Qt::ControlModifier);
        ASSERT_TRUE(WaitForTool(toolVector));
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Escape);
        ASSERT_TRUE(WaitForTool(toolNone));
    }
    void Step(bool redo, bool first) {
        if (first && GetParam().firstInVectorTool)
            UndoInVectorTool();
        else if (GetParam().byMenu)
            Menu({"Edit", redo ? "Redo" : "Undo"});
        else
            Key(redo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
    }
};

TEST_P(UndoAcrossHistories, EachKeyTakesTheLatestChangeWhicheverHistoryHoldsIt) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    ASSERT_NE(ActiveDesign(), nullptr);
    const TLook start = Look();
    ASSERT_EQ(start.objects, 0u);
    if (GetParam().stitchFirst) ASSERT_NO_FATAL_FAILURE(Stitch());
    else ASSERT_NO_FATAL_FAILURE(Trace());
    const TLook first = Look();
    if (GetParam().stitchFirst) ASSERT_NO_FATAL_FAILURE(Trace());
    else ASSERT_NO_FATAL_FAILURE(Stitch());
    const TLook second = Look();
    // Each change is one a designer sees.
    const TLook& stitched = GetParam().stitchFirst ? first : second;
    ASSERT_NE(stitched.pixels, start.pixels) << "the stitch changed no pixel";
    ASSERT_GT(second.objects, 0u) << "the trace made no object";

    // Back: the second change, then the first; forth: the first, then the
    // second; and back once more over the second.
    const struct {
        bool redo;
        const TLook& leaves;
        const char* what;
    } steps[] = {{false, first, "the first Ctrl+Z"},  {false, start, "the second Ctrl+Z"},
                 {true, first, "the first Ctrl+Y"},   {true, second, "the second Ctrl+Y"},
                 {false, first, "a Ctrl+Z after them"}};
    for (const auto& step : steps) {
        ASSERT_NO_FATAL_FAILURE(Step(step.redo, &step == steps));
        const TLook now = Look();
        EXPECT_EQ(now.objects, step.leaves.objects) << step.what << " left the wrong objects";
        EXPECT_TRUE(now.pixels == step.leaves.pixels) << step.what << " left the wrong pixels";
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, UndoAcrossHistories,
                         ::testing::Values(TOrderCase{"StitchThenTrace", true, false, false},
                                           TOrderCase{"TraceThenStitch", false, false, false},
                                           TOrderCase{"StitchThenTraceByTheEditMenu", true, true, false},
                                           TOrderCase{"StitchThenTraceFirstUndoneInTheVectorTool", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
