/*
 * Draws the colours of a book or a user library as chips with captions, all sheets stacked in one
 * tall picture, and settles the name and format of a picture file. Both painters first take a
 * layout and a sheet count, then create the picture, and then fill it sheet by sheet through the
 * shared frame, chip and text helpers. The book painter reads its records from the file while it
 * draws, so its loops have to run in record order. The user library painter works from a list in
 * memory and can index it freely.
 */
#include "colour/core/LibrarySheets.h"

#include "colour/core/ColorLibrarySearch.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ColourChips.h"
#include "foundation/core/SheetImage.h"
#include "platform/File.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kPagePlaces = 7;   // colours on one book page

QFont SheetFont(bool serif, int points) {
    QFont font(serif ? QStringLiteral("Serif") : QStringLiteral("Sans"));
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    font.setPointSize(points);
    return font;
}

// Text centred across [left, left + width), its top at `top`.
void CentredText(QPainter& canvas, int left, int width, int top, const QString& text) {
    const QFontMetrics metrics(canvas.font());
    // Text wider than the box starts at the left edge and runs over on the right, which is why the
    // captions under the chips are drawn inside a clip rectangle.
    const int x = left + std::max(0, (width - metrics.horizontalAdvance(text)) / 2);
    canvas.drawText(x, top + metrics.ascent(), text);
}

