/*
 * Keeps motifs as numbered files in a working folder and moves them between that folder and
 * library files. Merging looks at a library's first bytes and takes either the old-version loader
 * or the archive reader; both write files such as motive12.tex, numbered after those already
 * there. Saving goes the other way: it draws a preview of the thumbnails, stores it as tag.bmp
 * beside the motifs, packs the files in memory and writes the result atomically. The selection and
 * the thumbnails come from callbacks, which may be unset.
 */
#include "tools/motif/core/MotifLibrary.h"

#include "platform/AtomicSave.h"
#include "shell/core/StartupFiles.h"
#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/FileKind.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/UserFolders.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {
constexpr int kTagWidth = 80;
constexpr int kTagHeight = 100;
constexpr std::uint16_t kOldLibraryVersion = 300;

// One motif of an old-version library while it is converted.
struct SMotifItem {
    SelvanFileHeader Header;
    TPalette Palette;
    TSelvanBitmap Tag;
    TUnionBitmap Image;
};

// The blank preview, 80 x 100 with three bytes a pixel in red, green, blue order. The old-version
// loader writes its rows into TagBitmap relying on this size and order.
QImage WhiteTag() {
    QImage tag(kTagWidth, kTagHeight, QImage::Format_RGB888);
    tag.fill(Qt::white);
    return tag;
}
} // namespace

// Case-sensitive, and it tests the prefix alone: "motives.txt" passes here although MotifNumber
// finds no number in it.
bool IsMotifFileName(const QString& name) { return name.startsWith(QLatin1String("motive")); }

// Gives 12 for "motive12.tex" and -1 for a name without a plain number, such as "motive.tex",
// "motive1.2.tex" or "motive-3.tex". The 6 is the length of "motive".
int MotifNumber(const QString& path) {
    const QString name = QFileInfo(path).completeBaseName();
    if (!IsMotifFileName(name))
        return -1;
    bool ok = false;
    const int number = name.mid(6).toInt(&ok);
    return ok && number >= 0 ? number : -1;
}

// One past the highest number in use, and at least `from`; gaps are not filled. With motive0 and
// motive7 present and `from` 3 the answer is 8. Hidden files count too, as their numbers are taken
// all the same. The INT_MAX test keeps n + 1 from overflowing.
int TMotifLibrary::NextMotifNumber(int from) const {
    int next = std::max(from, 0);
    for (const QString& name : QDir(MotifFolder).entryList(QDir::Files | QDir::Hidden))
        if (const int n = MotifNumber(name); n >= 0 && n < INT_MAX)
            next = std::max(next, n + 1);
    return next;
}

namespace {
// The motifs are worked on in the process's private temporary folder; none when it cannot be made.
QString MotifWorkFolder() {
    const QString temp = platform::ProcessTempDir();
    return temp.isEmpty() ? QString() : platform::JoinPath(temp, QStringLiteral("Motive"));
}
} // namespace

// MotifFolder stays empty when there is no private temporary folder; RenameNCopyData then fails at
// its mkpath.
TMotifLibrary::TMotifLibrary()
    : LibraryFolder(platform::JoinPath(AppDataDir, QStringLiteral("Motive"))),
      MotifFolder(MotifWorkFolder()), TagBitmap(WhiteTag()) {}

QString TMotifLibrary::DefaultLibraryPath() const { return platform::JoinPath(LibraryFolder, QStringLiteral("Default.mtl")); }

QString TMotifLibrary::MotifPath(int number, const QString& extension) const {
    return platform::JoinPath(MotifFolder, QStringLiteral("motive%1.%2").arg(number).arg(extension));
}

