/*
 * Builds small mapping data with known values for the tests. The grid builder lays out regular
 * nodes, and the full data set uses it for two grids, then adds groups, a fabric, a picture,
 * copies and fitting points with values set by hand.
 */
#include "Data3DTestSupport.h"

#include "image/SvBitmap.h"
#include "image/UnionBitmap.h"

namespace data3dtest {

void MakeGrid(TGridData& grid, int columns, int rows, int x0, int y0, int step) {
    grid.Clear();
    grid.Columns = columns;
    grid.Rows = rows;
    grid.CellWidth = step;
    grid.CellHeight = step;
    grid.Points = std::make_unique<TCoordiArea>(columns, rows);
    // Nodes can be reached only while the area is locked, so this comes before the writes below,
    // and the grid is handed back locked.
    grid.Points->Lock();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) *grid.At(c, r) = TCoordi{csNormal, x0 + c * step, y0 + r * step};
}

std::unique_ptr<TData3D> FullData(int width, int height) {
    auto data = std::make_unique<TData3D>();
    data->CopyAreaSet = true;
    data->CopyOrigin = {2, 3};
    data->CopyAreaSize = {20, 10};
    MakeGrid(data->Grids[0], 3, 2, 1, 1, 5);
    MakeGrid(data->Grids[1], 2, 4, 7, 2, 3);
    data->Grids[1].At(1, 2)->State = csFixed;
    data->GridCount = 2;
    data->GroupGrids[0].Count = 1;
    data->GroupGrids[0].Grid[0] = 1;
    data->GroupGrids[3].Count = 2;
    data->GroupGrids[3].Grid = {0, 1};
    auto fabric = std::make_unique<TFabricData>();
    fabric->Width = 5;
    fabric->Height = 3;
    fabric->Brightness = 77;
    fabric->Bitmap = std::make_unique<TSvBitmap>();
    fabric->Bitmap->Create(5, 3, 24);
    std::uint8_t* bits = fabric->Bitmap->Lock();
    // The pattern wraps at 256: byte 37 holds 259 - 256 = 3.
    for (std::int64_t i = 0; i < fabric->Bitmap->BlockSize(); ++i) bits[i] = std::uint8_t(i * 7);
    data->Groups[3].Fabric = 1;
    // The group only borrows the bitmap; moving the fabric into the list below leaves its address
    // valid.
    data->Groups[3].FabricBitmap = fabric->Bitmap.get();
    data->Groups[3].RatioX = 150;
    data->Groups[3].Shadow = 0.25;
    data->Groups[3].Brightness = 77;
    data->Groups[0].Effect = 5;
    data->FabricList.push_back(std::move(fabric));
    data->BaseImage = std::make_unique<TUnionBitmap>();
    data->BaseImage->Create(width, height, 24, nullptr);
    // Pixel (2, 1) gets 18 + 31 = 49.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) data->BaseImage->SetPixel(x, y, std::uint32_t(x * 9 + y * 31));
    data->BaseImage->SetColorOrderFlag(4);
    data->CopyPositions = {{0, 0}, {30, 0}};
    data->CopyCount = 2;
    // Half the copy area on both axes.
    data->CopySize = {10, 5};
    data->SizeMode = 2;
    data->ModelLength = 120;
    data->ModelSize = 44;
    data->PatternSize[2] = 9;
    data->FittingPointsOn = true;
    data->FittingPoints[1] = {4, 5};
    data->PatternFittingPoints[1] = {1, 2};
    data->FittingCells[1] = {0, 1};
    return data;
}

} // namespace data3dtest
