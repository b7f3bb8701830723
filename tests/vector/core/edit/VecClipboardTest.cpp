// The vector clipboard through the real clipboard of the offscreen platform:
// the block's layout, the round trip, the groups pasted objects get, and
// hostile blocks refused before anything is made.
#include "image/SelvanBitmap.h"
#include "platform/MessagePresenter.h"
#include "support/AllocationCap.h"
#include "vector/core/files/VecClipBlock.h"
#include "vector/core/edit/VecEditFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>

namespace {

QByteArray ClipBlock() { return QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(kVecClipMime)); }

void PutOnClipboard(const QByteArray& block) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kVecClipMime), block);
    QGuiApplication::clipboard()->setMimeData(data);
}

std::int32_t I32At(const QByteArray& b, int at) {
    std::int32_t v = 0;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}

// Answers every message box, counting them.
struct TMessages : platform::TMessagePresenter {
    int Present(const platform::TMessageRequest&) override { return ++Shown, platform::mrOk; }
    int Shown = 0;
};

class VecClipboard : public VecEdit {
public:
    TMessages messages;
    platform::TScopedPresenter presenter{&messages};
};

TEST_F(VecClipboard, ACopyStoresThePathRelativeToItsBoxAndAPasteBringsItBackAtTheCorner) {
    auto& path = Add(Polyline(kWindow, {{100, 100}, {200, 150}}));
    path.PenWidth = 2.0;
    path.PenColor = 0x123456;
    path.Selected = true;
    Line(0, 400);  // not selected
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    engine.InitCopy(false);
    EXPECT_EQ(engine.MovingRect, (TVecRect{96, 96, 204, 154}));
    const QByteArray block = ClipBlock();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("plain"));  // the text stays beside it
    ASSERT_GE(block.size(), 9 + 47);
    EXPECT_EQ(I32At(block, 0), 1);
    EXPECT_EQ(block[4], 0);
    EXPECT_EQ(I32At(block, 5), 181);
    EXPECT_EQ(block[9], 1);  // kind
    EXPECT_EQ(I32At(block, 10), 4);
    EXPECT_EQ(I32At(block, 22), 54);
    double x = 0;
    std::memcpy(&x, block.constData() + 9 + 47, 8);
    EXPECT_EQ(x, 4.0);
    // 17 + 30 fixed + 4 points + pattern byte + dash + arrows + gradient + motif bytes.
    EXPECT_EQ(block.size(), 9 + 47 + 4 * 16 + 1 + 56 + 8 + 1 + 1);

    const auto steps = window.Undo.StepCount();
    engine.InitPaste();
    ASSERT_EQ(List().size(), 3u);
    const TVecData& pasted = *List()[2];
    EXPECT_TRUE(pasted.Selected);
    EXPECT_FALSE(path.Selected);
    EXPECT_EQ(pasted.Bounds, (TVecRect{4, 4, 104, 54}));
    EXPECT_EQ(pasted.PenColor, 0x123456u);
    EXPECT_EQ(pasted.PointFlags.size(), 1u);
    EXPECT_EQ(engine.MovingRect, (TVecRect{0, 0, 108, 58}));
    EXPECT_EQ(engine.MovingMargin, 3);
    EXPECT_EQ(window.Undo.StepCount(), steps + 1);
    engine.UndoRead();
    EXPECT_EQ(List().size(), 2u);
}

