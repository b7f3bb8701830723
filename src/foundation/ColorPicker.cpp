/*
 * Lets the user give seven line kinds a colour each, using a painted grid of cells and a row of
 * radio button and swatch per kind. A click on a cell goes through SelectColor, which raises
 * Change; the dialog answers by painting the swatch of the checked radio button. The swatches'
 * palettes are the only store of the assigned colours, so SwatchColor reads back what SetSwatch
 * wrote. OK and Cancel differ only in the dialog's result: Cancel does not restore the swatches,
 * and the caller has to look at the result before using them.
 */
#include "foundation/ColorPicker.h"

#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kColumns = 8;
constexpr int kCell = 16;

// The basic colours of the palette, eight to a row, the custom cell after them.
const unsigned kBasicColors[] = {
    0x000000, 0x808080, 0x800000, 0x808000, 0x008000, 0x008080, 0x000080, 0x800080,
    0xFFFFFF, 0xC0C0C0, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF,
    0x404040, 0xA0A0A0, 0xFF8080, 0xFFFF80, 0x80FF80, 0x80FFFF, 0x8080FF, 0xFF80FF,
    0xFF8000, 0x804000, 0x80FF00, 0x004040, 0x0080FF, 0x004080, 0x8000FF, 0xFF0080,
};

// The colour is kept in the Window role, the same one SwatchColor reads. Without
// autoFillBackground the frame would not paint that role itself.
void SetSwatch(QFrame* frame, const QColor& c) {
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, c);
    frame->setPalette(pal);
    frame->setAutoFillBackground(true);
    frame->update();
}

} // namespace

TColorPaletteGrid::TColorPaletteGrid(QWidget* parent) : QWidget(parent) {
    for (unsigned rgb : kBasicColors)
        colors_.push_back(QColor::fromRgb(rgb));
    // sizeHint() counts the cells, so the colours must be in place first.
    setMinimumSize(sizeHint());
}

QSize TColorPaletteGrid::sizeHint() const {
    // Rounds up to whole rows: 32 basic colours and the custom cell make 33 cells, and (33 + 7) /
    // 8 = 5 rows. The size is then 129 by 81, the extra pixel leaving room for the last right and
    // bottom border.
    const int rows = (CellCount() + kColumns - 1) / kColumns;
    return QSize(kColumns * kCell + 1, rows * kCell + 1);
}

QRect TColorPaletteGrid::CellRect(int index) const {
    // Cells run row by row: index 10 is column 2 of row 1, at (32, 16).
    return QRect((index % kColumns) * kCell, (index / kColumns) * kCell, kCell, kCell);
}

// An index outside the basic colours yields the custom colour; in normal use that is the one cell
// after them.
QColor TColorPaletteGrid::CellColor(int index) const {
    if (index >= 0 && index < int(colors_.size()))
        return colors_[std::size_t(index)];
    return custom_;
}

void TColorPaletteGrid::SetCustomColor(const QColor& c) {
    custom_ = c;
    update();
}

void TColorPaletteGrid::SelectColor(const QColor& c) {
    // Starts at the custom cell's index, which stands if no basic colour matches. Red, 0xFF0000,
    // is found at index 10; a colour not in the table ends at index 32 and is stored as the custom
    // one. rgb() leaves out the alpha value, so transparency plays no part in the match.
    int index = int(colors_.size());
    for (int i = 0; i < int(colors_.size()); ++i)
        if (colors_[std::size_t(i)].rgb() == c.rgb())
            index = i;
    if (index == int(colors_.size()))
        custom_ = c;
    selectedIndex_ = index;
    selected_ = c;
    update();
    // Raised even if the same colour is selected again, which lets one colour be given to several
    // line kinds in turn.
    Q_EMIT Change();
}

void TColorPaletteGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int i = 0; i < CellCount(); ++i) {
        const QRect r = CellRect(i);
        // The fill stays one pixel inside the cell, and neighbouring cells share a border line.
        // The selection frame is inset as well, so borders of cells drawn later do not cover it.
        p.fillRect(r.adjusted(1, 1, -1, -1), CellColor(i));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r);
        if (i == selectedIndex_) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 2));
            p.drawRect(r.adjusted(1, 1, -1, -1));
        }
    }
}

void TColorPaletteGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    for (int i = 0; i < CellCount(); ++i) {
        if (!CellRect(i).contains(at))
            continue;
        if (i == int(colors_.size())) {
            // The custom cell asks for its colour first.
            const QColor c = QColorDialog::getColor(custom_, this);
            // An invalid colour means the user cancelled, and the selection stays as it was.
            if (!c.isValid())
                return;
            // Must be set before CellColor(i) is read below, since that returns custom_ for this
            // cell. If the chosen colour is also a basic one, SelectColor marks the basic cell
            // instead.
            custom_ = c;
        }
        SelectColor(CellColor(i));
        return;
    }
}

TColorPicker::TColorPicker(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ColorPicker"));
    Strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("ColorPicker"));
    setWindowTitle(FormText(Strings, 0, QStringLiteral("Color")));

    RzColorPicker1 = new TColorPaletteGrid(this);
    RzColorPicker1->setObjectName(QStringLiteral("RzColorPicker1"));

    struct Row { const char* radio; const char* panel; const char* caption; };
    // The position in this table is the tag used throughout: it is the button's id, the index into
    // radios_ and swatches_, and the argument of SwatchColor. The captions are strings 1 to 7,
    // after the title at 0, so reordering the rows changes what callers read.
    const Row rows[7] = {
        {"rzrbGrid", "plGridLine", "Grid"}, {"rzrbNormal", "plNormal", "Normal"},
        {"rzrbBlock", "plBlock", "Block"},  {"rzrbFixed", "plFixed", "Fixed"},
        {"rzrbNew", "plNew", "New"},        {"rzrbSelect", "plSelect", "Select"},
        {"rzrbOther", "plOther", "Other"},
    };
    auto* group = new QButtonGroup(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        auto* radio = new QRadioButton(FormText(Strings, i + 1, QString::fromLatin1(rows[i].caption)), this);
        radio->setObjectName(QString::fromLatin1(rows[i].radio));
        auto* swatch = new QFrame(this);
        swatch->setObjectName(QString::fromLatin1(rows[i].panel));
        swatch->setFrameShape(QFrame::Panel);
        swatch->setFrameShadow(QFrame::Sunken);
        swatch->setFixedSize(40, 18);
        swatch->setProperty("tag", i);
        SetSwatch(swatch, Qt::white);
        group->addButton(radio, i);
        grid->addWidget(radio, i, 0);
        grid->addWidget(swatch, i, 1);
        radios_[std::size_t(i)] = radio;
        swatches_[std::size_t(i)] = swatch;
    }
    rzrbGrid = radios_[0]; rzrbNormal = radios_[1]; rzrbBlock = radios_[2]; rzrbFixed = radios_[3];
    rzrbNew = radios_[4]; rzrbSelect = radios_[5]; rzrbOther = radios_[6];
    plGridLine = swatches_[0]; plNormal = swatches_[1]; plBlock = swatches_[2]; plFixed = swatches_[3];
    plNew = swatches_[4]; plSelect = swatches_[5]; plOther = swatches_[6];
    // One kind is checked from the start, so the first click on the palette already has a swatch
    // to colour.
    rzrbGrid->setChecked(true);

    btnOk = new QPushButton(FormText(CommonStrings(), 7, QStringLiteral("OK")), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(FormText(CommonStrings(), 8, QStringLiteral("Cancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(RzColorPicker1, &TColorPaletteGrid::Change, this, &TColorPicker::RzColorPicker1Change);

    auto* top = new QHBoxLayout;
    top->addWidget(RzColorPicker1, 0, Qt::AlignTop);
    top->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

QColor TColorPicker::SwatchColor(int tag) const {
    // An unknown tag gives an invalid QColor, which a caller can tell by isValid().
    if (tag < 0 || tag > 6)
        return QColor();
    return swatches_[std::size_t(tag)]->palette().color(QPalette::Window);
}

void TColorPicker::SetSwatchColor(int tag, const QColor& c) {
    if (tag >= 0 && tag <= 6)
        SetSwatch(swatches_[std::size_t(tag)], c);
}

void TColorPicker::RzColorPicker1Change() {
    const QColor c = RzColorPicker1->SelectedColor();
    // Copies a picked basic colour to the custom cell too, so the colour dialog next opens on it.
    // SetCustomColor does not raise Change, so this slot is not entered again.
    RzColorPicker1->SetCustomColor(c);
    for (int i = 0; i < 7; ++i) {
        if (radios_[std::size_t(i)]->isChecked()) {
            SetSwatch(swatches_[std::size_t(i)], c);
            break;
        }
    }
}
