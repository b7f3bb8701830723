/*
 * Carries out the file manager's work on disk and talks to the user about it through two helpers,
 * one that asks and one that reports. Deleting and pasting run file by file: the optional step
 * callback is called before each one and may end the loop, while a file that fails is reported and
 * the loop goes on. The progress panel supplies such a callback and turns its Cancel button into
 * the false that stops the loop. Message texts come from a string table loaded once, with an
 * English fallback given at each call.
 */
#include "files/FileOperations.h"
#include "files/core/FileListing.h"

#include "foundation/FormText.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/FileKind.h"
#include "platform/AtomicSave.h"
#include "platform/MessagePresenter.h"
#include "platform/SaveFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

const TStringTable& FileManagerTable() {
    static TStringTable table;
    // The static initializer runs the load on the first call only, so a later change of
    // LanguageName or BinDir does not reach this table.
    static const bool loaded = table.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                                                 LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName,
                                                 QStringLiteral("FileManager"));
    (void)loaded;
    return table;
}

// Callers compare the result with mrOk, so closing the question in another way counts as a
// refusal.
int Ask(const QString& text) {
    platform::TMessageRequest request;
    request.type = platform::mtConfirmation;
    request.text = text;
    request.buttons = platform::mbOKCancel;
    return platform::PresentKeeping(request);
}

// The text naming `path`, with the system's reason when its copy was refused.
void Report(const QString& text, const QString& path) {
    platform::TMessageRequest request;
    request.type = platform::mtWarning;
    request.text = text.arg(QDir::toNativeSeparators(path));
    if (const QString reason = platform::SaveFailureReasonToTell(request.text); !reason.isEmpty())
        request.text += u'\n' + reason;
    platform::PresentMessage(request);
}

} // namespace

QString FileManagerText(int index, const char* fallback) {
    return FormText(FileManagerTable(), index, QString::fromUtf8(fallback));
}

QString NewFolderIn(const QString& folder, const QString& base) {
    QDir dir(folder);
    // An empty path would make QDir stand for the working directory, so it is turned away before
    // anything is created there.
    if (folder.isEmpty() || !dir.exists()) return QString();
    QString name = base;
    // Files count as taken names too. With "New" and "New (2)" present, n goes from 2 to 3 and
    // "New (3)" is made.
    for (int n = 2; dir.exists(name); ++n) name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    if (!dir.mkdir(name)) {
        Report(FileManagerText(40, "The folder %1 could not be made."), dir.filePath(name));
        return QString();
    }
    return dir.filePath(name);
}

bool RenameFileIn(const QString& folder, const QString& from, const QString& to) {
    // An unchanged name also returns false, and no message is shown here, so telling the user is
    // left to the caller.
    if (to.isEmpty() || from == to || QFileInfo::exists(PathInFolder(folder, to))) return false;
    return QFile::rename(PathInFolder(folder, from), PathInFolder(folder, to));
}

struct TFileProgressPanel::TPanel {
    QProgressDialog dialog;
    explicit TPanel(QWidget* owner) : dialog(owner) {}
};

TFileProgressPanel::TFileProgressPanel(QWidget* owner, int count, const QString& caption) {
    // For fewer than two files panel_ stays null, and Step then answers true without showing
    // anything.
    if (count < 2) return;
    panel_ = new TPanel(owner);
    QProgressDialog& dialog = panel_->dialog;
    dialog.setObjectName(QStringLiteral("FileProgress"));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(caption);
    dialog.setCancelButtonText(FileManagerText(50, "Cancel"));
    dialog.setRange(0, count);
    // A modal progress dialog handles pending events inside setValue; without that a Cancel click
    // would not be noticed during the loop.
    dialog.setWindowModality(Qt::WindowModal);
    // Qt otherwise holds the dialog back until the work looks long enough.
    dialog.setMinimumDuration(0);
    // Resetting at the maximum would also clear the cancelled state, so both automatic reactions
    // are off and the panel lasts until its owner is destroyed.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
}

// A callback from AsStep holds this object's address, so the panel has to outlive the operation
// using it.
TFileProgressPanel::~TFileProgressPanel() { delete panel_; }

bool TFileProgressPanel::Step(int index, int count) {
    if (!panel_) return true;
    // Setting the value lets the panel repaint and take the Cancel click.
    panel_->dialog.setMaximum(count);
    // The index is that of the file about to start: three files show 0, 1 and 2 of 3.
    panel_->dialog.setValue(index);
    return !panel_->dialog.wasCanceled();
}

bool DeleteFilesAsked(const QString& folder, const QStringList& names, const TFileStep& step) {
    if (names.isEmpty()) return false;
    const QString text = names.size() == 1
                             ? FileManagerText(41, "Move %1 to the trash?").arg(names.first())
                             : FileManagerText(42, "Move these %1 files to the trash?").arg(names.size());
    if (Ask(text) != platform::mrOk) return false;
    bool any = false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // After a cancel the files already moved stay in the trash, and the result still tells
        // whether there were any.
        if (step && !step(int(i), int(names.size()))) break;
        const QString path = PathInFolder(folder, names[i]);
        if (QFile::moveToTrash(path))
            any = true;
        else
            Report(FileManagerText(43, "%1 could not be moved to the trash."), path);
    }
    return any;
}

int PasteFiles(const QStringList& paths, const QString& target, bool move, const TFileStep& step) {
    int done = 0;
    const QDir dir(target);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (step && !step(int(i), int(paths.size()))) break;
        const QString& from = paths[i];
        const QFileInfo source(from);
        const QString to = dir.filePath(source.fileName());
        // isFile is false for a folder as well as for a missing path, so only files get past this
        // point.
        if (!source.isFile()) {
            Report(FileManagerText(44, "%1 is no longer there."), from);
            continue;
        }
        // This has to come before the test for an existing target, which a file pasted into its
        // own folder would meet, leading to a question about replacing itself.
        if (QFileInfo(to).absoluteFilePath() == source.absoluteFilePath()) {
            Report(FileManagerText(48, "%1 cannot be copied onto itself."), from);
            continue;
        }
        if (QFileInfo::exists(to)) {
            if (Ask(FileManagerText(45, "%1 exists already. Replace it?").arg(source.fileName())) != platform::mrOk)
                continue;
            // The file replaced is kept in the backup folder first.
            if (!MakeBackupFile(target, source.fileName())) {
                Report(FileManagerText(51, "%1 could not be kept as a backup; it was not replaced."), to);
                continue;
            }
        }
        // A move is a copy followed by a removal, in that order, so a failed copy leaves the
        // source where it was.
        if (!platform::CopyFileAtomically(from, to)) {
            Report(FileManagerText(46, "%1 could not be copied."), to);
            continue;
        }
        // The file now exists in both places and is not counted. Of three moves with one declined,
        // one left like this and one complete, the result is 1.
        if (move && !QFile::remove(from)) {
            Report(FileManagerText(47, "%1 was copied but could not be removed."), from);
            continue;
        }
        ++done;
    }
    return done;
}
