#pragma once
// Reading a setting within its range. Settings files are plain text a user
// may edit, so every value read from one is held to the range its control or
// its engine can take: a value outside is either brought to the nearer end
// (Clamp) or replaced by the setting's default (Default), as each setting is
// documented; a missing or unreadable value reads as the default, and a
// decimal that is no finite number always does.
#include <QString>

#include <optional>

namespace settings {

enum class TOutside { Clamp, Default };

struct TIntRange {
    int low, high;
    int fallback;  // a missing or unreadable value
    TOutside outside = TOutside::Default;
};

struct TRealRange {
    double low, high;
    double fallback;
    TOutside outside = TOutside::Default;
};

// One of `count` choices numbered from 0 (a radio group, a kind).
constexpr TIntRange Choice(int count, int fallback) { return {0, count - 1, fallback, TOutside::Default}; }

int Within(int value, const TIntRange& range);
double Within(double value, const TRealRange& range);

// The value a size field keeps for the text typed into it: none for an empty
// text (left alone while the user types); a whole decimal number within the
// range (a number past an end, however long, by the rule outside); any other
// text (letters, a decimal point) the fallback.
std::optional<int> TypedWithin(const QString& text, const TIntRange& range);

// Any settings reader with ReadInteger (TIniFile, TMemIniFile), and ReadFloat for decimals.
template <class Ini>
int ReadWithin(const Ini& ini, const QString& section, const QString& key, const TIntRange& range) {
    return Within(ini.ReadInteger(section, key, range.fallback), range);
}
template <class Ini>
double ReadRealWithin(const Ini& ini, const QString& section, const QString& key, const TRealRange& range) {
    return Within(ini.ReadFloat(section, key, range.fallback), range);
}

} // namespace settings