// A paste with no vector objects on the clipboard only measures the
// selection: a path above, left of or across the design's corner keeps its
// bounds, not ones stretched to the edge at 0.
TEST_F(VecClipboard, APasteWithoutObjectsLeavesTheBoundsOfPathsBeyondTheDesignsEdges) {
    const struct {
        std::vector<tagDPOINT> anchors;
        TVecRect bounds;
    } cases[] = {
        {{{57, -35}, {93, -9}}, {57, -35, 93, -9}},
        {{{-80, 10}, {-20, 40}}, {-80, 10, -20, 40}},
        {{{-80, -60}, {-20, -5}}, {-80, -60, -20, -5}},
        {{{-10, -10}, {30, 20}}, {-10, -10, 30, 20}},
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    for (const auto& c : cases) {
        List().clear();
        TVecData& path = Add(Polyline(kWindow, c.anchors));
        path.Bounds = c.bounds;
        path.Selected = true;
        engine.InitPaste();
        EXPECT_EQ(path.Bounds, c.bounds) << c.bounds.left << "," << c.bounds.top;
    }
    EXPECT_EQ(messages.Shown, 0);
}

TEST_F(VecClipboard, EveryKindSurvivesTheRoundTrip) {
    Add(vectest::RichPath(kWindow));
    Add(vectest::Motive(kWindow));
    Add(vectest::PlainText(kWindow, QStringLiteral("Text")));
    Add(vectest::TextBox(kWindow, QStringLiteral("ab"), QStringLiteral("c")));
    for (auto& o : List()) o->Selected = true;
    layer.HasSelection = true;
    engine.InitCopy(true);  // a cut: the objects go, as one step
    EXPECT_TRUE(List().empty());
    TVecDataList read;
    ASSERT_EQ(vecclip::Read(ClipBlock(), kWindow, false, read), vecclip::TReadResult::Ok);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0]->StartCap->Height, 7.0);
    EXPECT_EQ(read[0]->GradientColors.size(), 3u);
    EXPECT_EQ(read[0]->PatternImage->Handle.Row(2)[14], 17 * 2 + 14);
    EXPECT_EQ(read[0]->UserDash[4], 1.25);
    ASSERT_TRUE(read[1]->Children);
    ASSERT_EQ(read[1]->Children->size(), 2u);
    EXPECT_TRUE((*read[1]->Children)[0]->IsMotive);  // a part keeps its motif header...
    EXPECT_FALSE((*read[1]->Children)[0]->Children);  // ...but not its own parts
    EXPECT_EQ(read[2]->Text, QStringLiteral("Text"));
    EXPECT_EQ(read[3]->Lines->GetCharCount(), 3);
    EXPECT_FALSE(read[3]->Lines->GetWordAt(1)->Selected);  // characters come unselected
    EXPECT_EQ(read[3]->Lines->GetWordAt(2)->Font.lfHeight, 14);
    // The block our writer makes of what was read is the same block.
    EXPECT_EQ(vecclip::Write(read, false), ClipBlock());
}

// Laid-out gradients of fill and line go onto the clipboard in the version
// that holds them, and come back as they were; a block without them keeps
// the version every reader knows.
TEST_F(VecClipboard, LaidOutGradientsSurviveTheRoundTrip) {
    Add(vectest::LaidGradientPath(kWindow));
    Add(vectest::Motive(kWindow));
    List().back()->Children->push_back(vectest::LaidGradientPath(kWindow));
    for (auto& o : List()) o->Selected = true;
    layer.HasSelection = true;
    engine.InitCopy(false);
    const QByteArray block = ClipBlock();
    EXPECT_EQ(I32At(block, 5), vecclip::kVersionLaidGradients);
    TVecDataList read;
    ASSERT_EQ(vecclip::Read(block, kWindow, false, read), vecclip::TReadResult::Ok);
    ASSERT_EQ(read.size(), 2u);
    const auto laid = vectest::LaidGradientPath(kWindow);
    EXPECT_EQ(read[0]->GradientLayout, laid->GradientLayout);
    EXPECT_EQ(read[0]->PenGradient, laid->PenGradient);
    ASSERT_TRUE(read[1]->Children && read[1]->Children->size() == 3u);
    EXPECT_EQ((*read[1]->Children)[2]->PenGradient, laid->PenGradient);
    EXPECT_EQ(vecclip::Write(read, false), block);
    read[0]->GradientLayout.reset();
    read[0]->PenGradient.reset();
    read.pop_back();
    EXPECT_EQ(I32At(vecclip::Write(read, false), 5), vecclip::kVersion);
}

