#pragma once
// The fill tool (tool 11): a click fills one colour area of the active
// design, or the areas of several chosen colours, with one colour, with new
// colours of the foreground's hue, or with a pattern tiled or turned about
// the click; optionally sprayed through an airbrush nozzle, kept to and
// spread over the design's repeat. Mouse presses and moves on the design
// come from the tool palette; the fill itself is the engine of core/.
#include "foundation/core/RandomTable.h"
#include "foundation/core/StringTable.h"
#include "shell/core/ToolDescriptor.h"
#include "platform/PixelTypes.h"
#include "tools/fill/core/FillEngine.h"
#include "tools/fill/core/PatternPreview.h"
#include "tools/fill/core/RotationAngle.h"

#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class TColorSelector;
class TFillLibraryPick;
class TMainImageForm;
class TPalette;
class TSvLayerImage;
class TUnionBitmap;

// Where a pattern run from the library window comes from: the library pick
// hands the fill window the picked design and its colours through this, then
// calls TFillForm::LibraryPatternPicked.
class IFillLibraryPattern {
public:
    virtual ~IFillLibraryPattern() = default;
    // The picked pattern's picture, null when nothing is picked, and its colours.
    virtual TUnionBitmap* PickedPattern() = 0;
    virtual const TPalette* PickedPalette() = 0;
};

class TFillForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TFillForm(QWidget* owner = nullptr);
    ~TFillForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    bool ViewChange() override;
    void ChoiceColor(int index, std::uint32_t colour) override;
    void ExecuteHotKey(const QString& command) override;
    void SelectionReleased() override { ReselectFillMode(); }
    void PaletteMenuCommand(const QString& entry, int tag) override;
    QMenu* PopupMenu() override { return FillPopupMenu; }

    // --- presses and moves on the design ---
    void FillMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y);
    void FillMouseMove(int x, int y, Qt::KeyboardModifiers shift);
    void Color_Fill();
    void SelectColor(int index);

    // --- modes ---
    void rzbitbtnSingleSingleClick();
    void rzbitbtnSinglePatternClick();
    void rzbitbtnMultiSingleClick();
    void rzbitbtnMultiPatternClick();
    void rzbitbtnMultiMultiClick();
    void rzcbSelectColorClick();
    void rzcbRotateClick();
    void rzpgctrlFillChange(int page);
    void SelectSingleToSingle();
    void SelectSingleToPattern(bool rotate);
    void SelectMultiToSingle();
    void SelectMultiToPattern(bool rotate);
    void SelectMultiToMulti();
    void StoS1Click(int tag);
    void ReselectFillMode();
    void ResetFillState();
    void RunPattern(bool rotate);
    void RunPatternForLib(bool rotate);
    // The library window's pattern pick: its pattern becomes the fill's.
    void LibraryPatternPicked();
    // The pattern run the callers choose: the library's when one is picked.
    void RunPatternFor(bool rotate);
    void sbNewClick();
    void sbAllClick();
    void sbBeforeClick();

    // --- pattern source, picture and previews ---
    void RefreshPatternList();
    void cbPatternChange(int index);
    void PatternImageMouseDown(int x, int y);
    void DrawMousePoint(int anchor);
    bool MakeFillImage(int angle);
    QPoint SImageLocation(int x, int y, long double angle) const;
    void CommonMouseMove(int x, int y);
    void ImageRectPaint();
    void MouseStopTimer();
    void MakeExpRMImage(int x, int y);
    // --- resized patterns ---
    void MakeExpNMImage(int x, int y, bool square = false);
    void SquareMakeExpNMImage(int x, int y) { MakeExpNMImage(x, y, true); }
    bool MergeBitmap();
    bool ExpMakeBitmap();
    void sbExpClick();
    void spExpEnter();
    void sbBeforeShapeClick();
    void RepeatView();

    // --- settings (Fill.ini) ---
    void ReadIni();
    void WriteIni();

    // State (see the fields of the tool window).
    int FillPage = 0;
    TFillKind FillKind = TFillKind::OneColour;
    bool AirOn = false;
    int AirDensity = 3, AirNozzle = 1;
    bool AutoRepeatColor = false;
    std::uint32_t FillColor = 0, FillColorAtPress = 0, PickColor = 0;
    QPoint SeedPoint;
    int BlockPickStage = 0;
    QRect BlockRect;
    bool FeedbackShown = false;
    std::array<std::uint8_t, 256> MultiColorMap{};
    // The last palette entry handed out; a fill whose source colours find no
    // room behind it is refused (the map making knows the room exactly, as
    // colours of equal new lightness share an entry).
    int UsedColorCount = 0;
    // Whether the chosen colours fit behind the used ones, as the mode was chosen.
    bool MultiCanAddColors = false;
    // Patterns.
    QRect PatternRect;
    QSize PatternSize;
    QPoint PatternOrigin;
    int PatternAnchor = 5;
    int RepeatType = 0;
    int RotateStage = 0;
    QPoint RotCenter, PlacePoint;
    long double RotateAngle = 0, BeforeAngle = 0;
    TRotatedFrame RotFrame;
    bool RotateShown = false;
    std::unique_ptr<TUnionBitmap> PatternImageBitmap;
    IFillLibraryPattern* LibraryPattern = nullptr;
    bool LibraryPicked = false;                    // a pick whose colours are not merged yet
    std::unique_ptr<TUnionBitmap> LibraryBitmap;  // the library pattern in the design's colours
    int PatternIndex = 0;               // the chosen capture of a full-colour design
    bool AngleFixed = false;            // an angle typed in the box is applied
    QPoint StopPoint;
    platform::RGBQUAD ImagePalette[256] = {};
    // The floating preview: the pattern with its hatch, its see-through mask,
    // the turned resized picture, and the rectangle last repainted.
    std::unique_ptr<TUnionBitmap> PreviewImage, PreviewMask, PreviewBitmap;
    TTileRect PatternRect2, ImageRect;
    // Resized patterns (right and bottom exclusive).
    bool ExpansionOn = false;
    int ExpansionStage = 0;
    QPoint ExpansionPoint;
    TTileRect ExpansionRect, ExpansionTarget, BeforeShape;

    // Controls.
    QTabWidget* rzpgctrlFill = nullptr;
    QToolButton *rzbitbtnSingleSingle = nullptr, *rzbitbtnSinglePattern = nullptr;
    QToolButton *rzbitbtnMultiSingle = nullptr, *rzbitbtnMultiPattern = nullptr, *rzbitbtnMultiMulti = nullptr;
    QFrame *SSColor = nullptr, *TSColor = nullptr, *TMColor = nullptr;
    QCheckBox *rzckAllArea = nullptr, *rzckMAllArea = nullptr, *rzcbSelectColor = nullptr;
    TColorSelector* Selector = nullptr;
    QToolButton *sbNew = nullptr, *sbAll = nullptr, *sbBlock = nullptr, *sbDelete = nullptr, *sbBefore = nullptr;
    QCheckBox* rzcbAir = nullptr;
    QSpinBox *spDensity = nullptr, *spNozzle = nullptr;
    QToolButton* sbAutoRep = nullptr;
    QWidget* rzpnPattern = nullptr;
    QLabel *PatternImage = nullptr, *MPatternImage = nullptr;
    QCheckBox* rzcbRotate = nullptr;
    QSpinBox *spDeg = nullptr, *spRange = nullptr;
    QToolButton* sbBeforeDeg = nullptr;
    QToolButton *sbExp = nullptr, *sbBeforeShape = nullptr;
    QSpinBox* spExp = nullptr;
    QComboBox* cbPattern = nullptr;
    QComboBox* cbRepeatType = nullptr;
    QTimer* MouseStop = nullptr;
    QMenu* FillPopupMenu = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    // Why a pattern fill is off without a work area.
    QString NeedsWorkArea() const;
    void BuildControls();
    void ShowPageWith(int page, QToolButton* button);
    TMainImageForm* Active() const;
    int Bits() const;
    std::uint32_t PixelAt(int x, int y) const;
    void ShowColour(QFrame* panel, std::uint32_t colour);
    std::uint32_t PanelColour(std::uint32_t colour) const;
    void TakeFillColour(QFrame* panel);
    bool HasSelection() const;
    void PickInto(int index, bool remove);
    void PatternMouseDown(int button, int x, int y);
    void PatternMouseMove(int x, int y, Qt::KeyboardModifiers shift);
    void ShowRotatedFrame();
    // PatternImageBitmap := the PatternRect block of `source`.
    bool MakePatternBitmap(TUnionBitmap& source);
    // Where the pattern's pixels come from: 8 bits the library pattern or the
    // layer, 24 bits the chosen capture (null when the index names none).
    TUnionBitmap* PatternSource() const;
    // `source`'s rectangle resampled to a new bitmap of `size`.
    std::unique_ptr<TUnionBitmap> Resampled(TUnionBitmap& source, const TTileRect& from, QSize size) const;
    TSeeThrough SeeThrough() const;
    TSvLayerImage* View() const;
    void HideFloating();
    void PreviewFailed(const char* where, int line);
    // Ends the turning outline and takes the angle from (x, y) unless it is fixed.
    bool patternfill_image_rotate(int x, int y);
    static int Degrees(long double angle);
    void PatternFillAt(int x, int y);
    void TakePickColor(int x, int y);
    void SetPatternButtons(bool rotate);
    void StartPatternRun(bool rotate, bool eight);
    void EndPatternRun(bool rotate);
    std::uint32_t MultifillColorMaking(TUnionBitmap& layer, std::array<std::uint8_t, 256>& map);
    // The palette window and the layer show the design's palette after new entries.
    void ShowNewColours(int usedColours);
    bool MergeLibraryPattern(TUnionBitmap& picked);
    QString IniPath() const;

    TStringTable strings_;
    TSelvanRandom random_{360};
    std::unique_ptr<TFillLibraryPick> libraryPick_;  // the library window's last pick
};

TToolDescriptor FillTool();
