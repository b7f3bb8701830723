#pragma once
// Pixel writers: put, copy and read single pixels of one row buffer of an
// indexed image, a 24-bit image or a 1-bit mask. The scan-line iterators make
// them, point them at each row they fetch and set the value to write; nothing
// else creates them. Pixel x is addressed from the start of the buffer (byte x,
// bytes 3x .. 3x + 2, or bit 0x80 >> (x & 7) of byte x >> 3).
//
// Mask rows have the geometry of the image they serve: one byte a pixel beside
// an 8-bit image, one bit a pixel otherwise; zero (a clear bit) lets the write
// through. Besides the pixel slots each writer has `putRun`, the same put for
// a run of pixels in one call, so painting loops pay one virtual call a row.
#include <cstdint>

class TPalette;

class DrawingPen {
public:
    DrawingPen() = default;
    virtual ~DrawingPen() = default;
    DrawingPen(const DrawingPen&) = delete;
    DrawingPen& operator=(const DrawingPen&) = delete;

    void setLine(std::uint8_t* row) { line = row; }
    // Indexed images: the palette index in the low byte; 24 bits: red in
    // bits 0..7, green 8..15, blue 16..23.
    void setValue(std::uint32_t v) { value = v; }

    virtual void setProtect(bool on) {}
    virtual void putPixel(int x) {}
    virtual void putPixelMasked(int x, const std::uint8_t* mask) {}
    virtual void copyPixel(int x, const std::uint8_t* source) {}
    // copyPixel for x .. x + count - 1 from the packed pixels at `source`.
    virtual void copyRun(int x, int count, const std::uint8_t* source) {}
    virtual void copyPixelMasked(int x, const std::uint8_t* mask, const std::uint8_t* source) {}
    virtual void setProtectLine(const std::uint8_t* row) {}
    virtual bool isProtected(int x) const { return false; }
    virtual bool isProtectedOrMasked(int x, const std::uint8_t* mask) const { return false; }
    // The row form of isProtected (mask null) or isProtectedOrMasked:
    // out[i] = 1 where pixel x + i keeps its value, else 0.
    virtual void markProtected(int x, int count, const std::uint8_t* mask, std::uint8_t* out) const;
    virtual int getPixel(const std::uint8_t* row, int x) const { return 0; }
    // putPixel (mask null) or putPixelMasked for x .. x + count - 1.
    virtual void putRun(int x, int count, const std::uint8_t* mask) {}
    // A run depends on the pixels it lands on (protected colours keep theirs).
    virtual bool readsUnderRuns() const { return false; }
    std::uint32_t Value() const { return value; }

protected:
    std::uint8_t* line = nullptr;
    std::uint32_t value = 0;
};

// Indexed images: a pixel holding a protected palette colour keeps it while
// protection is on. The palette is read at every test, so a change of a
// colour's protect bit counts from the next pixel.
class DrawingPen_8 : public DrawingPen {
public:
    void setPalette(const TPalette* palette) { palette_ = palette; }

    void setProtect(bool on) override { protect = on; }
    void putPixel(int x) override;
    void putPixelMasked(int x, const std::uint8_t* mask) override;
    void copyPixel(int x, const std::uint8_t* source) override;
    void copyRun(int x, int count, const std::uint8_t* source) override;
    void copyPixelMasked(int x, const std::uint8_t* mask, const std::uint8_t* source) override;
    void setProtectLine(const std::uint8_t* row) override { protectLine = row; }
    bool isProtected(int x) const override;
    bool isProtectedOrMasked(int x, const std::uint8_t* mask) const override;
    void markProtected(int x, int count, const std::uint8_t* mask, std::uint8_t* out) const override;
    int getPixel(const std::uint8_t* row, int x) const override { return row[x]; }
    void putRun(int x, int count, const std::uint8_t* mask) override;
    bool readsUnderRuns() const override { return protect && palette_; }

private:
    bool protect = false;
    const std::uint8_t* protectLine = nullptr;
    const TPalette* palette_ = nullptr;
};

// 24-bit images, stored blue, green, red; never protected.
class DrawingPen_24 : public DrawingPen {
public:
    void putPixel(int x) override;
    void putPixelMasked(int x, const std::uint8_t* mask) override;
    void copyPixel(int x, const std::uint8_t* source) override;
    void copyRun(int x, int count, const std::uint8_t* source) override;
    void copyPixelMasked(int x, const std::uint8_t* mask, const std::uint8_t* source) override;
    bool isProtectedOrMasked(int x, const std::uint8_t* mask) const override;
    void markProtected(int x, int count, const std::uint8_t* mask, std::uint8_t* out) const override;
    int getPixel(const std::uint8_t* row, int x) const override;
    void putRun(int x, int count, const std::uint8_t* mask) override;
};

// 1-bit masks: a put only ever clears the pixel's bit (marks it painted in a
// layer mask of a 24-bit image); the value is not used.
class DrawingPen_1 : public DrawingPen {
public:
    void putPixel(int x) override;
    void putPixelMasked(int x, const std::uint8_t* mask) override;
    void putRun(int x, int count, const std::uint8_t* mask) override;
};

inline bool MaskBitSet(const std::uint8_t* row, int x) { return (row[x >> 3] & (0x80 >> (x & 7))) != 0; }
