/*
 * Paints a vertical stack of colour rectangles and reports clicks on them through two callbacks.
 * The layout holds a spacer and a label for each place, and the spacer's geometry serves both
 * painting and hit testing, so the two agree after a resize. Showing, hiding and marking change
 * stored state and ask for a repaint of the rectangles concerned; paintEvent draws from that
 * state.
 */
#include "colour/ChipColumn.h"

#include "colour/core/ColorConvert.h"

#include <QBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// Room under each chip for its label, and the label's height.
constexpr int kLabelRoom = 28;
constexpr int kLabelHeight = 15;
constexpr int kMargin = 8;
} // namespace

TChipColumn::TChipColumn(QWidget* parent) : QWidget(parent) {
    // Each chip is painted in the room its spacer is given; its name lies under it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, 0);
    column->setSpacing(0);
    for (int k = 0; k < ChipCount; ++k) {
        rooms_[k] = new QSpacerItem(0, 4, QSizePolicy::Minimum, QSizePolicy::Expanding);
        column->addItem(rooms_[k]);
        column->addSpacing(kMargin + 1);
        names_[k] = new QLabel(this);
        names_[k]->setObjectName(QStringLiteral("ChipName%1").arg(k));
        names_[k]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont small = names_[k]->font();
        small.setPointSize(8);
        names_[k]->setFont(small);
        column->addWidget(names_[k]);
        // The gaps are 9 above a label and 28 - 8 - 1 - 15 = 4 below it, so with a label 15 high
        // they fill kLabelRoom.
        column->addSpacing(kLabelRoom - kMargin - 1 - kLabelHeight);
    }
}

QRect TChipColumn::ChipRect(int place) const { return rooms_[place]->geometry(); }

void TChipColumn::ColourLabel(int place) {
    QPalette colours = names_[place]->palette();
    colours.setColor(QPalette::WindowText, place == marked_ ? QColor(Qt::red) : palette().windowText().color());
    names_[place]->setPalette(colours);
}

void TChipColumn::ShowChip(int place, const QColor& colour, const QString& text) {
    chips_[place] = {true, colour};
    names_[place]->setText(text);
    names_[place]->setToolTip(text);
    update(ChipRect(place));
}

void TChipColumn::HideChip(int place) {
    chips_[place] = {};
    names_[place]->clear();
    names_[place]->setToolTip(QString());
    update(ChipRect(place));
}

void TChipColumn::SetMarked(int place) {
    const int before = marked_;
    // marked_ has to change before the loop, since ColourLabel compares against it. A -1 on either
    // side falls out at the range test.
    marked_ = place;
    for (int k : {before, place}) {
        if (k >= 0 && k < ChipCount) {
            ColourLabel(k);
            update(ChipRect(k));
        }
    }
}

void TChipColumn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int k = 0; k < ChipCount; ++k) {
        const TChip& chip = chips_[k];
        if (!chip.Shown)
            continue;
        // Packed with red in the low byte: red 255, green 128, blue 0 gives 0x0080FF.
        const std::uint32_t ref = std::uint32_t(chip.Colour.red()) | (chip.Colour.green() << 8) | (chip.Colour.blue() << 16);
        p.setPen(QPen(k == marked_ ? QColor(ContrastColor(ref) ? Qt::white : Qt::black) : chip.Colour, 1));
        p.setBrush(chip.Colour);
        // drawRect with a one-pixel pen reaches one pixel past the given width and height, so the
        // rectangle is shrunk to stay inside the area that update() repaints.
        p.drawRect(ChipRect(k).adjusted(0, 0, -1, -1));
    }
}

int TChipColumn::PlaceAt(const QPoint& point) const {
    for (int k = 0; k < ChipCount; ++k)
        if (chips_[k].Shown && ChipRect(k).contains(point))
            return k;
    return -1;
}

void TChipColumn::mousePressEvent(QMouseEvent* event) {
    const int k = PlaceAt(event->position().toPoint());
    if (k >= 0 && OnPress)
        OnPress(k, event->button());
}

// Qt's default handler would pass the second click to mousePressEvent; this override does not, so
// a double click calls OnPress once, for its first press.
void TChipColumn::mouseDoubleClickEvent(QMouseEvent* event) {
    const int k = PlaceAt(event->position().toPoint());
    if (k >= 0 && event->button() == Qt::LeftButton && OnDoubleClick)
        OnDoubleClick(k);
}

bool TChipColumn::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int k = PlaceAt(help->pos());
        if (k >= 0)
            QToolTip::showText(help->globalPos(), names_[k]->text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
