/*
 * Draws the legend of a jacquard design: colour chips with labels on top, weave boxes with
 * captions below. UsedChartIndices finds the palette indices in a part of the layer, ChartColourOf
 * turns an index into a chip's colour and label, and DrawJacquardChart lays chips and weaves out
 * on one picture. The remaining functions make pictures for print: the part itself, the part
 * repeated, and a part with the chart beneath it. Nothing is kept between calls.
 */
#include "textile/core/JacquardChart.h"

#include "colour/core/ColorLibrarySearch.h"
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "textile/core/JacquardFill.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>

namespace {

// The infor bit that marks a user colour; ChartColourOf then reads the kind from the low four
// bits.
constexpr int kUserColour = 0x4000;

// The label broken into lines of at most 90 units.
QStringList LabelLines(const QString& text, const QFontMetrics& metrics) {
    // Breaks between characters, not words. A line takes its first character whatever its width,
    // so the loop cannot yield empty lines; an empty text gives no lines.
    QStringList lines;
    QString line;
    for (const QChar c : text) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > 90) {
            lines << line;
            line.clear();
        }
        line += c;
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

// One weave box: the weave laid as the fills lay it (orientation 0), set cells
// black and clear ones white; red repeat lines and a black frame.
void DrawWeaveBox(QImage& chart, const QRect& box, const TChartWeave& w) {
    if (!w.Weave) return;
    TJacquardLaying how;
    how.Rect = TTileRect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    how.Weave = w.Weave;
    how.Zoom = std::max(w.Zoom, 1);
    // Without this a zero width or height would make the repeat-line loops below step by 0 and
    // never end, and a short Bits could be read past its end.
    if (w.Weave->Width <= 0 || w.Weave->Height <= 0 || w.Weave->Bits.size() < std::size_t(w.Weave->Width * w.Weave->Height)) return;
    // Held to the picture, since scanLine must not be asked for a row outside it. A box running
    // over the edge is drawn in part.
    for (int y = std::max(box.top(), 0); y < std::min(box.top() + box.height(), chart.height()); ++y) {
        auto* row = reinterpret_cast<QRgb*>(chart.scanLine(y));
        for (int x = std::max(box.left(), 0); x < std::min(box.left() + box.width(), chart.width()); ++x)
            row[x] = JacquardCell(how, x, y) == 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    QPainter p(&chart);
    p.setPen(QColor(255, 0, 0));
    const int L = box.left(), T = box.top(), R = L + box.width(), B = T + box.height();
    // Repeats count from the bottom-left corner: a weave 8 wide at zoom 3 has vertical lines at 0,
    // 24, 48, while the horizontal ones climb from the last row.
    for (int d = 0; d < box.width(); d += w.Weave->Width * how.Zoom) p.drawLine(L + d, T, L + d, B - 1);
    for (int d = 0; d < box.height(); d += w.Weave->Height * how.Zoom) p.drawLine(L, B - 1 - d, R - 1, B - 1 - d);
    p.setPen(Qt::black);
    p.drawRect(L, T, box.width(), box.height());
}

// Seven boxes to a row, sized from the picture's width: 760 gives cell 100, box 85 and pitch 130,
// so the third box starts at 37 + 200 = 237. Returns the height set aside, (count / 7 + 1) rows:
// 130 for 3 weaves, and 260 for 7.
int DrawWeaves(QImage& chart, int top, const std::vector<TChartWeave>& weaves) {
    const int cell = (chart.width() - 60) / 7, box = cell - 15, pitch = cell + 30;
    for (std::size_t k = 0; k < weaves.size(); ++k) {
        const int column = int(k % 7), row = int(k / 7);
        const QRect square(37 + column * cell, top + row * pitch, box, box);
        DrawWeaveBox(chart, square, weaves[k]);
        // Opened after DrawWeaveBox has finished, because an image takes one painter at a time.
        QPainter p(&chart);
        const QFontMetrics m = p.fontMetrics();
        p.setPen(QColor(0, 0, 255));
        const int captionIndent = std::max(0, (box - m.horizontalAdvance(weaves[k].Caption)) / 2);
        p.drawText(QRect(square.left() + captionIndent, square.top() + box + 5, box, 25), Qt::AlignLeft | Qt::AlignTop, weaves[k].Caption);
        p.setPen(Qt::black);
        const int sizeIndent = std::max(0, (box - m.horizontalAdvance(weaves[k].SizeLine)) / 2);
        p.drawText(QRect(square.left() + sizeIndent, square.top() + box + 25, box, pitch - box - 25), Qt::AlignLeft | Qt::AlignTop,
                   weaves[k].SizeLine);
    }
    return int(weaves.size() / 7 + 1) * pitch;
}

} // namespace

// Gives each index once, in rising order. The area, when there is one, holds a byte per pixel of
// the part, row by row from its own top left, and nonzero counts as inside.
std::vector<int> UsedChartIndices(TUnionBitmap& layer, const QRect& part, const std::vector<std::uint8_t>* area) {
    std::array<bool, 256> used{};
    std::vector<std::uint8_t> row(std::size_t(std::max(part.width(), 0)));
    for (int y = part.top(); y <= part.bottom(); ++y) {
        // QRect's right and bottom are inclusive and the tile rectangle's are not, hence the + 1.
        // A failed read ends the scan with what was found so far.
        if (!layer.ReadRowSegment(row.data(), part.width(), TTileRect{part.left(), y, part.right() + 1, y + 1})) break;
        for (int x = 0; x < part.width(); ++x)
            if (!area || (*area)[std::size_t(y - part.top()) * std::size_t(part.width()) + std::size_t(x)]) used[row[std::size_t(x)]] = true;
    }
    std::vector<int> out;
    for (int i = 0; i < 256; ++i)
        if (used[std::size_t(i)]) out.push_back(i);
    return out;
}

TChartColour ChartColourOf(const TPalette& palette, int index, const TColorTableLookup& tables) {
    const TColorData& c = palette.GetColorData(index);
    TChartColour out;
    out.Rgb = qRgb(c.GetRed(), c.GetGreen(), c.GetBlue());
    const std::uint16_t infor = c.GetInfor();
    const int page = c.GetPage(), number = c.GetNumber();
    // Without a lookup the label stays empty, and the chip is drawn without text.
    const auto table = [&](TColorTableKind kind) { return tables ? tables(kind, page, number) : QString(); };
    if (infor & kUserColour) {
        const int userKind = infor & 0x0F;
        // User kind 5 and those above 6 get a chip but no label.
        if (userKind <= 4 || userKind == 6) out.Label = c.GetColorName() ? *c.GetColorName() : QString();
        // A user colour of kind 6 tags its row as other kind-6 colours do, so its label stays beside its chip.
        out.Tagged = userKind == 6;
        return out;
    }
    switch (infor & 0x0FFF) {
    case ckNormal:
        // Page 0 is labelled with the complements of its channels instead of a table name: red
        // 200, green 30, blue 0 reads "55 - 225 - 255".
        out.Label = page == 0 ? QStringLiteral("%1 - %2 - %3").arg(255 - c.GetRed()).arg(255 - c.GetGreen()).arg(255 - c.GetBlue())
                              : table(ctPrinterColor);
        break;
    case ckStandard: out.Label = table(ctStandardColor); break;
    case ckTextile: out.Label = table(ctTextileColor); break;
    case ckColorBook:
        out.Label = BookColorText(c, TAG_COLOR_BOOK_NAME);
        // Tagged makes DrawJacquardChart leave 20 more units before the next row of chips.
        out.Tagged = true;
        break;
    default: break;
    }
    return out;
}

QString ChartCaption(int kind, const TTextureItem& texture) {
    if (kind == 0) return QStringLiteral("< %1 x %1 >").arg(texture.GetNumber());
    return QStringLiteral("< %1 >").arg(texture.Name);
}

QImage DrawJacquardChart(int pageWidth, int pageHeight, bool workArea, const std::vector<TChartColour>& colours,
                         const std::vector<TChartWeave>& weaves) {
    // The minimum of 200 also keeps the box size in DrawWeaves above zero: (200 - 60) / 7 - 15 =
    // 5.
    QImage chart(std::max(pageWidth, 200), std::max(pageHeight, 200), QImage::Format_RGB32);
    chart.fill(Qt::white);
    // A width of 834 takes 8 chips: the last starts at 44 + 700 = 744 and ends at 834.
    const int perRow = std::max(1, (chart.width() - 34) / 100);
    // Ten colours at 8 to a row give 2 * 70 + 60 = 200.
    int areaHeight = int(colours.size() / std::size_t(perRow) + 1) * 70 + 60;
    int offset = workArea ? 0 : 20;
    bool previousTagged = false;
    QPainter p(&chart);
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);
    const QFontMetrics metrics(font);
    int column = 0, row = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (i % std::size_t(perRow) == 0) {
            row = int(i / std::size_t(perRow)) + (workArea ? 0 : 1);
            column = 0;
            // One tagged chip is enough to move all later rows down by 20, and areaHeight grows
            // alike so the weaves stay below them.
            if (previousTagged) {
                offset += 20;
                areaHeight += 20;
            }
            previousTagged = false;
        }
        const TChartColour& c = colours[i];
        previousTagged = previousTagged || c.Tagged;
        const int left = 44 + 100 * column, top = 30 + 70 * row + offset;
        p.fillRect(QRect(left, top, 90, 50), QColor(c.Rgb));
        if (!c.Label.isEmpty()) {
            const QStringList lines = LabelLines(c.Label, metrics);
            for (int k = 0; k < lines.size(); ++k) {
                const int indent = std::max(0, (90 - metrics.horizontalAdvance(lines[k])) / 2);
                p.setPen(Qt::black);
                p.drawText(QRect(left + indent, top + 52 + 20 * k, 90 - indent, 20), Qt::AlignLeft | Qt::AlignTop, lines[k]);
            }
        }
        ++column;
    }
    // Ended here because DrawWeaves opens painters of its own on the same picture.
    p.end();
    // Without workArea the chips start one row (70) and an offset of 20 lower, which makes the 90.
    const int top = areaHeight + (workArea ? 0 : 90);
    const int used = DrawWeaves(chart, top, weaves);
    // The height follows the content, not the page: at width 834, ten untagged colours and three
    // weaves with workArea give 200 + 140 + 10 = 350.
    QImage out(chart.width(), top + used + 10, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter copy(&out);
    copy.drawImage(0, 0, chart, 0, 0, chart.width(), std::min(chart.height(), out.height()));
    if (out.height() > chart.height()) {
        // The weave boxes ran below the page: draw them again on the taller picture.
        copy.end();
        DrawWeaves(out, top, weaves);
    }
    return out;
}

