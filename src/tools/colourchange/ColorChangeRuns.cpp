// The colour change tool's changes over the selection and under the pen, the
// colours chosen in the palette window, and the picks on the design.
#include "tools/colourchange/ColorChangeForm.h"

#include "colour/ColorSelector.h"
#include "colour/core/ColorConvert.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// The result holds a pointer to the caller's selection, filled here from the design, so that mask
// must live as long as the target is used. With no active window the target is empty and the
// selection stays as it was.
TChangeTarget TColorChangeForm::Target(TSelectionMask& selection) const
{
    TMainImageForm* w = Active();
    if (!w) return {};
    selection = DesignSelectionMask(w);
    return {w->Bitmap(), w->CurrentMask(), &selection};
}

bool TColorChangeForm::AreaUndoSave(int kind)
{
    TMainImageForm* w = Active();
    if (!w) return false;
    TSelectionMask selection;
    const TChangeTarget target = Target(selection);
    const QRect region = ChangeRegion(target);
    // The box's right and bottom lie one past the last pixel, so they are built from left plus
    // width: a region from 10 of width 5 gives 10 to 15, where QRect's own right() would give 14.
    TBox box{region.left(), region.top(), region.left() + region.width(), region.top() + region.height()};
    if (!selection.Empty() && w->RepeatShown()) box = w->UnionPenRect(box);
    return w->UndoSave(kind, box);
}

// False means no undo step is open, and the caller must then leave the pixels alone. With
// inPreview the change may join the step remembered in PreviewStep instead of recording one.
bool TColorChangeForm::ChangeStep(int kind, bool inPreview)
{
    TMainImageForm* w = Active();
    if (!w) return false;
    // The colour choice is taken back before a step is recorded and put in again once the step is
    // open, so the new palette belongs to the same step as the pixels.
    const std::unique_ptr<TPalette> chosen = w->TakeBackChoiceStep();
    // The marking's step takes the change, and the colour chosen with it,
    // while it is the latest.
    const bool joined = inPreview && w->GoOnInStep(PreviewStep);
    // A joined step records nothing more. Otherwise a waiting palette widens the step to UNDO_ALL,
    // whatever kind the caller asked for.
    if (!joined && !AreaUndoSave(chosen ? UNDO_ALL : kind)) return false;
    if (chosen) w->PutChosenPalette(*chosen);
    return true;
}

// Callers open their undo step first, because a failure here undoes the latest step. When marks is
// given, the pixels changed are noted in it for a later pass.
bool TColorChangeForm::ApplyAreaRule(const TChangeTarget& target, const TColourRule& rule, TSelectionMask* marks,
                                     const char* function)
{
    if (ChangeArea(target, rule, marks)) return true;
    WriteExceptionLog(ERR_MEMORY, __FILE__, function, __LINE__);
    // The step is undone before the message appears, so the user does not see a half-changed
    // design behind it.
    if (TMainImageForm* w = Active(); w && w->Undo) w->Undo->Undo(true);
    ShowErrorMessage(ERR_MEMORY);
    return false;
}

// For finished changes. The marking passes call RefreshDesign alone, so EditDone does not run
// while a target is still to be chosen.
void TColorChangeForm::AfterAreaChange()
{
    TMainImageForm* w = Active();
    if (!w) return;
    RefreshDesign(w);
    // The design window's one entry after an edit: the repeat's copies follow.
    w->EditDone(false);
}

// Marked pixels hold index 254, so giving that entry another colour in the shown table recolours
// them all without touching a pixel. With index 7, entry 254 takes the colour of entry 7;
// w->Palette keeps its own entries, as only the local copy is altered.
void TColorChangeForm::ShowPreviewEntry(int index)
{
    TMainImageForm* w = Active();
    if (!w || !w->Palette || !w->iMainImage || IsFullColor) return;
    platform::RGBQUAD table[256];
    w->Palette->GetRGBQuads(table, 256);
    table[254] = table[index & 0xFF];
    w->iMainImage->ChangeRGBColors(table);
    w->iMainImage->Repaint();
}

