#pragma once
// The stipple window's settings file, Stipple.ini: the dot sizes, the gaps,
// the angle and the kind, each held to the range of its control (a value
// beyond it takes the default). The chosen colours of the same file are the
// colour list's (TChoiceColor).
#include <QString>

struct TStippleFileSettings {
    int MaxSize = 10, MinSize = 1;
    int GapHorizontal = 20, GapVertical = 20;
    double Degrees = 0;
    int Type = 0;  // TStippleType

    static TStippleFileSettings Read(const QString& path);
    bool Write(const QString& path) const;
};
