// The workshop's grouping, halftone, filters, blur, colour preview and
// grouping file, driven through the window on a real full-colour design.
#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"
#include "platform/MessagePresenter.h"
#include "platform/Region.h"
#include "tools/grouping/BlurControlForm.h"
#include "tools/grouping/NewGroupingForm.h"
#include "tools/grouping/core/ColourGrouping.h"

#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace {


// Drives a workshop form over a design of three noisy colour bands, using button clicks and
// synthetic mouse events, then reads the results from the form's Workshop. The tests build on each
// other's helpers: Design must succeed before Start, and Grouped adds one drag per band and a
// grouping run, leaving three flat colours and one undo step. Colours written as numbers hold red
// in the low byte. Hooks for dialogs and file names, and DiffusionLoss, outlive a form, so a test
// that sets them puts them back.
struct WorkshopRunsTest : designwindowtest::TFixture<> {
    // 60 x 40: noisy red left third, green middle, blue right third.
    TMainImageForm* Design()
    {
        TMainImageForm* w = NewDesign(24, 60, 40);
        if (!w) return nullptr;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                // The noise is 0 to 8 and is added equally to all three channels. At x = 1, y = 0
                // it is 7, so the red pixel becomes 0x0707F7. The highest channel value is 0xF0 +
                // 8 = 0xF8, so nothing carries into the neighbouring channel.
                const std::uint32_t noise = std::uint32_t((x * 7 + y * 3) % 9) * 0x010101u;
                w->Bitmap()->SetPixel(x, y, (x < 20 ? 0x0000F0u : x < 40 ? 0x00F000u : 0xF00000u) + noise);
            }
        return w;
    }
    std::unique_ptr<TNewGroupingForm> Start()
    {
        auto form = std::make_unique<TNewGroupingForm>();
        form->resize(900, 600);
        form->InitForm();
        return form;
    }
    // A block dragged with Shift and the left button: its average joins the grouping list.
    void Drag(TNewGroupingForm& f, int x1, int y1, int x2, int y2)
    {
        f.ImageMouseDown(mbLeft, ssShift | ssLeft, x1, y1);
        f.ImageMouseMove(ssShift | ssLeft, x2, y2);
        // The left button is already up when the release arrives, so only Shift remains in the
        // state.
        f.ImageMouseUp(mbLeft, ssShift, x2, y2);
    }
    // A Shift-click: one pixel's colour for the halftone and pick lists.
    void Pick(TNewGroupingForm& f, int x, int y)
    {
        f.ImageMouseDown(mbLeft, ssShift | ssLeft, x, y);
        f.ImageMouseUp(mbLeft, ssShift, x, y);
    }
    // Collects the distinct colours of the whole bitmap. The top byte is masked off so that the
    // set can be compared with plain list colours.
    std::set<std::uint32_t> Colours(TUnionBitmap& b)
    {
        std::set<std::uint32_t> s;
        for (int y = 0; y < b.Height; ++y)
            for (int x = 0; x < b.Width; ++x) s.insert(b.GetPixel(x, y) & 0xFFFFFF);
        return s;
    }
    // The workshop grouped to the averages of its three thirds.
    std::unique_ptr<TNewGroupingForm> Grouped()
    {
        // Without a design there is nothing to group; the null result lets the caller's
        // ASSERT_TRUE end the test before it touches the form.
        if (!Design()) return nullptr;
        auto f = Start();
        f->sbInitGroupingClick();
        // The three blocks lie well inside x 0-19, 20-39 and 40-59, so no average mixes two bands,
        // and the list order is red, green, blue.
        Drag(*f, 2, 2, 10, 10);
        Drag(*f, 22, 2, 30, 10);
        Drag(*f, 42, 2, 50, 10);
        f->sbGrouping->click();
        return f;
    }
};

