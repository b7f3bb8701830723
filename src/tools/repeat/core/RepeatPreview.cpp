#include "tools/repeat/core/RepeatPreview.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"

TRepeatPreview BuildRepeatPreview(const TRepeatLayout& layout, const TRepeatUnitSource& unitSource,
                                  const TRepeatPixelRules& rules, const TRepeatDesignPixels& design,
                                  const platform::RGBQUAD* palette, TUnionBitmap& subBitmap, TUnionBitmap& subMask,
                                  QString* error, TProgressSink* progress) {
    LOG_SCOPE("");
    if (!unitSource.Design || !PrepareRepeatSubImage(*unitSource.Design, palette, subBitmap, subMask)) {
        if (error)
            *error = QStringLiteral("The repeat's preview bitmaps could not be made.");
        return TRepeatPreview::NoSubImage;
    }
    // The match kinds show no preview: the fresh bitmaps stay empty.
    if (!layout.IsValid())
        return TRepeatPreview::Built;
    TRepeatUnit unit;
    if (!CutRepeatUnit(unitSource, unit, error) ||
        !TileRepeatUnit(layout, unit, rules, design, subBitmap, subMask, error, progress))
        return TRepeatPreview::Failed;
    return TRepeatPreview::Built;
}
