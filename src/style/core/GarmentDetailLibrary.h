#pragma once
// The garment detail library on disk: root / source / garment kind / part /
// detail files. Only style data files (.sty) and full-colour designs (.tfc)
// lying directly in a part folder are details. The source list of a root,
// the tables that turn a garment code and a part number into the folder names
// to preselect, and the fit parts (sleeve, collar, belt outside "acc").
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace garmentdetail {

// Folder name of a garment kind code (1..13, 100); empty for any other code.
QString GarmentKindFolder(int code);
// Folder name of a part number (1..7); empty for any other number.
QString PartFolderName(int part);
// A sleeve, collar or belt part under a garment kind other than "acc".
bool IsFitPart(const QString& kind, const QString& part);

// The source folders of a root. Under the program's Bin folder "detail" comes
// first and the folders of its other libraries are left out; names starting
// with "." never count. The order is the folder's name order.
QStringList SourceFolders(const QString& root, const QString& binFolder);

struct TDetailFile {
    QString FileName;   // name with extension
    QString Folder;     // relative to the source: kind "/" part
};

struct TDetailPart {
    QString Name;
    QString Path;       // the garment kind folder's name
    std::vector<TDetailFile> Files;
};

struct TDetailKind {
    QString Name;
    std::vector<TDetailPart> Parts;
};

// One scan of a source folder: its garment kinds, their parts and details,
// in name order.
struct TDetailLibrary {
    QString Folder;     // the source folder scanned
    std::vector<TDetailKind> Kinds;

    void Scan(const QString& sourceFolder);
    // The full path of a detail of the source.
    QString PathOf(const TDetailFile& file) const;
    // The folder of a part of the source.
    QString FolderOf(const TDetailPart& part) const;
};

// The index of the first name equal to `name` ignoring case, -1 for none.
int FindFolder(const QStringList& names, const QString& name);

// Whether a detail's extension is one the placements read as a style data
// file (".sty" exactly) or otherwise as a design.
bool IsStyleDetail(const QString& fileName);

// The Style.ini keys of the library ([CombiDetail] RootPath and Directory).
struct TDetailSettings {
    QString RootPath;
    QString Directory;
};
// Reads the keys; a root that no longer exists falls back to the Bin folder
// and a source that no longer exists to none, both written back.
TDetailSettings ReadDetailSettings(const QString& styleIni, const QString& binFolder);
void WriteDetailDirectory(const QString& styleIni, const QString& name);
void WriteDetailRoot(const QString& styleIni, const QString& root);

} // namespace garmentdetail
