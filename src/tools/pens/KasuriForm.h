#pragma once
// The kasuri pen kind of the pen manager: the dialog that shapes a kasuri
// stroke (points per branch, branches, twigs, distance), owns the stroke's
// engine, takes the branches the designer draws on the design and drags of
// their control points, keeps the pen profile and the crayon settings, and
// applies the finished stroke with undo. Its companion tool window shows the
// pen picture for editing.
#include "foundation/core/StringTable.h"
#include "tools/pens/core/Kasuri.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;
class TMainImageForm;
class TPenManagerForm;
class TKasuriSubForm;
namespace platform {
class TDeviceContext;
}

class TKasuriForm : public QWidget {
    Q_OBJECT
public:
    // The pen manager whose pen size and colour the stroke takes, and the
    // design the stroke is drawn on.
    TKasuriForm(TPenManagerForm* owner, TMainImageForm* window);
    ~TKasuriForm() override;

    void InitForm(int pointCount, int branchCount);
    void ExitForm();
    // Stores the counts and starts a new, empty stroke.
    void SetCount(int pointCount, int branchCount, int twigCount);
    void OptionEnabled(bool on);
    // The tool palette's drawing, pattern repeat and text buttons on or off.
    void ToolButtonEnabled(bool on);
    // Applies the finished stroke (the apply buttons and Enter on the design).
    void Run();
    void Cancel();
    // A key pressed in the design window; true when it was used.
    bool iMainImageKeyDown(int key);

    bool CountsValid() const { return PointCount >= 3 && BranchCount >= 1 && TwigCount > 0; }
    bool AllPointsEntered() const { return PointCount * BranchCount == EnteredCount; }

    // --- entry on the design, called by the pen manager for this pen kind ---
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    void PathDrawMouseDownSet(int x, int y);
    void PathDrawMouseMoveSet(int x, int y);
    void PathDrawMouseUpSet(int x, int y);
    void FindPoint(int x, int y);
    void MovePoint(int x, int y, bool final);
    // Samples the branch just drawn into PointCount control points; false
    // drops it (too few mouse positions, or too short to sample).
    bool KasuriPathPointCalculate(int n);
    void AddPoints();
    void ChangeKasuriPoints(bool final);
    void MoveKasuriPoint(int index, bool final);
    void PaintLowerVector(platform::TDeviceContext* dc);
    void PaintUpperVector(platform::TDeviceContext* dc);

    // --- pen profile and crayon ---
    void InitPenPoints();
    void DrawPen();
    void SetPenPoints();
    void SetPenColor();
    void MakeCrayonBitmap();
    void ChangeCrayonPen();
    void CrayonOptionEnabled(bool on);
    void penImageMouseDown(int x, int y);
    void penImageMouseMove(int x, int y);
    void penImageMouseUp(int x, int y);
    void rzcbCrayonClick();
    void rzseDensityChange();
    void tbrCrayonChange();
    void rzbtApplyPenClick();
    void sbPreviewClick();

    // The design the stroke belongs to (null once it closed).
    TMainImageForm* ImageForm() const { return imageForm_; }
    TKasuri* Kasuri() const { return kasuri_.get(); }
    const QImage& PenPicture() const { return penPicture_; }

    QSpinBox *rzsePointCount = nullptr, *rzseBranchCount = nullptr, *edTwigCount = nullptr, *edDistance = nullptr,
             *rzseDensity = nullptr;
    QSlider *tbrTwigs = nullptr, *trbDistance = nullptr, *tbrCrayon = nullptr;
    QLabel *lbPointCount = nullptr, *lbBranchCount = nullptr, *lbTwigCount = nullptr, *lbDistance = nullptr,
           *lbDensity = nullptr;
    QCheckBox* rzcbCrayon = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton *rzbtOK = nullptr, *rzbtCancel = nullptr;

    bool KasuriValid = false;
    bool ShowEditLine = false;
    bool NormalPen = true;
    int PointCount = 4, BranchCount = 1, TwigCount = 6, Distance = 2;
    int LineCount = 1;
    int EnteredCount = 0;
    int SelectedPenPoint = 0;
    bool PenPointDragging = false;
    int PenColorIndex = 0;
    int PenWidth = 1;
    std::array<QPoint, 4> PenPoints{};
    std::uint32_t PenColor = 0;  // blue lowest, then green, then red
    bool PointFound = false, PointDragging = false;
    int FoundPoint = 0;
    bool ReadyForStroke = false, StrokeDrawing = false, EditMode = false;
    std::vector<QPoint> StrokePoints;   // mouse positions of the branch being drawn
    std::vector<QPoint> SampledPoints;  // its control points, handed to the engine
    int CrayonLevel = 0, CrayonDabSize = 1;
    // The seed of the next crayon texture; tests fix it.
    std::uint32_t CrayonSeed = 1;

private:
    void BuildLayout();
    void SetTexts();
    void HookWindow(TMainImageForm* window);
    void UnhookWindow();
    void RepaintImage();
    void TwigsChange();
    void DistanceChange();
    void PointCountChange();
    void BranchCountChange();

    TPenManagerForm* manager_;
    TStringTable strings_;
    std::unique_ptr<TKasuri> kasuri_;
    QPointer<TMainImageForm> imageForm_;
    // The sub-panel where it opens: beside the pen manager, level with this dialog.
    void PlaceSubForm();
    QPointer<TKasuriSubForm> subForm_;
    QImage penPicture_;     // the master pen picture, 180 x 41
    QImage crayonPreview_;  // the crayon texture of the pen picture
    bool busy_ = false;     // a handler setting its own controls
};

// The pen picture's tool window: the profile edited with the mouse, Pen
// Apply, the crayon level and the stroke's apply and cancel.
class TKasuriSubForm : public QWidget {
    Q_OBJECT
public:
    TKasuriSubForm(TKasuriForm* dialog, QWidget* parent);
    // Shows the dialog's pen picture anew.
    void GetImage();

    QWidget* penImage = nullptr;
    QPushButton *rzbtApplyPen = nullptr, *rzbtOK = nullptr, *rzbtCancel = nullptr;
    QSlider* tbrCrayon = nullptr;

private:
    TKasuriForm* dialog_;
    TStringTable strings_;
};

// The dialog of the kasuri pen kind while it is chosen, else null.
extern TKasuriForm* KasuriForm;
