// A folder from outside as the file manager lists it: the input is a filter
// list ("description|mask|..."), a NUL, file names one a line, a NUL, and the
// bytes every named file holds. The folder is listed through each mask, its
// rows made, and each file's version mark, picture thumbnail and work-area
// library picture read as the large-icon view reads them.
#include "FuzzSupport.h"

#include "files/core/FileListing.h"
#include "files/core/Thumbnails.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {

// `line`: where the check stands, told before the abort.
void Check(bool ok, int line) {
    if (ok) return;
    std::fprintf(stderr, "FileManagerFuzz.cpp:%d: check failed\n", line);
    std::abort();
}

// The input up to the next NUL (or its end), taken from `bytes`.
QByteArray TakePart(QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    const QByteArray part = end < 0 ? bytes : bytes.left(end);
    bytes = end < 0 ? QByteArray() : bytes.mid(end + 1);
    return part;
}

// A name a folder can hold; none for one it cannot.
QString FileName(const QByteArray& line) {
    QString name = QString::fromUtf8(line).left(64);
    name.remove(u'/');
    return name == QStringLiteral(".") || name == QStringLiteral("..") ? QString() : name;
}

QString FreshFolder() {
    QDir folder(fuzzsupport::ScratchDir() + QStringLiteral("/listing"));
    folder.removeRecursively();
    QDir().mkpath(folder.path());
    return folder.path();
}

void CheckFile(const QString& path) {
    const int version = NativeFileVersion(path);
    Check(version >= 0 && version <= 0xFFFF, __LINE__);
    const TThumbnail thumbnail = MakePictureThumbnail(path, std::uint64_t(16) << 20);
    // A picture above the limit is not decoded.
    Check(!thumbnail.tooLarge || thumbnail.picture.isNull(), __LINE__);
    if (!thumbnail.picture.isNull())
        Check(std::int64_t(thumbnail.picture.width()) * thumbnail.picture.height() * 4 <= std::int64_t(16) << 20, __LINE__);
    const QImage tag = WorkAreaLibraryTag(path);
    Check(tag.isNull() || tag.size() == QSize(80, 100), __LINE__);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString filters = QString::fromUtf8(TakePart(bytes));
    const QList<QByteArray> lines = TakePart(bytes).split('\n');
    const QString folder = FreshFolder();
    int made = 0;
    for (const QByteArray& line : lines) {
        const QString name = FileName(line);
        if (name.isEmpty() || made == 8) continue;
        QFile file(folder + u'/' + name);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes), ++made;
    }
    const std::vector<TFilterEntry> entries = ParseFilterList(filters);
    for (std::size_t i = 0; i < entries.size() && i < 16; ++i) {
        (void)MaskExtension(entries[i].mask);
        Check(ListFolderNames(folder, entries[i].mask, QStringLiteral("a")).size() <= made, __LINE__);
    }
    const QStringList names = ListFolderNames(folder, QStringLiteral("*.*"), QString());
    Check(names.size() <= made, __LINE__);
    for (const TFileRow& row : MakeFileRows(folder, names)) {
        Check(names.contains(row.name) && row.size == bytes.size(), __LINE__);
        CheckFile(folder + u'/' + row.name);
    }
    return 0;
}
