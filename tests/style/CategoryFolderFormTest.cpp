// The category folder manager's dialog: its lists, the refusals it shows and
// the operations it carries out, answered through the message presenter.
#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "style/CategoryFolderForm.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Runs the folder dialog against a scratch directory tree and checks what it lists, what it
// refuses and what it leaves on disk. The set-up points the globals BinDir and SettingsDir into
// the scratch directory and creates three folders there, so the tests start from the same tree. A
// test hands InitDialog an operation number, a folder and pointers to its own variables, calls the
// OK handler directly, then looks at Succeeded, the recorded messages and the files. Answers to
// questions have to be queued in messages.answers before that call.
class CategoryFolderForm : public ::testing::Test {
protected:
    testsupport::TScratchDir scratch;
    platform::TRecordingPresenter messages;
    // Declared after messages because it takes its address: members are destroyed in reverse
    // order, so this one goes before the recorder does.
    platform::TScopedPresenter presenting{&messages};
    // Read while the fixture is constructed, before SetUp replaces the globals, so TearDown has
    // the former values to put back.
    QString oldBin = BinDir, oldSettings = SettingsDir;
    void SetUp() override {
        BinDir = scratch.file(QStringLiteral("Bin"));
        SettingsDir = scratch.file(QStringLiteral("settings"));
        QDir().mkpath(SettingsDir);
        // stiSample is there to be left out: neither list checked below offers it, while style is
        // missing from the delete list alone.
        for (const char* name : {"style", "stiSample", "Woman2010"}) QDir().mkpath(BinDir + QLatin1Char('/') + QLatin1String(name));
    }
    void TearDown() override {
        BinDir = oldBin;
        SettingsDir = oldSettings;
    }
    QStringList Listed(TCombiDirectoryDialog& dialog) {
        auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("comboDestination"));
        QStringList names;
        for (int i = 0; i < combo->count(); ++i) names << combo->itemText(i);
        return names;
    }
};

TEST_F(CategoryFolderForm, TheDeleteListUnderTheBinFolderOffersNoneOfTheProgramsFolders) {
    std::int32_t current = 1, fresh = -1;
    TCombiDirectoryDialog remove(nullptr);
    // Position 1 counts in a list with style at 0 and Woman2010 at 1; without style the same
    // folder is at 0.
    remove.InitDialog(3, BinDir + QStringLiteral("/Woman2010"), QStringLiteral("Woman2010"), &current, &fresh, nullptr);
    EXPECT_EQ(Listed(remove), QStringList{QStringLiteral("Woman2010")});
    EXPECT_EQ(remove.findChild<QComboBox*>(QStringLiteral("comboDestination"))->currentIndex(), 0)
        << "the caller's position less the missing style entry";
    TCombiDirectoryDialog copy(nullptr);
    copy.InitDialog(4, BinDir + QStringLiteral("/Woman2010"), QStringLiteral("Woman2010"), &current, &fresh, nullptr);
    EXPECT_EQ(Listed(copy), (QStringList{QStringLiteral("style"), QStringLiteral("Woman2010")}));
}

TEST_F(CategoryFolderForm, CreateShowsItsRefusalsAndMakesTheTree) {
    std::int32_t current = 0, fresh = -1;
    TCombiDirectoryDialog dialog(nullptr);
    dialog.InitDialog(1, QString(), QString(), &current, &fresh, nullptr);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("editDestination"));
    // The ../ would put the folder beside Bin in the scratch directory, which is where the last
    // check of this test looks.
    name->setText(QStringLiteral("../Outside"));
    dialog.spdbtnOKClick();
    EXPECT_FALSE(dialog.Succeeded);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].type, platform::mtError) << "the unsafe name is refused with a message";
    // The same dialog is used again, so this also shows that a refusal leaves it ready for another
    // name.
    name->setText(QStringLiteral("Autumn"));
    dialog.spdbtnOKClick();
    EXPECT_TRUE(dialog.Succeeded);
    EXPECT_TRUE(QFileInfo(BinDir + QStringLiteral("/Autumn/Baby/Skirt/Belt")).isDir());
    EXPECT_FALSE(QFileInfo::exists(scratch.file(QStringLiteral("Outside"))));
}

TEST_F(CategoryFolderForm, DeleteOfTheCurrentFolderTellsTheCaller) {
    QDir().mkpath(BinDir + QStringLiteral("/Woman2010/Man/Coat/Sleeve"));
    std::int32_t current = 1, fresh = -1;
    TCombiDirectoryDialog dialog(nullptr);
    dialog.InitDialog(3, BinDir + QStringLiteral("/Woman2010"), QStringLiteral("Woman2010"), &current, &fresh, nullptr);
    messages.answers = {platform::mrYes};
    dialog.spdbtnOKClick();
    EXPECT_TRUE(dialog.Succeeded);
    // The dialog reports through the pointer given to InitDialog: the folder at position 1 is
    // gone, so current turns from 1 to -1.
    EXPECT_EQ(current, -1);
    EXPECT_FALSE(QFileInfo::exists(BinDir + QStringLiteral("/Woman2010")));
}

// Copying over files that are there asks once a file with four answers; "All"
// takes every file after it without asking again.
TEST_F(CategoryFolderForm, CopyOverExistingFilesAsksWithFourAnswersAndAllTakesTheRest) {
    const QString from = BinDir + QStringLiteral("/Woman2010/Man/Coat/Sleeve"), to = BinDir + QStringLiteral("/style/Man/Coat/Sleeve");
    QDir().mkpath(from);
    QDir().mkpath(to);
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        // ASSERT_TRUE needs a function that returns void, as this lambda does; on failure it
        // leaves the lambda, not the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    QStringList files;
    for (const char* name : {"a.sty", "b.sty"}) {
        // The two sides differ in content, so the final read can tell a replaced file from one
        // that was kept.
        write(from + u'/' + QLatin1String(name), "new");
        write(to + u'/' + QLatin1String(name), "old");
        files << from + u'/' + QLatin1String(name);
    }
    std::int32_t current = 1, fresh = -1;
    TCombiDirectoryDialog dialog(nullptr);
    dialog.InitDialog(4, BinDir + QStringLiteral("/Woman2010"), QStringLiteral("Woman2010"), &current, &fresh, &files);
    auto* destination = dialog.findChild<QComboBox*>(QStringLiteral("comboDestination"));
    destination->setCurrentIndex(destination->findText(QStringLiteral("style")));
    messages.answers = {2};  // the second button, "All"
    dialog.spdbtnOKClick();
    ASSERT_FALSE(messages.requests.empty());
    const platform::TMessageRequest& question = messages.requests[0];
    EXPECT_EQ(question.caption, QStringLiteral("Question"));
    EXPECT_EQ(question.customButtons, (QStringList{"&Yes", "&All", "&No", "Cancel"}));
    // Only requests with buttons of their own count as questions. Two files clash, so a total of
    // one means the first answer covered b.sty too.
    EXPECT_EQ(std::count_if(messages.requests.begin(), messages.requests.end(),
                            [](const platform::TMessageRequest& r) { return !r.customButtons.isEmpty(); }),
              1)
        << "All asked again";
    for (const char* name : {"a.sty", "b.sty"}) {
        QFile f(to + u'/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("new")) << name;
    }
}

} // namespace
