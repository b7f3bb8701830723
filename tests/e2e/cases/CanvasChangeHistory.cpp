// A canvas change reaches every layer (every layer, its mask and the display
// mask take the new size, each with a new tile store), so the undo steps taken
// before it belong to no layer any more: on a design of two layers, a free-pen
// stroke on each, Enlarge Canvas, the enlargement press, Resize Canvas and a
// jacquard picture that resizes the design each leave a history that offers
// no step of before the change. Undo then changes no layer of the changed
// canvas and leaves the current layer where it was; a history that kept the
// other layer's step would take the design to that layer and offer a step
// whose tiles are gone.
#include "CanvasCase.h"
#include "JacquardPicture.h"

#include "image/UndoHistory.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using e2edesign::TFixture;

// Every third pixel of every layer, layer by layer.
std::vector<COLORREF> LayerSamples(TMainImageForm& design) {
    std::vector<COLORREF> samples;
    for (int i = 0; i < design.iMainImage->LayerCount(); ++i) {
        TUnionBitmap* image = design.LayerImage(i);
        for (int y = 0; image && y < image->Height; y += 3)
            for (int x = 0; x < image->Width; x += 3) samples.push_back(image->GetPixel(x, y));
    }
    return samples;
}

class CanvasChangeHistory : public e2e::TCanvasCase {
protected:
    // The fixture opened, a stroke on its background, a new layer made current
    // (View > Layer, New, OK, the panel closed) and a stroke on it.
    void TwoLayersEachStroked(TFixture fixture, const QString& name) {
        StartWith(fixture, name);
        Drag(QPoint(20, 60), QPoint(120, 60), 10);
        ASSERT_NO_FATAL_FAILURE(NewLayerFromThePanel());
        Drag(QPoint(20, 30), QPoint(120, 30), 10);
        ASSERT_EQ(ActiveDesign()->iMainImage->LayerIndex, 1);
        ASSERT_TRUE(ActiveDesign()->Undo->CanUndo());
    }
    // Edit > Undo as often as the history offers a step (`stepsOffered`,
    // those taken since the change), and once more: that one changes no
    // layer, and the layer `current` is still current.
    void UndoReachesNothingOfBefore(int stepsOffered, int current) {
        TMainImageForm* design = ActiveDesign();
        int offered = 0;
        for (; design->Undo->CanUndo() && offered <= stepsOffered; ++offered) Menu({"Edit", "Undo"});
        EXPECT_EQ(offered, stepsOffered) << "the history offers steps of before the canvas change";
        const std::vector<COLORREF> undone = LayerSamples(*design);
        Menu({"Edit", "Undo"});
        EXPECT_EQ(design->iMainImage->LayerIndex, current) << "Undo took the design to another layer";
        EXPECT_TRUE(LayerSamples(*design) == undone) << "Undo changed pixels of the changed canvas";
    }
};

struct TCanvasCommand {
    const char* name;
    // Steps the history holds after the command: Resize Canvas records the
    // whole new image as one.
    int steps;
};

void PrintTo(const TCanvasCommand& command, std::ostream* out) { *out << command.name; }

class CanvasChangeCommands : public CanvasChangeHistory, public ::testing::WithParamInterface<TCanvasCommand> {
protected:
    void RunCommand(const std::string& name) {
        if (name == "EnlargeMenu")
            WithModal([this] { Menu({"Edit", "Enlarge Canvas"}); },
                      [this](QWidget* dialog) { TypeSize(dialog, "edNSWidth", "10"); });
        else if (name == "ResizeMenu")
            WithModal([this] { Menu({"Edit", "Resize Canvas"}); },
                      [this](QWidget* dialog) { TypeSize(dialog, "edNSResolution", "200"); });
        else {
            Key(Qt::Key_E, Qt::ControlModifier);
            Move(290, 200);
            ClickAt(300, 210);
        }
    }
};

TEST_P(CanvasChangeCommands, LeaveNoStepOfEitherLayerFromBefore) {
    TwoLayersEachStroked(TFixture::Pattern, "pattern.tfc");
    ASSERT_FALSE(HasFailure());
    TMainImageForm* design = ActiveDesign();
    // OK to the question before the history goes.
    AnswerIfAsked(platform::mrOk, [&] { RunCommand(GetParam().name); });
    ASSERT_NE(design->Bitmap()->Width, 320) << "the canvas kept its size";
    for (int i = 0; i < 2; ++i) EXPECT_EQ(design->LayerImage(i)->Width, design->Bitmap()->Width) << "layer " << i;
    UndoReachesNothingOfBefore(GetParam().steps, 1);
}

