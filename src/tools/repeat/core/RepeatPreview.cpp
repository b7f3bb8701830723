#include "tools/repeat/core/RepeatPreview.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"

TRepeatPreview BuildRepeatPreview(const TRepeatLayout& layout, const TRepeatUnitSource& unitSource,
                                  const TRepeatPixelRules& rules, const TRepeatDesignPixels& design,
                                  const platform::RGBQUAD* palette, TUnionBitmap& subBitmap, TUnionBitmap& subMask,
                                  QString* error, TProgressSink* progress) {
    LOG_SCOPE("");
    auto makeAfresh = [&] {
        if (unitSource.Design && PrepareRepeatSubImage(*unitSource.Design, palette, subBitmap, subMask))
            return true;
        if (error)
            *error = QStringLiteral("The repeat's preview bitmaps could not be made.");
        return false;
    };
    // A spread writes every tile, so the preview rebuilt for another kind or
    // drop goes over the tiles of the last one while they still fit the
    // design: their memory is not given back and taken afresh each time.
    const bool kept = layout.IsValid() && unitSource.Design &&
                      RepeatSubImageFits(*unitSource.Design, palette, subBitmap, subMask);
    if (!kept && !makeAfresh())
        return TRepeatPreview::NoSubImage;
    // The match kinds show no preview: the fresh bitmaps stay empty.
    if (!layout.IsValid())
        return TRepeatPreview::Built;
    TRepeatUnit unit;
    if (!CutRepeatUnit(unitSource, unit, error) ||
        !TileRepeatUnit(layout, unit, rules, design, subBitmap, subMask, error, progress)) {
        // Nothing of the last preview stays on show after a failure.
        if (kept) {
            const QString why = error ? *error : QString();
            if (!makeAfresh())
                return TRepeatPreview::NoSubImage;
            if (error)
                *error = why;
        }
        return TRepeatPreview::Failed;
    }
    return TRepeatPreview::Built;
}
