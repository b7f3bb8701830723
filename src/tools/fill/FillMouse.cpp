// The fill tool's presses and moves on the design, the fill they start and
// the pattern taken from the design.
#include "tools/fill/FillForm.h"

#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "controls/SvLayerImage.h"
#include "tools/fill/FillDesignHost.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {


// A pick is the middle button or Shift with the left one. PlainPress is the left button without
// Shift, so no press can count as both.
bool PickPress(int button, Qt::KeyboardModifiers shift)
{
    return button == mbMiddleButton || (button == mbLeftButton && (shift & Qt::ShiftModifier));
}

bool PlainPress(int button, Qt::KeyboardModifiers shift)
{
    return button == mbLeftButton && !(shift & Qt::ShiftModifier);
}

} // namespace

bool TFillForm::MouseDown(const TToolMouse& mouse)
{
    FillMouseDown(mouse.button, mouse.shift, mouse.x, mouse.y);
    return false;
}

bool TFillForm::MouseMove(const TToolMouse& mouse)
{
    FillMouseMove(mouse.x, mouse.y, mouse.shift);
    return false;
}

// Gives a palette index on a 256-colour design and a colour value on a full-colour one, or 0 with
// no active design. The coordinates go straight on to DesignPixel; FillMouseDown and FillMouseMove
// check them against the layer first.
std::uint32_t TFillForm::PixelAt(int x, int y) const
{
    TMainImageForm* w = Active();
    return w ? DesignPixel(*w, x, y) : 0;
}

// The index is cut to one byte, so callers mask the pixel with 0xFF before passing it.
void TFillForm::PickInto(int index, bool remove)
{
    if (remove) Selector->DeleteColor(std::uint8_t(index));
    else Selector->AddColor(std::uint8_t(index));
}

// The Single page replaces the colour under the press: it becomes the one
// chosen colour.
void TFillForm::TakePickColor(int x, int y)
{
    PickColor = PixelAt(x, y);
    if (Bits() == 8) {
        // The selector is emptied before the pressed index goes in, otherwise the colour of the
        // previous press would stay chosen and be filled too.
        Selector->Initial();
        Selector->AddColor(std::uint8_t(PickColor));
    }
    ShowColour(SSColor, PickColor);
}

// Sorts a press by the fill kind into picking a colour, filling, or a step of the pattern
// sequence. Every path that fills sets SeedPoint before Color_Fill, which takes its start from
// that field and not from an argument.
void TFillForm::FillMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y)
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    // A press off the layer has no colour under it: nothing to pick or fill.
    if (x < 0 || y < 0 || x >= w->Bitmap()->Width || y >= w->Bitmap()->Height) return;
    const std::uint32_t pixel = PixelAt(x, y);
    switch (FillKind) {
    case TFillKind::OneColour:
        if (PickPress(button, shift)) {
            FillColor = pixel;
            ShowColour(FillPage == 0 ? TSColor : TMColor, FillColor);
        } else if (PlainPress(button, shift)) {
            // Only the Single page swaps the chosen colour for the pressed one; on the other page
            // the set built up in Selector stays as it is.
            if (FillPage == 0) TakePickColor(x, y);
            // Color_Fill sends FillColorAtPress and not FillColor, so the current colour has to be
            // taken over before the call.
            FillColorAtPress = FillColor;
            SeedPoint = QPoint(x, y);
            Color_Fill();
        }
        break;
    case TFillKind::SeveralColours:
        if (PickPress(button, shift)) {
            FillColor = pixel;
            ShowColour(TMColor, FillColor);
        } else if (PlainPress(button, shift)) {
            SeedPoint = QPoint(x, y);
            Color_Fill();
        }
        break;
    case TFillKind::Pattern:
    case TFillKind::RotatedPattern: PatternMouseDown(button, x, y); break;
    case TFillKind::SelectColour: {
        // Choosing colours works on page 1 only and needs a pick press; a plain left press does
        // nothing here.
        if (FillPage != 1 || !PickPress(button, shift)) break;
        const bool remove = sbDelete->isChecked();
        if (!sbBlock->isChecked()) {
            PickInto(int(pixel & 0xFF), remove);
        } else if (BlockPickStage == 0) {
            // The first of two presses stores its point as the block's fixed corner. FillMouseMove
            // stretches the frame from there while BlockPickStage is 1, and the second press takes
            // the pixels.
            BlockRect = QRect(QPoint(x, y), QPoint(x, y));
            w->SetFeedbackRect(x, y, x, y, 1);
            FeedbackShown = true;
            BlockPickStage = 1;
        } else {
            // The right column and the bottom row of the dragged rectangle are not taken.
            const int left = std::min(BlockRect.left(), x), right = std::max(BlockRect.left(), x);
            const int top = std::min(BlockRect.top(), y), bottom = std::max(BlockRect.top(), y);
            // Corners (10, 10) and (13, 12) take columns 10 to 12 and rows 10 to 11, six pixels in
            // all. Two presses in the same column or the same row take nothing, yet still end the
            // block.
            for (int py = top; py < bottom; ++py)
                for (int px = left; px < right; ++px) PickInto(int(PixelAt(px, py) & 0xFF), remove);
            w->ClearFeedback(true);
            FeedbackShown = false;
            BlockPickStage = 0;
        }
        break;
    }
    }
}

