// Drawing a kasuri stroke on the design: each branch one press, drag and
// release, reduced to the stroke's points per branch at equal steps along its
// length; once every branch is in, control points are dragged. The stroke's
// preview and edit line are painted through the design view's hooks.
#include "tools/pens/KasuriForm.h"

#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"
#include "platform/DeviceContext.h"

#include <QSlider>
#include <QSpinBox>
#include <cmath>

void TKasuriForm::MouseDown(int x, int y) {
    // The dialog follows the active design: a stroke started elsewhere is given up.
    if (MainImageForm && MainImageForm != imageForm_) {
        HookWindow(MainImageForm);
        if (CountsValid())
            SetCount(PointCount, BranchCount, TwigCount);
    }
    if (!imageForm_)
        return;
    // The press does not search for a point; it relies on what FindPoint last left in PointFound.
    // When nothing was found, MouseMove takes up the drag.
    if (EditMode)
        PointDragging = KasuriValid && PointFound;
    else if (KasuriValid && ReadyForStroke)
        PathDrawMouseDownSet(x, y);
}

void TKasuriForm::MouseMove(int x, int y) {
    if (!KasuriValid || !imageForm_)
        return;
    if (EditMode && AllPointsEntered()) {
        if (PointDragging) {
            MovePoint(x, y, false);
        } else {
            // The first move that comes within reach of a control point grabs it and moves it at
            // once, so the press itself need not hit the point.
            FindPoint(x, y);
            if (PointFound) {
                PointDragging = true;
                MovePoint(x, y, false);
            }
        }
    } else if (!EditMode && StrokeDrawing) {
        PathDrawMouseMoveSet(x, y);
    }
}

void TKasuriForm::MouseUp(int x, int y) {
    if (!imageForm_)
        return;
    if (KasuriValid && EditMode) {
        if (PointDragging) {
            // The final move must come before the flags are cleared. Dropping PointFound makes the
            // next drag search again instead of reusing the old index.
            MovePoint(x, y, true);
            PointDragging = false;
            PointFound = false;
        }
    } else if (StrokeDrawing) {
        PathDrawMouseUpSet(x, y);
    }
    RepaintImage();
}

// The list is not cleared here; it is empty because KasuriPathPointCalculate took the previous
// branch out of it or SetCount cleared it.
void TKasuriForm::PathDrawMouseDownSet(int x, int y) {
    StrokePoints.push_back({x, y});
    StrokeDrawing = true;
}

void TKasuriForm::PathDrawMouseMoveSet(int x, int y) {
    const QPoint from = StrokePoints.empty() ? QPoint(x, y) : StrokePoints.back(), to(x, y);
    StrokePoints.push_back(to);
    // Only the new segment is drawn, straight onto the view: the next full
    // repaint shows the whole branch from the overlay.
    TSvLayerImage* image = imageForm_ ? imageForm_->iMainImage : nullptr;
    if (!image)
        return;
    // The rectangle is widened round the segment so the pen's width fits: (10,10) to (14,12)
    // repaints 9, 9, 16, 14.
    image->RectEditPaint(
        TRect{std::min(from.x(), x) - 1, std::min(from.y(), y) - 1, std::max(from.x(), x) + 2, std::max(from.y(), y) + 2},
        [from, to, image](HDC dc, int ox, int oy, void*) {
            // The context covers the view from the image point (ox, oy), at image scale when enlarged.
            const bool enlarged = image->GetZoomIn() > image->GetZoomOut();
            const auto map = [&](QPoint p) {
                return enlarged ? p - QPoint(ox, oy)
                                : QPoint(image->BitmapToCanvasX(p.x()) - image->BitmapToCanvasX(ox),
                                         image->BitmapToCanvasY(p.y()) - image->BitmapToCanvasY(oy));
            };
            const platform::TPen old = dc->SelectPen({platform::PS_SOLID, 1, 0});
            const QPoint a = map(from), b = map(to);
            dc->MoveTo(a.x(), a.y());
            dc->LineTo(b.x(), b.y());
            dc->SelectPen(old);
        },
        nullptr);
}

