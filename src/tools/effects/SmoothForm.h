#pragma once
// The smoothing tool (tool 20) of 256-colour designs: a bound (2 to 9, the
// size of the square that decides) and a type. A left press on the design
// smooths, as one undo step, the selected pixels of the pressed colour
// ("choose color"), the outline of the pressed colour's area ("choose area")
// or every selected pixel ("whole"). A right press offers the three types.
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"

#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;
class TMainImageForm;
struct TToolDescriptor;

class TSmoothForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TSmoothForm(QWidget* owner = nullptr);
    ~TSmoothForm() override;

    // Every start begins with "choose color".
    void ResetType();
    void SmoothMouseDown(int x, int y);

    bool MouseDown(const TToolMouse& mouse) override;
    QMenu* PopupMenu() override { return popup_; }
    void PaletteMenuCommand(const QString& entry, int tag) override;

    void seBoundChange();
    // The pop-up's three types (tags 0 to 2).
    void ChooseColor1Click(int tag);

    // The three smoothings on the active design; false when one failed
    // (the caller drops the step).
    bool win_smooth();
    bool whole_smooth();
    bool smooth();

    int Bound() const;
    int Type() const;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* seBound = nullptr;
    QComboBox* rzcbType = nullptr;
    QAction* ChooseColor1 = nullptr;
    QAction* ChooseArea1 = nullptr;
    QAction* Whole1 = nullptr;

    QPoint ClickPoint;
    std::uint8_t ClickColor = 0;
    std::array<std::uint8_t, 256> ChosenColors{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Majority smoothing of the selection, of the clicked colour only or of all.
    bool SelectionSmooth(bool onlyClickColor);
    TStringTable strings_;
    QMenu* popup_ = nullptr;
};

extern TSmoothForm* SmoothForm;

// The smoothing tool (tool 20) as the palette starts it.
TToolDescriptor SmoothTool();
