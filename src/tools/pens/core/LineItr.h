#pragma once
// Scan-line iterators: row-by-row access to the bitmap the user edits, with
// the pixel writers of its depth. They hide whether the image is indexed or
// 24-bit, whether a layer's mask must record every painted pixel, and whether
// the work area limits the paint. One loop serves every kind:
//   setProtect, startScanLine; per row getScanLine(y, x, count), puts, then
//   putScanLine(y, x, count) of the written columns; stopScanLine.
// Only the columns of a put-back range reach the bitmap (and the undo step
// open on it); the rest of the bitmap row stays as it is.
#include "tools/pens/core/DrawingPen.h"

#include <cstdint>
#include <memory>

class TPalette;
class TUnionBitmap;

// What an iterator reads of the design it paints on, asked at every call so
// that the bitmaps are always the owner's current ones.
class TLineItrOwner {
public:
    virtual ~TLineItrOwner() = default;
    // The bitmap being edited: the background image or the current layer's.
    virtual TUnionBitmap* CurrentBitmap() = 0;
    // The current layer's mask (0 / a clear bit: painted), null without layers.
    virtual TUnionBitmap* CurrentLayerMask() = 0;
    // The work-area mask of the image control (0 / a clear bit: writable).
    virtual TUnionBitmap* WorkAreaMask() = 0;
    // The palette whose protect bits the 8-bit writers honour.
    virtual const TPalette* ProtectPalette() = 0;
};

class LineItr {
public:
    explicit LineItr(TLineItrOwner* owner);
    virtual ~LineItr();
    LineItr(const LineItr&) = delete;
    LineItr& operator=(const LineItr&) = delete;

    void SetPenValue(std::uint32_t v);
    // The value at column x of the fetched row (before or after a put).
    int GetPixel(int x) const;
    // The value at column x of another row of the same depth.
    int GetLinePixel(const std::uint8_t* row, int x) const;
    // True when the current bitmap has a depth the writers serve (8 or 24 bits).
    bool Usable() const { return pen_ != nullptr; }
    // Bits per pixel of the bitmap the iterator was made for.
    int Bits() const { return bits_; }

    virtual void setProtect(bool on);
    virtual bool startScanLine();
    virtual void stopScanLine();
    virtual void getScanLine(int y, int x, int count);
    virtual void putScanLine(int y, int x, int count);
    virtual void putPixel(int x);
    virtual void copyPixel(int x, const std::uint8_t* source);
    // copyPixel for x .. x + count - 1 of the fetched row from the packed
    // pixels at `source`, one call a run.
    virtual void copySpan(int x, int count, const std::uint8_t* source);
    virtual bool isProtected(int x);
    // isProtected for x .. x + count - 1 of the fetched row, one call a row:
    // out[i] = 1 where column x + i keeps its pixel, else 0.
    virtual void protectedSpan(int x, int count, std::uint8_t* out);
    // putPixel for x .. x + count - 1 of the fetched row, one call a run.
    virtual void putSpan(int x, int count);
    // The pen value into x .. x + count - 1 of row y: fetched, put and put
    // back, or, when nothing underneath decides where the pen lands, set
    // straight in the tiles.
    virtual void fillSpan(int y, int x, int count);

protected:
    // Fetches, puts and puts back a row span through the kind's own calls.
    void PutRowSpan(int y, int x, int count);
    // Debug builds: a pixel call keeps inside the range last fetched.
    void CheckColumn(int x) const;
    void CheckSpan(int x, int count) const;
    TUnionBitmap* Bitmap() const;
    TUnionBitmap* LayerMask() const;
    TUnionBitmap* AreaMask() const;
    // The span of a bitmap's row: column x of the buffer is pixel x.
    static std::uint8_t* FetchRow(TUnionBitmap* bitmap, int y, int x, int count);

    TLineItrOwner* owner_;
    std::uint8_t* line_ = nullptr;
    const std::uint8_t* readLine_ = nullptr;
    bool protect_ = false;
    std::unique_ptr<DrawingPen> pen_;
    std::unique_ptr<DrawingPen> maskPen_;
    int first_ = 0, count_ = 0;  // the range last fetched
    int bits_ = 0;
};

// Writes only where the work-area mask lets it.
class LineItr_Mask : public LineItr {
public:
    using LineItr::LineItr;
    bool startScanLine() override;
    void stopScanLine() override;
    void getScanLine(int y, int x, int count) override;
    void putPixel(int x) override;
    bool isProtected(int x) override;
    void protectedSpan(int x, int count, std::uint8_t* out) override;
    void putSpan(int x, int count) override;
    void fillSpan(int y, int x, int count) override;

protected:
    const std::uint8_t* waLine_ = nullptr;
};

// Marks every written pixel as painted in the current layer's mask.
class LineItr_Layer : public LineItr {
public:
    using LineItr::LineItr;
    void setProtect(bool on) override;
    bool startScanLine() override;
    void stopScanLine() override;
    void getScanLine(int y, int x, int count) override;
    void putScanLine(int y, int x, int count) override;
    void putPixel(int x) override;
    void copyPixel(int x, const std::uint8_t* source) override;
    void copySpan(int x, int count, const std::uint8_t* source) override;
    void putSpan(int x, int count) override;
    void fillSpan(int y, int x, int count) override;

protected:
    std::uint8_t* layerMaskLine_ = nullptr;
};

// Both: a layer's mask and the work-area mask.
class LineItr_Layer_Mask : public LineItr_Layer {
public:
    using LineItr_Layer::LineItr_Layer;
    bool startScanLine() override;
    void stopScanLine() override;
    void getScanLine(int y, int x, int count) override;
    void putPixel(int x) override;
    bool isProtected(int x) override;
    void protectedSpan(int x, int count, std::uint8_t* out) override;
    void putSpan(int x, int count) override;
    void fillSpan(int y, int x, int count) override;

private:
    const std::uint8_t* waLine_ = nullptr;
};

// The kind for a design: the layer kinds when the current layer has a mask,
// the masked kinds while the window's mask mode is on.
std::unique_ptr<LineItr> MakeLineItr(TLineItrOwner* owner, bool maskMode);
