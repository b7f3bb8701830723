#pragma once
// A four-cornered patch with a fast inside test: the patch is rasterised once
// into a one-bit mask over its bounding box; without a mask a geometric test serves.
#include <QPoint>
#include <cstdint>
#include <memory>
#include <vector>

// One bit per pixel, most significant bit first, rows padded to 4 bytes, zero-filled.
class TBitMask {
public:
    bool Allocate(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t* ScanLine(int row) { return bits_.data() + std::size_t(row) * stride_; }
    const std::uint8_t* ScanLine(int row) const { return bits_.data() + std::size_t(row) * stride_; }

private:
    std::vector<std::uint8_t> bits_;
    int width_ = 0, height_ = 0;
    std::size_t stride_ = 0;
};

class TPlaneVertex {
public:
    TPlaneVertex();
    TPlaneVertex(const TPlaneVertex&) = delete;
    TPlaneVertex& operator=(const TPlaneVertex&) = delete;

    // Corners in drawing order; edges join k and k + 1, and 3 and 0.
    void Create(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3);
    // Inside or on the outline. Points outside the bounding box are outside.
    bool IsInside(int x, int y) const;

    const TBitMask* Mask() const { return mask_.get(); }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Right() const { return right_; }
    int Bottom() const { return bottom_; }

    // The test used when no mask could be made.
    bool IsInsideGeometric(int x, int y) const;

private:
    void BuildMask();

    QPoint corners_[4];
    std::unique_ptr<TBitMask> mask_;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};
