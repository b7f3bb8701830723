/*
 * Paints colour library sheets as images and sends them to a printer. A print run turns the start
 * and count texts into page indexes and calls PBitmap for each sheet; PaintSheet draws the title
 * and picks the painter by layout, and PrintLibraryPage hands the image to the sheet printer. That
 * printer also supplies the sheet size, so it is asked before painting starts. The Qt sheet
 * printer gathers successive sheets into one print job, which stays open until Finish or its
 * destructor. The painters share one canvas set-up and leave their font, pen and colours behind,
 * so each step sets its own.
 */
#include "colour/ColorGuide.h"

#include "colour/ColorTable.h"
#include "colour/PrinterColor.h"
#include "foundation/core/CallTrace.h"
#include "foundation/PagePrint.h"
#include "foundation/core/ErrorLog.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {

// Font colours as the sheets name them.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// Changes only the size and pen; the font family carries over. Text has to be measured after this
// call, since TextWidth uses the canvas's current font.
void SetFont(QPainter& canvas, int size, const QColor& colour) {
    QFont font = canvas.font();
    font.setPointSize(size);
    canvas.setFont(font);
    canvas.setPen(colour);
}

int TextWidth(const QPainter& canvas, const QString& text) { return canvas.fontMetrics().horizontalAdvance(text); }

// Text with its top-left corner at (x, y) on a white ground.
void TextOut(QPainter& canvas, int x, int y, const QString& text) {
    // QPainter places text by its baseline, so the ascent is added to turn the given top into one.
    canvas.drawText(QPoint(x, y + canvas.fontMetrics().ascent()), text);
}

// Right and bottom are exclusive: left 24 and right 124 fill 100 pixels. Using fillRect leaves no
// outline, whatever pen is set.
void Chip(QPainter& canvas, int left, int top, int right, int bottom, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    canvas.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), QColor(r, g, b));
}

void ClippedText(QPainter& canvas, const QRect& band, int x, int y, const QString& text) {
    // Save and restore confine the clip to this one text; otherwise the next chips would be cut to
    // this band.
    canvas.save();
    canvas.setClipRect(band);
    TextOut(canvas, x, y, text);
    canvas.restore();
}

// Up to 20 small or 5 large table pages, seven chips a page.
template <class Table>
void PaintTablePages(QPainter& canvas, const Table& table, int first, int part, int W, int H) {
    const bool small = part == 0;
    const int w = W - 48;
    const int h = small ? H - 150 : H - 70;
    // Small sheets hold two rows of ten pages, so seven chips twice over share the height as 14
    // steps; large sheets hold one row of five.
    const int C = small ? w / 10 : w / 5;
    const int R = small ? h / 14 : h / 7;
    const int pages = small ? 20 : 5;
    for (int j = 0; j < pages; ++j) {
        const int index = first + j;
        // The sheet stops at the end of the table, so the last one may be partly filled.
        if (index < 0 || index >= table.PageCount())
            break;
        const auto& page = table.Pages[std::size_t(index)];
        const int column = small ? j % 10 : j;
        // With H = 1550, R is 100: the upper row starts at 50 and the lower at 800. The upper
        // row's last text band ends at 50 + 700 + 15 = 765, clear of the lower page numbers.
        const int T = small ? (j / 10 == 0 ? 50 : 7 * R + 100) : 70;

        SetFont(canvas, 10, kRed);
        TextOut(canvas, small ? (C - 15) / 2 + C * column : (C - 20) / 2 + C * j, small ? T : 45,
                QStringLiteral("<  %1  >").arg(page.PageNumber));

        SetFont(canvas, 10, kBlack);
        // A page with more than seven colours shows its first seven; more would run past the
        // height planned for it.
        const int chips = std::min<int>(int(page.Colors.size()), 7);
        for (int i = 0; i < chips; ++i) {
            const auto& e = page.Colors[std::size_t(i)];
            int left, top, right, bottom, bandBottom, textY, chipWidth;
            if (small) {
                // Within each step of R the chip takes R - 30 and the text band the 30 below it;
                // the text starts 10 under the chip. The large layout splits its step the same
                // way, but its chips are C - 20 wide instead of C - 15.
                left = 24 + C * column;
                top = T + R * i + 15;
                right = C * column + C + 9;
                bottom = T + R * (i + 1) - 15;
                bandBottom = T + R * (i + 1) + 15;
                textY = T + R * (i + 1) - 5;
                chipWidth = C - 15;
            } else {
                left = 24 + C * j;
                top = 70 + R * i;
                right = C * j + C + 4;
                bottom = R * (i + 1) + 40;
                bandBottom = R * (i + 1) + 70;
                textY = R * (i + 1) + 50;
                chipWidth = C - 20;
            }
            Chip(canvas, left, top, right, bottom, e.Red, e.Green, e.Blue);
            const QString code = table.GetCodeText(e);
            // Code text wider than the chip starts at the left edge and is clipped on the right,
            // rather than losing both ends.
            const int x = left + std::max(0, (chipWidth - TextWidth(canvas, code)) / 2);
            ClippedText(canvas, QRect(QPoint(left, bottom), QPoint(right - 1, bandBottom - 1)), x, textY, code);
        }
    }
}

