// The work-area tool from the palette's button on the full-colour pattern
// design, a rectangle selected, then the design's unit changed with its unit
// button: the tool window's picture (its size label) changes with each unit
// and comes back when the units have gone round to the first again. Then
// the unit set in the settings (Tools > Environment, "Main Image Unit"
// Inch): the tool started again over the same rectangle shows the label as
// the unit button showed it in inches.
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"

#include <QAbstractButton>
#include <QTabWidget>

namespace {

class ToolUnit : public e2ecases::TDesignCase {
protected:
    void StartAndSelect() {
        ClickPalette("sbWindow");
        ASSERT_TRUE(WaitForTool(toolWorkArea));
        ClickAt(60, 50);
        Move(120, 100);
        Move(200, 150);
        ClickAt(200, 150);
    }
    QImage ToolPicture() {
        QWidget* tool = WaitForTool(QStringLiteral("WindowForm"));
        return tool ? tool->grab().toImage() : QImage();
    }
    void UnitClick() {
        QWidget* unit = Find(ActiveDesign(), "sbUnit");
        ASSERT_NE(unit, nullptr);
        Click(unit);
    }
};

TEST_F(ToolUnit, TheSizeLabelFollowsTheUnitButtonAndTheSettings) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ClickPalette("sbWindow");
    ASSERT_TRUE(WaitForTool(toolWorkArea));
    const QImage tool = ToolPicture();
    ClickAt(60, 50);
    Move(120, 100);
    Move(200, 150);
    ClickAt(200, 150);
    const QImage selected = ToolPicture();
    EXPECT_NE(selected, tool) << "the tool window did not show the selection";
    UnitClick();
    const QImage unit1 = ToolPicture();
    EXPECT_NE(unit1, selected) << "the tool window did not change with the unit";
    UnitClick();
    const QImage unit2 = ToolPicture();
    UnitClick();
    const QImage unit3 = ToolPicture();
    EXPECT_EQ(unit3, selected) << "back at the first unit the tool window is not as it was";

    // Tools > Environment, its second page, "Main Image Unit" Inch, OK; the dialog ends the tool.
    WithModal([this] { Menu({"Tools", "FEnvironmentItem"}); },
              [](QWidget* dialog) {
                  ASSERT_TRUE(dialog->windowTitle().contains("Environment")) << qPrintable(dialog->windowTitle());
                  auto* pages = dialog->findChild<QTabWidget*>();
                  ASSERT_NE(pages, nullptr);
                  KeyTo(pages, Qt::Key_Tab, Qt::ControlModifier);
                  QWidget* group = Find(dialog, "RadioGroup1");
                  ASSERT_NE(group, nullptr);
                  ASSERT_TRUE(group->isVisible()) << "Ctrl+Tab did not show the second page";
                  QWidget* inch = Find(group, "Inch");
                  ASSERT_NE(inch, nullptr);
                  // At its circle: a radio button takes clicks on its circle and its text only.
                  QTest::mouseClick(inch, Qt::LeftButton, Qt::NoModifier, QPoint(8, inch->height() / 2));
                  EXPECT_TRUE(qobject_cast<QAbstractButton*>(inch)->isChecked()) << "Inch is not chosen";
                  KeyTo(dialog, Qt::Key_Return);
              });
    StartAndSelect();
    const QImage settings = ToolPicture();
    EXPECT_EQ(settings, unit2) << "the label does not read in the unit set in the settings";
    EXPECT_NE(settings, unit3) << "the tool window shows the unit it had before the settings changed it";
}

} // namespace
