#pragma once
// Text.ini, section "Font": the text tool's font, size, spacing, unit,
// shape, size type, tunnel count and curve options, kept between uses.
// Every value read is kept within its range; a missing file or key gives
// the default, a shape the size type cannot place falls back to the first.
#include <QString>

enum TTextShape { tsStraight = 0, tsOblique = 1, tsCircle = 2, tsTunnel = 3, tsCurve = 4 };
enum TTextSizeType { stNormal = 0, stFixSize = 1, stFree = 2 };

struct TTextSettings {
    QString Name;               // the drawing font; empty: the system's general font
    double Size = 1.0;          // in Unit
    double Interval = 0.0;      // in Unit
    QString Unit = QStringLiteral("Cm");
    int Shape = tsStraight;
    int SizeType = stNormal;
    int TunnelCount = 5;
    bool Continuous = false;
    bool Repeat = false;
    QString FontName;           // the font last used, and its size in pixels
    int FontSize = 12;

    static TTextSettings Read(const QString& path);
    // False when the file could not be written.
    bool Write(const QString& path) const;
};

// Whether a shape can be placed with a size type: the tunnel needs Fix Size
// or Free, the curve Fix Size.
bool ShapeFitsSizeType(int shape, int sizeType);
