#pragma once
// The control that shows one order-sheet page: in design mode the page with
// grid dots and every element's outline, in run mode the form picture with
// each element's live content over it. Mouse events reach the owner in sheet
// coordinates, snapped to the grid; the control owns neither sheet nor elements.
#include "print/ordersheet/core/DocElement.h"

#include <QWidget>
#include <functional>

class TSvDocSheet;

class TSvDocument : public QWidget {
    Q_OBJECT
public:
    explicit TSvDocument(QWidget* parent = nullptr);

    void SetDesign(bool design);
    void SetGridSpace(std::int32_t grid);
    void SetSheet(TSvDocSheet* sheet);
    TSvDocSheet* Sheet() const { return sheet_; }
    void SetPosX(long v);
    void SetPosY(long v);
    void SetPosition(std::int32_t x, std::int32_t y);
    void SetZoom(std::int32_t mul, std::int32_t div);
    bool Select(QPoint p, bool repaint);
    void RemoveSelect();
    void RemoveData();
    void ResetSelectElement();
    TSvDocElement* GetSelectElement(bool inner) const;
    TDocViewStatus GetViewStatus() const { return View; }
    TDocRect ChangeRect(const TDocRect& r) const;
    QPoint ChangePoint(QPoint p) const;
    // The sheet point shown at a control pixel, before snapping.
    QPoint ScreenToDoc(QPoint p) const { return {View.ScreenToDocX(p.x()), View.ScreenToDocY(p.y())}; }
    QPoint Snapped(QPoint p) const;

    bool Design = true;
    std::int32_t GridSpace = 8;
    std::uint8_t HoverCode = 0;
    TDocViewStatus View;
    TSvDocElement* SelectedElement = nullptr;
    // Called with the off-screen picture (sheet pixels less the view origin)
    // after the elements are drawn.
    std::function<void(QPainter&)> OnEditPaint;

Q_SIGNALS:
    // Sheet coordinates, snapped to the grid.
    void DocMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void DocMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint at);
    void DocMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void DocDoubleClick();
    // A drag of the selected element's handle ended: it was moved or resized.
    void ElementTracked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool Dragging() const { return SelectedElement && SelectedElement->HitCode != 0; }
    // The drag's XOR frames go on the picture shown between repaints.
    void TrackStep(QPoint at);

    TSvDocSheet* sheet_ = nullptr;
    QImage shown_;
};
