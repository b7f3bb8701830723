#pragma once
// The 3D grid-mapping data of one design: the deformation grids laid over the
// garment picture, the fabrics mapped through them, the eight fabric groups,
// the picture copy the mapping works on, the copy area with its placed
// copies, the fabric dialog's size settings and the fitting points.
#include "platform/SvMemory.h"

#include <QPoint>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform { class TFile; }
struct SelvanFileHeader;
class TPalette;
class TSelvanBitmap;
class TSvBitmap;
class TUnionBitmap;

constexpr int kMaxGrids3D = 50;
constexpr int kFabricGroups3D = 8;

// One grid node; 12 bytes in memory and in files.
struct TCoordi {
    std::int32_t State = 0;  // 0 deleted, 1 normal, 2 in the marked block, 3 fixed
    std::int32_t X = 0;
    std::int32_t Y = 0;
};
static_assert(sizeof(TCoordi) == 12);

enum TCoordiState : std::int32_t { csAbsent = 0, csNormal = 1, csBlock = 2, csFixed = 3 };

using TCoordiArea = platform::TSvMemoryArea<TCoordi>;

// One deformation grid: Columns x Rows nodes, row by row.
class TGridData {
public:
    void Clear();
    // An exact copy of `source`; with clearSource the source is emptied (a move).
    // False when a node area cannot be made; this grid is then as it was.
    bool Copy(TGridData& source, bool clearSource);
    bool Empty() const { return !Points; }
    // The node in column c, row r; the area must be locked.
    TCoordi* At(int c, int r) const { return Points->At(c, r); }

    std::int32_t CellWidth = 0;
    std::int32_t CellHeight = 0;
    std::int32_t Columns = 0;
    std::int32_t Rows = 0;
    std::unique_ptr<TCoordiArea> Points;
};

// One fabric of the list "A" to "H".
struct TFabricData {
    TFabricData();
    ~TFabricData();
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::unique_ptr<TSvBitmap> Bitmap;  // 24-bit fabric image
    std::uint8_t Brightness = 0;        // mean of the first colour byte
};

struct TGroupGrids {
    std::int32_t Count = 0;
    std::array<std::int32_t, kMaxGrids3D> Grid{};
};

struct TFabricGroup {
    std::int32_t Fabric = 0;             // 0 none, 1..8 the fabric "A".."H"
    TSvBitmap* FabricBitmap = nullptr;   // borrowed from the fabric list
    std::int32_t RatioX = 100;
    std::int32_t RatioY = 100;
    double Shadow = 0.8;
    std::uint8_t Brightness = 0;
    std::uint8_t Effect = 3;             // average filter size; group 0 bit 7: effect off for all
};

class TData3D {
public:
    TData3D();
    ~TData3D();
    TData3D(const TData3D&) = delete;
    TData3D& operator=(const TData3D&) = delete;

    // Empties the data set; the groups' Effect and FittingPointColor stay.
    void Remove();
    void RemoveCopy();
    // Follows a canvas resize: every node and copy position scaled (rounded).
    bool Resize(double ratioX, double ratioY);
    bool Lock();
    void Unlock();
    // The largest x and the largest y over all nodes of the grids in use.
    QPoint MaxGridPoint() const;
    // The working grids moved into the copy's frame.
    bool MakeCopyGrid();
    // The copy area of BaseImage (stored as BaseImage is) or of the design's
    // 1-bit mask scaled to CopySize: 0 or an error code, logged; on a failure
    // the image is gone.
    std::uint32_t MakeCopyBitmap();
    std::uint32_t MakeCopyMask(TUnionBitmap* mask);
    // The positions of a fresh sheet: the home area and `count` copies after
    // it on an image `imageWidth` wide.
    void PlaceCopies(int count, int imageWidth);

    // The data block of a .t3d file (layout by the container header's version
    // and block mode): 0 or an error code, logged.
    std::uint32_t SaveToFile(platform::TFile& file, const SelvanFileHeader& header) const;
    std::uint32_t LoadFromFile(platform::TFile& file, const SelvanFileHeader& header, int width, int height);

    bool CopyAreaSet = false;
    QPoint CopyOrigin{0, 0};
    QPoint CopyAreaSize{0, 0};
    std::int32_t GridCount = 0;
    std::array<TGridData, kMaxGrids3D> Grids;
    std::vector<std::unique_ptr<TFabricData>> FabricList;
    std::array<TGroupGrids, kFabricGroups3D> GroupGrids;
    std::array<TFabricGroup, kFabricGroups3D> Groups;
    std::unique_ptr<TUnionBitmap> BaseImage;  // 24-bit picture copy in colour order 4
    std::int32_t CopyCount = 0;
    QPoint CopySize{0, 0};
    std::vector<QPoint> CopyPositions;        // capacity = its size
    std::unique_ptr<TUnionBitmap> CopyImage;
    std::array<TGridData, kMaxGrids3D> CopyGrids;
    std::unique_ptr<TUnionBitmap> CopyMask;
    std::int32_t ModelLength = 0;
    std::int32_t ModelSize = 0;
    std::array<std::int32_t, kFabricGroups3D> PatternSize{};
    std::int32_t SizeMode = 0;
    std::array<QPoint, kMaxGrids3D> FittingPoints{};
    std::array<QPoint, kMaxGrids3D> PatternFittingPoints{};
    std::array<QPoint, kMaxGrids3D> FittingCells{};
    bool FittingPointsOn = false;
    std::uint32_t FittingPointColor = 0xFF;

private:
    void ResetGroups();
};

// Rounds as the mapping rounds coordinates: add 0.5, truncate toward zero.
inline std::int32_t Round3D(double v) { return std::int32_t(v + 0.5); }

// A .t3d file after its header: the picture's container part (with its tag
// made from the picture), the mask flag and mask, then the 3D data; 0 or an
// error code, logged. Any design holding 3D data is written so, in front or not.
std::uint32_t Write3DDesign(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag,
                            TUnionBitmap& picture, TUnionBitmap* mask, const TPalette& palette, const TData3D& data);
// The mask part of a .t3d file after its picture: the mask flag and, when set,
// a 1-bit mask of the picture's size into `mask` (null when the flag is 0).
// 0 or an error code (ERR_NEWER_VERSION for a mask of a newer file).
std::uint32_t Read3DDesignMask(platform::TFile& file, const SelvanFileHeader& header, std::int32_t width,
                               std::int32_t height, std::unique_ptr<TUnionBitmap>& mask);
