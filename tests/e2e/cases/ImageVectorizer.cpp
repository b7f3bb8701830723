// The image vectorizer from File > Image Vectorizer: a 256-colour design of
// coloured squares traced in surface mode. Each square becomes one filled
// path of its colour with the square's bounds, the objects drawn back over a
// blank design give the original colours, and the saved design carries them
// in its vector block. Chosen colours limit the trace to their regions.
#include "Harness.h"
#include "VectorDesign.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "colour/ColorSelector.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "image/UnionBitmap.h"
#include "tools/vectorizer/ImageVectorizerForm.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"
#include "image/window/ProgressForm.h"
#include "vector/VectorServices.h"
#include "vector/core/render/VecRaster.h"
#include "vector/core/render/VecRender.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <map>

namespace {

class ImageVectorizer : public e2e::TProgramTest {
protected:
    QWidget* OpenVectorizer() {
        Menu({"File", "Image Vectorizer..."});
        QWidget* window = WaitForWindow("Image Vectorizer");
        EXPECT_TRUE(WaitForTool(toolVectorizer));
        return window;
    }
    void Surface(QWidget* window) {
        Click(Find(window, "SurfaceRadioBtn"));
        Shot(window, QStringLiteral("image-vectorizer-surface"));
    }
    void Run(QWidget* window) {
        Click(Find(window, "VectorPlayBtn"));
        EXPECT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != toolVectorizer; }, "the vectorizer closed"));
    }
};

// The design's index of each square: 2 + (column + 10 row) % 19, 32 pixels a side.
int FewSquaresIndex(int x, int y) { return 2 + (x / 32 + y / 32 * 10) % 19; }

TEST_F(ImageVectorizer, SurfaceTraceMakesOneFilledPathPerSquareAndItsColoursComeBack) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    QWidget* window = OpenVectorizer();
    ASSERT_TRUE(window);
    Surface(window);
    Run(window);

    const TVecDataList& objects = design->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 80u);  // 10 x 8 squares, each its own region
    // The run says what it made, and the objects made are the selection.
    ASSERT_FALSE(Messages().requests.empty());
    EXPECT_TRUE(Messages().requests.back().text.contains(QStringLiteral(" 80 "))) << qPrintable(Messages().requests.back().text);
    EXPECT_TRUE(std::all_of(objects.begin(), objects.end(), [](const auto& o) { return o->Selected; }));
    EXPECT_TRUE(design->NVector->HasSelection);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        const TVecData& o = *objects[i];
        const int col = int(i % 10), row = int(i / 10);
        EXPECT_EQ(o.Bounds, (TVecRect{32 * col, 32 * row, 32 * col + 32, std::min(32 * row + 32, 240)}));
        EXPECT_TRUE(o.Fill && o.Closed);
        EXPECT_EQ(o.FillColor, design->Palette->GetColor(FewSquaresIndex(32 * col, 32 * row)));
    }

    // Drawn back over a blank design with the program's renderer.
    const int w = 320, h = 240;
    std::vector<std::uint8_t> back(std::size_t(w * h), 255);
    std::map<QRgb, std::uint8_t> indexOf;
    for (int i = 2; i <= 20; ++i) indexOf[e2edesign::SquaresColour(i) & 0xFFFFFF] = std::uint8_t(i);
    TVecDataList& drawn = design->NVector->ObjectList;
    ASSERT_TRUE(RasterizeIndexed(
        back.data(), w, w, h,
        [&](QPainter& painter) {
            TVecRenderSwitches plain;
            plain.smoothing = false;
            TVecRenderer(painter, TVecView{}, plain).DrawList(drawn);
        },
        [&](QRgb c) { const auto it = indexOf.find(c & 0xFFFFFF); return it == indexOf.end() ? std::uint8_t(254) : it->second; }));
    int same = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) same += back[std::size_t(y * w + x)] == FewSquaresIndex(x, y);
    EXPECT_GE(same, w * h * 99 / 100);

    const QString saved = Scratch("work/traced.tex");
    SaveAs(saved);
    const TVecDataList stored = ReadSavedObjects(saved);
    ASSERT_EQ(stored.size(), objects.size());
    EXPECT_EQ(stored[11]->Bounds, objects[11]->Bounds);
    EXPECT_EQ(stored[11]->Count, objects[11]->Count);
    // The raster is left as it was.
    EXPECT_TRUE(ReadDesign(saved, true).SameImage(ReadDesign(Design(e2edesign::TFixture::SquaresFew, "original.tex"), true)));
}

