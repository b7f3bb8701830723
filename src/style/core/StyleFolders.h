#pragma once
// The folders of the style data editor: the source folders under the root
// (the program's Bin folder keeps folders of other windows that are not
// sources) and the category folder of a part: the style folder, then the
// main item, the garment kind and the part.
#include <QString>
#include <QStringList>

namespace stylefolders {

// The source folders among `folders` (names, in enumeration order): under
// the Bin folder "style" comes first and the reserved folders are left out;
// elsewhere every folder is a source.
QStringList SourceFolders(const QStringList& folders, bool rootIsBin);
// The sub-folders of `root` (hidden ones left out) as sources.
QStringList SourceFoldersOf(const QString& root, const QString& binFolder);

// The category folder of a part: the division (0 Man .. 3 Baby), the garment
// kind (1 .. 13) and the part (editor part number; whole parts lie in the
// garment kind's folder itself). Folders of values out of range are left out.
QString CategoryFolder(const QString& styleFolder, int divisionIndex, int garmentKind, int part);

} // namespace stylefolders
