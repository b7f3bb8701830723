#pragma once
// What the command line and dropped files ask the program to open, and the
// clean-up of backup copies that an earlier run left behind.
#include <QDate>
#include <QString>
#include <QStringList>

struct TOpenRequest {
    QString folder;
    QString name;       // with extension
    int fileKind = 0;
    int bitsPerPixel = 0;
    // Why a picture file cannot be opened, where its reader knows (its
    // message names the file); empty otherwise.
    QString refusal;
    bool IsValid() const { return fileKind != 0 && bitsPerPixel >= 1; }
};

// The bit depth of a design file by its kind: 8 for .tex, .wea, .wav and
// .knt, 24 for .tfc, .vst, .dxf and 3D files, the picture's own depth for
// raster files (0 when it cannot be read, so nothing is opened).
// `refusal` (when given) gets the reader's reason when a picture is refused.
int BitsPerPixelOfFile(const QString& path, int fileKind, QString* refusal = nullptr);
// The open request of a full path; kind 0 when its extension is unknown.
TOpenRequest OpenRequestOf(const QString& path);

struct TStartupCommand {
    enum TKind { BlankCanvas, OpenFile, ErpLink } kind = BlankCanvas;
    TOpenRequest file;
    // The ERP sequence value: digits only, else empty (and no request is sent).
    QString erpSequence;
};

// The command line without the program name.
TStartupCommand ParseCommandLine(const QStringList& arguments);

// The start-up canvas: the resolution from [CanvasInfor] DPI of `statusIni`
// (160 when missing), the paper size from `paperSizeName`; a known paper
// size is written back as [MainImage] Size.
struct TCanvasInfor;
TCanvasInfor StartupCanvas(const QString& statusIni, const QString& paperSizeName);

// A backup copy is old when it was last written more than 7 days before `today`.
bool IsOldBackup(const QDate& written, const QDate& today);
// Deletes the old "*.bak" files of `folder`; returns how many went.
int DeleteOldBackups(const QString& folder, const QDate& today);

// Sets aside a default library that does not load: renamed in its own folder
// to `stem` + the date as yyyy-MM-dd + its extension, with "-2", "-3"...
// before the extension when that name is taken, so an earlier one stays.
// Returns the new path, empty when the rename failed.
QString SetAsideDamagedFile(const QString& path, const QString& stem, const QDate& today);