// The object size: with its box ticked, outlines of fewer contour points
// than the size make no object. The squares' specks (one pixel of index 200
// every 9 by 7 pixels) have outlines of a few points, the squares of 128.
TEST_F(ImageVectorizer, TheObjectSizeLeavesOutlinesBelowItOut) {
    struct TCase {
        bool sized;
        int size;
        bool specks;  // traced too
    } cases[] = {{true, 30, false}, {false, 30, true}, {true, 2, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sized << " " << c.size);
        StartWith(e2edesign::TFixture::SquaresSpecks, "squares.tex");
        TMainImageForm* design = ActiveDesign();
        ASSERT_TRUE(design);
        QWidget* window = OpenVectorizer();
        ASSERT_TRUE(window);
        Surface(window);
        auto* box = static_cast<QCheckBox*>(Find(window, "cbObjectSize"));
        if (box->isChecked() != c.sized) box->click();
        static_cast<QSpinBox*>(Find(window, "rzneObjectSize"))->setValue(c.size);
        Run(window);
        const TVecDataList& objects = design->NVector->ObjectList;
        std::size_t specks = 0;
        for (const auto& o : objects) specks += o->FillColor == design->Palette->GetColor(200);
        EXPECT_EQ(objects.size() - specks, 80u) << "each square";
        if (c.specks) EXPECT_GT(specks, 100u);
        else EXPECT_EQ(specks, 0u);
    }
}

TEST_F(ImageVectorizer, ChosenColoursAloneAreTracedAndTheSettingsAreKept) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    QWidget* window = OpenVectorizer();
    Surface(window);
    // A middle click on the square at (40, 40) chooses its colour (one-colour mode).
    Click(Find(window, "SpeedButtonOne"));
    ClickAt(40, 40, Qt::MiddleButton);
    Run(window);
    const int chosen = FewSquaresIndex(40, 40);
    std::size_t expected = 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 10; ++col) expected += FewSquaresIndex(32 * col, 32 * row) == chosen;
    ASSERT_EQ(design->NVector->ObjectList.size(), expected);
    for (const auto& o : design->NVector->ObjectList) EXPECT_EQ(o->FillColor, design->Palette->GetColor(chosen));

    // The next start comes back in surface mode.
    QWidget* again = OpenVectorizer();
    EXPECT_TRUE(static_cast<QRadioButton*>(Find(again, "SurfaceRadioBtn"))->isChecked());
}

} // namespace

namespace {

// Line mode on a drawing: the design's layer made white paper (index 1) with
// the outline of a rectangle three pixels wide in black (index 5), then traced from the
// window in line mode. One closed centre line of the ink's colour runs along
// the middle of the outline, drawn with a pen and not filled.
TEST_F(ImageVectorizer, LineTraceMakesTheCentreLineOfADrawnOutline) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    TUnionBitmap* layer = design->Bitmap();
    ASSERT_TRUE(layer->BeginScanLine());
    for (int y = 0; y < layer->Height; ++y) {
        std::uint8_t* row = layer->GetScanLine(y);
        for (int x = 0; x < layer->Width; ++x) {
            const bool outer = x >= 39 && x <= 201 && y >= 29 && y <= 151;
            const bool inner = x >= 42 && x <= 198 && y >= 32 && y <= 148;
            row[x] = outer && !inner ? 5 : 1;
        }
        layer->SetScanLine(y);
    }
    layer->EndScanLine();
    design->Palette->SetNormal(1, 255, 255, 255);
    design->Palette->SetNormal(5, 0, 0, 0);
    QWidget* window = OpenVectorizer();
    ASSERT_TRUE(window);
    Click(Find(window, "LineRadioBtn"));
    Run(window);
    const TVecDataList& objects = design->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 1u);
    const TVecData& line = *objects[0];
    EXPECT_TRUE(line.Closed);
    EXPECT_FALSE(line.Fill);
    EXPECT_EQ(line.PenWidth, 3.0);
    EXPECT_EQ(line.PenColor, design->Palette->GetColor(5));
    EXPECT_NEAR(line.Bounds.left, 40, 2);
    EXPECT_NEAR(line.Bounds.top, 30, 2);
    EXPECT_NEAR(line.Bounds.right, 200, 2);
    EXPECT_NEAR(line.Bounds.bottom, 150, 2);
}

} // namespace

