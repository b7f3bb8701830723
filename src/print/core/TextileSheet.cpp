/*
 * Builds the sheets of a textile print as row sources laid over a design: the design in repeat,
 * the design with a legend below it, a grid drawn over another sheet, and a mosaic of
 * single-colour blocks. The first three fetch rows from their source at each read, so that source
 * must stay alive and a failed read comes back as false. The mosaic instead measures the design
 * once in its constructor and answers from the stored cells. The repeat keeps the design's pixel
 * format; the other three write blue, green, red bytes, with TBgrRows expanding 8-bit sources for
 * the legend and grid sheets.
 */
#include "print/core/TextileSheet.h"

#include <algorithm>
#include <cstring>

namespace {

// Takes 0xRRGGBB and writes blue first: 0x112233 becomes the bytes 33, 22, 11.
void PutBgr(std::uint8_t* dst, std::uint32_t rgb) {
    dst[0] = std::uint8_t(rgb);
    dst[1] = std::uint8_t(rgb >> 8);
    dst[2] = std::uint8_t(rgb >> 16);
}


// The % operator keeps the sign of the value, so -50 % 100 is -50; adding the period gives 50, a
// usable tile position. The period must be above 0.
int PositiveMod(long long value, int period) {
    const long long m = value % period;
    return int(m < 0 ? m + period : m);
}

} // namespace

// ---- design in repeat

TRepeatSheet::TRepeatSheet(IPrintImageSource& design, const TSheetSelection* selection, int kind, int drop, int repX,
                           int repY)
    : design_(design), selection_(selection && !selection->Empty() ? selection : nullptr), kind_(kind), drop_(drop),
      repX_(repX), repY_(repY), bytes_(design.BitsPerPixel() / 8) {
    area_ = QRect(0, 0, design.Width(), design.Height());
    // The tile is the part of the selection's bounds that lies on the design. Bounds wholly
    // outside it leave an empty tile of size 0.
    if (selection_)
        area_ = selection_->bounds.intersected(area_);
    w_ = std::max(area_.width(), 0);
    h_ = std::max(area_.height(), 0);
    if (kind_ < srNormal || kind_ > srHalfDropVertical)
        kind_ = srNormal;
}

// The displacement of a repeat row or column, brought back into one tile: with a drop of 50 and a
// period of 200, cell 3 moves by 150 and cell 5 by 50. Widened first, since cell x drop may exceed
// an int.
int TRepeatSheet::Shift(int cell, int period) const { return PositiveMod(static_cast<long long>(cell) * drop_, period); }

// Row ty of the tile, columns tx .. tx + count - 1 (all within the tile).
bool TRepeatSheet::ReadTileRow(int ty, int tx, int count, std::uint8_t* dst) {
    if (!design_.ReadRow(area_.top() + ty, area_.left() + tx, count, dst))
        return false;
    if (!selection_)
        return true;
    // The mask counts from the selection's own bounds, which may start outside the design: bounds
    // from -10 and a tile from 0 make tile column 0 mask column 10.
    const int mx = area_.left() - selection_->bounds.left() + tx, my = area_.top() - selection_->bounds.top() + ty;
    for (int i = 0; i < count; ++i) {
        if (selection_->Inside(mx + i, my))
            continue;
        // Pixels outside the selection get 0xFF in each byte: white in a 24-bit row, index 255 in
        // an 8-bit one.
        std::memset(dst + std::size_t(i) * bytes_, 0xFF, std::size_t(bytes_));
    }
    return true;
}

// Puts a sheet row together from runs of tile rows. For a tile 100 wide with a horizontal drop of
// 50, row 1 read from x 0 starts at tile column 50, takes 50 pixels to the tile's end, then goes
// on from column 0.
bool TRepeatSheet::ReadRow(int y, int x, int count, std::uint8_t* dst) {
    if (!Valid() || y < 0 || y >= Height() || x < 0 || count < 0 || x + count > Width())
        return false;
    const int row = y / h_;
    const int rowShift = kind_ == srHalfDropHorizontal ? Shift(row, w_) : 0;
    int done = 0;
    while (done < count) {
        const int sx = x + done;
        const int column = sx / w_;
        int ty = y % h_;
        // With a vertical drop the tile row depends on the repeat column, so it is found anew for
        // each run, and a run must not cross into the next column.
        if (kind_ == srHalfDropVertical)
            ty = PositiveMod(static_cast<long long>(ty) - Shift(column, h_), h_);
        const int tx = PositiveMod(static_cast<long long>(sx) - rowShift, w_);
        // One run reaches the end of the tile's columns or of the repeat column, whichever is first.
        const int run = std::min({count - done, w_ - tx, (column + 1) * w_ - sx});
        if (!ReadTileRow(ty, tx, run, dst + std::size_t(done) * bytes_))
            return false;
        done += run;
    }
    return true;
}

