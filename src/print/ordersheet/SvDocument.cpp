/*
 * Paints one sheet page into an off-screen picture at sheet scale and stretches that picture over
 * the control, so elements are drawn without zoom. Mouse positions go the other way, from control
 * pixels to sheet points and then to the grid, and either drive a drag of the selected element or
 * leave as signals. A hover move stores the handle under the pointer in HoverCode, a left press
 * turns it into the element's HitCode, and a non-zero HitCode marks the drag until release.
 */
#include "print/ordersheet/SvDocument.h"

#include "print/ordersheet/core/DocChart.h"
#include "print/ordersheet/core/DocInput.h"
#include "print/ordersheet/core/DocSheet.h"

#include <QMouseEvent>
#include <QPainter>

TSvDocument::TSvDocument(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Report"));
    resize(105, 105);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover moves must arrive with no button held, since they set the HoverCode a press relies on.
    setMouseTracking(true);
}

void TSvDocument::SetDesign(bool design) {
    if (design != Design) {
        Design = design;
        repaint();
    }
}

void TSvDocument::SetGridSpace(std::int32_t grid) {
    if (grid == GridSpace)
        return;
    GridSpace = grid;
    // A zero grid means no snapping and must not reach the remainder.
    if (grid != 0) {
        View.PosX -= View.PosX % grid;
        View.PosY -= View.PosY % grid;
    }
    repaint();
}

void TSvDocument::SetSheet(TSvDocSheet* sheet) {
    if (sheet != sheet_) {
        sheet_ = sheet;
        repaint();
    }
}

namespace {
// Rounds down to a grid multiple and stops at zero: with grid 8, 21 becomes 16 and -13 becomes 0.
std::int32_t SnapOrigin(long v, std::int32_t grid) {
    const long snapped = grid != 0 ? v - v % grid : v;
    return std::int32_t(std::max(0L, snapped));
}
}

void TSvDocument::SetPosX(long v) {
    if (v != View.PosX) {
        View.PosX = SnapOrigin(v, GridSpace);
        repaint();
    }
}

void TSvDocument::SetPosY(long v) {
    if (v != View.PosY) {
        View.PosY = SnapOrigin(v, GridSpace);
        repaint();
    }
}

// Takes the origin as given, neither snapped nor held at zero, unlike SetPosX and SetPosY.
void TSvDocument::SetPosition(std::int32_t x, std::int32_t y) {
    View.PosX = x;
    View.PosY = y;
    repaint();
}

void TSvDocument::SetZoom(std::int32_t mul, std::int32_t div) {
    // Both factors serve as divisors in paintEvent, so zero or negative ones are refused.
    if (mul <= 0 || div <= 0 || (mul == View.ZoomMul && div == View.ZoomDiv))
        return;
    View.ZoomMul = mul;
    View.ZoomDiv = div;
    repaint();
}

bool TSvDocument::Select(QPoint p, bool again) {
    SelectedElement = sheet_ ? sheet_->ElementAt(p) : nullptr;
    if (again)
        repaint();
    return SelectedElement != nullptr;
}

void TSvDocument::RemoveSelect() {
    if (sheet_ && SelectedElement)
        sheet_->RemoveElement(SelectedElement);
    // Cleared before the repaint, because painting and the mouse handlers use this pointer.
    SelectedElement = nullptr;
    HoverCode = 0;
    repaint();
}

void TSvDocument::RemoveData() {
    SelectedElement = nullptr;
    if (sheet_)
        sheet_->Clear();
    repaint();
}

// Does not repaint; the old selection marks stay on screen until the next paint.
void TSvDocument::ResetSelectElement() {
    if (SelectedElement) {
        SelectedElement = nullptr;
        HoverCode = 0;
    }
}

// With `inner`, an input yields the field it holds and a chart its selected cell; the casts rely
// on Kind matching the class.
TSvDocElement* TSvDocument::GetSelectElement(bool inner) const {
    if (!inner || !SelectedElement)
        return SelectedElement;
    if (SelectedElement->Kind == dkInput)
        return static_cast<TSvDocInput*>(SelectedElement)->Field.get();
    if (SelectedElement->Kind == dkChart)
        return static_cast<TSvDocChart*>(SelectedElement)->GetSelectCell();
    return SelectedElement;
}

TDocRect TSvDocument::ChangeRect(const TDocRect& r) const {
    return {View.DocToScreenX(r.left), View.DocToScreenY(r.top), View.DocToScreenX(r.right), View.DocToScreenY(r.bottom)};
}

QPoint TSvDocument::ChangePoint(QPoint p) const { return {View.DocToScreenX(p.x()), View.DocToScreenY(p.y())}; }

