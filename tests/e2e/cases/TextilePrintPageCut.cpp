// A design wider than a printed page, with a vector text across the cut
// between pages 1 and 2, printed with its colour legend through a spooler of
// the test's own: each page shows the part of the text over its part of the
// picture, cut at the picture's edge as the picture's pixels are.
#include "CanvasCase.h"
#include "VectorDesign.h"
#include "PrivateSpoolerCase.h"
#include "support/PrivateCups.h"
#include "vector/core/objects/NVector.h"

#include "app/MainMenuForm.h"
#include "image/window/MainImageForm.h"
#include "print/TPrintForm.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSpinBox>
#include <unistd.h>

namespace {

using testsupport::RunTool;
using testsupport::TPrivateCups;

// Where a rendered page shows the design: the box of its picture's colours,
// the box of the text's ink beside and over it, and how many ink pixels lie
// right of the picture.
struct TPageReading {
    QRect picture;
    QRect ink;
    int inkRightOfPicture = 0;
};

class TextilePrintPageCut : public e2e::TPrivateSpoolerCase<e2e::TCanvasCase> {
protected:
    // Page `page` (1-based) of `pdf` rendered at `dpi`.
    QImage Page(const QString& pdf, int page, int dpi) {
        const QString png = Scratch(QStringLiteral("page%1").arg(page));
        const QString n = QString::number(page);
        EXPECT_TRUE(RunTool("pdftoppm", {"-r", QString::number(dpi), "-f", n, "-l", n, "-singlefile", "-png", pdf, png}));
        return QImage(png + ".png").convertToFormat(QImage::Format_RGB32);
    }
    // The squares fixture's colours are green (235 and more) with little red;
    // the text is in palette entry 200, (200, 55, 120); the paper is white.
    // The queue's PostScript step moves colours a few steps.
    static bool TextInk(QRgb c) { return qRed(c) > 150 && qGreen(c) < 120; }
    static bool Squares(QRgb c) { return qGreen(c) > 200 && qRed(c) < 60; }
    static TPageReading Read(const QImage& page) {
        TPageReading r;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (Squares(page.pixel(x, y))) r.picture |= QRect(x, y, 1, 1);
        for (int y = r.picture.top(); y <= r.picture.bottom(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                if (!TextInk(page.pixel(x, y))) continue;
                r.ink |= QRect(x, y, 1, 1);
                r.inkRightOfPicture += x > r.picture.right() + 1;
            }
        return r;
    }
    QString token_ = QStringLiteral("cut%1").arg(::getpid());
};

TEST_F(TextilePrintPageCut, AVectorTextAcrossThePageCutPrintsOnBothPagesCutAtThePicturesEdge) {
    ASSERT_TRUE(started_) << qPrintable(cups_->Fault());
    StartWith(e2edesign::TFixture::SquaresFew, token_ + ".tex");
    ASSERT_TRUE(WaitUntil([] { return MainImageForm && MainImageForm->IsBuilt() && MainImageForm->BitsPerPixel() == 8; },
                          "the 256-colour design"));
    // A text typed with the vector tool from x 60 in palette entry 200, 60 high.
    ChooseInPaletteGrid(200);
    QWidget* form = StartNewText();
    ASSERT_NE(form, nullptr);
    ClickAt(60, 140);
    TypeText(QStringLiteral("HHHHHHH"));
    TypeTextSize(form, QStringLiteral("60"));
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitUntil([&] { return Palette().CurrentTool() != toolVector; }, "the vector tool ended"));
    ASSERT_EQ(MainImageForm->NVector->ObjectList.size(), 1u);
    const TVecData& text = *MainImageForm->NVector->ObjectList[0];
    const int textLeft = text.Bounds.left;
    const int textRight = text.Bounds.right;

    // Image/ColorChip at 400 %: each design pixel a 25th of an inch, a page
    // about 200 pixels of the design's 320 wide.
    TPrintLayout layout;
    WithModal([this] { Key(Qt::Key_P, Qt::ControlModifier); },
              [&](QWidget* dialog) {
                  auto* form = qobject_cast<TTPrintForm*>(dialog);
                  ASSERT_NE(form, nullptr);
                  form->ComboBoxHeader->setCurrentIndex(1);
                  emit form->ComboBoxHeader->activated(1);
                  form->EditZoom->setValue(400);
                  form->CalcPageLayout();
                  layout = form->Layout();
                  Click(form->OKBtn);
              });
    ASSERT_EQ(layout.pagesAcross, 2);
    ASSERT_GT(layout.pageW, textLeft + 20) << "the text must start on page 1";
    ASSERT_LT(layout.pageW, textRight - 60) << "the text must reach well into page 2";
    QString pdf;
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (!TPrivateCups::Idle()) return false;
            const QFileInfoList pdfs = QDir(cups_->OutputFolder()).entryInfoList({"*" + token_ + "*.pdf"}, QDir::Files);
            if (pdfs.isEmpty()) return false;
            pdf = pdfs.first().absoluteFilePath();
            return PdfPages(pdf) >= 2;
        },
        "the queue's PDF of the print"));

    const int dpi = 100;
    const double dots = dpi / layout.resolution;  // rendered pixels per design pixel
    const QImage first = Page(pdf, 1, dpi), second = Page(pdf, 2, dpi);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    const TPageReading one = Read(first), two = Read(second);
    ASSERT_FALSE(one.picture.isEmpty()) << "page 1 shows no part of the design";
    ASSERT_FALSE(two.picture.isEmpty()) << "page 2 shows no part of the design";
    // Page 1: the text from its start up to the picture's right edge, nothing past it.
    ASSERT_FALSE(one.ink.isEmpty()) << "page 1 shows no text";
    EXPECT_NEAR(one.ink.left() - one.picture.left(), (textLeft + 4) * dots, 4 * dots)
        << "the text does not start where the design has it";
    EXPECT_GE(one.ink.right(), one.picture.right() - 2 * dots) << "the text on page 1 stops short of the cut";
    EXPECT_EQ(one.inkRightOfPicture, 0) << "the text runs past page 1's picture, to " << one.ink.right()
                                        << " beyond its edge at " << one.picture.right();
    // Page 2: the rest of the text, from the picture's left edge to where the text ends.
    ASSERT_FALSE(two.ink.isEmpty()) << "the part of the text past the cut is missing from page 2";
    EXPECT_LE(two.ink.left() - two.picture.left(), 2 * dots) << "page 2's text does not begin at the cut";
    EXPECT_NEAR(two.ink.right() - two.picture.left(), (textRight - layout.pageW) * dots, 8 * dots)
        << "page 2's text does not end where the design's does";
    EXPECT_NEAR(two.ink.top(), one.ink.top(), 2);
}

} // namespace
