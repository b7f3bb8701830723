/*
 * Maps numeric file kinds to extensions, save filters and whether they may be written, and edits
 * file names to match, all by string work that keeps no state. SaveChoiceOfKind and NameForKind
 * take the picture extensions from ExtensionOfKind. ReplaceFinalExtension, FinalExtension and
 * AutoSaveBackupName all split a name at the dot that FinalDot finds, so they agree on what counts
 * as an extension.
 */
#include "image/window/core/DocumentNames.h"

#include <algorithm>

#include <QFileInfo>

QString NonameFileName(int windowNumber, const QString& extension) {
    return QStringLiteral("Noname%1%2").arg(windowNumber + 1).arg(extension);
}

bool WritesFileKind(int fileKind) {
    switch (fileKind) {
    case FileKindTex:
    case FileKindTfc:
    case FileKindVst:
    case FileKindSvg:
    case FileKindT3d:
    case FileKindN3d:
    case 19:  // .tex, .tfc and .vst in the older format
    case 20:
    case 21:
    case 27:  // .t3d in the older format
        return true;
    // Kind 17 lies outside this range and is refused, though ExtensionOfKind still names it; kind
    // 18 passes only through its own case above.
    default: return fileKind >= 7 && fileKind <= 16;
    }
}

QString ExtensionOfKind(int fileKind) {
    static const char* const extensions[] = {".bmp", ".jpg", ".pct", ".pcx", ".png", ".psd",
                                             ".ras", ".tga", ".tif", ".eps", ".dxf", ".svg"};
    // Kind 7 is entry 0, so kind 11 reads index 4, ".png"; the range must change together with the
    // table.
    if (fileKind >= 7 && fileKind <= 18) return QString::fromLatin1(extensions[fileKind - 7]);
    return {};
}

TSaveChoice SaveChoiceOfKind(int fileKind) {
    const QString tex256 = QStringLiteral("Warpin Textile 256 Colors File (*.tex)|*.tex");
    switch (fileKind) {
    case FileKindTex: return {QStringLiteral(".tex"), tex256};
    case FileKindTfc: return {QStringLiteral(".tfc"), QStringLiteral("Warpin Textile Full Colors File (*.tfc)|*.tfc")};
    case FileKindT3d: return {QStringLiteral(".t3d"), QStringLiteral("Warpin Textile 3D File (*.t3d)|*.t3d")};
    case FileKindN3d: return {QStringLiteral(".n3d"), QStringLiteral("Warpin Textile New 3D File (*.n3d)|*.n3d")};
    default: break;
    }
    if (fileKind >= 7 && fileKind <= 18) return {ExtensionOfKind(fileKind), QString()};
    return {QStringLiteral(".tex"), tex256};
}

QString NameForKind(const QString& fileName, int fileKind) {
    const QString extension = ExtensionOfKind(fileKind);
    if (extension.isEmpty()) return fileName;
    QString name = fileName;
    const QString lower = name.toLower();
    // Only a design ending is cut: as kind 11 "flower.tex" becomes "flower.png", but "flower.jpg"
    // becomes "flower.jpg.png".
    if (lower.endsWith(QLatin1String(".tex")) || lower.endsWith(QLatin1String(".tfc"))) name.chop(4);
    if (!name.endsWith(extension, Qt::CaseInsensitive)) name += extension;
    return name;
}

QString WithDefaultExtension(const QString& path, const QString& extension) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A path without a suffix compares as a bare "." here and so gets the extension too.
    if (QStringLiteral(".") + suffix == extension.toLower()) return path;
    return path + extension;
}

namespace {
// Index of the final extension's dot, or -1.
qsizetype FinalDot(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    // In "a.b/c" the dot is at 1 and the slash at 3, so the dot belongs to a folder and the name
    // has no extension.
    return dot > slash ? dot : -1;
}
} // namespace

QString ReplaceFinalExtension(const QString& name, const QString& extension) {
    const qsizetype dot = FinalDot(name);
    return (dot < 0 ? name : name.left(dot)) + extension;
}

QString FinalExtension(const QString& name) {
    const qsizetype dot = FinalDot(name);
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

QString AutoSaveBackupName(const QString& fileName, const QString& extension) {
    // The folder is dropped, so the result is a bare file name that the caller must place.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = FinalDot(name);
    return (dot < 0 ? name : name.left(dot)) + QStringLiteral(".autosave") + extension + QStringLiteral(".bak");
}