void TFillForm::FillMouseMove(int x, int y, Qt::KeyboardModifiers shift)
{
    TMainImageForm* w = Active();
    // A move off the layer is dropped, so the frame, colour or floating pattern stays as the last
    // move inside left it.
    if (!w || x < 0 || y < 0 || x >= w->Bitmap()->Width || y >= w->Bitmap()->Height) return;
    switch (FillKind) {
    case TFillKind::SelectColour:
        if (FillPage == 1 && BlockPickStage == 1) {
            w->SetFeedbackRect(BlockRect.left(), BlockRect.top(), x, y, 1);
            FeedbackShown = true;
        }
        break;
    case TFillKind::Pattern:
    case TFillKind::RotatedPattern: PatternMouseMove(x, y, shift); break;
    default:
        if (FillPage == 0) {
            PickColor = PixelAt(x, y);
            ShowColour(SSColor, PickColor);
        }
        break;
    }
}

// --- the fill ---

std::uint32_t TFillForm::MultifillColorMaking(TUnionBitmap& layer, std::array<std::uint8_t, 256>& map)
{
    // Builds the map from each chosen colour to a new palette entry: the foreground's hue and
    // saturation, with the source's lightness shifted. It works in two passes, first handing out
    // entries and then writing them, so that a refusal leaves the palette untouched.
    TMainImageForm* w = Active();
    if (!w || !w->Palette) return kFillErrorMemory;
    TPalette& palette = *w->Palette;
    TWaitCursor wait;
    const int f = TMainImageForm::ForegroundIndex();
    double hf = 0, lf = 0, sf = 0;
    palette.GetHLS(f, hf, lf, sf);
    const int lfg = int(lf * 100);
    auto chosen = [this](int i) { return Selector->GetNumber(std::uint8_t(i)) < 255; };

    // The most frequent chosen colour of the layer as it was before the step.
    std::array<std::int64_t, 252> counts{};
    if (!layer.BeginUndoScanLine()) return kFillErrorMemory;
    for (std::int32_t y = 0; y < layer.Height; ++y) {
        const std::uint8_t* row = layer.GetUndoScanLine(y);
        // Indices from 252 up are skipped because the count array holds 252 entries; the loops
        // below keep to the same limit.
        for (std::int32_t x = 0; x < layer.Width; ++x)
            if (row[x] < 252 && chosen(row[x])) ++counts[row[x]];
    }
    layer.EndUndoScanLine();
    int dominant = 0;
    for (int i = 0; i < 252; ++i)
        if (counts[std::size_t(i)] > counts[std::size_t(dominant)]) dominant = i;
    if (counts[std::size_t(dominant)] == 0) dominant = 0;
    double h = 0, l = 0, s = 0;
    palette.GetHLS(dominant, h, l, s);
    // The shift that brings the dominant colour to the foreground's lightness is applied to the
    // whole chosen set, which keeps their differences. With the foreground at 40 and the dominant
    // colour at 60 it is -20: a colour at 70 goes to 50, and one at 10 is clamped to 0.
    const int delta = lfg - int(l * 100);

    std::array<int, 252> newL{};
    std::array<bool, 252> marked{};
    for (int i = 0; i < 252; ++i) {
        if (!chosen(i)) continue;
        palette.GetHLS(i, h, l, s);
        newL[std::size_t(i)] = std::clamp(int(l * 100) + delta, 0, 100);
    }
    const int usedBefore = UsedColorCount;
    for (int i = 0; i < 252; ++i) {
        // A map value of 0 means that no entry has been given yet. Colours that already share an
        // earlier colour's entry have a value here and are passed over, so each lightness uses up
        // one entry.
        if (!chosen(i) || marked[std::size_t(i)] || map[std::size_t(i)] != 0) continue;
        if (UsedColorCount < 255) ++UsedColorCount;
        int k = UsedColorCount;
        if (k < 252) {
            // With 10 colours used and the foreground at 12, the first new lightness gets entry
            // 11. The second would get 12, steps over the foreground and gets 13, which is then
            // also the used count.
            if (k == f) k = ++UsedColorCount;  // the foreground entry is never taken
            if (k < 252) {
                map[std::size_t(i)] = std::uint8_t(k);
                marked[std::size_t(i)] = true;
            }
        }
        // Source colours of equal new lightness share one new entry.
        for (int j = i + 1; j < 252; ++j)
            if (chosen(j) && !marked[std::size_t(j)] && newL[std::size_t(j)] == newL[std::size_t(i)])
                map[std::size_t(j)] = map[std::size_t(i)];
    }
    // A source colour the palette has no room for would be painted with no
    // colour of its own: the fill is refused before any entry changes.
    for (int i = 0; i < 252; ++i)
        if (chosen(i) && map[std::size_t(i)] == 0) {
            UsedColorCount = usedBefore;
            map.fill(0);
            return kFillErrorTooManyColours;
        }
    // Colours that share an entry write the same values to it more than once, which changes
    // nothing. The lightness goes back from hundredths to the 0 to 1 scale.
    for (int i = 0; i < 252; ++i)
        if (chosen(i) && map[std::size_t(i)] != 0) palette.SetHLS(map[std::size_t(i)], hf, newL[std::size_t(i)] * 0.01, sf);
    ShowNewColours(UsedColorCount);
    return 0;
}

