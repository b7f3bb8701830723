// A vector block read from a file floats as a placement: one creation step,
// moved to the origin and mirrored when asked; a damaged block is told and
// adds nothing; a running placement ends first.
#include "vector/core/edit/VecEditFixture.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "vector/core/files/VecBlock.h"

#include <QTemporaryDir>

namespace {

class VecMergeFile : public VecEdit {
public:
    QTemporaryDir dir;
    QString path = dir.filePath("block.bin");
    platform::TRecordingPresenter messages;
    platform::TScopedPresenter presenter{&messages};

    // Two lines spanning x 100 to 300 written as a vector block.
    void WriteBlock() {
        TVecDataList objects;
        objects.push_back(Polyline(kWindow, {{100, 50}, {120, 80}}));
        objects.push_back(Polyline(kWindow, {{250, 60}, {300, 90}}));
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        TVecBlockWriting how;
        how.flags = 0x10;
        how.containerVersion = 303;
        ASSERT_TRUE(WriteVecBlock(file, objects, how));
    }
    bool Merge(std::int32_t mirrorWidth, bool mirror, bool normalise, bool vectorFile = false) {
        platform::TFile file(path, platform::TFileMode::Read);
        std::uint8_t flag = 0;
        if (!file.ReadU8(flag)) return false;
        return engine.InitMerge(file, mirrorWidth, mirror, normalise, vectorFile);
    }
};

TEST_F(VecMergeFile, TheBlockFloatsAtTheOriginMirroredWithinItsWidthAsOneStep) {
    WriteBlock();
    Line(0, 400).Selected = true;  // the window's own object: let go, kept
    layer.HasSelection = true;
    struct TCase {
        bool mirror, normalise;
        double firstX, firstY;
        TVecRect moving;
    } cases[] = {
        {false, false, 100, 50, {100, 50, 300, 90}},
        {false, true, 0, 0, {0, 0, 200, 40}},
        {true, true, 200, 0, {0, 0, 200, 40}},  // x 120 ends at 180 within (0, 200)
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mirror << c.normalise);
        const auto before = Full(List());
        const auto steps = window.Undo.StepCount();
        ASSERT_TRUE(Merge(0, c.mirror, c.normalise));
        ASSERT_EQ(List().size(), 3u);
        EXPECT_FALSE(List()[0]->Selected);
        EXPECT_TRUE(List()[1]->Selected && List()[2]->Selected);
        EXPECT_TRUE(layer.MergeActive);
        EXPECT_EQ(List()[1]->Points.front(), (tagDPOINT{c.firstX, c.firstY}));
        if (c.mirror) {
            EXPECT_EQ(List()[1]->Points.back().x, 180.0);
        }
        EXPECT_EQ(engine.MovingRect, c.moving);
        EXPECT_EQ(window.Undo.StepCount(), steps + 1);
        // Cancelled, the floating objects go with their creation step.
        engine.ExitMerge();
        EXPECT_EQ(Full(List()), before);
    }
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(VecMergeFile, ARunningPlacementEndsAndADamagedBlockAddsNothing) {
    WriteBlock();
    Line(0, 400).Selected = true;
    layer.HasSelection = true;
    engine.MoveCopyPlace.MoveCopyVectorObject(false, 0);  // a floating copy of the line
    ASSERT_EQ(List().size(), 2u);
    ASSERT_TRUE(Merge(0, false, true));
    EXPECT_EQ(List().size(), 3u) << "the floating copy went, the block's two came";
    engine.ExitMerge();
    ASSERT_EQ(List().size(), 1u);

    // A block cut short: the user is told, the list and the undo stay.
    platform::TFile whole(path, platform::TFileMode::Read);
    std::vector<std::uint8_t> bytes(std::size_t(whole.Size()));
    ASSERT_TRUE(whole.Read(bytes.data(), bytes.size()));
    whole.Close();
    {
        platform::TFile cut(path, platform::TFileMode::CreateAlways);
        ASSERT_TRUE(cut.Write(bytes.data(), bytes.size() - 7));
    }
    const auto before = Full(List());
    const auto steps = window.Undo.StepCount();
    EXPECT_FALSE(Merge(0, false, true));
    EXPECT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(Full(List()), before);
    EXPECT_FALSE(layer.MergeActive);
    EXPECT_EQ(window.Undo.StepCount(), steps);
}

// A design's block drops objects without segments and gives a pattern whose
// pen and fill colours agree the mean of its pattern; a vector file's block
// brings every object as it was stored.
TEST_F(VecMergeFile, AVectorFilesBlockKeepsEveryObjectAndItsFillColour) {
    TVecDataList objects;
    auto pattern = vectest::RichPath(kWindow);
    pattern->FillColor = pattern->PenColor;
    objects.push_back(std::move(pattern));
    auto empty = Polyline(kWindow, {{10, 10}, {20, 20}});
    empty->Count = 0;
    objects.push_back(std::move(empty));
    {
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        TVecBlockWriting how;
        how.flags = 0x10;
        how.containerVersion = 303;
        how.vectorFileForm = true;
        ASSERT_TRUE(WriteVecBlock(file, objects, how));
    }
    const platform::COLORREF stored = objects[0]->FillColor;
    for (const bool vectorFile : {false, true}) {
        SCOPED_TRACE(vectorFile);
        List().clear();
        ASSERT_TRUE(Merge(0, false, false, vectorFile));
        ASSERT_EQ(List().size(), vectorFile ? 2u : 1u);
        EXPECT_EQ(List()[0]->FillColor == stored, vectorFile);
        if (vectorFile) {
            EXPECT_EQ(List()[1]->Count, 0);
        }
        engine.ExitMerge();
    }
}

} // namespace
