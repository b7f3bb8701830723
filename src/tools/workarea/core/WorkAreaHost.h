#pragma once
// What the selection tools need of the windows around them. The design
// window fills IWorkAreaImageHost for the active design (and registers it
// with SetActiveWorkAreaHost); the shell fills IWorkAreaShell. Every function
// is the host's to answer: none has a default. With no host set, the tools
// skip what needs it.
#include "platform/Region.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QPainter;
class TUnionBitmap;
class TSvWorkArea;

// Maps an image pixel coordinate to the image control's coordinates.
using TImageToControl = std::function<QPointF(QPointF)>;
// Draws gesture feedback over the image control.
using TToolPainter = std::function<void(QPainter&, const TImageToControl&)>;

class IWorkAreaImageHost {
public:
    virtual ~IWorkAreaImageHost() = default;
    virtual TUnionBitmap* CurrentBitmap() = 0;
    virtual TSvWorkArea* WorkArea() = 0;
    // The current layer's image and its 1-bit mask (null without a layer mask).
    virtual TUnionBitmap* LayerImage() = 0;
    virtual TUnionBitmap* LayerMask() = 0;
    // History step before a change (kind 2 for selection changes).
    virtual void UndoSave(int kind, const QRect& rect) = 0;
    // The serial of the history's latest step, 0 with none.
    virtual std::uint64_t LatestStep() = 0;
    // The palette steps of colours picked above the selection step `step`
    // while it stood open become one step with it (TUndo::JoinPicksInto).
    virtual void JoinPicksInto(std::uint64_t step) = 0;
    virtual void NotifyWorkAreaChanged() = 0;
    virtual void RepaintImage() = 0;
    virtual void InvalidateImageRect(const platform::TRegionRect& rect) = 0;
    // Starts the marching outline of the present selection.
    virtual void OutlineSelection(bool largeRegion) = 0;
    // The floating size label beside the moving corner (image pixels).
    virtual void ShowTempLabel(const QString& text, QPoint corner, QPoint start) = 0;
    virtual void HideTempLabel() = 0;
    virtual void SetToolPainter(TToolPainter painter) = 0;
    // The pick rectangle of a colour pick (image pixels), or none.
    virtual void SetFeedbackRect(const QRect& rect, bool shown) = 0;
    // Measuring unit: 0 pixels, 1 inches, 2 centimetres; resolution in dots per inch.
    virtual int Unit() const = 0;
    virtual QString UnitName() const = 0;
    virtual double Resolution() const = 0;
    // The floating picture that follows the mouse while a stored area is placed.
    virtual void ShowPlacingImage(const QImage& picture) = 0;
    virtual void HidePlacingImage() = 0;
    // Mirror gate: with the mirror reflection shown, maps the point to its
    // mirror image; false when that lies outside the reflection's working side.
    virtual bool MirrorGate(QPoint& point) const = 0;
    // With the mirror reflection shown: true, the image rectangle of the
    // reflection's working part (empty when the reflection has no axis) and
    // the shift from image to selection coordinates (the selection lies on
    // the reflection canvas). False while no reflection is shown.
    virtual bool MirrorWorkingPart(QRect& imageRect, QPoint& toSelection) const = 0;
    // The design window's snap-to-grid button, and the point on the grid.
    virtual bool SnapGridDown() const = 0;
    virtual QPoint SnapToGrid(QPoint point) const = 0;
    // Every palette index the design uses.
    virtual std::array<bool, 256> UsedColours() = 0;
};

// The shell: menus, the tool palette and the hot-key names.
class IWorkAreaShell {
public:
    virtual ~IWorkAreaShell() = default;
    virtual void UpdateMenuItems() = 0;
    virtual void UpdateToolItems() = 0;
    // Ends the current tool and makes the region transform (tool 28) current.
    virtual void StartRegionTransform() = 0;
    // Caption of a hot-key command with its shortcut, empty when unknown.
    virtual QString ShortCutHint(const QString& category, const QString& command) const = 0;
};

IWorkAreaImageHost* ActiveWorkAreaHost();
void SetActiveWorkAreaHost(IWorkAreaImageHost* host);
IWorkAreaShell* WorkAreaShell();
void SetWorkAreaShell(IWorkAreaShell* shell);
