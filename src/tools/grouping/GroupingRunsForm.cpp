// The runs of the grouping tool window: automatic grouping into a number of
// colours, mapping to the picked colours, and the majority filter. Each run
// records one step of the design's history; a run that fails puts the
// design back and drops its step, and a run that changed nothing leaves no step.
#include "tools/grouping/GroupingForm.h"

#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "image/window/DesignRearrange.h"
#include "tools/grouping/core/GroupingRuns.h"

#include <QPushButton>
#include <QSpinBox>
#include <cstring>

namespace {

// The palette's 256 colours.
std::array<platform::RGBQUAD, 256> Colours(const TPalette& palette)
{
    // Zeroed first, so any entry the palette does not fill compares as black and not as a random
    // value.
    std::array<platform::RGBQUAD, 256> table{};
    palette.GetRGBQuads(table.data(), 256);
    return table;
}

// Compares red, green and blue only; a difference in the reserved byte does not count as a change
// of palette.
bool SameColours(const std::array<platform::RGBQUAD, 256>& a, const std::array<platform::RGBQUAD, 256>& b)
{
    for (std::size_t i = 0; i < 256; ++i)
        if (a[i].rgbRed != b[i].rgbRed || a[i].rgbGreen != b[i].rgbGreen || a[i].rgbBlue != b[i].rgbBlue) return false;
    return true;
}

// Right and bottom are exclusive: a 640 x 480 layer gives {0, 0, 640, 480}.
TBox Whole(const TUnionBitmap& layer) { return TBox{0, 0, layer.Width, layer.Height}; }

} // namespace

// stepRecorded must be false when UndoSave itself failed. There is then no step of this run, and
// undoing would take back the user's previous edit.
void TGroupingForm::RunFailed(TMainImageForm* w, const char* function, bool stepRecorded)
{
    // __LINE__ is the same for every caller here, so the function name passed in is what tells the
    // runs apart in the log.
    WriteExceptionLog(ERR_MEMORY, __FILE__, function, __LINE__);
    // The step puts back whatever the run wrote before it failed.
    if (stepRecorded && w->Undo) w->Undo->Undo(true);
    ShowErrorMessage(ERR_MEMORY);
}

void TGroupingForm::ButtonTypeRunClick()
{
    {
        TWaitCursor wait;
        RunType();
    }
    TMainImageForm::RefreshAll();
    // Grouping alters which indexes are in use, so the count and its upper limit are worked out
    // again.
    View();
}

void TGroupingForm::ButtonUserRunClick()
{
    if (Panel != 1) return;
    {
        TWaitCursor wait;
        RunUser();
    }
    TMainImageForm::RefreshAll();
    // Only this run posts the exit message; after the other two the window stays open for another
    // try.
    PostExitMessage();
}

void TGroupingForm::ButtonFilterRunClick()
{
    if (Panel != 2) return;
    {
        TWaitCursor wait;
        RunFilter();
    }
    TMainImageForm::RefreshAll();
}

// Groups the colours of the selection or the whole layer into the number in the box. The undo step
// is saved before GroupByNumber touches the pixels, and the palette is copied beforehand so the
// end can tell whether anything changed.
bool TGroupingForm::RunType()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w || w->BitsPerPixel() != 8) return false;
    TUnionBitmap* layer = w->Bitmap();
    const int count = TypeEdit->value();
    if (!w->UndoSave(UNDO_ALL, Whole(*layer))) {
        RunFailed(w, "TGroupingForm::RunType", false);
        return false;
    }
    const TSelectionMask selection = DesignSelectionMask(w);
    const auto before = Colours(*w->Palette);
    std::array<platform::RGBQUAD, 256> groups{};
    const int made = GroupByNumber({layer, &selection}, before.data(), count, groups);
    if (made < 0) {
        RunFailed(w, "TGroupingForm::RunType", true);
        return false;
    }
    // Groups occupy the palette from index 2: three groups made fill entries 2, 3 and 4.
    for (int g = 2; g <= made + 1; ++g) {
        const platform::RGBQUAD& c = groups[std::size_t(g)];
        w->Palette->SetNormal(g, c.rgbRed, c.rgbGreen, c.rgbBlue);
    }
    // Uses the number asked for, not the number made: a count of 10 gives 11, the index a tenth
    // group would have.
    w->Palette->SetUseColor(std::uint16_t(count + 1));
    // A changed palette is applied. If neither palette nor pixels differ from before, the step is
    // taken back so that no empty one stays in the history.
    if (!SameColours(before, Colours(*w->Palette))) w->ApplyPalette();
    else if (!StepChangedPixels(*layer, QRect(0, 0, layer->Width, layer->Height)) && w->Undo) w->Undo->Undo(true);
    // Selects index 2, where the first group goes, if the palette window exists.
    if (TPaletteForm* p = PaletteForm(); p && p->DIB256Palette) p->DIB256Palette->SetChoiceIndex(2);
    w->EditDone(false);
    return true;
}