// The history a canvas change clears is not lost without a word: with steps
// to lose, each command asks first. Cancel keeps the canvas and every step
// (two Ctrl+Z take both strokes back); OK changes the size. A design with
// nothing to undo is changed without the question.
TEST_P(CanvasChangeCommands, AskBeforeTheHistoryGoesAndCancelKeepsIt) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    const std::vector<COLORREF> untouched = LayerSamples(*design);
    Drag(QPoint(20, 60), QPoint(120, 60), 10);
    Drag(QPoint(20, 30), QPoint(120, 30), 10);
    ASSERT_TRUE(design->Undo->CanUndo());
    const auto asked = [&] {
        for (const auto& request : Messages().requests)
            if (request.buttons == platform::mbOKCancel && request.text.contains(QStringLiteral("undo history"))) return true;
        return false;
    };

    Messages().answers = {platform::mrCancel};
    RunCommand(GetParam().name);
    EXPECT_TRUE(asked()) << "the history went without a word";
    EXPECT_EQ(design->Bitmap()->Width, 320) << "Cancel changed the canvas";
    Menu({"Edit", "Undo"});
    Menu({"Edit", "Undo"});
    EXPECT_TRUE(LayerSamples(*design) == untouched) << "two Ctrl+Z did not take both strokes back";

    Messages().requests.clear();
    Messages().answers = {platform::mrOk};
    Menu({"Edit", "Redo"});
    RunCommand(GetParam().name);
    EXPECT_TRUE(asked());
    EXPECT_NE(design->Bitmap()->Width, 320) << "OK kept the canvas";
}

TEST_P(CanvasChangeCommands, ADesignWithNothingToUndoIsChangedWithoutTheQuestion) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    ASSERT_FALSE(ActiveDesign()->Undo->CanUndo());
    Messages().requests.clear();
    RunCommand(GetParam().name);
    EXPECT_NE(ActiveDesign()->Bitmap()->Width, 320);
    EXPECT_TRUE(Messages().requests.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, CanvasChangeCommands,
                         ::testing::Values(TCanvasCommand{"EnlargeMenu", 0}, TCanvasCommand{"EnlargePress", 0},
                                           TCanvasCommand{"ResizeMenu", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The jacquard tool works on a design of one layer: the two flattened, then
// a .jqd picture of 40 x 30 at another resolution than the design's, agreed
// to and placed. The design takes its size; the clearing and the placing are
// the steps offered, none of the strokes' (the upper layer's among them,
// whose layer is gone) nor the flattening's.
TEST_F(CanvasChangeHistory, AJacquardPictureThatResizesTheDesignLeavesOnlyItsOwnSteps) {
    TwoLayersEachStroked(TFixture::SquaresFew, "squares.tex");
    ASSERT_FALSE(HasFailure());
    Menu({"View", "Layer"});
    ASSERT_NE(WaitForWindow("Layer"), nullptr);
    Click(LayerForm->sbFlatten);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->iMainImage->LayerCount() == 1; }, "the layers flattened"));
    Menu({"View", "Layer"});
    ASSERT_TRUE(WaitUntil([] { return !LayerForm || !LayerForm->isVisible(); }, "the layer panel closed"));
    // The palette's buttons are brought up to date with the layers when a tool ends.
    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(0));
    TMainImageForm* design = ActiveDesign();
    const QString jqd = Scratch("other.jqd");
    ASSERT_EQ(e2ejacquard::WriteEntryFivePicture(jqd, design->CanvasInfor.DPI + 100, *design->Palette), 0u);

    ClickPalette("sbJacquard");
    QWidget* tool = WaitForShown("JacquardForm");
    ASSERT_NE(tool, nullptr);
    Messages().answers.push_back(platform::mrYes);
    WithModal([&] { ClickChild(tool, "sbFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, jqd, false); });
    ASSERT_EQ(design->Bitmap()->Width, e2ejacquard::kPictureWidth) << "the design kept its size";
    ClickAt(20, 15);
    ClickPalette("sbJacquard");
    ASSERT_TRUE(WaitForTool(0));
    // The cleared design and the placed picture.
    UndoReachesNothingOfBefore(2, 0);
}

} // namespace
