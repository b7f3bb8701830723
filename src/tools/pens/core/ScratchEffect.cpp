#include "tools/pens/core/ScratchEffect.h"

#include "foundation/core/Transfer.h"
#include "platform/IniFile.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <numbers>

TScratchSettings TScratchSettings::Clamped() const {
    TScratchSettings s;
    s.Angle = std::clamp(Angle, 0, 179);
    s.Density = std::clamp(Density, 1, 5);
    s.Length = std::clamp(Length, 1, 50);
    s.Width = std::clamp(Width, 1, 30);
    return s;
}

TScratchSettings TScratchSettings::Read(const QString& path) {
    const platform::TIniFile ini(path);
    const QString section = QStringLiteral("Value");
    TScratchSettings s;
    s.Angle = ini.ReadInteger(section, QStringLiteral("Angle"), 0);
    s.Density = ini.ReadInteger(section, QStringLiteral("Density"), 3);
    s.Length = ini.ReadInteger(section, QStringLiteral("Length"), 3);
    s.Width = ini.ReadInteger(section, QStringLiteral("Width"), 3);
    return s.Clamped();
}

bool TScratchSettings::Write(const QString& path) const {
    platform::TIniFile ini(path);
    const QString section = QStringLiteral("Value");
    return ini.WriteInteger(section, QStringLiteral("Angle"), Angle) &&
           ini.WriteInteger(section, QStringLiteral("Density"), Density) &&
           ini.WriteInteger(section, QStringLiteral("Length"), Length) &&
           ini.WriteInteger(section, QStringLiteral("Width"), Width);
}

namespace scratch_walk {

// The design's pixels as they were before the walk. A stroke reaches at most
// Length - 1 scan lines either way from its pixel, so each scan line (a row,
// or a column for the column walk) is copied aside from the work buffer just
// before the first stroke that could reach it; the walk reads colours from
// the copies, a ring of the lines around the current one.
template <int Bpp>
class TPristineLines {
public:
    static constexpr int kRing = 128;   // lines kept: the reach (at most 50) and a block ahead
    static constexpr int kBlock = 16;   // columns copied aside together: one pass over the rows

    TPristineLines(const TTileRect& rect, bool columns, const std::uint8_t* work, std::size_t stride)
        : rect_(rect), columns_(columns), work_(work), stride_(stride),
          lineBytes_(std::size_t(columns ? rect.Height() : rect.Width()) * Bpp),
          next_(columns ? rect.left : rect.top) {}

    bool Allocate() {
        ring_.reset(new (std::nothrow) std::uint8_t[lineBytes_ * kRing]);
        return ring_ != nullptr;
    }

    // Copies aside every line before `end` not yet copied: the walk is about
    // to stroke from a line whose strokes reach up to end - 1.
    void Ahead(int end) {
        const int last = columns_ ? rect_.right : rect_.bottom;
        end = std::min(end, last);
        if (end <= next_)
            return;
        if (!columns_) {
            for (; next_ < end; ++next_)
                std::memcpy(Line(next_), work_ + std::size_t(next_ - rect_.top) * stride_, lineBytes_);
            return;
        }
        // Blocks of columns, so that each row of the work buffer is passed once a block.
        end = std::min(std::max(end, next_ + kBlock), last);
        for (; next_ < end; next_ += kBlock) {
            const int n = std::min(kBlock, end - next_);
            std::uint8_t* lines[kBlock];
            for (int k = 0; k < n; ++k)
                lines[k] = Line(next_ + k);
            const std::uint8_t* row = work_ + std::size_t(next_ - rect_.left) * Bpp;
            for (std::size_t y = 0, at = 0; y < std::size_t(rect_.Height()); ++y, row += stride_, at += Bpp)
                for (int k = 0; k < n; ++k)
                    std::memcpy(lines[k] + at, row + std::size_t(k) * Bpp, Bpp);
        }
        next_ = end;
    }

    // The pixel (x, y) as it was, on the current line or one copied ahead.
    const std::uint8_t* Pixel(int x, int y) const {
        return columns_ ? ring_.get() + std::size_t(x & (kRing - 1)) * lineBytes_ + std::size_t(y - rect_.top) * Bpp
                        : ring_.get() + std::size_t(y & (kRing - 1)) * lineBytes_ + std::size_t(x - rect_.left) * Bpp;
    }

private:
    std::uint8_t* Line(int line) { return ring_.get() + std::size_t(line & (kRing - 1)) * lineBytes_; }

    TTileRect rect_;
    bool columns_;
    const std::uint8_t* work_;
    std::size_t stride_;
    std::size_t lineBytes_;
    int next_;
    std::unique_ptr<std::uint8_t[]> ring_;
};

// The stroke painters of one depth. Coordinates are the image's; the work
// buffer holds the rectangle. With a selection every pixel is tested against
// it and runs include both ends; without one runs stop short of their end.
template <int Bpp>
class TStrokePainter {
public:
    TStrokePainter(const TScratchJob& job, std::uint8_t* work, std::size_t stride)
        : r_(job.Rect), selection_(job.Selection), work_(work), stride_(stride) {}

    void Point(int x, int y, const std::uint8_t* c) {
        if (x < r_.left || x >= r_.right || y < r_.top || y >= r_.bottom)
            return;
        if (!selection_ || Selected(x, y))
            Put(x, y, c);
    }