void FillChip(QImage& image, const TColorData& colour, const QRect& r) {
    TSheetChipTarget target(image);
    // The right and bottom edges are computed from the size because QRect::right() and bottom()
    // name the last dot inside, one less than left plus width or top plus height.
    PrintColorChip24TSv(target, colour.Red, colour.Green, colour.Blue, nullptr,
                        TChipRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

// Title and footer of a sheet whose band begins at `top`.
void SheetFrame(QPainter& canvas, int width, int top, int height, const QString& title, const QString& footer) {
    canvas.setFont(SheetFont(true, 15));
    canvas.setPen(QColor(0, 0, 255));
    CentredText(canvas, 0, width, top + 15, title);
    const QFontMetrics metrics(canvas.font());
    CentredText(canvas, 0, width, top + height - 20 - metrics.height(), footer);
}

} // namespace

TBookSheetLayout BookSheetLayout(int sizeIndex) {
    if (sizeIndex == 1)
        return TBookSheetLayout{5, 7, 20, true};
    return TBookSheetLayout{};
}

int BookSheetCount(const TBookHead& head, const TBookSheetRequest& request) {
    if (request.StartPage < 1 || request.PageCount < 1)
        return 0;
    const TBookSheetLayout layout = BookSheetLayout(request.SizeIndex);
    // Widened before the multiplication, so a huge start page cannot overflow and slip past the
    // test against the book's count.
    const long long first = (static_cast<long long>(request.StartPage) - 1) * kPagePlaces;
    if (first >= head.Count)
        return 0;
    const long long perSheet = static_cast<long long>(layout.Columns) * layout.Rows;
    // Rounds up to whole sheets. With 150 colours, start page 2 and 140 chips a sheet, 143 colours
    // remain, and 142 / 140 + 1 gives 2 sheets.
    return int(std::min<long long>(request.PageCount, (head.Count - first - 1) / perSheet + 1));
}

QImage PaintBookSheets(platform::TFile& file, const TBookHead& head, const TBookSheetRequest& request) {
    LOG_SCOPE("");
    const int sheets = BookSheetCount(head, request);
    const int W = request.Sheet.width(), H = request.Sheet.height();
    if (sheets <= 0 || W <= 0 || H <= 0)
        return QImage();
    TBookSheetLayout layout = BookSheetLayout(request.SizeIndex);
    const int C = layout.Columns, G = layout.Gap;
    const int perSheet = C * layout.Rows;
    // Plain int is enough here, because a positive sheet count means that this product lies below
    // the book's colour count.
    const int first = (request.StartPage - 1) * kPagePlaces;
    // Book pages stacked in one sheet column; the rows become whole pages.
    const int K = (layout.Rows - 1) / kPagePlaces + 1;
    const int rows = K * kPagePlaces;
    const int lines = layout.AllTexts ? std::max<int>(1, int(request.TagIds.size())) : 1;

    // A total height above 2^30 is cut to fit an int. The comparison below then rejects the
    // picture, as its height is no longer that of the whole run.
    QImage image = MakeSheetImage(W, int(std::min<long long>(static_cast<long long>(H) * sheets, 1LL << 30)));
    if (image.isNull() || static_cast<long long>(H) * sheets != image.height())
        return QImage();
    QPainter canvas(&image);
    const QFont small = SheetFont(false, 7);
    // One and a half times the 7 point text height in dots: at 160 dots per inch 7 * 160 / 72
    // gives 15, and the line becomes 22 dots high.
    const int L = int(1.5 * ((7 * image.logicalDpiY()) / 72));
    const int T = L * lines;
    const int CW = (W - 48 - (C - 1) * G) / C;
    // The chips share what is left after 50 dots at top and bottom, the text under each row and
    // one heading per row of pages. For a sheet 1760 high with 14 rows, 2 headings and T = 22 this
    // is (1760 - 100 - 352) / 14 = 93.
    const int CH = (H - 100 - (rows + K) * T) / rows;
    if (CW <= 0 || CH <= 0)
        return QImage();
    const int SX = CW + G, SY = CH + T;

    // Moves the file past the colours before the start page; from here on each chip takes the next
    // record, so a read left out or added would shift all later chips.
    TColorData record;
    if (!record.SkipInHandle(file, head.Layout(), first))
        return QImage();
    // A selection outside the tag list falls back to tag 0, which shows the colour's own name.
    const std::uint16_t chosenTag =
        request.SelectedItem >= 0 && request.SelectedItem < int(request.TagIds.size()) ? request.TagIds[request.SelectedItem] : 0;
    for (int p = 0; p < sheets; ++p) {
        // Sheet 0 gets the lowest band: of three sheets it starts at 2 * H and the last one at 0.
        const int top = (sheets - 1 - p) * H;
        SheetFrame(canvas, W, top, H, QStringLiteral("DTP  COLOR  LIBRARY - ") + request.TagCaption,
                   QString::asprintf("---   %s   ---       << %d >>", qUtf8Printable(request.BookName), p + 1));
        bool done = false;
        for (int j = 0; j < C * K && !done; ++j) {
            // Index in the whole book of this page's first colour. Starting at page 3, the second
            // sheet of 140 begins at 0 + 140 + 14 = 154, which is headed <23>.
            const int base = kPagePlaces * j + p * perSheet + first;
            if (base >= head.Count)
                break;
            // Pages run across the columns first and then down: with 10 columns, page 12 of a
            // sheet stands in column 2 of the second row of pages.
            const int c = j % C, b = j / C;
            const QRect heading(SX * c + 24, top + 50 + kPagePlaces * SY * b + L * b, CW, L);
            canvas.fillRect(heading, Qt::white);
            canvas.setFont(SheetFont(true, 9));
            canvas.setPen(QColor(255, 0, 0));
            CentredText(canvas, heading.left(), heading.width(), heading.top(),
                        QStringLiteral("<%1>").arg(base / kPagePlaces + 1));
            for (int k = 0; k < kPagePlaces; ++k) {
                if (base + k >= head.Count) {
                    done = true;
                    break;
                }
                if (!record.LoadFromHandle(file, head.Layout()))
                    return QImage();
                const int r = b * kPagePlaces + k;
                // Row r lies below b + 1 headings, its own page's included, hence the extra lines
                // on top of the row pitch.
                const QRect chip(SX * c + 24, top + 50 + SY * r + (b + 1) * L, CW, CH);
                FillChip(image, record, chip);
                canvas.setFont(small);
                canvas.setPen(Qt::black);
                for (int i = 0; i < lines; ++i) {
                    const QRect line(chip.left(), chip.top() + CH + i * L, CW, L);
                    canvas.fillRect(line, Qt::white);
                    const std::uint16_t tag = layout.AllTexts ? request.TagIds[std::size_t(i)] : chosenTag;
                    canvas.save();
                    canvas.setClipRect(line);
                    CentredText(canvas, line.left(), line.width(), line.top(), BookColorText(record, tag));
                    canvas.restore();
                }
            }
        }
    }
    return image;
}

TUserSheetLayout UserSheetLayout(int layoutIndex) {
    switch (layoutIndex) {
    case 1: return TUserSheetLayout{10, 10, 120, 168, 24, 50, 124, 180};
    case 2: return TUserSheetLayout{5, 7, 231, 241, 24, 50, 235, 261};
    default: return TUserSheetLayout{};
    }
}

// With 140 places a sheet, 140 colours give one sheet and 141 give two.
int UserSheetCount(int count, int layoutIndex) {
    // A truncating division: a library without colours still has its one sheet.
    return (count - 1) / UserSheetLayout(layoutIndex).PerSheet() + 1;
}

QImage PaintUserLibrarySheets(const TColorList& colours, int layoutIndex, QSize sheet, const QString& libraryPath) {
    LOG_SCOPE("");
    const TUserSheetLayout layout = UserSheetLayout(layoutIndex);
    const int n = UserSheetCount(int(colours.size()), layoutIndex);
    const int W = sheet.width(), H = sheet.height();
    // Checked in 64 bits before the picture is made, so that H * n below stays within an int.
    if (W <= 0 || H <= 0 || static_cast<long long>(H) * n > (1LL << 30))
        return QImage();
    QImage image = MakeSheetImage(W, H * n);
    if (image.isNull())
        return image;
    QPainter canvas(&image);
    constexpr int kNameBox = 35;
    const int chipWidth = layout.ChipRight - layout.ChipLeft;
    for (int k = 1; k <= n; ++k) {
        const int top = (n - k) * H;
        SheetFrame(canvas, W, top, H, QStringLiteral("<< USER  COLOR  LIBRARY >>"),
                   QString::asprintf("---   %s   ---       << %d >>", qUtf8Printable(libraryPath), k));
        canvas.setFont(SheetFont(false, 12));
        canvas.setPen(Qt::black);
        const std::size_t begin = std::size_t(k - 1) * std::size_t(layout.PerSheet());
        for (int place = 0; place < layout.PerSheet() && begin + std::size_t(place) < colours.size(); ++place) {
            const TColorData& colour = colours[begin + std::size_t(place)];
            const int c = place % layout.Columns, r = place / layout.Columns;
            // A QRect built from two points includes both corners, so the far corner is one less:
            // 24 to 123 is a chip 100 dots wide. The positions are fixed dots and do not scale
            // with the sheet.
            const QRect chip(QPoint(c * layout.ColumnPitch + layout.ChipLeft, top + layout.ChipTop + r * layout.RowPitch),
                             QPoint(c * layout.ColumnPitch + layout.ChipRight - 1,
                                    top + layout.ChipBottom + r * layout.RowPitch - 1));
            FillChip(image, colour, chip);
            // In the 10 x 14 and 5 x 7 layouts this box reaches 5 dots into the next row (84 + 35
            // against a pitch of 114). Rows are drawn downward, so the next chips are painted over
            // that overlap.
            const QRect name(chip.left(), chip.bottom() + 1, chipWidth, kNameBox);
            canvas.fillRect(name, Qt::white);
            canvas.save();
            canvas.setClipRect(name);
            CentredText(canvas, name.left(), name.width(), chip.bottom() + 1 + 8, colour.GetColorName() ? *colour.GetColorName() : QString());
            canvas.restore();
        }
    }
    return image;
}

TSheetPictureFormat SheetPictureFormat(int filterIndex) {
    static const TSheetPictureFormat formats[] = {
        {".bmp", 6, 0}, {".jpg", 10, 2}, {".pct", 56, 0}, {".pcx", 1, 0}, {".png", 75, 0},
        {".psd", 76, 0}, {".ras", 55, 0}, {".tga", 4, 0}, {".tif", 3, 0},
    };
    if (filterIndex < 1 || filterIndex > int(std::size(formats)))
        return {};
    return formats[filterIndex - 1];
}

// With filter 2, "sheet.JPG" stays as it is and "sheet.bmp" becomes "sheet.bmp.jpg". An unknown
// filter leaves the name unchanged.
QString SheetPicturePath(const QString& typedName, int filterIndex) {
    const QString extension = QString::fromLatin1(SheetPictureFormat(filterIndex).Extension);
    if (extension.isEmpty() || typedName.endsWith(extension, Qt::CaseInsensitive))
        return typedName;
    return typedName + extension;
}
