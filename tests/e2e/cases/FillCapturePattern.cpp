// The fill tool's Pattern button on a full-colour design waits for a captured
// image: a capture made with Capture > Insert while the tool is open enables
// it at once, and Capture > Delete All takes it away again.
#include "CanvasCase.h"

#include <QToolButton>

namespace {

class FillCapturePattern : public e2e::TCanvasCase {};

TEST_F(FillCapturePattern, ACaptureMadeWhileTheToolIsOpenEnablesItsPatternButton) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ClickPalette("sbFill");
    QWidget* fill = WaitForShown("FillForm");
    ASSERT_NE(fill, nullptr);
    auto* pattern = Child<QToolButton>(fill, "rzbitbtnSinglePattern");
    ASSERT_NE(pattern, nullptr);
    EXPECT_FALSE(pattern->isEnabled()) << "nothing captured yet";
    Key(Qt::Key_A, Qt::ControlModifier);
    Menu({"Capture", "Insert"});
    EXPECT_TRUE(WaitUntil([&] { return pattern->isEnabled(); }, "the Pattern button enabled by the capture"));
    Messages().answers.push_back(platform::mrYes);
    Menu({"Capture", "Delete All"});
    EXPECT_TRUE(WaitUntil([&] { return !pattern->isEnabled(); }, "the Pattern button disabled once the captures are gone"));
}

} // namespace