// A rectangle and an ellipse kept by their boxes go onto the clipboard in the
// version that holds their pen, fill and picture, and come back as they
// were; the reflection mode refuses the picture as it refuses a path's
// pattern, a block cut short is refused whole, and a block of an older
// version still gives a shape its box.
TEST_F(VecClipboard, StoredShapesKeepTheirPenFillAndPicture) {
    for (const std::int8_t kind : {2, 3}) {
        auto shape = std::make_unique<TVecData>(kWindow);
        shape->Kind = kind;
        shape->Bounds = {20 + 100 * kind, 30, 90 + 100 * kind, 80};
        shape->PenWidth = 2.5;
        shape->PenColor = 0x102030;
        shape->DashStyle = 5;
        shape->UserDash[0] = 2;
        shape->UserDash[1] = 3.5;
        shape->Round = kind == 3;
        shape->Fill = true;
        shape->FillColor = 0x405060;
        shape->GroupNumber = 0;
        shape->Gradient = kind == 3;
        shape->GradientKind = 1;
        if (shape->Gradient) {
            shape->GradientColors = {0x000010, 0x002000};
            shape->GradientCount = 2;
        }
        if (kind == 2) {
            shape->PatternFill = true;
            shape->ObjectBitmap = std::make_unique<TSelvanBitmap>();
            ASSERT_TRUE(shape->ObjectBitmap->Create(3, 2, 24, nullptr));
            shape->ObjectBitmap->Handle.Row(1)[7] = 99;
        }
        shape->Selected = true;
        Add(std::move(shape));
    }
    layer.HasSelection = true;
    engine.InitCopy(false);
    const QByteArray block = ClipBlock();
    EXPECT_EQ(I32At(block, 5), vecclip::kVersionShapes);
    TVecDataList read;
    ASSERT_EQ(vecclip::Read(block, kWindow, false, read), vecclip::TReadResult::Ok);
    ASSERT_EQ(read.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TVecData &was = *List()[i], &got = *read[i];
        EXPECT_EQ(got.Kind, was.Kind);
        EXPECT_EQ(got.Bounds.right - got.Bounds.left, was.Bounds.right - was.Bounds.left) << i;
        EXPECT_EQ(got.Bounds.bottom - got.Bounds.top, was.Bounds.bottom - was.Bounds.top) << i;
        EXPECT_EQ(got.PenWidth, was.PenWidth) << i;
        EXPECT_EQ(got.PenColor, was.PenColor) << i;
        EXPECT_EQ(got.DashStyle, was.DashStyle) << i;
        EXPECT_EQ(got.UserDash[1], was.UserDash[1]) << i;
        EXPECT_EQ(got.Round, was.Round) << i;
        EXPECT_EQ(got.Fill, was.Fill) << i;
        EXPECT_EQ(got.FillColor, was.FillColor) << i;
        EXPECT_EQ(got.Gradient, was.Gradient) << i;
        EXPECT_EQ(got.GradientColors, was.GradientColors) << i;
        EXPECT_EQ(got.PatternFill, was.PatternFill) << i;
        EXPECT_EQ(got.Count, 0) << i;
    }
    ASSERT_TRUE(read[0]->ObjectBitmap);
    EXPECT_EQ(read[0]->ObjectBitmap->Handle.Row(1)[7], 99);
    EXPECT_EQ(vecclip::Write(read, false), block);

    TVecDataList mirrored;
    EXPECT_EQ(vecclip::Read(block, kWindow, true, mirrored), vecclip::TReadResult::Mirrored);
    for (int n = 0; n < block.size(); ++n) {
        TVecDataList none;
        testsupport::TAllocationCap cap(std::size_t(64) << 20);
        EXPECT_EQ(vecclip::Read(block.left(n), kWindow, false, none), vecclip::TReadResult::Refused) << n;
        EXPECT_EQ(cap.Refused(), 0) << n;
    }

    // Version 181: the kind and the box, nothing after them.
    QByteArray older(9 + 17, '\0');
    const std::int32_t one = 1, v181 = 181, box[4] = {5, 6, 45, 26};
    std::memcpy(older.data(), &one, 4);
    std::memcpy(older.data() + 5, &v181, 4);
    older[9] = 3;
    std::memcpy(older.data() + 10, box, 16);
    TVecDataList old;
    ASSERT_EQ(vecclip::Read(older, kWindow, false, old), vecclip::TReadResult::Ok);
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0]->Kind, 3);
    EXPECT_EQ(old[0]->Bounds, (TVecRect{5, 6, 45, 26}));
}

