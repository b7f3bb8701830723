#pragma once
// The workshop's round pen as row spans: a segment from one point to another
// painted with a pen of s pixels is two round caps joined by two edge lines
// parallel to the segment; every image row it touches gets one span from its
// leftmost to its rightmost covered pixel. The colour change by pen and the
// pen clean-up of the filters then work along those spans.
#include "tools/grouping/core/AreaImage.h"

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

class TUnionBitmap;

// One row's part of a stroke, clipped to the image.
struct TPenSpan {
    int y = 0, x = 0, length = 0;
};

class TPenRows {
public:
    // Room for an image of `rows` rows; false (no room kept) when memory is short.
    bool AllocLineMem(int rows);
    void DelLineMem();
    int LineRows() const { return rows_; }

    // The spans of the segment between the two points with a pen of `size`
    // pixels over a width x height image. Nothing without room for its rows.
    std::vector<TPenSpan> Segment(QPoint first, QPoint last, int size, int width, int height);
    // The image rectangle the segment may have changed, clipped to the image.
    static QRect OutRect(QPoint first, QPoint last, int size, int width, int height);

private:
    struct TLine {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    void PosIn(int y, bool oblique, int right, int left);
    void Trace(const TLine& line, std::vector<std::int32_t>& edge, bool leftEdge) const;

    int rows_ = 0, height_ = 0;
    std::vector<std::int32_t> left_, right_;
    // The segment's state while it is laid out.
    QPoint a_, b_;
    double targetLeft_[2] = {}, targetRight_[2] = {};
    double bestLeft_ = 0, bestRight_ = 0;
    TLine leftLine_, rightLine_;
};

// Every pixel of the spans equal to one of `from` becomes `to`; the number changed.
std::int64_t ReplaceInSpans(TUnionBitmap& image, const std::vector<TPenSpan>& spans,
                            const std::vector<TListColour>& from, TListColour to);
// How many pixels of the spans carry each colour of `colours` (16-bit counters,
// as the workshop keeps them).
std::vector<std::uint16_t> CountInSpans(TUnionBitmap& image, const std::vector<TPenSpan>& spans,
                                        const std::vector<TListColour>& colours);
// The pen clean-up: pixels of `from` in the real image become `to`; the same
// pixels of the preview (when one is shown) become white.
void PaintOverInSpans(TUnionBitmap& real, TUnionBitmap* preview, const std::vector<TPenSpan>& spans,
                      TListColour from, TListColour to);
// The entry counted most often, the later one on a tie; -1 for no entries.
int MostCounted(const std::vector<std::uint16_t>& counts);
