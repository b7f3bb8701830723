#pragma once
// A stroke of the design window's pen for a tool window that brings its own
// span routine (clearing, taking pixels back from the history): the routine
// takes the window's span writer while the tool is current, and every
// segment goes through the window's pen stamping, so the stroke has the
// current pen's shape and width, is mirrored and clipped as a painted one,
// and the rectangle it touched is repainted.

#include <QPoint>
#include <QPointer>
#include <functional>

class TMainImageForm;

class TToolPenStroke {
public:
    using TSpanRoutine = std::function<void(int x, int y, int length)>;
    explicit TToolPenStroke(TSpanRoutine routine) : routine_(std::move(routine)) {}
    // Gives the window back its own writer.
    ~TToolPenStroke();
    TToolPenStroke(const TToolPenStroke&) = delete;
    TToolPenStroke& operator=(const TToolPenStroke&) = delete;

    // Makes the routine the window's span writer.
    void Install(TMainImageForm* window);
    // The press: the pen is laid once at (x, y).
    void Start(TMainImageForm* window, int x, int y);
    // A move during the stroke: the pen sweeps from the last point to (x, y).
    void Segment(TMainImageForm* window, int x, int y);
    void End() { active_ = false; }
    bool Active() const { return active_; }

private:
    void Stamp(TMainImageForm* window, QPoint to);
    TSpanRoutine routine_;
    QPointer<TMainImageForm> installed_;
    QPoint from_;
    bool active_ = false;
};
