// Placing styles of the library onto the active design: a chosen style
// floats with the pointer (drawn over the canvas), a click draws its lines
// into the design (a black palette entry on 8-bit designs, black on 24-bit
// ones) and hands its vector objects to the design's vector layer; drawn
// styles stay pickable, so one can be lifted off again or deleted (the
// design goes back to the window's undo base and the others are drawn
// again) until Fix keeps them.
#include "style/StyleLibraryForm.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "style/StyleDesignPlace.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/files/VecFile.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace {

// The floating style as shown: its lines black, the rest see-through.
QImage FloatingPicture(const TStyleMask& mask) {
    QImage picture(mask.Width, mask.Height, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < mask.Height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < mask.Width; ++x)
            if (mask.IsLine(x, y))
                row[x] = qRgb(0, 0, 0);
    }
    return picture;
}

// Where a style centred on (x, y) stands: moved in from the edges so it lies
// whole within the design (a style is never larger than its design), so one
// put down near an edge comes in uncut.
QPoint StyleOrigin(int x, int y, QSize style, const TUnionBitmap& design) {
    const int left = std::clamp(x - style.width() / 2, 0, std::max(design.Width - style.width(), 0));
    const int top = std::clamp(y - style.height() / 2, 0, std::max(design.Height - style.height(), 0));
    return {left, top};
}

} // namespace

bool TStyleForm::MouseDown(const TToolMouse& m) {
    iMainImageMouseDown(m.button, m.x, m.y);
    return false;
}

bool TStyleForm::MouseMove(const TToolMouse& m) {
    iMainImageMouseMove(m.x, m.y);
    return false;
}

// The palette entry the lines of bitmap styles take on an 8-bit design:
// the first entry past the used colours (or the last used one when that is
// black already). It is made black only when lines are drawn, within their
// step: a start of the tool (Ctrl+Z and Ctrl+Y take it up again) changes no
// entry that no undo would bring back.
void TStyleForm::SetLineColour() {
    TMainImageForm* w = Window();
    if (!w || !w->Palette || w->Bitmap()->BitsPerPixel != 8)
        return;
    const int used = w->Palette->GetUseColor();
    LineColourBase = used >= 1 && (w->Palette->GetColor(used) & 0xFFFFFF) == 0 ? used - 1 : used;
}

// The lines' entry made black, in the step open for the lines about to be drawn.
void TStyleForm::BlackenLineColour() {
    TMainImageForm* w = Window();
    if (!w || !w->Palette || w->Bitmap()->BitsPerPixel != 8 || LineColourBase > 250)
        return;
    const int entry = LineColourBase + 1;
    if ((w->Palette->GetColor(entry) & 0xFFFFFF) == 0 && w->Palette->GetColorCount() > entry)
        return;
    w->Palette->SetNormal(entry, 0, 0, 0);
    if (w->Palette->GetColorCount() <= entry)
        w->Palette->SetColorCount(std::uint16_t(entry + 1));
    w->ApplyPalette();
}

void TStyleForm::LoadToMainImage() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap())
        return;
    TLoadedStyle style;
    if (const std::uint32_t code = LoadStyleFile(StylePath, w->Bitmap()->Width, w->Bitmap()->Height, style)) {
        ShowErrorMessage(code);
        return;
    }
    // A mirrored style turns its objects too, within the style's width.
    if (MirrorOnLoad) {
        style.Mask.MirrorLeftRight();
        for (auto& object : style.Objects)
            vecedit::MirrorWithin(*object, style.Mask.Width);
    }
    EndOvertakenBase();
    floatingObjects_ = std::move(style.Objects);
    TStyleImageItem item;
    item.Mask = std::move(style.Mask);
    item.LinesInPixels = !style.VectorOnly;
    PlacedStyles.push_back(std::move(item));
    CurrentPlaced = int(PlacedStyles.size()) - 1;
    // A style chosen while another floats takes its place; the other stays
    // in the list undrawn. Bitmap styles are lifted as a drawn one is (the
    // design back at the base with the drawn styles); vector styles have no base.
    if (WorkMode == 1 && !VectorStyles) {
        SeparateImage();
        return;
    }
    WorkMode = 1;
    floatShown_ = false;
}

void TStyleForm::iMainImageMouseMove(int x, int y) {
    if (WorkMode != 1 || PlacedStyles.empty())
        return;
    ShowFloating(x, y);
}

void TStyleForm::ShowFloating(int x, int y) {
    const TStyleMask& mask = PlacedStyles[std::size_t(CurrentPlaced)].Mask;
    TMainImageForm* w = Window();
    floatAt_ = w && w->Bitmap() ? StyleOrigin(x, y, QSize(mask.Width, mask.Height), *w->Bitmap())
                                : QPoint(x - mask.Width / 2, y - mask.Height / 2);
    floatShown_ = true;
    LastFloatRect = QRect(floatAt_, QSize(mask.Width, mask.Height));
    if (w)
        w->iMainImage->Invalidate();
}

