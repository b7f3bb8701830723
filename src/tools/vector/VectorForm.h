#pragma once
// TVectorForm: the floating tool window of vector drawing (tool 31). It holds
// the current vector tool and the attributes of new objects, shows the
// panel of the tool, and turns the design window's mouse, keys and wheel
// into calls of the one vector engine on the active design's vector layer.
//
// Files: VectorForm.cpp (window, start and end of vector mode, the tool
// protocol), VectorToolBar.cpp (the tool buttons and choosing a tool),
// VectorPanels.cpp (which panel shows, the control state), one file per
// panel (VectorDrawPanel.cpp, VectorEditPanel.cpp, VectorUndoPanel.cpp...),
// VectorMouse.cpp (mouse down, move and up, dispatched by tool group),
// VectorMouseDraw.cpp (the drawing tools' presses and feedback),
// VectorTool.cpp (descriptor). A new tool adds its button in
// VectorToolBar.cpp, its panel in a file of its own and its presses in a
// VectorMouse*.cpp of its own, called from the dispatch in VectorMouse.cpp.
#include "foundation/core/StringTable.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/vector/core/VectorToolCodes.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TMainImageForm;
class TNVector;
class TVecDraw;
class TVecData;
class TVectorEditLink;

class TVectorForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TVectorForm(QWidget* owner = nullptr);
    ~TVectorForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    bool MouseUp(const TToolMouse& mouse) override;
    void MouseLeave() override;
    void MouseEnter() override;
    void ExecuteHotKey(const QString& command) override;
    void MakeMenuHintByShortcut() override;

    // --- window (VectorForm.cpp) ---
    void FormCreate();
    void InitToolTags();
    void InitVectorMode(bool selectObjectEdit);
    // The active design's vector layer and the engine; null when there is none.
    TNVector* NVector() const;
    TVecDraw* Engine() const;
    TMainImageForm* Window() const;

    // --- tool bar (VectorToolBar.cpp) ---
    void DrawClick(QToolButton* sender);
    void PointMenuClick(QToolButton* sender);
    void sbUndoRedoClick();
    void sbObjectEditClick();
    void ObjectToolClick(QToolButton* sender);
    // Presses the button of `code` (a drop-down entry for square and circle) as the user does.
    void ChooseTool(int code);

    // --- panels (VectorPanels.cpp) ---
    void ShowToolPanel();
    void UpdateControls();
    // The selection summary the control state follows.
    TVectorSelection Selection() const;

    // --- draw panel (VectorDrawPanel.cpp) ---
    void PenComboBoxChange();
    void PenStyleComboBoxChange();
    // The attributes of new objects handed to the engine before it draws.
    void PreparePen();

    // --- mouse (VectorMouse.cpp, VectorMouseDraw.cpp) ---
    void iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y);
    void iMainImageMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void iMainImageMouseUp(int button, Qt::KeyboardModifiers shift, int x, int y);
    void DrawingMouseDown(Qt::KeyboardModifiers shift);
    void DrawingMouseMove(int x, int y);
    void ObjectMouseDown(Qt::KeyboardModifiers shift, int x, int y);
    void PointMouseDown(Qt::KeyboardModifiers shift, int x, int y);
    // Ends the object being drawn: the next press starts a new one.
    void ResetDrawing();

    // --- object tools (VectorObjectEdit.cpp) ---
    void AttachEditLink();
    void DetachEditLink();
    void ObjectMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void ObjectMouseUp(Qt::KeyboardModifiers shift, int x, int y);
    // The direct selection tool (VectorPointEdit.cpp).
    void PointMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void PointMouseUp(Qt::KeyboardModifiers shift, int x, int y);
    bool PointKeyDown(int key, Qt::KeyboardModifiers shift);
    void ObjectToolChosen(int code);
    bool ObjectHotKey(const QString& command);
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override;
    // A pick shows the object's smoothing and line width.
    void PickedObject(const TVecData& object);
    // The last mouse position of a drag of the selection; the fixed corner of
    // the rubber band, and whether one is being dragged.
    QPoint DragPoint, BandStart;
    bool Banding = false;
    // The rotation the mouse shows, whole degrees.
    double RotationDegrees = 0;
    std::unique_ptr<TVectorEditLink> EditLink;

    // --- object panels and pop-up (VectorObjectPanels.cpp) ---
    QWidget* BuildObjectPanel(TVectorPanel kind);
    void ShowObjectPopup();
    void RunOnSelection(const std::function<void(TVecDraw&)>& command);
    QLineEdit *eXSize = nullptr, *eYSize = nullptr, *eAngle = nullptr;

    // --- state ---
    int ToolGroup = 1;
    int ToolCode = vtLine;
    int LineMode = 1;          // 1 continuous line, 2 separate lines, 3 continuous tangent
    int PenStyle = 0;          // dash style of new objects
    double PenWidth = 2.0;     // line width of new objects
    int StartCapType = 0, EndCapType = 0;
    bool CapLine = false;
    bool ObjAntialiasing = true;
    bool MouseInside = false;
    bool JustPressed = false;
    bool ButtonDown = false;
    // The press points of the drawing tools: the first press (anchor), a
    // curve's segment end, the press as taken and the pointer.
    QPoint PressPoint, AnchorPoint, SegmentEndPoint, MousePoint;
    // Clicks taken on the object being drawn (0: the next press starts one).
    int CreateStep = 0;
    // The last shape preview shown.
    QRect ShapeFeedbackRect;
    // The numeric drawing entry holds a typed size.
    bool DataFixed = false, Data1Fixed = false, Data2Fixed = false;
    bool SpraySettingsChanged = false, TextSettingsChanged = false;
    // Z held: lines and curves keep to the horizontal or the vertical.
    bool ZKeyDown = false;

    // --- controls ---
    QWidget* VectorMenuPanel = nullptr;
    QWidget* RzSeparator = nullptr;
    std::map<TVectorPanel, QWidget*> Panels;
    std::map<int, QToolButton*> ToolButtons;   // by tool code
    QComboBox *PenComboBox = nullptr, *PenStyleComboBox = nullptr;
    QCheckBox *cbObjAntialiasing = nullptr, *cbFill = nullptr;
    QLabel *lbData1 = nullptr, *lbData2 = nullptr;
    QLineEdit *eData1 = nullptr, *eData2 = nullptr;
    QPushButton *btUndo = nullptr, *btRedo = nullptr;
    QPushButton* btTemp = nullptr;
    QComboBox* EditPenComboBox = nullptr;
    QCheckBox* cbObjAntialiasing2 = nullptr;

    TStringTable StringTable;  // section "Vector"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    void BuildToolBar();
    QToolButton* ToolButton(const char* name, int code, const QString& hint, int left);
    // The panels, each built by its own file.
    QWidget* BuildDrawPanel();
    QWidget* BuildEditPanel();
    QWidget* BuildUndoRedoPanel();
    QWidget* BuildPanel(TVectorPanel panel);
    // The placement rule: the panel under the separator, the window's height after it.
    void PlacePanel(QWidget* panel);
    void ApplyControlState(const TVectorControlState& state);
    void RepaintDesign();
    void LockPenManager(bool lock);
};

// The window while vector mode is on, else null.
extern TVectorForm* VectorForm;

TToolDescriptor VectorTool();