// One block of guide chips: rows are guide columns, chip columns are lights.
struct TGuideBlock {
    // Step from one chip to the next in pixels, gaps and text band included.
    int C = 0, R = 0;
    int lights = 0;       // chip columns
    int rows = 0;         // guide columns
    int firstLight = 0;
    int offset = 0;       // vertical shift of the block
    int inset = 5;        // chip width is C - inset
    int textSize = 8;
    bool spaced = false;  // "%d - %d - %d" rather than "%d-%d-%d"
};

// Needs C, R, lights and rows filled in; with the defaults of 0 lights and rows it draws nothing.
// The numbers printed along the edges are one higher than the indexes given to SetCode.
void PaintGuideBlock(QPainter& canvas, TPrinterColor& guide, int page, const TGuideBlock& b) {
    SetFont(canvas, 10, kRed);
    for (int r = 0; r < b.rows; ++r)
        TextOut(canvas, 0, (b.R - 30) / 2 + b.R * r + 65 + b.offset, QString::number(r + 1));
    for (int c = 0; c < b.lights; ++c) {
        const QString label = QString::number(b.firstLight + c + 1);
        TextOut(canvas, 20 + b.C * c + ((b.C - b.inset) - TextWidth(canvas, label)) / 2, 55 + b.offset, label);
    }
    SetFont(canvas, b.textSize, kBlack);
    for (int c = 0; c < b.lights; ++c) {
        for (int r = 0; r < b.rows; ++r) {
            // GetRGB takes no code, so SetCode must come just before it. This changes the guide
            // object, which may be the shared PrinterColorGuide, and leaves it on the last chip
            // painted.
            guide.SetCode(std::uint16_t(page), std::uint16_t(b.firstLight + c), std::uint16_t(r));
            std::uint8_t red, green, blue;
            guide.GetRGB(red, green, blue);
            const int left = 20 + b.C * c;
            // The chip is C - inset wide, starting 20 pixels in to leave room for the row numbers.
            const int right = b.C * c + b.C + (20 - b.inset);
            const int top = 70 + b.R * r + b.offset;
            const int bottom = b.R * (r + 1) + 40 + b.offset;
            Chip(canvas, left, top, right, bottom, red, green, blue);
            const QString text = (b.spaced ? QStringLiteral("%1 - %2 - %3") : QStringLiteral("%1-%2-%3"))
                                     .arg(255 - red).arg(255 - green).arg(255 - blue);
            const int x = left + std::max(0, ((b.C - b.inset) - TextWidth(canvas, text)) / 2);
            ClippedText(canvas, QRect(QPoint(left, bottom), QPoint(right - 1, b.R * (r + 1) + 70 + b.offset - 1)), x,
                        b.R * (r + 1) + 50 + b.offset, text);
        }
    }
}

void Footer(QPainter& canvas, int page, int W, int y) {
    SetFont(canvas, 12, kBlue);
    const QString text = QStringLiteral("Page %1").arg(page + 1);
    TextOut(canvas, (W - TextWidth(canvas, text)) / 2, y, text);
}

