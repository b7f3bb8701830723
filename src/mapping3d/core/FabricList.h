#pragma once
// The fabrics of a 3D mapping ("A" to "H"): made from pictures, added,
// replaced and deleted with the groups that use them kept in step, and the
// texts and thumbnail sizes the fabric dialog shows for them and their files.
#include "mapping3d/core/Data3D.h"

#include <QSize>
#include <QString>
#include <memory>
#include <vector>

constexpr int kMaxFabrics3D = 8;

// Row y of a 24-bit picture in blue-green-red order, whatever order it is stored in.
bool ReadBgrRow3D(TUnionBitmap& image, int y, std::vector<std::uint8_t>& row);
// A picture of any depth as a fabric: 24-bit rows in the HLS form and the
// mean of their first bytes; none when it cannot be made.
std::unique_ptr<TFabricData> FabricFromPicture(TUnionBitmap& picture);
// A picture of w x h filled with one colour (blue, green, red), as a fabric.
std::unique_ptr<TFabricData> OneColourFabric(int w, int h, const std::uint8_t bgr[3]);

// False when the mapping already holds eight fabrics.
bool AddFabricData(TData3D& data, std::unique_ptr<TFabricData> fabric);
// The fabric at `position` gets the new picture; the groups using it follow.
bool ReplaceFabricData(TData3D& data, int position, std::unique_ptr<TFabricData> fabric);
// The fabric at `position` goes; the letters after it move up one, and a
// group left pointing past the last fabric has none.
void DeleteFabricData(TData3D& data, int position);
// Group `group` uses fabric `fabric` (1 .. count; 0 none).
void SetGroupFabric(TData3D& data, int group, int fabric);
// The ratios and shadow a fabric choice gives its group in the Ratio size mode.
struct TGroupRatios {
    int x = 100;
    int y = 100;
    double shadow = 0.8;
};
// A fabric chosen for a group: none resets the group (its effect kept); a
// fabric brings its bitmap and brightness with `ratios` (the Ratio size mode)
// or, without them, ratios of 100 %.
void ChooseGroupFabric(TData3D& data, int group, int fabric, const TGroupRatios* ratios);

// The thumbnail of a fabric in its 80 x 100 box, the proportions kept.
QSize FabricThumbnailSize(int width, int height);
// "1.5KB": the size in kilobytes of 1,024 bytes in its shortest decimal form.
QString FabricFileSizeText(qint64 bytes);
// "A : 12.70 x 25.40" in the unit (0 pixels, 1 inches, 2 centimetres) at `dpi`.
QString FabricCaption(int position, int width, int height, int unit, int dpi);
// A size kept in pixels shown in the unit (0 pixels, 1 inches, 2 centimetres)
// at `dpi`, and a typed one kept again (the whole part).
double SizeInUnit(int pixels, int unit, int dpi);
int SizeFromUnit(double value, int unit, int dpi);
