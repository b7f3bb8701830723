#pragma once
// The small control that shows a chosen-colour list as a grid of colour cells
// with a vertical scroll bar; clicking a cell removes that colour from the list.
#include "colour/ChoiceColor.h"

#include <QWidget>
#include <functional>

class QScrollBar;
class TPalette;

class TColorSelector : public QWidget {
    Q_OBJECT
public:
    explicit TColorSelector(QWidget* parent = nullptr);
    ~TColorSelector() override;

    // Not owned; set before colours are added or a non-empty list is painted.
    void SetPalette(TPalette* palette);
    TPalette* GetPalette() const { return Palette; }

    void AddColor(std::uint8_t index);
    void DeleteColor(std::uint8_t index);
    void Initial();
    void Invalid() { update(); }

    int GetCount() const { return Choice.GetCount(); }
    std::uint8_t GetCode(std::uint8_t position) const { return Choice.GetCode(position); }
    std::uint8_t GetNumber(std::uint8_t index) const { return Choice.GetNumber(index); }
    TColorData* GetColorMap(int position) const { return Choice.GetColorMap(position); }
    void SetCode(std::uint8_t position, std::uint8_t index) { Choice.SetCode(position, index); }
    void SetNumber(std::uint8_t index, std::uint8_t position) { Choice.SetNumber(index, position); }
    TChoiceColor& GetChoice() { return Choice; }

    void LoadFromFile(const QString& iniPath, const QString& section);
    void SaveToFile(const QString& iniPath, const QString& section) const;

    // The list position under a point, or -1 when the point lies on no cell
    // (the scroll bar strip, the strip left of it, the rest below the rows, or
    // a control too small to hold its cells).
    int SquareFromPos(int x, int y) const;
    int PointToSquare(int x, int y) const { return SquareFromPos(x, y); }

    int Tab() const { return Tab_; }
    int XSquares() const { return XSquares_; }
    int YSquares() const { return YSquares_; }
    // Follow the control's size at once (a hidden control gets no resize event).
    int CellWidth() const { return (width() - 16) / XSquares_; }
    int CellHeight() const { return height() / YSquares_; }
    void SetNumXSquares(int n);
    void SetNumYSquares(int n);
    void SetTab(int n);
    int ScrollPosition() const;

    void Change();

    std::function<void(TColorSelector*)> OnChange;
    // Runs before the control's own handling of a press.
    std::function<void(TColorSelector*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)> OnMouseDown;

    // A grid nobody sized: a few chips and the bar.
    QSize sizeHint() const override { return QSize(96, 96); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void UpdateCellSizes(bool repaint);
    void UpdateScrollBar();
    void SetSquares(int& squares, int n);

    QScrollBar* ScrollBar = nullptr;
    TPalette* Palette = nullptr;
    TChoiceColor Choice;
    int Tab_ = 2;
    int XSquares_ = 5;
    int YSquares_ = 4;
};
