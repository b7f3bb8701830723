// SPRAY: drawing the path on the design. Free lines follow the dragged
// mouse; the other shapes take a press, a move with a rubber band and a
// finishing press; the finished path is stamped at once.
#include "tools/pattern/PatternRepeatForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/NumEdit.h"
#include "image/window/MainImageForm.h"
#include "platform/ScreenCursors.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

void TPatternRepeatForm::ClearPathLists() {
    PathPoints.clear();
    PlaceList.clear();
}

// The count of presses steers the drawing. Press 1 starts a path, and press 2 finishes it for all
// shapes but Curve, where it fixes the end point and press 3 sets the bend. ImageSpray puts the
// count back to 0, so the press after a finished path starts a new one.
void TPatternRepeatForm::ImageSprayMouseDown(int x, int y) {
    TMainImageForm* w = MainImageForm;
    ++ClickCount;
    if (ClickCount == 1) {
        if (w && ShapeIndex == ssFreeLine)
            w->SetFeedbackCurve(QPoint(x, y), -1);
        else if (w && ShapeIndex == ssCurve)
            w->SetFeedbackCurve(QPoint(x, y), 0);
        ClearPathLists();
        ShapeRect = {x, y, x, y};
        if (w)
            w->SetFeedbackLines(QPoint(x, y), QPoint(x, y), 1);
        // Circle and Ellipse are worked out from ShapeRect, so their press point must not enter
        // PathPoints. For the other shapes it is the first point of the path.
        if (ShapeIndex != ssCircle && ShapeIndex != ssEllipse) {
            PathPoints.emplace_back(x, y);
            LastPoint = QPoint(x, y);
        }
        CurvePoint1 = QPoint(x, y);
        Drawing = true;
    } else if (ClickCount == 2) {
        if (ShapeIndex == ssCurve)
            CurvePoint2 = QPoint(x, y);
        else
            ImageSprayMouseUp(x, y);
    } else if (ClickCount == 3) {
        // In continuous mode the third press fixes one segment instead of stamping. The next
        // segment starts at this one's end, and with the count back at 1 the next press is taken
        // as number 2 and sets its end. DrawCurve has to run before that reset, because it keeps
        // the segment's placements when it sees a count of 3.
        if (rzckContinuous->isChecked()) {
            DrawCurve(QPoint(x, y), CurvePoint2, CurvePoint1);
            ClickCount = 1;
            CurvePoint1 = CurvePoint2;
        } else {
            ImageSprayMouseUp(x, y);
        }
    }
}

void TPatternRepeatForm::ImageSprayMouseMove(int x, int y, bool held) {
    if (ClickCount == 0)
        return;
    TMainImageForm* w = MainImageForm;
    // A run can be started by button once the path has two points and no segment is half drawn, as
    // after a fixed segment of a continuous curve.
    rzbtnRun->setEnabled(PathPoints.size() > 1 && ClickCount == 1);
    if (w && !w->iMainImage->CrossLineMode)
        w->SetImageCursor(platform::crCross);
    if (!held) {
        if (Drawing)
            Held = true;
        return;
    }
    if (!Drawing)
        return;
    switch (ShapeIndex) {
    case ssObliqueLine:
    case ssRectangle:
    case ssCircle:
    case ssEllipse:
        ShapeRect.right = x, ShapeRect.bottom = y;
        DrawShape(ShapeRect);
        break;
    // The end from HVLineEnd is stored in ShapeRect because the finishing press reads it from
    // there, not from the mouse position.
    case ssHVLine: {
        const QPoint end = HVLineEnd(ShapeRect.left, ShapeRect.top, x, y);
        ShapeRect.right = end.x(), ShapeRect.bottom = end.y();
        DrawShape(ShapeRect);
        break;
    }
    case ssCurve:
        // Brings ValueDot up to date first, since DrawCurve spaces its placements by it.
        GetLimitDot();
        // Until the end is fixed the mouse stands for both bend and end; after the second press it
        // moves the bend alone.
        if (ClickCount == 1)
            DrawCurve(QPoint(x, y), QPoint(x, y), CurvePoint1);
        else if (ClickCount == 2)
            DrawCurve(QPoint(x, y), CurvePoint2, CurvePoint1);
        break;
    default:  // Free Line
        // Points are added even if the mouse has not moved; the feedback line skips such repeats.
        PathPoints.emplace_back(x, y);
        if (w && LastPoint != QPoint(x, y))
            w->SetFeedbackCurve(QPoint(x, y), -1);
        LastPoint = QPoint(x, y);
        break;
    }
}

