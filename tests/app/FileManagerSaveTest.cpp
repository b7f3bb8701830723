// The main window's save for the file manager: the writer's own result comes
// back, 0 when the design was written; a failed write is not taken as done.
#include "ShellFixture.h"

#include <QFileInfo>

TEST_F(TShellFixture, FileManagerSaveAnswersTheWritersResult) {
    TMainImageForm* w = NewDesign(24);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(form->FMOnSave(root.path(), QStringLiteral("saved.tfc"), 2, 2), 0u);
    EXPECT_TRUE(QFileInfo(root.file("saved.tfc")).size() > 0);
    EXPECT_FALSE(w->IsModified());
    // A folder that cannot be written: the writer's error, not success.
    EXPECT_NE(form->FMOnSave(root.file("no/such/folder"), QStringLiteral("lost.tfc"), 2, 2), 0u);
    EXPECT_FALSE(QFileInfo::exists(root.file("no/such/folder/lost.tfc")));
}
