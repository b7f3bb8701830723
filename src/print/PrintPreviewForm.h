#pragma once
// The print preview: the sheets of a print drawn to scale in a panel, each
// with its unprintable margins, the composer's page in its printed area and a
// thin outline. One sheet at a time with a page counter ("%d/%d"), the page
// arrows and Page Up (next) and Page Down (previous), or every sheet at once
// ("ALL / PART"). The pages are those the page composer drew into pictures.
#include "print/core/SheetPreview.h"

#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;

// Pages for the preview are composed at this resolution: a sheet fits the
// screen whatever the printer's resolution.
constexpr int kPreviewResolution = 72;

struct TPreviewPages {
    QPageLayout layout;
    int resolution = kPreviewResolution;
    std::vector<QImage> pages;   // row by row, `across` to a row
    int across = 1, down = 1;
    QRect part;                  // where the design lies on a single page, page pixels
};

// Makes the pages again for a placement: 1 to 9 the positions, 10 an offset
// of (fx, fy) ten-thousandths of the page.
using TPlacePages = std::function<bool(int placement, float fx, float fy, TPreviewPages& pages)>;

class TPrintPreviewForm : public QDialog {
    Q_OBJECT
public:
    TPrintPreviewForm(QWidget* owner, TPreviewPages pages);

    void AllpartsClick();
    // New pages for changed settings: the page shown is kept where it still exists.
    void SetPages(TPreviewPages pages);
    // No placement: several pages, a fitted print or a legend below the design.
    void DisablePlacement();
    // The part view of a single page: the nine positions and dragging place
    // the design on the sheet; each placement makes the page again.
    void EnablePlacement(int placement, float fx, float fy, TPlacePages place);
    void PRPositionClick(int placement);
    // Centres the part on a point of the page (page pixels), kept on the page.
    void MoveViewImage(QPoint pagePoint);
    int Placement() const { return placement_; }
    float PlacementX() const { return fx_; }
    float PlacementY() const { return fy_; }
    // A point of the view in page pixels of the sheet shown.
    QPoint ViewToPage(QPoint at) const;
    QPoint PageToView(QPoint at) const;
    void ShowPage(int page);
    int PageNumber() const;
    int PageCount() const { return pages_.across * pages_.down; }
    bool ShowAllPages = false;
    // What the view shows and where its sheets lie.
    const QImage& ShownPicture() const { return picture_; }
    const TSheetPreview& Sheets() const { return sheets_; }
    const TPreviewPages& Pages() const { return pages_; }

    QPushButton* Allparts = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QLabel* RPageNUM = nullptr;
    QLabel* ViewImage = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RefreshPagePreview();

    TPreviewPages pages_;
    TPlacePages place_;
    int placement_ = 0;
    float fx_ = 0, fy_ = 0;
    bool dragging_ = false;
    QPushButton* positions_[9] = {};
    TSheetPreview sheets_;
    QImage picture_;
};

// Shows the preview modally (replaceable for tests, which answer it).
int ShowPrintPreview(QWidget* owner, TPreviewPages pages);
