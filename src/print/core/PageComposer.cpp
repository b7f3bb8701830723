/*
 * Cuts an image into a grid of pages and draws them through an IPageTarget. Each ComposePages call
 * that passes its check makes one TPrintRun; Run tests the input, computes the grid and gives
 * PrintPage the part of each wanted page. PrintPage reads image rows into a scratch picture, draws
 * it scaled and, depending on method and placement, adds the vector layer and whitens the rest.
 * Steps and offsets are in image pixels, PW, PH and the dev sizes in device pixels. Dev, Overlay
 * and Margins read grid_, so it must be set before any drawing.
 */
#include "print/core/PageComposer.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

TPrintGrid ComputePrintGrid(int W, int H, double dpi, int rx, int ry, int PW, int PH) {
    TPrintGrid g;
    g.W = W; g.H = H; g.dpi = dpi; g.rx = rx; g.ry = ry; g.PW = PW; g.PH = PH;
    if (W <= 0 || H <= 0 || !(dpi > 0) || !std::isfinite(dpi) || rx <= 0 || ry <= 0 || PW <= 0 || PH <= 0)
        return g;
    // Whole image pixels that fit on one page: PW 4800 at 600 dots per inch with an image dpi of
    // 150 gives a step of 1200.
    const double sx = std::trunc(PW * dpi / rx), sy = std::trunc(PH * dpi / ry);
    // Tested as doubles before the cast: a step below 1 would divide by zero further down, and one
    // past the int range cannot be converted.
    if (sx < 1 || sy < 1 || sx > 2147483647.0 || sy > 2147483647.0)
        return g;
    g.stepX = int(sx);
    g.stepY = int(sy);
    // Rounds up without adding an empty page: with a step of 1200, W 3000 gives 2999 / 1200 + 1 =
    // 3 pages and W 2400 gives 2.
    g.pagesX = (W - 1) / g.stepX + 1;
    g.pagesY = (H - 1) / g.stepY + 1;
    g.valid = true;
    return g;
}

TPagePart ComputePagePart(const TPrintGrid& g, int px, int py, int placement, float fx, float fy) {
    TPagePart p;
    p.px = px;
    p.py = py;
    p.x0 = px * g.stepX;
    p.y0 = py * g.stepY;
    // The last column and row take what is left: with W 3000 and step 1200, px 2 starts at 2400
    // and is 600 wide, which is 2400 device pixels at 600 over 150 dpi.
    p.w = std::min(g.W - p.x0, g.stepX);
    p.h = std::min(g.H - p.y0, g.stepY);
    p.devW = int(std::trunc(p.w * double(g.rx) / g.dpi));
    p.devH = int(std::trunc(p.h * double(g.ry) / g.dpi));
    // Room left on the page, in image pixels. A part as large as the step has none, so placements
    // 2 to 9 shift only a shorter last column or row: 600 free gives offX 300 for placement 5.
    const int freeX = g.stepX - p.w, freeY = g.stepY - p.h;
    switch (placement) {
    case 2: p.offX = freeX / 2; break;
    case 3: p.offX = freeX; break;
    case 4: p.offY = freeY / 2; break;
    case 5: p.offX = freeX / 2; p.offY = freeY / 2; break;
    case 6: p.offX = freeX; p.offY = freeY / 2; break;
    case 7: p.offY = freeY; break;
    case 8: p.offX = freeX / 2; p.offY = freeY; break;
    case 9: p.offX = freeX; p.offY = freeY; break;
    case 10:
        // fx and fy count ten-thousandths of a full page step, not of the free room: 2500 of a
        // step of 1200 is 300.
        p.offX = int(std::trunc(g.stepX * double(fx) * 0.0001));
        p.offY = int(std::trunc(g.stepY * double(fy) * 0.0001));
        break;
    default: break;
    }
    return p;
}

QSize PrintablePixels(const QPageLayout& layout, int resolution) {
    if (resolution <= 0)
        return {};
    return layout.paintRectPixels(resolution).size();
}

