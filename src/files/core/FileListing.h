#pragma once
// What the file manager lists and how it names file types: the kind numbers
// of its filters and extensions, the caller's filter lists, the sorted names
// of a folder under a mask and a search text, and the texts of one row.
// Widget-free, so the listing can be tested and measured without a window.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QFileInfo;

namespace fmkind {
inline constexpr int Tex = 1, Tfc = 2, Wea = 3, Wav = 4, Knt = 5, Vst = 6, Bmp = 7, Jpg = 8;
inline constexpr int Png = 11, Psd = 12, Ras = 13, Tga = 14, Tif = 15, Dxf = 17, Svg = 18;
inline constexpr int TexV10 = 19, TfcV10 = 20, VstV10 = 21, AllFiles = 22, T3d = 26, T3dV10 = 27, N3d = 28;
inline constexpr int Cmb = 29, Jqd = 30, Stp = 31, Mcw = 32, Mtl = 33, Wal = 34;
} // namespace fmkind

// The window's kind of an extension with its dot (".tex", ".*"): an exact,
// case-sensitive comparison; 0 for anything else.
int FileManagerKind(const QString& extension);
// The kind of a file's own extension, any case (the icon of a row under "*.*").
int RowKindOfName(const QString& fileName);
// The kind handed to a save: the "-V10.0" form when the filter chosen last is
// that entry of the general list.
int SaveKind(int fileKind, int acceptedFilterIndex);
// The kind a double-clicked file is read as: the reader's kind of its
// extension, and .t3d and .n3d by the window's own table.
int ReadKind(const QString& fileName);
// Whether a double-click in Read may hand the file to the caller.
bool ReadAccepted(const QString& fileName, int callerKind);

struct TFilterEntry {
    QString description;
    QString mask;  // "*.tex", "*.*"
};
// "description|mask|description|mask..." as the callers give it; a trailing
// "|" or a description without a mask is dropped.
std::vector<TFilterEntry> ParseFilterList(const QString& text);
// The filter position a kept one takes for the design being worked on: a
// 256-colour entry ("*.tex") gives way to the full-colour one after it
// ("*.tfc", the "-V10.0" pair alike) for a full-colour design (24 bits), and
// the other way for a 256-colour one (8 bits); any other entry, or no design
// (0), keeps its place.
int FilterForDesign(const std::vector<TFilterEntry>& filters, int index, int designBits);
// The extension of a mask with its dot: "*.tex" gives ".tex".
QString MaskExtension(const QString& mask);

// The file names (no folder) of `folder` matching `mask` (its extension in any
// case; "*.*" all) whose lower-case name contains the lower-case `search`
// (when not empty), sorted by UTF-16 code units. Folders, hidden files and
// anything but regular files are skipped.
QStringList ListFolderNames(const QString& folder, const QString& mask, const QString& search);
// The path of the file `name` (no folder) of `folder`. A name that begins with
// ':' is a file like any other (QDir::filePath takes it for a resource path).
QString PathInFolder(const QString& folder, const QString& name);

// One row of the listing.
struct TFileRow {
    QString name;
    QString sizeText;  // bytes x 0.001, shortest form, then "KB"
    QString typeText;  // ".TEX"
    QString dateText;  // "2010-3-5  9:7", empty when the time is unknown
    qint64 size = 0;
    QDateTime modified;
    int version = 0;               // the native file's version mark, 0 when it has none
    int tagDepth = 0;              // a stripe file's stored picture depth, 8 or 24; 0 unread
    bool thumbnailAsked = false;   // the large-icon picture was asked for
};
QString FileSizeText(qint64 bytes);
QString FileDateText(const QDateTime& local);
TFileRow MakeFileRow(const QFileInfo& info);
// The rows of the names in `folder`; a file that cannot be opened gets no
// row. `step` is told the number of names done after each.
std::vector<TFileRow> MakeFileRows(const QString& folder, const QStringList& names,
                                   const std::function<void(int done)>& step = {});

// Status panel 1: the free and total megabytes of the folder's drive.
QString DiskSpaceText(const QString& folder);
