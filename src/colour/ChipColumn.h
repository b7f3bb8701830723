#pragma once
// One page of colour chips, as the colour book window and the colour table
// browser show five of them side by side: seven chips top to bottom, each a
// filled rectangle with its text in a label under it (the text is the chip's
// hint too). The marked chip (selected or found) has a contrasting frame and
// red text.
#include <QColor>
#include <QWidget>
#include <functional>

class QLabel;
class QSpacerItem;

class TChipColumn : public QWidget {
public:
    static constexpr int ChipCount = 7;

    explicit TChipColumn(QWidget* parent);

    void ShowChip(int place, const QColor& colour, const QString& text);
    // An empty place: no chip and an empty label.
    void HideChip(int place);
    bool IsShown(int place) const { return chips_[place].Shown; }
    // -1 marks none.
    void SetMarked(int place);

    std::function<void(int place, Qt::MouseButton button)> OnPress;
    std::function<void(int place)> OnDoubleClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct TChip {
        bool Shown = false;
        QColor Colour;
    };
    QRect ChipRect(int place) const;
    int PlaceAt(const QPoint& point) const;
    void ColourLabel(int place);

    TChip chips_[ChipCount];
    QLabel* names_[ChipCount] = {};
    QSpacerItem* rooms_[ChipCount] = {};   // owned by the layout
    int marked_ = -1;
};
