#pragma once
// The pattern repeat tool (tool 25): paints the active design with a motif,
// the part of the current layer inside the selection when the tool starts.
// REGULAR tiles the motif through the free pen from a movable origin,
// Irregular lays random motif colours through the free pen, SPRAY stamps
// whole motifs along a path drawn in one of seven shapes.
#include "foundation/core/StringTable.h"
#include "image/layers/ToolPenStroke.h"
#include "shell/core/PenServices.h"
#include "shell/core/ToolProtocol.h"
#include "tools/pens/core/PenShapeTable.h"
#include "tools/pattern/core/MotifImage.h"
#include "tools/pattern/core/MotifStamp.h"
#include "tools/pattern/core/PatternSpans.h"
#include "tools/pattern/core/SprayPlacement.h"

#include <QPoint>
#include <QWidget>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class TMainImageForm;
class TNumEdit;
struct TToolDescriptor;

class TPatternRepeatForm : public QWidget, public ITool, public TPointPressureHook {
    Q_OBJECT
public:
    explicit TPatternRepeatForm(QWidget* owner = nullptr);
    ~TPatternRepeatForm() override;

    // --- the tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    bool MouseUp(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void UnitChange() override;
    void PaletteMenuCommand(const QString& entry, int tag) override;
    QMenu* PopupMenu() override { return Popup; }

    // --- functions and settings (PatternRepeatForm.cpp) ---
    void FunctionClick();
    void InitFunction();
    void FreeFunctionData();
    void ReadIni();
    void WriteIni();
    void UnitChangeTo(int unit);
    void EditDotChange();
    void EditCountChange();
    void rzckComboDirectionChange();
    void rzckShapeChange();
    void rzckContinuousClick();
    void rzbtnRunClick();
    bool SetStartPoint(int x, int y);
    // The span writer the design window calls while REGULAR or Irregular paints.
    void SetHLine(int x, int y, int count);
    // The pen manager's point hook while the tool is open: the pattern pens
    // lay the Normal and Crayon dabs (PatternRepeatPens.cpp).
    void PointPressure(int x, int y, int width, std::uint32_t value) override;

    // --- SPRAY paths (PatternRepeatPaths.cpp) ---
    void ImageSprayMouseDown(int x, int y);
    void ImageSprayMouseMove(int x, int y, bool held);
    void ImageSprayMouseUp(int x, int y);
    void ImageSprayFreeLineMouseUp(int x, int y);
    void DrawShape(const TShapeRect& r);
    // The Curve shape from its start C through the bend A to its end B.
    void DrawCurve(QPoint A, QPoint B, QPoint C);
    int GetLimitDot();
    void ClearPathLists();

    // --- stamping (PatternRepeatStamp.cpp) ---
    void ImageSpray();
    // One stamp: false when it stopped the run (a full palette in Overlap).
    // One stamp at (x1, y1), turned to the direction towards (x2, y2).
    void PutImage(int x1, int y1, int x2, int y2);
    bool DrawImage(int angle, int x, int y);

    // --- state ---
    TMotifImage MotifBitmap;    // pixels outside the selection: index 0, or TransparentColor
    TMotifImage PatternBitmap;  // the motif turned by the Direction setting
    TMotifImage PatternOpaque;  // its opaque bytes, for laying full-colour spans
    TMotifImage PatternMask;    // REGULAR on indexed designs: the selection at motif size
    std::vector<std::uint8_t> MotifColors;  // Irregular: indices used inside the selection
    std::uint32_t TransparentColor = 0;
    QPoint MotifOrigin, MotifSize;
    QPoint AnchorOffset;
    bool AnchorPending = false;
    int FunctionIndex = 0;
    int ShapeIndex = 0, PositionIndex = 0;
    int UnitMode = 1;
    int ValueDot = 80, ValueDeg = 4, ValueCount = 3;
    std::vector<QPoint> PathPoints;
    std::vector<TPlacePoint> PlaceList;
    bool Drawing = false, Held = false;
    TShapeRect ShapeRect;
    QPoint LastPoint, CurvePoint1, CurvePoint2;
    int ClickCount = 0;
    double CarriedLength = 0;
    // Continuous curves: the placements and feedback points of the fixed segments.
    int KeptPlaces = 0, KeptFeedback = 0;
    bool OverLapFlag = false;
    bool HasMotif = false;
    // The seed of the Irregular colours; tests fix it.
    std::uint32_t Seed = 1;

    // --- controls ---
    QToolButton *rzRegular = nullptr, *rzIrregular = nullptr, *rzImgSpray = nullptr;
    QWidget *PanelRegular = nullptr, *PanelImg = nullptr;
    QLabel *lbDirection = nullptr, *lbShape = nullptr, *PreviewImage = nullptr;
    QComboBox *rzckComboDirection = nullptr, *rzckShape = nullptr, *rzckPosition = nullptr;
    QToolButton* rzbtnSelectPos = nullptr;
    TNumEdit *EditDot = nullptr, *EditCount = nullptr;
    QRadioButton *rzckUnit = nullptr, *rzckCount = nullptr;
    QCheckBox* rzckContinuous = nullptr;
    QPushButton* rzbtnRun = nullptr;
    QMenu* Popup = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool TakeMotif(TMainImageForm& w);
    void PreviewImageDraw();
    QString IniPath() const;
    TMainImageForm* Window() const;
    TStringTable strings_;
    TToolPenStroke spans_{[this](int x, int y, int count) { SetHLine(x, y, count); }};
    TStrokeRandom random_{1};
    TPenShapeTable footprints_;
    bool hooked_ = false;  // the pen manager's point hook is this window's
    TPlacedMotif stamp_;  // the turned motif of the latest stamp
    int stampAngle_ = 0, stampPosition_ = 0;
    bool stampValid_ = false;
    std::vector<std::uint8_t> selection_;  // the selection at motif size, one byte a pixel
    bool building_ = false;               // controls being filled: their handlers wait
};

extern TPatternRepeatForm* PatternRepeatForm;

// The pattern repeat tool (tool 25) as the palette starts it.
TToolDescriptor PatternRepeatTool();
