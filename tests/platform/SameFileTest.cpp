/*
 * Builds a scratch folder with a file, links to it and a second file of the same content, then
 * puts a list of paths through IsSameFile against the first file. Each table row pairs a path with
 * the expected answer and one loop checks them all, so another spelling needs just another row.
 */
#include "platform/SameFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using platform::IsSameFile;

// Spellings of one file count as that file; another file of equal bytes, or
// one that is not there, does not.
TEST(IsSameFile, ComparesFilesNotNames) {
    testsupport::TScratchDir dir;
    const QDir root(dir.path());
    const QString folder = root.filePath("work"), design = root.filePath("work/design.tfc");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& file : {design, root.filePath("work/other.tfc")})
        ASSERT_TRUE(testsupport::WriteAll(file, "same bytes"));
    ASSERT_TRUE(QFile::link(design, root.filePath("alias.tfc")));
    ASSERT_TRUE(QFile::link(folder, root.filePath("linked")));
    // QFile::link makes symbolic links, so the hard link takes the system call. Its canonical path
    // differs from the design's, so resolving names alone would not make the two equal.
    ASSERT_EQ(::link(QFile::encodeName(design).constData(), QFile::encodeName(root.filePath("hard.tfc")).constData()), 0);
    struct Case { QString path; bool same; };
    const Case cases[] = {
        {design, true},
        {root.filePath("work/./design.tfc"), true},
        {root.filePath("work/../work/design.tfc"), true},
        {root.filePath("alias.tfc"), true},
        {root.filePath("linked/design.tfc"), true},
        {root.filePath("hard.tfc"), true},
        {root.filePath("work/other.tfc"), false},
        {root.filePath("work/Design.tfc"), false},  // another name on a folder that tells case apart
        {root.filePath("work/missing.tfc"), false},
        {QString(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSameFile(c.path, design), c.same) << qPrintable(c.path);
    EXPECT_FALSE(IsSameFile(root.filePath("work/missing.tfc"), root.filePath("work/missing.tfc")))
        << "a file that is not there is nobody's file";
}
