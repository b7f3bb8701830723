// The editor's source folders and the category folder of a part.
#include "style/core/StyleFolders.h"
#include "style/core/StyleGarments.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace stylefolders;
using namespace stylegarments;

TEST(StyleFolders, TheBinFolderListsStyleFirstAndNoReservedFolder) {
    const QStringList found = {"detail", "Mine", "GuideImage", "Style", "MATERIAL"};
    // With true, the names detail, GuideImage and MATERIAL drop out and Style moves ahead of Mine;
    // with false the list comes back as found.
    EXPECT_EQ(SourceFolders(found, true), (QStringList{"Style", "Mine"}));
    EXPECT_EQ(SourceFolders(found, false), found);
    testsupport::TScratchDir dir;
    for (const char* name : {"Style", "detail", ".hidden", "Own"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(name));
    QStringList listed = SourceFoldersOf(dir.path(), dir.path());
    // Checked before the sort, which works in place and would put Own first.
    EXPECT_EQ(listed.first(), "Style");
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Own", "Style"}));
}

TEST(StyleFolders, ThePartsCategoryFolder) {
    // The division counts from 0 here (1 is Woman), while GarmentKinds counts from 1. A whole part
    // adds no third level, and division -1 yields the root alone.
    EXPECT_EQ(CategoryFolder("/s", 1, 2, spTopSleeve), "/s/Woman/Jacket/Sleeve");
    EXPECT_EQ(CategoryFolder("/s", 0, 1, spTopWhole), "/s/Man/Coat");
    EXPECT_EQ(CategoryFolder("/s", 3, 11, spBottomSilhouette), "/s/Baby/Skirt/Silhouette");
    EXPECT_EQ(CategoryFolder("/s", 2, 5, spBottomBelt), "/s/Child/Pants/Belt");
    EXPECT_EQ(CategoryFolder("/s", -1, 0, spNone), "/s");
}
