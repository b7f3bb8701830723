#include "app/core/FileEntryPoints.h"

#include "shell/core/StartupFiles.h"

#include <QFileInfo>
#include <array>

namespace {
// Extensions of kinds 1 to 18.
constexpr std::array<const char*, 18> kExtensions = {".tex", ".tfc", ".wea", ".wav", ".knt", ".vst",
                                                     ".bmp", ".jpg", ".pct", ".pcx", ".png", ".psd",
                                                     ".ras", ".tga", ".tif", ".eps", ".dxf", ".svg"};
} // namespace

QString FileKindByExtension(const QString& fileName, int fileKind, bool grid3DEnabled) {
    QString extension;
    if (fileKind >= 1 && fileKind <= int(kExtensions.size()))
        extension = QLatin1String(kExtensions[std::size_t(fileKind - 1)]);
    else if (grid3DEnabled && fileKind == 26)
        extension = QStringLiteral(".t3d");
    else if (grid3DEnabled && fileKind == 28)
        extension = QStringLiteral(".n3d");
    if (extension.isEmpty())
        return fileName;
    if (fileName.endsWith(extension, Qt::CaseInsensitive))
        return fileName;
    return fileName + extension;
}

TCopyDataRequest CopyDataRequest(const QByteArray& data) {
    // Bounded by the message's own length; a missing terminator ends it there.
    const int end = data.indexOf('\0');
    const QByteArray bytes = end < 0 ? data : data.left(end);
    const QString path = QString::fromLocal8Bit(bytes);
    TCopyDataRequest request;
    if (path.isEmpty())
        return request;
    const QFileInfo info(path);
    const QString extension = info.suffix().toLower();
    if (extension == u"tex")
        request.fileKind = 1;
    else if (extension == u"tfc")
        request.fileKind = 2;
    else
        return request;
    request.bitsPerPixel = BitsPerPixelOfFile(info.absoluteFilePath(), request.fileKind);
    request.folder = info.path();
    request.name = info.fileName();
    return request;
}
