#pragma once
// The scratch tool (tool 21): a small window with the angle, density, length
// and width of the scratch effect, kept in Scratch.ini between starts. Its
// button, or Enter in the design window, runs the effect over the selection
// (or the whole current layer) of the active design.
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"
#include "tools/pens/core/ScratchEffect.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;
class TMainImageForm;
struct TToolDescriptor;

class TScratchForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TScratchForm(QWidget* owner = nullptr);
    ~TScratchForm() override;

    void InitForm() override;
    bool ExitForm() override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;

    // Runs the effect on the active design (the button and Enter).
    void sbWarpClick();
    // The values of the four boxes.
    TScratchSettings Settings() const;
    // The seed of the next run (the run's random sequence); tests fix it.
    std::uint32_t Seed = 0;

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QSpinBox *RxAngle = nullptr, *RxDensity = nullptr, *RxLength = nullptr, *RxWidth = nullptr;
    QPushButton* sbWarp = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The effect on the current bitmap; `layer`: its layer mask takes the rectangle as painted.
    void Warp(TMainImageForm& w, bool layer);
    QString IniPath() const;
    TStringTable strings_;
};

extern TScratchForm* ScratchForm;

// The scratch tool (tool 21) as the palette starts it.
TToolDescriptor ScratchTool();
