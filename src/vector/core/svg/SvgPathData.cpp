/*
 * Turns SVG path data into move, line, cubic and close calls on a sink, and reads plain number
 * lists. Both entry points work through one forward-only scanner, which skips blanks and commas
 * and puts its position back when a number cannot be read. The path reader loops over commands,
 * keeping the current point, the start of the subpath and the last control point in absolute
 * coordinates, since relative and smooth commands are resolved against them. Quadratics and arcs
 * are converted to cubics, and whatever was emitted before an error stays in the sink.
 */
#include "vector/core/svg/SvgPathData.h"

#include "vector/core/svg/SvgText.h"

#include <cmath>
#include <numbers>

namespace {

// Holds a view of the text, not a copy, so the text must outlive the scanner.
class TScanner {
public:
    explicit TScanner(QStringView s) : s_(s) {}
    void SkipSeparators() {
        while (i_ < s_.size() && (s_[i_].isSpace() || s_[i_] == u',')) ++i_;
    }
    bool AtEnd() {
        SkipSeparators();
        return i_ >= s_.size();
    }
    // Reads without a bounds check: call it only after AtEnd() has returned false, which also
    // leaves the position on a character that is no separator.
    QChar Peek() const { return s_[i_]; }
    void Skip() { ++i_; }
    bool NumberNext() {
        if (AtEnd()) return false;
        const QChar c = s_[i_];
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }
    // One number of the SVG grammar: sign, digits, one point, exponent.
    bool Number(double& v) {
        SkipSeparators();
        const qsizetype start = i_;
        if (i_ < s_.size() && (s_[i_] == u'-' || s_[i_] == u'+')) ++i_;
        bool digits = false;
        while (i_ < s_.size() && s_[i_].isDigit()) ++i_, digits = true;
        if (i_ < s_.size() && s_[i_] == u'.') {
            ++i_;
            while (i_ < s_.size() && s_[i_].isDigit()) ++i_, digits = true;
        }
        // A sign or a point alone is no number; going back to the start leaves that text unread
        // for the caller.
        if (!digits) return Back(start);
        if (i_ < s_.size() && (s_[i_] == u'e' || s_[i_] == u'E')) {
            // The exponent counts only if digits follow it. In "2em" the position returns to the
            // "e", so the number read is 2 and "em" remains.
            const qsizetype mark = i_++;
            if (i_ < s_.size() && (s_[i_] == u'-' || s_[i_] == u'+')) ++i_;
            if (i_ < s_.size() && s_[i_].isDigit()) {
                while (i_ < s_.size() && s_[i_].isDigit()) ++i_;
            } else
                i_ = mark;
        }
        const std::optional<double> read = SvgNumber(s_.mid(start, i_ - start));
        if (!read) return Back(start);
        v = *read;
        return true;
    }
    // An arc flag: a single 0 or 1, which may touch the next number.
    bool Flag(bool& f) {
        SkipSeparators();
        if (i_ >= s_.size() || (s_[i_] != u'0' && s_[i_] != u'1')) return false;
        // Takes exactly one character, so "0110" after the arc's rotation reads as the flags 0 and
        // 1 and then the number 10.
        f = s_[i_++] == u'1';
        return true;
    }

private:
    bool Back(qsizetype start) {
        i_ = start;
        return false;
    }
    QStringView s_;
    qsizetype i_ = 0;
};

// An elliptical arc as cubic segments, by the endpoint-to-centre conversion of the SVG rules.
void EmitArc(TPathSink& sink, tagDPOINT p0, double rx, double ry, double angleDeg, bool large, bool sweep,
             tagDPOINT p1) {
    if (p0 == p1) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    // A radius of zero makes the arc a straight line, and it would also be a divisor below.
    if (rx == 0.0 || ry == 0.0) {
        sink.LineTo(p1);
        return;
    }
    const double phi = angleDeg * std::numbers::pi / 180.0, c = std::cos(phi), s = std::sin(phi);
    const double dx = (p0.x - p1.x) / 2, dy = (p0.y - p1.y) / 2;
    const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // Radii too small to span the two ends grow by the same factor until they just do. From (0,0)
    // to (4,0) with radii of 1, lambda is 4, so both become 2 and the centre falls at (2,0).
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After the radii have grown, num is zero but for rounding and may come out slightly negative;
    // the clamp keeps the square root from giving NaN.
    double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
    // Two ellipses of these radii pass through both ends, their centres on opposite sides of the
    // chord; the sign of k picks the one that suits the two flags.
    if (large == sweep) k = -k;
    const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const double cx = c * cx1 - s * cy1 + (p0.x + p1.x) / 2, cy = s * cx1 + c * cy1 + (p0.y + p1.y) / 2;
    const auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double t1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double dt = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // atan2 gives the turn between -pi and pi. A full turn is added or taken off where its sign
    // disagrees with the sweep: with sweep set, -pi/2 becomes 3 pi/2, the long way round.
    if (!sweep && dt > 0) dt -= 2 * std::numbers::pi;
    if (sweep && dt < 0) dt += 2 * std::numbers::pi;
    // One cubic covers at most a quarter turn. The small subtraction keeps rounding from adding a
    // piece: a half turn gives 2 pieces, not 3.
    const int pieces = std::max(1, int(std::ceil(std::fabs(dt) / (std::numbers::pi / 2) - 1e-9)));
    // The handle length for an arc of this step, in units of the tangent. It takes the sign of the
    // step, so the same formulas serve both directions.
    const double step = dt / pieces, h = 4.0 / 3.0 * std::tan(step / 4);
    const auto at = [&](double t) {
        return tagDPOINT(cx + rx * std::cos(t) * c - ry * std::sin(t) * s, cy + rx * std::cos(t) * s + ry * std::sin(t) * c);
    };
    const auto tangent = [&](double t) {
        return tagDPOINT(-rx * std::sin(t) * c - ry * std::cos(t) * s, -rx * std::sin(t) * s + ry * std::cos(t) * c);
    };
    for (int i = 0; i < pieces; ++i) {
        const double a = t1 + i * step, b = a + step;
        // The outer ends are the given points themselves, not computed ones, so the arc joins its
        // neighbours without a gap from rounding.
        const tagDPOINT pa = i == 0 ? p0 : at(a), pb = i == pieces - 1 ? p1 : at(b);
        const tagDPOINT ta = tangent(a), tb = tangent(b);
        sink.CurveTo({pa.x + h * ta.x, pa.y + h * ta.y}, {pb.x - h * tb.x, pb.y - h * tb.y}, pb);
    }
}

} // namespace