// Two points fewer than PointCount are asked for, since the press and release points are always
// added. A branch that fails leaves the earlier ones as they were, and as ReadyForStroke is set it
// can be drawn again.
void TKasuriForm::PathDrawMouseUpSet(int x, int y) {
    StrokePoints.push_back({x, y});
    const bool ok = KasuriPathPointCalculate(PointCount - 2);
    ReadyForStroke = true;
    StrokeDrawing = false;
    if (!ok) {
        EditMode = false;
        return;
    }
    AddPoints();
    if (AllPointsEntered()) {
        EditMode = true;
        ReadyForStroke = false;
        // Twigs are counted per gap between neighbouring branches, so their options mean nothing
        // for a single branch.
        if (BranchCount > 1)
            OptionEnabled(true);
    } else {
        EditMode = false;
        OptionEnabled(false);
    }
}

// Swapping empties StrokePoints whatever the result. On success SampledPoints holds n + 2 points,
// each one the mouse really passed: the nearest recorded point is taken, with nothing
// interpolated. Fewer than 10 recorded points count as no branch.
bool TKasuriForm::KasuriPathPointCalculate(int n) {
    std::vector<QPoint> p;
    p.swap(StrokePoints);
    const int c = int(p.size());
    if (c < 10 || n < 0)
        return false;
    const auto distance = [&](int i) {
        return std::hypot(double(p[std::size_t(i)].x() - p[std::size_t(i - 1)].x()),
                          double(p[std::size_t(i)].y() - p[std::size_t(i - 1)].y()));
    };
    // The first and the last segment (press to first move, last move to release) are not measured.
    int length = 0;
    for (int i = 2; i <= c - 2; ++i)
        length = int(length + distance(i));
    SampledPoints.assign(1, p[0]);
    for (int k = 0; k < n; ++k) {
        // A length of 100 with two inner points gives targets 33 and 66. A length below n + 1
        // divides to 0, and then no point can be nearer than `previous`, so the branch is refused.
        const int target = (length / (n + 1)) * (k + 1);
        int along = 0, previous = target;
        bool found = false;
        QPoint best;
        for (int i = 2; i <= c - 2; ++i) {
            along = int(along + distance(i));
            const int d = std::abs(target - along);
            // Strictly nearer, so of two points equally far from the target the earlier one stays.
            if (d < previous) {
                best = p[std::size_t(i)];
                previous = d;
                found = true;
            }
        }
        // A branch too short to be divided would put points at the design's corner: drop it.
        if (!found) {
            SampledPoints.clear();
            return false;
        }
        SampledPoints.push_back(best);
    }
    SampledPoints.push_back(p[std::size_t(c - 1)]);
    return true;
}

// Branches are appended in the order drawn, PointCount points each. The stroke is only computed
// once the last one is in.
void TKasuriForm::AddPoints() {
    if (!kasuri_)
        return;
    kasuri_->ControlPoints.insert(kasuri_->ControlPoints.end(), SampledPoints.begin(), SampledPoints.end());
    EnteredCount += int(SampledPoints.size());
    SampledPoints.clear();
    if (!AllPointsEntered())
        return;
    ChangeKasuriPoints(true);
    if (BranchCount > 1) {
        // At least 1, to match the slider's lowest value.
        const int most = std::max(kasuri_->CalMaxTwigs(), 1);
        const int want = std::min(TwigCount, most);
        // Lowering the maximum can itself change the slider's value, which would run TwigsChange
        // halfway through. With signals off it is called by hand, once, when the count really
        // differs: 6 wanted and 4 possible gives 4.
        tbrTwigs->blockSignals(true);
        tbrTwigs->setMaximum(most);
        tbrTwigs->setValue(want);
        tbrTwigs->blockSignals(false);
        // Fewer twigs fit than asked for: the engine and the dialog take the slider's count.
        if (want != TwigCount)
            TwigsChange();
        edTwigCount->setValue(tbrTwigs->value());
    }
}

