#pragma once
// The check-list sheets: one full-colour design file per check-list entry,
// a white canvas at 160 dots per inch with the entry's front and back side
// by side as vector objects (front 50 dots from the left, the back 100 dots
// right of it, the higher side 50 dots from the top, 50 dots to spare at
// the right and bottom). Written by the program's own design writer through
// the atomic save.
#include "style/core/CombiCompose.h"

#include <QString>
#include <cstdint>

namespace checksheet {

// The sheet of entry `number` for the name chosen in the save dialog: a
// ".tfc" the name ends with gives way to the number ("sheet.tfc" ->
// "sheet1.tfc"), then ".tfc".
QString SheetPath(const QString& chosen, int number);

struct TSheetLayout {
    std::int32_t width = 0, height = 0;
    double frontDx = 0, frontDy = 0, backDx = 0, backDy = 0;
};
// From the objects' boxes; a side without objects takes no width.
TSheetLayout SheetLayout(const combicompose::TComposedResult& entry);
// The copies the sheet carries, front first, moved to their places and boxed.
TVecDataList SheetObjects(const combicompose::TComposedResult& entry, const TSheetLayout& layout);

// 0, or the design writer's error code (the file then as it was).
std::uint32_t WriteCheckSheet(const QString& path, const combicompose::TComposedResult& entry);

} // namespace checksheet
