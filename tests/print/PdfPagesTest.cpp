// The pages a printer gets are the composer's own pages: a design in half
// drop printed to a PDF file and rendered back with pdftoppm matches the
// same pages composed into pictures.
#include "print/PrintServices.h"
#include "print/core/ImagePageTarget.h"
#include "print/core/TextileSheet.h"

#include "support/TestSupport.h"

#include <QImage>
#include <QPageSize>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Blocks of 8 x 8 design pixels in 256 well-apart colours.
class TBlockDesign : public IPrintImageSource {
public:
    int Width() const override { return 120; }
    int Height() const override { return 96; }
    int BitsPerPixel() const override { return 8; }
    void GetPalette(std::uint32_t colours[256]) const override {
        for (int i = 0; i < 256; ++i)
            colours[i] = std::uint32_t((i * 37) & 0xFF) << 16 | std::uint32_t((i * 91) & 0xFF) << 8 | std::uint32_t((i * 53) & 0xFF);
    }
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override {
        for (int i = 0; i < count; ++i)
            dst[i] = std::uint8_t(((x + i) / 8 + (y / 8) * 15) & 0xFF);
        return true;
    }
    std::uint32_t BackgroundColor(int, int) override { return 0xFFFFFF; }
};

} // namespace

TEST(PdfPages, RenderedPdfPagesMatchTheComposersPages) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        FAIL() << "pdftoppm is not installed (scripts/setup.sh installs it)";
    testsupport::TScratchDir dir;
    TBlockDesign design;
    TRepeatSheet sheet(design, nullptr, srHalfDropHorizontal, 64, 3, 2);
    TPrintOptions options;
    options.title = QStringLiteral("Drapesmith - blocks.tex");
    options.dpi = 100;  // one design pixel a device pixel: 3.6 x 1.92 inches, no scaling in the renderer
    options.placement = 1;
    const QPageLayout layout(QPageSize(QSizeF(2, 1.6), QPageSize::Inch), QPageLayout::Portrait, QMarginsF());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("pages.pdf"));
    printer.setResolution(100);
    printer.setFullPage(true);
    printer.setPageLayout(layout);
    ASSERT_TRUE(SendToPrinter(printer, sheet, options));
    TImagePageTarget pictures(layout, 100);
    ASSERT_TRUE(ComposePages(pictures, sheet, options, TComposeKind::Union, -1));
    ASSERT_EQ(pictures.Pages().size(), 4u);  // 2 across, 2 down

    QProcess render;
    render.start("pdftoppm", {"-r", "100", "-png", dir.file("pages.pdf"), dir.file("page")});
    ASSERT_TRUE(render.waitForFinished(60000));
    for (std::size_t n = 0; n < pictures.Pages().size(); ++n) {
        const QImage pdf(dir.file(QStringLiteral("page-%1.png").arg(n + 1)));
        ASSERT_FALSE(pdf.isNull()) << n;
        const QImage& own = pictures.Pages()[n];
        ASSERT_EQ(pdf.size(), own.size());
        // Block centres (the page starts one device pixel in; blocks, drop and pages
        // fall on whole blocks): the PDF's pictures may be JPEG-compressed, which
        // moves colours near block edges.
        int compared = 0, differing = 0;
        for (int y = 5; y < own.height(); y += 8)
            for (int x = 5; x < own.width(); x += 8) {
                ++compared;
                const QRgb a = own.pixel(x, y), b = pdf.pixel(x, y);
                differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 30;
            }
        EXPECT_LE(differing, compared / 50) << "page " << n + 1 << ": " << differing << " of " << compared << " e.g. "
                                            << std::hex << own.pixel(24, 24) << " / " << pdf.pixel(24, 24) << " "
                                            << own.pixel(200, 100) << " / " << pdf.pixel(200, 100);
    }
}
