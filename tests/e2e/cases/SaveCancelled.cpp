// Saving a design runs tile by tile with Cancel beside its progress. The
// Cancel button, Esc or the main window's close box while the tiles go out
// stop the save: the design's file and its copy in the Backup folder stay
// byte for byte, no temporary file is left, the design keeps its change mark
// and nothing is told; the next save writes it whole. SIGTERM during a save
// stops it the same way, then the program backs up the changed designs, as
// they are, and ends.
#include "CanvasCase.h"
#include "ProgramEndRun.h"
#include "StatusRun.h"

#include "foundation/StatusProgress.h"
#include "image/FileKind.h"
#include "image/window/MainImageForm.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTimer>
#include <QToolButton>
#include <csignal>

namespace {

// Every file of a folder with its bytes.
QMap<QString, QByteArray> FolderBytes(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return files;
}

enum class TStop { CancelButton, EscKey, CloseBox };

const char* NameOf(TStop stop) {
    switch (stop) {
    case TStop::CancelButton: return "CancelButton";
    case TStop::EscKey: return "EscKey";
    case TStop::CloseBox: return "CloseBox";
    }
    return "";
}

class SaveCancelled : public e2e::TCanvasCase, public ::testing::WithParamInterface<TStop> {
protected:
    QString DesignPath() const { return QDir(ActiveDesign()->Directory).filePath(ActiveDesign()->FileName); }
    bool Marked() const { return ActiveDesign()->IsModified() && ActiveDesign()->windowTitle().endsWith('*'); }
};

TEST_P(SaveCancelled, LeavesTheFileAndItsBackupAsTheyWere) {
    StartWith(e2edesign::TFixture::Large, "large.tfc");
    // A first save keeps the file as it was opened in the Backup folder.
    Drag(QPoint(40, 100), QPoint(280, 100), 8);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(ActiveDesign()->IsModified()) << "the first save did not save";
    Drag(QPoint(40, 700), QPoint(1300, 700), 8);
    const std::uint32_t second = DesignColour(700, 700);
    const QString path = DesignPath();
    const QMap<QString, QByteArray> folder = FolderBytes(ActiveDesign()->Directory);
    const QMap<QString, QByteArray> backups = FolderBytes(BackupFolder());
    ASSERT_FALSE(backups.isEmpty()) << "the first save kept no backup";
    ASSERT_NE(ReadDesign(path).Colour(700, 700), second) << "the second stroke drew nothing";
    ASSERT_NE(StatusProgress, nullptr);
    Messages().requests.clear();
    bool stopped = false;
    e2e::WatchingStatus([this] { Key(Qt::Key_S, Qt::ControlModifier); },
                        [&](double, double) {
                            if (std::exchange(stopped, true)) return;
                            switch (GetParam()) {
                            case TStop::CloseBox: Form().close(); break;
                            case TStop::EscKey: KeyTo(&Form(), Qt::Key_Escape); break;
                            case TStop::CancelButton: {
                                QToolButton* cancel = e2e::StatusCancelButton();
                                ASSERT_TRUE(cancel && cancel->isVisible()) << "no Cancel offered";
                                e2e::ClickStatusCancel();
                                break;
                            }
                            }
                        });
    ASSERT_TRUE(stopped) << "the save reported no progress";
    EXPECT_TRUE(Messages().requests.empty()) << qPrintable(Messages().requests.front().text);
    EXPECT_TRUE(Form().isVisible());
    EXPECT_TRUE(FolderBytes(ActiveDesign()->Directory) == folder)
        << "the stopped save changed the design's folder: " << qPrintable(QDir(ActiveDesign()->Directory).entryList(QDir::Files).join(", "));
    EXPECT_TRUE(FolderBytes(BackupFolder()) == backups) << "the stopped save changed the Backup folder";
    EXPECT_TRUE(Marked()) << "the stopped save cleared the mark: " << qPrintable(ActiveDesign()->windowTitle());
    e2e::ExpectStatusCleared();

    // The next save, left to run, writes the design whole.
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Marked()) << qPrintable(ActiveDesign()->windowTitle());
    const e2edesign::TDesignPixels saved = ReadDesign(path);
    ASSERT_EQ(saved.width, 1400);
    EXPECT_EQ(saved.Colour(700, 700), second);
    EXPECT_EQ(saved.Colour(1399, 999), DesignColour(1399, 999));
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveCancelled, ::testing::Values(TStop::CancelButton, TStop::EscKey, TStop::CloseBox),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// SIGTERM while the design is saved: the save stops, its file stays as it
// was, and the program backs up both changed designs (the one being saved
// with its latest stroke) and ends.
class SaveEnded : public e2e::TCanvasCase {};

TEST_F(SaveEnded, TerminateSignalStopsTheSaveAndBacksUpTheDesigns) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Drag(QPoint(40, 100), QPoint(280, 100), 8);
    const QString path = Scratch("work/large.tfc");
    ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Large, path));
    ASSERT_NE(OpenByMenu(path), nullptr);
    Drag(QPoint(40, 700), QPoint(1300, 700), 8);
    const std::uint32_t drawn = DesignColour(700, 700);
    const QMap<QString, QByteArray> folder = FolderBytes(Scratch("work"));
    ASSERT_NE(StatusProgress, nullptr);
    bool raised = false;
    const QMetaObject::Connection once = e2e::TerminateAtFirstProgress(raised);
    // A save that ran to its end unstopped leaves nothing to wait for.
    const bool ended = e2e::EventLoopEnds([this, &raised] {
        Key(Qt::Key_S, Qt::ControlModifier);
        if (!raised) QCoreApplication::quit();
    });
    QObject::disconnect(once);
    ASSERT_TRUE(raised) << "the save reported no progress";
    EXPECT_TRUE(ended) << "SIGTERM during the save left the program running";
    EXPECT_TRUE(FolderBytes(Scratch("work")) == folder) << "the stopped save changed the design's folder: "
                                                        << qPrintable(QDir(Scratch("work")).entryList(QDir::Files).join(", "));
    const QDir backups(BackupFolder());
    const QStringList kept = e2e::AutoSaveBackups(backups.path());
    ASSERT_EQ(kept.size(), 2) << qPrintable(kept.join(", "));
    bool large = false;
    for (const QString& name : kept) {
        const e2edesign::TDesignPixels design = ReadDesign(backups.filePath(name));
        if (design.width != 1400) continue;
        large = true;
        EXPECT_EQ(design.Colour(700, 700), drawn) << "the backup lost the stroke made before the save";
    }
    EXPECT_TRUE(large) << "the design being saved was not backed up";
}

} // namespace
