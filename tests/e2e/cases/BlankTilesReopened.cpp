// A design saved by the program opens again at the cost of what is drawn on
// it: a 256-colour canvas of 100,000 x 100,000 dots, whose blank tiles are of
// an entry that readers do not give blank tiles (so the file stores them as
// drawn blocks), with a stroke, comes back through File > Open with its
// blank tiles blank, the stroke's tile alone drawn, every pixel as it was
// shown and no word, on a temporary disk far smaller than its pixels; with
// a layer added (whose blank tiles are of that entry too) as well.
#include "CanvasCase.h"

#include "controls/core/LayerStack.h"
#include "image/TileCache.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/FreeMemory.h"
#include "platform/FreeSpace.h"
#include "platform/MessagePresenter.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kSide = 100000;
// Memory and the temporary folder's disk as the case says they are on
// reopening: each of 64 MB, against 10 GB of pixels a layer.
constexpr std::int64_t kSmall = std::int64_t(64) << 20;

int DrawnTiles(TUnionBitmap& b) {
    int drawn = 0;
    for (int i = 0; i < b.Layout().Count(); ++i) drawn += b.State(i).Blank ? 0 : 1;
    return drawn;
}

class BlankTilesReopened : public e2e::TCanvasCase, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        platform::SetFreeMemoryFigure(-1);
        platform::SetFreeDiskProbe({});
        e2e::TCanvasCase::TearDown();
    }
    static void SetRoom(std::int64_t memory, std::int64_t disk) {
        platform::SetFreeMemoryFigure(memory);
        platform::SetFreeDiskProbe([disk](const QString&) { return disk; });
    }
    QStringList Told() {
        QStringList texts;
        for (const platform::TMessageRequest& r : Messages().requests) texts << r.text;
        return texts;
    }
    // File > New 256 Colours in dots, Yes to the canvas question.
    TMainImageForm* NewCanvas() {
        TMainImageForm* before = ActiveDesign();
        Messages().answers = {platform::mrYes};
        WithModal([&] { Menu({"File", "FNewCanvas256Item"}); }, [&](QWidget* dialog) {
            Click(Find(dialog, "Dot"));
            TypeOwnCanvasSize(dialog, QString::number(kSide), QString::number(kSide));
            ClickChild(dialog, QStringLiteral("BtnOK"));
        });
        if (!WaitUntil([&] { return ActiveDesign() && ActiveDesign() != before; }, "the new design")) return nullptr;
        return ActiveDesign();
    }
    void AddLayer() {
        Menu({"View", "Layer"});
        ASSERT_NE(WaitForWindow("Layer"), nullptr);
        ASSERT_NE(LayerForm, nullptr);
        WithModal([] { Click(LayerForm->sbNew); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
        ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->iMainImage->LayerCount() == 2; }, "a second layer"));
    }
};

const QPoint kPoints[] = {{5, 5}, {160, 100}, {300, 100}, {479, 479}, {480, 0}, {50000, 70000}, {99999, 99999}};

TEST_P(BlankTilesReopened, OpensWithItsBlankTilesBlankOnASmallDisk) {
    const bool withLayer = GetParam();
    Start();
    SetRoom(100000, std::int64_t(1) << 46);
    TMainImageForm* big = NewCanvas();
    ASSERT_NE(big, nullptr);
    if (withLayer) AddLayer();
    ASSERT_FALSE(HasFatalFailure());
    Drag(QPoint(40, 100), QPoint(280, 100), 8);
    std::vector<std::uint32_t> shown;
    for (const QPoint p : kPoints) shown.push_back(DesignColour(p.x(), p.y()));
    ASSERT_NE(shown[1], shown[0]) << "the stroke drew nothing";
    const QString path = Scratch("work/big.tfc");
    SaveAs(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    // Opened as another file: the one saved stays open beside it.
    const QString copy = Scratch("work/again.tfc");
    ASSERT_TRUE(QFile::copy(path, copy));

    SetRoom(kSmall, kSmall);
    Messages().requests.clear();
    Messages().answers.clear();
    WithModal([this] { Menu({"File", "Open"}); }, [copy](QWidget* dialog) { AnswerFileDialog(dialog, copy); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != big; }, "the design opened"))
        << qPrintable(Told().join(" | "));
    TMainImageForm* again = ActiveDesign();
    EXPECT_EQ(Told(), QStringList{});
    ASSERT_EQ(again->Bitmap()->Width, kSide);
    ASSERT_EQ(again->iMainImage->LayerCount(), withLayer ? 2 : 1);
    for (const auto& layer : again->iMainImage->Layers) {
        EXPECT_LE(DrawnTiles(*layer->Image), 1) << "blank tiles came back drawn";
        if (layer->LayerMask) {
            // The stroke shows the layer where it went: in the stroke's tile alone.
            EXPECT_LE(DrawnTiles(*layer->LayerMask), 1) << "blank mask tiles came back drawn";
        }
    }
    EXPECT_LE(DrawnTiles(*again->Bitmap()), 1);
    for (std::size_t i = 0; i < std::size(kPoints); ++i)
        EXPECT_EQ(DesignColour(kPoints[i].x(), kPoints[i].y()), shown[i])
            << "at " << kPoints[i].x() << "," << kPoints[i].y();
}

INSTANTIATE_TEST_SUITE_P(Layers, BlankTilesReopened, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithALayer" : "OneLayer"; });

} // namespace
