/*
 * Draws the print preview into one picture and shows it in a label. The spin box holds the current
 * page, and changes of page, view, size or pages lead to RefreshPagePreview, which picks the sheet
 * view or the part view. Each drawing method records its own geometry and clears the other's; the
 * conversions between view and page points read that geometry, so they match the picture last
 * drawn. With placement enabled, mouse events on the label become page points, the callback
 * composes the page again, and the result is redrawn.
 */
#include "print/PrintPreviewPane.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kFrameGrid = 5;

int Trunc(double v) { return int(std::trunc(v)); }

// The part view's frame for a page of `page` pixels: long side across for a
// wide page, down for an upright one.
QSize FrameFor(QSize page) {
    // A square page counts as wide.
    return page.width() >= page.height() ? QSize(kPartFrameLong, kPartFrameShort) : QSize(kPartFrameShort, kPartFrameLong);
}

void DrawFrameGrid(QPainter& p, QSize frame) {
    p.setPen(QColor(225, 225, 225));
    for (int x = kFrameGrid; x < frame.width(); x += kFrameGrid)
        p.drawLine(x, 0, x, frame.height() - 1);
    for (int y = kFrameGrid; y < frame.height(); y += kFrameGrid)
        p.drawLine(0, y, frame.width() - 1, y);
    // The border comes after the grid so that grid lines do not cross it. With a one-pixel pen
    // drawRect covers one pixel more than the size given, hence the minus one.
    p.setPen(Qt::darkGray);
    p.drawRect(0, 0, frame.width() - 1, frame.height() - 1);
}

} // namespace

TPrintPreviewPane::TPrintPreviewPane(QWidget* owner, TPreviewPages pages) : QWidget(owner), pages_(std::move(pages)) {
    setObjectName(QStringLiteral("rzpnlPreview"));
    // At least one row and one column keep PageCount at 1 or more, which the spin box range and
    // the clamps on the page number rely on.
    pages_.across = std::max(1, pages_.across);
    pages_.down = std::max(1, pages_.down);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    Allparts = new QPushButton(QStringLiteral("ALL / PART"), this);
    Allparts->setObjectName(QStringLiteral("Allparts"));
    Allparts->setToolTip(QStringLiteral("ALL / PART"));
    Allparts->setCheckable(true);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(1, PageCount());
    RPageNUM = new QLabel(this);
    RPageNUM->setObjectName(QStringLiteral("RPageNUM"));
    row->addWidget(Allparts);
    row->addWidget(UpDown1);
    row->addWidget(RPageNUM);
    row->addStretch(1);
    column->addLayout(row);
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFixedSize(kPreviewViewWidth, kPreviewViewHeight);
    auto* inside = new QVBoxLayout(Panel);
    inside->setContentsMargins(0, 0, 0, 0);
    ViewImage = new QLabel(Panel);
    ViewImage->setObjectName(QStringLiteral("ViewImage"));
    ViewImage->setAlignment(Qt::AlignCenter);
    inside->addWidget(ViewImage);
    column->addWidget(Panel);
    column->addStretch(1);
    // The label fills the panel and receives the mouse itself, so the pane has to filter the
    // label's events to see a press or drag.
    ViewImage->installEventFilter(this);
    connect(Allparts, &QPushButton::clicked, this, [this] { AllpartsClick(); });
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int) { RefreshPagePreview(); });
    RefreshPagePreview();
}

void TPrintPreviewPane::OfferPartView(bool on) {
    partView_ = on;
    RefreshPagePreview();
}

int TPrintPreviewPane::PageNumber() const { return UpDown1->value(); }

// Setting the spin box is enough: its valueChanged signal redraws. An unchanged value sends no
// signal and draws nothing.
void TPrintPreviewPane::ShowPage(int page) { UpDown1->setValue(std::clamp(page, 1, PageCount())); }

void TPrintPreviewPane::AllpartsClick() {
    // A single page has nothing more to show at once.
    if (!ShowAllPages && PageCount() == 1) {
        // The button is checkable and has already toggled itself on the click, so its state is put
        // back.
        Allparts->setChecked(false);
        return;
    }
    ShowAllPages = !ShowAllPages;
    Allparts->setChecked(ShowAllPages);
    RefreshPagePreview();
}

bool TPrintPreviewPane::PageKey(QKeyEvent* event) {
    if (PageCount() <= 1 || ShowAllPages || (event->key() != Qt::Key_PageUp && event->key() != Qt::Key_PageDown))
        return false;
    // On page 3 of 4, Page Up shows 4. Pressed again it stays at 4 through the clamp in ShowPage,
    // and the key still counts as handled.
    ShowPage(PageNumber() + (event->key() == Qt::Key_PageUp ? 1 : -1));
    return true;
}

void TPrintPreviewPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RefreshPagePreview();
}

void TPrintPreviewPane::RefreshPagePreview() {
    const bool paging = !ShowAllPages && PageCount() > 1;
    UpDown1->setEnabled(paging);
    RPageNUM->setText(ShowAllPages ? QStringLiteral("All") : QString::asprintf("%d/%d", PageNumber(), PageCount()));
    // PartView also guarantees that there is a first page, which DrawPartView takes without
    // checking.
    if (PartView())
        DrawPartView();
    else
        DrawSheets();
    if (picture_.isNull())
        ViewImage->clear();
    else
        ViewImage->setPixmap(QPixmap::fromImage(picture_));
}

void TPrintPreviewPane::DrawImageFrame(QImage& picture, const QRect& rect) {
    if (rect.width() <= 1 || rect.height() <= 1)
        return;
    QPainter p(&picture);
    // The outline inverts what lies under it, so it shows on any page.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(Qt::white);
    p.setBrush(Qt::NoBrush);
    // Less one pixel each way, the outline stays inside the rectangle: for a width of 100 it runs
    // from column 0 to 99.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
}

void TPrintPreviewPane::DrawSheets() {
    frame_ = {};
    const TSheetPaper paper = SheetPaperOf(pages_.layout, pages_.resolution);
    sheets_ = LayOutSheets(Panel->size(), paper, pages_.across, pages_.down, ShowAllPages, PageNumber());
    if (!sheets_.valid) {
        picture_ = QImage();
        return;
    }
    picture_ = QImage(sheets_.picture, QImage::Format_RGB32);
    picture_.fill(palette().color(QPalette::Button));
    {
        // This painter lives in its own block because DrawImageFrame opens another on the same
        // image, and a QImage takes only one active painter at a time.
        QPainter p(&picture_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const TSheetPlace& place : sheets_.sheets) {
            p.fillRect(place.sheet, Qt::white);
            // The grid can have more places than there are pages, for instance 2 by 2 with three
            // pages. The last sheet then stays blank white.
            if (std::size_t(place.page) < pages_.pages.size())
                p.drawImage(place.printed, pages_.pages[std::size_t(place.page)]);
        }
    }
    for (const TSheetPlace& place : sheets_.sheets)
        DrawImageFrame(picture_, place.sheet);
}

QRect TPrintPreviewPane::PartRect() const {
    if (frame_.isEmpty() || pages_.pages.empty())
        return {};
    const QSize page = pages_.pages.front().size();
    const QRect part = pages_.part.isEmpty() ? QRect(QPoint(0, 0), page) : pages_.part;
    const double sx = double(frame_.width()) / page.width(), sy = double(frame_.height()) / page.height();
    // Both edges are scaled and truncated, not the width. With a page 610 wide in a frame of 305,
    // a part at 101 with width 201 starts at 50 (from 50.5) and ends before 151, so it covers
    // columns 50 to 150.
    return QRect(QPoint(Trunc(part.left() * sx), Trunc(part.top() * sy)),
                 QPoint(Trunc((part.left() + part.width()) * sx) - 1, Trunc((part.top() + part.height()) * sy) - 1));
}

