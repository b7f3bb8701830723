// The free pen's stroke: the press records the undo step and lays the first
// dab of the pen kind, each move paints the segment from the last point with
// the kind's painter, the release ends the stroke. A middle press, or Shift
// with the left button, picks colours into the colour selector instead.
#include "tools/pens/core/PenPainter.h"

#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kLeftButton = 0;
constexpr int kMiddleButton = 2;
} // namespace

int TPenPainter::PressureWidth() { return PenObject.GetCurrentWidth(); }

std::uint32_t TPenPainter::SpreadValue() {
    const bool tablet = HasTablet();
    if (host_.BitsPerPixel() != 8)
        return tablet ? std::uint32_t(std::max(PenObject.Tablet->Pressure(), 0)) : 1u;
    const double fraction = tablet ? double(PenObject.Tablet->Pressure()) / PenObject.Tablet->MaxPressure() : 1.0;
    return std::uint32_t(SpreadFirst + (SpreadGrade - 1) * fraction + 0.5);
}

std::uint32_t TPenPainter::ForegroundRgb() {
    const TPalette* palette = host_.DesignPalette();
    return palette ? palette->GetColor(host_.ForegroundIndex() & 0xFF) : 0;
}

// The scratch pens' colour in full colour: between the spread's ends by pressure.
std::uint32_t TPenPainter::point_spread_colour(const TPalette& palette) {
    const std::uint32_t c1 = palette.GetColor(SpreadFirst), c2 = palette.GetColor(SpreadSecond);
    if (!HasTablet())
        return c1;
    const int p = PenObject.Tablet->Pressure(), P = PenObject.Tablet->MaxPressure();
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = int((c1 >> shift) & 0xFF), b = int((c2 >> shift) & 0xFF);
        out |= std::uint32_t(std::clamp(a + (b - a) * p / P, 0, 255)) << shift;
    }
    return out;
}

void TPenPainter::RepaintVisible() { Repaint(host_.VisibleRect(PenObject.GetCurrentWidth())); }

// The stroke's first dab, as wide as the pen at the press (the stroke record's start width).
void TPenPainter::FirstDab(int x, int y) {
    CurX = x, CurY = y;
    const bool pressure = PenObject.Pressure;
    const int width = Stroke.StartWidth;
    if (PenKind == pkCrayon || pressure) {
        if (PenKind != pkMask && SpreadOn && !SpreadBuilt)
            return;
        const std::uint32_t value =
            PenKind != pkMask && SpreadOn ? SpreadValue() : std::uint32_t(host_.ForegroundIndex());
        PointPressure(CurX, CurY, width, value);
        LastWidth = width, LastValue = value;
        return;
    }
    if (PenKind == pkNormal && SpreadOn) {
        if (!SpreadBuilt)
            return;
        const std::uint32_t value = SpreadValue();
        PointPressure(CurX, CurY, width, value);
        LastWidth = width, LastValue = value;
        if (RepaintEachDab)
            RepaintVisible();
        return;
    }
    PrevX = CurX, PrevY = CurY;
    TTileRect changed{};
    host_.DrawPenLine(CurX, CurY, PrevX, PrevY, host_.ForegroundColorRef(), &changed);
    if (RepaintEachDab)
        Repaint(changed);
}

// The normal and mask pens' segment from (CurX, CurY) to (PrevX, PrevY).
void TPenPainter::NormalSegment() {
    const bool pressure = PenObject.Pressure;
    const bool spread = PenKind == pkNormal && SpreadOn;
    if (!pressure && !spread) {
        TTileRect changed{};
        host_.DrawPenLine(CurX, CurY, PrevX, PrevY, host_.ForegroundColorRef(), &changed);
        if (RepaintEachDab)
            Repaint(changed);
        return;
    }
    if (spread && !SpreadBuilt)
        return;
    const std::uint32_t value = spread ? SpreadValue() : std::uint32_t(host_.ForegroundIndex());
    const int width = pressure ? PressureWidth() : PenObject.GetCurrentWidth();
    line_pressure_pen(width, value);
    LastWidth = width, LastValue = value;
}

std::uint32_t TPenPainter::ScratchColour() {
    if (!SpreadOn)
        return host_.ForegroundColorRef();
    if (host_.BitsPerPixel() == 8)
        return SpreadValue();
    const TPalette* palette = host_.DesignPalette();
    if (!palette)
        return 0;
    return point_spread_colour(*palette);
}

