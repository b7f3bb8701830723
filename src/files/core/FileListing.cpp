/*
 * Sorts file names into the window's kind numbers and turns a folder into rows of text for
 * display. One extension table underlies the kinds of rows and reads, with GetFileKind asked first
 * when a file is to be read. For a listing, the caller's filter text becomes entries, the mask of
 * one of them picks the names, which are then sorted, and each readable name becomes a row.
 * Nothing is kept between calls, so a listing shows the folder as it was when asked.
 */
#include "files/core/FileListing.h"

#include "foundation/core/NumberText.h"
#include "image/FileKind.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace {

struct TKindName {
    const char* extension;
    int kind;
};

// Extensions stand in lower case because the lookup compares exactly. 19 to 21 and 27 have no
// entry: they share an extension with a plain kind, and SaveKind chooses them by the filter.
constexpr TKindName kWindowKinds[] = {
    {".tex", 1},  {".tfc", 2},  {".wea", 3},  {".wav", 4},  {".knt", 5},  {".vst", 6},  {".bmp", 7},
    {".jpg", 8},  {".pct", 9},  {".pcx", 10}, {".png", 11}, {".psd", 12}, {".ras", 13}, {".tga", 14},
    {".tif", 15}, {".eps", 16}, {".dxf", 17}, {".svg", 18}, {".*", 22},   {".t3d", 26}, {".n3d", 28},
    {".cmb", 29}, {".jqd", 30}, {".stp", 31}, {".mcw", 32}, {".mtl", 33}, {".wal", 34},
};

// Runs from the last dot, dot included: Rose.v2.TEX gives .tex. A name without a dot gives an
// empty text, which matches no table entry.
QString LowerSuffix(const QString& fileName) {
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot).toLower();
}

} // namespace

int FileManagerKind(const QString& extension) {
    for (const TKindName& entry : kWindowKinds)
        if (extension == QLatin1String(entry.extension)) return entry.kind;
    return 0;
}

int RowKindOfName(const QString& fileName) {
    const int kind = FileManagerKind(LowerSuffix(fileName));
    // The kinds after N3d count as unknown here: .n3d stays 28, while .cmb would be 29 and becomes
    // 0.
    return kind == fmkind::AllFiles || kind > fmkind::N3d ? 0 : kind;
}

// Kind and filter position must both fit: Tex at 18 becomes 19, but Tfc at 18 stays Tfc.
int SaveKind(int fileKind, int acceptedFilterIndex) {
    if (fileKind == fmkind::Tex && acceptedFilterIndex == 18) return fmkind::TexV10;
    if (fileKind == fmkind::Tfc && acceptedFilterIndex == 19) return fmkind::TfcV10;
    if (fileKind == fmkind::Vst && acceptedFilterIndex == 20) return fmkind::VstV10;
    if (fileKind == fmkind::T3d && acceptedFilterIndex == 1) return fmkind::T3dV10;
    return fileKind;
}

int ReadKind(const QString& fileName) {
    const QString extension = LowerSuffix(fileName);
    const int kind = GetFileKind(extension);
    if (kind != 0) return kind;
    // The reader's table has no 3D kinds; the window's does, and the design
    // window opens both.
    const int own = FileManagerKind(extension);
    return own == fmkind::T3d || own == fmkind::N3d ? own : 0;
}

// A kind that can be read is accepted for any caller, and so are three more; the last three each
// need one caller: .mtl passes with callerKind 7 and not with 6.
bool ReadAccepted(const QString& fileName, int callerKind) {
    if (ReadKind(fileName) != 0) return true;
    const int own = FileManagerKind(LowerSuffix(fileName));
    switch (own) {
    case fmkind::Cmb:
    case fmkind::Jqd:
    case fmkind::Stp: return true;
    case fmkind::Mcw: return callerKind == 6;
    case fmkind::Mtl: return callerKind == 7;
    case fmkind::Wal: return callerKind == 8;
    default: return false;
    }
}

