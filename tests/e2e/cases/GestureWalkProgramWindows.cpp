// The walker's gestures in the program's own windows, replayed from their
// lines: each does in the program what its line says (a walk that believed
// it hid a layer the program never hid would hold the laws over nothing),
// and the laws hold over it.
#include "walk/WalkKinds.h"
#include "walk/WalkRunner.h"

#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecData.h"

namespace {

using namespace walk;

class GestureWalkProgramWindows : public TWalker {
protected:
    // The lines replayed on the free pen's walk design; fails naming the law broken.
    void Replayed(int depth, const QString& lines) {
        const TWalkResult r = Replay(*FindWalkTool("FreePen"), depth, ParseGestures(lines));
        ASSERT_FALSE(r.Failed()) << qPrintable(r.failure) << "\nafter:\n" << qPrintable(GestureLines(r.gestures));
    }
    TSvLayerImage& Layers() const { return *MainImageForm->iMainImage; }
};

TEST_F(GestureWalkProgramWindows, LayerLinesReadBackAsWritten) {
    for (const char* line : {"layer 2", "layer 1 hidden", "layer 2 shown", "layer 3 swap 2", "layer new"}) {
        const std::optional<TGesture> g = ParseLine(QString::fromLatin1(line));
        ASSERT_TRUE(g) << line;
        EXPECT_EQ(ToLine(*g), QString::fromLatin1(line));
    }
    for (const char* wrong : {"layer", "layer x", "layer 2 up", "layer 2 swap", "layer 2 swap 0", "layer 2 hidden 3", "layer new 2"})
        EXPECT_FALSE(ParseLine(QString::fromLatin1(wrong))) << wrong;
}

// The layer the latest step of the raster history was drawn on, by its place in the stack.
int LayerOfLatestStep() {
    TMainImageForm* w = MainImageForm;
    const int at = w->Undo->HistoryPosition();
    if (at < 0) return -1;
    for (int i = 0; i < w->iMainImage->LayerCount(); ++i)
        if (w->iMainImage->Layer(i)->Image->GetLayerNumber() == w->Undo->Record(at)->LayerNumber) return i;
    return -1;
}

// A row clicked makes its layer the one drawn on, a box clicked hides or
// shows its layer; a stroke undone and redone over those changes comes back
// into its layer.
TEST_F(GestureWalkProgramWindows, LayerRowsClickedHideShowAndChooseTheLayerDrawnOn) {
    Replayed(24, R"(
tool
layer 1
tool
drag 10,10 40,30
layer 2 hidden
)");
    EXPECT_EQ(Layers().LayerIndex, 0) << "row 1 clicked: the background is drawn on";
    EXPECT_EQ(LayerOfLatestStep(), 0) << "the stroke went into the background";
    EXPECT_FALSE(Layers().Layer(1)->Visible) << "row 2's box clicked: its layer hidden";
    EXPECT_TRUE(Layers().Layer(0)->Visible);
    Replayed(8, R"(
tool
layer 2
layer 1 hidden
tool
drag 5,60 80,5
undo
layer 1 shown
redo
)");
    EXPECT_EQ(LayerOfLatestStep(), 1) << "the stroke went into row 2's layer";
    EXPECT_TRUE(Layers().Layer(0)->Visible);
}

// New adds a layer (its name dialog accepted); Exchange of two rows
// swaps their layers, and the strokes drawn before the move are undone
// and redone in the layer they went into, wherever it now stands.
TEST_F(GestureWalkProgramWindows, LayersAddedAndReorderedKeepTheirStrokesUndoable) {
    Replayed(24, R"(
tool
layer new
tool
drag 10,10 60,50
layer 2 swap 3
tool
drag 70,10 20,60
undo
undo
redo
)");
    ASSERT_EQ(Layers().LayerCount(), 3) << "New added a layer";
    EXPECT_EQ(LayerOfLatestStep(), 1) << "the stroke redone into the new layer, exchanged into the second row";
}

// Save As into every kind the walks use: the laws of Save As
// (walk/WalkSaveAs.cpp) hold for each, on both depths, with a selection too:
// a copy of a kind that holds less, opened with File > Open, holds what its
// kind keeps, and the file of the design's own kind reopens as it was saved.
TEST_F(GestureWalkProgramWindows, SaveAsIntoEveryKindAsksWhereItMustAndTheCopyHoldsWhatItsKindKeeps) {
    for (int depth : {8, 24}) {
        QString lines = "tool\ndrag 10,10 50,40\n";
        for (const QString& suffix : SaveAsSuffixes(depth)) lines += "saveas " + suffix + "\n";
        Replayed(depth, lines + "select 10,10 40,40\nsaveas png\nunselect\ndrag 5,5 60,60\nsave\nreopen\n");
    }
}

// A list one can type into takes what is typed: the vector tool's pen width
// typed draws the next line that wide.
TEST_F(GestureWalkProgramWindows, AWidthTypedIntoThePenListDrawsTheNextLineThatWide) {
    const TWalkResult r = Replay(*FindWalkTool("VectorLine"), 24, ParseGestures("tool\nset PenComboBox 7\nclick 10,10\nclick 60,50\n"));
    ASSERT_FALSE(r.Failed()) << qPrintable(r.failure);
    const auto& objects = MainImageForm->NVector->ObjectList;
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(objects.back()->PenWidth, 7.0);
}

} // namespace