// Maps each colour to the nearest picked one, then has the palette rearranged. MapIndices returns
// a negative number on failure and 0 when no pixel changed; both take the step back, but only the
// failure shows a message.
bool TGroupingForm::RunUser()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w || w->BitsPerPixel() != 8) return false;
    TUnionBitmap* layer = w->Bitmap();
    // The palette rearranged after the mapping renumbers every layer's pixels: the step keeps them all.
    if (!w->UndoSave(w->LayerCount() > 1 ? UNDO_ALL_LAYERS : UNDO_ALL, Whole(*layer))) {
        RunFailed(w, "TGroupingForm::RunUser", false);
        return false;
    }
    std::vector<TChosenColour> chosen;
    for (int k = 0; k < ColorSelectorUser->GetCount(); ++k) {
        const TColorData* c = ColorSelectorUser->GetColorMap(k);
        if (!c) continue;
        // Keeps the palette index beside its colour: the colour is for measuring nearness, the
        // index is what pixels can be mapped to.
        chosen.push_back({ColorSelectorUser->GetCode(std::uint8_t(k)), c->GetRed(), c->GetGreen(), c->GetBlue()});
    }
    const auto colours = Colours(*w->Palette);
    const auto map = NearestChosenMap(colours.data(), w->Palette->GetUseColor(), chosen);
    const TSelectionMask selection = DesignSelectionMask(w);
    const std::int64_t changed = MapIndices({layer, &selection}, map);
    if (changed < 0) {
        RunFailed(w, "TGroupingForm::RunUser_none", true);
        return false;
    }
    if (changed == 0) {
        // Nothing mapped elsewhere: the palette stays as it is, and so does the history.
        if (w->Undo) w->Undo->Undo(true);
        return true;
    }
    w->ApplyPalette();
    // Has to follow the mapping, so that the palette is ordered by the indexes the pixels now use.
    RearrangeDesign(*w, false);
    w->EditDone(false);
    return true;
}

bool TGroupingForm::RunFilter()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w || w->BitsPerPixel() != 8) return false;
    TUnionBitmap* layer = w->Bitmap();
    const TSelectionMask selection = DesignSelectionMask(w);
    const TGroupingTarget target{layer, &selection};
    const QRect box = target.Box();
    // TBox takes exclusive edges, while QRect::right() is the last column inside. A box at 10 with
    // width 20 must pass 30, where right() would give 29 and leave the last column out of the
    // step.
    if (!w->UndoSave(UNDO_ALL, TBox{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()})) {
        // The suffix in the log tells whether the run worked on the whole design or on a
        // selection.
        RunFailed(w, selection.Empty() ? "TGroupingForm::RunFilter_WA_NONE" : "TGroupingForm::RunFilter_WA_IRRE", false);
        return false;
    }
    // Marks the palette indexes of the filter list, which the filter is to leave alone. An empty
    // list spares none.
    std::array<bool, 256> spared{};
    for (int k = 0; k < ColorSelectorFilter->GetCount(); ++k) spared[ColorSelectorFilter->GetCode(std::uint8_t(k))] = true;
    const std::int64_t changed = MajorityFilter(target, FilterPattern(FilterSize, UpDown->value()), spared);
    if (changed < 0) {
        RunFailed(w, selection.Empty() ? "TGroupingForm::RunFilter_WA_NONE" : "TGroupingForm::RunFilter_WA_IRRE", true);
        return false;
    }
    // With no pixel changed, the step saved above is dropped and the run still counts as a
    // success.
    if (changed == 0) {
        if (w->Undo) w->Undo->Undo(true);
        return true;
    }
    w->EditDone(false);
    return true;
}