std::vector<std::uint8_t> TColorChangeForm::MultiIndices() const
{
    std::vector<std::uint8_t> out;
    for (int p = 0; p < csMulti->GetCount(); ++p) out.push_back(csMulti->GetCode(std::uint8_t(p)));
    return out;
}

// On a full-colour design the set decides, not the selector, which is filled with at most 255 of
// the set's colours.
bool TColorChangeForm::MultiListEmpty() const { return IsFullColor ? FullColorSet.Empty() : csMulti->GetCount() == 0; }

void TColorChangeForm::RunWindowSwap()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    // Swapping a colour with itself would alter nothing yet still cost an undo step.
    if (!w || WindowTarget == WindowSource) return;
    TWaitCursor wait;
    if (!ChangeStep(UNDO_LAYER)) return;
    TColourRule rule;
    if (IsFullColor) rule.Rgb = {TRgbRule::TKind::Swap, WindowSource, WindowTarget, nullptr};
    else rule.Index = SwapMap(std::uint8_t(WindowSource), std::uint8_t(WindowTarget));
    TSelectionMask selection;
    if (!ApplyAreaRule(Target(selection), rule, nullptr, "TColorChangeForm::RunWindowSwap")) return;
    AfterAreaChange();
}

// First half of the one-to-one change: it opens the step and marks the source pixels, and
// RunWindowTarget later gives them their colour. The target starts equal to the source, so both
// swatches agree until a choice is made.
void TColorChangeForm::RunWindowSingle()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    TWaitCursor wait;
    WindowTarget = WindowSource;
    ShowSwatch(spSingleTarget, WindowTarget);
    if (!ChangeStep(UNDO_ALL)) return;
    // This has to follow ChangeStep at once, so that the step remembered is the one just opened
    // and RunWindowTarget can go on in it.
    PreviewStep.Took(w->Undo);
    WorkAreaPreview = true;
    // A full-colour design changes nothing until the target is chosen.
    if (IsFullColor) return;
    TColourRule mark;
    // Source pixels become 254 and their places go into marks_, which later tells them from pixels
    // that were 254 already.
    mark.Index = ManyToOneMap({std::uint8_t(WindowSource)}, 254);
    TSelectionMask selection;
    if (!ApplyAreaRule(Target(selection), mark, &marks_, "TColorChangeForm::RunWindowSingle")) {
        // ApplyAreaRule has already undone the marking, so the flag must fall too; otherwise
        // RunWindowTarget would look for marked pixels.
        WorkAreaPreview = false;
        return;
    }
    RefreshDesign(w);
    // Entry 254 now shows the source colour, so the marked design looks unchanged until a target
    // is tried.
    ShowPreviewEntry(int(WindowSource));
}

// First half of the many-to-one change, marking all listed colours at once.
void TColorChangeForm::RunWindowMulti()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    // A design already marked is not marked again: its listed pixels are 254 by now, and a second
    // pass would open another step and lose the first.
    if (w && !MultiListEmpty() && !WorkAreaPreview) {
        TWaitCursor wait;
        // Its step is the radio button's, never a colour chosen's: the layer
        // alone, which on a 256-colour design holds the palette too.
        if (AreaUndoSave(UNDO_LAYER)) {
            PreviewStep.Took(w->Undo);
            WorkAreaPreview = true;
            TColourRule mark;
            mark.Index = ManyToOneMap(MultiIndices(), 254);
            TSelectionMask selection;
            // A full-colour design only gets its step here; its pixels wait for the target.
            if (!IsFullColor && !ApplyAreaRule(Target(selection), mark, &marks_, "TColorChangeForm::RunWindowMulti"))
                WorkAreaPreview = false;
            RefreshDesign(w);
        }
    }
    // Runs even when nothing was marked, so the target swatch is brought up to date; CCChange
    // reads 254 as the source colour.
    CCChange(254);
}

