// An idle program does no work of its own: with a design open and the file
// manager used once and closed, while other programs keep writing files in
// the folders it has shown, none of its timers wakes it more often than the
// 200 ms status timer and no folder model of a hidden window reads a folder.
#include "Harness.h"

#include "files/FileManagerForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

// Counts the timer events of each receiver and every event a folder model gets.
class TWakeUps : public QObject {
public:
    QHash<QObject*, int> timers;
    QHash<QObject*, QString> names;
    int folderModelEvents = 0;
    QSet<QString> readers;

    void Reset() {
        timers.clear();
        folderModelEvents = 0;
        readers.clear();
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            ++timers[receiver];
            names[receiver] = QString::fromLatin1(receiver->metaObject()->className()) + QLatin1Char(' ') +
                              receiver->objectName();
        }
        if (qobject_cast<QFileSystemModel*>(receiver)) {
            ++folderModelEvents;
            if (receiver->parent()) readers.insert(receiver->parent()->objectName());
        }
        return false;
    }
};

class IdleProgram : public e2e::TProgramTest {};

TEST_F(IdleProgram, NoTimerFasterThanTheStatusTimerAndNoFolderReadWhileHidden) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    // The file manager shown once on the scratch folder and closed again.
    WithModal([this] { Menu({"File", "FManagerItem"}); },
              [this](QWidget* dialog) {
                  auto* window = qobject_cast<TFileManagerForm*>(dialog);
                  ASSERT_NE(window, nullptr);
                  window->ChangeFolder(Scratch("work"));
                  WaitUntil([&] { return window->CurrentDir == QDir::cleanPath(Scratch("work")); }, "the folder listed");
                  dialog->close();
              });
    ASSERT_TRUE(WaitUntil([] { return !QApplication::activeModalWidget(); }, "the file manager closed"));

    TWakeUps wakeUps;
    qApp->installEventFilter(&wakeUps);
    // What the start-up asked of the folder models is answered first.
    QElapsedTimer quiet;
    quiet.start();
    int seen = 0;
    WaitUntil([&] {
        if (wakeUps.folderModelEvents != seen) seen = wakeUps.folderModelEvents, quiet.restart();
        return quiet.elapsed() >= 500;
    }, "the folder models settled");
    wakeUps.Reset();
    const QStringList busy = {Scratch("work"), Scratch(""), Home(), QDir::tempPath()};
    QElapsedTimer clock;
    clock.start();
    int written = 0;
    constexpr int kIdleMs = 3000;
    // Other programs write and remove files where the program has looked.
    WaitUntil([&] {
        const QString folder = busy[written % busy.size()];
        const QString name = QDir(folder).filePath(QStringLiteral("other-program-%1.tmp").arg(written++));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly)) file.write("x");
        file.close();
        QFile::remove(name);
        return clock.elapsed() >= kIdleMs;
    }, "the idle time");
    qApp->removeEventFilter(&wakeUps);

    EXPECT_EQ(wakeUps.folderModelEvents, 0) << "hidden windows' folder models read the folders: "
                                            << qPrintable(QStringList(wakeUps.readers.values()).join(", "));
    // The 200 ms status timer is the fastest of the program's own.
    const int most = kIdleMs / 200 + 3;
    for (auto it = wakeUps.timers.cbegin(); it != wakeUps.timers.cend(); ++it)
        EXPECT_LE(it.value(), most) << qPrintable(wakeUps.names.value(it.key())) << " woke the program "
                                    << it.value() << " times in " << kIdleMs << " ms";
}

} // namespace
