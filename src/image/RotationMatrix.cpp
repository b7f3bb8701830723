/*
 * Builds a 3 x 3 matrix by multiplying each new step on the right, so a point passes through the
 * steps in call order.
 */
#include "image/RotationMatrix.h"

#include <cmath>


void URotation::Init()
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_[r][c] = (r == c) ? 1.0L : 0.0L;
}

void URotation::Translate(long double tx, long double ty)
{
    for (int r = 0; r < 3; ++r) {
        // The third column stays 0, 0, 1, so in effect only the bottom row moves.
        const long double k = m_[r][2];
        m_[r][0] += k * tx;
        m_[r][1] += k * ty;
    }
}

// For a quarter turn the computed cosine is a tiny non-zero number; it becomes exactly 0.
static double Snap(double v)
{
    if (v > 0.9999999) return 1.0;
    if (v > -0.001 && v < 0.001) return 0.0;
    if (v < -0.9999999) return -1.0;
    return v;
}

void URotation::Rotate(long double angle)
{
    const long double s = Snap(std::sin(double(angle)));
    const long double c = Snap(std::cos(double(angle)));
    for (int r = 0; r < 3; ++r) {
        // Both old values are needed after m_[r][0] is overwritten.
        const long double a = m_[r][0];
        const long double b = m_[r][1];
        m_[r][0] = a * c - b * s;
        m_[r][1] = a * s + b * c;
    }
}

void URotation::Transform(long double x, long double y, long double& outX, long double& outY) const
{
    outX = x * m_[0][0] + y * m_[1][0] + m_[2][0];
    outY = x * m_[0][1] + y * m_[1][1] + m_[2][1];
}

