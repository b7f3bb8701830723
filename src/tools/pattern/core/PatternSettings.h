#pragma once
// The pattern repeat tool's settings file, Pattern.ini: the function, the
// spray's spacing, angle step and count, count mode, shape and position.
// Values out of range take their defaults.
#include <QString>

struct TPatternSettings {
    int FunctionIndex = 0;  // 0 REGULAR, 1 Irregular, 2 SPRAY
    int ValueDot = 80;
    int ValueDeg = 4;
    int ValueCount = 3;
    bool CountMode = true;
    int ShapeIndex = 0;
    int PositionIndex = 0;

    static TPatternSettings Read(const QString& path);
    bool Write(const QString& path) const;
};
