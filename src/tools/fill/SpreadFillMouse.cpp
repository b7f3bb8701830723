// The spread fill's presses, moves and keys on the design: two left presses
// give a spread (the first its start and the centre of a circular one, the
// second its end, with a rubber band between); a middle press (or Shift and
// left) takes the colour under it into the grade or the chosen colours.
#include "tools/fill/SpreadFillForm.h"

#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "tools/fill/FillDesignHost.h"
#include "tools/fill/SpreadDesignHost.h"

#include <QSpinBox>
#include <QToolButton>

namespace spreadmouse {

constexpr int kKeyZ = 0x5A;

} // namespace spreadmouse

using spreadmouse::kKeyZ;

bool TSpreadFillForm::MouseDown(const TToolMouse& mouse)
{
    iMainImageMouseDown(mouse.button, mouse.shift, mouse.x, mouse.y);
    return false;
}

bool TSpreadFillForm::MouseMove(const TToolMouse& mouse)
{
    iMainImageMouseMove(mouse.x, mouse.y);
    return false;
}

void TSpreadFillForm::KeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key == kKeyZ) ZKeyDown = true;
}

void TSpreadFillForm::KeyUp(int& key, Qt::KeyboardModifiers)
{
    if (key == kKeyZ) ZKeyDown = false;
}

void TSpreadFillForm::ChoiceColor(int index, std::uint32_t) { FGChange(index); }

std::uint32_t TSpreadFillForm::PixelAt(int x, int y) const
{
    TMainImageForm* w = Active();
    return w ? DesignPixel(*w, x, y) : 0;
}

void TSpreadFillForm::PickColour(int x, int y)
{
    const auto index = std::uint8_t(PixelAt(x, y));
    if (SpeedButtonDelete->isChecked()) ColorSelector->DeleteColor(index);
    else ColorSelector->AddColor(index);
}

// Every pixel of the block (its right column and bottom row left out) into
// or out of the chosen colours, row by row.
void TSpreadFillForm::PickBlock()
{
    TMainImageForm* w = Active();
    if (!w) return;
    TUnionBitmap* b = w->Bitmap();
    const int left = std::max(std::min(SelectStart.x(), SelectEnd.x()), 0);
    const int right = std::min(std::max(SelectStart.x(), SelectEnd.x()), b->Width);
    const int top = std::max(std::min(SelectStart.y(), SelectEnd.y()), 0);
    const int bottom = std::min(std::max(SelectStart.y(), SelectEnd.y()), b->Height);
    if (left >= right || top >= bottom) return;
    if (!b->BeginScanLine()) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TSpreadFillForm::iMainImageMouseDown", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    const bool remove = SpeedButtonDelete->isChecked();
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = b->GetScanLineRange(y, left, right - left);
        for (int x = left; x < right; ++x) remove ? ColorSelector->DeleteColor(row[x]) : ColorSelector->AddColor(row[x]);
    }
    b->EndScanLine();
}

void TSpreadFillForm::iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y)
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    ZKeyDown = false;
    const bool withShift = shift & Qt::ShiftModifier;
    if (button == mbLeftButton && !withShift) {
        if (SelectColorMode) return;
        if (MouseState > 0) {
            EndPoint = QPoint(x, y);
            DropPending();
            // Two presses on one point give a grade's spread no direction and
            // no length (a single colour's fade runs from the press to the area's edge).
            if (!SingleMode && EndPoint == StartPoint) {
                platform::MessageDlg(T(12, "A spread needs a length: press where it starts, then press again where "
                                           "it ends, away from the first press."),
                                     platform::mtInformation, platform::mbOKOnly);
                return;
            }
            SingleMode ? GoSingleSpread() : GoSpreadFill();
            return;
        }
        StartPoint = EndPoint = QPoint(x, y);
        w->SetFeedbackLines(StartPoint, EndPoint, 1);
        FeedbackShown = true;
        MouseState = 1;
        return;
    }
    if (!(button == mbMiddleButton || (button == mbLeftButton && withShift))) return;
    // A press off the design has no colour under it.
    const bool onDesign = x >= 0 && y >= 0 && x < w->Bitmap()->Width && y < w->Bitmap()->Height;
    if (SelectColorMode) {
        if (SpeedButtonOne->isChecked()) {
            if (onDesign) PickColour(x, y);
        } else if (MouseState == 0) {
            SelectStart = SelectEnd = QPoint(x, y);
            w->SetFeedbackRect(x, y, x, y, 1);
            FeedbackShown = true;
            MouseState = 11;
        } else {
            SelectEnd = QPoint(x, y);
            PickBlock();
            DropPending();
        }
        return;
    }
    if (!FullColor) {
        if (onDesign) FGChange(int(PixelAt(x, y)));
        return;
    }
    Grade.PaletteDirty = true;
    View();
}

