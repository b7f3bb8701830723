#pragma once
// The multi colour-way view of the colour combination tool: the design large
// through the view's own palette (zoom box, zoom track bar and scroll bars),
// the design's used colours as chips below, of which the designer chooses
// the ones to combine, and on the left a column of small images, one for each
// colourway the designer kept. A run of the tool shows its combinations on
// the large image; "Select" keeps the colourway shown; a small image shows
// its colourway large again; "Open New Canvas" makes a new design of one.
#include "colour/ChoiceColor.h"
#include "colour/core/Palette.h"
#include "foundation/core/StringTable.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QMenu;
class QScrollArea;
class QScrollBar;
class QSlider;
class TComboMenu;
class TMainImageForm;
class TSvLayerImage;

// One kept colourway: its palette and chosen colours, and its two small pictures
// (the design through the palette, and a strip of the chosen colours).
struct TImageData {
    std::unique_ptr<TPalette> Palette;
    std::vector<std::uint8_t> Codes;
    QImage Picture;
    QImage Chips;
};

// A used colour of the design: its back (pen black while chosen for a
// combination, brush highlighted while current), the chip and its number.
class TUsedColourChip : public QWidget {
    Q_OBJECT
public:
    TUsedColourChip(QWidget* parent, int code);
    int Code = 0;
    QColor BackPen = Qt::white;
    QColor BackBrush = Qt::white;
    QColor ChipPen = Qt::black;
    QColor ChipBrush = Qt::white;
    std::function<void(TUsedColourChip*, Qt::MouseButton)> OnPress;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// A small image of the column: frame (highlighted while chosen, marked while
// selected for a command), picture and number.
class TColourwayThumb : public QWidget {
    Q_OBJECT
public:
    TColourwayThumb(QWidget* parent, const TImageData& data, int number);
    const TImageData& Data;
    int Number = 0;
    bool Chosen = false;
    bool Marked = false;
    int ViewMode = 2;  // 0 the picture, 1 the chips, 2 both
    std::function<void(TColourwayThumb*, QMouseEvent*)> OnPress;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class TNewColorWayForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kUsedColourStep = 120;
    static constexpr int kSmallImageStep = 338;
    static constexpr int kThumbWidth = 136, kThumbHeight = 164;

    TNewColorWayForm(TComboMenu* tool, QWidget* parent);
    ~TNewColorWayForm() override;

    // Takes the design's current layer, palette and used colours; false when
    // its rows cannot be read or the copy cannot be made.
    bool Prepare(TMainImageForm* design);

    void SetData(int n);
    void SelectShape(int code, bool current, bool select);
    void ChangeColorBGShape(bool all);
    void RepaintImage();
    void RepaintShape();
    void UpdateImage();
    // `screenPoint` in screen coordinates; null zooms about the centre.
    void ZoomChange(int zoomIn, int zoomOut, const QPoint* screenPoint);
    void RatioZoom(int code);
    void ExecuteHotKey(const QString& name);
    void NewColorWayKeyDown(int& key, Qt::KeyboardModifiers shift);
    void NewColorWayKeyUp(int& key, Qt::KeyboardModifiers shift);
    // The part of the view under the pointer scrolls by the wheel.
    void MouseWheel(int delta);
    // No while the tool is busy; else the designer's answer.
    bool FormCloseQuery();
    // The question alone: OK closes the view.
    bool AskClose();
    void ExitForm();
    void DeleteAllClick();

    // Combination `number` (1 .. PermutationTotal) of the prepared run on the large image.
    void ShowCombination(std::int64_t number);
    // The colour codes whose chips are chosen for the combination, in chip order.
    std::vector<std::uint8_t> SelectedCodes() const;

    // Commands of the pop-up menus.
    void RefreshClick();
    void SelectClick();
    void SendToUserColorClick();
    void OpenNewCanvasClick(bool fromSmallImage);
    void SelectAllClick();
    void ReleaseAllClick();
    void ViewModeClick(int mode);
    void DeleteClick();
    // The chips chosen for combination take `colour`; false when none is chosen.
    bool InsertColour(const TColorData& colour);
    // The design in the view's colours (24 bits), for printing.
    QImage PrintPicture();
    // A press on small image `index`; with `toggle` it is only marked or unmarked.
    void SmallImageClick(int index, bool toggle);

    TPalette* Palette() const { return palette_.get(); }
    const TChoiceColor& UsedColours() const { return usedColours_; }
    int DesignWidth() const;
    int DesignHeight() const;

    // Controls.
    QWidget* Panel = nullptr;
    TSvLayerImage* SvLayerImage = nullptr;
    QScrollBar *HorizScrollBar = nullptr, *VertiScrollBar = nullptr;
    QLineEdit* ZoomEdit = nullptr;
    QSlider* ZoomTrackBar = nullptr;
    QScrollArea *ImageScrollBox = nullptr, *UseColorScrollBox = nullptr;
    QMenu *MainPopupMenu = nullptr, *SmallImagePopupMenu = nullptr;

    // State.
    TStringTable Strings;
    std::vector<std::unique_ptr<TImageData>> Colourways;
    std::vector<TUsedColourChip*> ChipList;
    std::vector<TColourwayThumb*> SmallImages;
    int SmallSelection = -1;
    bool ImageShown = false;
    bool OverImage = false, OverSmallImages = false, OverUsedColours = false;
    int CombineCount = 0;
    int ChosenCount = 0;
    int ComboBase = 0;
    std::int64_t RunIndex = 0;
    std::int64_t PermutationTotal = 0;
    int RunK = 0;
    std::int64_t CurrentNumber = 0;
    QPoint CursorPoint;
    int ViewMode = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    void Build();
    void BuildMenus();
    void MakeChips();
    void LayOutChips();
    void LayOutSmallImages();
    void UsedColourPress(TUsedColourChip* chip, Qt::MouseButton button);
    // The small pictures of a colourway through its palette.
    void MakePictures(TImageData& data) const;
    void ScrollBox(QScrollArea* box, int to);
    bool RunReady() const;

    TComboMenu* tool_;
    TMainImageForm* design_ = nullptr;
    std::unique_ptr<TPalette> palette_;
    TChoiceColor usedColours_;
    // The design reduced to the small pictures' size, as palette indices.
    QImage smallIndices_;
    // The view's palette when the run was prepared: every combination starts from it.
    TPalette runSource_;
    std::vector<std::uint8_t> runChosen_, runSlots_;
};

extern TNewColorWayForm* NewColorWayForm;