// The count passed in is capped at 255 and never lowers the design's own: with 20 colours in use,
// a value of 13 leaves 20.
void TFillForm::ShowNewColours(int usedColours)
{
    TMainImageForm* w = Active();
    if (!w || !w->Palette) return;
    // The design's count only grows; the palette window and the layer's
    // colour table follow the design's palette.
    w->UsedColoursGrew(std::max(w->UsedColourCount(), std::min(usedColours, 255)));
}

// Gathers the form's state into one request and runs the fill on it. The request borrows the
// pattern bitmap, the progress sink and callbacks into this form and the design, so these must
// stay alive until ColorFill returns.
void TFillForm::Color_Fill()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    TWaitCursor wait;
    TFillRequest r;
    r.Kind = FillKind;
    r.SeedX = SeedPoint.x(), r.SeedY = SeedPoint.y();
    r.Colour = FillColorAtPress;
    r.AllArea = rzpgctrlFill->currentIndex() == 0 ? rzckAllArea->isChecked() : rzckMAllArea->isChecked();
    // A selector number below 255 marks a chosen colour, the same test as in MultifillColorMaking.
    for (int i = 0; i < 256; ++i) r.Chosen[std::size_t(i)] = Selector->GetNumber(std::uint8_t(i)) < 255;
    r.AirOn = AirOn, r.AirDensity = AirDensity, r.AirNozzle = AirNozzle;
    r.AutoRepeat = AutoRepeatColor;
    r.Random = [this](int bound) { return random_.Random(bound); };
    if (FillKind == TFillKind::SeveralColours) {
        // No room for the chosen colours: refused before anything is recorded.
        if (Bits() == 8 && !MultiCanAddColors) {
            ShowErrorMessage(kFillErrorTooManyColours);
            return;
        }
        // The map starts from zeros because MultifillColorMaking reads 0 as unassigned; entries
        // left from an earlier fill would be taken as already given. The callback keeps a copy of
        // the result in MultiColorMap whatever code comes back.
        MultiColorMap.fill(0);
        r.MakeColourMap = [this](TUnionBitmap& layer, std::array<std::uint8_t, 256>& map) {
            const std::uint32_t code = MultifillColorMaking(layer, map);
            MultiColorMap = map;
            return code;
        };
        r.ShiftTarget = w->ForegroundColorRef();
    }
    if (FillKind == TFillKind::Pattern || FillKind == TFillKind::RotatedPattern) {
        r.PatternBitmap = PatternImageBitmap.get();
        r.PatternOriginX = PatternOrigin.x(), r.PatternOriginY = PatternOrigin.y();
        r.RepeatType = RepeatType;
        r.PatternRange = spRange->value();
        r.RotateAngle = RotateAngle;
        r.Look.DisplayMode = FloatingDisplayMode();
        r.Look.Blend = [w](std::uint32_t a, std::uint32_t b) { return w->BlendColor(a, b); };
        r.Look.Protected = [w](std::uint32_t index) {
            return w->Palette && w->Palette->GetColorData(int(index & 0xFF)).GetProtect() != 0;
        };
    }
    // The display mode is set above for the pattern kinds only. The work buffer has to exist
    // before the fill starts and is released under the same condition after it.
    const bool overlap = r.Look.DisplayMode == odOverlap && FillKind != TFillKind::OneColour;
    if (overlap) w->AllocWorkBuffer();
    TDesignFillHost host(*w);
    // A fill over a large canvas takes a while: it can be stopped.
    TStatusSink progress(TStatusSink::kCancellable);
    r.Progress = &progress;
    ColorFill(host, r);
    if (overlap) w->FreeWorkBuffer();
    // The angle is read back from the request, so a change made to it during a rotated fill
    // carries over to the form.
    if (FillKind == TFillKind::RotatedPattern) RotateAngle = r.RotateAngle;
}

