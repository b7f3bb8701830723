#pragma once
// Another start of the program hands the file it was asked to open to the
// program already running, through a local socket whose two ends are this
// user's programs (a peer of another user is dropped, each end asks).
// Only an absolute path that names no folder is taken, whether or not a
// file is there: the running program tells when none is, as it tells of a
// file named on its own command line. Anything else is dropped.
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

class TFileHandOver : public QObject {
    Q_OBJECT
public:
    explicit TFileHandOver(QObject* parent = nullptr);
    ~TFileHandOver() override;

    // The per-user socket name.
    static QString ServerName();
    // Starts listening under `name` (ServerName() when empty), a name of no
    // file, whatever the temporary folder. False when another program listens.
    bool Listen(const QString& name = QString());
    // Sends `path` to a running program; false when none listens.
    static bool SendToRunning(const QString& path, const QString& name = QString(), int timeoutMs = 2000);
    // The longest message taken.
    static constexpr int kMaxMessage = 16384;

Q_SIGNALS:
    void FileRequested(const QString& path);

private:
    void Accept();
    void Take(QByteArray message);

    QLocalServer* server_ = nullptr;
};

// True for an absolute path (of no zero character) that names no folder.
bool IsHandOverPath(const QString& path);
// The path a start with this command line (without the program's name)
// hands to a program already running: its one argument made absolute, a
// file name as the command line names one; empty for no argument, an empty
// one, more than one, and the ERP link's "larch".
QString HandOverPathOf(const QStringList& arguments);
