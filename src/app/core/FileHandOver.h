#pragma once
// Another start of the program hands the file it was asked to open to the
// program already running, through a local socket whose two ends are this
// user's programs (a peer of another user is dropped, each end asks).
// Only the path of an existing regular file is taken; anything else is dropped.
#include <QObject>
#include <QString>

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

// True for the absolute path of an existing regular file.
bool IsOpenablePath(const QString& path);