void PrepareCanvas(QPainter& canvas) {
    // Opaque mode fills the ground behind text with white. It has to be set after QPainter::begin,
    // which resets the painter's state.
    canvas.setBackgroundMode(Qt::OpaqueMode);
    canvas.setBackground(Qt::white);
}

} // namespace

// ---------------------------------------------------------------------------
// Painters

bool P1000Bitmap(QImage&, QPainter& canvas, const TStandardColor& table, int page, int part, int W, int H) {
    // The page argument is an index into the table, not a printed page number, and part 0 selects
    // the small layout.
    LOG_SCOPE("");
    PaintTablePages(canvas, table, page, part, W, H);
    return true;
}

bool PTextileBitmap(QImage&, QPainter& canvas, const TTextileColor& table, int page, int part, int W, int H) {
    LOG_SCOPE("");
    PaintTablePages(canvas, table, page, part, W, H);
    return true;
}

bool PColorBitmap1(QImage&, QPainter& canvas, TPrinterColor& guide, int page, int part, int W, int H) {
    LOG_SCOPE("");
    TGuideBlock b;
    // The 18 steps of C, the 20-pixel left margin and the inset of 5 end at most at W - 15, inside
    // the sheet.
    b.C = (W - 30) / 18;
    b.R = (H - 100) / 15;
    b.lights = 18;
    b.rows = 15;
    // The 36 lights of a page are split over two sheets: part 0 has labels 1 to 18, any other part
    // 19 to 36.
    b.firstLight = part == 0 ? 0 : 18;
    PaintGuideBlock(canvas, guide, page, b);
    Footer(canvas, page, W, H - 20);
    return true;
}

bool PColorBitmap2(QImage&, QPainter& canvas, TPrinterColor& guide, int page, int W, int H) {
    LOG_SCOPE("");
    TGuideBlock b;
    b.C = (W - 50) / 12;
    b.R = (H - 100) / 15;
    b.lights = 12;
    b.rows = 15;
    // Wider gaps and a larger, spaced text fit here, as twelve chips share the width instead of
    // eighteen.
    b.inset = 10;
    b.textSize = 10;
    b.spaced = true;
    PaintGuideBlock(canvas, guide, page, b);
    Footer(canvas, page, W, H - 20);
    return true;
}

bool PColorBitmap3(QImage&, QPainter& canvas, TPrinterColor& guide, int page, int W, int H) {
    LOG_SCOPE("");
    // Two blocks of seven rows share the height. With H = 1540, h2 is 700 and R is 100; the second
    // block shifts down by 730, so its light numbers start at 785, below the first block's last
    // text band at 770.
    const int h2 = (H - 140) / 2;
    TGuideBlock b;
    b.C = (W - 30) / 18;
    b.R = h2 / 7;
    b.lights = 18;
    b.rows = 7;
    for (int block = 0; block < 2; ++block) {
        b.firstLight = block * 18;
        b.offset = block == 0 ? 0 : h2 + 30;
        PaintGuideBlock(canvas, guide, page, b);
        Footer(canvas, page, W, 2 * h2 + 120);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Printer

TQPrinterSheetPrinter::TQPrinterSheetPrinter(QPrinter& printer) : printer_(printer) {}

// Ends an open job. The QPrinter is held by reference and must outlive this object.
TQPrinterSheetPrinter::~TQPrinterSheetPrinter() { Finish(); }

QSize TQPrinterSheetPrinter::SheetSize() const { return PrintableSizeAt(printer_, GuideSheetDpi); }

bool TQPrinterSheetPrinter::PrintSheet(const QImage& sheet, const QString& title, int copies, double dpi, bool method) {
    LOG_SCOPE("");
    // Refused before any job is opened, so a bad sheet does not cost a blank page.
    if (sheet.isNull() || dpi <= 0)
        return false;
    // The first sheet opens the job. Title and copy count are set before begin and stay for the
    // whole job; later calls only add a page, and their title and copies have no effect.
    if (!painter_) {
        printer_.setDocName(title);
        printer_.setCopyCount(std::max(1, copies));
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&printer_)) {
            // Dropping the painter lets the next call try to open the job again instead of asking
            // for a new page in a job that never began.
            painter_.reset();
            return false;
        }
    } else if (!printer_.newPage()) {
        return false;
    }
    const QRect area(QPoint(0, 0), printer_.pageLayout().paintRectPixels(printer_.resolution()).size());
    QRect target;
    // With method set, the sheet is stretched to the whole printable area, and its proportions may
    // change. Otherwise it keeps its real size: a sheet of 150 dpi on a 600 dpi printer is drawn 4
    // times as many dots wide and high.
    if (method) {
        target = area;
    } else {
        const double scale = printer_.resolution() / dpi;
        target = QRect(0, 0, int(sheet.width() * scale), int(sheet.height() * scale));
    }
    painter_->drawImage(target, sheet);
    return true;
}

