#pragma once
// The N3D mapping manager: a tree of the active design's N3D document (the
// picture, the display and the control-point sets), the commands on sets and
// .3d files, a new document, the simulation, and the pen and grid commands
// that edit the selected set's grids on the image.
#include "foundation/ToolWindow.h"
#include "mapping3d/N3DPatternForm.h"
#include "mapping3d/N3DSetTree.h"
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
class QTreeWidgetItem;
class TN3DPreviewImage;
class TNumEdit;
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
    void SwitchGridPen() override;
    // The menu follows the window when it closes itself.
    std::function<void()> OnMenuRefresh;
    // The program's open command, run by sbFile.
    std::function<void()> OnOpenFile;
    // The tool palette: its current tool's number, starting a tool by its
    // number, ending the current tool.
    std::function<int()> OnCurrentTool;
    std::function<void(int)> OnStartTool;
    std::function<void()> OnEndTool;

    void UpdateTreeView();
    void UpdateGB();
    // Set commands of the tree's pop-up, acting on tree position `position`.
    void pmAddClick();
    void pmDeleteClick(int position);
    void pmSaveT3CPClick(int position);
    void pmLoadT3CPClick();
    void sbNewClick();
    // A set dragged onto another set: whether the drop is taken, and the move.
    bool TreeViewDragOver(QTreeWidgetItem* target) const;
    void TreeViewDragDrop(QTreeWidgetItem* target);
    // Opens a file; a picture opened meanwhile becomes a new N3D document.
    void sbFileClick();
    void sbSimulationClick();
    // The document's edit mode from the mode buttons, the page and the pen setting.
    void SetGridPen();
    // False while the manager's grid editing owns the image's pointer.
    bool isDrawState() const;
    // Steps the selected set's current grid up or down, held within its grids.
    void udViewChangingEx(bool up);
    void edDensityKeyDown();
    void PageControlChange();
    void sbFixClick();
    // A click on the pattern's preview: the spot of the pattern pinned to the grid.
    void PreviewImageMouseDown(int x, int y);
    // The current grid's mapping colour from the palette's foreground colour.
    void spMappingColorMouseDown();
    void cbViewGridClick();
    // The palette window's foreground colour becomes the grid colour (focus: the focus colour).
    void stGridColorMouseDown(bool focus);

    TN3DSetTree* TreeView = nullptr;
    class QMenu* TreeViewPopupMenu = nullptr;
    QPushButton* sbNew = nullptr;
    QPushButton* sbFile = nullptr;
    QPushButton* sbSimulation = nullptr;
    class QGroupBox* gb3CP = nullptr;
    QLineEdit* edName = nullptr;
    QLabel* lbOrder = nullptr;
    // The horizontal up-down of the current grid: its down and up arrows.
    QWidget* udView = nullptr;
    class QToolButton* udViewDown = nullptr;
    class QToolButton* udViewUp = nullptr;
    // The four tool pages: the pen, the grids, the pattern, the layer settings.
    class QTabWidget* PageControl = nullptr;
    QWidget* TabSheetMain = nullptr;
    QWidget* TabSheetGrid = nullptr;
    QWidget* TabSheetPattern = nullptr;
    QWidget* TabSheetGridSimulation = nullptr;
    QButtonGroup* rgGrid = nullptr;
    TNumEdit* edDensity = nullptr;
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
    QPushButton* spMappingColor = nullptr;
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
    TN3DPreviewImage* PreviewImage = nullptr;
    // Where the fixing cross stands in the preview; -1 until one is drawn.
    int FixMarkX = -1;
    int FixMarkY = -1;
    std::unique_ptr<undodata> Undo;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool OpeningFile = false;
    bool TypingDensity = false;
    void BuildControls();
    void BuildTree(class QVBoxLayout* layout);
    // The layer boxes level with the tree's first three rows.
    void AlignLayerBoxes();
    class QVBoxLayout* layerBoxes_ = nullptr;
    void BuildSetFrame(class QVBoxLayout* layout);
    void BuildPages(class QVBoxLayout* layout);
    QWidget* BuildMainPage();
    QWidget* BuildGridPage();
    QWidget* BuildPatternPage();
    QWidget* BuildLayerPage();
    void ConnectGridCommands();
    void ConnectViewSettings();
    // Shows the selected set's grids over the image after every paint (or not).
    void SetGridHook(bool on);
    void TreeViewClick();
    void TreeViewPopup(const QPoint& at);
    // The edit mode of the pen item on a selected, active set.
    void SetPenMode(TN3D& doc, int item);
    // The mode buttons of the grid page: `down` (or none) stays down, the rest go up.
    void ReleaseModeButtons(QPushButton* down = nullptr);
    // Ends the current tool unless it is the 3D mapping tool.
    void EndToolButMapping();
    // A grid command on the selected set: recorded for undo, then `edit`.
    void GridCommand(const std::function<void(T3CP&)>& edit);
    void UndoClick(bool redo);
    void LayerBoxClick(int layer, bool visible);
    void ShowDensity(int density);
    // Tree and buttons only without a selected set, the set's frame and pages with one.
    void ShowSetControls(bool shown);
    // The pattern page's preview of the current grid's group; false when it has none.
    bool DrawPreviewPattern();
    void ShowPatternManager(bool shown);
    void Repaint();
    // A colour shown as a swatch's background.
    static void SetSwatch(QPushButton* swatch, std::uint32_t colorRef);
    QString Text(int index, const char* fallback) const;
};

// Null until made by the start-up and after they are freed.
extern TN3DMappingForm* N3DMappingForm;

// The selected set of the active design's N3D document, null when none.
T3CP* SelectedN3DSet();
TN3D* ActiveN3D();
