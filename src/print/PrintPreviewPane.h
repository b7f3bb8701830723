#pragma once
// The preview column of a print: the pages the page composer drew, shown in
// one of two views. Several pages: the sheet view, each sheet drawn to scale
// with its unprintable margins, the composer's page in its printed area and a
// thin outline; one sheet at a time with a page counter ("%d/%d"), the page
// arrows and Page Up (next) and Page Down (previous), or every sheet at once
// ("ALL / PART"). One page: the part view, a page frame of fixed size
// (305 x 214, or 214 x 305 for an upright page) drawn with a 5-pixel grid, the
// part of the page that holds the design drawn at its place in it; where
// placing is allowed, a press or a drag there moves the part on the page.
#include "print/core/SheetPreview.h"

#include <QImage>
#include <QPageLayout>
#include <QWidget>
#include <functional>
#include <vector>

class QKeyEvent;
class QLabel;
class QPushButton;
class QSpinBox;

// Pages for the preview are composed at this resolution: a sheet fits the
// screen whatever the printer's resolution.
constexpr int kPreviewResolution = 72;
// The page frame of the part view, long side by short side.
constexpr int kPartFrameLong = 305, kPartFrameShort = 214;
// The column's view: room for an upright frame with the gap round it.
constexpr int kPreviewViewWidth = 314, kPreviewViewHeight = 314;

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

class TPrintPreviewPane : public QWidget {
    Q_OBJECT
public:
    explicit TPrintPreviewPane(QWidget* owner, TPreviewPages pages = {});

    void AllpartsClick();
    // New pages for changed settings: the page shown is kept where it still exists.
    void SetPages(TPreviewPages pages);
    // No placement: several pages, a fitted print or a legend below the design.
    void DisablePlacement();
    // A single page: pressing and dragging in the part view place the design
    // on the sheet; each placement makes the page again.
    void EnablePlacement(TPlacePages place);
    bool PlacementEnabled() const { return bool(place_); }
    // Centres the part on a point of the page (page pixels), kept on the page.
    void MoveViewImage(QPoint pagePoint);
    // A point of the view in page pixels of the sheet shown, and back.
    QPoint ViewToPage(QPoint at) const;
    QPoint PageToView(QPoint at) const;
    void ShowPage(int page);
    int PageNumber() const;
    int PageCount() const { return pages_.across * pages_.down; }
    // Page Up and Page Down of the window around: true when they turned a page.
    bool PageKey(QKeyEvent* event);
    bool ShowAllPages = false;
    // Where the owner offers it, a single page shows in the part view; else
    // every print shows in the sheet view.
    void OfferPartView(bool on);
    bool PartView() const { return partView_ && PageCount() == 1 && !pages_.pages.empty(); }
    // Part view: the page frame and the design's part in it, picture pixels.
    QRect PageFrame() const { return frame_; }
    QRect PartRect() const;
    // Where the picture (the sheets or the page frame) lies in ViewImage.
    QPoint PictureOrigin() const;
    // Where the sheets lie in the picture.
    const TSheetPreview& Sheets() const { return sheets_; }
    const TPreviewPages& Pages() const { return pages_; }

    QPushButton* Allparts = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QLabel* RPageNUM = nullptr;
    QWidget* Panel = nullptr;
    QLabel* ViewImage = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RefreshPagePreview();
    void DrawSheets();
    void DrawPartView();
    // Outlines a rectangle of the picture so it shows on any colour.
    static void DrawImageFrame(QImage& picture, const QRect& rect);

    TPreviewPages pages_;
    TPlacePages place_;
    bool dragging_ = false;
    bool partView_ = false;
    TSheetPreview sheets_;
    QRect frame_;
    QImage picture_;
};
