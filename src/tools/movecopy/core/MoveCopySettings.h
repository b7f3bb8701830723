#pragma once
// The move/copy tool's settings file, MoveCopy.ini: move or copy, the mirror
// kind and the angle of the last turn. A kind outside the four reads as none
// stored (the window keeps its own); an angle outside a turn as 0.
#include <QString>

struct TMoveCopySettings {
    bool Move = false;
    int Type = -1;  // mctNormal .. mctRotate180, or -1: none stored
    int BeforeDegrees = 0;

    static TMoveCopySettings Read(const QString& path);
    bool Write(const QString& path) const;
};
