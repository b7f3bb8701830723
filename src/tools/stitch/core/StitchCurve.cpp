#include "tools/stitch/core/StitchCurve.h"

#include "tools/draw/core/ParabolaFrame.h"

#include <cmath>

namespace {

// The parameter x after p on the half v = |k| u^2 whose step, its extent
// along u plus its extent along v, is `step`: (x - p) + |k| (x^2 - p^2) = step.
double NextParameter(double p, double k, double step) {
    const double ak = std::fabs(k), ap = std::fabs(p);
    if (ak < 1e-12)  // a half along its tangent: the step is all along u
        return ap + step;
    return (std::sqrt(1.0 + 4.0 * ak * (ak * p * p + ap + step)) - 1.0) / (2.0 * ak);
}

} // namespace

double CurveStepLength(const TStitchLine& line, int penWidth) {
    const double w = penWidth;
    double d = 0.0;
    switch (line.Kind) {
    case skDashes:
    case skCrosses: d = (line.DotGap[size_t(line.Kind)].Dot + line.DotGap[size_t(line.Kind)].Gap) * w; break;
    case skZigzag: d = line.DotGap[skZigzag].Dot * w; break;
    case skBars: d = line.DotGap[skBars].Gap * w; break;
    case skPlain: d = w; break;
    default: return 0.0;
    }
    return d <= 0.0 ? 1.0 : d;
}

void AppendStitchCurve(TStitchState& state, TDrawPoint a, TDrawPoint b, TDrawPoint bend, int penWidth, bool preview,
                       std::vector<TStitchPiece>& out) {
    TStitchSegment& centre = state.Lines[kCentreLine].Segment;
    if (Collinear(a, b, bend)) {
        centre.X1 = a.x, centre.Y1 = a.y;
        CalcStitchPosition(state, b, penWidth);
        AppendStraightStitch(state, penWidth, preview, out);
        return;
    }
    const TParabolaFrame frame = MakeParabolaFrame(a, b, bend);
    for (const TDrawPoint end : {a, b}) {
        double u = 0, v = 0;
        frame.Turn(end, u, v);
        const double reach = std::fabs(std::trunc(u));
        if (reach < 1.0)
            continue;  // a half shorter than a pixel gets no piece
        const double k = v / (u * u), sign = u < 0 ? -1.0 : 1.0;
        const auto at = [&](double p) {
            double x = 0, y = 0;
            frame.At(sign * p, k, x, y);
            return TDrawPoint{RoundHalf(x), RoundHalf(y)};
        };
        // The half towards A is walked against the direction from A to B.
        state.ReverseSide = end == a;
        for (int i = 0; i < 3; ++i) {
            const double step = CurveStepLength(state.Lines[size_t(i)], penWidth);
            if (step == 0.0)
                continue;
            double p0 = 0.0, look = 0.0;
            while (std::fabs(std::trunc(look)) < reach) {
                const double p1 = NextParameter(p0, k, step);
                look = NextParameter(p1, k, step);
                const TDrawPoint from = at(p0);
                centre.X1 = from.x, centre.Y1 = from.y;
                CalcStitchPosition(state, at(p1), penWidth);
                AppendLinePieces(state, i, penWidth, preview, out);
                p0 = p1;
            }
        }
    }
    state.ReverseSide = false;
}
