/*
 * Keeps an image as one block of rows, top row first, together with its palette and resolution in
 * Handle, and offers it by pixel, by row, through a device context or canvas, and as a compressed
 * block. The create calls meet in CreatePixels, which drops the old pixels, has a new handle built
 * and then copies its size and depth to the public fields. Row access works on copies: open the
 * buffers, fetch a row, store it back, and close once for each successful open. A device context
 * and a canvas share one open mark, so only one of them can be handed out at a time.
 */
#include "image/SelvanBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/CompressedBlock.h"
#include "image/SelvanBitmapInternal.h"
#include "platform/File.h"
#include "platform/PixelBuffer.h"
#include "platform/RasterRow.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

// The view borrows Bits and the palette inside this handle, so it must not be used once the pixels
// are freed or replaced. Without pixels it stays as default constructed.
platform::TPixelBufferView TBitmapHandle::View() {
    platform::TPixelBufferView v;
    if (!Allocated)
        return v;
    v.bits = Bits.get();
    v.width = Width;
    v.height = Height;
    v.bitsPerPixel = BitsPerPixel;
    v.stride = BytesPerLine;
    v.palette = BitsPerPixel <= 8 ? Palette.data() : nullptr;
    v.bottomUp = false;
    return v;
}

namespace {

// The palette a new indexed bitmap starts with: black to white.
void DefaultPalette(std::array<RGBQUAD, 256>& palette, int bitsPerPixel) {
    palette.fill(RGBQUAD{});
    const int n = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    for (int i = 0; i < n; ++i) {
        // Spreads the entries evenly over 0 to 255: with 4 bits n is 16 and entry 5 becomes 5 *
        // 255 / 15 = 85. Deeper formats have n = 0 and keep a zeroed palette.
        const std::uint8_t v = std::uint8_t(n > 1 ? i * 255 / (n - 1) : 0);
        palette[i] = RGBQUAD{v, v, v, 0};
    }
}

bool IsSupportedDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

} // namespace

TSelvanBitmap::TSelvanBitmap() = default;

TSelvanBitmap::~TSelvanBitmap() { Free(); }

// Gives -1 for a size or depth that cannot be held. The row length is limited first because
// BytesPerLine stores it in 32 bits; that also keeps the product with height within 64 bits.
std::int64_t TSelvanBitmap::PixelBytes(std::int32_t width, std::int32_t height, int bitsPerPixel) {
    if (width <= 0 || height <= 0 || !IsSupportedDepth(bitsPerPixel))
        return -1;
    const std::int64_t line = platform::PaddedRowBytes(width, bitsPerPixel);
    if (line > std::numeric_limits<std::int32_t>::max())
        return -1;
    const std::int64_t size = line * height;
    if (size <= 0 || size > std::int64_t(std::numeric_limits<std::ptrdiff_t>::max() / 2))
        return -1;
    return size;
}

// Changes h only once the memory is there, so a failure leaves it as it was. A given buffer must
// hold at least PixelBytes bytes, which is not checked here; its contents become the pixels, and
// it is released if the call fails. Memory allocated here starts zeroed.
bool selvanbitmap::NewPixels(TBitmapHandle& h, std::int32_t width, std::int32_t height, int bitsPerPixel,
                             std::unique_ptr<std::uint8_t[]> given) {
    const std::int64_t size = TSelvanBitmap::PixelBytes(width, height, bitsPerPixel);
    if (size < 0)
        return false;
    const std::int64_t line = platform::PaddedRowBytes(width, bitsPerPixel);
    std::unique_ptr<std::uint8_t[]> bits =
        given ? std::move(given) : std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[std::size_t(size)]());
    if (!bits)
        return false;
    h = TBitmapHandle{};
    h.Allocated = true;
    h.Width = width;
    h.Height = height;
    h.BitsPerPixel = std::uint16_t(bitsPerPixel);
    h.BytesPerLine = std::int32_t(line);
    h.ColorCount = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    h.Bits = std::move(bits);
    DefaultPalette(h.Palette, bitsPerPixel);
    return true;
}

