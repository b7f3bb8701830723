// The 3D mapping data block of .t3d files. It has no version of its own: the
// container header's version picks the layout and its byte 18 the block mode
// of the images. The writer always writes the newest layout.
//
// Limits against hostile files, each checked in 64 bits before anything is
// allocated: grid and group counts 0..50; a grid's nodes, the fabrics, the
// copy positions and the fitting points must fit in the bytes left (a mode-2
// block may inflate at most kMaxInflation times); a group's grid index must
// name a grid read; a group's fabric number a fabric read.
#include "mapping3d/core/Data3D.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/CompressedBlock.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/SelvanFileHeader.h"
#include "image/SvBitmap.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"

#include <cstring>

namespace {

// Saves and loads the 3D mapping data as one run of fields with no names or offsets, so the
// reading order must mirror the writing order exactly. A design goes out as picture, mask depth,
// mask, then this data; loading takes the mask first and the data from where the mask ended. The
// version selects which fields a load expects, while the mode is handed to the image block calls.
// Counts read early, such as grids and fabrics, bound the indexes and loops that come later.
constexpr std::uint16_t kNewestVersion = 303;
// zlib's best ratio is about 1032:1.
constexpr std::int64_t kMaxInflation = 1100;

// Logs and returns the code in one step. The helpers below share it, so their failures appear
// under the same method name and only the line number tells them apart.
std::uint32_t Failed(std::uint32_t code, int line) {
    WriteExceptionLog(code, __FILE__, "TData3D::LoadFromFile", line);
    return code;
}

bool WritePoint(platform::TFile& f, const QPoint& p) { return f.WriteI32(p.x()) && f.WriteI32(p.y()); }
// Both halves are read into locals first, so a short file leaves p as it was.
bool ReadPoint(platform::TFile& f, QPoint& p) {
    std::int32_t x = 0, y = 0;
    if (!f.ReadI32(x) || !f.ReadI32(y)) return false;
    p = QPoint(x, y);
    return true;
}
// The eight bytes of the double are copied into an integer of the same size, which keeps the exact
// bit pattern; the loader takes them back with ReadDouble.
bool WriteDouble(platform::TFile& f, double v) {
    std::int64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return f.WriteI64(bits);
}

// Signed on purpose: a seek beyond the end gives a negative result, which the loader tests for.
std::int64_t BytesLeft(const platform::TFile& f) { return f.Size() - f.Position(); }

// Whether `bytes` of a block in `mode` can come from what is left of the file.
bool BlockFits(const platform::TFile& f, std::int64_t bytes, std::uint8_t mode) {
    // In mode 2 four of the remaining bytes are not counted as packed data. With 104 bytes left, a
    // block may claim at most 100 * 1100 = 110000 bytes; in other modes it may claim at most 104.
    const std::int64_t left = BytesLeft(f);
    return mode == 2 ? bytes <= (left - 4) * kMaxInflation : bytes <= left;
}

// A grid without nodes in memory, or with a side of zero, fails the save, because the loader
// rejects such a grid too.
bool WriteGrid(platform::TFile& f, const TGridData& g) {
    if (!g.Points || !g.Points->Data || g.Columns <= 0 || g.Rows <= 0) return false;
    // The nodes go out in one write, which relies on TCoordi being exactly 12 bytes. A grid of 10
    // x 8 takes 16 + 960 = 976 bytes.
    return f.WriteI32(g.CellWidth) && f.WriteI32(g.CellHeight) && f.WriteI32(g.Columns) && f.WriteI32(g.Rows) &&
           f.Write(g.Points->At(0, 0), std::size_t(g.Columns) * std::size_t(g.Rows) * sizeof(TCoordi));
}

} // namespace

