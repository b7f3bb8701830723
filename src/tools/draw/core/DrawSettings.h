#pragma once
// What the drawing tool keeps between runs in Draw.ini: the shape, each
// shape's line style, the line and curve modes, the curve input and the fill
// switch. Every value is read within its range; one out of range, or a
// missing or unreadable file, gives the default.
#include "tools/draw/core/DrawTypes.h"

#include <QString>
#include <array>

// Shape kinds, in the order of the line styles.
enum TDrawType : int { dtLine = 0, dtSquare = 1, dtRectangle = 2, dtCircle = 3, dtEllipse = 4, dtCurve = 5, dtOutline = 6 };
constexpr int kDrawTypeCount = 7;

struct TLineStyle {
    int DS = 0;  // 0 solid, 1 dotted
    int Dot = 3;
    int Gap = 1;
    TDotStyle Style() const { return {Dot, Gap}; }
};

struct TDrawSettings {
    int DrawType = dtLine;
    std::array<TLineStyle, kDrawTypeCount> LineStyle{};
    int LineMode = 1;    // 0 separate, 1 continuous
    int CurveMode = 1;
    int CurveInput = 0;  // 0: the second press is the end, 1: the vertex
    int FillOn = 0;

    void Read(const QString& path);
    bool Write(const QString& path) const;
};