bool TSelvanBitmap::AllocatePixels(std::int32_t width, std::int32_t height, int bitsPerPixel,
                                   std::unique_ptr<std::uint8_t[]> buffer) {
    // Built beside the current handle, so the old pixels survive a failure, and the resolution can
    // be carried over before they are replaced.
    TBitmapHandle h;
    if (!selvanbitmap::NewPixels(h, width, height, bitsPerPixel, std::move(buffer)))
        return false;
    h.XResolution = Handle.XResolution;
    h.YResolution = Handle.YResolution;
    Handle = std::move(h);
    return true;
}

void TSelvanBitmap::SyncFromHandle() {
    Width = Handle.Allocated ? Handle.Width : 0;
    Height = Handle.Allocated ? Handle.Height : 0;
    BitsPerPixel = Handle.Allocated ? Handle.BitsPerPixel : 0;
}

bool TSelvanBitmap::CreatePixels(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                                 const RGBQUAD* palette, std::optional<std::int32_t> resolution,
                                 std::unique_ptr<std::uint8_t[]> buffer) {
    // The old pixels go before the new ones are allocated, so both need not fit in memory
    // together; a failure therefore leaves the bitmap empty. For the same reason palette must not
    // point into this bitmap's own Handle, which is reset here before the copy below.
    Free();
    if (!AllocatePixels(width, height, bitsPerPixel, std::move(buffer)))
        return false;
    if (resolution)
        Handle.XResolution = Handle.YResolution = *resolution;
    // Only 8-bit images take the caller's palette, which must have 256 entries; other indexed
    // depths keep the grey ramp.
    if (bitsPerPixel == 8 && palette)
        std::copy_n(palette, 256, Handle.Palette.begin());
    // Must come before OnChange, so that a listener sees the new size and depth.
    SyncFromHandle();
    if (OnChange)
        OnChange();
    return true;
}

bool TSelvanBitmap::Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel, const RGBQUAD* palette) {
    LOG_SCOPE("");
    return CreatePixels(width, height, bitsPerPixel, palette, std::nullopt);
}

bool TSelvanBitmap::CreateIn(std::unique_ptr<std::uint8_t[]> buffer, std::int32_t width, std::int32_t height,
                             std::int32_t bitsPerPixel, const RGBQUAD* palette) {
    // Refused before anything is freed, so a null buffer leaves the current image alone.
    if (!buffer)
        return false;
    return CreatePixels(width, height, bitsPerPixel, palette, std::nullopt, std::move(buffer));
}

// Hands the pixel memory to the caller and leaves the bitmap empty. Width, Height and depth are
// zeroed too, so a caller that needs them must read them first.
std::unique_ptr<std::uint8_t[]> TSelvanBitmap::TakePixels() {
    if (!Handle.Allocated)
        return nullptr;
    // Moved out ahead of Free, which would otherwise delete the memory with the handle.
    std::unique_ptr<std::uint8_t[]> bits = std::move(Handle.Bits);
    Free();
    return bits;
}

bool TSelvanBitmap::CreateEx(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel, std::int32_t memoryKind,
                             const RGBQUAD* palette, std::int32_t resolution) {
    LOG_SCOPE("");
    return CreatePixels(width, height, bitsPerPixel, palette, resolution);
}

bool TSelvanBitmap::Allocate(std::int32_t width, std::int32_t height, std::int32_t xResolution,
                             std::int32_t yResolution, const RGBQUAD* palette, std::int32_t memoryKind,
                             std::int32_t bitsPerPixel) {
    if (!CreateEx(width, height, bitsPerPixel, memoryKind, palette, xResolution))
        return false;
    // CreateEx has set both axes to xResolution; the vertical one gets its own value here.
    Handle.YResolution = yResolution;
    return true;
}

void TSelvanBitmap::Free() {
    if (!Handle.Allocated)
        return;
    EndScanLine();
    Region.reset();
    // The resolution outlives the pixels, so a later Create, which passes none, keeps it.
    const std::int32_t xRes = Handle.XResolution, yRes = Handle.YResolution;
    Handle = TBitmapHandle{};
    Handle.XResolution = xRes;
    Handle.YResolution = yRes;
    BitsPerPixel = 0;
    Height = 0;
    Width = 0;
}

