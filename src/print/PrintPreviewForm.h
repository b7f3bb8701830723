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
};

class TPrintPreviewForm : public QDialog {
    Q_OBJECT
public:
    TPrintPreviewForm(QWidget* owner, TPreviewPages pages);

    void AllpartsClick();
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
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RefreshPagePreview();

    TPreviewPages pages_;
    TSheetPreview sheets_;
    QImage picture_;
};

// Shows the preview modally (replaceable for tests, which answer it).
int ShowPrintPreview(QWidget* owner, TPreviewPages pages);