// Coordinates beyond the first tile, negative ones included, are folded back into it before the
// design is asked.
std::uint32_t TRepeatSheet::BackgroundColor(int x, int y) {
    if (!Valid())
        return 0xFFFFFF;
    return design_.BackgroundColor(area_.left() + PositiveMod(x, w_), area_.top() + PositiveMod(y, h_));
}

// ---- 24-bit rows of any source

TBgrRows::TBgrRows(IPrintImageSource& source) : source_(source) {
    // The palette is fetched once, here; a later change in the source does not reach the rows.
    if (source.BitsPerPixel() == 8)
        source.GetPalette(palette_);
}

// Sources that are not 8-bit are passed straight through, so they must deliver three bytes per
// pixel themselves. `row_` is a buffer shared by all reads of this object, so two reads must not
// run at once.
bool TBgrRows::Read(int y, int x, int count, std::uint8_t* dst) {
    if (source_.BitsPerPixel() != 8)
        return source_.ReadRow(y, x, count, dst);
    row_.resize(std::size_t(std::max(count, 0)));
    if (!source_.ReadRow(y, x, count, row_.data()))
        return false;
    for (int i = 0; i < count; ++i)
        PutBgr(dst + std::size_t(i) * 3, palette_[row_[std::size_t(i)]]);
    return true;
}

// ---- design and legend

int LegendTopFor(int designHeight, int legendHeight, int pageHeight) {
    if (pageHeight <= 0)
        return designHeight;
    const int pages = designHeight / pageHeight;
    const int used = designHeight - pages * pageHeight;
    // Moves the legend to the next page when it would be cut by a page end. With a design of 2500
    // and pages of 1000, 500 rows are used on the last page: a legend of 400 stays at 2500, one of
    // 600 starts at 3000.
    return used + legendHeight > pageHeight ? (pages + 1) * pageHeight : designHeight;
}

// The legend is converted to blue, green, red bytes up front so that ReadRow can copy its scan
// lines unchanged. A null legend has no size and leaves the design alone on the sheet.
TLegendSheet::TLegendSheet(IPrintImageSource& design, QImage legend, int pageHeight)
    : design_(design), designRows_(design), legend_(legend.convertToFormat(QImage::Format_BGR888)) {
    width_ = std::max(design.Width(), legend_.width());
    legendTop_ = LegendTopFor(design.Height(), legend_.height(), pageHeight);
    height_ = legendTop_ + legend_.height();
}

void TLegendSheet::GetPalette(std::uint32_t colours[256]) const { std::fill(colours, colours + 256, 0xFFFFFFu); }

bool TLegendSheet::ReadRow(int y, int x, int count, std::uint8_t* dst) {
    if (y < 0 || y >= height_ || x < 0 || count < 0 || x + count > width_)
        return false;
    // White first: it remains beside the narrower of design and legend and in the rows between
    // them.
    std::memset(dst, 0xFF, std::size_t(count) * 3);
    if (y < design_.Height()) {
        // The count falls to 0 or below when the read starts right of the design; the row is then
        // white, not a failure.
        const int n = std::min(x + count, design_.Width()) - x;
        return n <= 0 || designRows_.Read(y, x, n, dst);
    }
    if (y >= legendTop_) {
        const int n = std::min(x + count, legend_.width()) - x;
        if (n > 0)
            std::memcpy(dst, legend_.constScanLine(y - legendTop_) + std::size_t(x) * 3, std::size_t(n) * 3);
    }
    return true;
}

std::uint32_t TLegendSheet::BackgroundColor(int x, int y) {
    if (x < design_.Width() && y < design_.Height())
        return design_.BackgroundColor(x, y);
    return 0xFFFFFF;
}

// ---- grid overlay

