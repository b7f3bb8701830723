// Readable labels: the Image Assemble window's two work-area buttons show
// the work-area tool's picture with their hints, not the letters "WA".
#include "CanvasCase.h"

#include "app/MainMenuForm.h"

#include <QMenu>
#include <QToolButton>

namespace {

using e2edesign::TFixture;

class FirstHourLabels : public e2e::TCanvasCase {};

TEST_F(FirstHourLabels, ImageAssembleWorkAreaButtonsShowAPicture) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    PalettePopup({"ImageAssemble1"}, QPoint(150, 200));
    QWidget* tool = WaitForShown("ImageAssembleForm");
    ASSERT_NE(tool, nullptr);
    for (const char* name : {"rzbtIASetWorkArea", "rzbtIAWorkArea"}) {
        auto* button = tool->findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name << " shows no picture";
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << name << " shows \"" << qPrintable(button->text()) << "\"";
        EXPECT_FALSE(button->toolTip().isEmpty()) << name << " has no hint";
    }
}

} // namespace