// Only the mode is taken from the header; its version does not alter the layout written here, so
// it must be one for which LoadFromFile expects every field. A failure leaves the bytes already
// written in the file.
std::uint32_t TData3D::SaveToFile(platform::TFile& f, const SelvanFileHeader& header) const {
    LOG_SCOPE("");
    auto fail = [](int line) {
        WriteExceptionLog(ERR_FILE_WRITE, __FILE__, "TData3D::SaveToFile", line);
        return ERR_FILE_WRITE;
    };
    const std::uint8_t mode = header.Mode;
    if (!f.WriteU8(CopyAreaSet ? 1 : 0)) return fail(__LINE__);
    if (CopyAreaSet && !(WritePoint(f, CopyOrigin) && WritePoint(f, CopyAreaSize))) return fail(__LINE__);
    if (!f.WriteI32(GridCount)) return fail(__LINE__);
    // With no grids the block ends here, and fabrics, groups and the picture copy are not written.
    // LoadFromFile stops at the same count.
    if (GridCount == 0) return 0;
    for (int i = 0; i < GridCount; ++i)
        if (!WriteGrid(f, Grids[i])) return fail(__LINE__);
    // There is no group count in the file: all eight groups are written, an empty one as a single
    // zero.
    for (const TGroupGrids& group : GroupGrids) {
        if (!f.WriteI32(group.Count)) return fail(__LINE__);
        for (int k = 0; k < group.Count; ++k)
            if (!f.WriteI32(group.Grid[k])) return fail(__LINE__);
    }
    if (!f.WriteI32(std::int32_t(FabricList.size()))) return fail(__LINE__);
    for (const auto& fabric : FabricList) {
        const TSvBitmap* bitmap = fabric->Bitmap.get();
        if (!bitmap || !bitmap->Block) return fail(__LINE__);
        if (!f.WriteI32(fabric->Width) || !f.WriteI32(fabric->Height) || !f.WriteU8(fabric->Brightness) ||
            !WriteCompressedBlock(f, bitmap->Block.get(), std::uint32_t(bitmap->BlockSize()), mode))
            return fail(__LINE__);
    }
    // Each group takes 4 + 4 + 4 + 8 + 1 + 1 = 22 bytes. FabricBitmap is a pointer and is left
    // out; the loader finds it again from the fabric number.
    for (const TFabricGroup& g : Groups)
        if (!f.WriteI32(g.Fabric) || !f.WriteI32(g.RatioX) || !f.WriteI32(g.RatioY) || !WriteDouble(f, g.Shadow) ||
            !f.WriteU8(g.Brightness) || !f.WriteU8(g.Effect))
            return fail(__LINE__);
    // Read into a picture of the default white: blank tiles of another colour go drawn.
    if (!BaseImage || !BaseImage->SaveToHandle(f, mode, false, nullptr, kDefaultBackColor)) return fail(__LINE__);
    if (!f.WriteI32(CopyCount)) return fail(__LINE__);
    // CopySize follows the positions only when there are copies, so a count of zero is followed
    // directly by the size settings.
    if (CopyCount > 0) {
        for (int i = 0; i < CopyCount; ++i)
            if (!WritePoint(f, CopyPositions[std::size_t(i)])) return fail(__LINE__);
        if (!WritePoint(f, CopySize)) return fail(__LINE__);
    }
    if (!f.WriteI32(SizeMode) || !f.WriteI32(ModelLength) || !f.WriteI32(ModelSize)) return fail(__LINE__);
    for (std::int32_t size : PatternSize)
        if (!f.WriteI32(size)) return fail(__LINE__);
    // The flag decides whether three points per grid follow, 24 bytes each. Their number is not
    // stored; the loader uses the grid count.
    if (!f.WriteU8(FittingPointsOn ? 1 : 0)) return fail(__LINE__);
    if (FittingPointsOn)
        for (int i = 0; i < GridCount; ++i)
            if (!WritePoint(f, FittingPoints[i]) || !WritePoint(f, PatternFittingPoints[i]) ||
                !WritePoint(f, FittingCells[i]))
                return fail(__LINE__);
    return 0;
}

