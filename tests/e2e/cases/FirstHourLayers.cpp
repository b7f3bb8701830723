// Layer commands that would undo the automatic repeat refuse while it is
// shown: on the pattern with a second layer, the unit selected and the
// automatic repeat started by its hot key, the layer panel's Merge and
// Flatten each say that the repeat view is to be closed first and leave
// both layers and the design as they were. With a unit larger than half the
// design the repeat view grows the canvas, and New and Insert then say that
// the repeat view no longer fits its layer, before any name is asked.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "controls/SvLayerImage.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

using e2edesign::TFixture;

class FirstHourLayers : public e2e::TCanvasCase, public ::testing::WithParamInterface<const char*> {};

TEST_P(FirstHourLayers, MergeAndFlattenRefuseDuringTheAutomaticRepeat) {
    const QString command = GetParam();
    StartWith(TFixture::Pattern, "pattern.tfc");
    Menu({"View", "Layer"});
    ASSERT_NE(WaitForWindow("Layer"), nullptr);
    ASSERT_NE(LayerForm, nullptr);
    WithModal([] { Click(LayerForm->sbNew); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->iMainImage->LayerCount() == 2; }, "a second layer"));
    SelectRectangle(100, 60, 199, 139);
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->AutoRepeatMode; }, "the automatic repeat"));
    const std::size_t asked = Messages().requests.size();
    Click(command == "Merge" ? LayerForm->sbMerge : LayerForm->sbFlatten);
    ASSERT_TRUE(WaitUntil([&] { return Messages().requests.size() > asked; }, "a word from " + command))
        << qPrintable(command) << " went ahead during the automatic repeat";
    EXPECT_TRUE(Messages().requests.back().text.contains("repeat view")) << qPrintable(Messages().requests.back().text);
    EXPECT_EQ(ActiveDesign()->iMainImage->LayerCount(), 2) << qPrintable(command) << " changed the layers";
    EXPECT_TRUE(ActiveDesign()->AutoRepeatMode);
}

INSTANTIATE_TEST_SUITE_P(Commands, FirstHourLayers, ::testing::Values("Merge", "Flatten"),
                         [](const auto& info) { return std::string(info.param); });

class FirstHourLayersGrown : public e2e::TCanvasCase, public ::testing::WithParamInterface<const char*> {};

TEST_P(FirstHourLayersGrown, NewAndInsertRefuseWhileTheRepeatOutgrowsItsLayer) {
    const QString command = GetParam();
    StartWith(TFixture::Pattern, "pattern.tfc");
    Menu({"View", "Layer"});
    ASSERT_NE(WaitForWindow("Layer"), nullptr);
    ASSERT_NE(LayerForm, nullptr);
    WithModal([] { Click(LayerForm->sbNew); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->iMainImage->LayerCount() == 2; }, "a second layer"));
    // 200 x 150 of the 320 x 240 pattern: the repeat view needs a 400 x 300 canvas.
    SelectRectangle(0, 0, 199, 149);
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->AutoRepeatMode; }, "the automatic repeat"));
    const std::size_t asked = Messages().requests.size();
    // A name dialog would mean the command went ahead: it is noted and cancelled.
    bool named = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            named = true;
            dialog->close();
        }
    });
    watch.start();
    Click(command == "New" ? LayerForm->sbNew : LayerForm->sbInsert);
    watch.stop();
    EXPECT_FALSE(named) << qPrintable(command) << " asked for a layer name on the grown repeat canvas";
    ASSERT_TRUE(WaitUntil([&] { return Messages().requests.size() > asked; }, "a word from " + command))
        << qPrintable(command) << " went ahead on the grown repeat canvas";
    EXPECT_TRUE(Messages().requests.back().text.contains("no longer fits")) << qPrintable(Messages().requests.back().text);
    EXPECT_EQ(ActiveDesign()->iMainImage->LayerCount(), 2) << qPrintable(command) << " changed the layers";
    EXPECT_TRUE(ActiveDesign()->AutoRepeatMode);
}

INSTANTIATE_TEST_SUITE_P(Commands, FirstHourLayersGrown, ::testing::Values("New", "Insert"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