namespace {

class TPrintRun {
public:
    TPrintRun(IPageTarget& target, IPrintImageSource& image, const TPrintOptions& o, TComposeKind kind, TPrintLog* log)
        : target_(target), image_(image), o_(o), kind_(kind), log_(log) {}

    bool Run(int onlyPage);

private:
    bool PrintPage(const TPagePart& part);
    bool PrintBanded(const TPagePart& part);
    // Reads image pixels (x, y, w, h) into temp_ as blue-green-red; outside the image stays white.
    bool ReadArea(int x, int y, int w, int h);
    void Draw(const QRect& device, const QRect& source);
    // Reads the image area and draws it at `device`, in strips so that a large
    // page part never needs one page-sized picture.
    bool DrawArea(const QRect& source, const QRect& device);
    // The vector layer over the image part (left, top, width, height), drawn
    // within `picture`, the device pixels that part was drawn to: an object
    // reaching past the part is cut at its edge, as the pixels are.
    bool Overlay(int left, int top, int width, int height, int offX, int offY, const QRect& picture);
    void Margins(const TPagePart& part);
    void White(int l, int t, int r, int b);
    // Needs a valid grid_, whose dpi is the divisor, and truncates as ComputePagePart does for
    // devW and devH.
    int Dev(double imagePixels, int resolution) const { return int(std::trunc(imagePixels * resolution / grid_.dpi)); }

    IPageTarget& target_;
    IPrintImageSource& image_;
    const TPrintOptions& o_;
    TComposeKind kind_;
    TPrintLog* log_;
    TPrintGrid grid_;
    QPainter painter_;
    // Scratch picture, reused while the requested size stays the same; its content lasts only
    // until the next ReadArea.
    QImage temp_;
    std::uint32_t palette_[256] = {};
    std::vector<std::uint8_t> row_;
    // Pages handled in this run, counted across copies; zero means the page opened by
    // BeginDocument is still unused.
    int pageIndex_ = 0;
};

bool TPrintRun::ReadArea(int x, int y, int w, int h) {
    if (temp_.width() != w || temp_.height() != h || temp_.isNull()) {
        temp_ = QImage(w, h, QImage::Format_BGR888);
        if (temp_.isNull()) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            return false;
        }
    }
    // A reused picture still holds the previous strip or cell, so it is whitened before the
    // image's share is copied in.
    temp_.fill(Qt::white);
    const int ix0 = std::max(x, 0), ix1 = std::min(x + w, image_.Width());
    const int iy0 = std::max(y, 0), iy1 = std::min(y + h, image_.Height());
    if (ix1 <= ix0)
        return true;
    const int count = ix1 - ix0;
    const bool indexed = image_.BitsPerPixel() == 8;
    row_.resize(std::size_t(count) * (indexed ? 1 : 3));
    for (int iy = iy0; iy < iy1; ++iy) {
        if (!image_.ReadRow(iy, ix0, count, row_.data()))
            return false;
        // Shifted by how far the area begins before the image: with x at -10, image column 0 lands
        // at byte 30 of the row.
        std::uint8_t* dst = temp_.scanLine(iy - y) + std::size_t(ix0 - x) * 3;
        if (indexed) {
            for (int i = 0; i < count; ++i) {
                const std::uint32_t c = palette_[row_[std::size_t(i)]];
                dst[i * 3] = std::uint8_t(c);          // blue
                dst[i * 3 + 1] = std::uint8_t(c >> 8); // green
                dst[i * 3 + 2] = std::uint8_t(c >> 16);
            }
        } else {
            // Rows of 24 bits are copied as they come, so the source must deliver them in blue,
            // green, red order.
            std::copy(row_.begin(), row_.end(), dst);
        }
    }
    return true;
}

// Draws the whole of temp_, so ReadArea must have filled it just before; `source` goes only to the
// log.
void TPrintRun::Draw(const QRect& device, const QRect& source) {
    painter_.drawImage(device, temp_, QRect(0, 0, temp_.width(), temp_.height()));
    if (log_)
        log_->parts.push_back({pageIndex_, source, device});
}

