// The file manager opens where the designer last opened or saved a design,
// in this run and in the next one: a design opened by File > Open from one
// folder, then saved by Save As into another, the program ended and started
// again. The registry names no open folder, as on a fresh installation.
#include "FileManagerCase.h"

#include <QDir>

namespace {

class FirstHourFileManagerFolder : public e2e::TFileManagerCase {
protected:
    // The folder the file manager shows as it opens from the File menu.
    std::string FileManagerStartsIn() {
        QString folder;
        InFileManager([&](TFileManagerForm* window) {
            WaitUntil([&] { return !window->CurrentDir.isEmpty(); }, "the file manager listed its start folder");
            folder = window->CurrentDir;
            KeyTo(window, Qt::Key_Escape);
        });
        return QDir::cleanPath(folder).toStdString();
    }
};

TEST_F(FirstHourFileManagerFolder, ItOpensWhereADesignWasLastOpenedOrSavedAcrossRuns) {
    Start();
    const QString spring = QDir::cleanPath(Scratch("designs/spring")), summer = QDir::cleanPath(Scratch("designs/summer"));
    ASSERT_TRUE(QDir().mkpath(spring) && QDir().mkpath(summer));
    ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Pattern, spring + "/pattern.tfc"));

    ASSERT_NE(OpenByMenu(spring + "/pattern.tfc"), nullptr);
    EXPECT_EQ(FileManagerStartsIn(), spring.toStdString()) << "after File > Open from the spring folder";

    SaveAs(summer + "/pattern.tfc");
    EXPECT_EQ(FileManagerStartsIn(), summer.toStdString()) << "after Save As into the summer folder";

    // The next run, with the settings this one left.
    KeepHome();
    StopProgram();
    Start();
    EXPECT_EQ(FileManagerStartsIn(), summer.toStdString()) << "in the next run of the program";
}

// An installation whose registry names an open folder: the first file
// manager of a run starts there, the next one where the last left off.
TEST_F(FirstHourFileManagerFolder, AnOpenFolderTheRegistryNamesTakesTheFirstFileManagerOfARun) {
    const QString shared = QDir::cleanPath(Scratch("studio")), spring = QDir::cleanPath(Scratch("designs/spring"));
    ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(spring));
    ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Pattern, spring + "/pattern.tfc"));
    WriteRegistry("Directory", "DrapelineOpen", shared);
    Start();
    ASSERT_NE(OpenByMenu(spring + "/pattern.tfc"), nullptr);
    EXPECT_EQ(FileManagerStartsIn(), shared.toStdString()) << "the first file manager of the run";
    ASSERT_NE(OpenByMenu(spring + "/pattern.tfc"), nullptr);
    EXPECT_EQ(FileManagerStartsIn(), spring.toStdString()) << "the next one, after File > Open from the spring folder";
}

} // namespace
