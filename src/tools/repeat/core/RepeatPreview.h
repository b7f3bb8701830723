#pragma once
// The manual repeat's preview made in one call: the sub image's bitmaps made
// afresh at the design's size, the unit cut and laid over them. The tool
// window shows the sub image and answers the outcome.
#include "tools/repeat/core/RepeatTiling.h"

enum class TRepeatPreview {
    Built,       // the sub image holds the repeat (or, for a match kind, is left empty)
    NoSubImage,  // the sub image's bitmaps could not be made: the tool cannot go on
    Failed,      // the unit could not be cut or laid out: `error` says why; nothing of it was spread
};

TRepeatPreview BuildRepeatPreview(const TRepeatLayout& layout, const TRepeatUnitSource& unitSource,
                                  const TRepeatPixelRules& rules, const TRepeatDesignPixels& design,
                                  const platform::RGBQUAD* palette, TUnionBitmap& subBitmap, TUnionBitmap& subMask,
                                  QString* error, TProgressSink* progress = nullptr);