bool TPrintRun::DrawArea(const QRect& source, const QRect& device) {
    constexpr long long kStripPixels = 8 * 1024 * 1024;
    // A part 10000 pixels wide is read 838 rows at a time; the lower bound of 1 keeps the loop
    // moving for very wide parts.
    const int stripRows = int(std::clamp<long long>(kStripPixels / std::max(source.width(), 1), 1, source.height()));
    for (int sy = 0; sy < source.height(); sy += stripRows) {
        const int rows = std::min(stripRows, source.height() - sy);
        if (!ReadArea(source.x(), source.y() + sy, source.width(), rows))
            return false;
        // Strip edges on the device come from the same truncation, so strips meet.
        const int top = device.y() + int(std::trunc(double(sy) * device.height() / source.height()));
        // For the last strip sy + rows equals the source height, so the picture ends exactly at
        // the device rectangle's bottom.
        const int bottom = device.y() + int(std::trunc(double(sy + rows) * device.height() / source.height()));
        painter_.drawImage(QRect(device.x(), top, device.width(), bottom - top), temp_);
    }
    // One entry for the whole part, however many strips drew it; the preview takes the first
    // entry's device rectangle as the part's place.
    if (log_)
        log_->parts.push_back({pageIndex_, source, device});
    return true;
}

// Takes edges, not sizes, and skips an empty band, as when the picture already reaches the page's
// edge.
void TPrintRun::White(int l, int t, int r, int b) {
    if (r <= l || b <= t)
        return;
    const QRect rect(l, t, r - l, b - t);
    painter_.fillRect(rect, Qt::white);
    if (log_)
        log_->margins.push_back(rect);
}

// Comes after picture and layer, because the white also covers what the cells of PrintBanded drew
// beyond the part.
void TPrintRun::Margins(const TPagePart& p) {
    const int PW = grid_.PW, PH = grid_.PH;
    White(Dev(p.w + p.offX, grid_.rx), 0, PW, PH);
    White(0, Dev(p.h + p.offY, grid_.ry), PW, PH);
    if (p.offY != 0)
        White(0, 0, PW, Dev(p.offY, grid_.ry));
    if (p.offX != 0)
        White(0, 0, Dev(p.offX, grid_.rx), PH);
}

bool TPrintRun::Overlay(int left, int top, int width, int height, int offX, int offY, const QRect& picture) {
    TVectorOverlayCall call;
    call.rx = grid_.rx;
    call.ry = grid_.ry;
    call.dpi = grid_.dpi;
    call.vectorOption = o_.vectorOption;
    if (kind_ == TComposeKind::Display) {
        call.displayBitmapForm = true;
        call.originX = left - offX;
        call.originY = top - offY;
    } else {
        const int areaW = o_.repeatArea.isEmpty() ? grid_.W : o_.repeatArea.width();
        const int areaH = o_.repeatArea.isEmpty() ? grid_.H : o_.repeatArea.height();
        // Size of one repeat cell in image pixels. The divisors are nonzero because Run refuses a
        // Union print without repeats; the Display branch does not divide.
        const int cw = std::max(areaW / o_.repeatAcross, 1), ch = std::max(areaH / o_.repeatDown, 1);
        // With cells 1000 wide, a part at left 1200 and 1200 wide touches columns 1 and 2:
        // firstCol 1, endCol 2399 / 1000 + 1 = 3.
        int firstCol = left / cw, endCol = (left + width - 1) / cw + 1;
        if (firstCol > o_.repeatAcross)
            firstCol = endCol = 0;
        int firstRow = top / ch, endRow = (top + height - 1) / ch + 1;
        if (firstRow > o_.repeatDown)
            firstRow = endRow = 0;
        // Limited to the repeats that exist, so a part lying wholly below them, in the legend,
        // gets zero rows.
        call.columns = std::max(std::min(endCol, o_.repeatAcross) - firstCol, 0);
        call.rows = std::max(std::min(endRow, o_.repeatDown) - firstRow, 0);
        call.firstColumn = firstCol;
        call.firstRow = firstRow;
        // Measured from the first touched cell, not from the sheet: left 1200 with firstCol 1 and
        // cells of 1000 gives 200, less the placement offset.
        call.originX = left - double(cw) * firstCol - offX;
        call.originY = top - double(ch) * firstRow - offY;
        call.vectorPrintOption = o_.vectorPrintOption;
        call.background = image_.BackgroundColor(std::clamp(left, 0, grid_.W - 1), std::clamp(top, 0, grid_.H - 1));
    }
    if (log_)
        log_->overlays.push_back(call);
    // Without a callback the layer counts as drawn, though the call has been logged.
    if (!o_.vectorPrinter)
        return true;
    painter_.setClipRect(picture);
    call.painter = &painter_;
    const bool drawn = o_.vectorPrinter(call);
    // The clip must be lifted at once, or the margins and the next cells, which lie outside
    // `picture`, would not appear.
    painter_.setClipping(false);
    return drawn;
}

