#pragma once
// Where a window of its own stands on the screen: a tool window opens beside
// the work (foundation/core/WorkRoom.h: never over the main window's menu
// bar, canvas tabs, status bar or a design's title, nor over another of the
// program's windows), and no window is left reaching past the screen it
// opens on.
#include "foundation/core/WorkRoom.h"

#include <QPoint>
#include <optional>

class QMdiArea;
class QWidget;

// A window that lies over the work on purpose (the style combination over
// the whole client area) sets this property: it keeps the place it takes.
inline constexpr char kOverTheWorkProperty[] = "liesOverTheWork";
bool LiesOverTheWork(const QWidget& window);

// A design window's canvas sets this property, and so do the bar of
// buttons beside it (zoom, grid, ruler, masks) and the strip under it (its
// scroll bar and unit): tool windows open clear of the part of them in
// view, the work of the design.
inline constexpr char kDesignCanvasProperty[] = "designCanvas";

// The current tool's window sets this property (the palette does as it
// starts the tool), and so do the windows whose pieces the designer sets on
// the design (the N3D manager, the work-area and motif libraries): the
// designer works the design through them, so where no place stands clear of
// everything they leave the designs clear before the other windows
// (foundation/core/WorkRoom.h).
inline constexpr char kWorksTheDesignProperty[] = "worksTheDesign";

// The tool palette the tool windows open beside (the main window names it once).
void SetWorkAnchor(QWidget* palette);

// From now on, a window of the program's own that shows for the first time
// without having been placed (no move before its show; modal dialogs left
// to their owner) opens beside the work.
void PlaceUnplacedWindows();

// The room of the work as it stands now, for `window` (left out of the windows it must not cover).
TWorkRoom WorkRoomFor(const QWidget& window);

// Makes `window` a framed tool window over its parent (painting its own
// background), sized to its controls, placed beside the work and shown.
void ShowAsToolWindow(QWidget& window);

// Sizes a window of its own to `size` (its controls' height when not given),
// at most the work band, and places it beside the work (a little smaller,
// down to its least size, where that stands clear of the design and the
// other windows); at `last` (where it was closed) when it is free there.
void PlaceBesideWork(QWidget& window, QSize size = QSize(), std::optional<QPoint> last = std::nullopt);

// The part of the workspace's view (in its own coordinates) a design window
// opens in: left of the column of tool windows, so that a new design lies
// under none of them.
QRect DesignRoomIn(const QMdiArea& area);

// A window that lies over the work (the colourway views, the style
// combination) takes the work band left of the program's tool windows
// (and inside `within`, screen coordinates, when given: the client area),
// and left of `openedFrom`, the window it was opened from, wherever that stands.
void CoverFreeWork(QWidget& window, const QRect& within = QRect(), const QWidget* openedFrom = nullptr);

// A window that changed its size (from `before`) keeps its place where it
// is free, else grows up or to the left, else takes the rule's place.
void KeepInWork(QWidget& window, QSize before = QSize());

// What the window's frame adds to its size (a window not shown yet: the palette's).
QSize FrameMarginsOf(const QWidget& window);

// The frame of a window of its own on the screen: the manager's, or the one it
// will have once framed (a window shown a moment ago has none yet).
QRect FrameOnScreen(const QWidget& window);

// Moves a window of its own so that its frame's top left stands at `frame`,
// also when the window manager frames it only later.
void MoveFrameTo(QWidget& window, QPoint frame);

// Qt's widget takes its frame's margins in at a move only: a window the
// manager framed where it already stood keeps the margins it had (none).
// This hands it the margins the window system has now, by a move to where
// it stands, which changes nothing else. (Done at every window's paint from
// the first move of a window not framed yet on.)
void TakeInFrame(QWidget& window);

// A tool window (Qt::Tool) of another tool window's, stacked as the main
// window's own tool windows are: the window manager keeps it in front of the
// main window, also when the main window is raised. For a window not shown yet.
void KeepAboveMainWindow(QWidget& window);

// Moves a window of its own, made smaller first when it is larger, so that
// its frame lies inside the available area of its screen.
void KeepInsideScreen(QWidget& window);
