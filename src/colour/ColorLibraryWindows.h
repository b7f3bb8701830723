#pragma once
// The colour chart, the colour library and the user colour library windows:
// made at start and not shown until the palette window asks for them.
#include "colour/PaletteHost.h"
#include "colour/UserColorLibForm.h"
#include "foundation/ToolWindow.h"

class TPalette;

class TColorChartForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TColorChartForm(QWidget* owner);
    ~TColorChartForm() override;
};

class TColorLibraryForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TColorLibraryForm(QWidget* owner);
    ~TColorLibraryForm() override;
    // Shows the chosen colour in the current colour table (none shown yet).
    void View() {}
};

// Null until made by the start-up and after they are freed.
extern TColorChartForm* ColorChartForm;
extern TColorLibraryForm* ColorLibraryForm;
extern TUserColorLibForm* UserColorLibForm;

// What the palette window asks of the library windows, answered by the
// long-lived windows above through their globals.
TColorLibraryWindows& LibraryWindowsOfMainWindow();