void TPenPainter::ScratchSegment() {
    if (SpreadOn && !SpreadBuilt)
        return;
    const int width = PenObject.Pressure ? PressureWidth() : PenObject.GetCurrentWidth();
    scrape_pen(width, ScratchColour());
}

void TPenPainter::PickPixel(int x, int y) {
    TUnionBitmap* bitmap = host_.CurrentBitmap();
    if (!bitmap)
        return;
    if (TUnionBitmap* layerMask = host_.CurrentLayerMask(); layerMask && layerMask->GetPixel(x, y) != 0)
        return;
    host_.SelectorPick(int(bitmap->GetPixel(x, y) & 0xFF), BlockRemove);
}

void TPenPainter::PickColours(int x, int y) {
    ColorSelectMode = 1;
    if (!ColorSelectChecked)
        return;
    if (!BlockMode) {
        PickPixel(x, y);
        return;
    }
    if (BlockState == 0) {
        BlockRect = {x, y, x, y};
        host_.SetFeedbackRect(BlockRect, true);
        BlockFeedback = true;
        BlockState = 1;
        return;
    }
    BlockRect.right = x, BlockRect.bottom = y;
    host_.SetFeedbackRect(BlockRect, true);
    const int left = std::min(BlockRect.left, BlockRect.right), right = std::max(BlockRect.left, BlockRect.right);
    const int top = std::min(BlockRect.top, BlockRect.bottom), bottom = std::max(BlockRect.top, BlockRect.bottom);
    for (int py = top; py < bottom; ++py)
        for (int px = left; px < right; ++px) PickPixel(px, py);
    BlockFeedback = false;
    host_.SetFeedbackRect(BlockRect, false);
    BlockState = 0;
}

void TPenPainter::WaterPress(int x, int y) {
    const int w = PenObject.GetCurrentWidth(), h = w / 2, h2 = (w + 1) / 2;
    const TTileRect area{std::min(x, PrevX) - h, std::min(y, PrevY) - h, std::max(x, PrevX) + h2 + 1,
                         std::max(y, PrevY) + h2 + 1};
    if (!OpenStrokeStep(area))
        return;
    SetWaterPainter();
    HoldRows();
    const int f = WaterFunction;
    if (f == 1) {
        WaterRGB = ForegroundRgb();
        spatter(x, y);
    } else {
        if (f == 4)
            AvgStart(x, y);
        if (f != 2)
            WaterRGB = ForegroundRgb();
        PenObject.StepDivisor = f == 0 || f == 2 ? int(WaterEffect[std::size_t(f)] * 7 + 3) : 8;
        if (f == 3)
            PenObject.SetRatio(1 + WaterEffect[3]);
        PenObject.BeginStamps(DabContext, x, y);
    }
    Drawing = true;
}

// The stroke keeps row access open from press to release, so that the
// painters' own openings for every dab only nest.
void TPenPainter::HoldRows() {
    ReleaseRows();
    TUnionBitmap* under = PenKind == pkWater ? host_.BackgroundComposite() : nullptr;
    for (TUnionBitmap* bitmap : {host_.CurrentBitmap(), host_.CurrentLayerMask(), host_.WorkAreaMask(), under})
        if (bitmap && bitmap->BeginScanLine())
            heldRows_.push_back(bitmap);
}

void TPenPainter::ReleaseRows() {
    // A design that went away mid-stroke took its bitmaps with it.
    if (host_.CurrentBitmap())
        for (TUnionBitmap* bitmap : heldRows_) bitmap->EndScanLine();
    heldRows_.clear();
}

