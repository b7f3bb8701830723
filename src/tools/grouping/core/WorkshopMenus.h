#pragma once
// The grouping workshop's two small menus: which function is current (and
// which one its buttons show highlighted), and the two points of the pen
// segment being painted.
#include <QPoint>

// The workshop's functions, one current at a time.
enum TWorkshopFunction : int {
    wfNone = 0,
    wfBlur = 1,
    wfFilter = 2,
    wfColorChange = 3,
    wfWorkArea = 4,
    wfGrouping = 5,
    wfHalftone = 6,
    wfUndo = 7,
    wfRedo = 8,
};

class FunctionMenu {
public:
    // Blur and outline is current after the workshop's start.
    void initMenu() { current_ = highlighted_ = wfBlur; }
    void setFunction(int function)
    {
        current_ = function;
        if (function != highlighted_) highlightItem(function);
    }
    int Current() const { return current_; }
    int Highlighted() const { return highlighted_; }

private:
    void highlightItem(int function) { highlighted_ = function; }
    int current_ = wfNone;
    int highlighted_ = wfNone;
};

// A pen stroke: both points at the press; at each move the last point
// follows, the segment is painted and the last point becomes the first.
class BrushMenu {
public:
    void setFirstPoint(int x, int y) { first_ = QPoint(x, y); }
    void setLastPoint(int x, int y) { last_ = QPoint(x, y); }
    QPoint getFirstPoint() const { return first_; }
    QPoint getLastPoint() const { return last_; }

private:
    QPoint first_;
    QPoint last_;
};
