#pragma once
// Row access to the selected part of a design and to the bitmaps of a
// floating window. Every tool that lifts the selection into a bitmap of its
// own (move and copy, the transforms, the shadow) reads the source through a
// WAItr and writes the floating window through a WindowItr.
//
// WAItr walks the rows of a window rectangle of the current image bitmap:
// whether a pixel is selected (work-area mask, and painted in the layer's
// mask when there is one), its colour, and erasing it to the background.
// WindowItr walks the image and coverage mask of the window itself.
//
// Masks: 8-bit designs keep a byte a pixel (layer and window masks: 0
// painted/covered, 255 empty/uncovered; work-area mask: nonzero selected);
// 24-bit designs a bit a pixel, highest bit first (layer and window masks:
// clear painted/covered; work-area mask: set selected).
//
// The concrete kinds are final: a loop written against WAItr_8 or WAItr_24
// (see the templates in the users) calls them without a virtual dispatch.
// Pixel operations change only the row buffers; a row reaches its bitmap
// through putScanLine.
#include <cstdint>
#include <memory>
#include <vector>

class TUnionBitmap;
class TSvWorkArea;

// The rectangle of one floating window in the image (right and bottom
// exclusive) and its bitmaps, owned by the window's user.
struct MCWindow {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t width = 0, height = 0;
    TUnionBitmap* work = nullptr;
    TUnionBitmap* mask = nullptr;
    TUnionBitmap* image = nullptr;

    void SetRect(int l, int t, int r, int b) {
        left = l, top = t, right = r, bottom = b;
        width = r - l, height = b - t;
    }
};

// A 64-pixel strip of an image row per window row, so that a walk along
// curves reads each row of a strip once. Strips once loaded are not refreshed.
class VerticalBuffer {
public:
    static constexpr int kStrip = 64;
    // More than this is refused rather than asked of the allocator.
    static constexpr std::int64_t kMaxBytes = std::int64_t(1) << 30;
    VerticalBuffer(int rows, int bitsPerPixel);
    VerticalBuffer(const VerticalBuffer&) = delete;
    VerticalBuffer& operator=(const VerticalBuffer&) = delete;

    // False when the memory could not be had; the buffer then holds nothing.
    bool Usable() const { return !block_.empty(); }
    bool isInBuffer(int x, int y) const;
    // Copies n pixels of `source` (the strip starting at column x0) into
    // row y's slot; the rest of a short strip repeats its last pixel.
    void insertBuffer(const std::uint8_t* source, int x0, int n, int y);
    // Pixel x of the strip row y holds (x within the strip).
    std::uint8_t* getPixel(int x, int y);

private:
    int bytesPerPixel_;
    int rows_;
    std::vector<std::uint8_t> block_;
    std::vector<int> strip_;  // -1: the slot holds no strip
};

class WAItr {
public:
    WAItr(TUnionBitmap* image, TUnionBitmap* layerMask, TSvWorkArea* workArea, const MCWindow* window);
    virtual ~WAItr();
    WAItr(const WAItr&) = delete;
    WAItr& operator=(const WAItr&) = delete;

    // Opens row access on the image, the layer mask and the work-area mask;
    // false (nothing left open) when the selection is missing or a row
    // buffer cannot be had.
    bool startScanLine();
    void stopScanLine();
    // startScanLine with a column buffer of `rows` rows; false, with the
    // buffer freed and nothing open, when either cannot be had.
    bool startScanLine_VBuff(int rows);
    void stopScanLine_VBuff();

    // Window row y (all columns of the window, or columns x .. x+n-1).
    virtual void getScanLine(int y);
    virtual void getScanLine(int y, int x, int n);
    virtual void putScanLine(int y);
    virtual bool isInArea(int x) { return false; }
    // isInArea for a run of the fetched row: the first window column from x
    // up to end (exclusive) that is not in the area, end when all are.
    virtual int selectedRunEnd(int x, int end) { return x; }
    virtual std::uint8_t* getPixel(int x) { return nullptr; }
    virtual void erasePixel(int x) {}
    virtual bool isNotBGColor(int x) { return false; }
    virtual void setBGColor(std::uint32_t colour) {}
    virtual void pixelCenter(int x, int y, double fx, double fy, std::uint8_t* out) {}
    virtual std::uint8_t* getPixel_VBuff(int x, int y) { return nullptr; }

    const MCWindow& Window() const { return *window_; }

protected:
    // The work-area mask's value at window column x of the fetched row
    // (inline: the pixel walks ask it of every pixel).
    bool AreaSelected(int x) const {
        if (!areaRow_) return false;
        const int c = areaColumn0_ + x;
        if (c < 0 || c >= areaWidth_) return false;
        return areaBits_ ? (areaRow_[c >> 3] & (0x80 >> (c & 7))) != 0 : areaRow_[c] != 0;
    }
    // AreaSelected for a run: the first column from x up to end that is not selected.
    int AreaRunEnd(int x, int end) const;
    virtual int BytesPerPixel() const { return 1; }

    TUnionBitmap* image_;
    TUnionBitmap* layerMask_;
    TSvWorkArea* workArea_;
    const MCWindow* window_;
    bool hasLayerMask_;
    std::uint8_t* imageRow_ = nullptr;
    std::uint8_t* layerMaskRow_ = nullptr;
    const std::uint8_t* areaRow_ = nullptr;
    int areaColumn0_ = 0;  // mask column of window column 0
    int areaWidth_ = 0;
    bool areaBits_ = false;  // a bit a pixel (else a byte)
    std::int32_t rowY_ = -1;  // image row of the fetched row
    std::unique_ptr<VerticalBuffer> columns_;

private:
    bool started_ = false;
};

