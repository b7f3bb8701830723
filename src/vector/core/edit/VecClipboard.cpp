// Cut, copy and paste of whole objects through the system clipboard, under
// the program's private MIME type; other formats on the clipboard stay.
#include "foundation/core/ErrorLog.h"
#include "platform/MessagePresenter.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/files/VecClipBlock.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecListEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace vecedit;

namespace {

// An object takes part in a copy when it is the window's, selected, and
// carries no text along it.
bool TakesPart(const std::unique_ptr<TVecData>& o, std::int32_t window) {
    return IsSelectedIn(o, window) && !o->TextLink;
}

// The deltas are subtracted: passing a frame's left and top makes the object relative to that
// frame, so a left of 120 with dx 100 becomes 20.
void Offset(TVecData& o, double dx, double dy, bool points) {
    o.Bounds = {Trunc(o.Bounds.left - dx), Trunc(o.Bounds.top - dy), Trunc(o.Bounds.right - dx),
                Trunc(o.Bounds.bottom - dy)};
    if (!points) return;
    for (std::size_t i = 0; i < MovedPoints(o); ++i) {
        o.Points[i].x -= dx;
        o.Points[i].y -= dy;
    }
}

} // namespace

// Works in two passes over the same objects: the first measures the common frame, the second
// copies each object relative to it, which needs the finished frame.
void TVecDraw::InitCopy(bool cut) {
    if (TextEditor.TextEditing || !current_) return;
    const std::int32_t window = ActiveWindowNumber();
    TVecRect moving{50000, 50000, 0, 0}, motif{50000, 50000, 0, 0};
    std::int32_t margin = 0;
    int count = 0;
    for (const auto& o : current_->ObjectList) {
        if (!TakesPart(o, window)) continue;
        ++count;
        const double w = o->PenWidth;
        // Kind 5 widens the frame by its plain bounds, without pen allowance, and leaves motif and
        // margin alone.
        if (o->Kind == 5) {
            Join(moving, o->Bounds);
            continue;
        }
        const TVecRect p = PointBounds(*o, o->PathPointsHeld());
        // The motif frame reaches further out than the moving frame: a pen of 3 gives 8 here but 6
        // below.
        const double reach = (w + 1) * 2;
        if (o->PathPointsHeld() > 0)
            Join(motif, {Trunc(p.left - reach), Trunc(p.top - reach), Trunc(p.right + reach), Trunc(p.bottom + reach)});
        const TVecRect& b = o->Bounds;
        // Bounds may be stored with left beyond right, so the sides are sorted before widening.
        // Bounds from 100 to 200 with a pen of 3 give 94 to 206.
        Join(moving, {Trunc(std::min(b.left, b.right) - 2 * w), Trunc(std::min(b.top, b.bottom) - 2 * w),
                      Trunc(std::max(b.left, b.right) + 2 * w), Trunc(std::max(b.top, b.bottom) + 2 * w)});
        margin = std::max(margin, Trunc(w));
    }
    if (count == 0) return;
    MovingRect = CopySourceRect = moving;
    MovingMargin = margin;
    TVecDataList copies;
    for (const auto& o : current_->ObjectList) {
        if (!TakesPart(o, window)) continue;
        auto c = CopyOf(o.get(), window);
        // One failed copy ends the whole command before the clipboard is touched and, for a cut,
        // before anything is deleted.
        if (!c) return;
        // Shifts the bounds only; the points follow below, because their origin depends on the
        // object.
        Offset(*c, moving.left, moving.top, false);
        if (IsPath(*c)) {
            // Motive paths are measured from the motif frame, other paths from the moving frame.
            // With a pen of 3 and both bounds and points starting at 100, the first point lands at
            // 8 or at 6.
            const TVecRect& origin = c->IsMotive ? motif : moving;
            for (std::size_t i = 0; i < c->PathPointsHeld(); ++i) {
                c->Points[i].x -= origin.left;
                c->Points[i].y -= origin.top;
            }
        } else if (c->Kind == 5) {
            c->BoxLeft -= moving.left;
            c->BoxTop -= moving.top;
            for (std::size_t i = 0; i < MovedPoints(*c); ++i) {
                c->Points[i].x -= moving.left;
                c->Points[i].y -= moving.top;
            }
            // Taken from the bounds already shifted above, so the centre is relative to the frame
            // too.
            c->CentreX = (c->Bounds.left + c->Bounds.right) / 2;
            c->CentreY = (c->Bounds.top + c->Bounds.bottom) / 2;
        }
        copies.push_back(std::move(c));
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kVecClipMime), vecclip::Write(copies, ClipFillClosed));
    // Keep the plain text another program put there beside the block.
    if (const QMimeData* before = QGuiApplication::clipboard()->mimeData(); before && before->hasText())
        data->setText(before->text());
    // This replaces the whole clipboard content, so the old text has to be read before it. The
    // clipboard takes ownership of data, which must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    // The originals go only after their copies are on the clipboard.
    if (cut) DeleteVectorObject(true);
}

