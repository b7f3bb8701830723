// The move and copy tool over a design that shows a mirror reflection: the
// tool works in the coordinates of the reflection's canvas, while the pixels
// it lifts and writes are those of the working part's counterpart in the
// design (TReflection::MirrorPoint).
#include "tools/movecopy/MoveCopyForm.h"

#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"

#include <algorithm>

bool TMoveCopyForm::ReflectionOn() const {
    TMainImageForm* w = Window();
    return w && w->Reflection && w->iMainImage && w->iMainImage->Reflection;
}

platform::TRegionRect TMoveCopyForm::MirroredRect(int left, int top, int right, int bottom) const {
    const TReflection& r = *Window()->Reflection;
    const QPoint a = r.MirrorPoint(left, top), b = r.MirrorPoint(right, bottom);
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

TMoveCopyForm::TSourceMirror::TSourceMirror(TMoveCopyForm& form) : form_(form) {
    TMainImageForm* w = form.Window();
    if (!form.ReflectionOn() || !w->WorkArea) return;
    active_ = true;
    keptArea_ = w->WorkArea->Bounds;
    keptSource_ = form.srcWindow;
    const platform::TRegionRect& b = keptArea_;
    const platform::TRegionRect m = form.MirroredRect(b.left, b.top, b.right, b.bottom);
    w->WorkArea->Bounds = m;
    MCWindow& s = form.srcWindow;
    s.left = m.left, s.top = m.top, s.right = m.right, s.bottom = m.bottom;
}

TMoveCopyForm::TSourceMirror::~TSourceMirror() {
    if (!active_) return;
    if (TMainImageForm* w = form_.Window(); w && w->WorkArea) w->WorkArea->Bounds = keptArea_;
    MCWindow& s = form_.srcWindow;
    s.left = keptSource_.left, s.top = keptSource_.top, s.right = keptSource_.right, s.bottom = keptSource_.bottom;
}

TFloatingSpan TMoveCopyForm::PlaceSpan() const {
    const TUnionBitmap* design = Window()->Bitmap();
    TFloatingSpan span{placeWindow.left, placeWindow.top, placeWindow.width, placeWindow.height, 0, 0,
                       design->Width, design->Height};
    if (!ReflectionOn()) return span;
    // Written once, unmirrored, at the counterpart of its place, cut to the working part there.
    const TReflection& r = *Window()->Reflection;
    const QPoint p1 = r.MirrorPoint(placeWindow.left, placeWindow.top);
    const QPoint p2 = r.MirrorPoint(placeWindow.right, placeWindow.bottom);
    const TRect& target = r.WorkRect;
    auto cut = [](int first, int last, int low, int high, int& start, int& from, int& count) {
        start = first;
        if (first < 0) from = -first, count += first, start = low;
        else if (last < 0) count += last;
        else if (last > high) count -= last - high;
    };
    cut(p1.x(), p2.x(), target.left, target.right, span.left, span.sourceX, span.width);
    cut(p1.y(), p2.y(), target.top, target.bottom, span.top, span.sourceY, span.height);
    span.width = std::max(0, span.width), span.height = std::max(0, span.height);
    return span;
}