// Finishes the shape at (x, y). ImageSprayMouseDown calls it on the closing press. Each case
// completes PathPoints or ShapeRect before it calls ImageSpray, which uses them up and clears the
// path.
void TPatternRepeatForm::ImageSprayMouseUp(int x, int y) {
    TMainImageForm* w = MainImageForm;
    if (w)
        w->SetFeedbackCurve(QPoint(x, y), 0);
    if (Drawing) {
        const auto endLine = [&](QPoint end) {
            if (w)
                w->SetFeedbackLines(LastPoint, end, 1);
            PathPoints.push_back(end);
            LastPoint = end;
            if (w && ShapeIndex != ssEllipse)
                w->SetFeedbackCurve(QPoint(0, 0), 0);
            ImageSpray();
        };
        switch (ShapeIndex) {
        case ssFreeLine:
        case ssObliqueLine: endLine(QPoint(x, y)); break;
        case ssHVLine: endLine(QPoint(ShapeRect.right, ShapeRect.bottom)); break;
        case ssRectangle:
            ShapeRect.right = x, ShapeRect.bottom = y;
            AppendRectanglePath(PathPoints, ShapeRect.left, ShapeRect.top, x, y);
            ImageSpray();
            break;
        case ssCircle:
            ShapeRect.right = x, ShapeRect.bottom = y;
            ImageSpray();
            break;
        case ssEllipse:
            if (ClickCount == 2) {
                ShapeRect.right = x, ShapeRect.bottom = y;
                AppendEllipsePath(PathPoints, ShapeRect.left, ShapeRect.top, x, y);
                ImageSpray();
            }
            break;
        case ssCurve:
            // Count mode needs placements one dot apart, from which the stamps are then picked, so
            // the spacing is set before the last DrawCurve fills PlaceList.
            if (rzckCount->isChecked())
                GetLimitDot();
            DrawCurve(QPoint(x, y), CurvePoint2, CurvePoint1);
            ImageSpray();
            break;
        default: break;
        }
    }
    Drawing = false;
}

// Letting go of the button ends a free line. The release position is not added: the path is the
// points gathered while dragging.
void TPatternRepeatForm::ImageSprayFreeLineMouseUp(int, int) {
    if (!Drawing || ShapeIndex != ssFreeLine)
        return;
    if (TMainImageForm* w = MainImageForm)
        w->SetFeedbackCurve(QPoint(0, 0), 0);
    Drawing = false;
    ImageSpray();
}

void TPatternRepeatForm::DrawShape(const TShapeRect& r) {
    TMainImageForm* w = MainImageForm;
    if (!w)
        return;
    switch (ShapeIndex) {
    case ssObliqueLine:
    case ssHVLine: w->SetFeedbackLines(QPoint(r.left, r.top), QPoint(r.right, r.bottom), 1); break;
    case ssRectangle: w->SetFeedbackRect(r.left, r.top, r.right, r.bottom, 1); break;
    case ssCircle: {
        // The press point (left, top) is the centre and the mouse lies on the rim. A press at
        // (100, 100) with the mouse at (103, 104) gives R = 5 and a box from 95 to 105 both ways.
        const double R = std::sqrt(double(r.left - r.right) * (r.left - r.right) + double(r.top - r.bottom) * (r.top - r.bottom));
        w->SetFeedbackEllipse(int(r.left - R), int(r.top - R), int(r.left + R), int(r.top + R), 1);
        break;
    }
    case ssEllipse: w->SetFeedbackEllipse(r.left, r.top, r.right, r.bottom, 1); break;
    default: break;
    }
}

// The spacing in dots for the next run; count mode derives it from the path.
int TPatternRepeatForm::GetLimitDot() {
    // A 0 in the dot field is passed over, and the last ValueDot stays in force.
    if (!rzckCount->isChecked()) {
        if (EditDot->Value() != 0)
            EditDotChange();
        return ValueDot;
    }
    EditCountChange();
    if (ShapeIndex == ssCircle)
        return ValueDot;
    // A curve in count mode is placed at every dot; CurveStamps later picks ValueCount stamps from
    // that dense list.
    if (ShapeIndex == ssCurve) {
        ValueDot = 1;
        return ValueDot;
    }
    // An ellipse is measured from its rectangle, the other shapes along their points.
    if (FunctionIndex == 2 && !PathPoints.empty())
        ValueDot = CountSpacing(ShapeIndex == ssEllipse ? EllipsePerimeter(ShapeRect) : PathLength(PathPoints), ValueCount);
    return ValueDot;
}

// A single curve is rebuilt from nothing on each call. A continuous one adds to the lists, with
// KeptPlaces and KeptFeedback marking where its fixed segments end.
void TPatternRepeatForm::DrawCurve(QPoint A, QPoint B, QPoint C) {
    TMainImageForm* w = MainImageForm;
    const bool continuous = rzckContinuous->isChecked();
    if (!continuous) {
        ClearPathLists();
        KeptPlaces = KeptFeedback = 0;
    }
    if (w) {
        if (PathPoints.empty())
            w->SetFeedbackCurve(C, 0);
        w->SetFeedbackCurve(C, KeptFeedback);
    }
    // Remembers where the new points begin, so that points already in the list are not sent to the
    // feedback again.
    const std::size_t first = PathPoints.size();
    if (!BuildCurve(A, B, C, ValueDot, CarriedLength, PathPoints, PlaceList))
        return;
    if (w)
        for (std::size_t k = first; k < PathPoints.size(); ++k)
            w->SetFeedbackCurve(PathPoints[k], k + 1 == PathPoints.size() ? -1 : -2);
    if (!continuous)
        return;
    // A fixed segment raises the kept counts. A preview is cut back to them: with 12 placements
    // kept and 20 after the preview, 8 are dropped. The minimum keeps resize from growing the list
    // with empty placements.
    if (ClickCount == 3) {
        KeptPlaces = int(PlaceList.size());
        KeptFeedback = w ? w->GetFeedbackPointCount() : 0;
    } else {
        // The preview's placements go; the fixed segments' stay.
        PlaceList.resize(std::min(PlaceList.size(), std::size_t(std::max(KeptPlaces, 0))));
    }
}
