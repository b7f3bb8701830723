#include "app/Application.h"
#include "app/MainForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

// An exception escaping an event handler reaches the main window's hook, which
// writes a crash entry with the call trace and tells the user; the program goes on.
TEST(ExceptionHook, EscapingExceptionsBecomeCrashEntries) {
    testsupport::TScratchDir dir;
    const QString savedUserDir = UserDir;
    UserDir = dir.path();
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    {
        TMainForm form;
        form.FormCreate();
        LogEnter("", "src/tools/Fill.cpp", "TFillForm::Run", 42);
        const bool handled = TApplication::Guarded([]() -> bool { throw std::runtime_error("fill ran out of rows"); });
        EXPECT_FALSE(handled);

        // No design open: the report goes to "NotMainForm.log".
        const QStringList crashes = QDir(dir.file("Exception")).entryList({"*.log"}, QDir::Files);
        ASSERT_EQ(crashes, QStringList{"NotMainForm.log"});
        const QString text = testsupport::ReadUtf16(dir.file("Exception/" + crashes[0]));
        EXPECT_TRUE(text.startsWith(QChar(0xFEFF)));
        EXPECT_TRUE(text.contains("Type     : EXCEPTION"));
        EXPECT_TRUE(text.contains("Message  : fill ran out of rows"));
        EXPECT_TRUE(text.contains("src/tools/Fill.cpp, TFillForm::Run, 42 Line")) << "the call trace goes with it";
        ASSERT_FALSE(presenter.requests.empty());
        EXPECT_EQ(presenter.requests.back().type, platform::mtError);
        EXPECT_EQ(presenter.requests.back().text, "fill ran out of rows");
    }
    // A second report is appended with its own byte-order mark; the raising control is named.
    {
        TMainForm form;
        form.FormCreate();
        QWidget panel;
        panel.setObjectName("Panel1");
        QObject button(&panel);
        QWidget knob(&panel);
        knob.setObjectName("Knob");
        TApplication::Guarded([]() -> bool { throw std::runtime_error("second"); }, &knob);
        const QString text = testsupport::ReadUtf16(dir.file("Exception/NotMainForm.log"));
        EXPECT_EQ(text.count(QChar(0xFEFF)), 2);
        EXPECT_TRUE(text.contains("[Control]Panel1->Knob->\r\n"));
        EXPECT_TRUE(text.indexOf("Message  : second") > text.indexOf("Message  : fill ran out of rows"));
        button.setObjectName("Timer1");
        EXPECT_EQ(TApplication::SenderLine(&button), "[Component]Panel1->Timer1");
        EXPECT_EQ(TApplication::SenderLine(nullptr), "");
    }
    // Without the main window the hook is gone: the user still hears of it.
    TApplication::Guarded([]() -> bool { throw 7; });
    EXPECT_EQ(presenter.requests.back().text, "Unknown exception");
    UserDir = savedUserDir;
}
