#include "print/core/UsedColourLegend.h"

#include "colour/core/ColorData.h"
#include "foundation/core/PrintImageSource.h"
#include "print/core/TextileSheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace {

// Layout units (1/160 inch) of the two forms, before the colour zoom.
struct TLegendMetrics {
    int cw, ch, mx, my, th, gx;
    double fontPoints;
    int CellW() const { return cw + gx; }
    int CellH() const { return ch + th; }
};

TLegendMetrics Metrics(const TLegendRequest& r) {
    const double z = r.colourZoom / 100.0;
    auto at = [z](int units) { return int(units * z); };
    return {at(r.header ? 90 : 110), at(r.header ? 50 : 100), at(44), at(30), at(20), at(10), 9 * z};
}

int ToPixels(long long units, double dpi) { return int(double(units) * dpi / 160); }

QString RgbText(int r, int g, int b) { return QStringLiteral("%1 - %2 - %3").arg(r).arg(g).arg(b); }

// Greedy break by characters: each line the longest run not wider than `width`.
QStringList BreakByCharacters(const QString& text, const QFontMetricsF& metrics, double width) {
    QStringList lines;
    int start = 0;
    while (start < text.size()) {
        int end = start + 1;
        while (end < text.size() && metrics.horizontalAdvance(text.mid(start, end + 1 - start)) <= width)
            ++end;
        lines << text.mid(start, end - start);
        start = end;
    }
    return lines;
}

// The type of a label: the legend's own, or down to half of it where that
// puts the whole label on one line of `width`.
QFont OneLineFont(const QFont& font, const QString& label, double width) {
    const double wide = QFontMetricsF(font).horizontalAdvance(label);
    if (label.isEmpty() || wide <= width)
        return font;
    const int size = int(font.pixelSize() * width / wide);
    if (size < font.pixelSize() / 2)
        return font;
    QFont smaller = font;
    for (int pixels = size; pixels >= 1; --pixels) {
        smaller.setPixelSize(pixels);
        if (QFontMetricsF(smaller).horizontalAdvance(label) <= width)
            return smaller;
    }
    return font;
}

// One type for every label of a legend: the legend's own, or the smaller one
// the widest label needs to keep to one line of `width` (never below half of
// it, where OneLineFont gives up), so the labels stand in one size.
QFont LegendLabelFont(const QFont& font, const std::vector<TLegendColour>& colours, double width) {
    QFont shared = font;
    for (const TLegendColour& colour : colours) {
        const QFont fitted = OneLineFont(font, colour.label, width);
        if (fitted.pixelSize() < shared.pixelSize())
            shared = fitted;
    }
    return shared;
}

} // namespace

