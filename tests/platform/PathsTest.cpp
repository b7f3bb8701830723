/*
 * Runs platform::JoinPath through a table of cases: one slash stands between folder and name
 * whether neither, one or both sides bring a separator, a leading backslash counts as one, and an
 * empty folder leaves the name unchanged.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

using platform::JoinPath;

TEST(JoinPath, OneSeparatorBetweenFolderAndName) {
    struct Case { const char* folder; const char* name; const char* expected; };
    const Case cases[] = {
        {"/data", "a.tex", "/data/a.tex"},
        {"/data/", "a.tex", "/data/a.tex"},
        {"/data", "\\Standard.svc", "/data/Standard.svc"},
        {"/data/", "/Standard.svc", "/data/Standard.svc"},
        {"/data", "Bin/English.tdw", "/data/Bin/English.tdw"},
        {"", "a.tex", "a.tex"},
        {"", "/abs/a.tex", "/abs/a.tex"},
        {"/", "a.tex", "/a.tex"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.name), QString(c.expected)) << c.folder << " + " << c.name;
}