TEST_F(WorkshopRunsTest, GroupingReducesToThePickedColoursAndUnlocksTheFunctions)
{
    auto f = Grouped();
    ASSERT_TRUE(f);
    TGroupingWorkshop& w = f->Workshop;
    ASSERT_EQ(w.GroupingColorList.size(), 3u);
    ASSERT_EQ(f->GroupingLabelList.size(), 3u);
    const std::set<std::uint32_t> picked(w.GroupingColorList.begin(), w.GroupingColorList.end());
    EXPECT_EQ(Colours(*w.WorkBitmap), picked);
    EXPECT_EQ(std::set<std::uint32_t>(w.ColorInImageList.begin(), w.ColorInImageList.end()), picked);
    EXPECT_EQ(w.GroupingBackupList, w.GroupingColorList);
    // The three drags record nothing; only the run leaves a step.
    EXPECT_EQ(w.UndoStack->Count(), 1);
    EXPECT_TRUE(f->UndoBtn->isEnabled());
    for (QToolButton* b : {f->fileteringButton, f->colorChangeBtn, f->workAreaBitBtn, f->sbInitHalftone})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // The same run again changes nothing and leaves no step.
    f->sbGrouping->click();
    EXPECT_EQ(w.UndoStack->Count(), 1);
    // Entering grouping again starts an empty list; Last brings the run's colours back.
    f->sbInitGroupingClick();
    f->sbInitGroupingClick();
    EXPECT_TRUE(w.GroupingColorList.empty());
    f->groupingLastBtn->click();
    EXPECT_EQ(w.GroupingColorList, w.GroupingBackupList);
}

TEST_F(WorkshopRunsTest, HalftoneDithersThePickedColoursBetweenTheFirstAndTheLast)
{
    auto f = Grouped();
    ASSERT_TRUE(f);
    TGroupingWorkshop& w = f->Workshop;
    // Read after the grouping run, when each band is flat, so one sample stands for its whole
    // band.
    const std::uint32_t red = w.WorkBitmap->GetPixel(5, 5) & 0xFFFFFF, green = w.WorkBitmap->GetPixel(30, 5) & 0xFFFFFF;
    const std::uint32_t blue = w.WorkBitmap->GetPixel(50, 5) & 0xFFFFFF;
    f->sbInitHalftoneClick();
    Pick(*f, 5, 5);
    Pick(*f, 30, 5);
    Pick(*f, 50, 5);
    // The order matters: the first and last entries are the two ends of the dither, and green
    // between them only marks further pixels for replacement.
    ASSERT_EQ(w.HalftoneColorList, (std::vector<TListColour>{red, green, blue}));
    // Slider position 10 stands for a loss of 0, which passes the whole rounding error on to
    // neighbouring pixels.
    f->tbDiffusionLoss->setValue(10);
    f->sbHalftone->click();
    EXPECT_FLOAT_EQ(DiffusionLoss, 0.0f);
    EXPECT_TRUE(w.HalftoneColorList.empty());
    // Every pixel is now the first or the last colour; green is gone.
    EXPECT_EQ(Colours(*w.WorkBitmap), (std::set<std::uint32_t>{red, blue}));
    // One step for the grouping and one for the halftone.
    EXPECT_EQ(w.UndoStack->Count(), 2);
    // A second RUN without picks changes nothing and records nothing.
    f->sbHalftone->click();
    EXPECT_EQ(w.UndoStack->Count(), 2);
    f->UndoBtnClick();
    EXPECT_EQ(Colours(*w.WorkBitmap), (std::set<std::uint32_t>{red, green, blue}));
    // DiffusionLoss is process-wide, so the 0 set through the slider would otherwise carry over
    // into later tests.
    DiffusionLoss = 0.2f;
}