void TSelvanBitmap::SetBottomUp(std::uint8_t flag) {
    // A repeated call with the same flag must not flip the rows again. Without pixels the flag is
    // only stored.
    if (flag == BottomUp)
        return;
    if (Handle.Allocated)
        FlipVertical();
    BottomUp = flag;
    if (OnChange)
        OnChange();
}

// With pixels the image is converted; with only a width and height set, pixels are allocated in
// the new depth; with neither, the depth is just stored. On failure BitsPerPixel keeps its old
// value, but OnChange is called all the same.
bool TSelvanBitmap::SetBitsPerPixel(std::uint16_t bitsPerPixel) {
    LOG_SCOPE("");
    if (bitsPerPixel == BitsPerPixel)
        return true;
    bool ok = true;
    if (Handle.Allocated) {
        ok = ConvertDepth(bitsPerPixel, bitsPerPixel > 8 ? 4 : 2, nullptr, 0);
    } else if (Width > 0 && Height > 0) {
        const std::int32_t w = Width, h = Height;
        ok = AllocatePixels(w, h, bitsPerPixel);
        if (ok)
            SyncFromHandle();
    }
    if (ok)
        BitsPerPixel = bitsPerPixel;
    if (OnChange)
        OnChange();
    return ok;
}

// The array is indexed like the palette itself: first 16 and count 4 fill entries[16] to
// entries[19], so it needs room for first + count entries. A count running past entry 255 is cut.
void TSelvanBitmap::GetColors(std::int32_t first, std::int32_t count, RGBQUAD* entries) {
    if (!Handle.Allocated || !entries || first < 0 || count <= 0 || first >= 256)
        return;
    count = std::min(count, 256 - first);
    std::copy_n(Handle.Palette.begin() + first, count, entries + first);
}

// Unlike GetColors, reads from entries[0] on, whatever first is: first 16 and count 4 put
// entries[0] to entries[3] into palette entries 16 to 19.
void TSelvanBitmap::SetColors(std::int32_t first, std::int32_t count, const RGBQUAD* entries) {
    if (!Handle.Allocated || !entries || first < 0 || count <= 0 || first >= 256)
        return;
    count = std::min(count, 256 - first);
    std::copy_n(entries, count, Handle.Palette.begin() + first);
}

TBitmapHandle* TSelvanBitmap::GetHandle() { return Handle.Allocated ? &Handle : nullptr; }

std::unique_ptr<platform::TDeviceContext> TSelvanBitmap::CreateDC() {
    if (!Handle.Allocated)
        return nullptr;
    return std::make_unique<platform::TDeviceContext>(Handle.View());
}

// The context stays owned by the bitmap; the caller gets a borrowed pointer that ends with
// ReleaseDC. Null when a context or canvas is already out, or when there are no pixels.
HDC TSelvanBitmap::GetDC() {
    if (IsOpen)
        return nullptr;
    openDC_ = CreateDC();
    if (!openDC_)
        return nullptr;
    IsOpen = 1;
    return openDC_.get();
}

void TSelvanBitmap::ReleaseDC(HDC dc) {
    if (!dc)
        return;
    if (dc == openDC_.get())
        openDC_.reset();
    IsOpen = 0;
}

// Here the canvas owns its context and the caller owns the canvas, so openDC_ is not involved. It
// has to come back through ReleaseCanvas, or the open mark stays set.
std::unique_ptr<platform::TCanvas> TSelvanBitmap::GetCanvas() {
    if (IsOpen)
        return nullptr;
    auto dc = CreateDC();
    if (!dc)
        return nullptr;
    IsOpen = 1;
    return std::make_unique<platform::TCanvas>(std::move(dc));
}

void TSelvanBitmap::ReleaseCanvas(std::unique_ptr<platform::TCanvas> canvas) {
    // Destroyed before the mark is cleared, so its context is gone by the time another can be
    // opened.
    canvas.reset();
    IsOpen = 0;
}

