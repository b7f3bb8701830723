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
    std::vector<QRect> designs;    // the parts of each design's work in view: its canvas, its side bar, its scroll bar
    QRect anchor;                  // the tool palette: a window opens beside it (may be empty)
    QRect owner;                   // the window that opened the one placed (a result window's view; may be empty)
    bool designsFirst = false;     // a window the design is worked through: where no place is clear of everything, it leaves the designs clear first
};

// The frame a window of `frame` size takes: inside the band, at most as
// large as the band, covering nothing of `keepClear`, `windows` or
// `designs` when such a place exists, the nearest to the anchor among them.
// Where none is, the window gives up width or height (down to `smallest`)
// to stand clear of them all. Where that does not do either (the column
// with the palette window beside a large design), a window the designer
// works the design through (`designsFirst`: the current tool's, the N3D
// manager, the work-area and motif libraries) stands clear of the designs
// over as little of the other windows as it can, leaving each more than
// half in view: a click raises a window over the one lying on it, nothing
// raises a design over a tool window. Where no such place is (a window
// wider than the room beside the design), and for the other windows (the
// column's own, the other managers and libraries), it keeps its size and
// stands clear of the other windows over as little of the design as the
// band allows: the designer placed and sized the design window, a tool does
// not move it. Never over `keepClear` or the anchor while the band holds a
// place clear of them; where it holds none, or each place lies over other
// windows, the window takes the work left of the tool windows and the owner
// (WorkLeftOfWindows), over the designs there as a cover of the work does.
QRect PlaceInWorkRoom(const TWorkRoom& room, QSize frame, QSize smallest = QSize());

// The smallest frame a window of `frame` size takes to stand clear: its own
// least size, yet at most a fifth less wide and high than it asked for.
QSize SmallestToStandClear(QSize frame, QSize least);

// Whether a window may stand at `frame`: inside the band, over nothing it must leave clear (a design included).
bool IsFreeInWorkRoom(const TWorkRoom& room, const QRect& frame);

// The part of the band left of the column of tool windows (of the palette
// and every program window that stands in the band's right half) and beside
// the owner, on its wider side: left of it, or right of it where it stands
// nearer the band's left edge. For a window that lies over the work (the
// colourway views, the style combination, the style view) and leaves the
// tool windows and the window it belongs to in view; it lies over another
// window standing further left.
QRect WorkLeftOfWindows(const TWorkRoom& room);

// A window that changed its size from `before` to `now` keeps its place:
// its corner where that is free, else the edge it grew away from (it grows
// up or to the left), else the rule's place for its new size; at most as
// large as the band, inside it.
QRect KeepInWorkRoom(const TWorkRoom& room, const QRect& before, const QRect& now);
