#include "walk/WalkKinds.h"

namespace walk {

QStringList SaveAsSuffixes(int depth) {
    // Not the other depth's own kind yet: a 256-colour design saved as .tfc
    // takes the new name without asking, and the file opens again as one
    // full-colour layer, its layers, palette and objects gone. Nor JPEG and
    // EPS, which ask for their options in a dialog of their own after the
    // file's name.
    QStringList suffixes{depth == 8 ? "tex" : "tfc"};
    suffixes << QStringList{"vst", "svg", "bmp", "pct", "pcx", "png", "psd", "ras", "tga", "tif"};
    return suffixes;
}

bool HoldsWholeDesign(const QString& suffix) { return suffix == QLatin1String("tex") || suffix == QLatin1String("tfc"); }

} // namespace walk
