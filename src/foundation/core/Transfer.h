#pragma once
// A 3 x 3 affine transform on row vectors (x, y, 1); operations apply in call order.

class TTransfer {
public:
    TTransfer() { init(); }
    void init();
    void scaling(long double x, long double y);
    void translation(long double x, long double y);
    void rotation(long double theta);
    void convert(long double& ox, long double& oy) const;
    void convert2(long double ix, long double iy, long double& ox, long double& oy) const;

    long double T[3][3];
};