// Second half of options 1 and 2; option 0 swaps through RunWindowSwap. For source 7 and target
// 12, marked pixels go from 7 to 254 to 12, while without a marking they go from 7 to 12 directly.
void TColorChangeForm::RunWindowTarget()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    const int option = rzcbobxWindowOption->currentIndex();
    if (!w || (option != 1 && option != 2)) return;
    TWaitCursor wait;
    const bool many = option == 2;
    const std::uint32_t to = many ? WindowMultiTarget : WindowTarget;
    TSelectionMask selection;
    TChangeTarget target = Target(selection);
    TColourRule rule;
    if (IsFullColor) {
        rule.Rgb = many ? TRgbRule{TRgbRule::TKind::Set, 0, to, &FullColorSet}
                        : TRgbRule{TRgbRule::TKind::One, WindowSource, to, nullptr};
    } else if (WorkAreaPreview) {
        // Exactly the pixels the first step marked; other pixels of index 254 are colours of their own.
        rule.Index = ManyToOneMap({254}, std::uint8_t(to));
        // The target now points at the member itself, so marks_ may be cleared only after the rule
        // has been applied.
        target.Selection = &marks_;
    } else {
        // Nothing is marked, so the pixels still hold their own indices and the rule starts from
        // those.
        rule.Index = ManyToOneMap(many ? MultiIndices() : std::vector<std::uint8_t>{std::uint8_t(WindowSource)},
                                  std::uint8_t(to));
    }
    // Without the first step's undo step (the target chosen first) the
    // change records its own; with it, the change goes on in that step while
    // it is the latest. After another step came between, the marked pixels
    // change in a step of their own.
    const bool stepOpen = ChangeStep(UNDO_LAYER, WorkAreaPreview);
    // Cleared whether or not a step was opened, but only after ChangeStep has read the flag and
    // PreviewStep.
    WorkAreaPreview = false;
    PreviewStep.Forget();
    if (stepOpen) ApplyAreaRule(target, rule, nullptr, "TColorChangeForm::RunWindowTarget");
    marks_ = TSelectionMask();
    AfterAreaChange();
}

// Tries a colour as the target without changing pixels: it goes to the swatch and, on a 256-colour
// design, to entry 254. It acts only while the target's radio button is checked.
void TColorChangeForm::CCChange(int index)
{
    if (ChangeMode != 0) return;
    const int option = rzcbobxWindowOption->currentIndex();
    if (option == 0) return;
    QRadioButton* radio = option == 1 ? rbSingleTarget : rbMultiTarget;
    QFrame* swatch = option == 1 ? spSingleTarget : spMultiTarget;
    if (!radio->isChecked()) return;
    TMainImageForm* w = Active();
    if (!w || !w->Palette) return;
    if (IsFullColor) {
        ShowSwatch(swatch, w->Palette->GetColor(index & 0xFF));
        return;
    }
    // 254 is the marking's index, not a choice, so it stands for the source colour.
    if (index == 254) index = int(WindowSource);
    ShowSwatch(swatch, std::uint32_t(index));
    ShowPreviewEntry(index);
}

void TColorChangeForm::EditList(std::uint32_t colour, bool remove)
{
    if (!IsFullColor) {
        if (remove) csMulti->DeleteColor(std::uint8_t(colour));
        else csMulti->AddColor(std::uint8_t(colour));
        csMulti->Invalid();
        return;
    }
    // The selector is rebuilt only if the set reports a change, which also spares a repeat of the
    // full-list warning.
    if (remove ? FullColorSet.Remove(colour) : FullColorSet.Add(colour)) FullColorSetToColorSelector(csMulti);
}

