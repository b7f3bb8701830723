// An effect of the Image menu over an area whose copies the memory left
// cannot hold runs band by band when every pixel follows from itself alone
// (Intensity Detect, Solarize, Posterize, Gray Scale), giving the pixels the
// whole area gives; any other is refused in the program's out-of-memory
// words before its dialog opens, the design, its history and its mark as
// they were. When an allocation is refused all the same while the effect
// runs, the same words come, never the allocator's own ("std::bad_alloc"),
// and the step is taken back. The memory free is a figure the case sets, and
// allocations above a few megabytes fail, so no case takes more than that.
#include "Harness.h"

#include "foundation/core/ErrorLog.h"
#include "image/UndoHistory.h"
#include "image/window/MainImageForm.h"
#include "platform/FreeMemory.h"
#include "support/AllocationCap.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace {

enum class TShortOf { FreeMemoryFigure, AllocationCap };

struct TEffectEntry {
    const char* what;
    QStringList path;
    TShortOf shortOf;
};
void PrintTo(const TEffectEntry& c, std::ostream* os) { *os << c.what; }

class EffectBeyondMemory : public e2e::TProgramTest, public ::testing::WithParamInterface<TEffectEntry> {
protected:
    void TearDown() override {
        platform::SetFreeMemoryFigure(-1);
        e2e::TProgramTest::TearDown();
    }
};

TEST_P(EffectBeyondMemory, IsRefusedInTheOutOfMemoryWordsAndChangesNothing) {
    const TEffectEntry& c = GetParam();
    // 1,400 x 1,000 full colours: 4.2 MB of pixels, 1.4 million of them.
    StartWith(e2edesign::TFixture::Large, "large.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_NE(design, nullptr);
    const std::uint32_t samples[3] = {DesignColour(10, 10), DesignColour(700, 500), DesignColour(1390, 990)};
    const bool couldUndo = design->Undo->CanUndo();
    // An effect dialog shown is closed, and counted: the refusal comes before it.
    bool dialogShown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&dialogShown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    closer.start(20);
    Messages().requests.clear();
    {
        std::optional<testsupport::TAllocationCap> cap;
        if (c.shortOf == TShortOf::FreeMemoryFigure)
            platform::SetFreeMemoryFigure(10000000);
        else
            cap.emplace(1 << 20);
        Menu(c.path);
    }
    platform::SetFreeMemoryFigure(-1);
    closer.stop();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Messages().requests.size(), 1u) << "the effect was not refused once in words";
    const QString told = Messages().requests.front().text;
    EXPECT_TRUE(told.startsWith(GetErrorMessage(ERR_MEMORY))) << "told: " << qPrintable(told);
    EXPECT_FALSE(told.contains(QLatin1String("bad_alloc"))) << "told: " << qPrintable(told);
    if (c.shortOf == TShortOf::FreeMemoryFigure) {
        EXPECT_FALSE(dialogShown) << "the dialog opened before the refusal";
    }
    EXPECT_EQ(DesignColour(10, 10), samples[0]);
    EXPECT_EQ(DesignColour(700, 500), samples[1]);
    EXPECT_EQ(DesignColour(1390, 990), samples[2]);
    EXPECT_EQ(design->Undo->CanUndo(), couldUndo) << "the refused effect left a step";
    EXPECT_FALSE(design->IsModified()) << "the refused effect marked the design changed";
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectBeyondMemory,
    ::testing::Values(TEffectEntry{"Median", {"Image", "ImageEffectsItem", "IEMedianItem"}, TShortOf::FreeMemoryFigure},
                      TEffectEntry{"EdgeEnhance", {"Image", "ImageEffectsItem", "IEEdgeEnhanceItem"},
                                   TShortOf::FreeMemoryFigure},
                      TEffectEntry{"Sobel", {"Image", "ImageSpatialFiltersItem", "ISSobelItem"},
                                   TShortOf::FreeMemoryFigure},
                      TEffectEntry{"GrayScaleAllocationRefused", {"Image", "GrayScaleItem"}, TShortOf::AllocationCap},
                      TEffectEntry{"EdgeEnhanceAllocationRefused", {"Image", "ImageEffectsItem", "IEEdgeEnhanceItem"},
                                   TShortOf::AllocationCap}),
    [](const auto& info) { return std::string(info.param.what); });

// The point effects with 10 MB free and every allocation above 2 MB refused
// (the whole area's colours are 4.2 MB): the dialog previews a reduced
// picture, O.K. runs the effect band by band, and the design holds what the
// same effect over the whole area gave with the memory as it is, as one step.
class PointEffectBeyondMemory : public EffectBeyondMemory {};

TEST_P(PointEffectBeyondMemory, RunsByBandsToTheWholeAreasPixels) {
    const TEffectEntry& c = GetParam();
    StartWith(e2edesign::TFixture::Large, "large.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_NE(design, nullptr);
    const QPoint points[] = {{10, 10}, {700, 500}, {1390, 990}, {333, 777}, {1201, 130}, {64, 999}};
    const auto sampled = [&] {
        std::vector<std::uint32_t> colours;
        for (const QPoint& p : points) colours.push_back(DesignColour(p.x(), p.y()));
        return colours;
    };
    const auto ok = [this](QWidget* dialog) { ClickChild(dialog, "rzbitbtnOK"); };
    const std::vector<std::uint32_t> original = sampled();
    WithModal([&] { Menu(c.path); }, ok);
    const std::vector<std::uint32_t> whole = sampled();
    ASSERT_NE(whole, original) << "the effect changed nothing the case samples";
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(sampled(), original);
    Messages().requests.clear();
    {
        platform::SetFreeMemoryFigure(10000000);
        testsupport::TAllocationCap cap(2 << 20);
        WithModal([&] { Menu(c.path); }, ok);
    }
    platform::SetFreeMemoryFigure(-1);
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& request : Messages().requests) ADD_FAILURE() << "told: " << qPrintable(request.text);
    EXPECT_EQ(sampled(), whole) << "by bands the effect gave other pixels";
    EXPECT_TRUE(design->IsModified());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(sampled(), original) << "the effect by bands was not one step";
}

INSTANTIATE_TEST_SUITE_P(
    Effects, PointEffectBeyondMemory,
    ::testing::Values(TEffectEntry{"Solarize", {"Image", "ISolarizeItem"}, TShortOf::FreeMemoryFigure},
                      TEffectEntry{"GrayScale", {"Image", "GrayScaleItem"}, TShortOf::FreeMemoryFigure},
                      TEffectEntry{"IntensityDetect", {"Image", "IIntensityDetectItem"}, TShortOf::FreeMemoryFigure},
                      TEffectEntry{"Posterize", {"Image", "ImageEffectsItem", "IEPosterizeItem"},
                                   TShortOf::FreeMemoryFigure}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