// With the crayon the bitmap is made before the engine is switched to it. Callers passing false
// skip that work and must clear Dragging themselves afterwards.
void TKasuriForm::ChangeKasuriPoints(bool final) {
    if (!kasuri_)
        return;
    if (final && !NormalPen) {
        MakeCrayonBitmap();
        kasuri_->SetNormalPen(false);
    }
    kasuri_->Dragging = !final;
    kasuri_->CalculatePoints();
}

void TKasuriForm::FindPoint(int x, int y) {
    if (!AllPointsEntered() || !kasuri_)
        return;
    PointFound = false;
    // Reach is 3 pixels each way, and where points overlap the first in the list wins. When none
    // is near, FoundPoint keeps its old value, so it counts only together with PointFound.
    const std::vector<QPoint>& points = kasuri_->ControlPoints;
    for (int i = 0; i < int(points.size()); ++i) {
        const QPoint& p = points[std::size_t(i)];
        if (std::abs(p.x() - x) <= 3 && std::abs(p.y() - y) <= 3) {
            PointFound = true;
            FoundPoint = i;
            return;
        }
    }
}

void TKasuriForm::MovePoint(int x, int y, bool final) {
    // The index is checked against the present list, as SetCount may have put in a new engine
    // since the point was found.
    if (!KasuriValid || !kasuri_ || FoundPoint < 0 || FoundPoint >= int(kasuri_->ControlPoints.size()))
        return;
    kasuri_->ControlPoints[std::size_t(FoundPoint)] = QPoint(x, y);
    MoveKasuriPoint(FoundPoint, final);
    // Repeated here because MoveKasuriPoint returns early for a single branch with the normal pen.
    if (final)
        kasuri_->Dragging = false;
    RepaintImage();
}

// Only strokes of several branches are recomputed through ChangePoint. The crayon bitmap is left
// alone during the drag and made again on release.
void TKasuriForm::MoveKasuriPoint(int index, bool final) {
    if (NormalPen && BranchCount == 1)
        return;
    kasuri_->Dragging = !final;
    if (BranchCount > 1)
        kasuri_->ChangePoint(index);
    if (final && !NormalPen) {
        MakeCrayonBitmap();
        kasuri_->SetNormalPen(false);
    }
}

void TKasuriForm::PaintLowerVector(platform::TDeviceContext* dc) {
    if (!dc || !KasuriValid || !AllPointsEntered() || !kasuri_ || !imageForm_ || !imageForm_->iMainImage)
        return;
    // Catches an engine still on the normal pen after the crayon was chosen, before anything is
    // drawn with it.
    if (!NormalPen && kasuri_->NormalPen) {
        MakeCrayonBitmap();
        kasuri_->SetNormalPen(false);
    }
    const TSvLayerImage& image = *imageForm_->iMainImage;
    kasuri_->DrawKasuri(*dc, image.ZoomIn, image.ZoomOut, image.PositionX, image.PositionY, 0, 0);
}

// Unlike the lower hook, this one also draws while branches are still missing, so the edit line
// and the branch under the mouse show during entry.
void TKasuriForm::PaintUpperVector(platform::TDeviceContext* dc) {
    if (!dc || !KasuriValid || !kasuri_ || !imageForm_ || !imageForm_->iMainImage)
        return;
    const TSvLayerImage& image = *imageForm_->iMainImage;
    if (ShowEditLine)
        kasuri_->DrawEditLine(*dc, image.ZoomIn, image.ZoomOut, image.PositionX, image.PositionY, 0, 0);
    // The branch being drawn, as the mouse went.
    if (StrokeDrawing && StrokePoints.size() > 1 && image.ZoomOut > 0) {
        // Multiplying before dividing keeps the fraction of the zoom, in 64 bits against overflow:
        // x 110 with the view at 100 and a zoom of 3 to 2 lands on 15.
        QPolygon line;
        for (const QPoint& p : StrokePoints)
            line << QPoint(int(std::int64_t(p.x() - image.PositionX) * image.ZoomIn / image.ZoomOut),
                           int(std::int64_t(p.y() - image.PositionY) * image.ZoomIn / image.ZoomOut));
        const platform::TPen old = dc->SelectPen({platform::PS_SOLID, 1, 0});
        dc->Polyline(line);
        dc->SelectPen(old);
    }
}