QImage ChartPrintPicture(const QImage& part, const QImage& chart, int dpi) {
    // Multiplied before dividing, so the fraction is lost just once. The chart is scaled to the
    // print resolution while the part keeps its pixels.
    const int cw = dpi * chart.width() / kChartUnitsPerInch, ch = dpi * chart.height() / kChartUnitsPerInch;
    QImage out(std::max(part.width(), cw), part.height() + ch, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, part);
    // The fast transformation picks existing pixels, so black and white weave cells do not blend
    // into greys.
    p.drawImage(QRect(0, part.height(), cw, ch), chart.scaled(cw, ch, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return out;
}

// A 300 x 200 part with nx 3 and ny 2 gives 900 x 400. Counts below 1 become 1 and those above 100
// become 100.
QImage RepeatPrintPicture(const QImage& part, int nx, int ny) {
    nx = std::clamp(nx, 1, 100);
    ny = std::clamp(ny, 1, 100);
    QImage out(part.width() * nx, part.height() * ny, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) p.drawImage(i * part.width(), j * part.height(), part);
    return out;
}

// Pixels outside the area keep the `outside` colour, as do the rows from a failed read onward.
QImage DesignPartPicture(TUnionBitmap& layer, const TPalette& palette, const QRect& part, const std::vector<std::uint8_t>* area,
                         QRgb outside) {
    QImage out(part.width(), part.height(), QImage::Format_RGB32);
    out.fill(outside);
    std::vector<std::uint8_t> row(std::size_t(std::max(part.width(), 0)));
    for (int y = 0; y < part.height(); ++y) {
        if (!layer.ReadRowSegment(row.data(), part.width(), TTileRect{part.left(), part.top() + y, part.right() + 1, part.top() + y + 1}))
            break;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            if (area && !(*area)[std::size_t(y) * std::size_t(part.width()) + std::size_t(x)]) continue;
            // Taken apart by channel, because this value holds red in its low byte and QRgb holds
            // blue there.
            const std::uint32_t c = palette.GetColor(row[std::size_t(x)]);
            line[x] = qRgb(platform::GetRValue(c), platform::GetGValue(c), platform::GetBValue(c));
        }
    }
    return out;
}