void TPenPainter::SpecialMouseDown(int button, bool shift, int x, int y) {
    if (!host_.ReflectionGate(x, y))
        return;
    PenObject.GetCurrentWidth();  // clamps the tablet's pressure to its maximum
    if (button == kMiddleButton || (button == kLeftButton && shift)) {
        PickColours(x, y);
        return;
    }
    if (button != kLeftButton || ColorSelectMode == 1)
        return;
    if (PenKind == pkWater) {
        WaterPress(x, y);
        return;
    }
    if (PenKind == pkKasuri)
        return;
    // A stroke whose undo step cannot be opened paints nothing.
    if (!OpenStrokeStep(TTileRect{}))
        return;
    HoldRows();
    PenObject.StartLine(Stroke, x, y);
    switch (PenKind) {
    case pkNormal:
    case pkCrayon:
        Drawing = true;
        FirstDab(x, y);
        break;
    case pkAirBrush:
        Drawing = true;
        CurX = PrevX = x, CurY = PrevY = y;
        line_airbrush_pen();
        break;
    case pkScratch:
    case pkSubScratch:
        Drawing = true;
        CurX = PrevX = x, CurY = PrevY = y;
        break;
    case pkMask:
        if (MaskFill) {
            host_.FillMask(x, y, DeleteChecked);
            host_.RepaintAll();
        } else {
            Drawing = true;
            FirstDab(x, y);
        }
        break;
    default:
        break;
    }
}

bool TPenPainter::OpenStrokeStep(const TTileRect& area) {
    if (!host_.UndoSave(PenKind == pkMask && host_.SpansPaintTheMask() ? 4 : 1, area)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    strokeStep_ = host_.LatestStepSerial();
    return true;
}

void TPenPainter::StopDrawing() {
    Drawing = false;
    if (PenKind != pkWater)
        ReleaseRows();
}

void TPenPainter::SpecialMouseMove(int x, int y) {
    if (!host_.ReflectionGate(x, y)) {
        StopDrawing();
        return;
    }
    PenObject.GetCurrentWidth();
    if (ColorSelectMode == 1) {
        if (BlockState == 1) {
            if (BlockFeedback)
                host_.SetFeedbackRect(BlockRect, true);
            BlockRect.right = x, BlockRect.bottom = y;
            host_.SetFeedbackRect(BlockRect, true);
            BlockFeedback = true;
        }
        return;
    }
    if (!Drawing)
        return;
    // Another step came after the stroke's own (a key dropped the selection
    // while the button was held): the stroke goes on in a step of its own,
    // so Ctrl+Z never takes back the other step with part of the stroke.
    if (host_.LatestStepSerial() != strokeStep_ && !OpenStrokeStep(TTileRect{})) {
        StopDrawing();
        return;
    }
    switch (PenKind) {
    case pkNormal:
    case pkMask:
        PrevX = x, PrevY = y;
        NormalSegment();
        CurX = PrevX, CurY = PrevY;
        break;
    case pkCrayon:
        PrevX = x, PrevY = y;
        if (!SpreadOn || SpreadBuilt) {
            const std::uint32_t value = SpreadOn ? SpreadValue() : std::uint32_t(host_.ForegroundIndex());
            const int width = PenObject.Pressure ? PressureWidth() : PenObject.GetCurrentWidth();
            line_pressure_pen(width, value);
            LastWidth = width, LastValue = value;
        }
        CurX = PrevX, CurY = PrevY;
        break;
    case pkAirBrush:
        PrevX = x, PrevY = y;
        line_airbrush_pen();
        CurX = PrevX, CurY = PrevY;
        break;
    case pkScratch:
    case pkSubScratch:
        PrevX = x, PrevY = y;
        if (std::abs(PrevX - CurX) <= 5 && std::abs(PrevY - CurY) <= 5)
            return;
        ScratchSegment();
        CurX = PrevX, CurY = PrevY;
        break;
    case pkWater:
        if (std::abs(x - DabContext.LastX) <= PenObject.Width && std::abs(y - DabContext.LastY) <= PenObject.Width)
            return;
        if (WaterFunction == 4)
            AvgSample(x, y);
        else if (WaterFunction == 1)
            spatter(x, y);
        else
            PenObject.StampAlong(DabContext, x, y);
        break;
    default:
        break;
    }
}

void TPenPainter::SpecialMouseUp(int x, int y) {
    if (!host_.ReflectionGate(x, y)) {
        // Let go outside the mirror's working part: the stroke ends all the same.
        Drawing = false;
        ReleaseRows();
        host_.RepaintAll();
        return;
    }
    if (ColorSelectMode == 1)
        ColorSelectMode = ColorSelectChecked ? 2 : 0;
    const bool wasDrawing = Drawing;
    Drawing = false;
    const bool average = PenKind == pkWater && WaterFunction == 4 && wasDrawing;
    if (average)
        AvgPaint();
    ReleaseRows();
    // The selection goes after the averaging, once the stroke's rows are let go.
    if (average)
        host_.ReleaseSelection();
    host_.RepaintAll();
}