TGridSheet::TGridSheet(IPrintImageSource& sheet, const TPrintGridSettings& grid, double dpi, const QRect& area,
                       int repX, int repY)
    : sheet_(sheet), rows24_(sheet) {
    double gx = grid.gapX, gy = grid.gapY;
    // At 254 dpi a gap of 1 becomes 254 pixels with unit 1 and 100 with unit 2; with other units
    // the gap is in pixels already.
    if (grid.unit == 1) {
        gx *= dpi;
        gy *= dpi;
    } else if (grid.unit == 2) {
        gx *= dpi * 0.3937007874015748;
        gy *= dpi * 0.3937007874015748;
    }
    coverW_ = std::min(sheet.Width(), area.width() * std::max(repX, 1));
    coverH_ = std::min(sheet.Height(), area.height() * std::max(repY, 1));
    // Gaps of five pixels or less would print a solid block: no grid then.
    if (!(gx > 5) || !(gy > 5))
        return;
    const auto lines = [&grid](std::vector<TLine>& out, double gap, int start, int length, int limit) {
        double at = 0;
        for (int i = 0; at <= start + length; ++i, at += gap) {
            const bool section = grid.linesPerSection > 0 && i % grid.linesPerSection == 0;
            const int pos = int(at) - start;
            if (at >= start && pos < limit)
                out.push_back({pos, section ? grid.sectionColour : grid.colour});
        }
    };
    lines(columns_, gx, area.left(), area.width(), coverW_);
    lines(rows_, gy, area.top(), area.height(), coverH_);
}

void TGridSheet::GetPalette(std::uint32_t colours[256]) const { std::fill(colours, colours + 256, 0xFFFFFFu); }

bool TGridSheet::ReadRow(int y, int x, int count, std::uint8_t* dst) {
    if (!rows24_.Read(y, x, count, dst))
        return false;
    // Rows below the covered area, such as a legend's, stay as read.
    if (y >= coverH_)
        return true;
    // Horizontal lines first, vertical lines over them (the order they are drawn in).
    for (const TLine& line : rows_) {
        if (line.at != y)
            continue;
        for (int i = x; i < std::min(x + count, coverW_); ++i)
            PutBgr(dst + std::size_t(i - x) * 3, line.colour);
    }
    for (const TLine& line : columns_)
        if (line.at >= x && line.at < x + count)
            PutBgr(dst + std::size_t(line.at - x) * 3, line.colour);
    return true;
}

// ---- mosaic

TMosaicSheet::TMosaicSheet(IPrintImageSource& design, const TSheetSelection* selection, int mx, int my)
    : mx_(mx), my_(my) {
    const bool hasSelection = selection && !selection->Empty();
    QRect area(0, 0, design.Width(), design.Height());
    if (hasSelection)
        area = selection->bounds.intersected(area);
    // At least one design pixel per block each way, so neither cell size can become 0 and be
    // divided by.
    if (mx < 1 || my < 1 || area.width() < mx || area.height() < my)
        return;
    // The remainder is left out: 105 pixels in 10 blocks give cells of 10, and the last 5 columns
    // are not measured.
    cellW_ = area.width() / mx;
    cellH_ = area.height() / my;
    valid_ = Measure(design, hasSelection ? selection : nullptr, area);
}

// Finds one colour per block in a single pass down the design, holding one pixel row and the
// tallies of one row of blocks. Indexed designs give the most frequent index, others the average
// colour. A failed read returns false, which leaves the mosaic invalid.
bool TMosaicSheet::Measure(IPrintImageSource& design, const TSheetSelection* selection, const QRect& area) {
    const bool indexed = design.BitsPerPixel() == 8;
    std::uint32_t palette[256] = {};
    if (indexed)
        design.GetPalette(palette);
    frame_ = indexed ? palette[0] : 0;
    // -1 marks a block left white; colours are never negative, so even black (0) counts as drawn.
    cells_.assign(std::size_t(mx_) * std::size_t(my_), -1);
    const int width = mx_ * cellW_;
    const long long half = static_cast<long long>(cellW_) * cellH_ / 2;
    std::vector<std::uint8_t> row(std::size_t(width) * (indexed ? 1 : 3));
    // Per cell of the current cell row: index counts and the running mode, or colour sums.
    std::vector<std::uint32_t> counts(indexed ? std::size_t(mx_) * 256 : 0);
    const std::size_t cellsAcross = static_cast<std::size_t>(mx_);
    std::vector<std::uint32_t> best(cellsAcross), bestCount(cellsAcross);
    std::vector<unsigned long long> sums(indexed ? 0 : std::size_t(mx_) * 3);
    std::vector<long long> inside(cellsAcross);
    for (int j = 0; j < my_; ++j) {
        std::fill(counts.begin(), counts.end(), 0u);
        std::fill(best.begin(), best.end(), 0u);
        std::fill(bestCount.begin(), bestCount.end(), 0u);
        std::fill(sums.begin(), sums.end(), 0ull);
        std::fill(inside.begin(), inside.end(), 0ll);
        for (int y = j * cellH_; y < (j + 1) * cellH_; ++y) {
            if (!design.ReadRow(area.top() + y, area.left(), width, row.data()))
                return false;
            const int my = area.top() - (selection ? selection->bounds.top() : 0) + y;
            const int mx0 = area.left() - (selection ? selection->bounds.left() : 0);
            for (int x = 0; x < width; ++x) {
                if (selection && !selection->Inside(mx0 + x, my))
                    continue;
                const std::size_t cell = std::size_t(x / cellW_);
                ++inside[cell];
                if (indexed) {
                    const std::uint8_t index = row[std::size_t(x)];
                    const std::uint32_t n = ++counts[cell * 256 + index];
                    // Only a higher count takes over, so in a tie the index that got there first
                    // stays: 3, 5, 5, 3 gives 5.
                    if (n > bestCount[cell]) {
                        bestCount[cell] = n;
                        best[cell] = index;
                    }
                } else {
                    for (int c = 0; c < 3; ++c)
                        sums[cell * 3 + std::size_t(c)] += row[std::size_t(x) * 3 + std::size_t(c)];
                }
            }
        }
        for (int i = 0; i < mx_; ++i) {
            const long long n = inside[std::size_t(i)];
            // With a selection an 8-bit cell needs half its pixels inside, a full-colour one more than half.
            const bool drawn = !selection || (indexed ? n >= half : n > half);
            // The test for 0 is needed besides `drawn`: an indexed cell of one pixel has a half of
            // 0, which an empty cell would meet. It also guards the averages from dividing by 0.
            if (!drawn || n == 0)
                continue;
            long long colour;
            if (indexed) {
                colour = palette[best[std::size_t(i)]];
            } else {
                const unsigned long long* s = &sums[std::size_t(i) * 3];
                // Rows are blue, green, red: the sums give 0xRRGGBB directly.
                colour = (long long)(s[0] / n) | ((long long)(s[1] / n) << 8) | ((long long)(s[2] / n) << 16);
            }
            cells_[std::size_t(j) * std::size_t(mx_) + std::size_t(i)] = colour;
        }
    }
    return true;
}

