// The two colour lists of the colour change window: the source list of
// "Multi To Single" (palette indices, or full colours kept in a bit set)
// and the colours of the 256-colour HLS/CMY page; their buttons and the
// settings file that keeps them between uses.
#include "tools/colourchange/ColorChangeForm.h"

#include "colour/ColorSelector.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"

#include <QToolButton>

namespace {

// The 256-colour "+": every index used in the selection, or in the design.
void AddDesignColours(TMainImageForm* w, TColorSelector* selector)
{
    if (!w) return;
    TWaitCursor wait;
    if (w->HasSelection()) w->SearchWorkAreaColor(selector->GetChoice());
    else w->SearchWholeColor(selector->GetChoice());
    selector->Change();
    selector->Invalid();
}

} // namespace

QString TColorChangeForm::SettingsFile()
{
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("ColorChange.Ini"));
}

void TColorChangeForm::sbHLSNewClick()
{
    if (IsFullColor) {
        FullColorSet.Clear();
        FullColorList.SetUseColor(0);
        FullColorOrder.SetUseColor(0);
        csMulti->SetPalette(&FullColorList);
    }
    csMulti->Initial();
}

void TColorChangeForm::sbHLSAllClick()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!IsFullColor) return AddDesignColours(w, csMulti);
    if (!w) return;
    TWaitCursor wait;
    FullColorSet.Clear();
    TSelectionMask selection;
    if (!CollectColours(Target(selection), nullptr, &FullColorSet)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TColorChangeForm::sbHLSAllClick", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    FullColorSetToColorSelector(csMulti);
}

void TColorChangeForm::spMultiBeforeClick()
{
    const QString file = SettingsFile();
    if (file.isEmpty()) return;
    csMulti->LoadFromFile(file, QStringLiteral("ColorSelector(Multi)"));
    // A full-colour list takes the stored colours themselves into its set.
    if (!IsFullColor) return;
    FullColorSet.Clear();
    for (int p = 0; p < csMulti->GetCount(); ++p)
        if (const TColorData* c = csMulti->GetColorMap(p)) FullColorSet.Add(c->GetColor());
    FullColorSetToColorSelector(csMulti);
}

void TColorChangeForm::sbHLSNew_Click() { csHLS->Initial(); }

void TColorChangeForm::sbHLSAll_Click() { AddDesignColours(Active(), csHLS); }

void TColorChangeForm::sbHLSBefore_Click()
{
    const QString file = SettingsFile();
    if (!file.isEmpty()) csHLS->LoadFromFile(file, QStringLiteral("ColorSelector(HLS)"));
}

void TColorChangeForm::csMulti_MouseDown(int x, int y)
{
    if (!IsFullColor) return;
    const int k = csMulti->PointToSquare(x, y);
    if (k < 0 || k >= FullColorOrder.GetUseColor()) return;
    // The pressed colour leaves the set; the selector drops the cell itself.
    if (!FullColorSet.Remove(FullColorOrder.GetColor(k))) return;
    const int n = FullColorOrder.GetUseColor();
    for (int i = k; i + 1 < n; ++i) FullColorOrder.Copy(i, FullColorOrder.GetColorData(i + 1));
    FullColorOrder.SetUseColor(std::uint16_t(n - 1));
}

void TColorChangeForm::FullColorSetToColorSelector(TColorSelector* selector)
{
    LOG_SCOPE("");
    std::size_t total = 0;
    const std::vector<std::uint32_t> colours = FullColorSet.Colours(255, &total);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t c = colours[i];
        for (TPalette* p : {&FullColorList, &FullColorOrder})
            p->SetNormal(int(i), std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16));
    }
    const auto n = std::uint16_t(colours.size());
    FullColorList.SetUseColor(n);
    FullColorOrder.SetUseColor(n);
    selector->Initial();
    selector->SetPalette(&FullColorList);
    for (std::uint16_t i = 0; i < n; ++i) selector->AddColor(std::uint8_t(i));
    selector->Invalid();
    // 255 colours fill the list: more may have been left out.
    if (total >= 255)
        platform::MessageDlg(T(15, "The list holds 255 colours; the colours of the lowest values are listed."),
                             platform::mtWarning, platform::mbOKOnly);
}
