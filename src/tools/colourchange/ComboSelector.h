#pragma once
// The chips of the colourway pages: `TComboShape` is one colour chip,
// `TComboSelector` a strip of 36 of them showing the colours of a chosen-colour
// list through its own palette; any button on a chip of the list selects or
// releases it.
#include "colour/core/Palette.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class TChoiceColor;

class TComboShape : public QWidget {
    Q_OBJECT
public:
    explicit TComboShape(QWidget* owner);
    ~TComboShape() override;

    int ChipIndex = 0;     // 1-based place in the selector
    bool Selected = false;
    QColor Brush = Qt::white;
    QColor Pen = Qt::black;  // white while selected

    std::function<void(TComboShape*, Qt::MouseButton)> OnMouseDown;
    std::function<void(TComboShape*)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

class TComboSelector : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChips = 36;
    explicit TComboSelector(QWidget* owner);
    ~TComboSelector() override;

    TPalette* Palette() const { return palette_.get(); }
    TChoiceColor* ChipList = nullptr;  // not owned
    int SelectedCount = 0;
    std::array<TComboShape*, kChips> Chips{};

    std::function<void(TComboSelector*, TComboShape*)> OnChipSelect;
    std::function<void(TComboSelector*, TComboShape*)> OnChipMove;

    void UpdateChip(int i);
    void ChipMouseDown(TComboShape* chip);
    void ChipMouseMove(TComboShape* chip);
    // Releases every chip.
    void ClearSelection();
    // Selects every chip that shows a colour of the list.
    void SelectListChips();
    // The list positions of the selected chips, in chip order.
    std::vector<int> SelectedPositions() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<TPalette> palette_;
};
