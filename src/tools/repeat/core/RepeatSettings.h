#pragma once
// The manual repeat's settings file, Repeat.ini: which window's work area the
// stored match state belongs to, and that state (the match function, its
// drops and its step counter). The function is one of four (any other value
// reads as none) and the counter is held to what steps can reach, so a
// stored value can neither choose a function that does not exist nor make
// the counter overflow.
#include <QString>

struct TRepeatSettings {
    int WindowIndex = -1;
    int UnitLeft = 0, UnitTop = 0, UnitWidth = 0, UnitHeight = 0;
    int MatchType = 0;  // 0 none, 1 Match Normal, 2 Match Ver, 3 Match Hor
    int MatchWidth = 0, MatchHeight = 0;
    int MatchCount = 0;

    // The largest counter a stored file gives (either sign).
    static constexpr int kMaxMatchCount = 1000000;

    static TRepeatSettings Read(const QString& path);
    bool Write(const QString& path) const;
};
