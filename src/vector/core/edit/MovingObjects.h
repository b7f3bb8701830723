#pragma once
// Objects that follow the mouse over a design until two clicks put them
// down along the line between the clicks (the garment detail library's
// spread). Their owner hands them to the engine while they run and takes
// them back before it goes; the engine draws them, the vector tool window
// moves them with the mouse and hands them the second click.
#include "vector/core/objects/VecData.h"

#include <QPoint>
#include <QSize>

#include <cstdint>

class QPainter;
struct TVecView;

class TMovingObjects {
public:
    virtual ~TMovingObjects() = default;
    // The size of the box that follows the mouse (image pixels).
    virtual QSize BoxSize() const = 0;
    // Their thickest line, whole image pixels.
    virtual std::int32_t Thickness() const = 0;
    // The objects centred on `pointer`; once the start is fixed (`started`),
    // centred on `start` with the line to `pointer`.
    virtual void Draw(QPainter& painter, const TVecView& view, bool started, QPoint start, QPoint pointer) const = 0;
    // The second click: copies laid from `start` to `end`, one undo step.
    virtual void Put(QPoint start, QPoint end) = 0;
};
