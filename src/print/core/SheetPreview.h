#pragma once
// Where the sheets of a print fall in a preview panel: each sheet drawn to
// scale with a gap of three pixels around and between sheets, its printed
// area placed inside the unprintable margins. Either every sheet of the grid
// is shown at once or one sheet fills the panel. The pictures shown in the
// printed areas are the composer's own pages (ImagePageTarget).
#include <QPageLayout>
#include <QRect>
#include <QSize>
#include <vector>

constexpr int kSheetGap = 3;

struct TSheetPaper {
    QSize paper;       // the whole sheet, pixels at some resolution
    QRect printable;   // the printed area inside it, same pixels
};
// The sheet of a page layout in pixels of `resolution` dots per inch.
TSheetPaper SheetPaperOf(const QPageLayout& layout, int resolution);

struct TSheetPlace {
    int page = 0;      // 0-based, row by row
    QRect sheet;       // the sheet's outline in the panel
    QRect printed;     // where its printed area goes
};

struct TSheetPreview {
    bool valid = false;
    double scale = 0;  // panel pixels per sheet pixel
    QSize picture;     // the size of the picture holding the sheets
    std::vector<TSheetPlace> sheets;
};

// `across` x `down` sheets in a panel of `panel` pixels; with `all` every
// sheet, else the one of `page` (1-based, kept within the grid). Invalid when
// the panel, the paper or the grid is empty.
TSheetPreview LayOutSheets(QSize panel, const TSheetPaper& paper, int across, int down, bool all, int page);
