#pragma once
// Small 2-D affine transform in extended precision acting on row vectors:
// (x, y, 1) x m. Translations and rotations compose in call order.

class URotation {
public:
    URotation() { Init(); }
    ~URotation() = default;

    void Init();
    void Translate(long double tx, long double ty);
    // Sine and cosine that are nearly 0 or +-1 are snapped, so quarter
    // turns map pixel centres exactly.
    void Rotate(long double angle);
    void Transform(long double x, long double y, long double& outX, long double& outY) const;

    long double At(int row, int col) const { return m_[row][col]; }

private:
    long double m_[3][3];
};

