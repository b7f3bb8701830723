#pragma once
// The N3D mapping and pattern managers: made hidden at start, the mapping
// manager shown and hidden by View > N3D Manager. Their documents, trees and
// commands come with the N3D mapping work; until then the windows hold nothing.
#include "foundation/ToolWindow.h"
#include "mapping3d/core/N3DServices.h"

#include <functional>

class TN3DMappingForm : public TToolWindow, public TN3DManagers {
    Q_OBJECT
public:
    explicit TN3DMappingForm(QWidget* owner);
    ~TN3DMappingForm() override;

    // TN3DManagers: the design windows refresh and show it.
    void UpdateAll() override {}
    void ShowMapping() override;
    // The menu follows the window when it closes itself.
    std::function<void()> OnMenuRefresh;

protected:
    void closeEvent(QCloseEvent* event) override;
};

class TN3DPatternForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TN3DPatternForm(QWidget* owner);
    ~TN3DPatternForm() override;
};

// Null until made by the start-up and after they are freed.
extern TN3DMappingForm* N3DMappingForm;
extern TN3DPatternForm* N3DPatternForm;