void TPrintPreviewPane::DrawPartView() {
    sheets_ = {};
    const QImage& page = pages_.pages.front();
    // A null image has size zero, which would make PartRect divide by zero, so the view is left
    // empty instead.
    if (page.isNull()) {
        frame_ = {};
        picture_ = QImage();
        return;
    }
    const QSize frame = FrameFor(page.size());
    // Must be set before PartRect is called below, since that scales into this frame and returns
    // an empty rectangle without it.
    frame_ = QRect(QPoint(0, 0), frame);
    picture_ = QImage(frame, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    const QRect part = pages_.part.isEmpty() ? page.rect() : pages_.part.intersected(page.rect());
    {
        QPainter p(&picture_);
        DrawFrameGrid(p, frame);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The composer's own page, the part that holds the design, at its place in the frame.
        p.drawImage(PartRect(), page, part);
    }
    DrawImageFrame(picture_, PartRect());
}

void TPrintPreviewPane::SetPages(TPreviewPages pages) {
    const int shown = PageNumber();
    pages_ = std::move(pages);
    pages_.across = std::max(1, pages_.across);
    pages_.down = std::max(1, pages_.down);
    // Range and value change in two steps, each of which could trigger a redraw through
    // valueChanged. Blocked, they lead to the single refresh at the end.
    const QSignalBlocker quiet(UpDown1);
    UpDown1->setRange(1, PageCount());
    // If page 5 was shown and only 3 remain, page 3 is shown.
    UpDown1->setValue(std::clamp(shown, 1, PageCount()));
    if (PageCount() == 1) {
        ShowAllPages = false;
        Allparts->setChecked(false);
    }
    RefreshPagePreview();
}

void TPrintPreviewPane::DisablePlacement() {
    place_ = {};
    // Ends a drag in progress, so that enabling placement again does not resume it on the next
    // mouse move.
    dragging_ = false;
}

void TPrintPreviewPane::EnablePlacement(TPlacePages place) { place_ = std::move(place); }

QPoint TPrintPreviewPane::PictureOrigin() const {
    // Repeats the centring that the label does through Qt::AlignCenter; the two must agree or
    // mouse points land beside the picture.
    return QPoint((ViewImage->width() - picture_.width()) / 2, (ViewImage->height() - picture_.height()) / 2);
}

QPoint TPrintPreviewPane::ViewToPage(QPoint at) const {
    if (pages_.pages.empty())
        return {};
    const QSize page = pages_.pages.front().size();
    const QPoint in = at - PictureOrigin();
    const QRect frame = PageFrame();
    // With a page 610 wide in a frame of 305, 50 pixels into the picture is page column 100.
    // Points outside the frame are not clamped; they give values below zero or beyond the page.
    if (PartView() && !frame.isEmpty())
        return QPoint(int(std::lround(in.x() * double(page.width()) / frame.width())),
                      int(std::lround(in.y() * double(page.height()) / frame.height())));
    if (!Sheets().valid || Sheets().sheets.empty())
        return {};
    // When one sheet is shown at a time, the first entry is that sheet. The scale comes from its
    // printed area, not from the whole sheet with its margins.
    const QRect& printed = Sheets().sheets.front().printed;
    const QPoint inPrinted = in - printed.topLeft();
    return QPoint(int(std::lround(inPrinted.x() * double(page.width()) / printed.width())),
                  int(std::lround(inPrinted.y() * double(page.height()) / printed.height())));
}

// Inverse of ViewToPage, with the same choice of view. Both round to whole pixels, so a round trip
// can be off by a little.
QPoint TPrintPreviewPane::PageToView(QPoint at) const {
    if (pages_.pages.empty())
        return {};
    const QSize page = pages_.pages.front().size();
    const QRect frame = PageFrame();
    if (PartView() && !frame.isEmpty())
        return PictureOrigin() + QPoint(int(std::lround(at.x() * double(frame.width()) / page.width())),
                                        int(std::lround(at.y() * double(frame.height()) / page.height())));
    if (!Sheets().valid || Sheets().sheets.empty())
        return {};
    const QRect& printed = Sheets().sheets.front().printed;
    return PictureOrigin() + printed.topLeft() +
           QPoint(int(std::lround(at.x() * double(printed.width()) / page.width())),
                  int(std::lround(at.y() * double(printed.height()) / page.height())));
}

void TPrintPreviewPane::MoveViewImage(QPoint pagePoint) {
    if (!place_ || pages_.pages.empty() || pages_.part.isEmpty())
        return;
    const QSize page = pages_.pages.front().size(), part = pages_.part.size();
    // Centred on the point, then kept on the page, each side alone.
    const auto keep = [](int at, int size, int room) { return at < 0 ? 0 : at + size > room ? std::max(0, room - size) : at; };
    // On a page 600 wide with a part 200 wide, the point 550 gives a left edge of 450. That would
    // end at 650, so it becomes 400, and fx is about 6667. The point 50 gives -50 and becomes 0,
    // as does a part wider than the page.
    const int left = keep(int(pagePoint.x() - part.width() * 0.5), part.width(), page.width());
    const int top = keep(int(pagePoint.y() - part.height() * 0.5), part.height(), page.height());
    const float fx = float(left) * 10000.0f / float(page.width()), fy = float(top) * 10000.0f / float(page.height());
    // The callback fills a separate set, so when it fails or returns no pages the current ones
    // stay on view.
    TPreviewPages again;
    if (!place_(10, fx, fy, again) || again.pages.empty())
        return;
    pages_ = std::move(again);
    RefreshPagePreview();
}

bool TPrintPreviewPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ViewImage || !place_ || !PartView())
        return QWidget::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = ViewToPage(mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        // A press places the part at once, even without a drag. Moves count only after a left
        // press, and the release places it a last time before the drag ends.
        dragging_ = true;
        MoveViewImage(at);
    } else if (type == QEvent::MouseMove && dragging_) {
        MoveViewImage(at);
    } else if (type == QEvent::MouseButtonRelease && dragging_) {
        MoveViewImage(at);
        dragging_ = false;
    }
    // Mouse events of these three types are consumed even when they place nothing, such as a press
    // of the right button.
    return true;
}