QStringList BreakLegendLabel(const QString& text, const QFontMetricsF& metrics, double width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line = word;
        if (metrics.horizontalAdvance(word) > width) {
            QStringList pieces = BreakByCharacters(word, metrics, width);
            line = pieces.takeLast();
            lines << pieces;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

TLegendLayout MeasureLegend(const TLegendRequest& r, int count) {
    TLegendLayout layout;
    if (!(r.dpi > 0) || r.printerDpi <= 0 || count < 0)
        return layout;
    const TLegendMetrics m = Metrics(r);
    const long long wu = static_cast<long long>(r.printableDots) * 160 / r.printerDpi;
    if (m.CellW() <= 0 || wu - m.mx < m.CellW())
        return layout;
    layout.columns = int((wu - m.mx) / m.CellW());
    // A count that is a multiple of the columns keeps one empty row at the end.
    layout.rows = count / layout.columns + 1;
    const long long hu = static_cast<long long>(layout.rows) * m.CellH() + 2LL * m.my;
    layout.size = QSize(ToPixels(wu, r.dpi), ToPixels(hu, r.dpi));
    layout.valid = layout.size.width() > 0 && layout.size.height() > 0;
    return layout;
}

QImage DrawLegend(const TLegendRequest& r, const std::vector<TLegendColour>& colours) {
    const TLegendLayout layout = MeasureLegend(r, int(colours.size()));
    if (!layout.valid)
        return {};
    QImage image(layout.size, QImage::Format_RGB888);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    const TLegendMetrics m = Metrics(r);
    QPainter painter(&image);
    // Everything is placed in layout units; the painter scales them to design pixels.
    painter.scale(r.dpi / 160.0, r.dpi / 160.0);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, int(m.fontPoints * 160 / 72)));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // Every chip framed, so a white chip shows on white paper.
    QPen frame(Qt::black);
    frame.setWidth(0);
    // A label wider than its chip (as "255 - 255 - 255") keeps to one line in
    // a smaller type, under its own chip, so neighbouring labels never run
    // together; a longer one is broken into lines. Every label takes one type.
    const int lineWidth = m.cw - 2;
    const QFont labelFont = LegendLabelFont(font, colours, lineWidth);
    const QFontMetricsF labelMetrics(labelFont);
    for (std::size_t k = 0; k < colours.size(); ++k) {
        const int c = int(k) % layout.columns, row = int(k) / layout.columns;
        const int left = c * m.CellW() + m.mx, top = row * m.CellH() + m.my;
        QStringList lines;
        if (!colours[k].label.isEmpty())
            lines = labelMetrics.horizontalAdvance(colours[k].label) <= lineWidth
                        ? QStringList{colours[k].label}
                        : BreakLegendLabel(colours[k].label, labelMetrics, m.cw);
        const int extra = std::max<int>(int(lines.size()) - 1, 0) * m.th;
        // A label of several lines takes its room from the chip, so the cell keeps its height.
        const int chip = std::max(m.ch - extra, 0);
        const QRect chipRect(left, top, m.cw, chip);
        painter.fillRect(chipRect, QColor::fromRgb(colours[k].rgb));
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        if (chip > 0)
            painter.drawRect(QRectF(chipRect).adjusted(0, 0, -160.0 / r.dpi, -160.0 / r.dpi));
        painter.setPen(Qt::black);
        painter.setFont(labelFont);
        for (int n = 0; n < lines.size(); ++n) {
            const QRectF band(left, top + chip + n * m.th, m.cw, m.th);
            const double x = std::max(0.0, std::trunc((m.cw - labelMetrics.horizontalAdvance(lines[n])) / 2));
            painter.drawText(QPointF(band.left() + x, band.top() + 2 + labelMetrics.ascent()), lines[n]);
        }
    }
    painter.end();
    return image;
}

QString LegendLabel(const TColorData& colour, bool showRgb, const TColourTableName& tableName) {
    const int r = colour.GetRed(), g = colour.GetGreen(), b = colour.GetBlue();
    if (showRgb)
        return RgbText(r, g, b);
    const int infor = colour.GetInfor();
    if (infor & 0x4000) {
        const int kind = infor & 0xF;
        const QString* name = colour.GetColorName();
        return (kind == 5 || kind == 6) && name ? *name : QString();
    }
    const int value = infor & 0xFFF;
    switch (value) {
    case 0:
        // The colour's own red, green and blue (not their complements: a black chip reads 0 - 0 - 0).
        if (colour.GetPage() == 0)
            return RgbText(r, g, b);
        return tableName ? tableName(0, colour.GetPage(), colour.GetNumber()) : QString();
    case 1:
    case 2:
        return QStringLiteral("Special Color");
    case 3:
    case 4:
        return tableName ? tableName(value, colour.GetPage(), colour.GetNumber()) : QString();
    case 6:
        if (const TAdditionalColorDataTag* tag = colour.GetAdditional().FindTag(101))
            return QString::fromUtf8(reinterpret_cast<const char*>(tag->Data.data()), int(tag->Data.size())).section(QChar(0), 0, 0);
        return {};
    default:
        return {};
    }
}

bool UsedIndices(IPrintImageSource& design, const TSheetSelection* selection, std::vector<int>& used) {
    used.clear();
    if (design.BitsPerPixel() != 8)
        return false;
    const bool masked = selection && !selection->Empty();
    const QRect area = masked ? selection->bounds.intersected(QRect(0, 0, design.Width(), design.Height()))
                              : QRect(0, 0, design.Width(), design.Height());
    bool seen[256] = {};
    std::vector<std::uint8_t> row(std::size_t(std::max(area.width(), 0)));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (!design.ReadRow(y, area.left(), area.width(), row.data()))
            return false;
        for (int x = 0; x < area.width(); ++x)
            if (!masked || selection->Inside(area.left() - selection->bounds.left() + x, y - selection->bounds.top()))
                seen[row[std::size_t(x)]] = true;
    }
    for (int i = 0; i < 256; ++i)
        if (seen[i])
            used.push_back(i);
    return true;
}
