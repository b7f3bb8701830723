// A plain text of several lines in a design: the canvas draws it on one
// line, its line breaks taking no room, and Save As .svg writes it so that
// a viewer (rsvg-convert) draws it the same; File > Open of the saved
// drawing gives the text back with every break, drawn the same again.
#include "SvgCase.h"

#include "VectorDesign.h"
#include "vector/core/objects/VecObjects.h"

#include <QFile>

namespace {

class SvgPlainTextLines : public svgcase::TSvgCase {};

TEST_F(SvgPlainTextLines, APlainTextOfLineBreaksIsSavedAsTheCanvasDrawsItAndOpensAgainAsItWas) {
    const QString text = QStringLiteral("Warp\nWeft\r\nHem\rTwill");
    TVecDataList objects;
    objects.push_back(vectest::PlainText(1, text));
    objects.back()->Font = vectest::Font("DejaVu Sans", 24);
    objects.back()->Font.lfWeight = 400;
    objects.back()->Font.lfItalic = 0;
    objects.back()->PenColor = 0;
    objects.back()->Bounds = {20, 100, 280, 130};
    const QString path = Scratch(QStringLiteral("work/lines.tex"));
    ASSERT_TRUE(WriteDesignWithObjects(path, objects, e2edesign::TFixture::Paper));
    Start({path});
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    ASSERT_EQ(Objects(*design).size(), 1u);
    const QImage canvas = Shown(*design);

    const QString saved = Scratch(QStringLiteral("work/lines.svg"));
    Messages().answers = {platform::mrOk};  // the document holds the text without the design's pixels
    SaveAs(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const QImage drawn = svgtest::RsvgRender(written, design->CanvasInfor.DPI);
    ASSERT_FALSE(drawn.isNull());
    const QRect ours = svgtest::InkBox(canvas, canvas.rect()), theirs = svgtest::InkBox(drawn, drawn.rect());
    ExpectSameBox(ours, theirs, 3);
    // The 256-colour canvas draws the glyphs' edges unsmoothed: a few per cent of their pixels differ.
    svgtest::ExpectLikeReference(canvas, drawn, QStringLiteral("plain-text-lines"), 0.02);

    TMainImageForm* again = OpenByMenu(saved);
    ASSERT_TRUE(again && again != design);
    ASSERT_EQ(Objects(*again).size(), 1u);
    EXPECT_EQ(Objects(*again)[0]->Text, text);
    ExpectShownAsRsvg(written, *again, QStringLiteral("plain-text-lines-again"), 0.01, again->CanvasInfor.DPI);
}

} // namespace
