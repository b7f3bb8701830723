// The program's warning beep is silent while the program is the active
// application: its activation switches the beep off when it finds it on, and
// another application becoming active gets the setting found back, so a beep
// that was off before stays off.
#include "Harness.h"

#include "foundation/WarningBeep.h"

#include <QGuiApplication>

namespace {

class WarningBeepWhileActive : public e2e::TProgramTest {
protected:
    static void BecomeActive(bool active) {
        emit qGuiApp->applicationStateChanged(active ? Qt::ApplicationActive : Qt::ApplicationInactive);
    }
    void TearDown() override {
        e2e::TProgramTest::TearDown();
        SetWarningBeep(true);
    }
};

TEST_F(WarningBeepWhileActive, TheBeepIsOffInFrontAndAsItWasBehind) {
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "beep on before" : "beep off before");
        SetWarningBeep(before);
        Start();
        // From behind, as another application in front leaves it.
        BecomeActive(false);
        EXPECT_EQ(WarningBeepOn(), before);
        BecomeActive(true);
        EXPECT_FALSE(WarningBeepOn()) << "the beep sounds while the program is in front";
        BecomeActive(false);
        EXPECT_EQ(WarningBeepOn(), before) << "another application finds the beep changed";
        BecomeActive(true);
        EXPECT_FALSE(WarningBeepOn());
        BecomeActive(false);
        EXPECT_EQ(WarningBeepOn(), before);
        StopProgram();
    }
}

} // namespace
