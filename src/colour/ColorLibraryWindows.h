#pragma once
// The colour chart, the colour library and the user colour library windows:
// made at start and not shown. Their colour books, charts and user libraries
// come with the colour library work; until then the windows hold nothing.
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

class TUserColorLibForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TUserColorLibForm(QWidget* owner);
    ~TUserColorLibForm() override;
    // After a design is loaded: its entries flagged as library colours checked
    // against the user colour libraries (none are open yet).
    void CheckPaletteLibraryColors(TPalette& palette) {}
};

// Null until made by the start-up and after they are freed.
extern TColorChartForm* ColorChartForm;
extern TColorLibraryForm* ColorLibraryForm;
extern TUserColorLibForm* UserColorLibForm;