QPoint TSvDocument::Snapped(QPoint p) const {
    if (GridSpace == 0)
        return p;
    return {p.x() - p.x() % GridSpace, p.y() - p.y() % GridSpace};
}

void TSvDocument::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0)
        return;
    // Size in sheet pixels: an 800-pixel control at zoom 2/1 needs 400. The 64-bit product avoids
    // overflow.
    const int w = int(std::int64_t(width()) * View.ZoomDiv / View.ZoomMul);
    const int h = int(std::int64_t(height()) * View.ZoomDiv / View.ZoomMul);
    QImage picture(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter dc(&picture);
        if (Design) {
            // Dots need a step above 4 screen pixels: grid 8 shows at 1/1 but not at 1/2. A zero
            // grid fails the test too, which keeps the loops from running with a zero step.
            if (GridSpace * View.ZoomMul / View.ZoomDiv > 4)
                for (int y = 0; y < h; y += GridSpace)
                    for (int x = 0; x < w; x += GridSpace)
                        picture.setPixel(x, y, qRgb(0, 0, 0));
            if (sheet_)
                for (const auto& e : sheet_->Elements)
                    e->DrawEdit(dc, View, e.get() == SelectedElement);
        } else if (sheet_) {
            if (!sheet_->FormBitmap.isNull())
                dc.drawImage(QPoint(0, 0), sheet_->FormBitmap, QRect(View.PosX, View.PosY, w, h));
            for (const auto& e : sheet_->Elements)
                e->DrawValue(*sheet_, dc, View, false, e.get() == SelectedElement, 0);
        }
        if (OnEditPaint)
            OnEditPaint(dc);
    }
    // Kept so that TrackStep can draw on it between paints.
    shown_ = picture;
    QPainter screen(this);
    screen.drawImage(rect(), picture);
}

// Callers check Dragging() first, as SelectedElement is used unchecked.
void TSvDocument::TrackStep(QPoint at) {
    if (shown_.isNull())
        return;
    QPainter dc(&shown_);
    // The picture is in sheet pixels, hence the view without zoom.
    SelectedElement->TrackStep(dc, View.Unzoomed(), at.x(), at.y());
}

void TSvDocument::mousePressEvent(QMouseEvent* event) {
    const QPoint at = Snapped(ScreenToDoc(event->position().toPoint()));
    if (event->button() == Qt::LeftButton && SelectedElement && HoverCode != 0) {
        SelectedElement->HitCode = HoverCode;
        SelectedElement->BeginTrack(at.x(), at.y());
        HoverCode = 0;
        // Paints at once, so shown_ is fresh before the first TrackStep below draws on it.
        repaint();
    }
    if (Dragging())
        return TrackStep(at);
    emit DocMouseDown(event->button(), event->modifiers(), at);
}

void TSvDocument::mouseMoveEvent(QMouseEvent* event) {
    const QPoint raw = ScreenToDoc(event->position().toPoint());
    if (SelectedElement && !Dragging()) {
        const std::int8_t k = SelectedElement->Kind;
        // In run mode just these four kinds offer handles.
        if (Design || k == dkArrow || k == dkSheafImage || k == dkSheafLabel || k == dkSheafLine) {
            // Tests the unsnapped point, so handles lying off the grid can still be hit.
            HoverCode = SelectedElement->HitTest(raw.x(), raw.y());
            static const Qt::CursorShape shapes[] = {
                Qt::ArrowCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::ArrowCursor,
                Qt::SizeHorCursor, Qt::SizeVerCursor, Qt::PointingHandCursor, Qt::PointingHandCursor,
                Qt::PointingHandCursor};
            // Codes 0 to 14 index the table; larger ones get the arrow.
            setCursor(HoverCode < std::size(shapes) ? shapes[HoverCode] : Qt::ArrowCursor);
        }
    }
    const QPoint at = Snapped(raw);
    if (Dragging())
        return TrackStep(at);
    emit DocMouseMove(event->buttons(), event->modifiers(), at);
}

void TSvDocument::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = Snapped(ScreenToDoc(event->position().toPoint()));
    if (Dragging()) {
        SelectedElement->Track(at.x(), at.y());
        SelectedElement->EndTrack();
        // Ends the drag state before the repaint and the signal, so a slot of ElementTracked finds
        // Dragging() false.
        SelectedElement->HitCode = 0;
        repaint();
        emit ElementTracked();
        return;
    }
    emit DocMouseUp(event->button(), event->modifiers(), at);
}

void TSvDocument::mouseDoubleClickEvent(QMouseEvent*) { emit DocDoubleClick(); }
