/*
 * Shows a pattern library as thumbnails and turns mouse events on them into selecting and
 * deleting. library_ and thumbs_ run in parallel, index i meaning the same pattern in both, so a
 * method that changes one must bring the other into step before Relayout or ShowSelection walks
 * them. A new pattern goes into the model first and then through AddThumb, which builds the
 * controls from the model's item at the new index. Relayout places and renumbers the cells and
 * ends in ShowSelection, which recolours the panels.
 */
#include "style/PatternLibraryForm.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The picture box of a thumbnail, inside its framed panel.
constexpr QSize kImageBox(66, 81);
// With one pixel of frame, this adds 2 * (2 + 1) = 6 pixels to the picture box in both directions.
constexpr int kPanelMargin = 2;

QImage PictureOfItem(const TPatternItem& item) {
    // Without pixels the result is a null image of 0 x 0, so the caller has to cope with an empty
    // picture.
    if (!item.Bitmap || !item.Bitmap->IsAllocated())
        return {};
    // A QImage built on foreign memory only borrows it; copy() gives the result its own pixels, so
    // it does not depend on the item's bitmap afterwards. The row length is passed along because
    // QImage would otherwise assume rows aligned to four bytes.
    return QImage(item.Bitmap->PixelRow(0), item.Width, item.Height, item.Bitmap->GetBytesPerLine(),
                  QImage::Format_BGR888)
        .copy();
}
} // namespace

TPatternLibraryForm::TPatternLibraryForm(QWidget* parent) : QGroupBox(QStringLiteral("PATTERN LIBRARY"), parent) {
    setObjectName(QStringLiteral("PatterLibraryGBox"));
    PatternLibraryScrollBox = new QScrollArea(this);
    PatternLibraryScrollBox->setObjectName(QStringLiteral("PatternLibraryScrollBox"));
    PatternLibraryScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PatternLibraryScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PatternLibraryScrollBox->setWidgetResizable(true);
    grid_ = new QWidget;
    // The thumbnails from the top left, the rest of the box empty.
    auto* gridBox = new QVBoxLayout(grid_);
    gridBox->setContentsMargins(3, 4, 3, 4);
    thumbLayout_ = new QGridLayout;
    thumbLayout_->setHorizontalSpacing(4);
    thumbLayout_->setVerticalSpacing(9);
    thumbLayout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    gridBox->addLayout(thumbLayout_);
    gridBox->addStretch(1);
    // The scroll area takes ownership of grid_, which was made without a parent. QScrollArea wants
    // the widget's layout in place before this call.
    PatternLibraryScrollBox->setWidget(grid_);
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(PatternLibraryScrollBox, 1);
}

void TPatternLibraryForm::AddButtonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    // Equal stretch factors share the width evenly. The buttons become children of this box when
    // the row joins layout_, and a further call puts its row below the earlier ones.
    for (QWidget* b : buttons) row->addWidget(b, 1);
    layout_->addLayout(row);
}

QSize TPatternLibraryForm::sizeHint() const {
    // Three thumbnails across and at least one row of them in view.
    const QSize grid = grid_->sizeHint().expandedTo(ThumbRowSize());
    // The vertical scroll bar is always on, so its width is added to the grid's and does not cut
    // into the third column.
    const QSize area(grid.width() + PatternLibraryScrollBox->verticalScrollBar()->sizeHint().width() + 4, grid.height());
    return QGroupBox::sizeHint().expandedTo(area + QSize(24, 0));
}

QSize TPatternLibraryForm::minimumSizeHint() const {
    const QSize row = ThumbRowSize();
    return QGroupBox::minimumSizeHint().expandedTo(
        QSize(row.width() + PatternLibraryScrollBox->verticalScrollBar()->sizeHint().width() + 28, 0));
}

QSize TPatternLibraryForm::ThumbRowSize() const {
    const int panel = kImageBox.width() + 2 * (kPanelMargin + 1);
    // With a panel of 66 + 2 * 3 = 72 pixels the width is 3 * 72 + 2 * 4 + 6 = 230: three panels,
    // two gaps of the grid's spacing and the left and right margins of 3. The height is 0, so only
    // the width is a demand.
    return {3 * panel + 2 * 4 + 6, 0};
}

