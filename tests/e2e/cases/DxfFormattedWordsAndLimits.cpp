// DXF texts opened with File > Open (DxfCase.h) as other programs write
// them: the words right after a colour's or a height's number, the blanks
// at the edges of a multi-line text's chunks and a text's indent all come
// in and show; a multi-line text of more lines than the program takes is
// refused with a message naming the file, the open design kept.
#include "DxfCase.h"

#include "vector/core/dxf/DxfLimits.h"

#include <QFontMetricsF>

namespace {

using dxfcase::Drawing;

class DxfFormattedWordsAndLimits : public dxfcase::TDxfCase {
protected:
    // How far `text` reaches in DejaVu Sans at a height of `height` dots, unhinted.
    static double AdvanceOf(const QString& text, double height) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(100);
        font.setHintingPreference(QFont::PreferNoHinting);
        return QFontMetricsF(font).horizontalAdvance(text) * height / 100;
    }
};

// Coloured and sized words keep their place in their line; chunks meeting
// at a blank keep it between their words; an indented text starts its ink
// three blanks after its point. The canvas shows each line as long as its
// whole text.
TEST_F(DxfFormattedWordsAndLimits, FormattedWordsAndBlanksComeInAndShow) {
    Start();
    const QByteArray dxf = Drawing({"0", "MTEXT", "10", "5", "20", "45", "40", "4", "71", "1",
                                    "1", "{\\C1invidunt ut labore} et {\\H1.5x;dolore}",
                                    "0", "MTEXT", "10", "5", "20", "30", "40", "4", "71", "1",
                                    "3", "diam ", "3", "nonumy", "1", " eirmod",
                                    "0", "TEXT", "10", "5", "20", "10", "40", "4", "1", "   three"});
    TMainImageForm* design = Open(dxf, QStringLiteral("formatted.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 3u);
    const QString texts[] = {QStringLiteral("invidunt ut labore et dolore"), QStringLiteral("diam nonumy eirmod"),
                             QStringLiteral("   three")};
    const double ys[] = {45 - 4, 30 - 4, 10};
    const double s = Scale(*design);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_EQ(o[i]->Text, texts[i]);
        const tagDPOINT at = Map(*design, 5, ys[i]);
        const double height = 4 * s, width = AdvanceOf(texts[i], height);
        const QRectF line(QPointF(at.x, at.y - height), QPointF(at.x + width, at.y));
        // Ink near the end of the whole text: a shorter text leaves it blank.
        EXPECT_GT(InkIn(QRectF(QPointF(line.right() - 0.15 * width, line.top()), line.bottomRight())), 0);
    }
    // The indent: no ink over the three blanks, ink after them.
    const tagDPOINT at = Map(*design, 5, 10);
    const double height = 4 * s, blanks = AdvanceOf(QStringLiteral("   "), height);
    EXPECT_EQ(InkIn(QRectF(QPointF(at.x + 1, at.y - height), QPointF(at.x + blanks - 2, at.y))), 0);
    EXPECT_GT(InkIn(QRectF(QPointF(at.x + blanks, at.y - height), QPointF(at.x + blanks + height, at.y))), 0);
}

// One MTEXT of a paragraph more than the program takes objects is refused
// before any is made: the message names the file and says why, and the
// design open before stays open and active.
TEST_F(DxfFormattedWordsAndLimits, AMultiLineTextOfTooManyLinesIsRefusedAndTheOpenDesignStays) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* before = ActiveDesign();
    ASSERT_TRUE(before);
    const std::string paragraphs = QByteArray("ab\\P").repeated(qsizetype(dxf::kMaxObjects + 1)).toStdString();
    EXPECT_EQ(Open(Drawing({"0", "MTEXT", "10", "5", "20", "45", "40", "1", "1", paragraphs}),
                   QStringLiteral("paragraphs.dxf")),
              nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !Messages().requests.empty(); }, "the refusal's message"));
    const QString text = Messages().requests.back().text;
    EXPECT_TRUE(text.contains(QStringLiteral("paragraphs.dxf"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("more than 250,000 objects"))) << qPrintable(text);
    EXPECT_EQ(ActiveDesign(), before);
    EXPECT_EQ(before->Bitmap()->Width, 320);
}

} // namespace
