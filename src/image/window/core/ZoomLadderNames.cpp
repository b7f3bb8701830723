/*
 * Searches the ladder for a pair's step number, and names a pair through a switch that does not
 * consult the ladder. The texts are string literals, so callers must not free them.
 */
#include "image/window/core/ZoomLadderNames.h"

int ZoomLadderPosition(TZoomPair zoom) {
    for (std::size_t i = 0; i < ZoomLadder.size(); ++i)
        if (ZoomLadder[i] == zoom) return int(i);
    return -1;
}

const char* ZoomLadderText(TZoomPair zoom) {
    switch (zoom.In) {
    case 1:
        switch (zoom.Out) {
        case 1: return "1";
        case 2: return "1/2";
        case 3: return "1/3";
        case 4: return "1/4";
        case 6: return "1/6";
        case 8: return "1/8";
        case 12: return "1/12";
        case 16: return "1/16";
        default: return "";
        }
    case 2: return zoom.Out == 1 ? "2" : zoom.Out == 3 ? "2/3" : "";
    case 3: return zoom.Out == 1 ? "3" : zoom.Out == 2 ? "3/2" : "";
    // From here on Out is not looked at, so 4/3 also reads as 4.
    case 4: return "4";
    case 6: return "6";
    case 8: return "8";
    case 12: return "12";
    case 16: return "16";
    default: return "";
    }
}