namespace {

// One fabric's pixels in the layout of `version`, into a new locked bitmap.
std::uint32_t ReadFabricPixels(platform::TFile& f, TFabricData& fabric, std::uint16_t version, std::uint8_t mode) {
    if (fabric.Width <= 0 || fabric.Height <= 0 || fabric.Width > SELVAN_MAX_SIDE || fabric.Height > SELVAN_MAX_SIDE)
        return Failed(ERR_FILE_READ, __LINE__);
    // Files below version 222 store rows without padding, later ones pad each row to a multiple of
    // four. A width of 5 gives 15 bytes packed and (15 + 3) & ~3 = 16 padded.
    const std::int64_t packedRow = std::int64_t(fabric.Width) * 3;
    const std::int64_t paddedRow = (packedRow + 3) & ~std::int64_t(3);
    const std::int64_t bytes = (version < 222 ? packedRow : paddedRow) * fabric.Height;
    // The block calls take a 32-bit length, so a larger size is refused before the cast could cut
    // it. The test also precedes the bitmap's allocation.
    if (bytes > UINT32_MAX || !BlockFits(f, bytes, mode)) return Failed(ERR_FILE_READ, __LINE__);
    auto bitmap = std::make_unique<TSvBitmap>();
    if (!bitmap->Create(fabric.Width, fabric.Height, 24) || !bitmap->Lock()) return Failed(ERR_MEMORY, __LINE__);
    if (version >= 222) {
        // Padded rows are read straight into the bitmap's memory, with no row copying.
        if (!ReadCompressedBlock(f, bitmap->Block.get(), std::uint32_t(bytes), mode))
            return Failed(ERR_FILE_READ, __LINE__);
    } else {
        // Packed rows cannot go straight into the bitmap, whose rows may be longer, so they pass
        // through a buffer and are copied one by one.
        platform::TSvMemory<unsigned char> packed{std::int32_t(bytes)};
        if (!packed.IsAllocated() || !packed.Lock()) return Failed(ERR_MEMORY, __LINE__);
        if (!packed.ReadCompressed(f, mode, ReadCompressedBlock)) return Failed(ERR_FILE_READ, __LINE__);
        // The first stored row is the last row of the bitmap's memory.
        for (int y = 0; y < fabric.Height; ++y)
            std::memcpy(bitmap->ScanLine(fabric.Height - 1 - y), packed.At(std::int64_t(y) * packedRow),
                        std::size_t(packedRow));
    }
    // The fabric receives its bitmap only once all pixels are in; the earlier returns leave it
    // without one.
    fabric.Bitmap = std::move(bitmap);
    return 0;
}

std::uint32_t ReadBaseImage(platform::TFile& f, TUnionBitmap& image, std::uint16_t version, std::uint8_t mode,
                            int width, int height) {
    if (!image.Create(width, height, 24, nullptr)) return Failed(ERR_MEMORY, __LINE__);
    if (version >= 300) {
        if (!image.LoadFromHandle(f, mode, nullptr)) return Failed(ERR_FILE_READ, __LINE__);
    } else {
        // Pictures from before version 300 are read as a TSelvanBitmap of the same size and then
        // converted.
        TSelvanBitmap old;
        if (!old.Create(width, height, 24, nullptr)) return Failed(ERR_MEMORY, __LINE__);
        if (!old.LoadFromHandle(f, mode) || !image.LoadFromSelvanBitmap(old)) return Failed(ERR_FILE_READ, __LINE__);
    }
    image.SetColorOrderFlag(4);
    return 0;
}

} // namespace

