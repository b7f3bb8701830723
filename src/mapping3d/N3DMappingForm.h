#pragma once
// The N3D mapping manager: a tree of the active design's N3D document (the
// picture, the display and the control-point sets), the commands on sets and
// .3d files, a new document, the simulation, and the pen and grid commands
// that edit the selected set's grids on the image.
#include "foundation/ToolWindow.h"
#include "mapping3d/core/N3DServices.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class undodata;
class T3CP;
class TN3D;

class TN3DMappingForm : public TToolWindow, public TN3DManagers {
    Q_OBJECT
public:
    explicit TN3DMappingForm(QWidget* owner);
    ~TN3DMappingForm() override;

    // TN3DManagers: the design windows refresh and show it, and hand it the
    // image's pointer events while an N3D document is active.
    void UpdateAll() override;
    void ShowMapping() override;
    bool iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y) override;
    bool iMainImageMouseMove(Qt::KeyboardModifiers shift, int x, int y) override;
    bool iMainImageMouseUp(int button, Qt::KeyboardModifiers shift, int x, int y) override;
    bool OpeningForN3D() const override { return OpeningFile; }
    // The menu follows the window when it closes itself.
    std::function<void()> OnMenuRefresh;
    // The program's open command, run by sbFile.
    std::function<void()> OnOpenFile;

    void UpdateTreeView();
    void UpdateGB();
    // Set commands of the tree's pop-up, acting on tree position `position`.
    void pmAddClick();
    void pmDeleteClick(int position);
    void pmSaveT3CPClick(int position);
    void pmLoadT3CPClick();
    void sbNewClick();
    // Opens a file; a picture opened meanwhile becomes a new N3D document.
    void sbFileClick();
    void sbSimulationClick();
    // The document's edit mode from the pen setting.
    void SetGridPen();

    QTreeWidget* TreeView = nullptr;
    class QMenu* TreeViewPopupMenu = nullptr;
    QPushButton* sbNew = nullptr;
    QPushButton* sbFile = nullptr;
    QPushButton* sbSimulation = nullptr;
    QButtonGroup* rgGrid = nullptr;
    QLineEdit* edName = nullptr;
    QLabel* lbOrder = nullptr;
    QSpinBox* edDensity = nullptr;
    QCheckBox* cbSimulation = nullptr;
    // What the image shows: the picture, the display and the colour-mask layer,
    // the selected set's grids; the set's transparent flag; the grid colours.
    QCheckBox* cbViewBase = nullptr;
    QCheckBox* cbViewDisplay = nullptr;
    QCheckBox* cbVisible = nullptr;
    QCheckBox* cbViewGrid = nullptr;
    QCheckBox* cbTransparent = nullptr;
    QPushButton* stGridColor = nullptr;
    QPushButton* stGridFocusColor = nullptr;
    // The current grid's mapping colour from the palette's foreground colour.
    QPushButton* spMappingColor = nullptr;
    void cbViewGridClick();
    // The palette window's foreground colour becomes the grid colour (focus: the focus colour).
    void stGridColorMouseDown(bool focus);
    QPushButton* sbAddGrid = nullptr;
    QPushButton* sbDeleteGrid = nullptr;
    QPushButton* sbHeightReset = nullptr;
    QPushButton* sbGridNormal = nullptr;
    QPushButton* sbGridInvert = nullptr;
    QPushButton* sbGridCopy = nullptr;
    QPushButton* sbFix = nullptr;
    QPushButton* sbGridSelect = nullptr;
    QPushButton* sbGridDeselect = nullptr;
    QPushButton* sbGridMove = nullptr;
    QPushButton* sbRotate = nullptr;
    QPushButton* sbIUndo = nullptr;
    QPushButton* sbRedo = nullptr;
    std::unique_ptr<undodata> Undo;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool OpeningFile = false;
    void BuildControls();
    void BuildViewControls(class QVBoxLayout* layout);
    // Shows the selected set's grids over the image after every paint (or not).
    void SetGridHook(bool on);
    void TreeViewClick();
    void TreeViewPopup(const QPoint& at);
    // A grid command on the selected set: recorded for undo, then `edit`.
    void GridCommand(const std::function<void(T3CP&)>& edit);
    void UndoClick(bool redo);
    void Repaint();
    QString Text(int index, const char* fallback) const;
};

class TN3DPatternForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TN3DPatternForm(QWidget* owner);
    ~TN3DPatternForm() override;

    // Refreshes the group list from the selected set.
    void UpdateAll();
    void sbNewGroupClick();
    // Loads a pattern picture into the selected group.
    void sbLoadClick();
    void sbDeleteGroupClick();
    // The selected set's current grid draws from the selected group.
    void sbApplyClick();

    class QListWidget* lbGroups = nullptr;
    QSpinBox* edXRatio = nullptr;
    QSpinBox* edYRatio = nullptr;

private:
    QString Text(int index, const char* fallback) const;
};

// Null until made by the start-up and after they are freed.
extern TN3DMappingForm* N3DMappingForm;
extern TN3DPatternForm* N3DPatternForm;

// The selected set of the active design's N3D document, null when none.
T3CP* SelectedN3DSet();
TN3D* ActiveN3D();