void TStyleForm::DrawFloating(QPainter& painter) {
    TMainImageForm* w = Window();
    if (!w || WorkMode != 1 || !floatShown_ || CurrentPlaced >= int(PlacedStyles.size()))
        return;
    const TStyleMask& mask = PlacedStyles[std::size_t(CurrentPlaced)].Mask;
    TSvLayerImage* image = w->iMainImage;
    const QRect target(QPoint(image->BitmapToCanvasX(floatAt_.x()), image->BitmapToCanvasY(floatAt_.y())),
                       QPoint(image->BitmapToCanvasX(floatAt_.x() + mask.Width) - 1,
                              image->BitmapToCanvasY(floatAt_.y() + mask.Height) - 1));
    painter.drawImage(target, FloatingPicture(mask));
}

void TStyleForm::iMainImageMouseDown(int button, int x, int y) {
    PickHit = false;
    EndOvertakenBase();
    if (PlacedStyles.empty())
        return;
    if (WorkMode == 1) {
        DrawToImage(x, y);
        if (VectorStyles)
            WorkMode = 0;
        return;
    }
    if (WorkMode != 2)
        return;
    const int hit = PickPlacedStyle(PlacedStyles, x, y);
    if (hit < 0)
        return;
    PickHit = true;
    CurrentPlaced = hit;
    if (button != mbLeftButton)
        return;
    if (rztbDeleteStyle->isChecked())
        DeleteImage();
    else
        SeparateImage();
}