// The body is a lambda so that each early return, good or bad, reaches the single cleanup after
// it. A version that is too new returns before anything is read or changed. Settings an older
// layout lacks, such as SizeMode below version 232, keep the values they had before the call.
std::uint32_t TData3D::LoadFromFile(platform::TFile& f, const SelvanFileHeader& header, int width, int height) {
    LOG_SCOPE("");
    const std::uint16_t version = header.Number;
    if (version > kNewestVersion) return ERR_NEWER_VERSION;
    const std::uint32_t code = [&]() -> std::uint32_t {
        const std::uint8_t mode = header.Mode;
        if (version < 221) {
            // The eight bytes are skipped unused. Seeking past the end may succeed, so the
            // remaining length is checked as well.
            if (!f.Seek(8, platform::TSeekOrigin::Current) || BytesLeft(f) < 0) return Failed(ERR_FILE_READ, __LINE__);
            CopyAreaSet = false;
        } else if (version == 221) {
            // Version 221 has no flag byte: the area is always stored, and counts as set only when
            // both its sides are positive.
            if (!ReadPoint(f, CopyOrigin) || !ReadPoint(f, CopyAreaSize)) return Failed(ERR_FILE_READ, __LINE__);
            CopyAreaSet = CopyAreaSize.x() > 0 && CopyAreaSize.y() > 0;
        } else {
            std::uint8_t set = 0;
            if (!f.ReadU8(set)) return Failed(ERR_FILE_READ, __LINE__);
            CopyAreaSet = set != 0;
            if (CopyAreaSet && !(ReadPoint(f, CopyOrigin) && ReadPoint(f, CopyAreaSize)))
                return Failed(ERR_FILE_READ, __LINE__);
        }
        std::int32_t grids = 0;
        if (!f.ReadI32(grids)) return Failed(ERR_FILE_READ, __LINE__);
        if (grids == 0) return 0;
        if (grids < 0 || grids > kMaxGrids3D) return Failed(ERR_FILE_READ, __LINE__);
        for (int i = 0; i < grids; ++i) {
            TGridData& g = Grids[i];
            if (!f.ReadI32(g.CellWidth) || !f.ReadI32(g.CellHeight) || !f.ReadI32(g.Columns) || !f.ReadI32(g.Rows))
                return Failed(ERR_FILE_READ, __LINE__);
            // The product of two 32-bit counts fits in 64 bits. The signs still need their own
            // test, since -2 columns and -3 rows would give a plausible 6 nodes.
            const std::int64_t nodes = std::int64_t(g.Columns) * g.Rows;
            // Compared by division: columns times rows times 12 may not fit in 64 bits.
            if (g.Columns <= 0 || g.Rows <= 0 || nodes > BytesLeft(f) / std::int64_t(sizeof(TCoordi)))
                return Failed(ERR_FILE_READ, __LINE__);
            g.Points = std::make_unique<TCoordiArea>(g.Columns, g.Rows);
            if (!g.Points->IsAllocated() || !g.Points->Lock()) return Failed(ERR_MEMORY, __LINE__);
            GridCount = i + 1;  // so that a later failure clears what was read
            if (!f.Read(g.Points->At(0, 0), std::size_t(nodes) * sizeof(TCoordi))) return Failed(ERR_FILE_READ, __LINE__);
        }
        for (TGroupGrids& group : GroupGrids) {
            // The count is checked before the loop because Grid has room for kMaxGrids3D entries.
            // The indexes are zero-based, so with 3 grids only 0 to 2 pass.
            if (!f.ReadI32(group.Count) || group.Count < 0 || group.Count > kMaxGrids3D)
                return Failed(ERR_FILE_READ, __LINE__);
            for (int k = 0; k < group.Count; ++k)
                if (!f.ReadI32(group.Grid[k]) || group.Grid[k] < 0 || group.Grid[k] >= grids)
                    return Failed(ERR_FILE_READ, __LINE__);
        }
        std::int32_t fabrics = 0;
        // Each fabric needs at least 9 bytes, two sizes and a brightness, before its pixels, so a
        // count the file cannot hold is refused before the loop.
        if (!f.ReadI32(fabrics) || fabrics < 0 || std::int64_t(fabrics) * 9 > BytesLeft(f))
            return Failed(ERR_FILE_READ, __LINE__);
        for (int i = 0; i < fabrics; ++i) {
            auto fabric = std::make_unique<TFabricData>();
            if (!f.ReadI32(fabric->Width) || !f.ReadI32(fabric->Height) || !f.ReadU8(fabric->Brightness))
                return Failed(ERR_FILE_READ, __LINE__);
            if (const std::uint32_t c = ReadFabricPixels(f, *fabric, version, mode)) return c;
            FabricList.push_back(std::move(fabric));
        }
        for (int g = 0; g < kFabricGroups3D; ++g) {
            TFabricGroup& group = Groups[g];
            if (!f.ReadI32(group.Fabric)) return Failed(ERR_FILE_READ, __LINE__);
            if (group.Fabric > fabrics) return Failed(ERR_FILE_READ, __LINE__);
            // Fabric numbers start at 1, so number 2 is list entry 1. The groups must come after
            // the fabrics, as the pointer borrows a bitmap that the list owns.
            group.FabricBitmap = group.Fabric < 1 ? nullptr : FabricList[std::size_t(group.Fabric - 1)]->Bitmap.get();
            if (!f.ReadI32(group.RatioX) || !f.ReadI32(group.RatioY) || !f.ReadDouble(group.Shadow) ||
                !f.ReadU8(group.Brightness))
                return Failed(ERR_FILE_READ, __LINE__);
            if (version >= 230) {
                if (!f.ReadU8(group.Effect)) return Failed(ERR_FILE_READ, __LINE__);
            } else {
                // Files below version 230 have no effect byte. Every group gets filter size 3, and
                // group 0 also gets bit 7 (0x80 + 3 = 0x83), which turns the effect off for all.
                group.Effect = g == 0 ? 0x83 : 3;
            }
        }
        if (version < 223) return 0;
        if (!BaseImage) BaseImage = std::make_unique<TUnionBitmap>();
        if (const std::uint32_t c = ReadBaseImage(f, *BaseImage, version, mode, width, height)) return c;
        std::int32_t copies = 0;
        // The extra one stands for CopySize, which follows the positions: 3 copies need (3 + 1) *
        // 8 = 32 bytes.
        if (!f.ReadI32(copies) || copies < 0 || (copies > 0 && (std::int64_t(copies) + 1) * 8 > BytesLeft(f)))
            return Failed(ERR_FILE_READ, __LINE__);
        if (copies > 0) {
            CopyPositions.assign(std::size_t(copies), QPoint(0, 0));
            for (QPoint& p : CopyPositions)
                if (!ReadPoint(f, p)) return Failed(ERR_FILE_READ, __LINE__);
            CopyCount = copies;
            if (!ReadPoint(f, CopySize)) return Failed(ERR_FILE_READ, __LINE__);
        }
        if (version < 232) return 0;
        if (!f.ReadI32(SizeMode) || !f.ReadI32(ModelLength) || !f.ReadI32(ModelSize))
            return Failed(ERR_FILE_READ, __LINE__);
        for (std::int32_t& size : PatternSize)
            if (!f.ReadI32(size)) return Failed(ERR_FILE_READ, __LINE__);
        std::uint8_t on = 0;
        if (!f.ReadU8(on)) return Failed(ERR_FILE_READ, __LINE__);
        FittingPointsOn = on != 0;
        if (FittingPointsOn)
            for (int i = 0; i < grids; ++i)
                if (!ReadPoint(f, FittingPoints[i]) || !ReadPoint(f, PatternFittingPoints[i]) ||
                    !ReadPoint(f, FittingCells[i]))
                    return Failed(ERR_FILE_READ, __LINE__);
        return 0;
    }();
    // Any failure empties the whole data set, so callers never see a half-read mapping.
    if (code) Remove();
    return code;
}

