#pragma once
// The after-processing window's settings file, APMenu.ini: the positions of
// its scale and strength controls and the texture sources in their order.
// Positions beyond a control's range stand at its end; the sources are read
// up to kMaxSources (the window steps through them one at a time), each name
// up to 256 characters.
#include <QString>
#include <QStringList>

struct TAPMenuSettings {
    int ReproScroll = 100, DensityScroll = 50;
    int ReproText = 100, DensityText = 50;
    QStringList Sources;

    static constexpr int kMaxSources = 1000;

    static TAPMenuSettings Read(const QString& path);
    bool Write(const QString& path) const;
};