// Indexed designs: window column x is byte x of the kept rows.
class WAItr_8 final : public WAItr {
public:
    using WAItr::WAItr;
    void getScanLine(int y) override;
    void getScanLine(int y, int x, int n) override;
    bool isInArea(int x) override {
        return AreaSelected(x) && (!hasLayerMask_ || layerMaskRow_[x] == 0);
    }
    int selectedRunEnd(int x, int end) override;
    std::uint8_t* getPixel(int x) override { return imageRow_ + x; }
    void erasePixel(int x) override {
        imageRow_[x] = 1;
        if (hasLayerMask_) layerMaskRow_[x] = 255;
    }
    bool isNotBGColor(int x) override { return imageRow_[x] >= 2; }
};

// Full-colour designs: the kept rows start at image column 0.
class WAItr_24 final : public WAItr {
public:
    using WAItr::WAItr;
    void getScanLine(int y) override;
    void getScanLine(int y, int x, int n) override;
    bool isInArea(int x) override {
        if (!AreaSelected(x)) return false;
        if (!hasLayerMask_) return true;
        const int c = window_->left + x;
        return (layerMaskRow_[c >> 3] & (0x80 >> (c & 7))) == 0;
    }
    int selectedRunEnd(int x, int end) override;
    std::uint8_t* getPixel(int x) override { return imageRow_ + 3 * std::size_t(window_->left + x); }
    void erasePixel(int x) override;
    bool isNotBGColor(int x) override { return pixelColor(getPixel(x)) != background_; }
    void setBGColor(std::uint32_t colour) override { background_ = colour & 0xFFFFFF; }
    void pixelCenter(int x, int y, double fx, double fy, std::uint8_t* out) override;
    std::uint8_t* getPixel_VBuff(int x, int y) override;

    // The COLORREF of a stored pixel (blue, green, red in memory).
    std::uint32_t pixelColor(const std::uint8_t* p) {
        lastColour_ = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        return lastColour_;
    }

protected:
    int BytesPerPixel() const override { return 3; }

private:
    std::uint32_t background_ = 0xFFFFFF;
    std::uint32_t lastColour_ = 0;
};

class WindowItr {
public:
    explicit WindowItr(const MCWindow* window);
    virtual ~WindowItr();
    WindowItr(const WindowItr&) = delete;
    WindowItr& operator=(const WindowItr&) = delete;

    bool startScanLine();
    void stopScanLine();

    virtual void getScanLine(int y, int x, int n);
    virtual void putScanLine(int y, int x, int n);
    virtual void putPixel(int x, const std::uint8_t* pixel) {}
    virtual void putBGPixel(int x, const std::uint8_t* pixel) {}
    virtual void clearPixel(int x) {}
    virtual void setTransparent(int x) {}
    virtual void setOpaque(int x) {}
    virtual void setBGColor(std::uint32_t colour) {}
    virtual bool isBGColor(int x) { return false; }

protected:
    TUnionBitmap* image_;
    TUnionBitmap* mask_;
    std::uint8_t* imageRow_ = nullptr;
    std::uint8_t* maskRow_ = nullptr;

private:
    bool started_ = false;
};

class WindowItr_8 final : public WindowItr {
public:
    using WindowItr::WindowItr;
    void putPixel(int x, const std::uint8_t* pixel) override {
        imageRow_[x] = *pixel;
        maskRow_[x] = 0;
    }
    void putBGPixel(int x, const std::uint8_t* pixel) override {
        imageRow_[x] = *pixel;
        maskRow_[x] = 255;
    }
    void clearPixel(int x) override {
        imageRow_[x] = 0;
        maskRow_[x] = 255;
    }
    void setTransparent(int x) override { maskRow_[x] = 255; }
    void setOpaque(int x) override { maskRow_[x] = 0; }
    bool isBGColor(int x) override { return imageRow_[x] == 1; }
};

class WindowItr_24 final : public WindowItr {
public:
    using WindowItr::WindowItr;
    void putPixel(int x, const std::uint8_t* pixel) override {
        copyPixel(x, pixel);
        setOpaque(x);
    }
    void putBGPixel(int x, const std::uint8_t* pixel) override {
        copyPixel(x, pixel);
        setTransparent(x);
    }
    // Uncovered, in a colour that differs from the background in every channel.
    void clearPixel(int x) override;
    void setTransparent(int x) override { maskRow_[x >> 3] |= std::uint8_t(0x80 >> (x & 7)); }
    void setOpaque(int x) override { maskRow_[x >> 3] &= std::uint8_t(~(0x80 >> (x & 7))); }
    void setBGColor(std::uint32_t colour) override { background_ = colour & 0xFFFFFF; }
    bool isBGColor(int x) override;

private:
    void copyPixel(int x, const std::uint8_t* pixel) {
        std::uint8_t* d = imageRow_ + 3 * std::size_t(x);
        d[0] = pixel[0], d[1] = pixel[1], d[2] = pixel[2];
    }
    // Without a background colour given, clearPixel writes black over a white background.
    std::uint32_t background_ = 0xFFFFFF;
};
