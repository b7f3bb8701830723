#pragma once
// Names and save-dialog choices of a design by its file kind: the unsaved
// name "Noname<n><ext>", the default extension and filter of the close prompt.
#include <QString>
#include <cstdint>

constexpr int FileKindTex = 1;
constexpr int FileKindTfc = 2;
constexpr int FileKindVst = 6;
constexpr int FileKindDxf = 17;
constexpr int FileKindSvg = 18;
constexpr int FileKindT3d = 26;
constexpr int FileKindN3d = 28;

// "Noname%d%s" with windowNumber + 1: window 0 gives "Noname1.tex".
QString NonameFileName(int windowNumber, const QString& extension);

struct TSaveChoice {
    QString extension;  // with its dot
    QString filter;     // empty: the dialog's filter stays as it is
};
TSaveChoice SaveChoiceOfKind(int fileKind);

// Whether the program writes designs of this kind under a file's own name:
// its own kinds, the pictures of kinds 7 to 16 and SVG. Weave, knit and pile
// files (3 to 5) and DXF drawings it reads only.
bool WritesFileKind(int fileKind);

// The extension of kinds 7 to 18 (".bmp" ... ".svg"), empty for others.
QString ExtensionOfKind(int fileKind);

// A picture document still named like a design gets its own extension: a
// name ending in .tex or .tfc loses it; the kind's extension is appended
// unless the name already ends with it in any case ("PHOTO.PNG" stays).
QString NameForKind(const QString& fileName, int fileKind);

// The name typed in the save dialog with the default extension appended when
// its own extension (in lower case) is another one.
QString WithDefaultExtension(const QString& path, const QString& extension);

// The name with its final extension (from the last "." of its last part)
// replaced by `extension`; a name without one gets it appended.
// "a.tfc.d/x.tfc" with ".jpg" gives "a.tfc.d/x.jpg".
QString ReplaceFinalExtension(const QString& name, const QString& extension);
// The final extension with its dot, in lower case; empty when there is none.
QString FinalExtension(const QString& name);

// The name of a design's auto-save backup: "flower.tex" saved as kind ".tex"
// gives "flower.autosave.tex.bak", so restoring it is dropping the ".bak".
QString AutoSaveBackupName(const QString& fileName, const QString& extension);
