#include "foundation/core/StatusSettings.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"

#include <QDir>
#include <algorithm>

namespace status {
namespace {

platform::TIniFile Open() { return platform::TIniFile(FileName()); }

QString S(const char* text) { return QString::fromLatin1(text); }

} // namespace

QString FileName() { return QDir(SettingsDir).filePath(QStringLiteral("status.ini")); }

int Read(const TIntKey& key) { return Open().ReadInteger(S(key.section), S(key.key), key.defaultValue); }
bool Read(const TBoolKey& key) { return Open().ReadBool(S(key.section), S(key.key), key.defaultValue); }
QString Read(const TTextKey& key) { return Open().ReadString(S(key.section), S(key.key), S(key.defaultValue)); }

bool Write(const TIntKey& key, int value) { return Open().WriteInteger(S(key.section), S(key.key), value); }
bool Write(const TBoolKey& key, bool value) { return Open().WriteBool(S(key.section), S(key.key), value); }
bool Write(const TTextKey& key, const QString& value) { return Open().WriteString(S(key.section), S(key.key), value); }

// The dialog's unit list runs Cm, Inch, Dot; the design windows count the other way.
int ImageUnitOfStored(int stored) { return stored == 0 ? 2 : stored == 1 ? 1 : 0; }
int StoredOfImageUnit(int unit) { return unit == 2 ? 0 : unit == 1 ? 1 : 2; }
int ReadImageUnit() { return ImageUnitOfStored(Read(MainImageUnit)); }
void WriteImageUnit(int unit) { Write(MainImageUnit, StoredOfImageUnit(unit)); }

TMainWindowSettings ReadMainWindowSettings() {
    LOG_SCOPE("");
    TMainWindowSettings s;
    s.imageUnitCode = ReadImageUnit();
    s.undoMaxCount = Read(UndoMaxCount);
    s.autoSave = Read(AutoSaveCheck);
    if (s.autoSave)
        s.autoSaveIntervalMs = Read(AutoSaveMin) * 60000;
    s.autoSaveJpg = Read(AutoSaveJpg);
    s.vectorMode = Read(VectorMode);
    s.antiAlias = Read(VectorAntiAlias);
    return s;
}

QString GridCatalogKey(int index) { return QStringLiteral("Catalog-%1").arg(index); }

QStringList ReadGridCatalog() {
    LOG_SCOPE("");
    // Read once; the count is only believed as far as the section has keys.
    const platform::TMemIniFile ini(FileName());
    const QString grid = QStringLiteral("Grid");
    const QHash<QString, QString> keys = ini.ReadSectionMap(grid);
    const int count = std::min(ini.ReadInteger(S(GridCatalogCount.section), S(GridCatalogCount.key), 0),
                               int(keys.size()));
    // An entry the section lacks is left out, not read as an empty line.
    QStringList entries;
    for (int i = 0; i < count; ++i)
        if (const auto entry = keys.constFind(GridCatalogKey(i).toLower()); entry != keys.constEnd())
            entries << *entry;
    return entries;
}

bool WriteGridCatalog(const QStringList& entries) {
    LOG_SCOPE("");
    // Read and written once, whole.
    platform::TMemIniFile ini(FileName());
    const QString grid = QStringLiteral("Grid");
    const int oldCount = ini.ReadInteger(grid, S(GridCatalogCount.key), 0);
    const int n = int(entries.size());
    // The entries past the new count go: those the section holds, not every
    // number up to a stored count (a damaged count of millions would take hours).
    const QString prefix = GridCatalogKey(0).chopped(1).toLower();
    const QHash<QString, QString> keys = ini.ReadSectionMap(grid);
    for (auto key = keys.keyBegin(); key != keys.keyEnd(); ++key) {
        bool number = false;
        const int i = key->startsWith(prefix) ? key->mid(prefix.size()).toInt(&number) : -1;
        if (number && i >= n && i < oldCount)
            ini.DeleteKey(grid, *key);
    }
    ini.WriteInteger(grid, S(GridCatalogCount.key), n);
    for (int i = 0; i < n; ++i)
        ini.WriteString(grid, GridCatalogKey(i), entries[i]);
    return ini.UpdateFile();
}

int SizeTypeOfPaperName(const QString& name) {
    static const struct { const char* name; int type; } kTable[] = {
        {"cstA4", 0}, {"cstA3", 1}, {"cstA2", 2}, {"cstA1", 3}, {"cstA0", 4},
        {"cstLetter", 6}, {"cstLegal", 7}, {"cstTabloid", 8},
    };
    for (const auto& e : kTable)
        if (name == QLatin1String(e.name))
            return e.type;
    return -1;
}

} // namespace status