// One pass over a folder, with the work chosen by `mode`: 1 deletes its files, 2 counts the
// motifs, 3 copies them into the working folder under new numbers, 4 appends their names to
// `list`. Modes 2 and 3 return a count, the others 0. Mode 1 does not look at names, so it removes
// whatever files the folder holds, hidden and system ones included.
int TMotifLibrary::SearchFilesInDirectory(const QString& folder, int mode, QStringList* list) {
    const QDir dir(folder);
    // A folder relative to wherever the program was started is none of ours:
    // without a private temporary folder its files are the user's.
    if (folder.isEmpty() || QDir::isRelativePath(folder) || !dir.exists())
        return 0;
    int count = 0, first = 0;
    // In the order the file system lists them; sub-folders are not entered.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        const QString name = file.fileName();
        switch (mode) {
        case 1:
            QFile::remove(file.filePath());
            break;
        case 2:
            if (IsMotifFileName(name))
                ++count;
            break;
        case 3:
            if (IsMotifFileName(name)) {
                // Fixed at the first motif, since the copies made here would themselves raise the
                // next free number. Later motifs take first + 1, first + 2 and so on.
                if (count == 0)
                    first = NextMotifNumber(MotifCount);
                // A number taken already keeps its motif.
                if (const QString target = MotifPath(first + count, file.suffix()); !QFileInfo::exists(target))
                    platform::CopyFileAtomically(file.filePath(), target);
                ++count;
            }
            break;
        case 4:
            if (IsMotifFileName(name) && list)
                list->append(name);
            break;
        default:
            break;
        }
    }
    return mode == 2 || mode == 3 ? count : 0;
}

// Tells the formats apart by content, not by file name. "SV" with version 300 and a 24 at byte 16
// goes to the old-version loader, "SV" with a version above the current one is refused, and
// anything else is tried as an archive. A file shorter than the header already fails at the read.
bool TMotifLibrary::MergeMotifLibraryFile(const QString& fileName) {
    LOG_SCOPE("");
    bool ok = false;
    std::uint32_t code = 0;
    if (!QFileInfo(fileName).isFile()) {
        code = ERR_FILE_MISSING;
    } else {
        platform::TFile file;
        std::uint8_t head[SELVAN_HEADER_SIZE];
        if (!file.Open(fileName, platform::TFileMode::Read)) {
            code = ERR_FILE_OPEN;
        } else if (!file.Read(head, sizeof head)) {
            code = ERR_FILE_READ;
        } else {
            // Closed before the loaders run, as they open the file again by its name.
            file.Close();
            const bool sv = head[0] == 'S' && head[1] == 'V';
            const std::uint16_t version = platform::GetLE16(head + 2);
            if (sv && version == kOldLibraryVersion && platform::GetLE16(head + 16) == 24)
                ok = Load_OldVersion_MotiveFile(fileName);
            else if (sv && version > SELVAN_CURRENT_VERSION)
                ok = false;   // a newer program's file: refused, not logged
            else
                ok = RenameNCopyData(fileName);
        }
    }
    if (code != 0)
        WRITE_EXCEPTION_LOG(code);
    LibraryChanged = ok;
    if (!ok)
        ShowErrorMessage(ERR_MEMORY);
    return ok;
}

bool TMotifLibrary::RenameNCopyData(const QString& archive) {
    LOG_SCOPE("");
    // The library file is read where it is: it is never renamed, so a failure
    // or a crash cannot leave the user's file under another name.
    if (!QDir().mkpath(MotifFolder))
        return false;
    int copied = 0;
    // Taken once before anything is written. If it is 8, the archive's motifs become motive8,
    // motive9 and so on in archive order, whatever numbers they had there.
    const int first = NextMotifNumber(MotifCount);
    std::vector<char> buffer(1 << 16);
    const bool read = ReadMotifArchive(
        archive,
        [&](const QString& extension, const TEntryReader& entry) {
            // Each motif is written whole or not at all.
            const QString path = MotifPath(first + copied, extension);
            const bool ok = platform::SaveFileAtomically(path, [&](platform::TFile& out) {
                for (;;) {
                    const std::int64_t got = entry(buffer.data(), std::int64_t(buffer.size()));
                    // 0 is the entry's end and completes the file; -1 is a damaged entry and makes
                    // the save fail, which ends the whole reading.
                    if (got <= 0)
                        return got == 0;
                    if (!out.Write(buffer.data(), std::size_t(got)))
                        return false;
                }
            });
            if (!ok)
                return false;
            // Counted after a successful save, so the numbers given out have no gaps.
            ++copied;
            return true;
        },
        Limits);
    return read;
}

