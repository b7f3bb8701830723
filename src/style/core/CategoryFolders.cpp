/*
 * Lists, creates, renames and deletes the source folders under a root, and copies or moves style
 * files from one source folder to another. Folder changes check the name and path first; renaming
 * and deleting then ask through a callback before the disk is touched. Transfers keep a file's
 * category, kind and part and swap just the source folder in its path. No progress is kept between
 * calls: results come back as a text number with the paths that failed.
 */
#include "style/core/CategoryFolders.h"

#include "platform/AtomicSave.h"
#include "style/core/CategoryTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace stylefolders {

namespace {
// The program's folders under the Bin folder no style file is moved out of.
const char* const kMoveKeptFolders[4] = {"style", "guideimage", "stisample", "drapesmith"};
// Yes covers one file, all also covers later files with the same question, cancel ends the run,
// and another value skips the file.
constexpr int kAnswerYes = 1, kAnswerAll = 2, kAnswerCancel = 4;

QString Under(const QString& root, const QString& name) { return root + QLatin1Char('/') + name; }
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
// Compares the text of the paths alone, without looking at the disk: C:/Bin/ and c:/bin count as
// one folder, a link and its destination as two.
bool SamePath(const QString& a, const QString& b) {
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}
bool FolderOfFileExists(const QString& path) { return QFileInfo(QFileInfo(path).path()).isDir(); }
} // namespace

// The names must stay in lower case, because SourceFolders lowers a folder's name before it looks
// it up here with a case-sensitive search.
const QStringList& ReservedBinFolders() {
    static const QStringList names = {QStringLiteral("style"),     QStringLiteral("detail"),
                                      QStringLiteral("guideimage"), QStringLiteral("stisample"),
                                      QStringLiteral("drapesmith"), QStringLiteral("material")};
    return names;
}

bool IsSameFolder(const QString& a, const QString& b) { return SamePath(a, b); }

bool IsBinFolder(const QString& path, const QString& binDir, const QString& name) {
    return SamePath(path, Under(binDir, name));
}

bool IsReservedBinFolder(const QString& path, const QString& binDir) {
    return std::any_of(ReservedBinFolders().begin(), ReservedBinFolders().end(),
                       [&](const QString& name) { return IsBinFolder(path, binDir, name); });
}

// The reserved names are held back just when the root is the Bin folder itself; under another root
// a folder called material is an ordinary source. With Coats, Style and Detail in Bin, the Sources
// purpose gives Style, Coats and another purpose gives Coats alone.
QStringList SourceFolders(const QString& root, const QString& binDir, TListPurpose purpose) {
    QStringList names;
    const bool underBin = IsSameFolder(root, binDir);
    QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (underBin && SameName(name, QStringLiteral("style"))) {
            if (purpose == TListPurpose::Sources)
                names.push_front(name);
            continue;
        }
        if (underBin && ReservedBinFolders().contains(name.toLower()))
            continue;
        names.push_back(name);
    }
    return names;
}

// Keeps a joined path directly below its root by refusing separators and dot steps. Two dots are
// looked for anywhere in the name, so a..b is refused as well.
bool IsPlainFolderName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral("..")) && name != u".";
}

TFolderResult CreateSourceFolder(const QString& root, const QString& name) {
    if (name.isEmpty())
        return {kTextNoName, {}};
    if (!IsPlainFolderName(name))
        return {kTextUnsafeName, {}};
    const QString target = Under(root, name);
    if (QFileInfo(target).isDir())
        return {kTextExists, {}};
    TFolderResult result;
    result.failed = CreateCategoryTree(target);
    if (!result.failed.isEmpty())
        result.text = kTextTreeIncomplete;
    return result;
}

// Confirmation comes last, so the user is not asked about a rename already ruled out. A text of -1
// stands for two cases: a target that would be Bin's own style folder, and a declined
// confirmation.
TFolderResult RenameSourceFolder(const QString& root, const QString& binDir, const QString& oldName,
                                 const QString& newName, const std::function<bool()>& confirm) {
    if (newName.isEmpty())
        return {kTextNoName, {}};
    if (!IsPlainFolderName(newName) || !IsPlainFolderName(oldName))
        return {kTextUnsafeName, {}};
    const QString from = Under(root, oldName), to = Under(root, newName);
    if (QFileInfo(to).exists())
        return {kTextExists, {}};
    if (IsBinFolder(to, binDir, QStringLiteral("style")))
        return {-1, {}};
    if (IsReservedBinFolder(to, binDir))
        return {kTextReservedName, {}};
    if (!confirm())
        return {-1, {}};
    if (!QDir().rename(from, to))
        return {kTextRenameFailed, {from}};
    return {};
}

// Appends to both lists without clearing them and puts a folder ahead of its contents. The
// iterator stays on one level and the recursion goes down; the starting folder itself is not
// listed.
void CollectFolderTree(const QString& folder, QStringList& folders, QStringList& files) {
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // A link is removed as itself: what it points at lies outside the tree.
        if (info.isDir() && !info.isSymLink()) {
            folders.push_back(info.filePath());
            CollectFolderTree(info.filePath(), folders, files);
        } else {
            files.push_back(info.filePath());
        }
    }
}

