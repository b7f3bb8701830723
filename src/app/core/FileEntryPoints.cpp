/*
 * Two independent text rules: completing a typed name with its kind's extension, and cutting a
 * path out of a raw message.
 */
#include "app/core/FileEntryPoints.h"

#include <array>

namespace {
// Extensions of kinds 1 to 18.
constexpr std::array<const char*, 18> kExtensions = {".tex", ".tfc", ".wea", ".wav", ".knt", ".vst",
                                                     ".bmp", ".jpg", ".pct", ".pcx", ".png", ".psd",
                                                     ".ras", ".tga", ".tif", ".eps", ".dxf", ".svg"};
} // namespace

QString FileKindByExtension(const QString& fileName, int fileKind, bool grid3DEnabled) {
    QString extension;
    // Kinds count from 1 and the table from 0, so kind 7 takes ".bmp".
    if (fileKind >= 1 && fileKind <= int(kExtensions.size()))
        extension = QLatin1String(kExtensions[std::size_t(fileKind - 1)]);
    else if (grid3DEnabled && fileKind == 26)
        extension = QStringLiteral(".t3d");
    else if (grid3DEnabled && fileKind == 28)
        extension = QStringLiteral(".n3d");
    if (extension.isEmpty())
        return fileName;
    // Only the kind's own extension counts: for kind 7 "a.BMP" stays, while "a.jpg" becomes
    // "a.jpg.bmp".
    if (fileName.endsWith(extension, Qt::CaseInsensitive))
        return fileName;
    return fileName + extension;
}

QString HandedOverPath(const QByteArray& data) {
    // Bounded by the message's own length; a missing terminator ends it there.
    const int end = data.indexOf('\0');
    return QString::fromLocal8Bit(end < 0 ? data : data.left(end));
}
