/*
 * Turns a path or the command line into an open request, and also handles old backup copies,
 * damaged default libraries and the start-up canvas. ParseCommandLine passes a file name to
 * OpenRequestOf, which finds the kind from the extension and then asks BitsPerPixelOfFile for the
 * depth. A kind or depth of 0 travels back in the request and makes IsValid false, which is how a
 * file that cannot be opened is reported.
 */
#include "shell/core/StartupFiles.h"

#include "foundation/core/CanvasInfor.h"
#include "image/FileKind.h"
#include "platform/IniFile.h"
#include "image/PictureRefusal.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFileHeader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

int BitsPerPixelOfFile(const QString& path, int fileKind, QString* refusal) {
    switch (fileKind) {
    case 0:
        return 0;
    case 1: case 2: {
        // A design is written at its own depth whatever its extension: a
        // 256-colour design saved as .tfc opens at 256 colours, its layers
        // and palette with it. A file without a readable header goes to the
        // loader at the extension's depth, which reports what is wrong.
        const int stored = DepthOfContainerFile(path);
        // A depth from the header wins; 0 means none was found, so kind 1 falls back to 8 and kind
        // 2 to 24.
        return stored != 0 ? stored : fileKind == 1 ? 8 : 24;
    }
    case 3: case 4: case 5:
        return 8;
    case 6: case 17: case 18: case 26: case 28:
        return 24;
    default: {
        TFileInfo info;
        TPictureRefusal why = TPictureRefusal::None;
        // A missing path or a folder returns 0 without filling `refusal`; only a failed read of an
        // existing file gives a reason.
        if (!QFileInfo(path).isFile())
            return 0;
        if (!ReadPictureInfo(path, info, why)) {
            if (refusal)
                *refusal = PictureRefusalText(why, path);
            return 0;
        }
        return info.BitsPerPixel;
    }
    }
}

TOpenRequest OpenRequestOf(const QString& path) {
    TOpenRequest request;
    // The whole path, however long.
    const QFileInfo info(path);
    request.folder = info.absolutePath();
    request.name = info.fileName();
    request.fileKind = GetFileKind(QLatin1Char('.') + info.suffix());
    request.bitsPerPixel = BitsPerPixelOfFile(info.absoluteFilePath(), request.fileKind, &request.refusal);
    return request;
}

TStartupCommand ParseCommandLine(const QStringList& arguments) {
    TStartupCommand command;
    if (arguments.isEmpty() || arguments.front().isEmpty())
        return command;
    QString file = arguments.front();
    // "larch 0042 a.tfc" gives ErpLink with sequence 0042 and the file, while "larch 12x" keeps
    // the kind but leaves the sequence empty. QStringList::value returns an empty string past the
    // end, so short lists need no length checks.
    if (arguments.front() == u"larch") {
        command.kind = TStartupCommand::ErpLink;
        const QString sequence = arguments.value(1);
        const bool digits = !sequence.isEmpty() && sequence.size() <= 32 &&
                            std::all_of(sequence.begin(), sequence.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (digits)
            command.erpSequence = sequence;
        file = arguments.value(2);
        if (file.isEmpty())
            return command;
    } else {
        command.kind = TStartupCommand::OpenFile;
    }
    command.file = OpenRequestOf(file);
    return command;
}

bool IsOldBackup(const QDate& written, const QDate& today) {
    // A copy written on the 1st is kept on the 8th (7 days) and old on the 9th (8 days). A date in
    // the future gives a negative count and is kept.
    return written.isValid() && today.isValid() && written.daysTo(today) > 7;
}

int DeleteOldBackups(const QString& folder, const QDate& today) {
    int deleted = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.bak")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        // QFileInfo reports the date of a link's target, so the age test would judge a different
        // file from the one removed.
        if (entry.isSymLink())
            continue;
        if (IsOldBackup(entry.lastModified().date(), today) && QFile::remove(entry.absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}

QString SetAsideDamagedFile(const QString& path, const QString& stem, const QDate& today) {
    const QFileInfo file(path);
    const QString base = stem + today.toString(QStringLiteral("yyyy-MM-dd"));
    const QString ext = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    QDir folder = file.absoluteDir();
    QString aside = folder.filePath(base + ext);
    // A bounded search: a folder full of set-aside files is not worth a loop without end.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n) {
        // The last name tried ends in -9999; after that the damaged file stays where it is.
        if (n > 9999)
            return QString();
        aside = folder.filePath(base + QStringLiteral("-%1").arg(n) + ext);
    }
    // QFile::rename does not overwrite, so a name taken since the check makes it fail and yields
    // an empty path.
    return QFile::rename(path, aside) ? aside : QString();
}

TCanvasInfor StartupCanvas(const QString& statusIni, const QString& paperSizeName) {
    TCanvasInfor canvas;
    canvas.Orientation = 0;
    platform::TIniFile ini(statusIni);
    const int dpi = ini.ReadInteger(QStringLiteral("CanvasInfor"), QStringLiteral("DPI"), 160);
    // Out-of-range values are replaced before the cast, which would otherwise turn 70000 into
    // 4464.
    canvas.DPI = std::uint16_t(dpi > 0 && dpi <= 65535 ? dpi : 160);
    const int sizeType = CanvasSizeTypeOfName(paperSizeName);
    // cstUser also goes to the A4 branch and is not written back.
    if (sizeType >= 0 && sizeType != cstUser) {
        SetCanvasSizeType(canvas, sizeType, 0, 0);
        ini.WriteInteger(QStringLiteral("MainImage"), QStringLiteral("Size"), sizeType);
    } else {
        // An unknown name: an A4 page, and nothing written.
        SetCanvasSizeType(canvas, cstA4, 0, 0);
    }
    return canvas;
}
