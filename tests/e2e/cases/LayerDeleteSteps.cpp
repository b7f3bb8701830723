// The layer panel's commands and what they leave behind them: a layer deleted
// takes its image-mask steps out of the history without leaving Ctrl+Z and
// Ctrl+Y of the other layers' mask strokes to take the wrong ones, and the
// tool palette's buttons that depend on the layer count follow New, Delete
// and Flatten at once, with no tool ended in between.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "controls/SvLayerImage.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <QListWidget>
#include <QToolButton>
#include <vector>

namespace {

using e2edesign::TFixture;

class LayerDeleteSteps : public e2e::TCanvasCase {
protected:
    void OpenLayerPanel() {
        Menu({"View", "Layer"});
        ASSERT_NE(WaitForWindow("Layer"), nullptr);
        ASSERT_NE(LayerForm, nullptr);
    }
    void NewLayer(int count) {
        WithModal([] { Click(LayerForm->sbNew); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
        ASSERT_TRUE(WaitUntil([this, count] { return ActiveDesign()->iMainImage->LayerCount() == count; },
                              "a layer added"));
    }
    void DeleteLayer(int count) {
        Messages().answers.push_back(platform::mrOk);
        Click(LayerForm->sbDelete);
        ASSERT_TRUE(WaitUntil([this, count] { return ActiveDesign()->iMainImage->LayerCount() == count; },
                              "the layer deleted"));
    }
    // The design opened, a first mask stroke along row 10 (the image mask is
    // made with it) and the layer panel shown.
    void StartMasked() {
        StartWith(TFixture::Squares, "squares.tex");
        MaskStroke(10);
        ASSERT_FALSE(ImageMask().empty()) << "the mask stroke made no image mask";
        OpenLayerPanel();
    }
    // A stroke of the pen manager's mask pen along row y, on the current layer.
    void MaskStroke(int y) {
        QWidget* pens = Find(&Form(), "PenManagerForm");
        ASSERT_TRUE(pens && pens->isVisible()) << "the pen manager is not shown";
        ClickChild(pens, "sbMask");
        Drag(QPoint(40, y), QPoint(280, y), 12);
    }
    // The image mask, pixel by pixel.
    std::vector<std::uint32_t> ImageMask() {
        std::vector<std::uint32_t> pixels;
        TUnionBitmap* mask = ActiveDesign()->iMainImage->Mask.get();
        if (!mask || !mask->IsCreated()) return pixels;
        for (int y = 0; y < mask->Height; ++y)
            for (int x = 0; x < mask->Width; ++x) pixels.push_back(mask->GetPixel(x, y));
        return pixels;
    }
    static int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }
    // A press on the layer panel's row (1 the background): that layer drawn on.
    void SelectLayerRow(int row) {
        QListWidget* grid = LayerForm->LayerGrid;
        QListWidgetItem* item = grid->item(row - 1);
        ASSERT_NE(item, nullptr);
        const QPoint at = grid->visualItemRect(item).center();
        // The program reads the keys held at the press: the Ctrl of the last Ctrl+Z is let go first.
        QTest::keyRelease(grid, Qt::Key_Control);
        MouseOn(grid->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        MouseOn(grid->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        ASSERT_TRUE(WaitUntil([this, row] { return ActiveDesign()->iMainImage->LayerIndex == row - 1; },
                              "the row's layer current"));
    }
    QToolButton* JacquardButton() { return Palette().Button(QStringLiteral("sbJacquard")); }
};

// A mask stroke on the background, a second layer with a mask stroke of its
// own, that layer deleted: Ctrl+Z takes back the background's stroke with
// the image mask as it was before it (the deleted layer's stroke went on
// top of it), and Ctrl+Y brings the mask back as the deletion left it.
TEST_F(LayerDeleteSteps, CtrlZAfterADeletedLayersMaskStrokeTakesBackTheStrokeBelowIt) {
    StartMasked();
    const std::vector<std::uint32_t> start = ImageMask();
    MaskStroke(60);
    const std::vector<std::uint32_t> first = ImageMask();
    ASSERT_GT(Differences(start, first), 100) << "the first mask stroke left the image mask as it was";
    NewLayer(2);
    MaskStroke(180);
    ASSERT_GT(Differences(first, ImageMask()), 100) << "the second layer's mask stroke left the image mask";
    DeleteLayer(1);
    const std::vector<std::uint32_t> deleted = ImageMask();

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Differences(start, ImageMask()), 0) << "Ctrl+Z left the image mask otherwise than before the first stroke";
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Differences(deleted, ImageMask()), 0) << "Ctrl+Y left the image mask otherwise than the deletion did";
}

// The background's stroke undone when the other layer goes stays undone,
// and the strokes below it keep their order: Ctrl+Y redoes it, then Ctrl+Z
// twice takes it and the stroke below it back, the deleted layer's stroke
// between them going with the older one.
TEST_F(LayerDeleteSteps, AStrokeUndoneBeforeTheDeletionIsRedoneAndTheOthersUndoneInOrder) {
    StartMasked();
    const std::vector<std::uint32_t> start = ImageMask();
    MaskStroke(40);
    NewLayer(2);
    MaskStroke(120);
    const std::vector<std::uint32_t> second = ImageMask();
    SelectLayerRow(1);
    MaskStroke(200);
    const std::vector<std::uint32_t> third = ImageMask();
    ASSERT_GT(Differences(second, third), 100) << "the background's second stroke left the image mask";
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Differences(second, ImageMask()), 0) << "Ctrl+Z did not take back the last stroke";
    SelectLayerRow(2);
    DeleteLayer(1);
    ASSERT_EQ(Differences(second, ImageMask()), 0) << "the deletion changed the image mask";

    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Differences(third, ImageMask()), 0) << "Ctrl+Y did not redo the stroke undone before the deletion";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Differences(second, ImageMask()), 0) << "the first Ctrl+Z left another image mask";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Differences(start, ImageMask()), 0) << "the second Ctrl+Z left another image mask";
}

// The jacquard button is off on a design of more than one layer: New turns
// it off, Delete back on, and New then Flatten on again, each at once.
TEST_F(LayerDeleteSteps, TheJacquardButtonFollowsTheLayerCountOfEachCommand) {
    StartWith(TFixture::Squares, "squares.tex");
    OpenLayerPanel();
    ASSERT_NE(JacquardButton(), nullptr);
    ASSERT_TRUE(JacquardButton()->isEnabled()) << "off on a design of one layer";
    NewLayer(2);
    EXPECT_FALSE(JacquardButton()->isEnabled()) << "still on after New made two layers";
    DeleteLayer(1);
    EXPECT_TRUE(JacquardButton()->isEnabled()) << "still off after Delete left one layer";
    NewLayer(2);
    ASSERT_FALSE(JacquardButton()->isEnabled());
    Click(LayerForm->sbFlatten);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->iMainImage->LayerCount() == 1; }, "the layers flattened"));
    EXPECT_TRUE(JacquardButton()->isEnabled()) << "still off after Flatten left one layer";
}

} // namespace