void TMosaicSheet::GetPalette(std::uint32_t colours[256]) const { std::fill(colours, colours + 256, 0xFFFFFFu); }

// Cells share their frame lines: lines at 0 and k x cell - 1; the last row and column stay white.
std::uint32_t TMosaicSheet::PixelAt(int x, int y) const {
    if (x >= mx_ * cellW_ || y >= my_ * cellH_)
        return 0xFFFFFF;
    const int i = x / cellW_, j = y / cellH_;
    // With cells 10 wide the lines are at 0, 9, 19 and so on, so block 0 shows its colour in
    // columns 1 to 8 and block 1 in 10 to 18. Cells one pixel wide are all frame.
    const bool frameX = x == 0 || x % cellW_ == cellW_ - 1;
    const bool frameY = y == 0 || y % cellH_ == cellH_ - 1;
    // The frame belongs to the cell whose drawn block covers it; a cell left white has none of its own.
    const long long own = cells_[std::size_t(j) * std::size_t(mx_) + std::size_t(i)];
    auto drawnAt = [this](int ci, int cj) {
        return ci >= 0 && cj >= 0 && ci < mx_ && cj < my_ && cells_[std::size_t(cj) * std::size_t(mx_) + std::size_t(ci)] >= 0;
    };
    if (frameX || frameY) {
        // Shared lines: a line at k x cell - 1 is the right (bottom) edge of cell k-1 and the left (top) of cell k.
        const bool byOwn = own >= 0;
        // Column 9 counts as part of block 0 but is also the left edge of block 1, so it is drawn
        // when either has a colour. Where two such lines cross, the block diagonally below counts
        // as well.
        const bool byRight = frameX && x % cellW_ == cellW_ - 1 && drawnAt(i + 1, j);
        const bool byBelow = frameY && y % cellH_ == cellH_ - 1 && drawnAt(i, j + 1);
        const bool byCorner = frameX && frameY && x % cellW_ == cellW_ - 1 && y % cellH_ == cellH_ - 1 && drawnAt(i + 1, j + 1);
        return byOwn || byRight || byBelow || byCorner ? frame_ : 0xFFFFFF;
    }
    return own >= 0 ? std::uint32_t(own) : 0xFFFFFF;
}

// Needs no design read: each pixel is worked out from the stored cells, so rows may be asked for
// in any order and more than once.
bool TMosaicSheet::ReadRow(int y, int x, int count, std::uint8_t* dst) {
    if (!valid_ || y < 0 || y >= Height() || x < 0 || count < 0 || x + count > Width())
        return false;
    for (int i = 0; i < count; ++i)
        PutBgr(dst + std::size_t(i) * 3, PixelAt(x + i, y));
    return true;
}
