/*
 * Holds the fixed pop-up menu of the free transform and hands it out as a pointer with a count.
 */
#include "shell/core/FreeTransform.h"

namespace {
// Tags match the command numbers of PopupMenuClick. Separators carry tag 0, which is also the Free
// command, so test separator before using a tag.
const TFreeTransformEntry kEntries[] = {
    {"Copy", "Copy", 9, 0, false, true},
    {"Move", "Move", 10, 0, false, false},
    {"N4", "-", 0, 0, true, false},
    {"Free", "Free Transform", 0, 1, false, true},
    {"Scale", "Scale", 1, 1, false, false},
    {"Rotate", "Rotate", 2, 1, false, false},
    {"N5", "-", 0, 3, true, false},
    {"Rotate180", "Rotate 180'", 3, 3, false, false},
    {"Rotate90CW", "Rotate 90' CW", 4, 3, false, false},
    {"Rotate90CCW", "Rotate 90' CCW", 5, 3, false, false},
    {"N6", "-", 0, 3, true, false},
    {"FlipHorizontal", "Flip Horizontal", 6, 3, false, false},
    {"FlipVertical", "Flip Vertical", 7, 3, false, false},
    {"N7", "-", 0, 3, true, false},
    {"Movecenterpoint1", "Move the central point", 8, 3, false, false},
};
} // namespace


// The count is taken from the array, so a row can be added without changing anything here.
const TFreeTransformEntry* FreeTransformEntries(int& count) {
    count = int(std::size(kEntries));
    return kEntries;
}
