// Prints a 10,000 x 10,000 8-bit sheet (a 5,000-pixel tile in a 2 x 2 half
// drop repeat, shifted by half a tile) on A4 at 300 dpi into a PDF file
// through the page composer, as File > Print does: rows are made from the
// tile as the pages are drawn. With --raw FILE it writes the same sheet's
// pixels as 8-bit grey for the peer (bench/print_peers.sh) and stops.
#include "print/PrintServices.h"
#include "print/core/TextileSheet.h"

#include <QApplication>
#include <QFile>
#include <QPageSize>
#include <cstdio>
#include <vector>

namespace {

// The tile: a grey ramp of diagonal bands, one byte a pixel in memory.
class TTile : public IPrintImageSource {
public:
    explicit TTile(int size) : size_(size), pixels_(std::size_t(size) * std::size_t(size)) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                pixels_[std::size_t(y) * std::size_t(size) + std::size_t(x)] = std::uint8_t(((x / 37) * 13 + (y / 29) * 7) & 0xFF);
    }
    int Width() const override { return size_; }
    int Height() const override { return size_; }
    int BitsPerPixel() const override { return 8; }
    void GetPalette(std::uint32_t colours[256]) const override {
        for (int i = 0; i < 256; ++i)
            colours[i] = std::uint32_t(i) * 0x010101u;
    }
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override {
        std::copy_n(pixels_.data() + std::size_t(y) * std::size_t(size_) + std::size_t(x), count, dst);
        return true;
    }
    std::uint32_t BackgroundColor(int, int) override { return 0xFFFFFF; }

private:
    int size_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bench_PrintDriver --pdf OUT | --raw OUT\n");
        return 2;
    }
    // TILE=10000 REPEAT=1 prints a 10,000-pixel design alone (half drop over one repeat is the design itself).
    const int tileSize = qEnvironmentVariableIntValue("TILE") > 0 ? qEnvironmentVariableIntValue("TILE") : 5000;
    const int repeats = qEnvironmentVariableIntValue("REPEAT") > 0 ? qEnvironmentVariableIntValue("REPEAT") : 2;
    TTile tile(tileSize);
    TRepeatSheet sheet(tile, nullptr, srHalfDropHorizontal, tileSize / 2, repeats, repeats);
    if (args[1] == "--raw") {
        QFile out(args[2]);
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        std::vector<std::uint8_t> row(std::size_t(sheet.Width()));
        for (int y = 0; y < sheet.Height(); ++y) {
            sheet.ReadRow(y, 0, sheet.Width(), row.data());
            out.write(reinterpret_cast<const char*>(row.data()), qint64(row.size()));
        }
        return 0;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(args[2]);
    printer.setResolution(300);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    TPrintOptions options;
    options.title = QStringLiteral("Drapesmith - bench.tex");
    options.dpi = 300;
    options.placement = 1;
    TPrintLog log;
    const bool printed = SendToPrinter(printer, sheet, options, &log);
    std::printf("pages %d\n", log.pagesPrinted);
    return printed ? 0 : 1;
}
