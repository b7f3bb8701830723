#pragma once
// Where a tool window of the program opens: beside the work, in the band
// between the main window's menu bar and the strips at its bottom (canvas
// tabs, status bar), over none of the program's other windows and none of
// the places the designer must reach (a design's title). Widget-free: the
// caller gathers the rectangles (foundation/ScreenPlace.h does from the
// shown windows), this decides.
#include <QRect>
#include <QSize>
#include <vector>

struct TWorkRoom {
    QRect band;                    // where windows may stand (screen coordinates)
    std::vector<QRect> keepClear;  // never covered: a design's title
    std::vector<QRect> windows;    // the program's windows shown now
    QRect anchor;                  // the tool palette: a window opens beside it (may be empty)
};

// The frame a window of `frame` size takes: inside the band, at most as
// large as the band, covering nothing of `keepClear` or `windows` when such
// a place exists, the nearest to the anchor among them; else the free-most
// place inside the band.
QRect PlaceInWorkRoom(const TWorkRoom& room, QSize frame);

// Whether a window may stand at `frame`: inside the band, over nothing it must leave clear.
bool IsFreeInWorkRoom(const TWorkRoom& room, const QRect& frame);

// The part of the band left of every program window that stands in it:
// for a window that lies over the work (the colourway views, the style
// combination) and leaves the tool windows in view.
QRect WorkLeftOfWindows(const TWorkRoom& room);

// A window that changed its size from `before` to `now` keeps its place:
// its corner where that is free, else the edge it grew away from (it grows
// up or to the left), else the rule's place for its new size; at most as
// large as the band, inside it.
QRect KeepInWorkRoom(const TWorkRoom& room, const QRect& before, const QRect& now);
