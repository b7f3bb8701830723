/*
 * Shows the colours of a chosen-colour list as two rows of chips and keeps which of them are
 * selected. Each chip passes its mouse events to the strip through callbacks, and the strip checks
 * them against the list before it changes a selection or tells its own listener. Colours are
 * looked up in the strip's palette whenever it paints, so after a change of list or palette the
 * strip needs a repaint. Chips count from 1, list positions from 0.
 */
#include "tools/colourchange/ComboSelector.h"

#include "colour/ChoiceColor.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

TComboShape::TComboShape(QWidget* owner) : QWidget(owner)
{
    // Without tracking, Qt sends moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
}

TComboShape::~TComboShape() = default;

void TComboShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Brush);
    p.setPen(Pen);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
    // it is made smaller to keep them inside the chip.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TComboShape::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) OnMouseDown(this, event->button());
}

void TComboShape::mouseMoveEvent(QMouseEvent*)
{
    if (OnMouseMove) OnMouseMove(this);
}

TComboSelector::TComboSelector(QWidget* owner) : QWidget(owner), palette_(std::make_unique<TPalette>())
{
    // This promises Qt that paintEvent() covers the whole strip, which its white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Two rows of 18 chips sharing the strip, however large its page shows it.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < kChips; ++i) {
        auto* chip = new TComboShape(this);
        chip->setObjectName(QStringLiteral("Chip%1").arg(i + 1));
        chip->ChipIndex = i + 1;
        // For example, i = 20 is chip 21, in the second row and third column.
        grid->addWidget(chip, i / 18, i % 18);
        chip->OnMouseDown = [this](TComboShape* c, Qt::MouseButton) { ChipMouseDown(c); };
        chip->OnMouseMove = [this](TComboShape* c) { ChipMouseMove(c); };
        Chips[std::size_t(i)] = chip;
    }
}

TComboSelector::~TComboSelector() = default;

void TComboSelector::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
    for (int i = 0; i < kChips; ++i) UpdateChip(i);
}

void TComboSelector::UpdateChip(int i)
{
    TComboShape* chip = Chips[std::size_t(i)];
    QColor colour = Qt::white;
    if (ChipList && i < ChipList->GetCount()) {
        // The lowest byte is red: 0xFF8040 gives red 64, green 128 and blue 255.
        const std::uint32_t c = palette_->GetColor(ChipList->GetCode(i));
        colour = QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    }
    // Repainting a chip can make the strip paint behind it and come back here; updating only on a
    // change keeps that from going on endlessly.
    if (chip->Brush != colour) {
        chip->Brush = colour;
        chip->update();
    }
}

void TComboSelector::ChipMouseDown(TComboShape* chip)
{
    // With five colours in the list, chip 5 reacts and chip 6 does not.
    if (!ChipList || chip->ChipIndex > ChipList->GetCount()) return;
    chip->Selected = !chip->Selected;
    chip->Pen = chip->Selected ? Qt::white : Qt::black;
    SelectedCount += chip->Selected ? 1 : -1;
    chip->update();
    // Called last, so the listener sees the new selection and count.
    if (OnChipSelect) OnChipSelect(this, chip);
}

void TComboSelector::ChipMouseMove(TComboShape* chip)
{
    if (ChipList && chip->ChipIndex <= ChipList->GetCount() && OnChipMove) OnChipMove(this, chip);
}

// Resets the chips directly instead of through ChipMouseDown(), so OnChipSelect is not called and
// chips beyond a list that has become shorter are released too.
void TComboSelector::ClearSelection()
{
    for (TComboShape* chip : Chips) {
        if (!chip->Selected) continue;
        chip->Selected = false;
        chip->Pen = Qt::black;
        chip->update();
    }
    SelectedCount = 0;
}

// Goes through ChipMouseDown(), which skips chips beyond the list and calls OnChipSelect for each
// one it selects. Chips already selected are passed over, as a second press would release them.
void TComboSelector::SelectListChips()
{
    for (TComboShape* chip : Chips)
        if (!chip->Selected) ChipMouseDown(chip);
}

std::vector<int> TComboSelector::SelectedPositions() const
{
    std::vector<int> positions;
    for (const TComboShape* chip : Chips)
        if (chip->Selected) positions.push_back(chip->ChipIndex - 1);
    return positions;
}
