#include "tools/pens/core/ScratchEffect.h"

#include "platform/IniFile.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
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

constexpr int kBand = 64;  // scan lines of the source held at a time

// The design's pixels around the current scan line: a band of columns (or
// rows) read once, since the walk only moves forward.
class TSourceBand {
public:
    TSourceBand(const TScratchSource& source, const TTileRect& rect, int bpp, bool columns)
        : source_(source), rect_(rect), bpp_(bpp), columns_(columns) {}

    // The pixel of scan line `line` (a column or a row) at image (x, y); null when the source failed.
    const std::uint8_t* Pixel(int x, int y) {
        const int line = columns_ ? x : y;
        if (line < first_ || line >= last_ || !loaded_)
            if (!Load(line))
                return nullptr;
        const int bx = columns_ ? x - first_ : x - rect_.left;
        const int by = columns_ ? y - rect_.top : y - first_;
        return rows_.data() + std::size_t(by) * stride_ + std::size_t(bx) * std::size_t(bpp_);
    }

private:
    bool Load(int line) {
        first_ = line;
        last_ = std::min(line + kBand, columns_ ? rect_.right : rect_.bottom);
        const TTileRect part = columns_ ? TTileRect{first_, rect_.top, last_, rect_.bottom}
                                        : TTileRect{rect_.left, first_, rect_.right, last_};
        stride_ = std::size_t(part.Width()) * std::size_t(bpp_);
        rows_.resize(stride_ * std::size_t(part.Height()));
        loaded_ = source_(part, rows_.data(), stride_);
        return loaded_;
    }

    const TScratchSource& source_;
    TTileRect rect_;
    int bpp_;
    bool columns_;
    int first_ = 0, last_ = 0;
    bool loaded_ = false;
    std::size_t stride_ = 0;
    std::vector<std::uint8_t> rows_;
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
bool Scratch(const TScratchJob& job, const TScratchSource& source, std::uint8_t* work, std::size_t stride,
             TStrokeRandom& random) {
    const TScratchSettings s = job.Settings.Clamped();
    const TTileRect& r = job.Rect;
    const bool byRows = s.Angle >= 45 && s.Angle <= 135;
    const long double theta = (long double)s.Angle * std::numbers::pi_v<long double> * (1.0L / 180.0L);
    const long double cs = std::cos(theta), sn = std::sin(theta);
    TStrokePainter<Bpp> paint(job, work, stride);
    TSourceBand band(source, r, Bpp, !byRows);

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
        const std::uint8_t* colour = band.Pixel(x, y);
        if (!colour)
            return false;
        std::uint8_t c[3];
        std::memcpy(c, colour, Bpp);  // the band may move while the stroke is drawn
        if (s.Angle == 0) {
            paint.HRun(y, x - r1, x + r2, c);
        } else if (s.Angle == 90) {
            paint.VRun(x, y - r1, y + r2, c);
        } else {
            if (r1 != turnedR1 || r2 != turnedR2) {
                ax = -r1 * cs, ay = -r1 * sn, bx = r2 * cs, by = r2 * sn;
                turnedR1 = r1, turnedR2 = r2;
            }
            paint.Line(int(std::trunc(x + ax)), int(std::trunc(y + ay)), int(std::trunc(x + bx)),
                       int(std::trunc(y + by)), c);
        }
        return true;
    };

    if (byRows) {
        for (int y = r.top; y < r.bottom; y += r2 + 1) {
            count = 0;
            for (int x = r.left; x < r.right; ++x) {
                decide();
                if (on && !stroke(x, y))
                    return false;
            }
        }
    } else {
        for (int x = r.left; x < r.right; x += r2 + 1) {
            count = 0;
            for (int y = r.top; y < r.bottom; ++y) {
                decide();
                if (on && !stroke(x, y))
                    return false;
            }
        }
    }
    return true;
}

} // namespace scratch_walk

bool RunScratch(const TScratchJob& job, const TScratchSource& source, std::uint8_t* work, std::size_t stride,
                TStrokeRandom& random) {
    if (job.Rect.Width() <= 0 || job.Rect.Height() <= 0)
        return true;
    return job.BytesPerPixel == 1 ? scratch_walk::Scratch<1>(job, source, work, stride, random)
                                  : scratch_walk::Scratch<3>(job, source, work, stride, random);
}
