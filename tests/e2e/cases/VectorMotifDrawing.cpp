// Drawing with a chosen motif in the running program: a line drawn with the
// line tool while the engine holds a motif becomes a motif path that lays
// the motif's objects along it, kept so in the saved vector block; a line
// drawn before the motif was chosen stays a plain line. (The motif is chosen
// through the engine as the motif list window does.)
#include "VectorDesign.h"
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"
#include "vector/core/files/VecMotive.h"

namespace {

using e2edesign::TFixture;

class VectorMotifDrawing : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    void DrawLine(QWidget* form, int y) {
        ClickAt(20, y);
        Move(100, y);
        ClickAt(180, y);
        ClickChild(form, "sbLine");
    }
};

TEST_F(VectorMotifDrawing, ALineDrawnWithAMotifChosenBecomesAMotifPath) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    DrawLine(form, 40);

    TVecMotive motif;
    auto part = std::make_unique<TVecData>(1);
    part->Kind = 1;
    part->Count = 1;
    part->Points = {{0, 0}, {0, 0}, {10, 10}, {10, 10}};
    part->PenWidth = 1;
    ASSERT_TRUE(motif.AddObject(*part, 1));
    TVecDraw* engine = VecDrawEngine();
    ASSERT_NE(engine, nullptr);
    engine->MotiveToChild(motif);

    // The first press of the next line makes nothing: the line before stays plain.
    ClickAt(20, 120);
    EXPECT_FALSE(Objects()[0]->IsMotive);
    Move(100, 120);
    ClickAt(180, 120);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 2u);
    ASSERT_TRUE(Objects()[1]->IsMotive);
    ASSERT_TRUE(Objects()[1]->Children);
    EXPECT_EQ(Objects()[1]->Children->size(), 1u);

    const QString saved = Scratch("work/motif.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_FALSE(back[0]->IsMotive);
    ASSERT_TRUE(back[1]->IsMotive && back[1]->Children);
    ASSERT_EQ(back[1]->Children->size(), 1u);
    EXPECT_EQ(back[1]->Children->at(0)->Points[3], (tagDPOINT{10, 10}));
    EXPECT_DOUBLE_EQ(back[1]->MotiveWidth, 10.0);
}

} // namespace