void TColorChangeForm::FGChange(int index)
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    // On this page the foreground's RGB value counts and the index is not used.
    if (IsFullColor && rzrbHLSCMY->isChecked()) {
        const std::uint32_t fg = ForegroundRgb();
        if (HlsCaptionFull()) SetHLSEdits(fg);
        else SetCMYEdits(fg);
        CRun24();
        return;
    }
    if (ChangeMode == 2 && !IsFullColor && HLSStep == 1) {
        if (sbHLSDelete->isChecked()) csHLS->DeleteColor(std::uint8_t(index));
        else csHLS->AddColor(std::uint8_t(index));
        csHLS->Invalid();
        View();
        return;
    }
    // A full-colour design turns the index into the palette's RGB value, or 0 if there is no
    // palette; otherwise the index itself is the colour.
    const std::uint32_t c = IsFullColor ? (w->Palette ? w->Palette->GetColor(index & 0xFF) : 0) : std::uint32_t(index & 0xFF);
    if (ManyToOnePage() && rbMultiSource->isChecked()) EditList(c, sbMultiDelete->isChecked());
    else ChooseColour(c);
    View();
}

// The two option boxes are ordered differently: many-to-one is entry 2 for the window and entry 1
// for the pen.
bool TColorChangeForm::ManyToOnePage() const
{
    return ChangeMode == 0 ? rzcbobxWindowOption->currentIndex() == 2 : rzcbobxPenOption->currentIndex() == 1;
}

// The radio buttons keep the turn between picks. In the swap, a first pick of 5 becomes the source
// and moves the turn to the target; a second pick of 9 runs the swap and hands the turn back.
void TColorChangeForm::ChooseColour(std::uint32_t c)
{
    if (ChangeMode == 0) {
        switch (rzcbobxWindowOption->currentIndex()) {
        case 0:
            if (rbSingleSource->isChecked()) {
                WindowSource = c;
                ShowSwatch(spSingleSource, c);
                rbSingleTarget->setChecked(true);
            } else {
                WindowTarget = c;
                ShowSwatch(spSingleTarget, c);
                RunWindowSwap();
                rbSingleSource->setChecked(true);
            }
            break;
        case 1:
            if (rbSingleSource->isChecked()) {
                WindowSource = c;
                ShowSwatch(spSingleSource, c);
                RunWindowSingle();
                rbSingleTarget->setChecked(true);
            } else {
                WindowTarget = c;
                ShowSwatch(spSingleTarget, c);
                RunWindowTarget();
                rbSingleSource->setChecked(true);
            }
            break;
        // Only target picks arrive here, since both callers send picks to EditList while the
        // source button is checked.
        default:
            WindowMultiTarget = c;
            ShowSwatch(spMultiTarget, c);
            RunWindowTarget();
            rbMultiSource->setChecked(true);
        }
        return;
    }
    if (ManyToOnePage()) {
        PenMultiTarget = c;
        ShowSwatch(spMultiTarget, c);
        // Stage 1 makes the pen ready: the span methods do nothing before it, and
        // ColorChangeMouseDown then ignores further picks.
        PenStage = 1;
    } else if (rbSingleSource->isChecked()) {
        PenSource = c;
        ShowSwatch(spSingleSource, c);
        rbSingleTarget->setEnabled(true);
        rbSingleTarget->setChecked(true);
    } else {
        PenTarget = c;
        ShowSwatch(spSingleTarget, c);
        PenStage = 1;
        rbSingleTarget->setEnabled(false);
    }
}

// False means the point lies outside the layer, and the outputs are then not set. The pixel is cut
// to its low 24 bits in full colour, or to its low 8 as an index.
bool TColorChangeForm::PickedColour(int x, int y, std::uint32_t& colour, bool& empty) const
{
    TMainImageForm* w = Active();
    TUnionBitmap* layer = w ? w->Bitmap() : nullptr;
    if (!layer || x < 0 || y < 0 || x >= layer->Width || y >= layer->Height) return false;
    colour = layer->GetPixel(x, y) & (IsFullColor ? 0xFFFFFFu : 0xFFu);
    empty = false;
    if (TUnionBitmap* mask = w->CurrentMask()) {
        // Indices from 252 up are no colours of a layer with a mask.
        if (!IsFullColor && colour > 251) colour = 1;
        // A nonzero mask value means the layer has no pixel here; the callers take no single
        // colour from such a place.
        empty = (mask->GetPixel(x, y) & 0xFF) != 0;
    }
    return true;
}

