#pragma once
// The automatic repeat view's settings file, AutoRepView.ini: where its window
// stood. A stored place is held to the coordinates a window can take on a
// desktop (0 .. kMaxPlace); a missing one reads as the caller's default.
#include <QPoint>
#include <QString>

struct TAutoRepViewSettings {
    static constexpr int kMaxPlace = 32767;

    static QPoint ReadPlace(const QString& path, QPoint fallback);
    static bool WritePlace(const QString& path, QPoint place);
};
