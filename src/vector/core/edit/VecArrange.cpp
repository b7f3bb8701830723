// Colour, drawing order and deletion of the selection. A path carrying a text
// and the text right after it move and go together.
#include "image/SelvanBitmap.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/edit/VecListEdit.h"
#include "vector/core/edit/VectorUndo.h"

using namespace vecedit;

namespace {

// The rectangle a colour or order change repaints for one object.
TVecRect ChangedRect(const TVecData& o) {
    const TVecRect& b = o.Bounds;
    // A Kind 4 box runs from one corner to the opposite one, so left may exceed right when the
    // text is turned; hence the minimum and maximum. With a font height of 20, {100, 50, 40, 30}
    // gives {20, 10, 120, 70}.
    if (o.Kind == 4) {
        const std::int32_t h = o.Font.lfHeight;
        return {std::min(b.left, b.right) - h, std::min(b.top, b.bottom) - h, std::max(b.left, b.right) + h,
                std::max(b.top, b.bottom) + h};
    }
    // A start cap reaches past the line by its own scale: WidthScale 2, PenWidth 4 and Width 3
    // give a margin of 18, against 8 without a cap.
    const std::int32_t m = o.StartCap ? Trunc((o.StartCap->WidthScale + 1) * o.PenWidth * o.StartCap->Width * 0.5)
                                      : Trunc(2 * o.PenWidth);
    return Inflated(b, m);
}

// Words keep colours of their own, so each is set; an object without Lines, or a missing word, is
// passed over.
void Recolour(TVecData& text, platform::COLORREF colour) {
    if (!text.Lines) return;
    for (std::int32_t k = 0; k < text.Count; ++k)
        if (TWordData* w = text.Lines->GetWordAt(k)) w->Color = colour;
}

} // namespace

void TVecDraw::ChangeObjectColor(bool fill) {
    if (!current_) return;
    const std::int32_t window = ActiveWindowNumber();
    const QSize image = EditHost ? EditHost->VecImageSize() : QSize();
    // Starts inside out, so it holds no area until a changed object is joined to it.
    TVecRect r{image.width(), image.height(), 0, 0};
    TVecDataList& list = current_->ObjectList;
    TUndoStep step(*this);
    ForEachSelectedIn(list, window, [&](std::int32_t i, TVecData& o) {
        // A path that carries a text takes no fill; leaving before Save also keeps it out of the
        // undo step.
        if (fill && o.TextLink) return;
        step.Save(vuModify, i);
        const platform::COLORREF pen = EditHost ? EditHost->VecPenColor() : 0;
        if (fill) {
            // Pattern, gradient and their images go in either case below, whether a plain colour
            // follows or the fill is switched off.
            o.PatternFill = o.Gradient = false;
            o.ObjectBitmap.reset();
            o.PatternImage.reset();
            o.PatternWork.reset();
            o.PatternMask.reset();
            if (EditHost && EditHost->VecBackgroundChosen()) {
                o.Fill = false;
            } else if (o.Fill && o.FillColor == pen) {
                o.Winding = !o.Winding;  // the same colour again switches the fill rule
            } else {
                o.FillColor = pen;
                o.Fill = true;
                o.Winding = false;
            }
        } else {
            o.PenColor = pen;
            if (o.TextLink) {
                // The carried text is an object of its own, so it needs its own record in the same
                // step before its words change.
                step.Save(vuTextModify, IndexOf(list, o.TextLink));
                Recolour(*o.TextLink, pen);
            } else if (o.Kind == 5) {
                Recolour(o, pen);
            }
            if (o.PenWidth == 0.0) o.PenWidth = 2.0;
        }
        // Measured after the change, so a width just raised from 0 to 2 counts in the margin.
        Join(r, ChangedRect(o));
    });
    RepaintRect(r);
}