void TColorChangeForm::ColorChangeMouseDown(const TToolMouse& mouse)
{
    LOG_SCOPE("");
    const bool pick = mouse.button == mbMiddleButton || (mouse.button == mbLeftButton && (mouse.shift & Qt::ShiftModifier));
    if (IsFullColor && rzrbHLSCMY->isChecked()) {
        if (!pick) return;
        // Remembered even when the box is unchecked; the box only decides whether the pick is
        // applied at once.
        OneColorRgb = ForegroundRgb();
        if (cbOneColor->isChecked()) {
            if (HlsCaptionFull()) SetHLSEdits(OneColorRgb);
            else SetCMYEdits(OneColorRgb);
            CRun24();
        }
        return;
    }
    if (!pick) {
        View();
        return;
    }
    std::uint32_t c = 0;
    bool empty = false;
    if (!PickedColour(mouse.x, mouse.y, c, empty)) return;
    if (ChangeMode == 2 && !IsFullColor && HLSStep == 1) {
        if (!sbHLSOne->isChecked()) RoutineMouseDown(csHLS, sbHLSDelete->isChecked(), mouse.x, mouse.y);
        else if (!empty) {
            if (sbHLSDelete->isChecked()) csHLS->DeleteColor(std::uint8_t(c));
            else csHLS->AddColor(std::uint8_t(c));
            csHLS->Invalid();
        }
        return;
    }
    // On the pen page a ready pen keeps its colours.
    if (ChangeMode != 0 && PenStage == 1) return;
    if (ManyToOnePage() && rbMultiSource->isChecked()) {
        if (!sbMultiOne->isChecked()) RoutineMouseDown(csMulti, sbMultiDelete->isChecked(), mouse.x, mouse.y);
        else if (!empty) EditList(c, sbMultiDelete->isChecked());
        return;
    }
    if (empty) return;
    // A marked pixel of the preview stands for the source colour.
    if (ChangeMode == 0 && rzcbobxWindowOption->currentIndex() == 1 && !rbSingleSource->isChecked() && !IsFullColor &&
        c == 254 && WorkAreaPreview)
        c = WindowSource;
    ChooseColour(c);
    View();
}

// A rectangle takes two presses: the first sets the anchor, the second collects the colours
// between. RectPickStep holds the state, and RoutineMouseMove redraws the outline in between.
void TColorChangeForm::RoutineMouseDown(TColorSelector* selector, bool remove, int x, int y)
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    if (RectPickStep <= 0) {
        RectPickRect.setCoords(x, y, x, y);
        w->SetFeedbackRect(x, y, x, y, 1);
        RectPickShown = true;
        RectPickStep = 1;
        return;
    }
    // The old outline must be removed with its old corners, so this comes before they change.
    if (RectPickShown) w->SetFeedbackRect(RectPickRect.left(), RectPickRect.top(), RectPickRect.right(), RectPickRect.bottom(), 0);
    RectPickShown = false;
    // The anchor stays in left and top, so the rectangle may be inverted and is put in order
    // below. Anchor (10, 10) and a press at (4, 15) give a corner at (4, 10) and a size of 6 by 5,
    // thus x 4 to 9 and y 10 to 14.
    RectPickRect.setRight(x);
    RectPickRect.setBottom(y);
    // The larger corner is not part of the rectangle.
    const QRect picked(QPoint(std::min(RectPickRect.left(), x), std::min(RectPickRect.top(), y)),
                       QSize(std::abs(x - RectPickRect.left()), std::abs(y - RectPickRect.top())));
    std::array<bool, 256> indices{};
    TFullColourSet* set = IsFullColor ? &FullColorSet : nullptr;
    // Full colour: the picked colours are gathered apart and then added or removed.
    TFullColourSet gathered;
    if (!CollectRectColours(*w->Bitmap(), picked, IsFullColor ? nullptr : &indices, set ? &gathered : nullptr)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TColorChangeForm::RoutineMouseDown", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        // The step stays at 1 and the outline returns, so the next press can try again from the
        // same anchor.
        RectPickShown = true;
        w->SetFeedbackRect(RectPickRect.left(), RectPickRect.top(), x, y, 1);
        return;
    }
    if (set) {
        // The limit of 16,777,216 equals the number of 24-bit colours, so none is cut off, unlike
        // in the selector's list.
        for (const std::uint32_t c : gathered.Colours(std::size_t(1) << 24)) {
            if (remove) set->Remove(c);
            else set->Add(c);
        }
        FullColorSetToColorSelector(selector);
    } else {
        for (int i = 0; i < 256; ++i) {
            if (!indices[std::size_t(i)]) continue;
            if (remove) selector->DeleteColor(std::uint8_t(i));
            else selector->AddColor(std::uint8_t(i));
        }
        selector->Invalid();
    }
    RectPickStep = 0;
}

