#pragma once
// The move and copy tool (tool 2): the selection of the active design is
// lifted into a floating image (plain, mirrored top to bottom or left to
// right, or turned by 180 degrees) that follows the pointer, shown exactly as
// a placement will write it; a click places it as a copy, or as a move that
// clears the source and takes the selection along. Every placement is one
// undo step.
#include "tools/pens/DesignLineOwner.h"
#include "foundation/core/StringTable.h"
#include "platform/PixelTypes.h"
#include "platform/Region.h"
#include "shell/core/ToolProtocol.h"
#include "tools/movecopy/core/BentImage.h"
#include "tools/movecopy/core/Expansion.h"
#include "tools/movecopy/core/FloatingPlacement.h"
#include "tools/movecopy/core/MoveCopyStatus.h"
#include "tools/movecopy/core/RotatedImage.h"
#include "tools/movecopy/core/RotationBackup.h"
#include "tools/pens/core/LineItr.h"
#include "tools/workarea/core/WorkAreaItr.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTimer;
class QLabel;
class QRadioButton;
class QToolButton;
class TMainImageForm;
class TUnionBitmap;
struct TToolDescriptor;

// The active design as the line iterators of a placement see it.
using TMoveCopyDesign = TDesignLineOwner;

class TMoveCopyForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TMoveCopyForm(QWidget* owner = nullptr);
    ~TMoveCopyForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    bool MouseUp(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void ExecuteHotKey(const QString& command) override;
    void MakeMenuHintByShortcut() override { MakeMenuHintByShortcut(!status.isMove()); }
    void PaletteMenuCommand(const QString& entry, int tag) override;
    // A save holds the stretched copy a rotation type stamped out of the file
    // and stamps it again once the save is over.
    void KeepUnconfirmed() override;
    void SaveEnded() override;
    // The stamped copy and the layer's pixels under it change places; false
    // (told) when they could not.
    bool SwapStampedPixels();

    // --- window ---
    void TypeClick(QAbstractButton* sender);
    void FunctionClick(QAbstractButton* sender);
    void MakeMenuHintByShortcut(bool copy);
    void ReadIni();
    void WriteIni();
    void InitRange();
    void DrawMousePoint(int anchorValue);
    void mpImageMouseDown(int x, int y);
    // The type button of a type, or null.
    QToolButton* TypeButton(int type) const;

    // --- input ---
    void MoveCopyMouseDown(int x, int y);
    void MoveCopyMouseMove(int x, int y);
    void iMainImageKeyDown(int& key, Qt::KeyboardModifiers shift);
    void iMainImageKeyUp(int& key, Qt::KeyboardModifiers shift);

    // --- the floating image and its placement (MoveCopyPlacing.cpp) ---
    bool SetMoveCopyImage(bool makeTransformed);
    bool CreateBitmaps(int width, int height);
    void DeleteBitmaps();
    bool SymmetryMouseDown(int x, int y);
    bool SymmetryMouseMove(int x, int y);
    void SetSymmetryRect(int x, int y);
    bool MakeSubBitmap(bool force);
    bool EraseWorkAreaIn();
    std::uint32_t CopyToImage();
    void SuperChange() override;

    // --- free rotation (MoveCopyRotate.cpp) ---
    void RotateMouseMove(int x, int y);
    void RotateMouseDown(int x, int y);
    void Trans_Data(int x, int y);
    void Rotate_Rect();
    void RotatingMirror_Rect();
    // The pointer rests: the turned (or mirrored) image is shown where it would stand.
    void MouseStopTimer();
    void RunData();
    bool MakeRotateImage();
    void btnRotateRunClick();
    void sbBeforeDegClick();
    void rzcbRotateChange();
    // The entry's angle in degrees; false when its text is no number.
    bool EntryDegrees(double& degrees) const;

    // --- bend (MoveCopyBend.cpp) ---
    void BendTypeClick(QAbstractButton* sender);
    void BendMouseMove(int x, int y, int pointerX, int pointerY);
    void BendMouseDown(int x, int y);
    void bend_locate();
    void MakeBendImage();
    bool bending_fan();
    bool bending_tube();
    bool new_mc_buf(MCWindow window);
    // The floating bitmaps at the bent size, filled by `make` through started
    // iterators (the mode: the display mode); a failure is shown and leaves none.
    bool MakeBentBitmaps(int width, int height, const char* function,
                         const std::function<void(WAItr&, WindowItr&, int)>& make);
    // Where the bent image stands on the design, for the preview when the pointer rests.
    QPoint BendCorner();
    // A new bend starts from the source's centre.
    void ResetBend();

    // --- expansion and the rotation backup (MoveCopyExpansion.cpp) ---
    void rzcbExpClick();
    // Shift held during the expansion drag keeps the source's proportions.
    void SetSquareExp(bool square) { squareExpansion = square; }
    void MakeExpNMImage(int x, int y);
    // The click that fixes the expansion rectangle at pointer (x, y).
    void ExpansionClick(int x, int y);
    bool ExpansionMakeBitmapRotate();
    // The same on a layer with a mask: the stamp keeps the layer mask itself.
    bool ExpansionMakeBitmapRotateLayer() { return ExpansionMakeBitmapRotate(); }
    bool MakeImage();
    bool BackUpBeforeRotate();
    void BackToBeforeRotate();

    // --- reflection (MoveCopyReflection.cpp) ---
    // The design shows a mirror reflection: the selection is read, and copies
    // are written, at its counterpart in the design.
    bool ReflectionOn() const;
    // The rectangle spanned by the counterparts of two corners.
    platform::TRegionRect MirroredRect(int left, int top, int right, int bottom) const;
    // While it lives, and reflection is on, the work area's rectangle and
    // srcWindow's are their counterparts (srcWindow keeps its size).
    class TSourceMirror {
    public:
        explicit TSourceMirror(TMoveCopyForm& form);
        ~TSourceMirror();
        TSourceMirror(const TSourceMirror&) = delete;
        TSourceMirror& operator=(const TSourceMirror&) = delete;
        bool Active() const { return active_; }

    private:
        TMoveCopyForm& form_;
        bool active_ = false;
        platform::TRegionRect keptArea_;
        MCWindow keptSource_;
    };

    // --- keyboard moves ---
    void MoveCopyKeyDown(int x, int y);
    void MoveCopyKeyMove(int x, int y);
    // The floating image (or the expansion) for the keyboard point.
    void MoveFloatingByKey(int x, int y);

    QRadioButton* rzrbCopy = nullptr;
    QRadioButton* rzrbMove = nullptr;
    QToolButton* rzmtbtNormal = nullptr;
    QToolButton* rzmtbtTBMirror = nullptr;
    QToolButton* rzmtbtLRMirror = nullptr;
    QToolButton* rzmtbtTBLRMirror = nullptr;
    QToolButton* rzmtbtRotate = nullptr;
    QToolButton* rzmtbtRotatingMirror = nullptr;
    QToolButton* rzmtbtBend = nullptr;
    QWidget* rzpnRotateBand = nullptr;
    QWidget* RotatePanel = nullptr;
    QWidget* BendPanel = nullptr;
    QToolButton* rzmtbtBendFan = nullptr;
    QToolButton* rzmtbtBendTube = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* rzcbRotate = nullptr;
    QToolButton* sbBeforeDeg = nullptr;
    QPushButton* btnRotateRun = nullptr;
    QCheckBox* rzcbRotatePreview = nullptr;
    QCheckBox* rzcbExp = nullptr;
    QTimer* MouseStop = nullptr;
    QLabel* mpImage = nullptr;

    // The state record.
    int lastX = -1, lastY = -1;
    int keyX = 0, keyY = 0;
    int anchorX = 0, anchorY = 0;
    QPoint lastScreenPos;
    int keyDX = 0, keyDY = 0;
    MCWindow srcWindow;
    MCWindow placeWindow;
    MCWindow bendWindow;
    // The bend: the point the drag is measured from and what the drag set.
    QPoint bendCentre;
    // The pointer (or keyboard point) of the last move that shaped a rotation.
    QPoint shapePointer;
    TBendDrag bend;
    bool axisLock = false;
    // The keyboard cross line: the design point it runs through, and whether it shows.
    int crossX = 0, crossY = 0;
    bool crossShown = false;
    int keyStepCount = 0;
    bool keyMode = false;
    bool keyPlaced = false;
    // A press of the plain or mirror types waits for its release: the
    // floating image is placed where the button comes up, so a copy carried
    // off its source by a drag never lands on the source at the press.
    bool placeOnRelease = false;
    QAbstractButton* lastTypeButton = nullptr;
    std::int8_t anchor = 5;
    QRect dirtyRect;
    QRect workAreaRect;
    // Free rotation: the angle (radians), the turned outline and the size of the rotated image.
    long double angle = 0;
    TRotationFrame frame;
    QSize rotatedSize;
    float beforeDegree = 0;
    bool frameShown = false;
    bool previewReady = false;
    // Expansion: the stretched rectangle while dragging, the one the click
    // fixed, the source before it (a move clears that) and the layer's area
    // kept under a stamped expansion of a rotation type.
    platform::TRegionRect expandPreviewRect;
    platform::TRegionRect expandRect;
    platform::TRegionRect expansionSourceRect;
    platform::TRegionRect rotateBackupRect;
    bool squareExpansion = false;
    bool expansionArmed = false;
    bool rotationApplied = false;
    // The next move clears expansionSourceRect: the selection was stretched since it was lifted.
    bool expansionSourcePending = false;
    MCStatus status;
    // A window run for another command (the navigator's turn by a measured
    // angle) leaves the user's MoveCopy.ini as it is.
    bool keepSettings = false;

    // The design the tool works on.
    TMainImageForm* Window() const { return design_.Window(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    QString Common(int index, const char* fallback) const;
    void BuildLayout();
    // The floating bitmaps as a window record (`srcWindow` with them set).
    std::unique_ptr<WAItr> MakeSourceIterator(const MCWindow& window);
    // The keyboard cross line through design point (x, y), and its removal.
    void ShowKeyCross(int x, int y);
    void HideKeyCross();
    // The corner of a plain or mirrored image moved onto the design's grid while snapping is on.
    void SnapCorner(int& x, int& y);
    // Places the shaped (turned or bent) image; a move takes the selection along.
    void PlaceShaped(int x, int y);
    // After a move's placement with the floating image's corner at (x, y):
    // the selection is the piece where it now stands, cut to the design.
    void TakeSelectionAlong(int x, int y);
    std::unique_ptr<WindowItr> MakeWindowIterator(const MCWindow& window);
    std::uint32_t Background24() const;
    void ShowError(const char* function, int line);
    // Where the floating image stands on the design (placeWindow).
    TFloatingSpan PlaceSpan() const;
    // The floating image of the selection as it is, for a rotation type that shaped it.
    void RebuildPlainImage();
    // The layer control's sub image and mask become copies of the floating bitmaps.
    bool CopyFloatingToShown();
    // The angle entry, its previous value and Run, enabled together.
    void EnableAngleControls(bool enable);
    // The rectangle of the rotation backup on the layer (its counterpart
    // while the design shows a reflection).
    QPoint BackupOrigin() const;

    TStringTable texts_;
    TStringTable common_;
    TMoveCopyDesign design_;
    QButtonGroup* typeGroup_ = nullptr;
    // The built floating image and its coverage mask (the layer control's
    // sub image shows them as a placement would write them).
    std::unique_ptr<TUnionBitmap> floatImage_;
    std::unique_ptr<TUnionBitmap> floatMask_;
    // The selection the floating image was lifted with, in the floating
    // image's own coordinates: wherever the piece goes, a move takes it along.
    platform::TRegion liftedShape_;
    std::array<platform::RGBQUAD, 256> paletteQuads_{};
    // The design's settings the shown image was last made for.
    struct TShownSettings {
        bool protect = false, maskMode = false;
        int displayMode = 1;
        bool operator==(const TShownSettings&) const = default;
    };
    TShownSettings shownSettings_;
    std::unique_ptr<TRotationBackup> rotateBackup_;
    bool started_ = false;
    bool ended_ = false;
    // A save under way holds the stamped expansion out of the layer.
    bool stampHeldOut_ = false;
};

extern TMoveCopyForm* MoveCopyForm;

TToolDescriptor MoveCopyTool();

// Turns the selection of the active design by `degrees` as the move and copy
// tool's Rotate and Run would, placing it about the selection's centre as a
// move: one undo step. Used for the navigator's angle measurement.
void TurnSelectionWithMoveCopy(TMainImageForm& window, double degrees);