namespace {

// Cancel in the progress window stops a long trace: a full-colour design in
// which nearly every pixel is its own region. Ctrl+S pressed while it runs
// saves nothing and the window says why; Cancel ends the run well before the
// whole design is traced, and what was traced until then stays.
TEST_F(ImageVectorizer, CancelInTheProgressWindowStopsTheTraceAndCommandsMeanwhileAreRefused) {
    StartWith(e2edesign::TFixture::Large, "large.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    QWidget* window = OpenVectorizer();
    ASSERT_TRUE(window);
    Surface(window);
    // While the run goes (the Run button's click returns when it ends), a key and then Cancel.
    bool refused = false, cancelShown = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TProgressForm* progress = ProgressForm();
        if (!progress || !progress->isVisible()) return;
        poll.stop();
        Key(Qt::Key_S, Qt::ControlModifier);
        refused = progress->lbBusy->isVisible();
        cancelShown = progress->btnCancel->isVisible();
        Click(progress->btnCancel);
    });
    poll.start();
    Click(Find(window, "VectorPlayBtn"));
    EXPECT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != toolVectorizer; }, "the vectorizer closed"));
    EXPECT_TRUE(refused) << "Ctrl+S during the run was not refused with a word";
    EXPECT_TRUE(cancelShown) << "the progress window shows no Cancel";
    EXPECT_TRUE(Messages().requests.empty() || !Messages().requests.front().text.contains(QStringLiteral("Save")));
    EXPECT_FALSE(QApplication::activeModalWidget()) << "a save dialog opened during the run";
    // The whole trace makes an object a pixel (1,400,000); how many came before
    // Cancel took depends on the machine's load, but never half of them.
    EXPECT_LT(design->NVector->ObjectList.size(), 1400u * 1000u / 2u) << "Cancel did not stop the trace";
}

} // namespace

namespace {

// From the vector tool window: its pop-up menu over the design starts the
// vectorizer in place of the vector tool, and a surface run traces the design.
TEST_F(ImageVectorizer, StartedFromTheVectorToolWindow) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    PalettePopup({"PopupImageVectorizer"}, QPoint(20, 220));
    QWidget* window = WaitForWindow("Image Vectorizer");
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForTool(toolVectorizer));
    Surface(window);
    Run(window);
    EXPECT_EQ(design->NVector->ObjectList.size(), 80u);
}

} // namespace

namespace {

// On a full-colour design a middle click in one-colour mode picks the
// pixel's colour into the window's own palette and chooses it.
TEST_F(ImageVectorizer, PickOnAFullColourDesignChoosesThePixelsColour) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QWidget* window = OpenVectorizer();
    ASSERT_TRUE(window);
    Surface(window);
    Click(Find(window, "SpeedButtonOne"));
    ClickAt(100, 50, Qt::MiddleButton);
    TImageVectorizerForm* form = ImageVectorizerForm;
    ASSERT_TRUE(form);
    ASSERT_EQ(form->ColorSelector->GetCount(), 1);
    const std::uint32_t rgb = DesignColour(100, 50);  // 0xRRGGBB
    const std::uint32_t colourRef = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    EXPECT_EQ(form->FullPalette->GetColor(form->ColorSelector->GetCode(0)), colourRef);
    // "Delete" down: the same pick takes it away again.
    Click(Find(window, "SpeedButtonDelete"));
    ClickAt(100, 50, Qt::MiddleButton);
    EXPECT_EQ(form->ColorSelector->GetCount(), 0);
}

} // namespace

namespace {

// "All" on a full-colour design counts only the colours a layer shows: on a
// new layer above the background, nothing painted yet, its mask hides every
// pixel and no colour is chosen.
TEST_F(ImageVectorizer, AllOnAFullColourLayerSkipsWhatItsMaskHides) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Menu({"View", "Layer"});
    ASSERT_NE(WaitForWindow("Layer"), nullptr);
    ASSERT_NE(LayerForm, nullptr);
    WithModal([] { Click(LayerForm->sbNew); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->iMainImage->LayerCount() == 2; }, "a second layer"));
    ASSERT_NE(ActiveDesign()->iMainImage->CurrentMask, nullptr);
    QWidget* window = OpenVectorizer();
    ASSERT_TRUE(window);
    Surface(window);
    Click(Find(window, "SpeedButtonProtectAll"));
    ASSERT_TRUE(ImageVectorizerForm);
    EXPECT_EQ(ImageVectorizerForm->ColorSelector->GetCount(), 0) << "colours hidden by the layer's mask were chosen";
}

} // namespace

namespace {

// Esc in the vectorizer's window closes it and traces nothing.
TEST_F(ImageVectorizer, EscClosesTheWindowWithoutTracing) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    QWidget* window = OpenVectorizer();
    ASSERT_TRUE(window);
    Surface(window);
    KeyTo(window, Qt::Key_Escape);
    EXPECT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != toolVectorizer; }, "the vectorizer closed"));
    EXPECT_TRUE(design->NVector->ObjectList.empty()) << "Esc traced the design";
}

} // namespace