// --- pattern presses and moves ---

void TFillForm::ShowRotatedFrame()
{
    TMainImageForm* w = Active();
    if (!w) return;
    const TRotatedFrame& f = RotFrame;
    auto at = [](long double x, long double y) { return QPoint(int(x), int(y)); };
    // The pairs are corner indices joined in the order 0, 2, 3, 1 and back to 0, which walks round
    // the outline without crossing it. The 8 passed with every line is the total of both loops, so
    // adding or removing a line means changing it in both.
    const int sides[4][2] = {{0, 2}, {2, 3}, {3, 1}, {1, 0}};
    // One batch of eight lines: the outline, the arrow's head and its shaft.
    for (const auto& s : sides) w->SetFeedbackLines(at(f.CornerX[s[0]], f.CornerY[s[0]]), at(f.CornerX[s[1]], f.CornerY[s[1]]), 8);
    const int arrow[4][2] = {{0, 1}, {1, 2}, {2, 0}, {3, 4}};
    for (const auto& s : arrow) w->SetFeedbackLines(at(f.CrossX[s[0]], f.CrossY[s[0]]), at(f.CrossX[s[1]], f.CrossY[s[1]]), 8);
    RotateShown = true;
}

// The fill with the pattern hung on (x, y) by its anchor.
void TFillForm::PatternFillAt(int x, int y)
{
    const int W = PatternSize.width(), H = PatternSize.height();
    // On a 256-colour design this alters the chosen set, which Color_Fill copies into its request,
    // so it has to come first.
    if (FillPage == 0) TakePickColor(x, y);
    const bool tiled = FillKind == TFillKind::Pattern;
    // For tiles the origin is the tile's top left corner on the design; for the rotated fill it is
    // the anchor's place inside the pattern. A 40 by 20 pattern pressed at (100, 50) with anchor 4
    // gives (60, 30) or (40, 20), and with anchor 5 (80, 40) or (20, 10).
    switch (PatternAnchor) {
    case 1: PatternOrigin = tiled ? QPoint(x, y) : QPoint(0, 0); break;
    case 2: PatternOrigin = tiled ? QPoint(x - W, y) : QPoint(W, 0); break;
    case 3: PatternOrigin = tiled ? QPoint(x, y - H) : QPoint(0, H); break;
    case 4: PatternOrigin = tiled ? QPoint(x - W, y - H) : QPoint(W, H); break;
    case 5: PatternOrigin = tiled ? QPoint(int(x - W * 0.5), int(y - H * 0.5)) : QPoint(int(W * 0.5), int(H * 0.5)); break;
    default: break;
    }
    SeedPoint = QPoint(x, y);
    Color_Fill();
}