std::vector<TFilterEntry> ParseFilterList(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('|'));
    std::vector<TFilterEntry> entries;
    // Parts are taken in pairs and a lone last one is left over: three parts give one entry. A
    // pair with an empty half is left out, so later entries move up one position.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty() && !parts[i + 1].isEmpty()) entries.push_back({parts[i], parts[i + 1]});
    return entries;
}

int FilterForDesign(const std::vector<TFilterEntry>& filters, int index, int designBits) {
    // Positions outside the list give an empty mask, so looking one before or after needs no range
    // check.
    const auto mask = [&](int i) {
        return i >= 0 && i < int(filters.size()) ? filters[std::size_t(i)].mask : QString();
    };
    const QLatin1String tex("*.tex"), tfc("*.tfc");
    if (designBits == 24 && mask(index) == tex && mask(index + 1) == tfc) return index + 1;
    if (designBits == 8 && mask(index) == tfc && mask(index - 1) == tex) return index - 1;
    return index;
}

QString MaskExtension(const QString& mask) {
    const int dot = mask.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : mask.mid(dot);
}

QStringList ListFolderNames(const QString& folder, const QString& mask, const QString& search) {
    QStringList names;
    if (folder.isEmpty()) return names;
    const QString extension = MaskExtension(mask).toLower();
    const bool all = extension == QLatin1String(".*");
    const QString needle = search.toLower();
    // Regular files only: no folders, no hidden files, no devices or sockets.
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        if (name.startsWith(QLatin1Char('.')) || !info.isFile()) continue;
        // Under *.* names without a dot pass as well; a mask that has no dot itself keeps just
        // those.
        if (!all && LowerSuffix(name) != extension) continue;
        if (!needle.isEmpty() && !name.toLower().contains(needle)) continue;
        names.append(name);
    }
    // Code-unit order: upper case before lower case.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    return names;
}

QString FileSizeText(qint64 bytes) {
    const double kilo = double(bytes) * 0.001;
    return ShownNumber(kilo, 'g', 15) + QStringLiteral("KB");
}

QString FileDateText(const QDateTime& local) {
    if (!local.isValid()) return QString();
    const QDate d = local.date();
    const QTime t = local.time();
    return QStringLiteral("%1-%2-%3  %4:%5").arg(d.year()).arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute());
}

QString PathInFolder(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

TFileRow MakeFileRow(const QFileInfo& info) {
    TFileRow row;
    row.name = info.fileName();
    row.size = info.size();
    row.sizeText = FileSizeText(row.size);
    row.typeText = LowerSuffix(row.name).toUpper();
    row.modified = info.lastModified().toLocalTime();
    row.dateText = FileDateText(row.modified);
    return row;
}

std::vector<TFileRow> MakeFileRows(const QString& folder, const QStringList& names,
                                   const std::function<void(int done)>& step) {
    std::vector<TFileRow> rows;
    rows.reserve(std::size_t(names.size()));
    int done = 0;
    for (const QString& name : names) {
        const QFileInfo info(PathInFolder(folder, name));
        // An unreadable file gets no row yet counts as done, so rows may be fewer than names and
        // an index into one need not fit the other.
        if (info.isReadable()) rows.push_back(MakeFileRow(info));
        if (step) step(++done);
    }
    return rows;
}

QString DiskSpaceText(const QString& folder) {
    const QStorageInfo storage(folder);
    const qint64 free = storage.isValid() ? storage.bytesAvailable() : 0;
    const qint64 total = storage.isValid() ? storage.bytesTotal() : 0;
    // The shift divides by 1048576 and drops the rest: 5000000 bytes show as 4. An invalid storage
    // shows 0 for both.
    return QStringLiteral("Current Free Spaces :  %1 M Bytes, Total Disk Spaces :  %2 M Bytes")
        .arg(free >> 20)
        .arg(total >> 20);
}