// The meaning depends on the depth: 8-bit images give the palette index, 1-bit and 4-bit ones the
// palette's colour. The position is not checked, so x and y must lie inside the image.
COLORREF TSelvanBitmap::GetPixel(std::int32_t x, std::int32_t y) const {
    if (!Handle.Allocated)
        return 0;
    const std::uint8_t* row = Handle.Row(y);
    switch (Handle.BitsPerPixel) {
    case 8:
        return row[x];
    case 24: {
        const std::uint8_t* p = row + std::size_t(x) * 3;
        // Bytes are stored blue, green, red, while a COLORREF has red lowest: 0x10, 0x20, 0x30 in
        // memory give 0x102030.
        return COLORREF(p[2]) | (COLORREF(p[1]) << 8) | (COLORREF(p[0]) << 16);
    }
    case 32: {
        const std::uint8_t* p = row + std::size_t(x) * 4;
        // The fourth byte travels in the top byte of the value, and SetPixel puts it back from
        // there.
        return (COLORREF(p[3]) << 24) | (COLORREF(p[0]) << 16) | (COLORREF(p[1]) << 8) | COLORREF(p[2]);
    }
    case 1: {
        // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
        const int bit = (row[x >> 3] >> (7 - (x & 7))) & 1;
        return platform::ToColorRef(Handle.Palette[bit]);
    }
    case 4: {
        // Even columns sit in the high half of the byte: 0xA5 holds index 10, then index 5.
        const int index = (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
        return platform::ToColorRef(Handle.Palette[index]);
    }
    default:
        return 0;
    }
}

// Takes what GetPixel returns for the same depth: an index for 8 bits, a colour otherwise. As
// there, x and y must lie inside the image.
void TSelvanBitmap::SetPixel(std::int32_t x, std::int32_t y, COLORREF color) {
    if (!Handle.Allocated)
        return;
    std::uint8_t* row = Handle.Row(y);
    switch (Handle.BitsPerPixel) {
    case 8:
        row[x] = std::uint8_t(color);
        break;
    case 24: {
        std::uint8_t* p = row + std::size_t(x) * 3;
        p[0] = platform::GetBValue(color); p[1] = platform::GetGValue(color); p[2] = platform::GetRValue(color);
        break;
    }
    case 32: {
        std::uint8_t* p = row + std::size_t(x) * 4;
        p[0] = platform::GetBValue(color); p[1] = platform::GetGValue(color); p[2] = platform::GetRValue(color);
        p[3] = std::uint8_t(color >> 24);
        break;
    }
    case 1:
    case 4: {
        const int count = Handle.BitsPerPixel == 1 ? 2 : 16;
        // A colour that carries a palette index is masked to the depth, so 18 becomes 2 with 16
        // entries; other colours go to the nearest palette entry.
        const std::uint8_t index = platform::IsPaletteIndex(color)
            ? std::uint8_t(color & (count - 1))
            : platform::NearestIndex(Handle.Palette.data(), count, platform::GetRValue(color),
                                     platform::GetGValue(color), platform::GetBValue(color));
        if (Handle.BitsPerPixel == 1) {
            const std::uint8_t bit = std::uint8_t(0x80 >> (x & 7));
            row[x >> 3] = index ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
        } else {
            std::uint8_t& b = row[x >> 1];
            // Keeps the neighbour's half: index 3 written into 0xA5 gives 0xA3 for an odd x and
            // 0x35 for an even one.
            b = (x & 1) ? std::uint8_t((b & 0xF0) | index) : std::uint8_t((b & 0x0F) | (index << 4));
        }
        break;
    }
    default:
        break;
    }
}

bool TSelvanBitmap::BeginScanLine() { return BeginScanLines(1); }

// Opens can be nested; the buffers are shared and last until the outermost close. A call that
// returns true needs one EndScanLine, a call that returns false needs none.
bool TSelvanBitmap::BeginScanLines(int n) {
    if (!Handle.Allocated || n < 1 || n > MaxRowBuffers)
        return false;
    ++ScanNest;
    if (RowBlock || RowBuffer[0])
        return true;
    // All buffers at once, so a nested open asking for more rows finds them.
    const std::size_t line = std::size_t(Handle.BytesPerLine);
    RowBlock.reset(new (std::nothrow) std::uint8_t[line * MaxRowBuffers]());
    if (!RowBlock) {
        // Takes back the count raised above, so a failed open leaves the nesting as it was.
        EndScanLine();
        return false;
    }
    for (int k = 0; k < MaxRowBuffers; ++k)
        RowBuffer[k] = RowBlock.get() + line * std::size_t(k);
    rowBufferBytes_ = line;
    return true;
}

void TSelvanBitmap::EndScanLine() {
    --ScanNest;
    if (ScanNest > 0)
        return;
    // A close without an open brings the count to -1, which is reset here. Free relies on this, as
    // it closes whether or not rows are open.
    ScanNest = 0;
    if (RowBlock) {
        std::fill(std::begin(RowBuffer), std::end(RowBuffer), nullptr);
        RowBlock.reset();
        rowBufferBytes_ = 0;
    }
}

std::uint8_t* TSelvanBitmap::GetScanLine(std::int32_t y) { return GetScanLineBuffer(y, 0); }

// Fills buffer k with a copy of row y; changes to it reach the image only through
// SetScanLineBuffer. Returns null when no rows are open. Neither y nor k is checked.
std::uint8_t* TSelvanBitmap::GetScanLineBuffer(std::int32_t y, int k) {
    std::uint8_t* buffer = RowBuffer[k];
    // The pixels may have been reshaped while rows were open: never beyond a buffer.
    if (buffer && Handle.Allocated)
        std::memcpy(buffer, Handle.Row(y), std::min(rowBufferBytes_, std::size_t(Handle.BytesPerLine)));
    return buffer;
}

void TSelvanBitmap::SetScanLine(std::int32_t y) { SetScanLineBuffer(y, 0); }

void TSelvanBitmap::SetScanLineBuffer(std::int32_t y, int k) {
    if (RowBuffer[k] && Handle.Allocated)
        std::memcpy(Handle.Row(y), RowBuffer[k], std::min(rowBufferBytes_, std::size_t(Handle.BytesPerLine)));
}

// Copies from the caller's buffer into the image. The buffer must hold Height rows of bytesPerRow
// bytes. The shorter row length decides: with 256-byte buffer rows and 300-byte image rows, 256
// bytes are copied per row.
void TSelvanBitmap::ReadRows(const std::uint8_t* buffer, std::int32_t bytesPerRow, std::uint8_t bottomUp) {
    if (!Handle.Allocated || !buffer)
        return;
    const std::size_t n = std::size_t(std::min(bytesPerRow, Handle.BytesPerLine));
    platform::CopyRows(Handle.Row(0), Handle.BytesPerLine, buffer, bytesPerRow, Handle.Height, n, bottomUp);
}

void TSelvanBitmap::WriteRows(std::uint8_t* buffer, std::int32_t bytesPerRow, std::uint8_t bottomUp) const {
    if (!Handle.Allocated || !buffer)
        return;
    const std::size_t n = std::size_t(std::min(bytesPerRow, Handle.BytesPerLine));
    // Buffer row i is image row i (height - 1 - i bottom up): the same pairing read the other way.
    platform::CopyRows(buffer, bytesPerRow, Handle.Row(0), Handle.BytesPerLine, Handle.Height, n, bottomUp);
}

bool TSelvanBitmap::SaveToHandle(platform::TFile& file, std::uint8_t mode) {
    LOG_SCOPE("");
    // The block's length is passed as 32 bits, so a larger image is refused rather than cut short.
    if (!Handle.Allocated || Handle.ImageBytes() > std::numeric_limits<std::uint32_t>::max())
        return false;
    // Rows are held contiguously, top row first: the pixel memory is the block.
    return WriteCompressedBlock(file, Handle.Bits.get(), std::uint32_t(Handle.ImageBytes()), mode);
}

// The size expected comes from the current pixels, not from the file, so the bitmap must first be
// created with the width, height and depth it was saved with.
bool TSelvanBitmap::LoadFromHandle(platform::TFile& file, std::uint8_t mode) {
    LOG_SCOPE("");
    if (!Handle.Allocated || Handle.ImageBytes() > std::numeric_limits<std::uint32_t>::max())
        return false;
    const std::size_t size = std::size_t(Handle.ImageBytes());
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[size]());
    if (!buffer)
        return false;
    // Into a side buffer, so a failed read leaves the pixels as they were.
    if (!ReadCompressedBlock(file, buffer.get(), std::uint32_t(size), mode))
        return false;
    std::memcpy(Handle.Bits.get(), buffer.get(), size);
    return true;
}
