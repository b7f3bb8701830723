// An SVG document larger at its own size than the largest canvas, opened
// any way the program opens a file, comes in on the window's own canvas and
// says that its own size could not be kept, naming that size and the
// canvas. It came in on the page without a word.
#include "OpenedAnyWay.h"
#include "SvgCase.h"

#include <cmath>

namespace {

class SvgOpenedAnyWay : public e2e::TOpenedAnyWay {
protected:
    void SetUp() override {
        e2e::TOpenedAnyWay::SetUp();
        readable = svgcase::Svg("<rect x=\"10\" y=\"10\" width=\"50\" height=\"20\" fill=\"#ff0000\"/>");
    }
};

// 30 metres by 10 centimetres, its viewBox in centimetres: past 100,000
// dots across at any resolution from 85 dpi on.
TEST_P(SvgOpenedAnyWay, ADocumentPastTheLargestCanvasSaysItsOwnSizeWasNotKept) {
    const QString path = FileOf(QStringLiteral("runner.svg"),
                                svgcase::Svg("<rect x=\"10\" y=\"2\" width=\"100\" height=\"5\" fill=\"#ff0000\"/>",
                                             "width=\"3000cm\" height=\"10cm\" viewBox=\"0 0 3000 10\""));
    const platform::TMessageRequest* told = OpenAndNotice(path, 1);
    ASSERT_TRUE(told);
    const TMainImageForm* design = ActiveDesign();
    // Its size in dots at the design's resolution, whole dots.
    const double dotsPerCm = design->CanvasInfor.DPI / 2.54;
    ASSERT_GT(3000 * dotsPerCm, 100000);
    const QString expected =
        QStringLiteral("The drawing %1 is %2 x %3 dots at its own size, larger than the largest canvas: its own size "
                       "could not be kept, and it was opened on a canvas of %4 x %5 dots.")
            .arg(QDir::toNativeSeparators(path))
            .arg(std::lround(3000 * dotsPerCm))
            .arg(std::lround(10 * dotsPerCm))
            .arg(design->Bitmap()->Width)
            .arg(design->Bitmap()->Height);
    EXPECT_TRUE(told->text.contains(expected)) << qPrintable(told->text);
    EXPECT_LT(design->Bitmap()->Width, 100000);
}

// A width of 60 mm and no height, without a viewBox to give it: no size
// the canvas takes. The document comes in on the window's own canvas and
// says that its size could not be read, naming the width and height as
// written and the canvas. It came in on the page without a word.
TEST_P(SvgOpenedAnyWay, ADocumentWhoseSizeCannotBeReadSaysSo) {
    const QString path = FileOf(QStringLiteral("sizeless.svg"),
                                svgcase::Svg("<rect x=\"10\" y=\"10\" width=\"50\" height=\"20\" fill=\"#ff0000\"/>",
                                             "width=\"60mm\""));
    const platform::TMessageRequest* told = OpenAndNotice(path, 1);
    ASSERT_TRUE(told);
    const TMainImageForm* design = ActiveDesign();
    const QString expected = QStringLiteral("The drawing %1 gives a size the program cannot read (width 60mm, height "
                                            "none given): it was opened on a canvas of %2 x %3 dots.")
                                 .arg(QDir::toNativeSeparators(path))
                                 .arg(design->Bitmap()->Width)
                                 .arg(design->Bitmap()->Height);
    EXPECT_TRUE(told->text.contains(expected)) << qPrintable(told->text);
}

INSTANTIATE_TEST_SUITE_P(Ways, SvgOpenedAnyWay, ::testing::ValuesIn(e2e::kEveryWay),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
