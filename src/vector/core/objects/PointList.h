#pragma once
// One flattened Bezier segment as an ordered list of curve points with a
// cursor: the unit that the flattening hands to the renderers, the text laid
// along a path and the SVG export, which walk it with First / IsDone / Next.
#include <cstdint>
#include <vector>

struct TCurvePoint {
    std::int32_t Segment = 0;   // cubic segment of the path, 0 for the first
    double T = 0.0;             // curve parameter within that segment, 0 to 1
    double X = 0.0;
    double Y = 0.0;
    double TangentX = 0.0;      // unit tangent at T (0 in sampled points)
    double TangentY = 0.0;
    double NormalX = 0.0;       // unit normal (-TangentY, TangentX)
    double NormalY = 0.0;
};

class TPointList {
public:
    void Add(int segment, double t, double x, double y, double tangentX, double tangentY,
             double normalX, double normalY);
    void Reserve(int count);
    // Empties the list and puts the cursor on 0, keeping its storage.
    void Clear();

    void First() { cursor_ = 0; }
    // The cursor may run past the end; First brings it back.
    void Next();
    bool IsDone() const { return Count() <= cursor_; }
    int Cursor() const { return cursor_; }

    // The record at the cursor. At or past the end these throw
    // std::out_of_range and leave the cursor where it is; the walk above
    // never gets there. A record stays in place until the list next grows.
    double CurrentDouble() const;
    const TCurvePoint* CurrentPt() const;
    // The record at the cursor, the cursor then moved on by one.
    const TCurvePoint* NextPt();

    int Count() const { return int(records_.size()); }
    const TCurvePoint& operator[](int index) const { return records_[std::size_t(index)]; }
    const std::vector<TCurvePoint>& Records() const { return records_; }

private:
    std::vector<TCurvePoint> records_;
    int cursor_ = 0;
};
