#include "print/PrintPreviewForm.h"

#include "foundation/core/ShippedData.h"
#include "foundation/core/StringTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

TPrintPreviewForm::TPrintPreviewForm(QWidget* owner, TPreviewPages pages) : QDialog(owner), pages_(std::move(pages)) {
    setObjectName(QStringLiteral("PrintPreviewForm"));
    setWindowTitle(QStringLiteral("Print Preview"));
    pages_.across = std::max(1, pages_.across);
    pages_.down = std::max(1, pages_.down);
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Allparts = new QPushButton(QStringLiteral("ALL / PART"), this);
    Allparts->setObjectName(QStringLiteral("Allparts"));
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
    ViewImage = new QLabel(this);
    ViewImage->setObjectName(QStringLiteral("ViewImage"));
    ViewImage->setAlignment(Qt::AlignCenter);
    ViewImage->setMinimumSize(320, 320);
    column->addWidget(ViewImage, 1);
    auto* grid = new QGridLayout;
    const char* names[9] = {"LT", "MT", "RT", "LM", "MM", "RM", "LB", "MB", "RB"};
    // The short captions fit the grid; each says its place in words as the print dialog does.
    TStringTable printTexts;
    LoadProgramTexts(printTexts, QStringLiteral("TPrint"));
    for (int i = 0; i < 9; ++i) {
        positions_[i] = new QPushButton(QLatin1String(names[i]), this);
        positions_[i]->setObjectName(QLatin1String(names[i]));
        positions_[i]->setToolTip(printTexts.GetString(17 + i));
        positions_[i]->setEnabled(false);
        grid->addWidget(positions_[i], i / 3, i % 3);
        connect(positions_[i], &QPushButton::clicked, this, [this, i] { PRPositionClick(i + 1); });
    }
    column->addLayout(grid);
    ViewImage->installEventFilter(this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    column->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(Allparts, &QPushButton::clicked, this, [this] { AllpartsClick(); });
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int) { RefreshPagePreview(); });
    resize(520, 600);
    RefreshPagePreview();
}

int TPrintPreviewForm::PageNumber() const { return UpDown1->value(); }

void TPrintPreviewForm::ShowPage(int page) { UpDown1->setValue(std::clamp(page, 1, PageCount())); }

void TPrintPreviewForm::AllpartsClick() {
    // A single page has nothing more to show at once.
    if (!ShowAllPages && PageCount() == 1) {
        Allparts->setChecked(false);
        return;
    }
    ShowAllPages = !ShowAllPages;
    Allparts->setChecked(ShowAllPages);
    RefreshPagePreview();
}

