/*
 * Lists a folder's illustration files and reads a small entry with a preview image from each. The
 * paths are sorted first, and a path's position in that list becomes the index its entry carries.
 * Reading is spread over Qt's global thread pool; one variant hands results over as they come, the
 * other collects them and blocks until the last has arrived.
 */
#include "style/core/IllustListing.h"

#include "platform/File.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <cstring>

namespace illustlist {

QStringList ListIllustFiles(const QString& folder) {
    const QDir dir(folder);
    QStringList paths;
    // Hidden and system files are asked for explicitly, as QDir would leave them out; its own
    // sorting is off because the collator decides the order below.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted))
        if (info.suffix().compare(u"sti", Qt::CaseInsensitive) == 0)
            paths.push_back(info.filePath());
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(paths.begin(), paths.end(), [&](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
    return paths;
}

QImage TagImage(const std::vector<std::uint8_t>& preview) {
    QImage tag(stylefile::kPreviewWidth, stylefile::kPreviewHeight, QImage::Format_BGR888);
    tag.fill(Qt::white);
    if (std::int64_t(preview.size()) < stylefile::kPreviewBytes)
        return tag;
    const int rowBytes = stylefile::kPreviewWidth * 3;
    // Copied row by row because QImage aligns its scan lines, so its rows need not lie back to
    // back like those of the preview.
    for (int y = 0; y < stylefile::kPreviewHeight; ++y)
        std::memcpy(tag.scanLine(y), preview.data() + std::size_t(y) * std::size_t(rowBytes), std::size_t(rowBytes));
    return tag;
}

std::optional<TIllustEntry> ReadIllustEntry(const QString& path, int index) {
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen())
        return std::nullopt;
    std::int32_t version = 0;
    const stylefile::TIllustFileHeader header = stylefile::ReadIllustFileHeader(file, version);
    // Only a header the reader took stands for the file (its text as stored).
    const bool read = version == 100 || version >= 200;
    if (!read || !stylefile::IsListedIllustration(header))
        return std::nullopt;
    TIllustEntry entry;
    entry.fileName = QFileInfo(path).fileName();
    entry.fullPath = path;
    entry.index = index;
    // The preview starts right behind the header, whose size depends on the version.
    const std::int64_t at = version == 100 ? stylefile::kOldIllustHeaderSize : stylefile::kIllustHeaderSize;
    // A short file keeps its entry with a blank tag.
    std::vector<std::uint8_t> preview(static_cast<std::size_t>(stylefile::kPreviewBytes));
    // Emptying the buffer makes TagImage return its white picture; the zeroed or half-filled bytes
    // would otherwise show as black.
    if (!file.Seek(at) || !file.Read(preview.data(), preview.size()))
        preview.clear();
    entry.tag = TagImage(preview);
    return entry;
}

void ReadIllustEntriesOnPool(const QStringList& paths, const TEntryRead& read) {
    // The callback and path are captured by value, since this function returns without waiting for
    // the tasks.
    for (int i = 0; i < paths.size(); ++i)
        QThreadPool::globalInstance()->start([read, path = paths[i], i] { read(i, ReadIllustEntry(path, i)); });
}

std::vector<TIllustEntry> ReadIllustEntries(const QStringList& paths) {
    // One slot per path, sized up front: workers write to different elements, so they need no lock
    // and the list order survives.
    std::vector<std::optional<TIllustEntry>> read(std::size_t(paths.size()));
    QSemaphore done;
    ReadIllustEntriesOnPool(paths, [&read, &done](int i, std::optional<TIllustEntry> entry) {
        read[std::size_t(i)] = std::move(entry);
        done.release();
    });
    // Waits for one release per path. The callback refers to the locals above, so returning
    // earlier would leave workers writing to dead objects.
    done.acquire(int(paths.size()));
    std::vector<TIllustEntry> entries;
    // Left-out files close up here, so an entry's place in the result can be lower than its index.
    for (auto& e : read)
        if (e)
            entries.push_back(std::move(*e));
    return entries;
}

} // namespace illustlist
