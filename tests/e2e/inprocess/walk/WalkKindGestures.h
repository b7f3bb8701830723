#pragma once
// The gestures the walks of no seed make (walk/WalkEveryKindTwice.cpp,
// walk/WalkEveryKindOnTiles.cpp): at points of the design named by tenths
// of its sides, so the same walk lands alike on a design of any size.
#include "walk/WalkGesture.h"
#include "walk/WalkTools.h"

#include <QPoint>
#include <QSize>
#include <utility>
#include <vector>

namespace walk {

// A point of the design at tenths of its sides.
inline QPoint At(QSize design, int x, int y) { return {design.width() * x / 10, design.height() * y / 10}; }

inline TGesture Mouse(TGestureKind kind, std::vector<QPoint> points) {
    TGesture g;
    g.kind = kind;
    g.points = std::move(points);
    return g;
}

inline TGesture Plain(TGestureKind kind) { return Mouse(kind, {}); }

inline TGesture KeyOf(const std::pair<int, Qt::KeyboardModifiers>& key) {
    TGesture g = Plain(TGestureKind::Key);
    g.key = key.first;
    g.modifiers = key.second;
    return g;
}

// The tool's keys, and Enter as any tool takes it.
inline std::vector<std::pair<int, Qt::KeyboardModifiers>> KeysAndEnter(const TWalkTool& tool) {
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = tool.keys;
    keys.emplace_back(Qt::Key_Return, Qt::NoModifier);
    return keys;
}

} // namespace walk
