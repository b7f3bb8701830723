#pragma once
// What the vector engine needs of the design window whose vector layer it
// works on: its number, its vector undo, its modified mark, a repaint after
// undo and how it shows the image. The design window implements it; the
// engine reaches it only through the window's layer state, which the window
// frees when it goes.
#include <QPoint>
#include <QPointF>
#include <cstdint>

class TSvVectorUndo;

// How a window shows the image: screen = (image - scroll) * zoomIn / zoomOut.
struct TVecViewMapping {
    int ZoomIn = 1, ZoomOut = 1;
    int ScrollX = 0, ScrollY = 0;
    QPointF ToImage(QPoint window) const;
};

class TVecLayerHost {
public:
    // The number every vector object of the window carries.
    virtual std::int32_t VecWindowNumber() const = 0;
    virtual TSvVectorUndo& VecUndoStore() = 0;
    // The objects changed outside the vector history: the document is
    // changed until it is saved.
    virtual void VecLayerModified() = 0;
    // A change was recorded as a step of the vector history: the document is
    // changed until a step back to its saved state.
    virtual void VecStepRecorded() = 0;
    // After a vector undo or redo: the default cursor and a repaint.
    virtual void VecUndoApplied() = 0;
    // The window's zoom and scroll positions.
    virtual TVecViewMapping VecView() const = 0;

protected:
    ~TVecLayerHost() = default;
};