void TStyleForm::DrawToImage(int x, int y) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || CurrentPlaced >= int(PlacedStyles.size()))
        return;
    TStyleImageItem& item = PlacedStyles[std::size_t(CurrentPlaced)];
    const QPoint at = StyleOrigin(x, y, QSize(item.Mask.Width, item.Mask.Height), *w->Bitmap());
    const bool indexed = w->Bitmap()->BitsPerPixel == 8;
    if (indexed && LineColourBase > 250) {
        ShowErrorMessage(stylecodes::kPaletteFull);
        return;
    }
    // Bitmap styles share one base step until Fix; a vector style cannot be
    // lifted again, so each one put down is a step of its own.
    const bool stepped = VectorStyles ? w->UndoSave(UNDO_ALL, TBox{0, 0, 0, 0}) : OpenBase();
    if (!stepped) {
        // Nothing is drawn without a step to take it back.
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    bool drawn = false;
    if (item.LinesInPixels && indexed)
        BlackenLineColour();
    if (item.LinesInPixels &&
        !DrawStyleLines(*w->Bitmap(), item.Mask, at.x(), at.y(), std::uint8_t(LineColourBase + 1), drawn)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    LinesDrawn = LinesDrawn || (drawn && indexed);
    // The lines' entry is a used colour from now on, within this step; the
    // colours picked past it stay used.
    if (LinesDrawn && w->Palette && w->Palette->GetUseColor() < LineColourBase + 1)
        w->Palette->SetUseColor(std::uint16_t(LineColourBase + 1));
    if (TUnionBitmap* designMask = w->iMainImage->CurrentMask)
        if (!AndStyleMask(*designMask, item.Mask, at.x(), at.y()))
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
    // The style's vector objects join the design's vector layer where the
    // style was put down.
    if (w->NVector && !floatingObjects_.empty()) {
        for (auto& object : floatingObjects_) {
            object->WindowNumber = w->WindowNumber;
            vecfile::MoveBy(*object, at.x(), at.y());
        }
        // Recorded as one creation step of the vector history.
        bool firstObject = true;
        AppendStyleObjects(*w, floatingObjects_, firstObject);
    }
    floatShown_ = false;
    item.Area = QRect(at, QSize(item.Mask.Width, item.Mask.Height));
    item.Placed = true;
    rztbDeleteStyle->setEnabled(true);
    WorkMode = 2;
    w->EditDone(false);
    TMainImageForm::RefreshImage();
    TMainImageForm::RefreshAll();
}

// The base that lifting and deleting placed styles go back to: the design
// as it was before the first of them was drawn, in the step it opened. The
// styles drawn after it join that step, a change of the design all the same.
bool TStyleForm::OpenBase() {
    TMainImageForm* w = Window();
    if (!w)
        return false;
    if (w->GoOnInStep(baseStep_))
        return true;
    baseStep_.Forget();
    if (!w->UndoSave(UNDO_ALL, TBox{0, 0, 0, 0}))
        return false;
    baseStep_.Took(w->Undo);
    return true;
}

bool TStyleForm::BaseOpen() const {
    const TMainImageForm* w = Window();
    return w && baseStep_.Open(w->Undo);
}

// The last drawn style gone: the design stands at the base again, and the
// base's step, holding no change, goes with it (while it is the latest).
void TStyleForm::EndBase() {
    if (TMainImageForm* w = Window(); w && w->TakeBackStep(baseStep_))
        LinesDrawn = false;
    baseStep_.Forget();
}

// Another step came after the base's (a colour picked past the used ones, a
// command's step) or took it back: the base is out of reach, so the styles
// drawn in it stay as Fix leaves them, and the next one put down opens a
// step of its own. A style floating (chosen or lifted) still floats.
void TStyleForm::EndOvertakenBase() {
    TMainImageForm* w = Window();
    if (!w || !baseStep_.Overtaken(w->Undo))
        return;
    baseStep_.Forget();
    const bool floating = WorkMode == 1 && CurrentPlaced >= 0 && CurrentPlaced < int(PlacedStyles.size());
    std::vector<TStyleImageItem> kept;
    if (floating) {
        TStyleImageItem item = std::move(PlacedStyles[std::size_t(CurrentPlaced)]);
        item.Placed = false;
        item.Area = QRect();
        kept.push_back(std::move(item));
    }
    PlacedStyles = std::move(kept);
    CurrentPlaced = 0;
    if (!floating)
        WorkMode = 0;
    rztbDeleteStyle->setEnabled(false);
}

bool TStyleForm::HasDrawnStyles() const {
    return std::any_of(PlacedStyles.begin(), PlacedStyles.end(),
                       [](const TStyleImageItem& item) { return !item.Area.isEmpty(); });
}

bool TStyleForm::RevertToBase() {
    TMainImageForm* w = Window();
    if (!w || !w->RevertToStep(baseStep_)) {
        ShowErrorMessage(stylecodes::kNoUndoRecord, platform::mbOKOnly);
        return false;
    }
    return true;
}

// Every drawn style but `skip` drawn again, its lines joining the design's
// mask as when it was first drawn (the mask went back to the base too).
void TStyleForm::RedrawPlaced(int skip, std::uint8_t colour) {
    TMainImageForm* w = Window();
    TUnionBitmap* designMask = w->iMainImage->CurrentMask;
    for (int i = 0; i < int(PlacedStyles.size()); ++i) {
        const TStyleImageItem& item = PlacedStyles[std::size_t(i)];
        bool drawn = false;
        if (i == skip || !item.Placed)
            continue;
        if (item.LinesInPixels)
            DrawStyleLines(*w->Bitmap(), item.Mask, item.Area.left(), item.Area.top(), colour, drawn);
        if (designMask)
            AndStyleMask(*designMask, item.Mask, item.Area.left(), item.Area.top());
    }
}

void TStyleForm::SeparateImage() {
    LOG_SCOPE("");
    const TWaitCursor wait;
    // With no style drawn since the start or Fix there is nothing to take
    // off: the latest step is another's, and the design stays as it is.
    if (BaseOpen()) {
        if (!RevertToBase())
            return;
        RedrawPlaced(CurrentPlaced, std::uint8_t(LineColourBase + 1));
    }
    // A lifted style is not drawn until it is put down again: the next
    // redraw of the placed styles must not bring it back where it lay.
    TStyleImageItem& item = PlacedStyles[std::size_t(CurrentPlaced)];
    const bool wasDrawn = item.Placed;
    item.Placed = false;
    if (wasDrawn)
        ShowFloating(item.Area.center().x(), item.Area.center().y());
    else
        floatShown_ = false;
    TMainImageForm::RefreshImage();
    TMainImageForm::RefreshAll();
    WorkMode = 1;
}

void TStyleForm::DeleteImage() {
    LOG_SCOPE("");
    const TWaitCursor wait;
    if (CurrentPlaced < 0 || CurrentPlaced >= int(PlacedStyles.size()))
        return;
    PlacedStyles.erase(PlacedStyles.begin() + CurrentPlaced);
    if (CurrentPlaced == int(PlacedStyles.size()))
        --CurrentPlaced;
    if (PlacedStyles.empty())
        rztbDeleteStyle->setEnabled(false);
    if (BaseOpen() && RevertToBase())
        RedrawPlaced(-1, std::uint8_t(LineColourBase + 1));
    if (BaseOpen() && !HasDrawnStyles())
        EndBase();
    TMainImageForm::RefreshImage();
    TMainImageForm::RefreshAll();
    rztbDeleteStyle->setChecked(false);
    WorkMode = 2;
}

void TStyleForm::rztbFixStyleClick() {
    PlacedStyles.clear();
    floatShown_ = false;
    // The styles drawn stay in their step; the next one put down opens another.
    baseStep_.Forget();
    WorkMode = 0;
    rztbDeleteStyle->setEnabled(false);
    TMainImageForm::RefreshImage();
    TMainImageForm::RefreshAll();
}

void TStyleForm::PopupClick() {
    // The style picked lies in the base's step while that is the latest; else it stays.
    EndOvertakenBase();
    if (PickHit && WorkMode == 2 && !PlacedStyles.empty())
        DeleteImage();
}
