/*
 * Works out which folders the style editor offers as sources and where the files of a garment part
 * lie. SourceFoldersOf reads the sub-folders of a root from disk and leaves the choice and order
 * to SourceFolders, which works on names alone. CategoryFolder only builds a path and neither
 * checks nor creates it.
 */
#include "style/core/StyleFolders.h"

#include "style/core/StyleGarments.h"

#include <QDir>
#include <QFileInfo>

namespace stylefolders {

QStringList SourceFolders(const QStringList& folders, bool rootIsBin) {
    if (!rootIsBin)
        return folders;
    static const QStringList reserved = {QStringLiteral("detail"), QStringLiteral("guideimage"),
                                         QStringLiteral("stisample"), QStringLiteral("drapesmith"),
                                         QStringLiteral("material")};
    QStringList sources;
    // Names are compared in lower case but returned as spelled: "Detail", "Kids", "Style" become
    // "Style", "Kids".
    for (const QString& name : folders) {
        const QString lower = name.toLower();
        if (lower == QLatin1String("style"))
            sources.prepend(name);
        else if (!reserved.contains(lower))
            sources.append(name);
    }
    return sources;
}

QStringList SourceFoldersOf(const QString& root, const QString& binFolder) {
    QStringList names;
    for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort))
        if (!name.startsWith(QLatin1Char('.')))
            names << name;
    // The two paths are compared as text, so a link to the Bin folder is not recognised as it.
    const bool isBin = QFileInfo(root).absoluteFilePath().compare(QFileInfo(binFolder).absoluteFilePath(),
                                                                  Qt::CaseInsensitive) == 0;
    return SourceFolders(names, isBin);
}

QString CategoryFolder(const QString& styleFolder, int divisionIndex, int garmentKind, int part) {
    using namespace stylegarments;
    static const char* const divisions[4] = {"Man", "Woman", "Child", "Baby"};
    QString folder = styleFolder;
    // This index starts at 0, unlike the division numbers of stylegarments. Each level is checked
    // by itself: index 1, kind 11 and the belt part give "/Woman/Skirt/Belt", and index 4 would
    // give "/Skirt/Belt".
    if (divisionIndex >= 0 && divisionIndex < 4)
        folder += QLatin1Char('/') + QLatin1String(divisions[divisionIndex]);
    if (garmentKind >= 1 && garmentKind <= 13)
        folder += QLatin1Char('/') + GarmentKindName(garmentKind);
    switch (part) {
    case spTopSilhouette:
    case spBottomSilhouette: folder += QStringLiteral("/Silhouette"); break;
    case spTopSleeve: folder += QStringLiteral("/Sleeve"); break;
    case spTopCollar: folder += QStringLiteral("/Collar"); break;
    case spBottomBelt: folder += QStringLiteral("/Belt"); break;
    default: break;
    }
    return folder;
}

} // namespace stylefolders