    void HRun(int y, int x1, int x2, const std::uint8_t* c) {
        if (selection_) {
            for (int x = std::max(x1, r_.left); x <= std::min(x2, r_.right - 1); ++x)
                if (Selected(x, y))
                    Put(x, y, c);
        } else {
            for (int x = std::max(x1, 0); x < std::min(x2, r_.right); ++x)
                Put(x, y, c);
        }
    }

    void VRun(int x, int y1, int y2, const std::uint8_t* c) {
        if (selection_) {
            for (int y = std::max(y1, r_.top); y <= std::min(y2, r_.bottom - 1); ++y)
                if (Selected(x, y))
                    Put(x, y, c);
        } else {
            for (int y = std::max(y1, 0); y < std::min(y2, r_.bottom); ++y)
                Put(x, y, c);
        }
    }

    void Line(int x1, int y1, int x2, int y2, const std::uint8_t* c) {
        if (x1 == x2) {
            VRun(x1, std::min(y1, y2), std::max(y1, y2), c);
        } else if (y1 == y2) {
            HRun(y1, std::min(x1, x2), std::max(x1, x2), c);
        } else {
            const double m = double(y2 - y1) / double(x2 - x1);
            if (std::fabs(m) > 1) {
                for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
                    Point(int(std::trunc(x1 + (y - y1) / m + 0.5)), y, c);
            } else {
                for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
                    Point(x, int(std::trunc(y1 + (x - x1) * m + 0.5)), c);
            }
        }
    }

private:
    bool Selected(int x, int y) const {
        return selection_[std::size_t(y - r_.top) * std::size_t(r_.Width()) + std::size_t(x - r_.left)] != 0;
    }
    void Put(int x, int y, const std::uint8_t* c) {
        std::uint8_t* p = work_ + std::size_t(y - r_.top) * stride_ + std::size_t(x - r_.left) * Bpp;
        if constexpr (Bpp == 1) {
            *p = *c;
        } else {
            p[0] = c[0], p[1] = c[1], p[2] = c[2];
        }
    }

    TTileRect r_;
    const std::uint8_t* selection_;
    std::uint8_t* work_;
    std::size_t stride_;
};

template <int Bpp>
bool Scratch(const TScratchJob& job, std::uint8_t* work, std::size_t stride, TStrokeRandom& random) {
    const TScratchSettings s = job.Settings.Clamped();
    const TTileRect& r = job.Rect;
    const bool byRows = s.Angle >= 45 && s.Angle <= 135;
    TTransfer turn;
    turn.rotation((long double)s.Angle * std::numbers::pi_v<long double> * (1.0L / 180.0L));
    TStrokePainter<Bpp> paint(job, work, stride);
    TPristineLines<Bpp> design(r, !byRows, work, stride);
    if (!design.Allocate())
        return false;
    // Lines this far past the current one may take strokes from it.
    const int reach = s.Length;

    int r1 = random.Next(s.Length);
    int r2 = random.Next(s.Length);
    int count = 0;
    bool on = true;
    const auto decide = [&] {
        if (count == s.Width) {
            count = 0;
            if (random.Next(10) >= s.Density) {
                on = false;
            } else {
                on = true;
                r1 = random.Next(s.Length);
                r2 = random.Next(s.Length);
            }
        }
        ++count;
    };
    // The rotated extents change only with a decision.
    long double ax = 0, ay = 0, bx = 0, by = 0;
    int turnedR1 = -1, turnedR2 = -1;
    const auto stroke = [&](int x, int y) {
        const std::uint8_t* c = design.Pixel(x, y);
        if (s.Angle == 0) {
            paint.HRun(y, x - r1, x + r2, c);
        } else if (s.Angle == 90) {
            paint.VRun(x, y - r1, y + r2, c);
        } else {
            if (r1 != turnedR1 || r2 != turnedR2) {
                turn.convert2(-r1, 0, ax, ay);
                turn.convert2(r2, 0, bx, by);
                turnedR1 = r1, turnedR2 = r2;
            }
            paint.Line(int(std::trunc(x + ax)), int(std::trunc(y + ay)), int(std::trunc(x + bx)),
                       int(std::trunc(y + by)), c);
        }
    };

    if (byRows) {
        for (int y = r.top; y < r.bottom; y += r2 + 1) {
            design.Ahead(y + reach + 1);
            count = 0;
            for (int x = r.left; x < r.right; ++x) {
                decide();
                if (on)
                    stroke(x, y);
            }
        }
    } else {
        for (int x = r.left; x < r.right; x += r2 + 1) {
            design.Ahead(x + reach + 1);
            count = 0;
            for (int y = r.top; y < r.bottom; ++y) {
                decide();
                if (on)
                    stroke(x, y);
            }
        }
    }
    return true;
}

} // namespace scratch_walk

bool RunScratch(const TScratchJob& job, std::uint8_t* work, std::size_t stride, TStrokeRandom& random) {
    if (job.Rect.Width() <= 0 || job.Rect.Height() <= 0)
        return true;
    return job.BytesPerPixel == 1 ? scratch_walk::Scratch<1>(job, work, stride, random)
                                  : scratch_walk::Scratch<3>(job, work, stride, random);
}
