/*
 * Composes a print into white RGB32 pictures: BeginDocument opens the first page, NewPage closes
 * one and opens the next, and EndDocument hands over the last or drops it after a failure.
 */
#include "print/core/ImagePageTarget.h"

#include <QPainter>

TImagePageTarget::TImagePageTarget(const QPageLayout& layout, int resolution, std::function<void(QImage&&)> keep)
    : layout_(layout), resolution_(resolution), keep_(std::move(keep)) {}

bool TImagePageTarget::StartPage(QPainter& painter) {
    const QSize size = PrintablePixels(layout_, resolution_);
    if (size.isEmpty())
        return false;
    page_ = QImage(size, QImage::Format_RGB32);
    if (page_.isNull())
        return false;
    page_.fill(Qt::white);
    // Rounded to whole dots per metre: 300 dpi gives 11811.02 + 0.5, kept as 11811.
    const int dotsPerMetre = int(resolution_ / 0.0254 + 0.5);
    page_.setDotsPerMeterX(dotsPerMetre);
    page_.setDotsPerMeterY(dotsPerMetre);
    return painter.begin(&page_);
}

void TImagePageTarget::FinishPage(QPainter& painter) {
    // The painter has to end before page_ is moved out, since it must not outlive the picture it
    // paints on.
    painter.end();
    if (keep_)
        keep_(std::move(page_));
    else
        pages_.push_back(std::move(page_));
    page_ = QImage();
}

bool TImagePageTarget::BeginDocument(QPainter& painter, const QString& title, int copies) {
    title_ = title;
    copies_ = copies;
    return StartPage(painter);
}

bool TImagePageTarget::NewPage(QPainter& painter) {
    FinishPage(painter);
    return StartPage(painter);
}

bool TImagePageTarget::EndDocument(QPainter& painter, bool ok) {
    if (!ok) {
        painter.end();
        page_ = QImage();
        return false;
    }
    FinishPage(painter);
    return true;
}
