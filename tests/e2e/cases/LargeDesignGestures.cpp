// Long operations on a large design as the user starts them, timed for
// profiling (perf record on this case): a full-colour picture of
// DRAPESMITH_PROFILE_SIZE pixels square opened from the command line, then
// Image > Effects > Median and Image > Gray Scale (their windows answered
// OK), Save As .tex and one click of the fill tool. Without the size the
// suite runs it on a small picture, checking the effect of each gesture.
#include "Harness.h"

#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <cstdio>
#include <cstdlib>

namespace {

class LargeDesignGestures : public e2e::TProgramTest {
protected:
    static int Size() {
        const char* size = std::getenv("DRAPESMITH_PROFILE_SIZE");
        return size && std::atoi(size) > 0 ? std::atoi(size) : 300;
    }
    static void Report(const char* what, const QElapsedTimer& clock) {
        std::printf("[ timing ] %s: %.2f s\n", what, double(clock.elapsed()) / 1000.0);
        std::fflush(stdout);
    }
};

TEST_F(LargeDesignGestures, MedianGrayScaleSaveAsTexAndFill) {
    const int n = Size();
    QImage picture(n, n, QImage::Format_RGB888);
    for (int y = 0; y < n; ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < n; ++x) {
            row[3 * x] = uchar(x), row[3 * x + 1] = uchar(y), row[3 * x + 2] = uchar(x ^ y);
        }
    }
    const QString path = Scratch("large.bmp");
    ASSERT_TRUE(picture.save(path));
    QElapsedTimer clock;
    clock.start();
    Start({path});
    ASSERT_TRUE(WaitUntil([this, n] { return ActiveDesign() && ActiveDesign()->Bitmap()->Width == n; }, "the large design"));
    Report("open", clock);

    // Each filter window, its preview made, is answered with OK.
    clock.restart();
    WithModal([this] { Menu({"Image", "ImageEffectsItem", "IEMedianItem"}); },
              [this](QWidget* dialog) { ClickChild(dialog, "rzbitbtnOK"); });
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->IsModified(); }, "the median applied"));
    const auto grey = [this](int x, int y) {
        const std::uint32_t c = DesignColour(x, y);
        return (c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == ((c >> 16) & 0xFF);
    };
    Report("median", clock);

    clock.restart();
    WithModal([this] { Menu({"Image", "GrayScaleItem"}); }, [this](QWidget* dialog) { ClickChild(dialog, "rzbitbtnOK"); });
    ASSERT_TRUE(WaitUntil([&] { return grey(n / 3, n / 4) && grey(n - 2, 7); }, "the design in grey"));
    Report("gray scale", clock);

    clock.restart();
    const QString tex = Scratch("large.tex");
    SaveAs(tex);
    ASSERT_TRUE(QFileInfo::exists(tex));
    Report("save as .tex", clock);

    const std::uint32_t unfilled = DesignColour(n / 2, n / 2);
    ClickPalette("sbFill");
    clock.restart();
    ClickAt(n / 2, n / 2);
    ASSERT_TRUE(WaitUntil([&] { return DesignColour(n / 2, n / 2) != unfilled; }, "the fill"));
    Report("fill click", clock);
}

} // namespace