// Steps through two counters. ExpansionStage is 0 before a size is begun, 1 while it is dragged
// from ExpansionPoint and 2 once fixed. RotateStage is 0 while placing, 1 while turning and 2 when
// ready to fill. The size is settled before the rotation begins, and without a pattern bitmap no
// press counts.
void TFillForm::PatternMouseDown(int button, int x, int y)
{
    TMainImageForm* w = Active();
    if (!w || !PatternImageBitmap || !PatternImageBitmap->IsCreated()) return;
    const bool fromDesign = Bits() == 8 && !LibraryBitmap;
    if (FillKind == TFillKind::Pattern) {
        if (button != mbLeftButton) return;
        if (ExpansionOn && ExpansionStage < 2) {
            // The size is dragged first: from the pattern itself on a 256-colour
            // design, else from a first press; the next press fixes it.
            if (ExpansionStage == 0 && !fromDesign) {
                ExpansionStage = 1;
                ExpansionPoint = QPoint(x, y);
                MakeExpNMImage(x, y);
            } else {
                ExpansionStage = 2;
                ExpMakeBitmap();
            }
            return;
        }
        PatternFillAt(x, y);
        // The size just used is kept for sbBeforeShapeClick. ExpansionStage is not set back here.
        if (ExpansionOn) BeforeShape = ExpansionTarget;
        return;
    }
    // The rotated fill: place, turn with the mouse, fill.
    if (ExpansionOn && ExpansionStage < 2) {
        if (ExpansionStage == 0) {
            RotateStage = 0;
            sbBeforeShape->setEnabled(false);
            sbBeforeDeg->setEnabled(true);
            if (fromDesign) {
                ExpansionStage = 2;
                ExpMakeBitmap();
            } else {
                ExpansionStage = 1;
                ExpansionPoint = QPoint(x, y);
                MakeExpNMImage(x, y);
            }
        } else {
            ExpMakeBitmap();
            ExpansionStage = 2;
            DrawMousePoint(PatternAnchor);
        }
        return;
    }
    if (RotateStage == 0) {
        const int half = PatternSize.width() / 2;
        int cx = x, cy = y;
        switch (PatternAnchor) {
        case 1: cx += half, cy += half; break;
        case 2: cx -= half, cy += half; break;
        case 3: cx += half, cy -= half; break;
        case 4: cx -= half, cy -= half; break;
        default: break;
        }
        HideFloating();
        RotCenter = PlacePoint = QPoint(cx, cy);
        RotateStage = 1;
    } else if (RotateStage == 1) {
        // The rest timer is stopped before the stage changes, so no delayed preview is started for
        // a turn that this press has ended.
        MouseStop->stop();
        if (TSvLayerImage* view = View()) view->SetSubVisible(ExpansionOn);
        // The angle is settled from the press first, since the preview is built for that angle.
        if (patternfill_image_rotate(x, y)) MakeFillImage(Degrees(RotateAngle));
        RotateStage = 2;
    } else if (button == mbLeftButton) {
        // Only the left button fills, while the placing and turning presses above take any button.
        // The angle is saved first because it is set to 0 below when no resizing is on.
        BeforeAngle = RotateAngle;
        sbBeforeDeg->setChecked(false);
        PatternFillAt(x, y);
        if (ExpansionOn) {
            BeforeShape = ExpansionTarget;
        } else {
            // The blocker keeps the box's change signal from reaching its handler while the code
            // itself sets the value.
            const QSignalBlocker block(spDeg);
            spDeg->setValue(0);
            RotateAngle = 0;
        }
        RunPatternFor(rzcbRotate->isChecked());
    }
}

void TFillForm::PatternMouseMove(int x, int y, Qt::KeyboardModifiers shift)
{
    const bool rotated = FillKind == TFillKind::RotatedPattern;
    if (!rotated || RotateStage == 0) {
        // On a full-colour design or with a library pattern there is no size to drag before the
        // first press, so at stage 0 the pattern floats at its own size through the code below.
        // Otherwise the resized preview is drawn, kept in proportion while Shift is held.
        if (ExpansionOn && !((Bits() == 24 || LibraryBitmap) && ExpansionStage == 0)) {
            if (shift & Qt::ShiftModifier) SquareMakeExpNMImage(x, y);
            else MakeExpNMImage(x, y);
            return;
        }
        const QPoint p = SImageLocation(x, y, 0.0L);
        CommonMouseMove(p.x(), p.y());
        return;
    }
    if (RotateStage == 1) {
        // Turning: the outline follows the mouse; the turned preview waits
        // until the mouse rests.
        HideFloating();
        // MouseStopTimer works from this stored point once the mouse rests, as it gets no
        // coordinates of its own.
        StopPoint = QPoint(x, y);
        MouseStop->stop();
        MouseStop->start();
        long double angle = 0;
        // One call gives both the outline and, through its last argument, the angle, so the frame
        // drawn and the angle shown in the box agree.
        RotFrame = TurnedFrame(RotCenter.x(), RotCenter.y(), PatternSize.width(), PatternSize.height(), x, y, angle);
        RotateAngle = angle;
        ShowRotatedFrame();
        const QSignalBlocker block(spDeg);
        spDeg->setValue(Degrees(RotateAngle));
        return;
    }
    // The turned pattern now follows the mouse. A resized one is drawn from PreviewBitmap, any
    // other is composed over the design's pixels.
    if (ExpansionOn) {
        MakeExpRMImage(x, y);
    } else {
        const QPoint p = SImageLocation(x, y, RotateAngle);
        CommonMouseMove(p.x(), p.y());
    }
}
