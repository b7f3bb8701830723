#pragma once
// The plane transform every turning tool shares (free transform, fill
// patterns, rotating move and copy, image assembly): a 3 x 3 matrix in
// extended precision acting on row vectors, [x y 1] x Matrix. Translations
// and rotations compose on the right, so they act on a point in call order;
// the third column stays (0, 0, 1) and is never read by the mapping.

class TSvRotation {
public:
    TSvRotation() { SetIdentity(); }

    void SetIdentity();
    void Translate(long double dx, long double dy);
    // A positive angle (radians) turns from +x towards +y: clockwise on an
    // image whose y axis points down. Sine and cosine that are nearly 0 or
    // +-1 are snapped, so quarter turns map whole points to whole points.
    void Rotate(long double angle);
    void Transform(long double x, long double y, long double& outX, long double& outY) const
    {
        outX = (Matrix[0][0] * x + Matrix[1][0] * y) + Matrix[2][0];
        outY = (Matrix[0][1] * x + Matrix[1][1] * y) + Matrix[2][1];
    }
    void TransformInPlace(long double& x, long double& y) const
    {
        const long double inX = x, inY = y;
        Transform(inX, inY, x, y);
    }

    long double Matrix[3][3];
};
