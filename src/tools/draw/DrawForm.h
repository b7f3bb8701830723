#pragma once
// The drawing tool's window (tool 9): straight and tapered lines, three-point
// curves, squares, rectangles, circles, ellipses, dotted shapes, continuous
// figures closed on their first point, outlines of one-colour areas and
// filled figures, with typed lengths, angles and sizes.
//
// Files: DrawForm.cpp (window, controls, settings, layout), DrawFormPress.cpp
// (mouse press and move: the entry of every shape), DrawFormShapes.cpp (the
// shapes into the design), DrawFormLocate.cpp (rubber bands painted over the
// image view, never into the design), DrawFormPoints.cpp (the point list,
// closing and filling figures, keys and hot keys), DrawTool.cpp (descriptor).
#include "image/RunStep.h"
#include "foundation/core/StringTable.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/draw/core/DrawSettings.h"
#include "tools/draw/core/DrawTypes.h"
#include "tools/draw/core/ShapePlacement.h"
#include "tools/draw/core/ShapeRaster.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QSpinBox;
class QToolButton;
class QPushButton;
class TMainImageForm;
class TNumEdit;
class TPenManagerForm;
class TUnionBitmap;
struct TTraceWorkspace;

// One entered point of a continuous figure, with the settings it was drawn with.
struct TBackupPointData {
    int X = 0, Y = 0;
    std::uint32_t Color = 0;
    int PenWidth = 1;
    int LineKind = 0;  // 0 solid, 1 dotted
    int DrawType = dtLine;
    TDotStyle Dots;
    int StartSize = 1, EndSize = 1;
    bool Taper = false;
    // A tapered point drawn with the pen manager's colour spread keeps the
    // spread (its ends and grade) instead of one colour.
    bool ColorSpread = false;
    int Grade = 0;
    std::uint8_t FirstColor = 0, SecondColor = 0;
    bool SpreadPoint() const { return ColorSpread && Taper; }
};

// What a rubber band paints, in image points: pen lines, ellipses and rectangles.
struct TDrawBand {
    std::vector<std::pair<QPoint, QPoint>> lines;
    std::vector<QRect> ellipses;
    std::vector<QRect> rectangles;
};

class TDrawForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TDrawForm(QWidget* owner = nullptr);
    ~TDrawForm() override;

    // --- the tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& m) override;
    bool MouseMove(const TToolMouse& m) override;
    bool MouseUp(const TToolMouse& m) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void ChoiceColor(int index, std::uint32_t colour) override;
    void UnitChange() override;
    void ExecuteHotKey(const QString& command) override;
    void MakeMenuHintByShortcut() override;
    void PaletteMenuCommand(const QString& entry, int tag) override;
    QMenu* PopupMenu() override;

    // --- window (DrawForm.cpp) ---
    void ReadIniFile();
    void WriteIniFile();
    void view();
    void FunctionClick(QToolButton* sender);
    void mnitmRectClick(int tag);
    void mnitmCircleClick(int tag);
    void lFillTypeClick();
    void lDotTypeClick();
    void TaperLabelClick();
    void StartSize_Change();
    // The items of the line type menu: separate or continuous lines.
    void mnitmSeparateClick(QAction* sender);
    void SetLineTypeGlyph(int mode);
    void CurveInputClick(int mode);
    bool EditMouseDown(TNumEdit* sender);
    void EditKeyDown(TNumEdit* sender, int key);
    // The edits' change handlers: a length, size or angle typed into an edit
    // governs the shape as soon as it changes; values the program writes do not.
    void editChange();
    void eLength1_Change(TNumEdit* sender);
    void ApplyDotInput();
    void InputNumber();
    void RepaintMainImage();
    void DrawMousePoint(int anchor);
    void MouseImage_MouseDown(int x, int y);

    // --- mouse (DrawFormPress.cpp) ---
    void DrawMouseDown(int X, int Y);
    // What a press gives each shape's own handler: the design, the pen's
    // colour and size (M is the size and the margin), the press moved to
    // the pen's anchor, and the kind of undo step the shape opens.
    struct TDrawPress {
        TMainImageForm* w;
        TUnionBitmap* bitmap;
        std::uint32_t colour;
        int W, M, X, Y;
        QPoint at;
        int undoKind;
    };
    // Each returns false when the press ended without a shape going on
    // (nothing drawn, a message shown).
    bool PressLine(const TDrawPress& p);
    bool PressCurve(const TDrawPress& p);
    bool PressRectangle(const TDrawPress& p);
    bool PressEllipse(const TDrawPress& p);
    bool PressOutline(const TDrawPress& p);
    // The step a segment goes into: a new one (mode 0) or the run's.
    bool PressUndo(const TDrawPress& p, int mode);
    void PressSegment(const TDrawPress& p);
    // A dotted style with no dot length: the message, and a run given up
    // when `lineReset`; true when so.
    bool ZeroDotLength(bool lineReset);
    void DrawMouseMove(int X, int Y);
    void ShowLengthAngle();
    void LenAng_check(int x, int y);

    // --- shapes (DrawFormShapes.cpp); mode 4 draws, 14 previews ---
    void Line(std::uint32_t colour);
    void TaperLine(int startSize, int endSize, double from, double to, std::uint32_t colour);
    void dot_line(int mode, int segment, TDotStyle dots, std::uint32_t colour);
    void fit_dot_line(int mode, int segment, TDotStyle dots, std::uint32_t colour);
    void square(int mode, std::uint32_t colour);
    void rectangle(int mode, std::uint32_t colour);
    // The four sides of a box with the pen: top, right, bottom, left.
    void DrawBoxSides(int x0, int y0, int x1, int y1, std::uint32_t colour);
    void FillSquare(int l, int t, int r, int b, std::uint32_t colour);
    void FillRectangle(int l, int t, int r, int b, std::uint32_t colour);
    void dotted_square(int mode, TDotStyle dots, std::uint32_t colour);
    void dotted_rectangle(int mode, TDotStyle dots, std::uint32_t colour);
    void circle(int mode, std::uint32_t colour);
    void ellipse(int mode, std::uint32_t colour);
    void dotted_circle(int mode, TDotStyle dots);
    void dotted_ellipse(int mode, TDotStyle dots);
    void curve(int mode, std::uint32_t colour);
    void TaperCurve(int mode, std::uint32_t colour);
    void dot_curve(int mode, TDotStyle dots, std::uint32_t colour);
    // Outline of the one-colour area under (x, y) (its mirror point when
    // `mirrored`); false when nothing was traced (the message shown).
    bool outline(int x, int y, bool mirrored);

    // --- rubber bands (DrawFormLocate.cpp) ---
    void DrawLineLocate(QPoint start, QPoint end);
    void DrawDotLineLocate(QPoint start, QPoint end);
    void DrawRectangleLocate(const QRect& r);
    void DrawDotRectangleLocate(const QRect& r);
    void DrawEllipseLocate(const QRect& r);
    void DrawCurveLocate(QPoint start, QPoint end, QPoint vertex);
    void DrawDotCurveLocate(QPoint start, QPoint end, QPoint vertex);
    // Takes the rubber band off the view.
    void ClearLocate();

    // --- point list and figures (DrawFormPoints.cpp) ---
    void AddPointList(int x, int y, std::uint32_t colour);
    void InitPointList();
    void rzbtFirstClick();
    // The line from the run's last point back to its first, filled when fill is on.
    void CloseToFirstPoint(std::uint32_t colour);
    void rzbtDeleteClick();
    void rzbtnLastCenterClick();
    // Fills the closed polygon of the point list (winding rule).
    void FillFigure(std::uint32_t colour);

    // --- what the shapes need of the design and the pen ---
    TMainImageForm* Window() const;
    TUnionBitmap* Bitmap() const;
    TPenManagerForm* Pens() const;
    // Hands the pen manager the routines through which this window follows the pen.
    void FollowPen(TPenManagerForm& pens);
    int PenSize() const;        // the pen's set width
    int CurrentWidth() const;   // the width with pressure
    bool MaskPainting() const;  // the pen manager's mask button
    std::uint32_t ForegroundColour() const;
    int ForegroundIndex() const;
    // Saves the undo step of a shape; false (reported) when the step was refused.
    bool SaveUndo(int kind);
    // The run goes on in its step while that is the history's latest; else
    // a new step is saved and becomes the run's. False when none could be opened.
    bool GoOnInRunStep(int kind);
    // After another step came between the run's step and now (or took it
    // back), the points listed so far lie in steps the run can no longer take
    // back: the part of the list Delete point draws again starts where the run
    // stands (OpenStepFrom).
    void EndListedPointsOfOvertakenStep();
    // The figure the run's open step holds: its first point, then the points
    // listed from OpenStepFrom on.
    std::vector<TBackupPointData> OpenStepPoints() const;
    int UndoKind() const;
    void RedrawRepeat();
    void ShowText80();
    void ShowLength(TNumEdit* edit, double pixels);
    // Pixel runs into the design through the window's pen writer (selection,
    // protected colours, layer mask and reflection limits apply); offsets in
    // image pixels. With `fromCanvas` the runs are where the shape lies on the
    // canvas, and while the mirror view is on they go to the working side's
    // place in the design, as the window's pen line maps its ends. False when
    // the rows could not be opened (reported).
    bool PaintRuns(const std::vector<TPixelRun>& runs, int dx, int dy, std::uint32_t colour, bool fromCanvas = true);
    // The same for runs handed over a row at a time by `produce`.
    bool PaintRows(const std::function<void(const TRowRuns&)>& produce, int dx, int dy, std::uint32_t colour,
                   bool fromCanvas);
    void RepaintDesign(const QRect& imageRect);

    // --- state (names as the window's code uses them) ---
    TStringTable StringTable;
    QPoint LastCircleCenter, LastEllipseCenter, FirstPoint;
    int NumAngle = 0, NumDiameter = 0, NumEllipseW = 0, NumEllipseH = 0, NumSquare = 0, NumRectW = 0, NumRectH = 0;
    int PlaceRadius = 0, PlaceHalfW = 0, PlaceHalfH = 0, PlaceSide = 0, PlaceW = 0, PlaceH = 0;
    int AngleInputReq = 0, LengthInputReq = 0, DotInputReq = 0;
    bool AxisLock = false, NumericInput = false, NumericApplied = false;
    int LineStarted = 0;
    double NumLength = 0.0;
    TDrawBox DotRect;
    bool BandShown = false, CurveStart = false;
    bool LengthEdited = false, AngleEdited = false;
    bool NoCircleCenter = true, NoEllipseCenter = true;
    int PenAnchor = 5;
    bool ShiftSquare = false;
    QPoint OutlineSeed;
    std::uint32_t OutlineColor = 0;
    int DrawState = 0;
    QPoint P1, P2, P3, DotStart, DotEnd;
    // The undo step a continuous run of lines or curves draws into.
    TRunStep RunStep;
    // Where the part of the point list the run's open step drew begins: its
    // first point listed at that index, or, past 0, where the run stood as
    // the step was taken after another had come between.
    std::size_t OpenStepFrom = 0;
    QPoint OpenStepStart;
    int DottedRun = 0;
    bool TaperOn = false;
    TDrawSettings Settings;  // DrawType, LineStyle, LineMode, CurveMode, CurveInput, FillOn
    std::unique_ptr<std::vector<TBackupPointData>> PointList;
    // The last message shown by the tool (for tests and the log).
    QString LastMessage;

    int& DrawType = Settings.DrawType;
    int& FillOn = Settings.FillOn;
    int& LineMode = Settings.LineMode;
    int& CurveMode = Settings.CurveMode;
    int& CurveInput = Settings.CurveInput;
    TLineStyle& Style(int type) { return Settings.LineStyle[size_t(type)]; }
    TLineStyle& CurrentStyle() { return Style(DrawType); }

    // --- controls ---
    QWidget *rzplMenu = nullptr, *rzpnlOption = nullptr, *rzpnlLength = nullptr, *rzpnlDot = nullptr,
            *rzpnlPressure = nullptr, *rzpnlButton = nullptr;
    QToolButton *sbLine = nullptr, *sbCurve = nullptr, *sbRect = nullptr, *sbEllip = nullptr, *sbOut = nullptr;
    QMenu *pumnRect = nullptr, *pumnEllip = nullptr, *pumnLType = nullptr, *DrawPopupMenu = nullptr;
    QAction *mnitmSeparate = nullptr, *mnitmContinuous = nullptr;
    int pumnRectTag = 0, pumnEllipTag = 0;
    QCheckBox *rzcbFill = nullptr, *rzcbDot = nullptr, *rzcbPressure = nullptr;
    QLabel *imgFill = nullptr, *MouseImage = nullptr, *Label1 = nullptr, *lLength = nullptr, *lAngle = nullptr,
           *lDotLength = nullptr, *lDotSpace = nullptr;
    QWidget* MousePanel = nullptr;
    QToolButton* rzbtnLType = nullptr;
    TNumEdit *eLength1 = nullptr, *eLength2 = nullptr, *eAngle = nullptr, *eDotLength = nullptr, *eDotSpace = nullptr;
    QSpinBox *StartSize = nullptr, *EndSize = nullptr;
    QPushButton *rzbtFirst = nullptr, *rzbtDelete = nullptr, *rzbtnLastCenter = nullptr;
    QToolButton *sbInputMode1 = nullptr, *sbInputMode2 = nullptr;

    // Where Draw.ini lives (the per-tool settings folder); tests point it elsewhere.
    static QString& SettingsFolder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // As tall as the panels shown.
    void FitHeight();
    void PlacePanels(const std::vector<QWidget*>& shown);
    void ShowBandShape(const TDrawBand& shape, QRect area);
    // A typed length (eLength1, eLength2) or angle (eAngle) governs the shape.
    void TakeTypedNumber(TNumEdit* sender);
    void TypedEditChanged(TNumEdit* sender);
    QRect bandArea_;  // image pixels of the rubber band on the view
    // The outline's bit planes, kept while the tool runs.
    std::unique_ptr<TTraceWorkspace> traceWorkspace_;
    bool inRepaint_ = false;
};

// The window while the tool runs, else null.
extern TDrawForm* DrawForm;

TToolDescriptor DrawTool();