void TColorChangeForm::RoutineMouseMove(int x, int y)
{
    TMainImageForm* w = Active();
    if (!w) return;
    if (RectPickShown) w->SetFeedbackRect(RectPickRect.left(), RectPickRect.top(), RectPickRect.right(), RectPickRect.bottom(), 0);
    RectPickRect.setRight(x);
    RectPickRect.setBottom(y);
    w->SetFeedbackRect(RectPickRect.left(), RectPickRect.top(), x, y, 1);
    RectPickShown = true;
}

void TColorChangeForm::ColorChangeMouseMove(const TToolMouse& mouse)
{
    // Only the swatches follow the pointer here; the stored colours change on a press.
    if (IsFullColor) {
        std::uint32_t c = 0;
        bool empty = false;
        if (PickedColour(mouse.x, mouse.y, c, empty)) {
            const int option = rzcbobxWindowOption->currentIndex();
            if (option == 1 && rbSingleSource->isChecked()) ShowSwatch(spSingleSource, c);
            else if (option == 1 && rbSingleTarget->isEnabled()) ShowSwatch(spSingleTarget, c);
            else if (option == 2 && !rbMultiSource->isChecked()) ShowSwatch(spMultiTarget, c);
        }
    }
    if (RectPickStep <= 0) return;
    // An open rectangle follows the pointer only while the page and buttons still ask for
    // rectangle picking.
    const bool follows = (ChangeMode == 2 && !IsFullColor && !sbHLSOne->isChecked()) ||
                         (ChangeMode == 0 && rzcbobxWindowOption->currentIndex() == 2 && rbMultiSource->isChecked() &&
                          !sbMultiOne->isChecked()) ||
                         (ChangeMode != 0 && rzcbobxPenOption->currentIndex() == 1 && rbMultiSource->isChecked() &&
                          !sbMultiOne->isChecked());
    if (follows) RoutineMouseMove(mouse.x, mouse.y);
}

void TColorChangeForm::PenSpan(int x, int y, int length)
{
    if (ChangeMode != 1) return;
    if (rzcbobxPenOption->currentIndex() == 1) SetHLineMulti(x, y, length);
    else SetHLineSingle(x, y, length);
}

void TColorChangeForm::SetHLineSingle(int x, int y, int length)
{
    TMainImageForm* w = Active();
    if (!w || PenStage != 1 || PenTarget == PenSource) return;
    TColourRule rule;
    if (IsFullColor) rule.Rgb = {TRgbRule::TKind::One, PenSource, PenTarget, nullptr};
    else rule.Index = ManyToOneMap({std::uint8_t(PenSource)}, std::uint8_t(PenTarget));
    ChangeSpan({w->Bitmap(), w->CurrentMask(), nullptr}, rule, x, y, length);
}

void TColorChangeForm::SetHLineMulti(int x, int y, int length)
{
    TMainImageForm* w = Active();
    if (!w || PenStage != 1 || MultiListEmpty()) return;
    TColourRule rule;
    if (IsFullColor) rule.Rgb = {TRgbRule::TKind::Set, 0, PenMultiTarget, &FullColorSet};
    else rule.Index = ManyToOneMap(MultiIndices(), std::uint8_t(PenMultiTarget));
    ChangeSpan({w->Bitmap(), w->CurrentMask(), nullptr}, rule, x, y, length);
}
