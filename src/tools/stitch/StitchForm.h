#pragma once
// The stitch tool's window (tool 17): up to three parallel stitch lines, each
// in its own kind (dashes, zigzag, bars, crosses, a plain line or none),
// placed with the mouse as straight segments or as curves and painted with
// the current pen in the foreground colour. Dot, gap and the spaces between
// the lines count in pen widths.
//
// Files: StitchForm.cpp (window, texts, Stitch.ini, the spin edits, the kind
// and draw-type choices, keys), StitchPlacement.cpp (mouse presses and moves,
// the stitches into the design), StitchPreview.cpp (the preview over the
// image view), StitchTool.cpp (descriptor). The geometry is in core/.
#include "image/RunStep.h"
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"
#include "tools/stitch/core/StitchLines.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class TMainImageForm;
struct TToolDescriptor;
namespace platform {
class TDeviceContext;
}

class TStitchForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TStitchForm(QWidget* owner = nullptr);
    ~TStitchForm() override;

    // --- the tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& m) override;
    bool MouseMove(const TToolMouse& m) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override;
    bool ViewChange() override;

    // --- window, settings and choices (StitchForm.cpp) ---
    void ReadIniFile();
    void WriteIniFile();
    void iMainImageKeyDown(int key);
    void iMainImageKeyUp(int key);
    // Repaints the design's view, which also wipes any preview.
    void RepaintImage();
    void seSpaceChange(QSpinBox* sender);
    void seDotGapChange(QSpinBox* sender);
    // The kind combo of line `line` (0 to 2) changed.
    void StitchComboChange(int line);
    void SetStitchCombos();
    // Fills or hides line i's dot and gap controls for its kind.
    void ShowDotGap(int i);
    void rzcbDrawtype1Change();
    void rzcbDrawtype2Change();

    // --- placement and painting (StitchPlacement.cpp) ---
    void StitchMouseDown(int button, Qt::KeyboardModifiers shift, int X, int Y);
    void StitchMouseMove(int X, int Y);
    void calc_stitch_position(int x, int y);
    // The three lines of the current segments into the design.
    void tst_l(std::uint32_t colour);
    // The curve CurveStart, Bend, CurveEnd into the design.
    void dot_curve(std::uint32_t colour);
    // One pen line from SegFrom to SegTo into the design.
    void Line(std::uint32_t colour);

    // --- previews over the view (StitchPreview.cpp) ---
    void DrawTstLineLocate(QPoint start, QPoint end);
    void DrawTstCurveLocate(QPoint start, QPoint end, QPoint bend);

    // --- what the tool needs of the design and the pen ---
    TMainImageForm* Window() const;
    int PenWidth() const;
    bool MaskPainting() const;
    std::uint32_t ForegroundColour() const;
    // The foreground colour as the view shows it (for the preview pen).
    std::uint32_t ForegroundRgb() const;

    // --- state ---
    TStringTable StringTable;
    int PointCount = 0;
    TStitchState State;  // Space, Lines, DrawMode, DrawShape, ReverseSide
    std::array<int, 2>& Space = State.Space;
    std::array<TStitchLine, 3>& Lines = State.Lines;
    int& DrawMode = State.DrawMode;
    int& DrawShape = State.DrawShape;
    QPoint CurveStart, CurveEnd;
    // The undo step a continuous stroke stitches into.
    TRunStep ChainStep;
    bool ChainOnMask = false;  // the chain's step saved the image mask
    QPoint SegFrom, SegTo;
    QPoint Bend;
    bool AxisLock = false;
    int PreviewWidth = 0;
    std::uint32_t PreviewColour = 0;
    QRect PaintRect, NewRect, OldRect;  // image pixels, right and bottom inclusive
    // The last error shown (for tests and the log).
    QString LastMessage;

    // --- controls ---
    std::array<QGroupBox*, 3> gbLine{};
    std::array<QComboBox*, 3> StitchCombo{};
    std::array<QWidget*, 3> Panel{};
    std::array<QLabel*, 3> ImageDot{}, ImageGap{};
    std::array<QSpinBox*, 3> seDot{}, seGap{};
    std::array<QSpinBox*, 2> seSpace{};
    QLabel *Image7 = nullptr, *Image8 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox *rzcbDrawtype1 = nullptr, *rzcbDrawtype2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QString IniPath() const;
    // Opens the undo step of a stitch; false (reported) when it was refused.
    bool TakeUndoStep();
    // A continuous stroke's next segment goes into the step its start took:
    // only while no other step came after it (a selection dropped, an undo).
    bool ChainGoesOn() const;
    // The step just taken is the stroke's (a continuous one), or none is.
    void KeepChainStep(bool chain);
    // The step a segment is stitched in: the chain's while it goes on (a
    // change within it, marked all the same), else one of its own, kept as
    // the chain's when `chain`. False when none could be taken.
    bool StepForSegment(bool chain);
    // The repeat display and the window's listeners follow the edit.
    void EditDone();
    // Paints the pieces of the preview into the view's off-screen copy whose
    // top left shows image point (ox, oy); the pieces' boxes join NewRect.
    void PaintPreviewPieces(platform::TDeviceContext* dc, int ox, int oy, const std::vector<TStitchPiece>& pieces);
    // Repaints PaintRect with `pieces` computed in the view's callback.
    void ShowPreview(const std::function<std::vector<TStitchPiece>()>& pieces);
};

inline TDrawPoint ToDrawPoint(QPoint p) { return {p.x(), p.y()}; }

// The window while the tool runs, else null.
extern TStitchForm* StitchForm;

// The stitch tool (tool 17) as the palette starts it.
TToolDescriptor StitchTool();
