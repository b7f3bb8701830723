// Layer commands that would undo the automatic repeat refuse while it is
// shown: on the pattern with a second layer, the unit selected and the
// automatic repeat started by its hot key, the layer panel's Merge and
// Flatten each say that the repeat view is to be closed first and leave
// both layers and the design as they were.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "controls/SvLayerImage.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"

#include <QMenu>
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

} // namespace
