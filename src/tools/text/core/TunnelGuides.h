#pragma once
// The two guides of tunnel text: uniform quadratic B-splines through a row
// of handles each, guide 0 on the base line from the start to the end point,
// guide 1 on the opposite line, the base line moved by the text height to
// the side of the letters' tops. The handles are laid out evenly and then
// dragged by the user.
#include <QPoint>
#include <array>

constexpr int kMaxTunnelHandles = 19;
using TGuideRow = std::array<QPoint, kMaxTunnelHandles>;

struct TTunnel {
    int Count = 7;                     // handles per guide, 5 to 19
    std::array<TGuideRow, 2> Guides{}; // image pixels
    QPoint OppStart, OppEnd;
    int DragGuide = 0, DragIndex = 0;
};

// The opposite line of the base line start -> end at height h; returns the
// base line's angle (0 horizontal, pi/2 vertical, else atan of its slope, y up).
double OppositeLine(TTunnel& tunnel, QPoint start, QPoint end, int h);
// Both guides' handles evenly along the base and the opposite line.
void EvenHandles(TTunnel& tunnel, QPoint start, QPoint end, double angle);
// The end point moved along start -> end so that the line is `width` long.
QPoint FixedTunnelEnd(QPoint start, QPoint end, int width);
// The handle within 5 pixels of (x, y), lowest index first, guide 0 before
// guide 1 at one index: sets DragGuide and DragIndex. False when none.
bool HitHandle(TTunnel& tunnel, int x, int y);
// The point of segment j (0 .. count - 3) of a guide at t in 0 .. 1: from the
// midpoint of handles j, j + 1 to that of j + 1, j + 2.
QPoint GuidePoint(const TGuideRow& guide, int segment, double t);