TEST_F(VecClipboard, PastedGroupsTakeNewIdentitiesAndTheFillClosedFlagFills) {
    tools.Groups = 70000;
    Line(0, 10);
    for (int i = 0; i < 3; ++i) Line(0, 20.0 + i).GroupNumber = 30000 + 2;
    Line(0, 40).GroupNumber = 50000;
    Line(0, 50).Closed = true;
    for (auto& o : List()) o->Selected = true;
    layer.HasSelection = true;
    engine.ClipFillClosed = true;
    engine.InitCopy(false);
    engine.InitPaste();
    ASSERT_EQ(List().size(), 12u);
    EXPECT_EQ(List()[6]->GroupNumber, 0);
    for (int i : {7, 8, 9}) EXPECT_EQ(List()[std::size_t(i)]->GroupNumber, 90000);
    EXPECT_EQ(List()[10]->GroupNumber, 100000);
    EXPECT_EQ(tools.Groups, 100000);
    EXPECT_TRUE(List()[11]->Fill);
    EXPECT_FALSE(List()[5]->Fill);
    engine.InitPaste();  // while the first paste floats: nothing
    EXPECT_EQ(List().size(), 12u);
    std::int32_t x = 500, y = 400;
    engine.SetMergePosition(x, y, engine.MovingRect, false, false);  // put down
    engine.InitPaste();
    EXPECT_EQ(List()[13]->GroupNumber, 120000);
    EXPECT_EQ(List()[16]->GroupNumber, 130000);
}

TEST_F(VecClipboard, AnOlderBlockIsReadAndForeignOrDamagedBlocksAddNothing) {
    Line(0, 10).Selected = true;
    layer.HasSelection = true;
    engine.InitCopy(false);
    const QByteArray current = ClipBlock();
    // Version 150: no cap, gradient or motif parts.
    QByteArray older = current.left(current.size() - 2);
    const std::int32_t v150 = 150;
    std::memcpy(older.data() + 5, &v150, 4);
    TVecDataList read;
    ASSERT_EQ(vecclip::Read(older, kWindow, false, read), vecclip::TReadResult::Ok);
    EXPECT_EQ(read[0]->Points.size(), 4u);

    struct TBad {
        const char* name;
        QByteArray block;
    };
    std::vector<TBad> bad;
    const auto patched = [&](int at, std::int32_t v) {
        QByteArray b = current;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    bad.push_back({"version 149", patched(5, 149)});
    bad.push_back({"version 182", patched(5, 182)});
    bad.push_back({"count past the bytes", patched(0, 0x7FFFFFFF)});
    bad.push_back({"negative count", patched(0, -1)});
    bad.push_back({"segments past the bytes", patched(9 + 26, 0x10000000)});
    bad.push_back({"negative segments", patched(9 + 26, -3)});
    bad.push_back({"bounds beyond the coordinate limit", patched(9 + 9, 0x7FFFFFFF)});
    for (int n = 0; n < current.size(); ++n) bad.push_back({"cut short", current.left(n)});
    for (const TBad& b : bad) {
        TVecDataList none;
        // Refused before anything is asked for that the block only claims.
        testsupport::TAllocationCap cap(std::size_t(64) << 20);
        EXPECT_EQ(vecclip::Read(b.block, kWindow, false, none), vecclip::TReadResult::Refused) << b.name << b.block.size();
        EXPECT_EQ(cap.Refused(), 0) << b.name << ": " << cap.Largest() << " bytes asked for";
        EXPECT_TRUE(none.empty()) << b.name;
    }

    // Through the paste: a refusal says so, adds nothing and leaves nothing selected.
    PutOnClipboard(patched(0, 5));
    const auto size = List().size();
    engine.InitPaste();
    EXPECT_EQ(List().size(), size);
    EXPECT_EQ(messages.Shown, 1);
    EXPECT_FALSE(layer.HasSelection || layer.MergeActive);
    EXPECT_EQ(engine.Selection.GetSelectedCount(), 0);
    // The reflection mode refuses a text box with its own message.
    TVecDataList box;
    box.push_back(vectest::TextBox(kWindow, "a", ""));
    PutOnClipboard(vecclip::Write(box, false));
    layer.LayerShown = true;
    engine.InitPaste();
    EXPECT_EQ(List().size(), size);
    EXPECT_EQ(messages.Shown, 2);
    // While a placement runs, a paste adds nothing.
    layer.LayerShown = false;
    layer.MergeActive = true;
    engine.InitPaste();
    EXPECT_EQ(List().size(), size);
}

} // namespace