QString TPatternLibraryForm::SizeCaption(int w, int h, int dpi, int unit) {
    const auto side = [&](int v) {
        // An unknown unit or a DPI of 0 or less falls back to plain pixels, which also keeps the
        // division below away from zero.
        if ((unit != 1 && unit != 2) || dpi <= 0)
            return QString::number(v);
        const float q = float(v) / float(dpi);
        // The length is cut, not rounded, to one decimal. At 160 DPI, 200 pixels are 1.25 inches,
        // 12.5 becomes 12 and the caption says 1.2; 160 pixels in centimetres give 25.4, then 25,
        // then 2.5.
        const double t = std::trunc(unit == 2 ? q * 2.54 * 10 : q * 10.0);
        return QString::number(t * 0.1, 'g');
    };
    return side(w) + QStringLiteral(" X ") + side(h);
}

// The pattern must already be in library_, as the item is looked up at the index the new thumbnail
// gets.
void TPatternLibraryForm::AddThumb() {
    // One thumbnail: the "No." caption, the framed panel with the picture or
    // the colour, and the size caption, one cell of the three-column grid.
    TThumb t;
    t.cell = new QWidget(grid_);
    auto* column = new QVBoxLayout(t.cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    t.number = new QLabel(t.cell);
    t.number->setAlignment(Qt::AlignCenter);
    t.panel = new QFrame(t.cell);
    t.panel->setFrameShape(QFrame::Box);
    t.panel->setAutoFillBackground(true);
    auto* inside = new QVBoxLayout(t.panel);
    inside->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
    t.image = new QLabel(t.panel);
    t.image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    inside->addWidget(t.image, 0, Qt::AlignLeft | Qt::AlignTop);
    inside->addStretch();
    // The panel holds the whole picture box whatever the picture's zoom.
    t.panel->setMinimumSize(kImageBox + QSize(2 * (kPanelMargin + 1), 2 * (kPanelMargin + 1)));
    t.size = new QLabel(t.cell);
    t.size->setAlignment(Qt::AlignCenter);
    column->addWidget(t.number);
    column->addWidget(t.panel);
    column->addWidget(t.size);
    // The picture label covers part of the panel and receives its own mouse events, so both are
    // watched; the captions do not react to clicks.
    for (QWidget* w : std::initializer_list<QWidget*>{t.panel, t.image}) w->installEventFilter(this);
    thumbs_.push_back(t);
    const auto i = int(thumbs_.size() - 1);
    const TPatternItem& item = library_.Item(i);
    if (item.Kind == 0) {
        const QImage picture = PictureOfItem(item);
        const TFitZoom zoom = FitZoom(picture.width(), picture.height(), kImageBox.width(), kImageBox.height());
        // A picture that zooms to no width leaves the label without a pixmap, but the thumbnail
        // keeps its place and number.
        if (zoom.width > 0)
            t.image->setPixmap(QPixmap::fromImage(picture.scaled(zoom.width, zoom.height)));
        t.size->setText(SizeCaption(item.Width, item.Height, Dpi, Unit));
    } else {
        // The colour fills the whole picture box.
        QImage colour(kImageBox, QImage::Format_RGB32);
        // Red is in the lowest byte and blue in the third: 0x0000FF gives pure red, 0xFF0000 pure
        // blue.
        colour.fill(QColor(item.Color & 0xFF, (item.Color >> 8) & 0xFF, (item.Color >> 16) & 0xFF));
        t.image->setPixmap(QPixmap::fromImage(colour));
    }
    t.cell->show();
    Relayout();
}

void TPatternLibraryForm::Relayout() {
    for (int i = 0; i < int(thumbs_.size()); ++i) {
        const TThumb& t = thumbs_[std::size_t(i)];
        const TPatternCell cell = CellOfPattern(i);
        // After a deletion the later cells move up by one place, so each cell is taken out of the
        // grid and put back at the position for its present index.
        thumbLayout_->removeWidget(t.cell);
        thumbLayout_->addWidget(t.cell, cell.row, cell.column);
        t.number->setText(QStringLiteral("No.") + QString::number(i + 1));
    }
    ShowSelection();
}

void TPatternLibraryForm::ShowSelection() {
    for (int i = 0; i < int(thumbs_.size()); ++i) {
        QPalette colours = thumbs_[std::size_t(i)].panel->palette();
        colours.setColor(QPalette::Window, library_.Item(i).Selected ? Qt::black : Qt::white);
        thumbs_[std::size_t(i)].panel->setPalette(colours);
    }
}

bool TPatternLibraryForm::AddPatternFromFile(const QString& path) {
    TSelvanBitmap picture;
    // The checks run from left to right and stop at the first failure, so nothing reaches the
    // library unless the file was read into an allocated bitmap.
    if (!picture.LoadFromFile(path, 0) || !picture.IsAllocated() || !library_.AddImagePattern(picture))
        return false;
    library_.SetChanged();
    // Dpi has to be set before AddThumb, which uses it for the new size caption. A file without a
    // resolution leaves the previous value in force.
    if (picture.Handle.XResolution > 0)
        Dpi = picture.Handle.XResolution;
    AddThumb();
    return true;
}

bool TPatternLibraryForm::AddImagePattern(const TSelvanBitmap& picture) {
    if (!library_.AddImagePattern(picture))
        return false;
    library_.SetChanged();
    AddThumb();
    return true;
}

void TPatternLibraryForm::AddColorPattern(std::int32_t colour) {
    library_.AddColorPattern(colour);
    library_.SetChanged();
    AddThumb();
}

void TPatternLibraryForm::SelectPattern(int i) {
    library_.SelectPattern(i);
    ShowSelection();
}

void TPatternLibraryForm::DeletePattern(int i) {
    if (i < 0 || i >= int(thumbs_.size()))
        return;
    library_.DeletePattern(i);
    // The pointers are copied first because erase invalidates the element, while the cell is still
    // needed below.
    const TThumb t = thumbs_[std::size_t(i)];
    thumbs_.erase(thumbs_.begin() + i);
    thumbLayout_->removeWidget(t.cell);
    t.cell->hide();
    // The call can come from an event of the cell's own panel or label, so the widget may not be
    // destroyed on the spot; it is hidden now and deleted once control is back in the event loop.
    t.cell->deleteLater();
    Relayout();
}

void TPatternLibraryForm::Clear() {
    library_.Clear();
    for (const TThumb& t : thumbs_) {
        thumbLayout_->removeWidget(t.cell);
        t.cell->hide();
        t.cell->deleteLater();
    }
    thumbs_.clear();
    Relayout();
}

bool TPatternLibraryForm::LoadLibraryFile(const QString& path) {
    PatternLibraryScrollBox->hide();
    // The file is read into a separate model, so a failed load leaves the present patterns and
    // thumbnails untouched.
    TPatternLibraryModel read;
    const bool opened = read.LoadLibraryFile(path);
    if (opened) {
        Clear();
        for (int i = 0; i < read.Count(); ++i) {
            const TPatternItem& item = read.Item(i);
            if (item.Kind == 0)
                library_.AddImagePattern(*item.Bitmap);
            else
                library_.AddColorPattern(item.Color);
            // Called after each single item, since AddThumb handles just the one pattern that
            // follows the existing thumbnails.
            AddThumb();
        }
    }
    PatternLibraryScrollBox->show();
    return opened;
}

bool TPatternLibraryForm::eventFilter(QObject* watched, QEvent* event) {
    // A click counts when the button is released, not when it goes down. A double-click therefore
    // selects on its first release and deletes on the second press.
    const bool press = event->type() == QEvent::MouseButtonRelease, twice = event->type() == QEvent::MouseButtonDblClick;
    if (press || twice)
        for (int i = 0; i < int(thumbs_.size()); ++i)
            if (watched == thumbs_[std::size_t(i)].panel || watched == thumbs_[std::size_t(i)].image) {
                if (twice)
                    DeletePattern(i);
                else
                    SelectPattern(i);
                // Leaving at once matters after a deletion, because thumbs_ has changed under the
                // loop.
                return true;
            }
    return QGroupBox::eventFilter(watched, event);
}
