#pragma once
// The controller of the selection tools: the gesture under way (shape, lasso,
// colour outline), its combination with the selection by Set, Addition or
// Subtraction, the undo panel, the commands and hot keys. It has no widgets:
// the tool window mirrors TWorkAreaOptions in its controls and is told of
// changes through OnChanged; the design is reached through the active
// IWorkAreaImageHost.
#include "tools/workarea/core/OutlineFill.h"
#include "tools/workarea/core/WorkAreaHost.h"

#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <vector>

enum TWorkAreaMode : int { wmShape = 0, wmIrregular = 1, wmOutline = 2 };
enum TWorkAreaKind : int {
    wkSquare = 0, wkRectangle = 1, wkCircle = 2, wkEllipse = 3,
    wkSurfaceMulti = 4, wkSurfaceSingle = 5, wkBorder = 6,
};

// The state of the tool window's controls that the gestures read and set.
struct TWorkAreaOptions {
    bool WindowExists = false;
    bool Set = true, Addition = false, Subtraction = false;
    bool AdditionEnabled = false, SubtractionEnabled = false;
    bool Similar = false, SimilarEnabled = true;
    int MagicMethod = 0;  // 0 RGB, 1 HLS
    int Tolerance = 5;    // 1..100
    bool Curve = false, CurveEnabled = false;
    bool LassoDeleteEnabled = false, LassoCloseEnabled = false;
    bool Position = false;                  // "Position" of the multi-colour panel
    bool PickOne = false, PickDelete = false;
    std::vector<int> Chosen;                // chosen palette indices, in order
    bool Stack = true, Swap = false, SwapEnabled = false;
    bool OffEnabled = false, UndoEnabled = true;
    int ShapeTag = 0, OutlineTag = 0;       // last chosen entries of the two drop-down menus
    QString SizeText;                       // the size label
    bool IsChosen(int index) const;
    void AddColour(int index);
    void DeleteColour(int index);
};

struct TLassoPoint {
    bool Curve = false;
    QPoint Point, Control;
};

class TWorkAreaMenu {
public:
    TWorkAreaMenu();

    // --- state (named as the gestures use them) ---
    int Mode = wmShape;
    int ShapeKind = wkRectangle;
    int ChangeCount = 0;
    bool FeedbackShown = false;
    QRect FeedbackRect;  // x1, y1 as top-left corner, x2, y2 as the other, unordered
    int LassoDrawState = -1;
    QPoint StartPoint, EndPoint;
    std::vector<TLassoPoint> PointList;
    std::uint32_t PickColor = 0;
    int ZKeyDown = 0;
    TColorBands Bands;
    bool ColorPicked = false;
    int MouseState = 0;
    bool BorderDone = true;

    TWorkAreaOptions Options;
    std::function<void()> OnChanged;  // the window refreshes its controls
    QString SettingsPath;             // window.ini
    QString CommonSizeLabel = QStringLiteral("Size");  // "Common" string 31
    QString ChangeLimitMessage;       // "Message" string 5

    // --- life ---
    void InitMenu();
    void ExitMenu();
    void InitItem(int mode);
    void ExitItem();

    // --- input (image pixel coordinates) ---
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {}
    // A shape's first corner is set and the second follows the pointer
    // until a click sets it (letting the button go sets nothing).
    bool RectangleOpen() const { return Mode == wmShape && MouseState == 11; }
    // `key` is a Qt key; keypad keys carry Qt::KeypadModifier.
    void KeyDown(int key, Qt::KeyboardModifiers shift);
    void KeyUp(int key);

    // --- kinds and modes ---
    void ChooseShapeKind(int kind);   // the shape drop-down entries
    void sbOutlineSurfaceSingleClick();
    void sbOutlineSurfaceMultiClick();
    void sbOutlineBorderClick();
    void CombineModeChanged();        // Set, Addition, Subtraction clicked
    // With the grid snap on, the far corner of a shape stops one pixel short of the grid line.
    void SnapCorrection();

    // --- lasso ---
    void sbIrreDeleteClick();
    void sbIrreCloseClick();
    void ClearLassoPoints();

    // --- multi-colour panel ---
    void sbOutlineNewClick();
    void sbOutlineAllClick();

    // --- selection ---
    void SetBitmapRegion();
    void MoveWorkArea(int direction);
    void WindowOff();
    void WindowFull();
    void InvertRegion();
    void TransformRegion();
    void bnRunClick();
    void RunUndoClick();

    // --- texts ---
    void ShowSize();
    QString FormatSize(int dx, int dy) const;
    void ExecuteHotKey(const QString& command);

    // The feedback of the gesture under way.
    void PaintFeedback(QPainter& painter, const TImageToControl& map);

private:
    void RectangleMouseDown(Qt::MouseButton button, int x, int y);
    void RectangleMouseMove(int x, int y);
    void IrregularMouseDown(Qt::MouseButton button, int x, int y);
    void IrregularMouseMove(Qt::MouseButtons buttons, int x, int y);
    void OutlineMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OutlineMouseMove(int x, int y);
    void StartSelection(bool dropAlways);
    void FinishSelection();
    void PickColours(const QRect& area, bool remove);
    void ApplyShape(const platform::TRegion& shape);  // combine rule A
    void CommonEnd();
    void CancelOutlineGesture();
    // A selection half made (a rectangle's first corner, lasso points, an
    // outline's band) is given up when a command sets the selection itself:
    // its feedback goes and the next press starts afresh, so leaving the tool
    // later does not drop the selection the command made. The undo record its
    // first press made stays, as for a gesture abandoned by a mode change.
    void AbandonGesture();
    void UpdateLassoButtons();
    void WADraw(int command);
    void SquareConstraint(QPoint& end) const;
    void Changed();
    // A selection made over several presses (a shape's two corners, the lasso's
    // points, a border's two clicks) has one step, opened at its first press;
    // the colours its Shift+clicks pick end in that step as it ends, so one
    // Ctrl+Z takes the selection and the picks back together.
    void OpenStepOverPresses();
    void EndStepOverPresses();

    platform::TRegionRect previousFeedback_{};
    std::uint64_t openStep_ = 0;  // the serial of that step while it stands open
    bool feedbackKnown_ = false;
};

// Drops the selection of the active design and repaints where it was.
void ResetBitmapRegion();
// The Z key's constraint of a lasso point relative to the last point.
QPoint ZConstraint(QPoint point, QPoint reference);
// The region of a closed lasso (curves as cubic segments, alternate fill).
// Points left of or above the image move to 0, in the list itself.
platform::TRegion LassoRegion(std::vector<TLassoPoint>& points);
