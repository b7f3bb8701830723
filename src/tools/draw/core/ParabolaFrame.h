#pragma once
// The frame of a three-point curve: two parabolic arcs sharing their vertex
// and their axis, one reaching each end point. The frame is turned so that
// its second axis runs from the vertex through the axis foot on the chord;
// each arc is then v = k u^2 in it.
#include "tools/draw/core/DrawTypes.h"

// The vertex on the line through both ends (or on one of them): no curve.
bool Collinear(TDrawPoint p1, TDrawPoint p2, TDrawPoint vertex);

struct TParabolaFrame {
    double c = 1.0, sn = 0.0;
    TDrawPoint vertex;
    // The point of parameter t on the arc v = k t^2.
    void At(double t, double k, double& x, double& y) const {
        x = vertex.x + c * t + sn * k * t * t;
        y = vertex.y - sn * t + c * k * t * t;
    }
    // An image point in the frame.
    void Turn(TDrawPoint e, double& u, double& v) const {
        const double ex = e.x - vertex.x, ey = e.y - vertex.y;
        u = ex * c - ey * sn;
        v = ex * sn + ey * c;
    }
};

// The axis foot is where the bisector of the angle at the vertex meets the
// chord, pulled towards the chord's middle when the arms differ strongly
// (one more than 1.8 times the other and longer than the chord).
TParabolaFrame MakeParabolaFrame(TDrawPoint p1, TDrawPoint p2, TDrawPoint vertex);
