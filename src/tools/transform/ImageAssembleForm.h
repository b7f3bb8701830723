#pragma once
// The image assembly tool (tool 33). Range Modify: a selection is made, four
// points are placed (0 and 2 mark a segment of the picture, 1 and 3 where it
// must go) and Run carries the selection so that the first segment lies on
// the second. Grid Modify: a rectangle is selected, a grid laid over it by
// clicks (Shift+click for a horizontal line), its nodes dragged, and Run
// warps every cell of the picture into its moved quadrilateral. While the
// user selects, the input goes to the selection controller the window owns.
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"
#include "tools/transform/core/Lattice.h"
#include "tools/workarea/core/WorkAreaMenu.h"

#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TMainImageForm;
struct TToolDescriptor;

namespace platform {
class TDeviceContext;
}

enum TAssembleMode : int { modeRange = 0, modeGrid = 1 };
enum TAssembleStep : int { stepNone = 0, stepWorkArea = 1, stepSetPoints = 2, stepSetGrid = 3, stepModifyGrid = 4 };

class TImageAssembleForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TImageAssembleForm(QWidget* owner = nullptr);
    ~TImageAssembleForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    bool MouseUp(const TToolMouse& mouse) override;
    void MouseLeave() override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override;
    std::optional<int> ImageCursor() const override { return cursor_; }

    // --- the window ---
    void Init();
    void ModeClick();
    void WorkAreaClick(QToolButton* button);
    void SetPointsClick();
    void SetGridClick();
    void ModifyGridClick();
    void RunClick();
    void ShowToolButton();
    void ResetPoints();
    int GetIndexOfSelectedPoint(int x, int y) const;
    void DrawLine(platform::TDeviceContext* dc);
    void DrawPointLine(platform::TDeviceContext* dc);

    // --- the runs ---
    // Range Modify: false when nothing was changed.
    bool RotateWorkArea();
    // Grid Modify: one undo step, all cells or none.
    bool RunLattice();

    QToolButton* rzbtIAMerge = nullptr;
    QToolButton* rzbtIARepeat = nullptr;
    QWidget* pnAssemble = nullptr;
    QWidget* pnMerge = nullptr;
    QWidget* pnRepeat = nullptr;
    QStackedWidget* modePages_ = nullptr;  // pnMerge or pnRepeat, by the mode
    QToolButton* rzbtIASetWorkArea = nullptr;
    QCheckBox* rzchbIASetPoints = nullptr;
    QToolButton* rzbtIAWorkArea = nullptr;
    QToolButton* rzbtIASetGrid = nullptr;
    QToolButton* rzbtIAModifyGrid = nullptr;
    QPushButton* rzbtRun = nullptr;

    int step = stepNone;
    int mode = modeRange;
    std::unique_ptr<TWorkAreaMenu> workAreaMenu;
    int pointCount = 0;
    int pointLimit = 4;
    int selectedPoint = -1;
    QPoint points[4];
    TLattice lattice;
    double sourceAngle = 0, targetAngle = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    void BuildLayout();
    void Repaint();
    // The grid buttons are one group that may be all up: pressing one raises the others.
    void PressOnly(QToolButton* pressed);

    TStringTable texts_;
    QButtonGroup* modeGroup_ = nullptr;
    std::optional<int> cursor_;
    bool started_ = false;
};

TToolDescriptor ImageAssembleTool();