// Reads a library whose parts follow each other without an index: header, motif count, palette,
// depth, the preview's rows, then the motifs as complete design files. The reads must keep this
// order, as each one starts where the last ended. The motifs are collected in memory first and
// written once the library file is closed.
bool TMotifLibrary::Load_OldVersion_MotiveFile(const QString& fileName) {
    LOG_SCOPE("");
    const std::int8_t kind = GetFileKind(QLatin1Char('.') + QFileInfo(fileName).suffix());
    std::vector<std::unique_ptr<SMotifItem>> items;
    std::uint32_t kept = 0;
    bool ok = false;
    {
        platform::TFile file;
        std::uint8_t head[SELVAN_HEADER_SIZE];
        std::uint16_t count = 0, depth = 0;
        if (!QFileInfo(fileName).isFile()) {
            WRITE_EXCEPTION_LOG(ERR_FILE_MISSING);
        } else if (!file.Open(fileName, platform::TFileMode::Read)) {
            WRITE_EXCEPTION_LOG(ERR_FILE_OPEN);
        } else if (!file.Read(head, sizeof head) || !file.ReadU16(count)) {
            WRITE_EXCEPTION_LOG(ERR_FILE_READ);
        } else {
            const std::uint16_t version = platform::GetLE16(head + 2);
            TPalette palette;
            std::vector<std::uint8_t> rows(std::size_t(kTagWidth) * 3 * kTagHeight);
            // The palette and the depth are read to get past them; each motif brings a palette of
            // its own. The rows after them take 80 x 3 x 100 = 24,000 bytes.
            if (!palette.LoadFromHandle(file, version < SELVAN_PALETTE2_VERSION ? 1 : 2) || !file.ReadU16(depth) ||
                !file.Read(rows.data(), rows.size())) {
                WRITE_EXCEPTION_LOG(ERR_FILE_READ);
            } else {
                // The rows are in the bitmap's own order, blue first; top row first.
                for (int y = 0; y < kTagHeight; ++y) {
                    uchar* line = TagBitmap.scanLine(y);
                    const std::uint8_t* source = rows.data() + std::size_t(y) * kTagWidth * 3;
                    for (int x = 0; x < kTagWidth; ++x) {
                        // Swaps the first and third byte of each pixel: blue, green, red 10, 20,
                        // 30 in the file becomes red, green, blue 30, 20, 10 in the image.
                        line[3 * x] = source[3 * x + 2];
                        line[3 * x + 1] = source[3 * x + 1];
                        line[3 * x + 2] = source[3 * x];
                    }
                }
                ok = true;
                for (int i = 0; i < count; ++i) {
                    auto item = std::make_unique<SMotifItem>();
                    const std::uint32_t result =
                        LoadFromSelvanFile(file, item->Palette, item->Header, &item->Tag, false, kind, &item->Image);
                    // Without an index the start of the next motif is unknown after a failure, so
                    // the loop ends here. The motifs before it stay in `items`, and the code is
                    // kept for the message below.
                    if (result != 0) {
                        kept = result;
                        ok = false;
                        break;
                    }
                    items.push_back(std::move(item));
                }
            }
        }
    }
    // The motifs read are written even after a failed read, after the motifs already there.
    if (!items.empty())
        QDir().mkpath(MotifFolder);
    // Asked after the folder is made and before the first write. The numbers then follow from the
    // position in `items`.
    const int first = NextMotifNumber(0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SMotifItem& item = *items[i];
        // The depth in the motif's own header picks the extension: 8 bits gives "tex", any other
        // depth "tfc".
        const QString path = MotifPath(first + int(i), item.Header.BitsPerPixel == 8 ? QStringLiteral("tex") : QStringLiteral("tfc"));
        const TSelvanRect rect{0, 0, item.Image.Width, item.Image.Height};
        if (!platform::SaveFileAtomically(path, [&](platform::TFile& out) {
                return SaveToSelvanFile(out, item.Palette, item.Header, item.Tag, &item.Image, &rect);
            }))
            WRITE_EXCEPTION_LOG(ERR_FILE_WRITE);
    }
    // A library from a newer program gets its own message; other read failures share the general
    // one.
    if (!ok)
        ShowErrorMessage(kept == ERR_NEWER_VERSION ? ERR_NEWER_VERSION : ERR_MEMORY);
    return ok;
}

// A default library that cannot be merged is set aside under a name made with "Error" and today's
// date. The result is true in either case, and a missing file is no failure: the library just
// starts empty.
bool TMotifLibrary::LoadDefaultData() {
    LOG_SCOPE("");
    const QString path = DefaultLibraryPath();
    if (QFileInfo(path).isFile() && !MergeMotifLibraryFile(path))
        SetAsideDamagedFile(path, QStringLiteral("Error"), QDate::currentDate());
    DefaultLoaded = true;
    return true;
}