bool TPrintRun::PrintBanded(const TPagePart& p) {
    // Cells of at most 4800 device pixels a side bound the scratch picture; on a page no larger
    // than that, one cell covers the part.
    const int bw = std::min(grid_.PW, 4800), bh = std::min(grid_.PH, 4800);
    const int bsx = int(std::trunc(bw * grid_.dpi / grid_.rx));
    const int bsy = int(std::trunc(bh * grid_.dpi / grid_.ry));
    if (bsx <= 0 || bsy <= 0)
        return false;
    const int cellsX = (p.w - 1) / bsx + 1, cellsY = (p.h - 1) / bsy + 1;
    const int dw = Dev(bsx, grid_.rx), dh = Dev(bsy, grid_.ry);
    double dy = p.offY * double(grid_.ry) / grid_.dpi;
    for (int cy = 0; cy < cellsY; ++cy) {
        double dx = p.offX * double(grid_.rx) / grid_.dpi;
        for (int cx = 0; cx < cellsX; ++cx) {
            const int left = p.x0 + cx * bsx, top = p.y0 + cy * bsy;
            // Reads a full cell even where the part ends sooner: past the image it is white, and
            // Margins covers whatever exceeds the part.
            if (!ReadArea(left, top, bsx, bsy))
                return false;
            const QRect device(int(std::trunc(dx)), int(std::trunc(dy)), dw, dh);
            Draw(device, QRect(left, top, bsx, bsy));
            if (o_.vectorVisibility != 2 && !Overlay(left, top, bsx, bsy, p.offX, p.offY, device))
                return false;
            // Advances by the truncated cell width rather than a recomputed position, so
            // neighbouring cells meet without a gap.
            dx += dw;
        }
        dy += dh;
    }
    Margins(p);
    return true;
}

bool TPrintRun::PrintPage(const TPagePart& p) {
    const QRect source(p.x0, p.y0, p.w, p.h);
    if (o_.placement < 1 || o_.placement > 10) {
        // Edge to edge from the page corner; nothing else on the page.
        const int at = o_.method == 2 ? 0 : 1;
        return DrawArea(source, QRect(at, at, p.devW, p.devH));
    }
    // Here the placement offsets apply, as they do for the other methods below; the Display branch
    // that follows ignores them and starts at the corner.
    if (o_.method == 2 && kind_ == TComposeKind::Union)
        return PrintBanded(p);
    if (o_.method == 2) {
        // Display bitmap: the page picture at the corner, the layer over it, then white.
        const QRect device(0, 0, p.devW, p.devH);
        if (!DrawArea(source, device))
            return false;
        if (!Overlay(p.x0, p.y0, p.w, p.h, 0, 0, device))
            return false;
        White(0, p.devH, grid_.PW, grid_.PH);
        White(p.devW, 0, grid_.PW, grid_.PH);
        return true;
    }
    // One device pixel in from the corner, like the edge-to-edge case: offX 300 at 600 over 150
    // dpi gives 1201.
    const int left = int(std::trunc(p.offX * double(grid_.rx) / grid_.dpi + 1.0));
    const int top = int(std::trunc(p.offY * double(grid_.ry) / grid_.dpi + 1.0));
    const QRect device(left, top, p.devW, p.devH);
    if (!DrawArea(source, device))
        return false;
    // A layer that could not be drawn fails the page rather than leaving it half printed without a word.
    if ((kind_ == TComposeKind::Display || o_.vectorVisibility != 2) &&
        !Overlay(p.x0, p.y0, p.w, p.h, p.offX, p.offY, device))
        return false;
    Margins(p);
    return true;
}

