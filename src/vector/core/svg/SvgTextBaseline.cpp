/*
 * Rounds a font's descent to whole dots, and looks for our comment ahead of a document's root.
 */
#include "vector/core/svg/SvgTextBaseline.h"

#include "vector/core/geometry/TextLayout.h"

#include <cmath>

int SvgBaselineRise(const TLogFontW& font) {
    return int(std::lround(PlainTextDescent(font)));
}

bool IsOurSvgExport(const QByteArray& document) {
    const qsizetype root = document.indexOf("<svg");
    // At 0 nothing precedes the root; -1 means none.
    return root > 0 && QByteArrayView(document).first(root).contains(kSvgGeneratorComment);
}
