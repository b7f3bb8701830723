#pragma once
// The small dialog in which each of seven line kinds of the 3-D mapping tool
// gets its colour: a colour palette, seven radio buttons naming the kinds and a
// swatch beside each. The caller sets and reads the swatches.
#include "foundation/core/StringTable.h"

#include <QColor>
#include <QDialog>
#include <QWidget>
#include <array>
#include <vector>

class QFrame;
class QPushButton;
class QRadioButton;

// A grid of colour cells with one custom-colour cell; a click selects a cell.
class TColorPaletteGrid : public QWidget {
    Q_OBJECT
public:
    explicit TColorPaletteGrid(QWidget* parent = nullptr);

    QColor SelectedColor() const { return selected_; }
    // Selects `c` as a click on its cell would (a colour not in the grid goes
    // to the custom cell) and raises Change.
    void SelectColor(const QColor& c);
    void SetCustomColor(const QColor& c);
    int CellCount() const { return int(colors_.size()) + 1; }
    QColor CellColor(int index) const;

Q_SIGNALS:
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QSize sizeHint() const override;

private:
    QRect CellRect(int index) const;

    std::vector<QColor> colors_;
    QColor selected_ = Qt::black;
    QColor custom_ = Qt::white;
    int selectedIndex_ = 0;
};

class TColorPicker : public QDialog {
    Q_OBJECT
public:
    explicit TColorPicker(QWidget* owner = nullptr);

    // Swatch of a line kind by its tag 0 (grid) to 6 (other).
    QColor SwatchColor(int tag) const;
    void SetSwatchColor(int tag, const QColor& c);
    QRadioButton* Radio(int tag) const { return radios_[std::size_t(tag)]; }

    TColorPaletteGrid* RzColorPicker1 = nullptr;
    QRadioButton* rzrbGrid = nullptr;
    QRadioButton* rzrbNormal = nullptr;
    QRadioButton* rzrbBlock = nullptr;
    QRadioButton* rzrbFixed = nullptr;
    QRadioButton* rzrbNew = nullptr;
    QRadioButton* rzrbSelect = nullptr;
    QRadioButton* rzrbOther = nullptr;
    QFrame* plGridLine = nullptr;
    QFrame* plNormal = nullptr;
    QFrame* plBlock = nullptr;
    QFrame* plFixed = nullptr;
    QFrame* plNew = nullptr;
    QFrame* plSelect = nullptr;
    QFrame* plOther = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

public Q_SLOTS:
    void RzColorPicker1Change();

private:
    TStringTable Strings;
    std::array<QRadioButton*, 7> radios_{};
    std::array<QFrame*, 7> swatches_{};
};
