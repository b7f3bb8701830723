#pragma once
// The reproportion tool (tool 10). RECT rescales the selection into a new
// rectangle, typed in one of four units or dragged on the design (a press or
// Ctrl applies it, the arrow keys move its free edges); PULL moves the four
// corners of the selection's frame and draws the picture into the dragged
// quadrilateral; PERSP gives the picture a perspective along the X or the Y
// axis. The engines are tools/transform/core/RectRepro.h, ReproDrag.h and
// KeystoneMapping.h.
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"
#include "tools/transform/core/ReproDrag.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TMainImageForm;
class TNumEdit;
struct TToolDescriptor;

// What the tool is doing: the function and, for RECT, whether a press has applied it.
enum TReproMode : int { rmRect = 0, rmPull = 1, rmPerspX = 2, rmPerspY = 3, rmRectApplied = 4 };

class TReproForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TReproForm(QWidget* owner = nullptr);
    ~TReproForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void UnitChange() override { ShowSizes(); }
    void ExecuteHotKey(const QString& command) override;
    void MakeMenuHintByShortcut() override;
    void PaletteMenuCommand(const QString& entry, int tag) override;
    QMenu* PopupMenu() override { return ReproPopupMenu; }
    std::optional<int> ImageCursor() const override { return cursor_; }

    // --- the window ---
    void FunctionClick(QToolButton* sender);
    void SetRectangleMode();
    void SetPullMode();
    void SetPerspectiveXMode();
    void SetPerspectiveYMode();
    void ResetTarget();
    void HideSubImage();
    void ShowSizes();
    void ShowNewSize();
    void rzcbUnitChange();
    void rzmtInitClick();
    void PopupXClick(int tag);
    void PopupYClick(int tag);
    void ChangeAxis(QToolButton* sender);
    // Enter in an edit or on the design: the run of the function that is down.
    void EditKeyDown(QObject* sender);

    // --- RECT ---
    bool initWindowBitmap();
    void initSubBitmap();
    TReproSize SizeFromEdits() const;
    void rzbtnRectRunClick();
    // Applies TargetRect at NewWidth x NewHeight; false when nothing was changed.
    bool rect_repro();
    bool SetReproImage();
    void PreviewRun();
    void Preview();
    void SubMouseMove(int x, int y);
    void SubSquareMouseMove(int x, int y);
    // One step of the drag: the target, the edits and the stretched sub image.
    void ShowDragStep(const TReproDrag& drag);

    // --- PULL and PERSP ---
    void PullMouseMove(int x, int y);
    void ToggleCornerSelection(int x, int y);
    void DrawCornerFrame();
    void rzbtnPullRunClick();
    void btnXRunClick();
    void AngleChange();
    void DistanceChange();
    void PullEdit(QObject* sender);

    // --- controls ---
    QToolButton* rzbtRect = nullptr;
    QToolButton* rzbtPull = nullptr;
    QToolButton* rzbtPersp = nullptr;
    QWidget* rzplRect = nullptr;
    QWidget* rzplPull = nullptr;
    QWidget* rzplPersp = nullptr;
    TNumEdit* nedXSize = nullptr;
    TNumEdit* nedYSize = nullptr;
    QLabel* lbXSize = nullptr;
    QLabel* lbYSize = nullptr;
    QComboBox* rzcbUnit = nullptr;
    QToolButton* rzmtInit = nullptr;
    QToolButton* rzmtLink = nullptr;
    QPushButton* rzbtnRectRun = nullptr;
    QPushButton* rzbtnPullRun = nullptr;
    QToolButton* rzmtXaxis = nullptr;
    QToolButton* rzmtYaxis = nullptr;
    TNumEdit* edAngle = nullptr;
    TNumEdit* edRatio = nullptr;
    QPushButton* rzbtnPerspRun = nullptr;
    QMenu* ReproPopupMenu = nullptr;
    QMenu* PopupXaxis = nullptr;
    QMenu* PopupYaxis = nullptr;

    // --- state ---
    TReproRect WindowRect;
    std::int32_t WindowWidth = 0, WindowHeight = 0;
    TReproPlane WindowImage, WindowMask;
    TReproRect TargetRect;
    std::int32_t NewWidth = 0, NewHeight = 0;
    std::int32_t PreviewWidth = 0, PreviewHeight = 0;
    std::int32_t Angle = 45;
    std::int32_t Distance = 0;
    TReproPoint CornerPoints[4];
    int SelectedCorner = 0;
    std::uint8_t XAxisDirection = 0, YAxisDirection = 0;
    int Mode = rmRect;
    TReproRect LastPreviewRect;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A click on a size edit selects its whole text; on the perspective's
    // edits a click gives the focus and a double click selects the text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    QString C(int index, const char* fallback) const;
    void BuildLayout();
    TMainImageForm* Window() const;
    // The layer, its masks and the design's background as the engines read them.
    bool ViewLayer(TReproLayer& layer);
    // The sub image's bitmaps become `picture` and `mask`, made `width` x
    // `height` (at least the planes' size); the rest shows the background.
    bool FillSubImage(const TReproPlane& picture, const TReproPlane& mask, std::int32_t width, std::int32_t height);
    void RepaintUnion(const TReproRect& r);
    void FocusDesign();
    void SetCornersFromWindow();
    void PerspectiveDefaults(int mode);
    void SetAxisGlyphs();

    TStringTable texts_;
    TStringTable common_;
    std::optional<int> cursor_;
    bool started_ = false;
    // The Ctrl key went down alone: it applies the rectangle when it comes up
    // with no key between (Ctrl+Z and the other chords are no apply).
    bool controlAlone_ = false;
    bool linking_ = false;
    bool protected_[256] = {};
    int xAxisTag_ = 0, yAxisTag_ = 0;
};

TToolDescriptor ReproportionTool();

// One undo step over the window around a pull or perspective run. A run that
// fails may have written part of its result: the step puts back what it
// wrote and goes, and the failure is shown.
bool RunReproUndoable(TMainImageForm& w, const TReproLayer& layer, const TReproRect& window, const char* function,
                      const std::function<bool(const TReproLayer&)>& run);
