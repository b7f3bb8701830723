#pragma once
// The colour combination tool (tool 19): the designer chooses a few colours of
// a 256-colour design and runs through the orderings of them over the chosen
// chips of a colourway page (combination mode), or moves their hue, lightness
// and saturation with two pickers (hue mode). Its colourway view is the
// Color Combo window of four pages; ending the tool writes the current
// colourway into the design.
#include "colour/core/Palette.h"
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"
#include "tools/colourchange/core/Colourway.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;
class TColorSelector;
class TComboForms;
class TMainImageForm;
class TPlayBar;

class TComboMenu : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TComboMenu(QWidget* owner = nullptr);
    ~TComboMenu() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override { return ExitForm(false); }
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override { ComboKeyDown(key, shift); }
    void ChoiceColor(int index, std::uint32_t) override { FGChange(index); }
    void ColorChange(int) override;

    void rzbitbtnRunClick();
    void rzbitbtnExitClick();
    void SetSelectorPalette();
    void CDrawHS();
    void CDrawL();
    void CDrawHSBar(int hue, int sat);
    void CDrawLBar(int lig);
    void FGChange(int index);
    void NewColorWayColorChange();
    void ComboKeyDown(int& key, Qt::KeyboardModifiers shift);
    bool ExitForm(bool forced);
    // Run stopped: Exit off, Run on, the selector back (and hue mode allowed with `hueToo`).
    void StoppedState(bool hueToo);
    // The run shows combination `position` of `total` in the play panel.
    void ShowRunPosition(std::int64_t position, std::int64_t total);
    // The colourway view: "Color Way" opens the Color Combo window.
    void rzbitbtnOldClick();
    // The selector's "New" and "All" buttons.
    void sbNewClick();
    void sbAllClick();
    // One step of the play bar, of the track bar, or of "Auto".
    void PlayStep();
    void ProgressChange(int value);
    void AutoClick();
    // A change of a hue-mode spin edit or a press on a picker.
    void HueEditChange();
    void PickerPress(bool disc, int x, int y);

    static QString SettingsFile();

    // Controls.
    QWidget *ChangePanel = nullptr, *SelectorPanel = nullptr, *PlayPanel = nullptr, *HuePanel = nullptr;
    TColorSelector* Selector = nullptr;
    QLabel* lPageTotal = nullptr;
    QSlider* Progress = nullptr;
    QPushButton *rzbitbtnRun = nullptr, *rzbitbtnExit = nullptr, *rzbitbtnAuto = nullptr;
    QToolButton *sbNew = nullptr, *sbAll = nullptr;
    QLabel *ComboImageHS = nullptr, *ComboImageL = nullptr;
    QSpinBox *comboseHue = nullptr, *comboseLig = nullptr, *comboseSat = nullptr;
    QToolButton *sbChange = nullptr, *sbHue = nullptr;
    QToolButton *rzbitbtnOld = nullptr, *rzbitbtnNew = nullptr;

    // State.
    std::unique_ptr<TComboForms> ComboForms;
    TPlayBar* PlayBar = nullptr;  // a child control
    std::unique_ptr<TPalette> WorkPalette;
    double HueSum = 0, LigSum = 0, SatSum = 0;
    int MeanHue = 0, MeanLig = 0, MeanSat = 0;
    int MarkHue = 0, MarkLig = 0, MarkSat = 0;
    bool HSMarkShown = false, LMarkShown = false;
    bool Updating = false;
    bool KeepDesign = false;
    bool ApplyOnExit = false;
    bool Finished = false;
    bool Busy = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    void Build();
    TMainImageForm* Active() const;
    std::vector<std::uint8_t> ChosenCodes() const;
    // The palette of the colourway the pickers act on (the current page's).
    TPalette* CurrentColourway() const;
    // The pickers with their markers at the current means.
    void DrawPickers();
    QImage disc_, triangle_;
    TStringTable strings_;
};

extern TComboMenu* ComboMenuForm;
