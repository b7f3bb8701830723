/*
 * Finds detail files in a folder tree of source, garment kind and part, and keeps the chosen root
 * and source folder in an ini file. ReadDetailSettings gives a root and a directory, SourceFolders
 * lists the sources under a root, and Scan fills the library from one of them. Scan stores
 * relative folders in its entries, so PathOf and FolderOf depend on the Folder it set last.
 */
#include "style/core/GarmentDetailLibrary.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <array>

namespace garmentdetail {

namespace {

const QString kSection = QStringLiteral("CombiDetail");

QStringList SubFolders(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

bool IsDetailFile(const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("sty") || suffix == QLatin1String("tfc");
}

} // namespace

QString GarmentKindFolder(int code) {
    static const std::array<const char*, 13> kinds = {"coat", "jacket", "jumper",   "knit",   "pants",
                                                      "shirts", "top",  "vest",     "onepiece", "blouse",
                                                      "skirt", "cape", "rompers"};
    // Codes count from 1, so 3 is index 2, jumper. Codes outside 1 to 13 other than 100 give an
    // empty string.
    if (code >= 1 && code <= 13)
        return QLatin1String(kinds[std::size_t(code - 1)]);
    return code == 100 ? QStringLiteral("acc") : QString();
}

QString PartFolderName(int part) {
    static const std::array<const char*, 7> parts = {"sleeve", "collar", "pocket", "button", "center", "belt", "etc"};
    return part >= 1 && part <= 7 ? QLatin1String(parts[std::size_t(part - 1)]) : QString();
}

// Ignores case in both names. Accessories are never fitted, even from a folder named like a
// fitting part.
bool IsFitPart(const QString& kind, const QString& part) {
    const QString p = part.toLower();
    return kind.toLower() != QLatin1String("acc") &&
           (p == QLatin1String("sleeve") || p == QLatin1String("collar") || p == QLatin1String("belt"));
}

QStringList SourceFolders(const QString& root, const QString& binFolder) {
    // Both paths are cleaned first, so a trailing slash or a redundant step does not make the same
    // folder look different.
    const bool bin = QDir::cleanPath(root).compare(QDir::cleanPath(binFolder), Qt::CaseInsensitive) == 0;
    QStringList out;
    for (const QString& name : SubFolders(root)) {
        if (name.startsWith(QLatin1Char('.')))
            continue;
        const QString lower = name.toLower();
        if (bin && lower == QLatin1String("detail")) {
            // Puts this folder ahead of the names already collected, so it leads the list whatever
            // the sort order.
            out.prepend(name);
            continue;
        }
        // These names are left out only directly under the program's own folder; under another
        // root they are ordinary sources.
        if (bin && (lower == QLatin1String("style") || lower == QLatin1String("guideimage") ||
                    lower == QLatin1String("stisample") || lower == QLatin1String("drapesmith")))
            continue;
        out.append(name);
    }
    return out;
}

void TDetailLibrary::Scan(const QString& sourceFolder) {
    Folder = sourceFolder;
    // Cleared before the empty test, so scanning an empty name leaves an empty library and not the
    // previous one's entries.
    Kinds.clear();
    if (sourceFolder.isEmpty())
        return;
    for (const QString& kindName : SubFolders(sourceFolder)) {
        TDetailKind kind{kindName, {}};
        const QString kindPath = QDir(sourceFolder).filePath(kindName);
        for (const QString& partName : SubFolders(kindPath)) {
            TDetailPart part{partName, kindName, {}};
            const QStringList files =
                QDir(QDir(kindPath).filePath(partName)).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& f : files)
                if (IsDetailFile(f))
                    part.Files.push_back({f, kindName + QLatin1Char('/') + partName});
            kind.Parts.push_back(std::move(part));
        }
        Kinds.push_back(std::move(kind));
    }
}

QString TDetailLibrary::PathOf(const TDetailFile& file) const {
    return QDir(QDir(Folder).filePath(file.Folder)).filePath(file.FileName);
}

QString TDetailLibrary::FolderOf(const TDetailPart& part) const {
    // Path holds the kind's folder name, as Scan sets it, so the result is source, kind, part.
    return QDir(QDir(Folder).filePath(part.Path)).filePath(part.Name);
}

int FindFolder(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool IsStyleDetail(const QString& fileName) { return fileName.endsWith(QLatin1String(".sty")); }

TDetailSettings ReadDetailSettings(const QString& styleIni, const QString& binFolder) {
    platform::TIniFile ini(styleIni);
    TDetailSettings s{ini.ReadString(kSection, QStringLiteral("RootPath"), binFolder),
                      ini.ReadString(kSection, QStringLiteral("Directory"), QString())};
    // An empty Directory is tested on its own, because joined to the root it would name the root
    // itself, which does exist.
    if (!QFileInfo(QDir(s.RootPath).filePath(s.Directory)).isDir() || s.Directory.isEmpty()) {
        // The root is repaired first, so the directory is then tested against the root that will
        // be used: one that also exists under binFolder is kept. Each replaced value is written
        // back, so the next read finds it.
        if (!QFileInfo(s.RootPath).isDir()) {
            s.RootPath = binFolder;
            WriteDetailRoot(styleIni, s.RootPath);
        }
        if (!s.Directory.isEmpty() && !QFileInfo(QDir(s.RootPath).filePath(s.Directory)).isDir()) {
            s.Directory.clear();
            WriteDetailDirectory(styleIni, s.Directory);
        }
    }
    return s;
}

void WriteDetailDirectory(const QString& styleIni, const QString& name) {
    platform::TIniFile(styleIni).WriteString(kSection, QStringLiteral("Directory"), name);
}

void WriteDetailRoot(const QString& styleIni, const QString& root) {
    platform::TIniFile(styleIni).WriteString(kSection, QStringLiteral("RootPath"), root);
}

} // namespace garmentdetail
