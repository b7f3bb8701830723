#pragma once
// The fixed category folder tree below every style source folder: wearer
// category, garment kind, part folder. A style data file's place in it says
// for whom, for which garment and for which part it was drawn.
#include <QString>
#include <QStringList>

namespace stylefolders {

// The 145 folders below a source folder, relative ("Woman/Skirt/Belt"), in
// creation order: each category, then each of its garment kinds followed by
// the kind's part folders.
const QStringList& CategoryTreeFolders();

// Makes the source folder and its whole tree; every folder is attempted,
// one at a time. The paths that could not be made (empty: all 146 made).
QStringList CreateCategoryTree(const QString& sourceFolder);

} // namespace stylefolders
