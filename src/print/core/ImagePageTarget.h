#pragma once
// Pages composed into pictures: the print preview and the checks of the
// composer draw on these the same way a printer is drawn on. Each finished
// page goes to a callback, so a long job need not keep its pages.
#include "print/core/PageComposer.h"

#include <QImage>
#include <functional>
#include <vector>

class TImagePageTarget : public IPageTarget {
public:
    // `keep` receives every finished page (white RGB32 pictures of the
    // printable area); without one the pages are kept in Pages().
    TImagePageTarget(const QPageLayout& layout, int resolution, std::function<void(QImage&&)> keep = {});

    QPageLayout Layout() const override { return layout_; }
    int Resolution() const override { return resolution_; }
    bool BeginDocument(QPainter& painter, const QString& title, int copies) override;
    bool NewPage(QPainter& painter) override;
    bool EndDocument(QPainter& painter, bool ok) override;
    int DocumentRepeats(int) const override { return 1; }

    const std::vector<QImage>& Pages() const { return pages_; }
    QString Title() const { return title_; }
    int Copies() const { return copies_; }

private:
    bool StartPage(QPainter& painter);
    void FinishPage(QPainter& painter);

    QPageLayout layout_;
    int resolution_;
    std::function<void(QImage&&)> keep_;
    QImage page_;
    std::vector<QImage> pages_;
    QString title_;
    int copies_ = 0;
};
