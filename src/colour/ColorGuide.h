#pragma once
// Colour guide sheets: the printer colour guide page by page and the standard
// and textile tables several pages to a sheet, painted as chips with their
// texts into a 24-bit sheet at 160 dots per inch and handed to a printer.
#include <QImage>
#include <QString>
#include <memory>

class QPainter;
class QPrinter;
class TPrinterColor;
class TStandardColor;
class TTextileColor;

constexpr double GuideSheetDpi = 160.0;

// The library kinds of the palette window's library panel.
enum TGuideLibraryKind { glkNone = 0, glkPrinter = 1, glkStandard = 2, glkTextile = 3, glkUser = 4, glkColorBook = 6 };

// Sheet layouts.
enum TGuideLayout { gloStandard = 0, gloTextile = 1, gloPrinterHalf = 2, gloPrinterLight = 3, gloPrinterGrey = 4 };

// Where finished sheets go.
class TGuideSheetPrinter {
public:
    virtual ~TGuideSheetPrinter() = default;
    // Sheet size in pixels at 160 dots per inch: the printable area of the paper.
    virtual QSize SheetSize() const = 0;
    // method: false prints the sheet at its own resolution, true stretches it
    // over the whole printable area.
    virtual bool PrintSheet(const QImage& sheet, const QString& title, int copies, double dpi, bool method) = 0;
};

// Prints sheets on a QPrinter (a printer or a PDF file); one job for the whole run.
class TQPrinterSheetPrinter : public TGuideSheetPrinter {
public:
    explicit TQPrinterSheetPrinter(QPrinter& printer);
    ~TQPrinterSheetPrinter() override;
    QSize SheetSize() const override;
    bool PrintSheet(const QImage& sheet, const QString& title, int copies, double dpi, bool method) override;
    // Ends the job (also done by the destructor).
    void Finish();

private:
    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
};

// Painters of one sheet (W x H pixels); each answers true.
bool P1000Bitmap(QImage& sheet, QPainter& canvas, const TStandardColor& table, int page, int part, int W, int H);
bool PTextileBitmap(QImage& sheet, QPainter& canvas, const TTextileColor& table, int page, int part, int W, int H);
bool PColorBitmap1(QImage& sheet, QPainter& canvas, TPrinterColor& guide, int page, int part, int W, int H);
bool PColorBitmap2(QImage& sheet, QPainter& canvas, TPrinterColor& guide, int page, int W, int H);
bool PColorBitmap3(QImage& sheet, QPainter& canvas, TPrinterColor& guide, int page, int W, int H);

// One print run of the Print page.
class TColorGuidePrint {
public:
    // The tables default to the program-wide ones.
    TColorGuidePrint(TGuideSheetPrinter& printer, int libraryKind, const QString& startText);
    ~TColorGuidePrint();

    TPrinterColor* Guide = nullptr;
    const TStandardColor* Standard = nullptr;
    const TTextileColor* Textile = nullptr;

    // Page runs; answer the number of sheets printed.
    int PrintPrinterColor(const QString& startText, const QString& countText, int copies, bool method);
    int PrintTSvStandardColor(int sizeIndex, const QString& startText, const QString& countText, int copies, bool method);
    int PrintTSvTextileColor(int sizeIndex, const QString& startText, const QString& countText, int copies, bool method);

    // Builds, paints and prints one sheet; false (logged and shown) when it failed.
    bool PBitmap(int page, int part, int layout, int copies, bool method);
    // Paints one sheet without printing (a null image when it cannot be made).
    QImage PaintSheet(int page, int part, int layout);
    bool PrintLibraryPage(const QImage& sheet, int copies, bool method);
    // "Printer Color Library" and friends joined directly with the start text.
    QString DocumentTitle() const;

private:
    TGuideSheetPrinter& printer_;
    int kind_;
    QString start_;
    std::unique_ptr<TPrinterColor> ownGuide_;
};
