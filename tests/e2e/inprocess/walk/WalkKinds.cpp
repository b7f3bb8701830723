#include "walk/WalkKinds.h"

namespace walk {

QStringList SaveAsSuffixes(int depth) {
    // Both containers hold a design of either depth whole. Not JPEG and
    // EPS, which ask for their options in a dialog of their own after the
    // file's name.
    QStringList suffixes{depth == 8 ? "tex" : "tfc", depth == 8 ? "tfc" : "tex"};
    suffixes << QStringList{"vst", "svg", "bmp", "pct", "pcx", "png", "psd", "ras", "tga", "tif"};
    return suffixes;
}

bool HoldsWholeDesign(const QString& suffix) { return suffix == QLatin1String("tex") || suffix == QLatin1String("tfc"); }

bool KindLeavesOut(const QString& suffix, const TDesignShot& design) {
    if (HoldsWholeDesign(suffix)) return false;
    // Every walk design has pixels.
    if (suffix == QLatin1String("vst") || suffix == QLatin1String("svg")) return true;
    // An object of the list without a segment yet (a text begun, nothing
    // typed) is one the picture cannot hold either.
    return design.layers.size() > 1 || design.listed > 0;
}

QString KeptByKind(const QString& suffix, const TDesignShot& design, const TDesignShot& reopened) {
    if (HoldsWholeDesign(suffix)) return Differences(design, reopened, kRaster | kObjects | kCurrentLayer);
    if (suffix == QLatin1String("vst")) return Differences(design, reopened, kObjects);
    // An outline file keeps the objects' shapes, not every field of the
    // program's own records: as many objects come back.
    if (suffix == QLatin1String("svg")) {
        if (design.objects.size() == reopened.objects.size()) return {};
        return QStringLiteral("%1 vector objects came back where %2 were written")
            .arg(reopened.objects.size())
            .arg(design.objects.size());
    }
    // A picture: the design's layers flattened into one of its size, its objects drawn in.
    if (reopened.layers.size() == 1 && reopened.width() == design.width() && reopened.height() == design.height() &&
        reopened.objects.empty())
        return {};
    return QStringLiteral("the picture came back as %1 layers of %2 x %3 with %4 vector objects, not one layer of %5 x %6")
        .arg(reopened.layers.size())
        .arg(reopened.width())
        .arg(reopened.height())
        .arg(reopened.objects.size())
        .arg(design.width())
        .arg(design.height());
}

} // namespace walk
