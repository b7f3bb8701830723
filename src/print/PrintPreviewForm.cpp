#include "print/PrintPreviewForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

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

int ShowPrintPreview(QWidget* owner, TPreviewPages pages) {
    TPrintPreviewForm form(owner, std::move(pages));
    return form.exec();
}
