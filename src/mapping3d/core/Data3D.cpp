// The 3D mapping data: defaults, emptying, scaling with the canvas, locking
// and the grids in the copy's frame.
#include "mapping3d/core/Data3D.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "mapping3d/core/CopyLayout.h"
#include "image/SvBitmap.h"
#include "image/UnionBitmap.h"

#include <algorithm>

void TGridData::Clear() {
    CellWidth = CellHeight = Columns = Rows = 0;
    Points.reset();
}

// Takes over the size and nodes of another grid, reusing the present node area when columns and
// rows agree.
bool TGridData::Copy(TGridData& source, bool clearSource) {
    // Copying onto itself does nothing, even with clearSource set, which would otherwise empty the
    // grid.
    if (&source == this) return true;
    // A new area is made before the old one goes, so a failure changes nothing.
    if (!Points || source.Columns != Columns || source.Rows != Rows) {
        auto area = std::make_unique<TCoordiArea>(source.Columns, source.Rows);
        // A newly made area is locked here and stays locked after the copy.
        if (!area->IsAllocated() || !area->Lock()) return false;
        Points = std::move(area);
    }
    Columns = source.Columns;
    Rows = source.Rows;
    CellWidth = source.CellWidth;
    CellHeight = source.CellHeight;
    if (source.Points) {
        // Non-null Data means locked. The source is left in the lock state it was found in.
        const bool sourceLocked = source.Points->Data != nullptr;
        if (source.Points->Lock()) Points->Copy(*source.Points);
        if (!sourceLocked) source.Points->Unlock();
    }
    if (clearSource) source.Clear();
    return true;
}

TFabricData::TFabricData() = default;
TFabricData::~TFabricData() = default;

TData3D::TData3D() {
    ResetGroups();
    // ResetGroups carries Effect over, so these defaults are set once here and survive every later
    // Remove.
    for (int g = 0; g < kFabricGroups3D; ++g) Groups[g].Effect = g == 0 ? 0x83 : 3;
    FittingCells.fill(QPoint(-1, -1));
}

TData3D::~TData3D() = default;

void TData3D::ResetGroups() {
    for (int g = 0; g < kFabricGroups3D; ++g) {
        GroupGrids[g].Count = 0;
        TFabricGroup& group = Groups[g];
        // Effect is the one group setting that outlives the reset; all the others return to their
        // defaults.
        const std::uint8_t effect = group.Effect;
        group = TFabricGroup{};
        group.Effect = effect;
    }
}

// Drops the copy images, nodes and positions but leaves CopySize, CopyOrigin and CopyAreaSize. The
// copy grids keep their column and row counts, which is harmless because TGridData::Copy makes a
// new area whenever Points is null.
void TData3D::RemoveCopy() {
    CopyMask.reset();
    for (TGridData& grid : CopyGrids) grid.Points.reset();
    CopyImage.reset();
    CopyPositions.clear();
    CopyCount = 0;
}

void TData3D::Remove() {
    LOG_SCOPE("");
    RemoveCopy();
    BaseImage.reset();
    // The groups let go of their fabric bitmap pointers before the fabric list is emptied.
    ResetGroups();
    FabricList.clear();
    // Runs over the whole array rather than the first GridCount grids, so entries beyond the count
    // are emptied too.
    for (TGridData& grid : Grids) grid.Clear();
    FittingPoints.fill(QPoint(0, 0));
    PatternFittingPoints.fill(QPoint(0, 0));
    FittingCells.fill(QPoint(-1, -1));
    ModelLength = ModelSize = SizeMode = 0;
    PatternSize.fill(0);
    FittingPointsOn = false;
    GridCount = 0;
    CopyAreaSet = false;
}

namespace {

// Runs `visit` on every node of a grid, locking it only for the visit.
template <typename Visit>
void ForEachNode(const TGridData& grid, Visit&& visit) {
    if (!grid.Points) return;
    // The earlier lock state is remembered so that a caller already holding the lock still has it
    // afterwards. A grid without nodes, or one that cannot be locked, is passed over.
    const bool locked = grid.Points->Data != nullptr;
    if (!grid.Points->Lock()) return;
    // The nodes are walked as one continuous run from the first, Columns * Rows of them, counted
    // in 64 bits.
    TCoordi* node = grid.Points->At(0, 0);
    const std::int64_t count = std::int64_t(grid.Columns) * grid.Rows;
    for (std::int64_t i = 0; i < count; ++i) visit(node[i]);
    if (!locked) grid.Points->Unlock();
}

} // namespace

// Scales the grid nodes and then, if copies are laid out, their size, positions and images. A
// false return comes from the images, when nodes, size and positions have already been scaled.
bool TData3D::Resize(double ratioX, double ratioY) {
    LOG_SCOPE("");
    for (int i = 0; i < GridCount; ++i)
        ForEachNode(Grids[i], [&](TCoordi& n) {
            n.X = Round3D(n.X * ratioX);
            n.Y = Round3D(n.Y * ratioY);
        });
    if (CopyCount <= 0) return true;
    // The new size is set first because both images below are scaled to it.
    CopySize = QPoint(Round3D(CopySize.x() * ratioX), Round3D(CopySize.y() * ratioY));
    for (QPoint& p : CopyPositions) p = QPoint(Round3D(p.x() * ratioX), Round3D(p.y() * ratioY));
    if (CopyImage && !CopyImage->ScaleImage(CopySize.x(), CopySize.y(), false)) return false;
    if (CopyMask && !CopyMask->ScaleImage(CopySize.x(), CopySize.y(), false)) return false;
    return true;
}