// Deletes bottom up, since rmdir takes only empty folders: files, then inner folders, then the
// folder itself. A failure does not stop the run, so if the file A/k/p/f cannot be removed, the
// failed list holds f, p, k and A.
TFolderResult DeleteSourceFolder(const QString& root, const QString& binDir, const QString& name,
                                 const std::function<bool()>& confirm,
                                 const std::function<bool(const QString&)>& removeFile) {
    if (!IsPlainFolderName(name))
        return {kTextUnsafeName, {}};
    const QString target = Under(root, name);
    const QFileInfo info(target);
    // A link to a folder is reported as missing, so that the tree it points at is not emptied.
    if (!info.isDir() || info.isSymLink())
        return {kTextMissing, {}};
    if (IsBinFolder(target, binDir, QStringLiteral("style")))
        return {kTextStyleKept, {}};
    if (IsReservedBinFolder(target, binDir))
        return {kTextReservedKept, {}};
    if (!confirm())
        return {-1, {}};
    QStringList folders, files;
    CollectFolderTree(target, folders, files);
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    TFolderResult result;
    for (auto f = files.crbegin(); f != files.crend(); ++f)
        if (!(removeFile ? removeFile(*f) : QFile::remove(*f)))
            result.failed.push_back(*f);
    // Deepest first: a folder sorts before the folders inside it.
    for (auto d = folders.crbegin(); d != folders.crend(); ++d)
        if (!QDir().rmdir(*d))
            result.failed.push_back(*d);
    if (!QDir().rmdir(target))
        result.failed.push_back(target);
    if (!result.failed.isEmpty())
        result.text = kTextNotRemoved;
    return result;
}

// Counts from the end of the path, so the depth of the root does not matter: for
// D:/Lib/A/Coat/Bitmap/Front/s.bmp and the name B, the fifth part from the end, A, becomes B. Both
// transfers pass over a file whose result is empty.
QString MakeTargetPath(const QString& filePath, const QString& targetFolderName) {
    QStringList parts = QDir::cleanPath(filePath).split(QLatin1Char('/'));
    // root (at least one component), source, category, kind, part, file name.
    if (parts.size() < 6 || !IsPlainFolderName(targetFolderName))
        return QString();
    parts[parts.size() - 5] = targetFolderName;
    return parts.join(QLatin1Char('/'));
}

// A file is copied without a question when its target is free and the target's folder exists.
// Otherwise ask gets 20 for a missing folder or 21, and an all answer is remembered separately for
// each, so agreeing to create folders does not also agree to replace files.
TTransferResult CopyStyleFiles(const QString& currentName, const QString& targetName, const QStringList& files,
                               const TFileQuestion& ask) {
    TTransferResult result;
    // Two empty names are equal, so this test needs a filled current name to let them end with
    // text 26.
    if (!currentName.isEmpty() && SameName(currentName, targetName))
        result.text = 25;
    else if (currentName.isEmpty())
        result.text = 26;
    else if (targetName.isEmpty())
        result.text = 27;
    else if (!IsPlainFolderName(targetName))
        result.text = kTextUnsafeName;
    if (result.text != 0)
        return result;
    int folderAnswer = 0, existsAnswer = 0;
    for (const QString& file : files) {
        const QString target = MakeTargetPath(file, targetName);
        if (target.isEmpty())
            continue;
        if (!QFileInfo::exists(target) && FolderOfFileExists(target) && platform::CopyFileAtomically(file, target)) {
            result.transferred = true;
            continue;
        }
        const bool missingFolder = !FolderOfFileExists(target);
        int& remembered = missingFolder ? folderAnswer : existsAnswer;
        const int answer = remembered == kAnswerAll ? kAnswerAll : ask(target, missingFolder ? 20 : 21);
        if (answer != kAnswerAll && answer != kAnswerYes) {
            if (answer == kAnswerCancel) {
                result.cancelled = missingFolder;
                break;
            }
            continue;
        }
        remembered = answer;
        // An existing target is replaced only once the whole copy is written.
        if (missingFolder)
            QDir().mkpath(QFileInfo(target).path());
        if (platform::CopyFileAtomically(file, target))
            result.transferred = true;
        else
            result.failed.push_back(target);
    }
    return result;
}

// Follows the pattern of CopyStyleFiles, but with a single question, 21, and one remembered
// answer. Files already moved stay moved when the user cancels.
TTransferResult MoveStyleFiles(const QString& root, const QString& binDir, const QString& currentName,
                               const QString& targetName, const QStringList& files, const TFileQuestion& ask) {
    TTransferResult result;
    const QString source = Under(root, currentName);
    if (!currentName.isEmpty() && SameName(currentName, targetName))
        result.text = 34;
    else if (currentName.isEmpty())
        result.text = 35;
    else if (targetName.isEmpty())
        result.text = 36;
    else if (std::any_of(kMoveKeptFolders, kMoveKeptFolders + 4,
                         [&](const char* name) { return IsBinFolder(source, binDir, QLatin1String(name)); }))
        result.text = 37;
    else if (!IsPlainFolderName(targetName))
        result.text = kTextUnsafeName;
    if (result.text != 0)
        return result;
    int answerKept = 0;
    for (const QString& file : files) {
        const QString target = MakeTargetPath(file, targetName);
        if (target.isEmpty())
            continue;
        // A move never overwrites by itself.
        if (!QFileInfo::exists(target) && QFile::rename(file, target)) {
            result.transferred = true;
            continue;
        }
        const int answer = answerKept == kAnswerAll ? kAnswerAll : ask(target, 21);
        if (answer == kAnswerCancel)
            break;
        if (answer != kAnswerAll && answer != kAnswerYes)
            continue;
        answerKept = answer;
        // QFile::rename does not replace an existing file, so the old target has to go first.
        if (!QFile::remove(target))
            continue;
        if (QFile::rename(file, target))
            result.transferred = true;
        else
            result.failed.push_back(target);
    }
    return result;
}

} // namespace stylefolders
