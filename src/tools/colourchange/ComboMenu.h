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
class TNewColorWayForm;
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
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override { ComboKeyUp(key, shift); }
    void MouseWheel(Qt::KeyboardModifiers shift, int delta) override { ComboMouseWheel(shift, delta); }
    void ExecuteHotKey(const QString& command) override;
    // The Color Combo window fits the new screen.
    void DisplayChange() override;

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
    void ComboKeyUp(int& key, Qt::KeyboardModifiers shift);
    void ComboMouseWheel(Qt::KeyboardModifiers shift, int delta);
    bool ExitForm(bool forced);
    // Ends the Multi Color Way mode with the tool.
    void NewExitForm();
    // Leaves the Multi Color Way mode and keeps the tool, after the view's question.
    void CloseMultiColourway();
    // Run stopped: Exit off, Run on, the selector back (and hue mode allowed with `hueToo`).
    void StoppedState(bool hueToo);
    // The run shows combination `position` of `total` in the play panel.
    void ShowRunPosition(std::int64_t position, std::int64_t total);
    // The colourway view: "Color Way" opens the Color Combo window.
    void rzbitbtnOldClick();
    // "Multi Color Way" opens the multi colour-way view.
    void rzbitbtnNewClick();
    // The selector's "New" and "All" buttons.
    void sbNewClick();
    void sbAllClick();
    // "Block Colors": the colours inside the rubber band on a page are chosen.
    void sbBlockClick();
    // "Insert Color": the chosen chips of the current colourway take the
    // palette window's colour.
    void sbInsertClick();
    // "Before": the current colourway takes the design's own colours again.
    void sbBeforeClick();
    // The file buttons: a colourway read from or written to a palette file;
    // the print button: the colourways shown, through the printer dialog.
    void sbOpenClick();
    void sbSaveClick();
    void sbPrintClick();
    // Reads or writes the current colourway; false (the failure shown) when the file cannot be used.
    bool OpenColourway(const QString& path);
    bool SaveColourway(const QString& path);
    // The colourways as they are shown, for printing.
    QImage PrintPicture() const;
    // One step of the play bar, of the track bar, or of "Auto".
    void PlayStep();
    void ProgressChange(int value);
    void AutoClick();
    // A change of a hue-mode spin edit or a press on a picker.
    void HueEditChange();
    void PickerPress(bool disc, int x, int y);

    static QString SettingsFile();
    // The colours chosen on `design` when the tool last ended on it; none for a design it never ran on.
    std::vector<std::uint8_t> StoredChoice(TMainImageForm& design) const;
    // Keeps the chosen colours as the active design's (and in the settings file).
    void KeepChoice();
    // After a page was written into `design`: the chosen colours are the
    // entries their pixels now hold, and are kept so.
    void FollowWrittenEntries(TMainImageForm& design);
    // The palette codes of the chosen colours, in the selector's order.
    std::vector<std::uint8_t> ChosenCodes() const;

    // Controls.
    QWidget *ChangePanel = nullptr, *SelectorPanel = nullptr, *PlayPanel = nullptr, *HuePanel = nullptr;
    TColorSelector* Selector = nullptr;
    QLabel* lPageTotal = nullptr;
    // What to do next, as the other tools' windows say it.
    QLabel* HintLabel = nullptr;
    QSlider* Progress = nullptr;
    QPushButton *rzbitbtnRun = nullptr, *rzbitbtnExit = nullptr, *rzbitbtnAuto = nullptr;
    QToolButton *sbNew = nullptr, *sbAll = nullptr, *sbBlock = nullptr, *sbInsert = nullptr;
    QPushButton *sbBefore = nullptr, *sbOpen = nullptr, *sbSave = nullptr, *sbPrint = nullptr;
    QLabel *ComboImageHS = nullptr, *ComboImageL = nullptr;
    QSpinBox *comboseHue = nullptr, *comboseLig = nullptr, *comboseSat = nullptr;
    QToolButton *sbChange = nullptr, *sbHue = nullptr;
    QToolButton *rzbitbtnOld = nullptr, *rzbitbtnNew = nullptr;

    // State.
    std::unique_ptr<TComboForms> ComboForms;
    // The multi colour-way view while that mode is open (also NewColorWayForm).
    std::unique_ptr<TNewColorWayForm> ColorWayView;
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
    // Ctrl+Z or Ctrl+Y is about to end the tool: it ends as a forced end
    // does, without its question and writing no colourway (the undo key
    // would take a colourway written then straight back).
    bool EndedByHistoryKey = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Placed beside the work, the views over the work make room for it.
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    void Build();
    TMainImageForm* Active() const;
    // Adds colours to the chosen ones as far as a Color Way run can take them.
    void AddChosen(const std::vector<std::uint8_t>& codes);
    // The buttons follow the view that is open.
    void ShowViewButtons();
    // The hint line for the state the tool is in: nothing chosen, chosen, running.
    void ShowHint();
    // The Color Combo window closes and the design keeps its colours.
    void CloseColorWay();
    // The pages fitted beside this window, as it stands now, and shown.
    void ShowPages();
    // The shown pages fitted again beside this window where it stands now.
    void FollowWithPages();
    // The view is released; the palette window shows the design's palette again.
    void ReleaseMultiColourway();
    // The run of whichever view is open.
    std::int64_t RunTotal() const;
    void ShowRunCombination(std::int64_t number);
    // The palette of the colourway the pickers act on (the current page's or the view's).
    TPalette* CurrentColourway() const;
    // The pickers with their markers at the current means.
    void DrawPickers();
    QImage disc_, triangle_;
    TStringTable strings_;
};

extern TComboMenu* ComboMenuForm;

// An information box of the tool with an OK button.
void ComboInform(const QString& text);
