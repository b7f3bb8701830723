// The image assembly tool on the full-colour pattern, started from the
// palette's pop-up after a selection: Range Modify carries the selection a
// quarter turn by four points, Grid Modify warps a grid of two cells (on the
// design, and on a layer whose coverage moves with its pixels); the saved
// files checked pixel for pixel, and the layer panel's picture of the layer
// following the warp.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/layers/LayerForm.h"

#include <QListWidget>
#include <map>

namespace {

using e2edesign::PatternColour;
using e2edesign::TFixture;

class ImageAssemble : public e2e::TCanvasCase {
protected:
    // The rectangle (30, 30) - (110, 90) selected with the work-area tool,
    // which its palette button ends; the tool from the pop-up's entry.
    void StartAssembly(TFixture fixture) {
        StartWith(fixture, "pattern.tfc");
        SelectRectangle(30, 30, 110, 90);
        ClickPalette("sbWindow");
        PalettePopup({"After1", "ImageAssemble1"}, QPoint(150, 200));
        tool_ = WaitForShown("ImageAssembleForm");
        ASSERT_NE(tool_, nullptr);
    }
    void Button(const char* control) { ClickChild(tool_, control); }
    // Grid Modify on (220, 150) - (299, 219) selected with the tool's own
    // selection: the grid laid on it, a click adds the line x = 260, both its
    // nodes dragged 10 pixels left, Run (unless `run` is false).
    void WarpGrid(bool run = true) {
        Button("rzbtIARepeat");
        ClickAt(220, 150);
        Move(260, 185);
        ClickAt(299, 219);
        Button("rzbtIASetGrid");
        ClickAt(260, 180);
        Button("rzbtIAModifyGrid");
        HeldDrag(QPoint(260, 150), QPoint(250, 150), 4);
        HeldDrag(QPoint(260, 220), QPoint(250, 220), 4);
        if (run) Button("rzbtRun");
    }
    // The column of the warp's source: cell 220..260 squeezed into 220..250, 260..300 stretched over 250..300.
    static int WarpSource(int x, int y) {
        if (y < 150 || y >= 220 || x < 220 || x >= 300) return x;
        return x < 250 ? 220 + 40 * (x - 220) / 30 : 260 + 40 * (x - 250) / 50;
    }
    QWidget* tool_ = nullptr;
};

// Range Modify: the work-area button, "Set Points", points 0 and 2 along the
// selection's top edge, 1 and 3 on a line going up from (200, 121); Run
// turns the selection a quarter clockwise onto (139, 40) - (200, 121) and
// clears its old place; then Grid Modify.
TEST_F(ImageAssemble, ASelectionTurnedByFourPointsAndAGridWarped) {
    StartAssembly(TFixture::Pattern);
    Button("rzbtIASetWorkArea");
    Button("rzchbIASetPoints");
    ClickAt(30, 30);
    ClickAt(200, 40);
    ClickAt(110, 30);
    ClickAt(200, 120);
    Button("rzbtRun");
    WarpGrid();
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("assembled.tfc"));
    const auto saved = ReadDesign(Scratch("assembled.tfc"));
    const std::uint32_t background = saved.Colour(30, 30);
    std::map<std::pair<int, int>, std::uint32_t> want;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) want[{x, y}] = x >= 30 && x < 111 && y >= 30 && y < 91 ? background : PatternColour(x, y);
    for (int b = 0; b < 81; ++b)
        for (int a = 0; a < 61; ++a) want[{139 + a, 40 + b}] = PatternColour(30 + b, 90 - a);
    const auto turned = want;
    for (int y = 150; y < 220; ++y)
        for (int x = 220; x < 300; ++x) want[{x, y}] = turned.at({WarpSource(x, y), y});
    EXPECT_EQ(e2e::Differences(saved, false, [&](int x, int y) { return want.at({x, y}); }), "");
}

// Grid Modify on a layer: the design's current second layer holds a magenta
// block over columns 230 to 249 of rows 160 to 209, the rest clear; after the
// warp the saved layer's pixels and its coverage have moved together.
TEST_F(ImageAssemble, AGridWarpedOnALayerMovesItsCoverage) {
    StartAssembly(TFixture::Layered);
    Button("rzbtIASetWorkArea");
    WarpGrid();
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("warped.tfc"));
    int wrong = 0;
    for (int y : {149, 150, 160, 185, 209, 210, 219, 220}) {
        const std::vector<std::int64_t> row = e2edesign::LayerRow(Scratch("warped.tfc"), 1, y);
        ASSERT_EQ(row.size(), 320u) << "row " << y << " of the layer";
        for (int x = 0; x < 320; ++x) {
            const int source = WarpSource(x, y);
            const bool painted = source >= 230 && source < 250 && y >= 160 && y < 210;
            wrong += row[std::size_t(x)] != (painted ? 0xFF00FF : -1);
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels of the saved layer differ from the block warped with its coverage";
}

// The layer panel's picture of the layer follows the grid's warp as Run
// makes it, the tool still on: it is then the picture the panel shows once
// the tool has ended.
TEST_F(ImageAssemble, TheLayerPictureFollowsTheWarpWhileTheToolIsOn) {
    StartAssembly(TFixture::Pattern);
    Button("rzbtIASetWorkArea");
    WarpGrid(false);
    Menu({"View", "Layer"});
    ASSERT_NE(WaitForWindow("Layer"), nullptr);
    ASSERT_NE(LayerForm, nullptr);
    const auto picture = [] {
        QListWidgetItem* row = LayerForm ? LayerForm->LayerGrid->item(0) : nullptr;
        return row ? row->icon().pixmap(LayerForm->LayerGrid->iconSize()).toImage() : QImage();
    };
    const QImage opened = picture();
    ASSERT_FALSE(opened.isNull());
    Button("rzbtRun");
    EXPECT_TRUE(WaitUntil([&] { return picture() != opened; }, "the layer picture of the warped design"));
    const QImage warped = picture();
    ASSERT_EQ(Palette().CurrentTool(), toolImageAssemble) << "Run ended the tool";
    KeyTo(tool_, Qt::Key_Escape);
    ASSERT_TRUE(WaitForTool(0));
    EXPECT_TRUE(picture() == warped) << "the picture shown after Run was not the warped design's";
}

} // namespace
