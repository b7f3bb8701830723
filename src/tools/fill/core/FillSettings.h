#pragma once
// Fill.ini: the previous rotation angle, the airbrush density and nozzle,
// the expansion button and the angle box, kept between runs. Every value
// read is kept within its box's range; a missing file or key gives the
// lowest value of the box.
#include <QString>

struct TFillSettings {
    int BeforeDeg = 0;        // the last angle of a rotated fill, whole degrees
    int Density = 1;          // 1 to 5
    int Nozzle = 1;           // 1 to 5
    bool Expansion = false;
    int Deg = 0;              // the angle box, 0 to 360

    static TFillSettings Read(const QString& path);
    // False when the file could not be written.
    bool Write(const QString& path) const;
};