TEST_F(WorkshopRunsTest, FiltersCleanSpecksAndRefuseWithoutTheirColours)
{
    auto f = Grouped();
    ASSERT_TRUE(f);
    TGroupingWorkshop& w = f->Workshop;
    const std::uint32_t red = w.WorkBitmap->GetPixel(5, 5) & 0xFFFFFF, blue = w.WorkBitmap->GetPixel(50, 5) & 0xFFFFFF;
    // The two single-pixel specks are written straight into the bitmap inside the red band. This
    // adds no undo step, so the count is still 1 at the refusal below.
    w.WorkBitmap->SetPixel(8, 8, blue);
    w.WorkBitmap->SetPixel(12, 20, blue);
    platform::TRecordingPresenter answers;
    // Messages go to the recorder for the rest of this scope, so the refusal can be counted. The
    // recorder is declared first because it must outlive the scoped object pointing to it.
    platform::TScopedPresenter scoped(&answers);
    f->fileteringButtonClick();
    // The outline clean-up needs exactly one filter colour: refused, no step.
    f->EraseOutLineBtn->click();
    f->filterRunBtn->click();
    EXPECT_EQ(answers.requests.size(), 1u);
    EXPECT_EQ(w.UndoStack->Count(), 1);
    // Speckle clean-up of blue patches of at most 10 pixels.
    f->filterBigScaleBtn->click();
    f->filterColorBlockBtn->setChecked(true);
    Pick(*f, 8, 8);
    ASSERT_EQ(w.FilterColorList, (std::vector<TListColour>{blue}));
    f->filterRunBtn->click();
    EXPECT_EQ(w.WorkBitmap->GetPixel(8, 8) & 0xFFFFFF, red);
    // Only the speck at (8, 8) was picked, but the pick selects a colour, not a patch, so this one
    // goes too.
    EXPECT_EQ(w.WorkBitmap->GetPixel(12, 20) & 0xFFFFFF, red);
    // The blue band is one patch of 20 x 40 = 800 pixels, far above the limit of 10, so it
    // survives although its colour is chosen.
    EXPECT_EQ(w.WorkBitmap->GetPixel(50, 5) & 0xFFFFFF, blue);
    EXPECT_EQ(w.UndoStack->Count(), 2);
    EXPECT_EQ(w.FilterBackupList, (std::vector<TListColour>{blue}));
}

// With a selection the speckle clean-up changes only what lies inside it.
TEST_F(WorkshopRunsTest, AFilterKeepsToTheSelection)
{
    auto f = Grouped();
    ASSERT_TRUE(f);
    TGroupingWorkshop& w = f->Workshop;
    const std::uint32_t red = w.WorkBitmap->GetPixel(5, 5) & 0xFFFFFF, blue = w.WorkBitmap->GetPixel(50, 5) & 0xFFFFFF;
    w.WorkBitmap->SetPixel(8, 8, blue);
    w.WorkBitmap->SetPixel(12, 30, blue);
    f->fileteringButtonClick();
    f->filterBigScaleBtn->click();
    f->filterColorBlockBtn->setChecked(true);
    Pick(*f, 8, 8);
    ASSERT_EQ(w.FilterColorList, (std::vector<TListColour>{blue}));
    // The rectangle starts at the corner and covers (8, 8) but not (12, 30), which lies below it.
    w.CombineSelection(platform::TRegion::FromRect(0, 0, 20, 20), TAreaCombine::Set);
    ASSERT_TRUE(w.HasSelection());
    f->filterRunBtn->click();
    EXPECT_EQ(w.WorkBitmap->GetPixel(8, 8) & 0xFFFFFF, red) << "the speck inside the selection stayed";
    EXPECT_EQ(w.WorkBitmap->GetPixel(12, 30) & 0xFFFFFF, blue) << "the speck outside the selection was cleaned";
}

TEST_F(WorkshopRunsTest, ThePreviewKeepsTheChosenColoursAndEndsOnReturn)
{
    auto f = Grouped();
    ASSERT_TRUE(f);
    TGroupingWorkshop& w = f->Workshop;
    ASSERT_EQ(f->ColorInImageShapeList.size(), 3u);
    const std::uint32_t first = w.ColorInImageList[0];
    f->ColorInImageShapeMouseUp(f->ColorInImageShapeList[0]);
    EXPECT_TRUE(w.PreviewShown);
    // The preview is painted into WorkBitmap itself, with the other colours turned white, so
    // leaving it has to bring the real pixels back.
    EXPECT_EQ(Colours(*w.WorkBitmap), (std::set<std::uint32_t>{first, 0xFFFFFF}));
    EXPECT_EQ(f->ColorInImageBgShapeList[0]->Brush(), 0xFF0000u);
    f->returnPreviewBtnClick();
    EXPECT_FALSE(w.PreviewShown);
    EXPECT_EQ(Colours(*w.WorkBitmap).size(), 3u);
    EXPECT_EQ(f->ColorInImageBgShapeList[0]->Brush(), 0xFFFFFFu);
}

