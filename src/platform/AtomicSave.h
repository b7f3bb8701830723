#pragma once
// Writing a user's file without ever leaving it half written: the bytes go to a
// temporary file in the target's folder, which is flushed to disk and renamed
// over the target only when every write succeeded. A failure removes the
// temporary file alone, so the old file stays whole.
#include "platform/File.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

class TAtomicSave {
public:
    explicit TAtomicSave(const QString& target);
    ~TAtomicSave();
    TAtomicSave(const TAtomicSave&) = delete;
    TAtomicSave& operator=(const TAtomicSave&) = delete;

    // False when the temporary file could not be made; ErrorText() says why.
    // Every failure that has a system reason is also noted for the message
    // that tells it (platform/SaveFailure.h).
    bool IsOpen() const { return file_.IsOpen(); }
    TFile& File() { return file_; }
    const QString& TargetPath() const { return target_; }
    const QString& ErrorText() const { return error_; }

    // Flushes the temporary file and renames it over the target. On failure the
    // temporary file is removed and the target is left as it was.
    bool Commit();
    // Drops everything written; the target is not touched.
    void Discard();

private:
    void Refuse(const QString& what, int code);
    bool Fail(const QString& what);

    QString requested_;
    QString target_;
    QString temporary_;
    TFile file_;
    QString error_;
};

// `write` fills the file; a false return or a failed write leaves the target untouched.
bool SaveFileAtomically(const QString& target, const std::function<bool(TFile&)>& write,
                        QString* errorText = nullptr);
bool SaveBytesAtomically(const QString& target, const QByteArray& bytes, QString* errorText = nullptr);
// Copies the file `from` over `to` through the same temporary file: a failed
// copy leaves `to` as it was. False when `from` is no file or cannot be read.
bool CopyFileAtomically(const QString& from, const QString& to);

} // namespace platform