bool ReadSvgPathData(QStringView d, TPathSink& sink) {
    TScanner in(d);
    tagDPOINT current{0, 0}, start{0, 0}, lastControl{0, 0};
    QChar command, previous;
    bool started = false;
    while (!in.AtEnd()) {
        // Without a letter the last command repeats. Z cannot repeat: it reads no numbers, so the
        // loop would never move on.
        if (in.Peek().isLetter()) {
            command = in.Peek();
            in.Skip();
        } else if (command.isNull() || command == u'Z' || command == u'z')
            return false;  // numbers without a command
        const bool rel = command.isLower();
        const QChar c = command.toUpper();
        const auto base = [&](tagDPOINT p) { return rel ? tagDPOINT(current.x + p.x, current.y + p.y) : p; };
        double n[7];
        // Fills n from the front. Each branch reads all it needs before it emits, so a command cut
        // short adds nothing to the sink.
        const auto numbers = [&](int count) {
            for (int i = 0; i < count; ++i)
                if (!in.Number(n[i])) return false;
            return true;
        };
        if (c != u'M' && !started) return false;
        if (c == u'Z') {
            // A subpath closed where it began is a figure of no length (a dot under round caps).
            if (previous == u'M') sink.LineTo(current);
            sink.ClosePath();
            current = start;
            previous = c;
            continue;
        }
        if (c == u'M') {
            if (!numbers(2)) return false;
            // A relative move counts from the current point, which is (0,0) at the outset and the
            // subpath's start after a close.
            current = start = base({n[0], n[1]});
            sink.MoveTo(current);
            started = true;
            command = rel ? u'l' : u'L';  // further pairs are lines
        } else if (c == u'L') {
            if (!numbers(2)) return false;
            current = base({n[0], n[1]});
            sink.LineTo(current);
        } else if (c == u'H') {
            if (!numbers(1)) return false;
            current = {rel ? current.x + n[0] : n[0], current.y};
            sink.LineTo(current);
        } else if (c == u'V') {
            if (!numbers(1)) return false;
            current = {current.x, rel ? current.y + n[0] : n[0]};
            sink.LineTo(current);
        } else if (c == u'C' || c == u'S') {
            tagDPOINT c1;
            if (c == u'C') {
                if (!numbers(6)) return false;
                c1 = base({n[0], n[1]});
            } else {
                if (!numbers(4)) return false;
                // The control point is mirrored only after a curve of the same family; otherwise
                // lastControl is stale and the current point stands in. With current (10,0) and
                // lastControl (8,3) the mirrored point is (12,-3).
                const bool smooth = previous == u'C' || previous == u'S';
                c1 = smooth ? tagDPOINT(2 * current.x - lastControl.x, 2 * current.y - lastControl.y) : current;
                // Moves the four numbers of S to where C has its second control and end point. The
                // last pair must move first, or it would be overwritten.
                n[4] = n[2], n[5] = n[3], n[2] = n[0], n[3] = n[1];
            }
            const tagDPOINT c2 = base({n[2], n[3]}), end = base({n[4], n[5]});
            sink.CurveTo(c1, c2, end);
            lastControl = c2;
            current = end;
        } else if (c == u'Q' || c == u'T') {
            tagDPOINT q;
            if (c == u'Q') {
                if (!numbers(4)) return false;
                q = base({n[0], n[1]});
                n[0] = n[2], n[1] = n[3];
            } else {
                if (!numbers(2)) return false;
                const bool smooth = previous == u'Q' || previous == u'T';
                q = smooth ? tagDPOINT(2 * current.x - lastControl.x, 2 * current.y - lastControl.y) : current;
            }
            const tagDPOINT end = base({n[0], n[1]});
            // Each cubic handle lies two thirds of the way from its end to q: from (0,0) by (3,3)
            // to (6,0) the handles are (2,2) and (4,2).
            sink.CurveTo({current.x + 2.0 / 3 * (q.x - current.x), current.y + 2.0 / 3 * (q.y - current.y)},
                         {end.x + 2.0 / 3 * (q.x - end.x), end.y + 2.0 / 3 * (q.y - end.y)}, end);
            // Keeps the quadratic's own control point, not a cubic handle, because a following T
            // mirrors it.
            lastControl = q;
            current = end;
        } else if (c == u'A') {
            bool large = false, sweep = false;
            if (!numbers(3) || !in.Flag(large) || !in.Flag(sweep) || !in.Number(n[3]) || !in.Number(n[4])) return false;
            const tagDPOINT end = base({n[3], n[4]});
            EmitArc(sink, current, n[0], n[1], n[2], large, sweep, end);
            current = end;
        } else
            return false;
        previous = c;
    }
    return true;
}

std::vector<double> ReadSvgNumberList(QStringView text) {
    // A failed read ends the list without an error; the numbers before it are returned, and an
    // empty text gives an empty list.
    TScanner in(text);
    std::vector<double> v;
    double x = 0;
    while (in.Number(x)) v.push_back(x);
    return v;
}
