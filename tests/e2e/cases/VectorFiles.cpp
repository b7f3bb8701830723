// Vector files: a design's objects saved with File > Save As as a .vst and
// opened again with File > Open. The drawing comes back in a new window of
// the saved canvas size, every object field for field, where it was drawn;
// loaded into a window that holds objects already it floats as one merge
// from the canvas origin, ready to be placed.
#include "Harness.h"

#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecFixtures.h"

#include <QFileInfo>

namespace {

class VectorFiles : public e2e::TProgramTest {};

// `object` with every point and its bounds moved by (dx, dy).
std::unique_ptr<TVecData> Moved(const TVecData& object, std::int32_t dx, std::int32_t dy) {
    auto copy = std::make_unique<TVecData>(object.WindowNumber);
    copy->Copy(object);
    for (tagDPOINT& p : copy->Points) p = {p.x + dx, p.y + dy};
    copy->Bounds = {object.Bounds.left + dx, object.Bounds.top + dy, object.Bounds.right + dx, object.Bounds.bottom + dy};
    return copy;
}

TEST_F(VectorFiles, ADrawingSavedAsAVectorFileOpensAgainAsAFloatingMerge) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    TVecDataList& drawn = design->NVector->ObjectList;
    drawn.push_back(vectest::RichPath(design->WindowNumber));
    drawn.push_back(vectest::Path(design->WindowNumber, 2, 150, 90));
    drawn.push_back(vectest::PlainText(design->WindowNumber, QStringLiteral("Seersucker")));
    drawn.back()->Bounds = {60, 70, 140, 90};
    // A pattern whose pen and fill colours agree, and a path without segments:
    // a vector file gives both back as they were.
    drawn.push_back(vectest::RichPath(design->WindowNumber));
    drawn.back()->FillColor = drawn.back()->PenColor;
    drawn.push_back(vectest::Path(design->WindowNumber, 1, 120, 60));
    drawn.back()->Count = 0;
    drawn.back()->Points.resize(1);
    drawn.back()->Bounds = {120, 60, 120, 60};

    const QString saved = Scratch("work/drawing.vst");
    // The file holds the objects without the pattern's pixels: agreed to, a copy.
    Messages().answers = {platform::mrOk};
    SaveAs(saved);
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(design->FileName, QStringLiteral("pattern.tfc"));

    WithModal([this] { Menu({"File", "Open"}); }, [saved](QWidget* dialog) { AnswerFileDialog(dialog, saved); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != design; }, "the vector file's window"));
    TMainImageForm* opened = ActiveDesign();
    EXPECT_EQ(opened->Bitmap()->Width, 320);
    EXPECT_EQ(opened->Bitmap()->Height, 240);
    const TVecDataList& read = opened->NVector->ObjectList;
    ASSERT_EQ(read.size(), drawn.size());
    // The drawing is the design's own: nothing floats, nothing moved.
    EXPECT_FALSE(opened->NVector->MergeActive);
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(read[i]->Selected);
        EXPECT_TRUE(read[i]->BelongsTo(opened->WindowNumber));
        auto expected = Moved(*drawn[i], 0, 0);
        // Groups read take new numbers in the window, keeping their set bits.
        EXPECT_EQ(read[i]->GroupNumber % 10000, expected->GroupNumber % 10000);
        expected->GroupNumber = read[i]->GroupNumber;
        vectest::ExpectSameStored(*read[i], *expected);
    }

    // Loaded into a window that holds objects already (the first drawing):
    // those are let go, the drawing's own float as the merge.
    ASSERT_TRUE(opened->LoadVectorFromFile(saved, false));
    EXPECT_TRUE(opened->NVector->MergeActive);
    ASSERT_EQ(read.size(), 2 * drawn.size());
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i]->Selected, i >= drawn.size()) << i;
    // The engine floats them from the origin of their own box, every field as stored.
    const std::int32_t dx2 = std::int32_t(read[drawn.size()]->Points[0].x - drawn[0]->Points[0].x);
    const std::int32_t dy2 = std::int32_t(read[drawn.size()]->Points[0].y - drawn[0]->Points[0].y);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        auto expected = Moved(*drawn[i], dx2, dy2);
        expected->GroupNumber = read[drawn.size() + i]->GroupNumber;
        expected->Selected = true;
        vectest::ExpectSameStored(*read[drawn.size() + i], *expected);
    }
}

} // namespace