// May be called more than once; the next PrintSheet after it starts a new job.
void TQPrinterSheetPrinter::Finish() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

// ---------------------------------------------------------------------------
// Print runs

TColorGuidePrint::TColorGuidePrint(TGuideSheetPrinter& printer, int libraryKind, const QString& startText)
    : Guide(PrinterColorGuide), Standard(StandardColorTable), Textile(TextileColorTable), printer_(printer),
      kind_(libraryKind), start_(startText) {
    // PaintSheet uses Guide without a check, so a guide of its own stands in when there is no
    // shared one. Standard and Textile may stay null and are tested where they are used.
    if (!Guide) {
        ownGuide_ = std::make_unique<TPrinterColor>();
        Guide = ownGuide_.get();
    }
}

TColorGuidePrint::~TColorGuidePrint() = default;

// The start text is appended directly, without a space between. The kinds that yield a title are
// the same ones PrintLibraryPage accepts.
QString TColorGuidePrint::DocumentTitle() const {
    switch (kind_) {
    case glkPrinter: return QStringLiteral("Printer Color Library") + start_;
    case glkStandard: return QStringLiteral("TSv Standard Color Library") + start_;
    case glkTextile: return QStringLiteral("TSv Textile Color Library") + start_;
    default: return QString();
    }
}

int TColorGuidePrint::PrintPrinterColor(const QString& startText, const QString& countText, int copies, bool method) {
    LOG_SCOPE("");
    bool startOk = false, countOk = false;
    const int start = startText.trimmed().toInt(&startOk);
    const int n = countText.trimmed().toInt(&countOk);
    // Text that is not a whole number prints nothing; a count of 0 or less also ends with 0, as
    // the loop never runs.
    if (!startOk || !countOk)
        return 0;
    // Users count pages from 1: start 5 is index 4, and 0 or a negative start falls back to the
    // first page.
    const int first = std::max(0, start - 1);
    int printed = 0;
    for (int k = 0; k < n; ++k) {
        const int p = first + k;
        // The last page index is 72, so start 72 with count 5 stops after indexes 71 and 72.
        if (p > 72)
            break;
        if (p < TPrinterColor::GreyPage) {
            // PBitmap's bool adds 1 for each printed sheet. Pages before GreyPage take two sheets,
            // so the result can exceed the requested count; a failed sheet adds 0 and the run goes
            // on.
            printed += PBitmap(p, 0, gloPrinterHalf, copies, method);
            printed += PBitmap(p, 1, gloPrinterHalf, copies, method);
        } else if (p == TPrinterColor::GreyPage) {
            printed += PBitmap(p, 0, gloPrinterGrey, copies, method);
        } else {
            printed += PBitmap(p, 0, gloPrinterLight, copies, method);
        }
    }
    return printed;
}

