#pragma once
// The palette grid: shows entries 2 to 251 of an indexed design's palette as
// colour cells with a vertical scroll bar, lets the user choose the foreground
// colour, reports the entry under the mouse and changes entries so that its
// colour-change notification fires. It shows a palette it never owns.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QScrollBar;
class TColorData;
class TPalette;

class TDIB256Palette : public QWidget {
    Q_OBJECT
public:
    explicit TDIB256Palette(QWidget* parent = nullptr);
    ~TDIB256Palette() override;

    using TNotifyEvent = std::function<void(TDIB256Palette*)>;
    using TMouseEvent = std::function<void(TDIB256Palette*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)>;

    // Layout.
    void SetNumXSquares(int n);
    void SetNumYSquares(int n);
    void SetTab(int n);
    void SetSelectionWidth(int n) { SelectionWidth = n; }
    void SetDiagonalColor(std::uint32_t c) { DiagonalColor = c; }
    void SetDiagonalBorderColor(std::uint32_t c) { DiagonalBorderColor = c; }
    void SetSelectionColor(std::uint32_t c) { SelectionColor = c; }
    void SetUseSelectionColor(bool on) { UseSelectionColor = on; update(); }
    int GetYSquares() const { return YSquares; }
    int GetTab() const { return Tab; }
    // Follow the control's size at once (a hidden control gets no resize event).
    int GetCellWidth() const { return (width() - 16) / XSquares; }
    int GetCellHeight() const { return (height() - 4) / YSquares; }
    void UpdateCellSizes(bool repaint);
    void UpdateScrollBar(bool setRange);

    // Scrolling.
    void SBScroll(int position);
    void SetPosition(int delta);

    // Queries on the shown palette.
    std::uint16_t GetUseColor() const;
    std::uint16_t GetColorCount() const;
    std::uint32_t GetFGColor() const;
    std::uint32_t GetBGColor() const;
    std::uint32_t GetCursorColor() const;
    std::uint32_t GetForegroundRgb() const;
    std::uint32_t GetBackgroundRgb() const;
    // Drawing colours: the palette-index form for 8 bits per pixel, else COLORREF.
    std::uint32_t GetFGCOLORREF(int bitsPerPixel) const;
    std::uint32_t GetBGCOLORREF(int bitsPerPixel) const;

    // Choice and cursor.
    std::uint8_t GetChoiceIndex() const { return ChoiceIndex; }
    std::uint8_t GetCursorIndex() const { return CursorIndex; }
    void SetChoiceIndex(std::uint8_t index);
    // A choice the user makes (a click in the grid, a colour picked from the
    // design): an entry past the used ones becomes used, so the host is told
    // first (OnChoiceRaisesUse) and keeps the palette as it was.
    // True when it raised the used ones.
    bool ChooseIndex(std::uint8_t index);
    // While a choice is told (OnChoiceIndexChange, and OnMouseDown for a press
    // that chose): it raised the used ones, and the host's step for it is the latest.
    bool ChoiceRaisesUse() const { return ChoiceRaising; }
    // The choice of a new design: taken at once, or kept for when the grid
    // shows a palette again (a hidden palette window shows none).
    void PresetChoiceIndex(std::uint8_t index);
    void SetCursorIndex(std::uint8_t index);
    // The palette index of the cell under a point, or -1 when the point lies on
    // no colour cell (the frame margin, the strip beside the scroll bar, the rest
    // below the rows, a blank cell past 251, or a control too small for cells).
    int MouseCoord(int x, int y) const;

    // Palette and entries.
    void SetPalette(TPalette* palette);
    TPalette* GetPalette() const { return Palette; }
    bool LoadFromFile(const QString& fileName);
    bool SaveToFile(const QString& fileName, QString* errorText = nullptr);
    void SetUseColor(std::uint16_t count);
    void SetNormal(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetPrinterColor(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetPantone1000(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetPantoneTextile(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetTSvStandardColor(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetTSvTextileColor(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetPantoneColor(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetUserColor(int index, std::uint16_t value, std::uint16_t page, std::uint8_t number,
                      std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                      const std::optional<QString>& fileName, const std::optional<QString>& colorName,
                      const std::optional<QString>& text3 = std::nullopt,
                      const std::optional<QString>& text4 = std::nullopt);
    void SetUserColor(int index, const TColorData& color);
    void SetPantoneColor2(int index, const TColorData& color);
    void Copy(int index, const TColorData& color);
    void SetColor(int index) { SetNormal(index, 100, 0, 0); }
    void LeaveUseColorOnly();
    void ClearAll();
    virtual void ColorChange();

    TNotifyEvent OnChoiceIndexChange;
    TNotifyEvent OnColorChange;
    TNotifyEvent OnCursorIndexChange;
    TNotifyEvent OnUseColorChange;
    // The user is about to choose an entry past the palette's used ones,
    // which the choice makes used: the host keeps the palette as it was first.
    TNotifyEvent OnChoiceRaisesUse;
    TMouseEvent OnMouseDown;
    std::function<void(TDIB256Palette*, Qt::KeyboardModifiers, int, int)> OnMouseMove;
    TNotifyEvent OnDblClick;
    // Drops onto the grid: accept or not, and the drop itself (client coordinates).
    std::function<bool(TDIB256Palette*, QObject* source)> OnDragOver;
    std::function<void(TDIB256Palette*, QObject* source, int, int)> OnDragDrop;

    // A grid nobody sized: a few chips and the bar.
    QSize sizeHint() const override { return QSize(100, 100); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void AfterEntrySet(int index);
    void SetSquares(int& squares, int n, int most);
    void DrawSquare(class QPainter& painter, int n) const;
    QRect CellRect(int n) const;

    std::uint8_t ChoiceIndex = 1;
    bool ChoiceRaising = false;
    int Tab = 2;
    int XSquares = 8;
    int YSquares = 6;
    int SelectionWidth = 1;
    QScrollBar* ScrollBar = nullptr;
    bool UseSelectionColor = false;
    std::uint8_t FirstIndex = 2;
    std::uint8_t CursorIndex = 1;
    std::uint32_t DiagonalColor = 0xEAEAEA;
    std::uint32_t DiagonalBorderColor = 0xDCDCDC;
    std::uint32_t SelectionColor = 0x0000FF;
    TPalette* Palette = nullptr;
};