namespace {

TEST_F(VecClipboard, APastedObjectFloatsWithTheMouseAndAClickPutsItDown) {
    auto& path = Add(Polyline(kWindow, {{100, 100}, {200, 150}}));
    path.PenWidth = 2.0;
    path.Selected = true;
    layer.HasSelection = true;
    engine.InitCopy(false);
    engine.InitPaste();
    ASSERT_TRUE(layer.MergeActive);
    const TVecRect moving = engine.MovingRect;  // (0, 0, 108, 58)
    std::int32_t x = 300, y = 200;
    const TVecRect shown = engine.SetMergePosition(x, y, moving, true, false);
    EXPECT_EQ(layer.MergeOffsetX, 300 - 54);
    EXPECT_EQ(layer.MergeOffsetY, 200 - 29);
    EXPECT_LE(shown.left, 246 + 4);
    EXPECT_EQ(List()[1]->Points[0], (tagDPOINT{4, 4}));  // the object itself has not moved yet
    // Kept inside the image: the right edge stops at the image's width.
    x = 990;
    engine.SetMergePosition(x, y, moving, true, false);
    EXPECT_EQ(layer.MergeOffsetX, 1000 - 108);  // 892
    // Z held: the placement keeps to the axis through the source's centre
    // (96 + 54, 96 + 29) that lies nearer the mouse.
    engine.AxisLockKey = true;
    x = 400, y = 130;
    engine.SetMergePosition(x, y, moving, true, false);
    EXPECT_EQ(y, 125);
    EXPECT_EQ(x, 400);
    engine.AxisLockKey = false;
    x = 300, y = 200;
    engine.SetMergePosition(x, y, moving, false, false);
    EXPECT_FALSE(layer.MergeActive);
    EXPECT_EQ(List()[1]->Points[0], (tagDPOINT{250, 175}));
    EXPECT_EQ(List()[1]->Bounds, (TVecRect{250, 175, 350, 225}));
    // One paste, placed, is one undo step.
    engine.UndoRead();
    EXPECT_EQ(List().size(), 1u);
}

TEST_F(VecClipboard, ACancelledPlacementTakesItsObjectsAndTheirRecordsAway) {
    Add(Polyline(kWindow, {{100, 100}, {200, 150}})).Selected = true;
    layer.HasSelection = true;
    engine.InitCopy(false);
    engine.ChangeObjectColor(false);  // a step of its own before the paste
    const auto steps = window.Undo.StepCount();
    engine.InitPaste();
    ASSERT_EQ(List().size(), 2u);
    engine.ExitMerge();
    EXPECT_EQ(List().size(), 1u);
    EXPECT_FALSE(layer.MergeActive || List()[0]->Selected);
    EXPECT_EQ(window.Undo.StepCount(), steps);
    engine.ExitMerge();  // nothing runs: nothing happens
    EXPECT_EQ(List().size(), 1u);
}

} // namespace
