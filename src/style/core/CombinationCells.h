#pragma once
// The cells of a style combination: the copies of the style a cell draws
// (measured and moved so that the style's box starts at 0, 0), the fit of a
// style into a cell's picture, the patterns and colours an arrangement puts
// on the groups, and the drawing of a cell through the vector renderer.
#include "vector/core/objects/VecData.h"
#include "vector/core/render/VecRender.h"

#include <QImage>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class TPatternLibraryModel;

namespace combi {

// The box of one object as the combination measures it, the object left as
// it is: a text box by its text as laid out, a motif by its box grown by its
// children; an ellipse or a text by its stored box put in order; a path,
// polygon or rectangle by its points (right and bottom never below 0).
// `withMargin` widens the last two kinds by (pen width + 1) * 2.
TVecRect MeasureObject(const TVecData& object, bool withMargin);
// The box nothing has widened yet.
constexpr TVecRect kNoExtent{INT_MAX, INT_MAX, 0, 0};
// The joint box of what the objects draw (as MeasureObject, but paths by
// their curves and rectangles by their stored boxes: TVecData::DrawnRect),
// widened from `start`: the one measure of a style's extent in its
// pictures (cells, canvases, prints).
TVecRect StyleExtent(const TVecDataList& objects, bool withMargin, TVecRect start = kNoExtent);
// The joint box of a selection measured with margins, from (50000, 50000, 0, 0).
TVecRect MeasureStyle(const std::vector<TVecData*>& objects);
// Paths, polygons and rectangles take their boxes from their points (the
// copies of a cell, and cells read from a file, whose stored boxes are not trusted).
void TakeBoxesFromPoints(TVecDataList& objects);

// Copies of `sources` (owner 0, no object groups, their group indexes kept)
// moved by minus the top left of their measured box, appended to `out`;
// returns that box. False in `ok` when memory ran out (nothing appended).
TVecRect CopyStyleObjects(const std::vector<TVecData*>& sources, TVecDataList& out, bool* ok = nullptr);
// The objects of `window` that are selected.
std::vector<TVecData*> SelectedOf(TVecDataList& objects, std::int32_t window);
std::vector<TVecData*> AllOf(TVecDataList& objects);
// The style link of the first selected object of `window` with one, else 0.
std::int32_t SelectedObjectLink(const TVecDataList& objects, std::int32_t window);

// How a style sits in a cell: style units to cell pixels.
struct TCellFit {
    double scale = 1.0;
    std::int32_t centreX = 0, centreY = 0;  // style units
    double width = 0, height = 0;           // the cell, pixels
    TVecView View() const;
};
// The style's extent over its objects; `requestedScale` 0 fits it into
// width x height at 95 %, between 0.5 and 1.0.
TCellFit FitCell(const TVecDataList& objects, double width, double height, double requestedScale);

// One small image under a cell: the group it shows and what it shows.
struct TSmallImage {
    std::int32_t groupKind = -1;  // 0 pattern group, 1 colour group
    std::int32_t group = -1;
    platform::COLORREF colour = 0;       // of a colour group
    const TSelvanBitmap* picture = nullptr;  // of a pattern group; may be null
};
// Puts the arrangement's entries on the cell's groups: pattern group g takes
// library position patternRow[g], colour group g colorRow[g]; without a row
// (or without that element) a group keeps the objects' own. Returns the small
// images in the order the objects first meet their groups.
std::vector<TSmallImage> PickArrangement(TVecDataList& cell, const TPatternLibraryModel& library,
                                         const std::vector<std::int32_t>& patternRow,
                                         const std::vector<std::int32_t>& colorRow);
// Library entry `position` put on every part of one group of the cell
// (a pattern entry on a pattern group, a colour entry on a colour group);
// false when the entry does not suit the group's kind.
bool ApplyGroupEntry(TVecDataList& cell, std::int32_t groupKind, std::int32_t group,
                     const TPatternLibraryModel& library, int position);

// The cell drawn on `painter` through the vector renderer.
void DrawCell(QPainter& painter, TVecDataList& cell, const TVecView& view);
// The largest picture a part's pattern is made as (a part of a real style is
// some 2,000 units across; this bounds what a damaged file's box can ask).
constexpr std::int64_t kMaxTiledPixels = std::int64_t(8000) * 8000;
// A 24-bit picture of width x height holding `tile` repeated from its top left;
// null when either has no area or it would be larger than kMaxTiledPixels.
std::unique_ptr<TSelvanBitmap> TiledPicture(const TSelvanBitmap& tile, std::int32_t width, std::int32_t height);
// A white picture of the cell.
QImage RenderCell(TVecDataList& cell, const TCellFit& fit);
// The 50 x 60 picture of a small image.
QImage SmallImagePicture(const TSmallImage& small);
// A 24-bit picture as a QImage.
QImage PictureImage(const TSelvanBitmap& picture);

} // namespace combi
