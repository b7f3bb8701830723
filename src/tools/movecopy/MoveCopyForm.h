#pragma once
// The move and copy tool (tool 2): the selection of the active design is
// lifted into a floating image (plain, mirrored top to bottom or left to
// right, or turned by 180 degrees) that follows the pointer, shown exactly as
// a placement will write it; a click places it as a copy, or as a move that
// clears the source and takes the selection along. Every placement is one
// undo step.
#include "foundation/core/StringTable.h"
#include "platform/PixelTypes.h"
#include "shell/core/ToolProtocol.h"
#include "tools/movecopy/core/FloatingPlacement.h"
#include "tools/movecopy/core/MoveCopyStatus.h"
#include "tools/movecopy/core/RotatedImage.h"
#include "tools/pens/core/LineItr.h"
#include "tools/workarea/core/WorkAreaItr.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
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
class TMoveCopyDesign : public TLineItrOwner {
public:
    void SetWindow(TMainImageForm* window);
    TMainImageForm* Window() const;
    TUnionBitmap* CurrentBitmap() override;
    TUnionBitmap* CurrentLayerMask() override;
    TUnionBitmap* WorkAreaMask() override;
    const TPalette* ProtectPalette() override;

private:
    QPointer<TMainImageForm> window_;
};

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
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void ExecuteHotKey(const QString& command) override;
    void MakeMenuHintByShortcut() override { MakeMenuHintByShortcut(!status.isMove()); }
    void PaletteMenuCommand(const QString& entry, int tag) override;

    // --- window ---
    void TypeClick(QAbstractButton* sender);
    void FunctionClick(QAbstractButton* sender);
    void MakeMenuHintByShortcut(bool copy);
    void ReadIni();
    void WriteIni();
    void InitRange();
    void DrawMousePoint(int anchorValue);
    void mpImageMouseDown(int x, int y);
    // The type button of a type (0 .. 3), or null.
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
    void SuperChange();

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

    // --- keyboard moves ---
    void MoveCopyKeyDown(int x, int y);
    void MoveCopyKeyMove(int x, int y);

    QRadioButton* rzrbCopy = nullptr;
    QRadioButton* rzrbMove = nullptr;
    QToolButton* rzmtbtNormal = nullptr;
    QToolButton* rzmtbtTBMirror = nullptr;
    QToolButton* rzmtbtLRMirror = nullptr;
    QToolButton* rzmtbtTBLRMirror = nullptr;
    QToolButton* rzmtbtRotate = nullptr;
    QToolButton* rzmtbtRotatingMirror = nullptr;
    QWidget* rzpnRotateBand = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* rzcbRotate = nullptr;
    QToolButton* sbBeforeDeg = nullptr;
    QPushButton* btnRotateRun = nullptr;
    QCheckBox* rzcbRotatePreview = nullptr;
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
    bool axisLock = false;
    int crossX = 0, crossY = 0;
    bool crossShown = false;
    int keyStepCount = 0;
    bool keyMode = false;
    bool keyPlaced = false;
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
    MCStatus status;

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
    std::unique_ptr<WindowItr> MakeWindowIterator(const MCWindow& window);
    std::uint32_t Background24() const;
    void ShowError(const char* function, int line);
    // Where the floating image stands on the design (placeWindow).
    TFloatingSpan PlaceSpan() const;
    // The floating image of the selection as it is, for a rotation type that shaped it.
    void RebuildPlainImage();
    // The layer control's sub image and mask become copies of the floating bitmaps.
    bool CopyFloatingToShown();

    TStringTable texts_;
    TStringTable common_;
    TMoveCopyDesign design_;
    QButtonGroup* typeGroup_ = nullptr;
    // The built floating image and its coverage mask (the layer control's
    // sub image shows them as a placement would write them).
    std::unique_ptr<TUnionBitmap> floatImage_;
    std::unique_ptr<TUnionBitmap> floatMask_;
    std::array<platform::RGBQUAD, 256> paletteQuads_{};
    // The design's settings the shown image was last made for.
    struct TShownSettings {
        bool protect = false, maskMode = false;
        int displayMode = 1;
        bool operator==(const TShownSettings&) const = default;
    };
    TShownSettings shownSettings_;
    bool started_ = false;
    bool ended_ = false;
};

extern TMoveCopyForm* MoveCopyForm;

TToolDescriptor MoveCopyTool();
