// The grid catalogue of status.ini written back over a damaged count.
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StatusSettings.h"
#include "platform/IniFile.h"
#include "support/BoundedRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// A count of a hundred million over five entries: the reader takes the
// entries there are, and the writer clears those the section holds past the
// new count, at once (it deleted every number up to the count, reading the
// file again each time: half an hour), and leaves the rest as it was.
TEST(StatusSettings, TheGridCatalogueOverADamagedCountIsWrittenAtOnce) {
    testsupport::TScratchDir dir;
    const QString saved = SettingsDir;
    SettingsDir = dir.path();
    ASSERT_TRUE(testsupport::WriteAll(status::FileName(), "[Grid]\nColor=5\nCatalog-Count=100000000\n"
                                                          "Catalog-0=Dot) 1.00 x 1.00\nCatalog-1=Dot) 2.00 x 2.00\n"
                                                          "Catalog-2=Dot) 3.00 x 3.00\ncatalog-3=Dot) 4.00 x 4.00\n"
                                                          "Catalog-4=Dot) 5.00 x 5.00\nCatalog-x=kept\n"
                                                          "[Other]\nCatalog-3=kept\n"));
    // Read: the five entries the section holds, no empty line for a number it lacks.
    EXPECT_EQ(status::ReadGridCatalog().size(), 5);
    EXPECT_FALSE(status::ReadGridCatalog().contains(QString()));
    const QStringList entries = {QStringLiteral("Cm) 1.00 x 1.00"), QStringLiteral("Inch) 0.50 x 0.50")};
    const testsupport::TBoundedResult run = testsupport::RunBounded(
        [&] {
            status::WriteGridCatalog(entries);
            return 0;
        },
        testsupport::kHostileInputBytes, 2.0);
    EXPECT_FALSE(run.timedOut) << "writing the catalogue took more than " << run.seconds << " s";
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.exitCode, 0);

    const platform::TIniFile ini(status::FileName());
    EXPECT_EQ(ini.ReadInteger("Grid", "Catalog-Count", -1), 2);
    EXPECT_EQ(status::ReadGridCatalog(), entries);
    for (const char* gone : {"Catalog-2", "Catalog-3", "Catalog-4"})
        EXPECT_FALSE(ini.ValueExists("Grid", gone)) << gone;
    EXPECT_EQ(ini.ReadInteger("Grid", "Color", -1), 5);
    EXPECT_EQ(ini.ReadString("Grid", "Catalog-x", ""), "kept");
    EXPECT_EQ(ini.ReadString("Other", "Catalog-3", ""), "kept");
    SettingsDir = saved;
}
