// The system's warning beep is off while the program is the active
// application: its activation switches it off when it finds it on, and
// another application becoming active gets the setting found back, so a beep
// that was off before stays off. The program's own warning beeps are no part
// of that setting: they sound with the program in front.
#include "CanvasCase.h"

#include "foundation/WarningBeep.h"
#include "platform/MessagePresenter.h"

#include <QGuiApplication>

namespace {

class WarningBeepWhileActive : public e2e::TCanvasCase {
protected:
    static void BecomeActive(bool active) {
        emit qGuiApp->applicationStateChanged(active ? Qt::ApplicationActive : Qt::ApplicationInactive);
    }
    void SetUp() override {
        e2e::TCanvasCase::SetUp();
        WarningBeepSink() = [this] { ++beeps; };
    }
    void TearDown() override {
        e2e::TCanvasCase::TearDown();
        SetSystemBeep(true);
        WarningBeepSink() = [] { QApplication::beep(); };
    }
    int beeps = 0;
};

TEST_F(WarningBeepWhileActive, TheSystemBeepIsOffInFrontAndAsItWasBehind) {
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "beep on before" : "beep off before");
        SetSystemBeep(before);
        Start();
        // From behind, as another application in front leaves it.
        BecomeActive(false);
        EXPECT_EQ(SystemBeepOn(), before);
        BecomeActive(true);
        EXPECT_FALSE(SystemBeepOn()) << "the system's beep sounds while the program is in front";
        BecomeActive(false);
        EXPECT_EQ(SystemBeepOn(), before) << "another application finds the beep changed";
        BecomeActive(true);
        EXPECT_FALSE(SystemBeepOn());
        BecomeActive(false);
        EXPECT_EQ(SystemBeepOn(), before);
        StopProgram();
    }
}

// The jacquard tool refuses a press before a texture is picked with its
// beep and its warning: the beep sounds with the program in front.
TEST_F(WarningBeepWhileActive, TheProgramsOwnRefusalBeepsInFront) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    BecomeActive(true);
    ASSERT_FALSE(SystemBeepOn());
    ClickPalette("sbJacquard");
    ASSERT_NE(WaitForShown("JacquardForm"), nullptr);
    Messages().answers.push_back(platform::mrOk);
    const std::size_t asked = Messages().requests.size();
    ClickAt(40, 20);
    EXPECT_EQ(Messages().requests.size(), asked + 1) << "the warning";
    EXPECT_EQ(beeps, 1) << "the refusal's beep did not sound";
}

} // namespace