void TSpreadFillForm::iMainImageMouseMove(int x, int y)
{
    TMainImageForm* w = Active();
    if (!w || MouseState == 0) return;
    if (!SelectColorMode) {
        if (ZKeyDown) {
            // Z held: the line keeps to the nearer axis through the start point.
            if (std::abs(x - StartPoint.x()) < std::abs(y - StartPoint.y())) x = StartPoint.x();
            else y = StartPoint.y();
        }
        EndPoint = QPoint(x, y);
        w->SetFeedbackLines(StartPoint, EndPoint, 1);
        FeedbackShown = true;
    } else if (!SpeedButtonOne->isChecked()) {
        SelectEnd = QPoint(x, y);
        w->SetFeedbackRect(SelectStart.x(), SelectStart.y(), x, y, 1);
        FeedbackShown = true;
    }
}

namespace spreadmouse {

// Shows what became of a spread and redraws what it changed.
void AfterSpread(TMainImageForm& w, const TSpreadResult& result, const char* routine)
{
    if (result.Changed) {
        // A shown repeat's copies take the spread through the one edit entry.
        w.EditDone(w.MaskMode);
        RefreshDesign(&w);
        TMainImageForm::RefreshAll();
    }
    if (result.Code == 0) return;
    if (result.Code == ERR_MEMORY) WriteExceptionLog(result.Code, __FILE__, routine, __LINE__);
    ShowErrorMessage(result.Code);
}

} // namespace spreadmouse

using spreadmouse::AfterSpread;

// What every spread takes of the window: its presses, the repeat button, a seed.
TSpreadRequest TSpreadFillForm::PressRequest(bool linear)
{
    TSpreadRequest r;
    r.Shape = linear ? TSpreadShape::Linear : TSpreadShape::Circular;
    r.Start = {StartPoint.x(), StartPoint.y()};
    r.End = {EndPoint.x(), EndPoint.y()};
    r.KeepToRepeat = sbAutoRep->isChecked();
    r.Seed = NextSeed();
    return r;
}

void TSpreadFillForm::GoSpreadFill()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    TWaitCursor wait;
    TSpreadRequest r = PressRequest(DrawType == 0);
    r.Grade = &Grade;
    r.AnyChosen = !FullColor && ColorSelector->GetCount() > 0;
    for (int i = 0; i < 256; ++i) r.Chosen[std::size_t(i)] = ColorSelector->GetNumber(std::uint8_t(i)) < 255;
    TSpreadDesignHost host(*w);
    const TSpreadResult result = RunSpread(host, r);
    SeedColor = result.SeedColour;
    AfterSpread(*w, result, "TSpreadFillForm::GoSpreadFill");
    if (result.GradeIsTheAreasColour)
        platform::MessageDlg(T(11, "The grade holds only the colour you clicked, so the spread would change nothing. "
                                   "Take other colours into the grade first: click them in the palette, or click "
                                   "them on the design with the middle button (or Shift and the left)."),
                             platform::mtInformation, platform::mbOKOnly);
    // A palette without room for the ramp ends the tool.
    if (result.Code == kSpreadPaletteFull) PostExitMessage();
}

void TSpreadFillForm::GoSingleSpread()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    TWaitCursor wait;
    TSpreadRequest r = PressRequest(SingleKind == 0);
    r.Single = true;
    r.SingleColour = SingleColor;
    r.Frequency = spEditWlength->value();
    r.Height = spEditWheight->value();
    TSpreadDesignHost host(*w);
    const TSpreadResult result = RunSpread(host, r);
    SeedColor = result.SeedColour;
    AfterSpread(*w, result, "TSpreadFillForm::GoSingleSpread");
}