namespace {

template <class Table>
int PrintTablePages(TColorGuidePrint& run, const Table* table, int layout, int sizeIndex, const QString& startText,
                    const QString& countText, int copies, bool method) {
    bool startOk = false, countOk = false;
    const int start = startText.trimmed().toInt(&startOk);
    const int n = countText.trimmed().toInt(&countOk);
    if (!table || !startOk || !countOk)
        return 0;
    // The start text is a page number that FindPage turns into an index, while the count text
    // counts sheets, not table pages.
    const int first = table->FindPage(start);
    // Must match the pages PaintTablePages puts on one sheet, or pages would repeat or be skipped.
    // From index 3, two small sheets begin at 3 and 23.
    const int step = sizeIndex == 0 ? 20 : 5;
    int printed = 0;
    for (int k = 0; k < n; ++k) {
        const int index = first + k * step;
        if (index >= table->PageCount())
            break;
        // The size index doubles as the painter's part, where 0 means small.
        printed += run.PBitmap(index, sizeIndex, layout, copies, method);
    }
    return printed;
}

} // namespace

int TColorGuidePrint::PrintTSvStandardColor(int sizeIndex, const QString& startText, const QString& countText, int copies, bool method) {
    LOG_SCOPE("");
    return PrintTablePages(*this, Standard, gloStandard, sizeIndex, startText, countText, copies, method);
}

int TColorGuidePrint::PrintTSvTextileColor(int sizeIndex, const QString& startText, const QString& countText, int copies, bool method) {
    LOG_SCOPE("");
    return PrintTablePages(*this, Textile, gloTextile, sizeIndex, startText, countText, copies, method);
}

QImage TColorGuidePrint::PaintSheet(int page, int part, int layout) {
    LOG_SCOPE("");
    const QSize size = printer_.SheetSize();
    // A printer without a usable page size gives a null image, which PBitmap reports as a failure.
    if (size.width() <= 0 || size.height() <= 0)
        return QImage();
    QImage sheet(size, QImage::Format_RGB888);
    if (sheet.isNull())
        return sheet;
    // A new QImage has undefined pixels, so the paper has to be filled before anything is drawn.
    sheet.fill(Qt::white);
    const int W = size.width(), H = size.height();
    QPainter canvas;
    if (!canvas.begin(&sheet))
        return QImage();
    PrepareCanvas(canvas);

    SetFont(canvas, 15, kBlue);
    const QString title = layout == gloStandard  ? QStringLiteral("<< TSv  STANDARD  COLOR  LIBRARY >>")
                          : layout == gloTextile ? QStringLiteral("<< TSv  TEXTILE  COLOR  LIBRARY >>")
                                                 : QStringLiteral("<<   PRINTER    COLOR    GUIDE   >>");
    TextOut(canvas, (W - TextWidth(canvas, title)) / 2, 15, title);

    switch (layout) {
    case gloStandard:
        if (Standard)
            P1000Bitmap(sheet, canvas, *Standard, page, part, W, H);
        break;
    case gloTextile:
        if (Textile)
            PTextileBitmap(sheet, canvas, *Textile, page, part, W, H);
        break;
    case gloPrinterHalf: PColorBitmap1(sheet, canvas, *Guide, page, part, W, H); break;
    case gloPrinterLight: PColorBitmap2(sheet, canvas, *Guide, page, W, H); break;
    case gloPrinterGrey: PColorBitmap3(sheet, canvas, *Guide, page, W, H); break;
    default: break;
    }
    // The painter is ended before the image is handed over, so nothing is still drawing on it when
    // it is returned.
    canvas.end();
    return sheet;
}

bool TColorGuidePrint::PBitmap(int page, int part, int layout, int copies, bool method) {
    LOG_SCOPE("");
    const QImage sheet = PaintSheet(page, part, layout);
    // A null sheet never reaches the printer. Each failure is logged and shown here, so the
    // callers only count results.
    if (sheet.isNull() || !PrintLibraryPage(sheet, copies, method)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    return true;
}

bool TColorGuidePrint::PrintLibraryPage(const QImage& sheet, int copies, bool method) {
    if (kind_ != glkPrinter && kind_ != glkStandard && kind_ != glkTextile)
        return false;
    // Passes the same GuideSheetDpi that SheetSize uses, so an unstretched sheet comes out at the
    // printable size it was painted for.
    return printer_.PrintSheet(sheet, DocumentTitle(), copies, GuideSheetDpi, method);
}
