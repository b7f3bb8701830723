// The combination window's set-up from Style.ini: the root and working
// folder it falls back to, the corrections it writes, and which folder
// buttons it offers under the program's Bin folder.
#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "style/CombiForm.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Opens the combination window on a scratch Bin folder and a scratch Style.ini, and checks what
// InitForm settles on and writes back. The set-up redirects the globals BinDir and SettingsDir and
// builds two roots: Bin, which mixes the program's own folders with working ones, and a second
// root called other. A test that needs saved settings writes them through Ini before InitForm,
// then compares the form's fields with what Saved reads from the file. Messages go to a recorder,
// so a refusal can be checked without a window waiting for an answer.
class CombiFormSetup : public ::testing::Test {
protected:
    testsupport::TScratchDir scratch;
    platform::TRecordingPresenter messages;
    platform::TScopedPresenter presenting{&messages};
    QString oldBin = BinDir, oldSettings = SettingsDir;
    // Initialised from scratch, so scratch has to stay above it in the class.
    QString other = scratch.file(QStringLiteral("other"));
    void SetUp() override {
        BinDir = scratch.file(QStringLiteral("Bin"));
        SettingsDir = scratch.file(QStringLiteral("settings"));
        QDir().mkpath(SettingsDir);
        // Material and detail are the folders left out under Bin; detail exists under the other
        // root too, where it is listed like any folder.
        for (const char* name : {"Material", "style", "detail", "Woman2010"}) QDir().mkpath(BinDir + "/" + name);
        for (const char* name : {"first", "detail"}) QDir().mkpath(other + "/" + name);
    }
    void TearDown() override {
        BinDir = oldBin;
        SettingsDir = oldSettings;
    }
    // Builds a new object on each call from the current SettingsDir, so it must not be used before
    // SetUp has redirected that path.
    platform::TIniFile Ini() const { return platform::TIniFile(SettingsDir + QStringLiteral("/Style.ini")); }
    QString Saved(const char* key) const {
        // The default matches no folder used here, so a key that was never written cannot pass for
        // a right value.
        return Ini().ReadString(QStringLiteral("Combination"), QLatin1String(key), QStringLiteral("(none)"));
    }
    static QStringList Listed(const TCombiForm& form) {
        QStringList names;
        for (int i = 0; i < form.comboSource->count(); ++i) names << form.comboSource->itemText(i);
        return names;
    }
};

TEST_F(CombiFormSetup, AtFirstStartTheBinFolderAndItsFirstWorkingFolderAreTaken) {
    TCombiForm form(nullptr);
    form.InitForm();
    EXPECT_EQ(form.RootPath, BinDir);
    EXPECT_EQ(Listed(form), QStringList({"style", "Woman2010"})) << "the program's own folders are left out";
    EXPECT_EQ(form.SourceFolder, QStringLiteral("style"));
    EXPECT_EQ(form.StylePath, BinDir + QStringLiteral("/style"));
    // The folder chosen for want of a setting is also written to the file, not just kept in the
    // form.
    EXPECT_EQ(Saved("Directory"), QStringLiteral("style"));
    EXPECT_TRUE(form.sbRenameFolder->isEnabled());
    EXPECT_FALSE(form.FirstInit);
}

TEST_F(CombiFormSetup, AVanishedWorkingFolderFallsBackToTheFirstOne) {
    Ini().WriteString(QStringLiteral("Combination"), QStringLiteral("RootPath"), other);
    Ini().WriteString(QStringLiteral("Combination"), QStringLiteral("Directory"), QStringLiteral("gone"));
    TCombiForm form(nullptr);
    form.InitForm();
    EXPECT_EQ(form.RootPath, other);
    EXPECT_EQ(Listed(form).size(), 2) << "under another root every folder is a working folder";
    EXPECT_TRUE(Listed(form).contains(QStringLiteral("detail")));
    // Compared with the form instead of a fixed name, so the test does not depend on which of the
    // two folders comes first; the next check rules out two empty strings.
    EXPECT_EQ(Saved("Directory"), form.SourceFolder);
    EXPECT_FALSE(form.SourceFolder.isEmpty());
    EXPECT_EQ(Saved("RootPath"), other);
}

TEST_F(CombiFormSetup, AMissingRootFallsBackToTheBinFolderAndIsWritten) {
    Ini().WriteString(QStringLiteral("Combination"), QStringLiteral("RootPath"), scratch.file(QStringLiteral("nowhere")));
    Ini().WriteString(QStringLiteral("Combination"), QStringLiteral("Directory"), QStringLiteral("Woman2010"));
    TCombiForm form(nullptr);
    form.InitForm();
    EXPECT_EQ(form.RootPath, BinDir);
    EXPECT_EQ(Saved("RootPath"), BinDir);
    // Woman2010 exists under Bin as well, yet the saved folder is not kept when the root falls
    // back: the first of the list is taken.
    EXPECT_EQ(form.SourceFolder, QStringLiteral("style"));
}

TEST_F(CombiFormSetup, TheStyleFolderAloneCanBeNeitherRenamedNorDeleted) {
    // Has to happen before InitForm, which fills the list; style is then the one working folder
    // left under Bin.
    QDir(BinDir + QStringLiteral("/Woman2010")).removeRecursively();
    TCombiForm form(nullptr);
    form.InitForm();
    EXPECT_EQ(Listed(form), QStringList({"style"}));
    EXPECT_FALSE(form.sbRenameFolder->isEnabled());
    EXPECT_FALSE(form.sbDeleteFolder->isEnabled());
    // Renaming it is refused with the window's message even when asked for.
    form.RefSTYFolderFileClick(2);
    // ASSERT and not EXPECT, because the next line reads requests[0].
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, form.StringTable.GetString(38));
}

TEST_F(CombiFormSetup, ChildTopsOfferTenKindsAndBabyBottomsPantsAndSkirt) {
    TCombiForm form(nullptr);
    form.InitForm();
    form.combobxMainItem->setCurrentIndex(2);
    form.combobxUpperLower->setCurrentIndex(0);
    form.MainItemChange();
    EXPECT_EQ(form.combobxItem->count(), 10);
    // One above the combo box index: 2 was set, 3 is stored.
    EXPECT_EQ(form.MainItem, 3);
    form.combobxMainItem->setCurrentIndex(3);
    form.combobxUpperLower->setCurrentIndex(1);
    form.MainItemChange();
    ASSERT_EQ(form.combobxItem->count(), 2);
    EXPECT_EQ(form.combobxItem->itemText(0), form.ItemNames[5]);
    EXPECT_EQ(form.combobxItem->itemText(1), form.ItemNames[11]);
    // Agrees with the first entry's index in ItemNames, 5, and not with its row in the box, 0.
    EXPECT_EQ(form.SubItem, 5);
    // Back in normal mode does nothing.
    form.show();
    // The form is shown first because a window that was never shown is not visible, and the check
    // would fail whatever the button did.
    form.spdbtnBackClick();
    EXPECT_TRUE(form.isVisible());
}

} // namespace
