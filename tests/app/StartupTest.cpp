/*
 * Takes the program from an empty scratch folder through start-up to the main window's
 * destruction, checking what each stage leaves. A registry value points the data folder into the
 * scratch root, and the shipped data is installed there before the form is made, since the form's
 * texts come from the installed language table. Destroying the form frees the global progress and
 * font objects and writes out the calls still open in the trace.
 */
#include "app/MainForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/Fonts.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StartupValues.h"
#include "foundation/StatusProgress.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <gtest/gtest.h>

// The start-up sequence of the program entry and the main window over the
// delivered language table.
TEST(Startup, FoldersTablesProgressAndTraceAtExit) {
    testsupport::TScratchDir root;
    // The hive is a file outside the scratch folder, so it is removed here and again at the end to
    // keep values from passing between tests.
    QFile::remove(platform::HiveFileName(platform::THive::LocalMachine));
    platform::TRegIniFile(ProductKey.isEmpty() ? QStringLiteral("\\Software\\Ashgrove\\Drapesmith\\4.0") : ProductKey,
                          platform::THive::LocalMachine)
        .WriteString("Directory", "DefaultDir", root.file("data"));
    DefineProgramPaths();
    AppDataDir = root.file("user");
    ReadStartupValues();
    const QString source = qEnvironmentVariable("DRAPESMITH_SOURCE_DIR");
    const QString shipped = source + "/data";
    // With the environment variable unset the path is just "/data", and the test normally stops
    // here before installing anything.
    ASSERT_TRUE(QFile::exists(shipped + "/English.tdw"));
    InstallShippedData(shipped);
    EXPECT_TRUE(QFile::exists(root.file("data/Bin/English.tdw")));
    EXPECT_TRUE(QFile::exists(root.file("data/Bin/Drapesmith/English.tdw")));

    {
        TMainForm form;
        form.FormCreate();
        EXPECT_EQ(CommonStrings().GetString(7), "OK");
        EXPECT_EQ(CommonStrings().GetString(8), "Cancel");
        EXPECT_FALSE(GetErrorMessage(ERR_MEMORY).isEmpty());
        EXPECT_FALSE(GetErrorMessage(ERR_FILE_READ).isEmpty());
        EXPECT_FALSE(GetErrorMessage(ERR_NEWER_VERSION).isEmpty());
        EXPECT_EQ(form.windowTitle(), "Drapesmith");
        ASSERT_NE(StatusProgress, nullptr);
        // The progress blocks sit in panel 4 of the status bar.
        const QLabel* panel = StatusPanel(form.statusBar(), 4);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(StatusProgress->BlockRect(0).left(), panel->geometry().left() + 4);
        ASSERT_NE(AppFont, nullptr);
        LogEnter("", "src/app/Test.cpp", "void TTest::Pending()", 1);   // still open at exit
    }
    EXPECT_EQ(StatusProgress, nullptr);
    EXPECT_EQ(AppFont, nullptr);
    const QStringList traces = QDir(UserDir + "/Exception").entryList({"*.log"}, QDir::Files);
    ASSERT_EQ(traces.size(), 1);
    const QByteArray bytes = testsupport::ReadAll(UserDir + "/Exception/" + traces[0]);
    // The trace holds UTF-16 text, two bytes to a unit, so 10 bytes make 5 characters.
    const QString text(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(text.contains("TTest::Pending"));
    QFile::remove(platform::HiveFileName(platform::THive::LocalMachine));
}