void TVecDraw::ChangeObjectOrder(bool front, bool oneStep) {
    if (!current_) return;
    const std::int32_t window = ActiveWindowNumber();
    TVecDataList& list = current_->ObjectList;
    const std::int32_t c = std::int32_t(list.size());
    const QSize image = EditHost ? EditHost->VecImageSize() : QSize();
    TVecRect r{image.width(), image.height(), 0, 0};
    TUndoStep step(*this);
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < c; ++i) {
        // The walk starts at the end the objects move towards, so they keep their order among
        // themselves. To the front with five objects, 1 and 3 selected: 3 goes to place 4 first,
        // then 1 to place 3.
        const std::int32_t p = front ? c - 1 - i : i;
        if (!IsSelectedIn(list[std::size_t(p)], window)) continue;
        ++k;
        TVecData& x = *list[std::size_t(p)];
        const bool pair = x.TextLink && p + 1 < c && list[std::size_t(p + 1)].get() == x.TextLink;
        if (oneStep && (i == 0 || (pair && i == 1))) continue;
        const TVecRect changed = ChangedRect(x);
        if (!pair) {
            std::int32_t to = 0;
            if (front) to = oneStep ? p + 1 : c - k;
            else to = oneStep ? p - 1 : k - 1;
            // An object already in its place records nothing: a forward
            // step to place 0 reads as "to the front" when taken back.
            if (to != p) {
                step.Save(front ? vuOrderForward : vuOrderBackward, p, to);
                MoveEntry(list, p, to);
            }
            CurrentObject = to;
        } else if (front && oneStep) {
            // The text steps first, then its path, so the pair stays adjacent: A, P, T, B becomes
            // A, P, B, T, then A, B, P, T. Place p + 2 exists, since a pair with i below 2 was
            // skipped above.
            step.Save(vuOrderForward, p + 1, p + 2);
            step.Save(vuOrderForward, p, p + 1);
            MoveEntry(list, p + 1, p + 2);
            MoveEntry(list, p, p + 1);
            CurrentObject = p + 1;
        } else if (front) {
            // Place 0 in a forward record is the mark for "to the front", not a target. Moving the
            // text first leaves the path's index p valid.
            step.Save(vuOrderForward, p, 0);
            step.Save(vuOrderForward, p + 1, 0);
            MoveEntry(list, p + 1, c - 1);
            MoveEntry(list, p, c - 2);
            CurrentObject = c - 2;
        } else if (oneStep) {
            // Backward the path leads: A, B, P, T becomes A, P, B, T, then A, P, T, B. The text is
            // still at p + 1 after the path's move.
            step.Save(vuOrderBackward, p, p - 1);
            step.Save(vuOrderBackward, p + 1, p);
            MoveEntry(list, p, p - 1);
            MoveEntry(list, p + 1, p);
            CurrentObject = p - 1;
        } else {
            step.Save(vuOrderBackward, p, 0);
            step.Save(vuOrderBackward, p + 1, 0);
            MoveEntry(list, p, 0);
            MoveEntry(list, p + 1, 1);
            CurrentObject = 0;
        }
        Join(r, changed);
    }
    RepaintRect(r);
}

void TVecDraw::DeleteVectorObject(bool withUndo) {
    if (!current_ || !current_->HasSelection) return;
    const std::int32_t window = ActiveWindowNumber();
    TVecDataList& list = current_->ObjectList;
    std::int32_t withoutUndo = 0;
    TUndoStep step(*this);
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        TVecData* x = list[std::size_t(i)].get();
        // A path carrying a text is not deleted on its own turn; it goes with its text below.
        if (!x || !x->BelongsTo(window) || x->TextLink) continue;
        // An unselected text on a curve still goes when its path is selected; any other object
        // needs its own selection.
        const bool goes = x->Lines && !x->Selected ? IsCurveText(*x) && x->Lines->Path->Selected : x->Selected;
        if (!goes) continue;
        if (withUndo) {
            step.Save(x->Lines ? vuTextDelete : vuDelete, i);
        } else {
            ++withoutUndo;
        }
        if (IsCurveText(*x)) {
            const std::int32_t path = IndexOf(list, x->Lines->Path);
            // The link is cleared before the path leaves the list, so the text does not keep
            // pointing at it.
            x->Lines->Path = nullptr;
            if (path >= 0) {
                TakeAt(list, path);
                // Removing an entry at or before i shifts the text down one. With the path at 2
                // and the text at 3, i falls to 2, then to 1 after the text goes, and the loop
                // resumes at 2.
                if (path <= i) --i;
            }
        }
        TakeAt(list, IndexOf(list, x));
        --i;
    }
    DragMode = 0;
    current_->HasSelection = false;
    // A text and its path count as one here.
    if (!withUndo) current_->Host().VecUndoStore().RemoveLastEltNum(withoutUndo);
    if (!EditHost) return;
    EditHost->VecSetCursor(0);
    const QSize image = EditHost->VecImageSize();
    RepaintRect({0, 0, image.width(), image.height()});
}
