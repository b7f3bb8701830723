#include "app/Application.h"
#include "app/MainForm.h"
#include "foundation/CallTrace.h"
#include "foundation/ProgramPaths.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QString Utf16File(const QString& path) {
    const QByteArray bytes = testsupport::ReadAll(path);
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

} // namespace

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

        const QStringList crashes = QDir(dir.file("Exception")).entryList({"Crash *.log"}, QDir::Files);
        ASSERT_EQ(crashes.size(), 1);
        const QString text = Utf16File(dir.file("Exception/" + crashes[0]));
        EXPECT_TRUE(text.startsWith(QChar(0xFEFF)));
        EXPECT_TRUE(text.contains("Type     : EXCEPTION"));
        EXPECT_TRUE(text.contains("Message  : fill ran out of rows"));
        EXPECT_TRUE(text.contains("src/tools/Fill.cpp, TFillForm::Run, 42 Line")) << "the call trace goes with it";
        ASSERT_FALSE(presenter.requests.empty());
        EXPECT_EQ(presenter.requests.back().type, platform::mtError);
        EXPECT_EQ(presenter.requests.back().text, "fill ran out of rows");
    }
    // Without the main window the hook is gone: the user still hears of it.
    TApplication::Guarded([]() -> bool { throw 7; });
    EXPECT_EQ(presenter.requests.back().text, "Unknown exception");
    UserDir = savedUserDir;
}