bool TPrintRun::Run(int onlyPage) {
    LOG_SCOPE("");
    const int bits = image_.BitsPerPixel();
    if (bits != 8 && bits != 24)
        return false;
    if (kind_ == TComposeKind::Union) {
        // A repeat grid without cells would divide by zero.
        if (o_.repeatAcross <= 0 || o_.repeatDown <= 0 || image_.Width() / std::max(o_.repeatAcross, 1) == 0 ||
            image_.Height() / std::max(o_.repeatDown, 1) == 0)
            return false;
    }
    const int resolution = target_.Resolution();
    const QSize printable = PrintablePixels(target_.Layout(), resolution);
    grid_ = ComputePrintGrid(image_.Width(), image_.Height(), o_.dpi, resolution, resolution, printable.width(),
                             printable.height());
    if (log_)
        log_->grid = grid_;
    if (!grid_.valid)
        return false;
    // A page outside the grid is refused before any print job starts.
    if (onlyPage == 0 || onlyPage > grid_.PageCount())
        return false;
    // Fetched once, before the first page; ReadArea looks up every 8-bit pixel in this copy.
    if (bits == 8)
        image_.GetPalette(palette_);

    if (!target_.BeginDocument(painter_, o_.title, std::max(o_.copies, 1)))
        return false;
    // Pixels are scaled without interpolation, so no blended colours appear between those of the
    // design.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    bool ok = true;
    // The target decides how often the whole page sequence is drawn; the picture target answers 1
    // whatever the copies.
    for (int copy = 0; copy < target_.DocumentRepeats(o_.copies) && ok; ++copy) {
        for (int py = 0; py < grid_.pagesY && ok; ++py) {
            for (int px = 0; px < grid_.pagesX && ok; ++px) {
                // Pages count from 1, row by row: with three across, page 5 is py 1, px 1, as 1 *
                // 3 + 1 = 4.
                if (onlyPage > 0 && py * grid_.pagesX + px != onlyPage - 1)
                    continue;
                // BeginDocument has already opened the first page. Testing pageIndex_ rather than
                // px and py keeps a single chosen page from being preceded by a blank one.
                if (pageIndex_ > 0 && !target_.NewPage(painter_)) {
                    ok = false;
                    break;
                }
                ok = PrintPage(ComputePagePart(grid_, px, py, o_.placement, o_.fx, o_.fy));
                ++pageIndex_;
            }
        }
    }
    if (log_)
        log_->pagesPrinted = pageIndex_;
    if (!ok)
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
    // A page that failed abandons the whole job rather than sending it half drawn.
    const bool ended = target_.EndDocument(painter_, ok);
    return ok && ended;
}

} // namespace

bool ComposePages(IPageTarget& target, IPrintImageSource& image, const TPrintOptions& options, TComposeKind kind,
                  int onlyPage, TPrintLog* log) {
    LOG_SCOPE("");
    // -1 asks for all pages and a positive number for that one; the upper limit is tested in Run,
    // once the grid is known.
    if (onlyPage == 0 || onlyPage < -1)
        return false;
    return TPrintRun(target, image, options, kind, log).Run(onlyPage);
}
