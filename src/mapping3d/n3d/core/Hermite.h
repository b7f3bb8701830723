#pragma once
// One-value cubic Hermite segments with automatic tangents, the curves the
// surface grids are generated with, and the small vector of up to three
// doubles the height view and the shading use.
#include <cstdint>

struct HermiteSegment {
    double P0 = 0, P1 = 0;  // values at the start and the end
    double T0 = 0, T1 = 0;  // tangents, already multiplied by Length
    double A = 0, B = 0, C = 0, D = 0;
    std::int32_t Length = 1;  // grid steps the segment spans

    void Solve();
    double Evaluate(double s) const { return ((A * s + B) * s + C) * s + D; }
};

// Works on the caller's segments; owns nothing.
class HermiteCurves {
public:
    HermiteCurves(HermiteSegment* segments, std::int32_t count) : Segments(segments), Count(count) {}
    ~HermiteCurves() { Segments = nullptr; }
    // Tangents from the end values and lengths, then every segment solved.
    void Prepare();
    double Evaluate(std::int32_t k, double s) const { return Segments[k].Evaluate(s); }

    HermiteSegment* Segments;
    std::int32_t Count;
};

class Vector {
public:
    void SetDimension(std::int32_t n) { Dimension = n < 0 ? 0 : (n > 3 ? 3 : n); }
    void Set(double x, double y, double z) {
        Dimension = 3;
        c_[0] = x;
        c_[1] = y;
        c_[2] = z;
    }
    double Get(std::int32_t k) const { return k >= 0 && k < Dimension && k < 3 ? c_[k] : 0.0; }
    // A component beyond the dimension in use is left alone.
    void SetAt(std::int32_t k, double value) {
        if (k >= 0 && k < Dimension && k < 3) c_[k] = value;
    }
    double Length() const;
    double Dot(const Vector& other) const;
    void Cross(const Vector& a, const Vector& b);
    void Scale(double factor);
    void Normalize();

    std::int32_t Dimension = 0;

private:
    double c_[3] = {0, 0, 0};
};