std::uint32_t TMotifLibrary::DefaultSave() {
    LOG_SCOPE("");
    // Nothing counted this run: the library on disk stays as it is.
    if (MotifCount == 0)
        return 0;
    // Makes the save below pass over the selection, so the default library gets the whole working
    // folder.
    SaveWholeLibrary = true;
    // Written atomically: a failed write leaves the previous library whole.
    return SaveMotifLibraryFile(LibraryFolder, QFileInfo(DefaultLibraryPath()).fileName());
}

// Packs either the selected motifs or, with no selection or with SaveWholeLibrary set, all files
// of the working folder. Returns 0 or the error code. The archive is finished in memory before the
// target is touched, so a motif that cannot be read leaves an existing library as it was.
std::uint32_t TMotifLibrary::SaveMotifLibraryFile(const QString& folder, const QString& name) {
    LOG_SCOPE("");
    QStringList files;
    const auto selected = !SaveWholeLibrary && SelectedMotifs ? SelectedMotifs() : std::vector<std::pair<QString, QImage>>();
    QDir().mkpath(MotifFolder);
    if (!selected.empty()) {
        std::vector<QImage> thumbnails;
        for (const auto& [path, thumbnail] : selected) {
            files << path;
            thumbnails.push_back(thumbnail);
        }
        DrawTag(thumbnails);
        SaveTag();
        files << platform::JoinPath(MotifFolder, QStringLiteral("tag.bmp"));
    } else {
        // Has to come before the listing, so that the fresh tag.bmp is among the files packed.
        MakeTagFile();
        // Sorted as text, so motive10 comes before motive2. A later merge numbers the motifs in
        // this archive order.
        for (const QFileInfo& file : QDir(MotifFolder).entryInfoList(QDir::Files, QDir::Name))
            files << file.filePath();
    }
    QByteArray archive;
    QString error;
    // A folder that cannot be made is told by the save, with the system's reason.
    QDir().mkpath(folder);
    if (!MakeMotifArchive(files, archive, &error) ||
        !platform::SaveBytesAtomically(platform::JoinPath(folder, name), archive, &error)) {
        WRITE_EXCEPTION_LOG(ERR_FILE_WRITE);
        return ERR_FILE_WRITE;
    }
    return 0;
}

void TMotifLibrary::MakeTagFile() {
    DrawTag(Thumbnails ? Thumbnails() : std::vector<QImage>());
    SaveTag();
}

void TMotifLibrary::DrawTag(const std::vector<QImage>& thumbnails) {
    // A square grid of k x k cells over the preview.
    const int count = int(thumbnails.size());
    // The smallest square grid that holds them all: 5 thumbnails give k = 3 and cells of 26 x 33.
    // With none, k becomes 1 to avoid dividing by zero, and the preview stays white.
    int k = int(std::ceil(std::sqrt(double(count))));
    if (k == 0)
        k = 1;
    const int w = kTagWidth / k, h = kTagHeight / k;
    TagBitmap = WhiteTag();
    QPainter painter(&TagBitmap);
    int x = 0, y = 0;
    for (const QImage& thumbnail : thumbnails) {
        // Each thumbnail is first laid on a white 80 x 100 sheet, then the sheet is scaled to the
        // cell. A smaller thumbnail thus keeps a white margin and a larger one is cut off.
        QImage scratch = WhiteTag();
        {
            QPainter cell(&scratch);
            cell.drawImage(0, 0, thumbnail);
        }
        painter.drawImage(QRect(x, y, w, h), scratch);
        x += w;
        // Starts a new row when another cell would not fit. With cells 26 wide, x runs 0, 26, 52,
        // and at 78 the next would end at 104, past 80.
        if (x + w > kTagWidth) {
            y += h;
            x = 0;
        }
    }
}

bool TMotifLibrary::SaveTag() {
    // A scratch file of the working folder, archived with the motifs.
    const QString path = platform::JoinPath(MotifFolder, QStringLiteral("tag.bmp"));
    // Removes the preview of an earlier save first, so a failed write does not leave an outdated
    // one to be packed.
    QFile::remove(path);
    return TagBitmap.save(path, "BMP");
}