// The order of the writes is the file format: the mask depth must directly follow the picture,
// where Read3DDesignMask expects it. The tag is overwritten from the picture before the container
// is saved.
std::uint32_t Write3DDesign(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag,
                            TUnionBitmap& picture, TUnionBitmap* mask, const TPalette& palette, const TData3D& data) {
    LOG_SCOPE("");
    auto fail = [](int line) {
        WriteExceptionLog(ERR_FILE_WRITE, __FILE__, "Write3DDesign", line);
        return ERR_FILE_WRITE;
    };
    const std::uint16_t maskDepth = mask ? std::uint16_t(mask->BitsPerPixel) : 0;
    MakeSelvanTag(picture, tag, TSelvanRect{0, 0, picture.Width, picture.Height});
    if (!SaveToSelvanFile(file, palette, header, tag, &picture)) return fail(__LINE__);
    if (!file.WriteU16(maskDepth)) return fail(__LINE__);
    // The mask is stored in mode 0 whatever the header says, and the reader uses 0 as well.
    if (mask && !mask->SaveToHandle(file, 0, false, nullptr)) return fail(__LINE__);
    // SaveToFile logs its own failures, so its code is passed on without a second entry.
    return data.SaveToFile(file, header);
}

// The mask is null after every failure as well as when the file has none, so the returned code is
// what tells the two apart.
std::uint32_t Read3DDesignMask(platform::TFile& file, const SelvanFileHeader& header, std::int32_t width,
                               std::int32_t height, std::unique_ptr<TUnionBitmap>& mask) {
    mask.reset();
    std::uint16_t maskDepth = 0;
    if (!file.ReadU16(maskDepth)) return ERR_FILE_READ;
    if (maskDepth == 0) return 0;
    // Tested only after a nonzero depth, so a newer file without a mask passes this step.
    if (header.Number > 303) return ERR_NEWER_VERSION;
    auto read = std::make_unique<TUnionBitmap>();
    if (!read->Create(width, height, 1, nullptr)) return ERR_MEMORY;
    // A mask in a file below version 300 is treated as a read error.
    if (header.Number < 300 || !read->LoadFromHandle(file, 0, nullptr)) return ERR_FILE_READ;
    mask = std::move(read);
    return 0;
}