TEST_F(WorkshopRunsTest, AnAcceptedBlurReplacesTheImageAndTheSourceWithOneStep)
{
    ASSERT_TRUE(Design());
    auto f = Start();
    TGroupingWorkshop& w = f->Workshop;
    // Three bands with nine noise levels each give 27 colours in the ungrouped design.
    const std::size_t before = Colours(*w.WorkBitmap).size();
    // The hook takes the place of showing the dialog: it moves the slider and accepts at once, so
    // the test doesn't wait for a user.
    TNewGroupingForm::BlurDialogRunner() = [](TblurControlForm& dialog) {
        dialog.controlTrackBar->setValue(8);
        dialog.OKBitBtn->click();
    };
    f->blurButtonClick();
    TNewGroupingForm::BlurDialogRunner() = nullptr;
    EXPECT_TRUE(w.SourcePrepared);
    EXPECT_EQ(w.UndoStack->Count(), 1);
    EXPECT_NE(Colours(*w.WorkBitmap).size(), before);
    // Samples the left edge, both sides of the red-green border at 19 and 20, and the inside of
    // green, to show that the source took the same blur.
    for (int x : {0, 19, 20, 33})
        EXPECT_EQ(w.WorkBitmap->GetPixel(x, 7), w.GroupingSourceBitmap->GetPixel(x, 7)) << x;
    EXPECT_EQ(w.Functions.Current(), wfNone);
    f->UndoBtnClick();
    EXPECT_EQ(Colours(*w.WorkBitmap).size(), before);
}

TEST_F(WorkshopRunsTest, GroupingFileSavesAndLoadsTheWorkshopAndRefusesDamage)
{
    auto f = Grouped();
    ASSERT_TRUE(f);
    TGroupingWorkshop& w = f->Workshop;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("work"));
    // The path has no ending here; saving adds ".ngf", as the check below shows. The lambda refers
    // to local variables, so the hook must be cleared before the test ends.
    TNewGroupingForm::GroupingFileChooser() = [&](bool) { return path; };
    platform::TRecordingPresenter answers;
    answers.answers = {platform::mrYes, platform::mrYes};  // the two load questions
    platform::TScopedPresenter scoped(&answers);
    f->SaveGroupingFile();
    ASSERT_TRUE(QFile::exists(path + QStringLiteral(".ngf")));
    const std::set<std::uint32_t> grouped = Colours(*w.WorkBitmap);
    const std::vector<TListColour> inImage = w.ColorInImageList;

    // A fresh workshop loads it: the images and lists come back, a new history.
    auto g = Start();
    TNewGroupingForm::GroupingFileChooser() = [&](bool) { return path + QStringLiteral(".ngf"); };
    g->LoadGroupingFile();
    EXPECT_EQ(Colours(*g->Workshop.WorkBitmap), grouped);
    EXPECT_EQ(g->Workshop.ColorInImageList, inImage);
    EXPECT_EQ(g->Workshop.GroupingBackupList, w.GroupingBackupList);
    // Loading isn't an undoable step: the loaded workshop starts with an empty history.
    EXPECT_EQ(g->Workshop.UndoStack->Count(), 0);
    EXPECT_TRUE(g->sbInitHalftone->isEnabled());

    // A damaged file changes nothing.
    {
        QFile cut(path + QStringLiteral(".ngf"));
        ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
        // Half the file is cut off. The enclosing block closes the QFile before the next load
        // opens the same path.
        cut.resize(cut.size() / 2);
    }
    TUnionBitmap* before = g->Workshop.WorkBitmap.get();
    g->LoadGroupingFile();
    // The same address means the bitmap object was kept, not replaced by a partly loaded one.
    EXPECT_EQ(g->Workshop.WorkBitmap.get(), before);
    EXPECT_EQ(g->Workshop.ColorInImageList, inImage);
    TNewGroupingForm::GroupingFileChooser() = nullptr;
}

} // namespace