void TVecDraw::InitPaste() {
    if (TextEditor.TextEditing || !current_) return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString mime = QString::fromLatin1(kVecClipMime);
    // While a placement is still floating, a further paste reads nothing and only measures the
    // selection again.
    if (!current_->MergeActive && data && data->hasFormat(mime)) {
        TVecDataList read;
        // Objects are read into a local list, so a failed read leaves ObjectList as it was.
        const vecclip::TReadResult result =
            vecclip::Read(data->data(mime), ActiveWindowNumber(), current_->LayerShown, read);
        if (result != vecclip::TReadResult::Ok) {
            // Nothing was added: no placement runs and nothing is selected.
            current_->MergeActive = false;
            current_->HasSelection = false;
            Selection.DeselectAllObjects();
            const QString text = result == vecclip::TReadResult::Mirrored ? Texts.GetString(6)
                                                                          : MessageTable().GetString(100);
            platform::MessageDlg(text, platform::mtError, platform::mbOKOnly);
            return;
        }
        FloatPlacement(std::move(read));
        return;
    }
    // Nothing read: the frame of what is selected, those objects left as they are.
    MeasureMovingSelection(false);
}

void TVecDraw::FloatPlacement(TVecDataList objects) {
    if (!current_) return;
    // Has to come first: the measuring at the end takes in every selected object of the window,
    // and an earlier selection would widen the frame.
    Selection.DeselectAllObjects();
    current_->HasSelection = true;
    current_->MergeActive = true;
    current_->MergeOffsetX = current_->MergeOffsetY = 0;
    MergeFromFile = false;
    ClearMovingList();
    // MovingList takes over the objects just for AppendMovingCopies and is emptied again right
    // after it.
    MovingList = std::move(objects);
    AppendMovingCopies();
    ClearMovingList();
    MeasureMovingSelection();
}

void TVecDraw::MeasureMovingSelection(bool fitBounds) {
    if (!current_) return;
    // With nothing selected the frame stays inside out like this, and the margin stays 0.
    MovingRect = {50000, 50000, 0, 0};
    MovingMargin = 0;
    const std::int32_t window = ActiveWindowNumber();
    for (auto& o : current_->ObjectList) {
        if (!IsSelectedIn(o, window)) continue;
        const double w = o->PenWidth;
        // Paths are measured by their points, and so is kind 5 unless it is curve text; the rest
        // keep their stored bounds.
        const TVecRect b = IsPath(*o)                        ? PointBounds(*o, o->PathPointsHeld())
                           : o->Kind == 5 && !IsCurveText(*o) ? PointBounds(*o, MovedPoints(*o))
                                                              : o->Bounds;
        // Writes the measured box back into the object, which InitPaste turns off when it only
        // wants the frame.
        if (fitBounds) o->Bounds = b;
        // One more than the margin InitCopy takes: a pen of 2.5 gives 3 here and 2 there.
        MovingMargin = std::max(MovingMargin, Trunc(w + 1.0));
        Join(MovingRect, {Trunc(std::min(b.left, b.right) - 2 * w), Trunc(std::min(b.top, b.bottom) - 2 * w),
                          Trunc(std::max(b.left, b.right) + 2 * w), Trunc(std::max(b.top, b.bottom) + 2 * w)});
    }
}