void TPrintPreviewForm::keyPressEvent(QKeyEvent* event) {
    if (PageCount() > 1 && !ShowAllPages && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        ShowPage(PageNumber() + (event->key() == Qt::Key_PageUp ? 1 : -1));
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPrintPreviewForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    RefreshPagePreview();
}

void TPrintPreviewForm::RefreshPagePreview() {
    const TSheetPaper paper = SheetPaperOf(pages_.layout, pages_.resolution);
    sheets_ = LayOutSheets(ViewImage->size(), paper, pages_.across, pages_.down, ShowAllPages, PageNumber());
    const bool paging = !ShowAllPages && PageCount() > 1;
    UpDown1->setEnabled(paging);
    RPageNUM->setText(ShowAllPages ? QStringLiteral("All")
                                   : QString::asprintf("%d/%d", PageNumber(), PageCount()));
    if (!sheets_.valid) {
        picture_ = QImage();
        ViewImage->clear();
        return;
    }
    picture_ = QImage(sheets_.picture, QImage::Format_RGB32);
    picture_.fill(palette().color(QPalette::Button));
    QPainter p(&picture_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TSheetPlace& place : sheets_.sheets) {
        p.fillRect(place.sheet, Qt::white);
        if (std::size_t(place.page) < pages_.pages.size())
            p.drawImage(place.printed, pages_.pages[std::size_t(place.page)]);
        // The outline inverts what lies under it, so it shows on any page.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(Qt::white);
        p.setBrush(Qt::NoBrush);
        p.drawRect(place.sheet.adjusted(0, 0, -1, -1));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    p.end();
    ViewImage->setPixmap(QPixmap::fromImage(picture_));
}

void TPrintPreviewForm::SetPages(TPreviewPages pages) {
    const int shown = PageNumber();
    pages_ = std::move(pages);
    pages_.across = std::max(1, pages_.across);
    pages_.down = std::max(1, pages_.down);
    const QSignalBlocker quiet(UpDown1);
    UpDown1->setRange(1, PageCount());
    UpDown1->setValue(std::clamp(shown, 1, PageCount()));
    if (PageCount() == 1) {
        ShowAllPages = false;
        Allparts->setChecked(false);
    }
    RefreshPagePreview();
}

void TPrintPreviewForm::DisablePlacement() {
    place_ = {};
    placement_ = 0;
    for (QPushButton* b : positions_)
        b->setEnabled(false);
}

void TPrintPreviewForm::EnablePlacement(int placement, float fx, float fy, TPlacePages place) {
    place_ = std::move(place);
    placement_ = placement;
    fx_ = fx;
    fy_ = fy;
    for (QPushButton* b : positions_)
        b->setEnabled(bool(place_));
}

void TPrintPreviewForm::PRPositionClick(int placement) {
    if (!place_)
        return;
    TPreviewPages again;
    if (!place_(placement, 0, 0, again) || again.pages.empty())
        return;
    placement_ = placement;
    fx_ = fy_ = 0;
    pages_ = std::move(again);
    RefreshPagePreview();
}

QPoint TPrintPreviewForm::ViewToPage(QPoint at) const {
    if (!sheets_.valid || sheets_.sheets.empty() || pages_.pages.empty())
        return {};
    const QPoint origin((ViewImage->width() - picture_.width()) / 2, (ViewImage->height() - picture_.height()) / 2);
    const QRect& printed = sheets_.sheets.front().printed;
    const QSize page = pages_.pages.front().size();
    const QPoint in = at - origin - printed.topLeft();
    return QPoint(int(std::lround(in.x() * double(page.width()) / printed.width())),
                  int(std::lround(in.y() * double(page.height()) / printed.height())));
}

QPoint TPrintPreviewForm::PageToView(QPoint at) const {
    if (!sheets_.valid || sheets_.sheets.empty() || pages_.pages.empty())
        return {};
    const QPoint origin((ViewImage->width() - picture_.width()) / 2, (ViewImage->height() - picture_.height()) / 2);
    const QRect& printed = sheets_.sheets.front().printed;
    const QSize page = pages_.pages.front().size();
    return origin + printed.topLeft() +
           QPoint(int(std::lround(at.x() * double(printed.width()) / page.width())),
                  int(std::lround(at.y() * double(printed.height()) / page.height())));
}

void TPrintPreviewForm::MoveViewImage(QPoint pagePoint) {
    if (!place_ || pages_.pages.empty() || pages_.part.isEmpty())
        return;
    const QSize page = pages_.pages.front().size(), part = pages_.part.size();
    // Centred on the point, then kept on the page, each side alone.
    const auto keep = [](int at, int size, int room) { return at < 0 ? 0 : at + size > room ? std::max(0, room - size) : at; };
    const int left = keep(int(pagePoint.x() - part.width() * 0.5), part.width(), page.width());
    const int top = keep(int(pagePoint.y() - part.height() * 0.5), part.height(), page.height());
    const float fx = float(left) * 10000.0f / float(page.width()), fy = float(top) * 10000.0f / float(page.height());
    TPreviewPages again;
    if (!place_(10, fx, fy, again) || again.pages.empty())
        return;
    placement_ = 10;
    fx_ = fx;
    fy_ = fy;
    pages_ = std::move(again);
    RefreshPagePreview();
}

bool TPrintPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ViewImage || !place_)
        return QDialog::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = ViewToPage(mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        dragging_ = true;
        MoveViewImage(at);
    } else if (type == QEvent::MouseMove && dragging_) {
        MoveViewImage(at);
    } else if (type == QEvent::MouseButtonRelease && dragging_) {
        MoveViewImage(at);
        dragging_ = false;
    }
    return true;
}

int ShowPrintPreview(QWidget* owner, TPreviewPages pages) {
    TPrintPreviewForm form(owner, std::move(pages));
    return form.exec();
}
