// Switching designs leaves the previous design's automatic repeat: with a
// new design open beside the pattern, the pattern's unit selected, its
// automatic repeat started by its hot key and its Repeat View opened with
// the design window's "A" button, bringing the new design to the front
// closes the Repeat View and releases the pattern's "A" button. Without an
// automatic repeat the "A" button says what is missing and stays up.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "image/window/MainImageForm.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace {

using e2edesign::TFixture;

class FirstHourRepeatSwitch : public e2e::TCanvasCase {};

TEST_F(FirstHourRepeatSwitch, AnotherDesignInFrontClosesTheRepeatView) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    TMainImageForm* pattern = ActiveDesign();
    TMainImageForm* other = OpenSecondDesign();
    ASSERT_NE(other, nullptr);
    BringForward(pattern);
    SelectRectangle(100, 60, 199, 139);
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return pattern->AutoRepeatMode; }, "the automatic repeat"));
    ClickChild(pattern, "sbAutoRepView");
    QPointer<QWidget> view = WaitForWindow("Repeat View");
    ASSERT_NE(view, nullptr);

    BringForward(other);
    EXPECT_TRUE(WaitUntil([&] { return !view || !view->isVisible(); }, "the Repeat View closed"));
    auto* button = pattern->findChild<QToolButton*>("sbAutoRepView");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isChecked()) << "the pattern's A button stayed down";
}

TEST_F(FirstHourRepeatSwitch, RepeatViewButtonWithoutARepeatSaysWhatIsMissing) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    auto* button = ActiveDesign()->findChild<QToolButton*>("sbAutoRepView");
    ASSERT_NE(button, nullptr);
    const std::size_t asked = Messages().requests.size();
    ClickChild(ActiveDesign(), "sbAutoRepView");
    ASSERT_TRUE(WaitUntil([&] { return Messages().requests.size() > asked; }, "a word from the A button"))
        << "the A button said nothing without an automatic repeat";
    EXPECT_TRUE(Messages().requests.back().text.contains("repeat unit")) << qPrintable(Messages().requests.back().text);
    EXPECT_FALSE(button->isChecked()) << "the A button stayed down with nothing to show";
}

} // namespace

namespace {

// The "A" button with the automatic repeat running opens the Repeat View
// showing the repeat at once, before any further action.
TEST_F(FirstHourRepeatSwitch, TheRepeatViewShowsTheRepeatAsItOpens) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    TMainImageForm* pattern = ActiveDesign();
    SelectRectangle(100, 60, 199, 139);
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return pattern->AutoRepeatMode; }, "the automatic repeat"));
    ClickChild(pattern, "sbAutoRepView");
    QWidget* view = WaitForWindow("Repeat View");
    ASSERT_NE(view, nullptr);
    QWidget* image = Find(view, "Image");
    ASSERT_NE(image, nullptr);
    const auto shownPixels = [image] {
        const QImage shown = image->grab().toImage();
        int coloured = 0;
        for (int y = 0; y < shown.height(); y += 4)
            for (int x = 0; x < shown.width(); x += 4) coloured += (shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return coloured;
    };
    EXPECT_TRUE(WaitUntil([&] { return shownPixels() > 1000; }, "the repeat shown in the Repeat View"));
    Shot(view, "repeat-view-opened");
}

} // namespace