// Locks all grids and fabrics or none: the first failure unlocks everything, including what was
// locked before the call.
bool TData3D::Lock() {
    for (int i = 0; i < GridCount; ++i)
        if (Grids[i].Points && !Grids[i].Points->Lock()) {
            Unlock();
            return false;
        }
    for (auto& fabric : FabricList)
        if (fabric->Bitmap && !fabric->Bitmap->Lock()) {
            Unlock();
            return false;
        }
    return true;
}

void TData3D::Unlock() {
    for (int i = 0; i < GridCount; ++i)
        if (Grids[i].Points) Grids[i].Points->Unlock();
    for (auto& fabric : FabricList)
        if (fabric->Bitmap) fabric->Bitmap->Unlock();
}

QPoint TData3D::MaxGridPoint() const {
    // Starting from (0, 0) makes that the answer when there are no nodes, and negative coordinates
    // never lower it.
    QPoint most(0, 0);
    for (int i = 0; i < GridCount; ++i)
        ForEachNode(Grids[i], [&](const TCoordi& n) {
            most.setX(std::max(most.x(), n.X));
            most.setY(std::max(most.y(), n.Y));
        });
    return most;
}

// Moves the grids from picture coordinates into the copy's frame: with origin x 50, area width 200
// and copy width 100, a node at x = 150 lands at (150 - 50) * 0.5 = 50.
bool TData3D::MakeCopyGrid() {
    LOG_SCOPE("");
    if (CopyAreaSize.x() <= 0 || CopyAreaSize.y() <= 0) return false;
    const double sx = double(CopySize.x()) / CopyAreaSize.x();
    const double sy = double(CopySize.y()) / CopyAreaSize.y();
    for (int i = 0; i < GridCount; ++i) {
        // Each call starts again from the original grids, so repeated calls do not scale the nodes
        // twice.
        if (!CopyGrids[i].Copy(Grids[i], false)) return false;
        ForEachNode(CopyGrids[i], [&](TCoordi& n) {
            // Sizes from a file may be anything: the arithmetic stays in range.
            n.X = Round3D(std::clamp((double(n.X) - CopyOrigin.x()) * sx, -1e9, 1e9));
            n.Y = Round3D(std::clamp((double(n.Y) - CopyOrigin.y()) * sy, -1e9, 1e9));
        });
    }
    return true;
}

namespace {

// The copy area of `from` stretched (nearest pixel) into a new image of the copy size.
std::uint32_t ScaledCopyArea(const TData3D& data, TUnionBitmap& from, int bits, std::unique_ptr<TUnionBitmap>& into) {
    const QPoint size = data.CopySize, area = data.CopyAreaSize;
    // The old image goes first, so after any failure there is no copy image rather than an
    // outdated one.
    into.reset();
    // The area must lie in the picture and the copy be no larger than it (a file may say otherwise).
    const QPoint origin = data.CopyOrigin;
    // The sums are made in 64 bits, since origin plus area could overflow an int with sizes read
    // from a file.
    if (size.x() <= 0 || size.y() <= 0 || area.x() <= 0 || area.y() <= 0 || from.BitsPerPixel != bits ||
        origin.x() < 0 || origin.y() < 0 || std::int64_t(origin.x()) + area.x() > from.Width ||
        std::int64_t(origin.y()) + area.y() > from.Height || size.x() > from.Width || size.y() > from.Height)
        return ERR_MEMORY;
    auto image = std::make_unique<TUnionBitmap>();
    if (!image->Create(size.x(), size.y(), bits, nullptr)) return ERR_MEMORY;
    // The new image takes the source's colour order before the pixels are drawn into it.
    image->SetColorOrderFlag(from.GetColorOrder());
    if (!image->StretchDraw(0, 0, size.x(), size.y(), from, data.CopyOrigin.x(), data.CopyOrigin.y(), area.x(),
                            area.y(), platform::SRCCOPY))
        return 0x40000011u;
    into = std::move(image);
    return 0;
}

} // namespace

// Returns 0 on success. A missing base image, or one that is not 24 bits per pixel, gives
// ERR_MEMORY like a failed allocation.
std::uint32_t TData3D::MakeCopyBitmap() {
    LOG_SCOPE("");
    const std::uint32_t code = BaseImage ? ScaledCopyArea(*this, *BaseImage, 24, CopyImage) : ERR_MEMORY;
    if (code) WriteExceptionLog(code, __FILE__, "TData3D::MakeCopyBitmap", __LINE__);
    return code;
}

std::uint32_t TData3D::MakeCopyMask(TUnionBitmap* mask) {
    LOG_SCOPE("");
    // A design without a mask protects nothing: the copy has none either.
    if (!mask) {
        CopyMask.reset();
        return 0;
    }
    // The mask goes through the same checks as the picture but must have 1 bit per pixel.
    const std::uint32_t code = ScaledCopyArea(*this, *mask, 1, CopyMask);
    if (code) WriteExceptionLog(code, __FILE__, "TData3D::MakeCopyMask", __LINE__);
    return code;
}

// Uses CopySize, which must be set beforehand. Entry 0 is the home area and CopyCount includes it:
// three copies give four positions and a CopyCount of 4, and a count of 0 or less still leaves
// one.
void TData3D::PlaceCopies(int count, int imageWidth) {
    CopyPositions.assign(std::size_t(std::max(count, 0)) + 1, QPoint(0, 0));
    for (int k = 1; k <= count; ++k) CopyPositions[std::size_t(k)] = CopyPosition(k, CopySize, imageWidth);
    CopyCount = int(CopyPositions.size());
}
