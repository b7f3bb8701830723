// File > Print of an open design through a print spooler of the test's own: a
// private cupsd (its own socket and configuration folder) with a queue that
// writes PDF files. The textile print dialog is answered through its
// controls; the PDF the queue wrote is read back (pages, and page 1 rendered
// with pdftoppm).
#include "Harness.h"
#include "PreviewExpect.h"
#include "VectorDesign.h"
#include "PrivateSpoolerCase.h"
#include "support/PrivateCups.h"
#include "support/SpoolerRefusal.h"
#include "vector/core/objects/VecObjects.h"

#include "colour/core/Palette.h"
#include "image/window/MainImageForm.h"
#include "print/TPrintForm.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::RunTool;
using testsupport::TPrivateCups;

class TextilePrint : public e2e::TPrivateSpoolerCase<e2e::TProgramTest> {
protected:
    // The header list's Image/ColorChip, chosen as a user picks it.
    static void ChooseColourChipHeader(TTPrintForm& form) {
        form.ComboBoxHeader->setCurrentIndex(1);
        emit form.ComboBoxHeader->activated(1);
    }
    // The PDF of a job whose name holds `token`, once the queue is idle.
    QString WaitForJob(const QString& token) {
        QString found;
        WaitUntil([&] {
            if (!TPrivateCups::Idle())
                return false;
            const QFileInfoList pdfs = QDir(cups_->OutputFolder()).entryInfoList({"*" + token + "*.pdf"}, QDir::Files);
            if (pdfs.isEmpty())
                return false;
            found = pdfs.first().absoluteFilePath();
            return PdfPages(found) > 0;
        }, "the queue's PDF of " + token);
        return found;
    }
    void TearDown() override {
        for (const QFileInfo& pdf : QDir(cups_->OutputFolder()).entryInfoList({"*" + token_ + "*.pdf"}, QDir::Files))
            QFile::remove(pdf.absoluteFilePath());
        e2e::TProgramTest::TearDown();
    }
    // The first page of a PDF rendered at `dpi`.
    QImage FirstPage(const QString& pdf, int dpi) {
        const QString png = Scratch(QFileInfo(pdf).completeBaseName());
        EXPECT_TRUE(RunTool("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", "-png", pdf, png}));
        return QImage(png + ".png");
    }
    // Pixels of `page` within `area` near `rgb` (the queue's PostScript step moves colours a few steps).
    static int NearPixels(const QImage& page, const QRect& area, QRgb rgb) {
        int n = 0;
        const QRect inside = area.intersected(page.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                n += Near(page.pixel(x, y), rgb);
        return n;
    }
    // The patches of touching pixels of `page` within `area` that `match`
    // takes, of more than `least` pixels each: their bounding boxes, row by row.
    static std::vector<QRect> Patches(const QImage& page, const QRect& area, const std::function<bool(QRgb)>& match,
                                      int least) {
        const QRect inside = area.intersected(page.rect());
        std::vector<QRect> found;
        std::vector<char> seen(std::size_t(page.width()) * std::size_t(page.height()), 0);
        const auto at = [&](QPoint p) -> char& { return seen[std::size_t(p.y()) * std::size_t(page.width()) + std::size_t(p.x())]; };
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (at({x, y}) || !match(page.pixel(x, y))) continue;
                QRect box(x, y, 1, 1);
                int size = 0;
                std::vector<QPoint> todo{{x, y}};
                at({x, y}) = 1;
                while (!todo.empty()) {
                    const QPoint p = todo.back();
                    todo.pop_back();
                    ++size;
                    box |= QRect(p, QSize(1, 1));
                    for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                        const QPoint q = p + d;
                        if (!inside.contains(q) || at(q) || !match(page.pixel(q.x(), q.y()))) continue;
                        at(q) = 1;
                        todo.push_back(q);
                    }
                }
                if (size > least) found.push_back(box);
            }
        return found;
    }
    static bool Near(QRgb c, QRgb rgb) {
        return std::abs(qRed(c) - qRed(rgb)) <= 12 && std::abs(qGreen(c) - qGreen(rgb)) <= 12 &&
               std::abs(qBlue(c) - qBlue(rgb)) <= 12;
    }
    // Prints through File > Print with the dialog set by `set`; the PDF the queue wrote.
    QString PrintWith(const std::function<void(TTPrintForm&)>& set, int& pages, double& resolution) {
        for (const QFileInfo& pdf : QDir(cups_->OutputFolder()).entryInfoList({"*" + token_ + "*.pdf"}, QDir::Files))
            QFile::remove(pdf.absoluteFilePath());
        WithModal([this] { Menu({"File", "FPrintingItem"}); },
                  [&](QWidget* dialog) {
                      auto* form = qobject_cast<TTPrintForm*>(dialog);
                      ASSERT_NE(form, nullptr);
                      set(*form);
                      form->CalcPageLayout();
                      pages = form->Layout().PageCount();
                      resolution = form->Layout().resolution;
                      Click(form->OKBtn);
                  });
        return WaitForJob(token_);
    }
    // The spooler up and the 256-colour squares of entries 2 to 20 open.
    bool StartedWithFewSquares() {
        if (!started_) {
            ADD_FAILURE() << qPrintable(cups_->Fault());
            return false;
        }
        StartWith(e2edesign::TFixture::SquaresFew, token_ + ".tex");
        return WaitUntil([] { return MainImageForm && MainImageForm->IsBuilt() && MainImageForm->BitsPerPixel() == 8; },
                         "the 256-colour design");
    }
    // The active design's top half in palette entry `top`, its bottom half in `bottom`.
    static TUnionBitmap* PaintHalves(int top, int bottom) {
        TUnionBitmap* bitmap = MainImageForm->Bitmap();
        for (int y = 0; y < bitmap->Height; ++y)
            for (int x = 0; x < bitmap->Width; ++x)
                bitmap->SetPixel(x, y, std::uint8_t(y < bitmap->Height / 2 ? top : bottom));
        return bitmap;
    }
    QString token_ = QStringLiteral("print%1").arg(::getpid());
};

// The spooler of these cases gets its queue from the README's printing
// recipe, as a user on a fresh machine would: install, start, add the
// cups-pdf queue with its driver file, make it the default.
TEST_F(TextilePrint, TheReadmesRecipeMakesTheQueueTheProgramPrintsTo) {
    ASSERT_TRUE(started_) << qPrintable(cups_->Fault());
    // The queue's device as the spooler keeps it, in no language: lpstat
    // words its answer in the user's ("matériel pour DrapesmithPdf : ...").
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const cups_dest_t* queue = cupsGetDest(TPrivateCups::Queue().toUtf8().constData(), nullptr, count, dests);
    const char* device = queue ? cupsGetOption("device-uri", queue->num_options, queue->options) : nullptr;
    EXPECT_STREQ(device, "cups-pdf:/") << "the spooler has " << count << " queues";
    cupsFreeDests(count, dests);
    QPrinter printer;
    EXPECT_EQ(printer.printerName(), TPrivateCups::Queue()) << "the recipe's queue is not the program's default";
}

// The print dialog's three methods each say what they do, as the pointer
// rests on them and on the list.
TEST_F(TextilePrint, TheMethodsSayWhatEachDoes) {
    ASSERT_TRUE(StartedWithFewSquares());
    WithModal([this] { Menu({"File", "FPrintingItem"}); },
              [](QWidget* dialog) {
                  auto* method = dialog->findChild<QComboBox*>("cbMethod");
                  ASSERT_NE(method, nullptr);
                  ASSERT_EQ(method->count(), 3);
                  QStringList said;
                  for (int i = 0; i < 3; ++i) {
                      const QString hint = method->itemData(i, Qt::ToolTipRole).toString();
                      EXPECT_GT(hint.size(), 20) << "method " << i + 1 << " says nothing of what it does";
                      if (!said.contains(hint)) said << hint;
                  }
                  EXPECT_EQ(said.size(), 3) << "two methods say the same";
                  EXPECT_EQ(method->toolTip(), method->currentData(Qt::ToolTipRole).toString());
                  KeyTo(dialog, Qt::Key_Escape);
              });
}

TEST_F(TextilePrint, AHalfDropRepeatPrintsThroughTheQueue) {
    if (!started_)
        FAIL() << qPrintable(cups_->Fault());
    StartWith(e2edesign::TFixture::Squares, token_ + ".tex");

    // Half drop across, 2 x 2 repeats at zoom 500: each design pixel five times its size, several pages.
    int expectedPages = 0;
    QString title;
    WithModal([this] { Menu({"File", "FPrintingItem"}); },
              [&](QWidget* dialog) {
                  auto* form = qobject_cast<TTPrintForm*>(dialog);
                  ASSERT_NE(form, nullptr);
                  EXPECT_EQ(form->Printer().printerName(), TPrivateCups::Queue());
                  EXPECT_TRUE(form->lbPrinter->text().endsWith(TPrivateCups::Queue()));
                  form->ComboBoxRepeat->setCurrentIndex(1);
                  emit form->ComboBoxRepeat->activated(1);
                  EXPECT_EQ(form->EditRepeat->value(), 160);  // half the design's width
                  form->SpinEditRepeatX->setValue(2);
                  form->SpinEditRepeatY->setValue(2);
                  form->EditZoom->setValue(500);
                  expectedPages = form->Layout().PageCount();
                  Click(form->OKBtn);
              });
    ASSERT_GT(expectedPages, 1);
    const QString repeatPdf = WaitForJob(token_);
    ASSERT_FALSE(repeatPdf.isEmpty());
    EXPECT_EQ(PdfPages(repeatPdf), expectedPages);
    // Page 1 starts with design pixel (0, 0), printed five times its size.
    const QString png = Scratch("page");
    ASSERT_TRUE(RunTool("pdftoppm", {"-r", "50", "-f", "1", "-l", "1", "-singlefile", "-png", repeatPdf, png}));
    const QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    // The queue converts through PostScript: colours may move by a few steps.
    const QRgb corner = DesignColour(1, 1);
    const auto near = [corner](QRgb c) {
        return std::abs(qRed(c) - qRed(corner)) <= 12 && std::abs(qGreen(c) - qGreen(corner)) <= 12 &&
               std::abs(qBlue(c) - qBlue(corner)) <= 12;
    };
    int seen = 0;
    for (int y = 0; y < page.height() / 4; ++y)
        for (int x = 0; x < page.width() / 4; ++x)
            seen += near(page.pixel(x, y));
    EXPECT_GT(seen, 100) << "page 1 does not show the design's first colour near its corner: "
                         << std::hex << corner << " page " << page.pixel(page.width() / 20, page.height() / 20);
    EXPECT_TRUE(Messages().requests.empty());
}

// The legend's chips stand in the order the design shows its colours, read
// row by row from the top left, not in palette order.
TEST_F(TextilePrint, TheLegendListsTheColoursInTheOrderTheDesignShowsThem) {
    ASSERT_TRUE(StartedWithFewSquares());
    // Entry 19 over the top half, entry 4 below it: the scan meets 19 first.
    TUnionBitmap* bitmap = PaintHalves(19, 4);
    const QRgb first = DesignColour(0, 0), second = DesignColour(0, bitmap->Height - 1);
    ASSERT_NE(first, second);
    int pages = 0;
    double resolution = 0;
    const QString pdf = PrintWith(
        [](TTPrintForm& form) {
            ChooseColourChipHeader(form);
        },
        pages, resolution);
    ASSERT_FALSE(pdf.isEmpty());
    const int dpi = 60;
    const QImage page = FirstPage(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    // Below the design and the page's top margin.
    const int designBottom = int(bitmap->Height * dpi / resolution) + 12;
    // The leftmost column below the design where a chip of `rgb` shows.
    const auto chipLeft = [&](QRgb rgb) {
        for (int x = 0; x < page.width(); ++x)
            if (NearPixels(page, QRect(x, designBottom, 1, page.height() - designBottom), rgb) > 2)
                return x;
        return -1;
    };
    const int left1 = chipLeft(first), left2 = chipLeft(second);
    ASSERT_GE(left1, 0) << "no chip of the top colour";
    ASSERT_GE(left2, 0) << "no chip of the bottom colour";
    EXPECT_LT(left1, left2) << "the chip of the colour met first does not come first";
}

// "Image/ColorChip" keeps the repeat: the design laid twice across with the
// legend of its colours below the repeat, as the dialog offers ("O.K").
TEST_F(TextilePrint, ARepeatPrintsWithItsColourLegend) {
    ASSERT_TRUE(StartedWithFewSquares());
    TUnionBitmap* bitmap = PaintHalves(19, 1);
    const QRgb top = DesignColour(0, 0);
    int pages = 0;
    double resolution = 0;
    const QString pdf = PrintWith(
        [](TTPrintForm& form) {
            ChooseColourChipHeader(form);
            EXPECT_TRUE(form.SpinEditRepeatX->isEnabled()) << "the repeat is greyed with the legend";
            EXPECT_TRUE(form.ComboBoxRepeat->isEnabled());
            EXPECT_EQ(form.OkLabel->text(), "O.K");
            form.SpinEditRepeatX->setValue(2);
        },
        pages, resolution);
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_EQ(pages, 1);
    const int dpi = 60;
    const QImage page = FirstPage(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    const int w = int(bitmap->Width * dpi / resolution), h = int(bitmap->Height * dpi / resolution);
    // The top half of the second tile, right of the first, in the design's colour.
    const QRect second(w + 8, 8, w - 16, h / 2 - 16);
    EXPECT_GT(NearPixels(page, second, top), second.width() * second.height() / 2) << "the repeat was not printed";
    // Below the repeat: the legend's chip of that colour.
    const QRect below(0, h + 12, page.width(), page.height() - h - 12);
    EXPECT_GT(NearPixels(page, below, top), 10) << "no legend below the repeat";
}

// "Image/ColorChip" with the print grid: the used colours' chips below the
// design; then "Mosaic" in 4 x 3 cells, each one flat colour.
TEST_F(TextilePrint, TheLegendAndTheMosaicPrintThroughTheQueue) {
    ASSERT_TRUE(StartedWithFewSquares());
    int pages = 0;
    double resolution = 0;
    const QString legendPdf = PrintWith(
        [](TTPrintForm& form) {
            ChooseColourChipHeader(form);
            EXPECT_EQ(form.ComboBoxHeader->count(), 4);
            EXPECT_EQ(form.HeaderKind(), 1);
            EXPECT_TRUE(form.CheckRGB->isEnabled());
            form.GridCheck->setChecked(true);
        },
        pages, resolution);
    ASSERT_FALSE(legendPdf.isEmpty());
    EXPECT_EQ(PdfPages(legendPdf), pages);
    ASSERT_GT(resolution, 0);
    const int dpi = 60;
    const QImage withLegend = FirstPage(legendPdf, dpi);
    ASSERT_FALSE(withLegend.isNull());
    // Below the design (240 rows at the print resolution) a chip of a used colour.
    const int designBottom = int(240 * dpi / resolution) + 2;
    const QRect below(0, designBottom, withLegend.width(), withLegend.height() - designBottom);
    EXPECT_GT(NearPixels(withLegend, below, DesignColour(1, 1)), 10) << "no chip of the first colour below the design";
    EXPECT_GT(NearPixels(withLegend, below, DesignColour(40, 1)), 10) << "no chip of the second colour below the design";

    const QString mosaicPdf = PrintWith(
        [](TTPrintForm& form) {
            form.ComboBoxHeader->setCurrentIndex(3);
            emit form.ComboBoxHeader->activated(3);
            EXPECT_EQ(form.MaxLabel->text(), "32  X  24");
            form.MosaicXEdit->setValue(4);
            form.MosaicYEdit->setValue(3);
        },
        pages, resolution);
    ASSERT_FALSE(mosaicPdf.isEmpty());
    EXPECT_EQ(PdfPages(mosaicPdf), 1);
    const QImage mosaic = FirstPage(mosaicPdf, dpi);
    ASSERT_FALSE(mosaic.isNull());
    // 80 x 80 cells: the first cell is one flat colour, the design's most frequent there.
    const int cell = int(80 * dpi / resolution);
    EXPECT_GT(NearPixels(mosaic, QRect(2, 2, cell - 4, cell - 4), DesignColour(1, 1)), (cell - 4) * (cell - 4) / 3);
    EXPECT_TRUE(Messages().requests.empty());
}

// A design of two layers prints the composite: the current layer's magenta
// block over the background's pattern.
TEST_F(TextilePrint, ALayeredDesignPrintsItsVisibleLayersTogether) {
    if (!started_)
        FAIL() << qPrintable(cups_->Fault());
    StartWith(e2edesign::TFixture::Layered, token_ + ".tfc");
    ASSERT_TRUE(WaitUntil([] { return MainImageForm && MainImageForm->IsBuilt() && MainImageForm->LayerCount() > 1; },
                          "the layered design"));
    int pages = 0;
    double resolution = 0;
    const QString pdf = PrintWith([](TTPrintForm&) {}, pages, resolution);
    ASSERT_FALSE(pdf.isEmpty());
    const int dpi = 60;
    const QImage page = FirstPage(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    // The queue may centre the page on its own paper, so the colours are looked for on the whole page.
    EXPECT_GE(NearPixels(page, page.rect(), qRgb(255, 0, 255)), 50) << "the current layer's block is missing";
    EXPECT_GE(NearPixels(page, page.rect(), qRgb(100 * 255 / 320, 60, 160)), 5) << "the background layer is missing";
}

// The dialog's Preview: the pages the composer makes for the dialog's
// settings, drawn into pictures, shown sheet by sheet and all at once; a
// design on one page is dragged on its sheet, and the print puts it where it
// was dragged (position code 10).
TEST_F(TextilePrint, ThePreviewColumnShowsTheComposedPagesAndADraggedPlacementPrints) {
    if (!started_)
        FAIL() << qPrintable(cups_->Fault());
    StartWith(e2edesign::TFixture::Squares, token_ + ".tex");
    const QRgb design = DesignColour(1, 1);
    const QRgb first = qRgb(qRed(design), qGreen(design), qBlue(design));
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 && std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    bool paged = false, placed = false;
    WithModal([this] { Menu({"File", "FPrintingItem"}); },
              [&](QWidget* dialog) {
                  auto* form = qobject_cast<TTPrintForm*>(dialog);
                  ASSERT_NE(form, nullptr);
                  form->EditZoom->setValue(500);
                  const int pages = form->Layout().PageCount();
                  ASSERT_GT(pages, 1);
                  // The preview is the dialog's own column, right of its settings.
                  const int narrow = form->width();
                  Click(form->View);
                  TPrintPreviewPane* const preview = form->Preview();
                  ASSERT_NE(preview, nullptr);
                  ASSERT_TRUE(preview->isVisible());
                  EXPECT_FALSE(preview->isWindow());
                  EXPECT_EQ(preview->window(), form);
                  EXPECT_GE(preview->geometry().left(), form->rzpnlMain->geometry().right());
                  EXPECT_TRUE(WaitUntil([&] { return form->width() > narrow; }, "the dialog widened by its preview column"));
                  // Several pages: the sheet view, page by page with Page Up.
                  ASSERT_FALSE(preview->PartView());
                  ASSERT_EQ(preview->PageCount(), pages);
                  ASSERT_EQ(int(preview->Pages().pages.size()), pages);
                  const QImage& page1 = preview->Pages().pages[0];
                  // Page 1 starts with design pixel (0, 0), five times its size.
                  EXPECT_EQ(page1.pixel(2, 2), first);
                  EXPECT_LT(e2epreview::ShownDifference(*preview, page1, 0), 2.0);
                  KeyTo(form, Qt::Key_PageUp);
                  EXPECT_EQ(preview->PageNumber(), 2);
                  EXPECT_EQ(form->PageNUM->value(), 2) << "the page shown is not the page CurrentPage prints";
                  EXPECT_LT(e2epreview::ShownDifference(*preview, preview->Pages().pages[1], 0), 2.0);
                  Click(preview->Allparts);
                  EXPECT_EQ(int(preview->Sheets().sheets.size()), pages);
                  Click(preview->Allparts);
                  paged = true;

                  // Back to one page: the part view, the page frame of 214 x 305
                  // (an upright sheet) with its 5-pixel grid, the composer's page
                  // part at its place in it.
                  form->EditZoom->setValue(100);
                  ASSERT_EQ(form->Layout().PageCount(), 1);
                  ASSERT_EQ(form->Preview(), preview);
                  ASSERT_TRUE(preview->PartView()) << "one page does not show in the part view";
                  const QSize sheet = preview->Pages().pages[0].size();
                  EXPECT_EQ(preview->PageFrame().size(),
                            sheet.width() >= sheet.height() ? QSize(305, 214) : QSize(214, 305));
                  const QImage shown = e2epreview::Shown(*preview);
                  ASSERT_EQ(shown.size(), preview->PageFrame().size());
                  const QRect part = preview->PartRect();
                  ASSERT_FALSE(part.isEmpty());
                  EXPECT_EQ(part.topLeft(), QPoint(0, 0)) << "LT: the part at the top left";
                  EXPECT_TRUE(near(shown.pixel(part.left() + 3, part.top() + 3), first)) << "the design is not in its part";
                  // Away from the part: the frame's grid on white paper.
                  const QPoint paper(part.right() + 7, part.bottom() + 7);
                  ASSERT_TRUE(shown.rect().contains(paper + QPoint(3, 0)));
                  EXPECT_EQ(shown.pixel(paper.x() - paper.x() % 5 + 2, paper.y() - paper.y() % 5 + 2), qRgb(255, 255, 255));
                  EXPECT_NE(shown.pixel(paper.x() - paper.x() % 5 + 5, paper.y() - paper.y() % 5 + 2), qRgb(255, 255, 255))
                      << "no grid line in the frame";
                  // The part shown is the composer's page, scaled to the frame.
                  {
                      QImage expected(part.size(), QImage::Format_RGB32);
                      QPainter p(&expected);
                      p.setRenderHint(QPainter::SmoothPixmapTransform);
                      p.drawImage(QRect(QPoint(0, 0), part.size()), preview->Pages().pages[0], preview->Pages().part);
                      p.end();
                      double sum = 0;
                      for (int y = 1; y < part.height() - 1; ++y)
                          for (int x = 1; x < part.width() - 1; ++x) {
                              const QRgb a = shown.pixel(part.left() + x, part.top() + y), b = expected.pixel(x, y);
                              sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                          }
                      EXPECT_LT(sum / (3.0 * (part.width() - 2) * (part.height() - 2)), 2.0) << "the part view is not the composer's page";
                  }

                  // The bottom right position puts the part in the frame's corner.
                  Click(form->Positions[8]);
                  EXPECT_NEAR(preview->PartRect().right(), preview->PageFrame().right(), 2);
                  EXPECT_NEAR(preview->PartRect().bottom(), preview->PageFrame().bottom(), 2);
                  EXPECT_FALSE(near(e2epreview::Shown(*preview).pixel(3, 3), first)) << "the top left is paper now";
                  // Dragged by its centre to the middle of the frame: the dialog's placement follows.
                  const QPoint start = preview->PictureOrigin() + preview->PartRect().center();
                  const QPoint middle = preview->PictureOrigin() + preview->PageFrame().center();
                  QTest::mousePress(preview->ViewImage, Qt::LeftButton, Qt::NoModifier, start);
                  QTest::mouseMove(preview->ViewImage, (start + middle) / 2);
                  QTest::mouseMove(preview->ViewImage, middle);
                  QTest::mouseRelease(preview->ViewImage, Qt::LeftButton, Qt::NoModifier, middle);
                  EXPECT_TRUE(form->Settings().customPosition);
                  EXPECT_LE((preview->PartRect().center() - preview->PageFrame().center()).manhattanLength(), 4);
                  const QImage moved = e2epreview::Shown(*preview);
                  EXPECT_TRUE(near(moved.pixel(preview->PartRect().left() + 3, preview->PartRect().top() + 3), first));
                  EXPECT_FALSE(near(moved.pixel(3, 3), first));
                  Shot(form, "print-dialog-part-view");
                  placed = true;
                  Click(form->View);  // the switch off: the column goes
                  EXPECT_EQ(form->Preview(), nullptr);
                  EXPECT_FALSE(preview->isVisible());
                  Click(form->OKBtn);
              });
    ASSERT_TRUE(paged && placed);
    const QString pdf = WaitForJob(token_);
    ASSERT_FALSE(pdf.isEmpty());
    const QImage printed = FirstPage(pdf, 50);
    ASSERT_FALSE(printed.isNull());
    // The design was moved off the top left of the paper, and it printed.
    const QRect corner(0, 0, printed.width() / 5, printed.height() / 5);
    EXPECT_EQ(NearPixels(printed, corner, first), 0);
    EXPECT_GT(NearPixels(printed, printed.rect(), first), 20);
}

// A design's vector objects print over every repeat tile, laid as the
// pixels are: in a half drop across, the second row of tiles sits half a
// tile further right, and a red square in the right half of the tile, pushed
// out of its cell by the drop, comes in at the cell's left side.
TEST_F(TextilePrint, VectorObjectsPrintOnEveryTileOfAHalfDrop) {
    if (!started_)
        FAIL() << qPrintable(cups_->Fault());
    TVecDataList objects;
    auto square = std::make_unique<TVecData>(0);
    square->Kind = 1;
    square->Count = 4;
    for (const tagDPOINT corner : {tagDPOINT{200, 20}, tagDPOINT{240, 20}, tagDPOINT{240, 60}, tagDPOINT{200, 60}})
        for (int k = 0; k < 3; ++k) square->Points.push_back(corner);
    square->Points.push_back({200, 20});
    square->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(square->Points.size()))), 0);
    square->CalcBoundRect();
    square->Closed = true;
    square->Fill = true;
    square->FillColor = 0x0000FF;  // red
    objects.push_back(std::move(square));
    const QString path = Scratch("work/" + token_ + ".tfc");
    ASSERT_TRUE(WriteDesignWithObjects(path, objects));
    Start({path});
    ASSERT_TRUE(WaitUntil([] { return MainImageForm && MainImageForm->IsBuilt(); }, "the design"));
    int pages = 0;
    double resolution = 0;
    const QString pdf = PrintWith([](TTPrintForm& form) {
        form.ComboBoxRepeat->setCurrentIndex(1);
        emit form.ComboBoxRepeat->activated(1);
        form.SpinEditRepeatX->setValue(2);
        form.SpinEditRepeatY->setValue(2);
    }, pages, resolution);
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_EQ(pages, 1);
    const QImage page = FirstPage(pdf, 50).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    // The red squares, each by the top left corner of its patch of red pixels.
    std::vector<QPoint> corners;
    for (const QRect& patch : Patches(page, page.rect(), [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }, 20))
        corners.push_back(patch.topLeft());
    ASSERT_EQ(corners.size(), 4u) << "one red square for each of the 2 x 2 tiles";
    std::sort(corners.begin(), corners.end(), [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    const int tile = corners[1].x() - corners[0].x();
    ASSERT_GT(tile, 20);
    EXPECT_NEAR(corners[3].x() - corners[2].x(), tile, 2);
    // Dropped by half a tile (160 of 320), the square at 200 reaches 360: it wraps round to 40.
    EXPECT_NEAR(corners[0].x() - corners[2].x(), tile / 2, 2) << "the second row's square does not wrap round";
    EXPECT_NEAR(corners[2].y() - corners[0].y(), tile * 240 / 320, 2);
}

// Two copies of a design reach the queue: its page log counts two
// impressions of the one-page job.
TEST_F(TextilePrint, TwoCopiesReachTheQueue) {
    if (!started_)
        FAIL() << qPrintable(cups_->Fault());
    StartWith(e2edesign::TFixture::Squares, token_ + ".tex");
    int pages = 0;
    double resolution = 0;
    const QString pdf = PrintWith([](TTPrintForm& form) { form.SpinEditPage->setValue(2); }, pages, resolution);
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_EQ(pages, 1);
    QString line;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const QString& entry : cups_->PageLog())
                if (entry.contains(token_)) line = entry;
            return !line.isEmpty();
        },
        "the job in the queue's page log"));
    EXPECT_TRUE(line.contains(" total 2 ")) << qPrintable(line);
}

// A queue whose printer refuses the job (its backend fails it, as a printer
// out of paper does): the program says so in the queue's own words, naming
// the queue and the job, instead of passing the print as done.
TEST_F(TextilePrint, AJobTheQueueRefusesIsReportedInItsWords) {
    if (!started_)
        FAIL() << qPrintable(cups_->Fault());
    ASSERT_TRUE(cups_->AddRefusingQueue());
    StartWith(e2edesign::TFixture::Squares, token_ + ".tex");
    const auto choose = TTPrintForm::ChoosePrinter();
    TTPrintForm::ChoosePrinter() = [](QWidget*, QPrinter& printer) {
        printer.setPrinterName(TPrivateCups::RefusingQueue());
        return true;
    };
    WithModal([this] { Menu({"File", "FPrintingItem"}); },
              [&](QWidget* dialog) {
                  auto* form = qobject_cast<TTPrintForm*>(dialog);
                  ASSERT_NE(form, nullptr);
                  Click(form->ButtonSetup);
                  EXPECT_TRUE(form->lbPrinter->text().endsWith(TPrivateCups::RefusingQueue()));
                  form->SpinEditPage->setValue(2);
                  Click(form->OKBtn);
              });
    TTPrintForm::ChoosePrinter() = choose;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return std::any_of(Messages().requests.begin(), Messages().requests.end(), [](const auto& r) {
                return r.text.contains(TPrivateCups::RefusalMessage());
            });
        },
        "the queue's refusal shown"));
    const auto& said = *std::find_if(Messages().requests.begin(), Messages().requests.end(),
                                     [](const auto& r) { return r.text.contains(TPrivateCups::RefusalMessage()); });
    EXPECT_TRUE(said.text.contains(TPrivateCups::RefusingQueue())) << qPrintable(said.text);
    EXPECT_TRUE(said.text.contains("Drapesmith - ")) << qPrintable(said.text);
    EXPECT_EQ(said.type, platform::mtWarning);
}

// A print job that cannot be made (here the legend of the used colours on a
// sheet whose printable strip is narrower than one chip) says what failed in
// its own words, and the exception log does not take it for a lack of memory.
TEST_F(TextilePrint, AJobThatCannotBeMadeSaysWhatFailedNotMemory) {
    ASSERT_TRUE(StartedWithFewSquares());
    const auto choose = TTPrintForm::ChoosePrinter();
    TTPrintForm::ChoosePrinter() = [](QWidget*, QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(95, 10, 95, 10), QPageLayout::Millimeter);
        return true;
    };
    // A fine design (2,000 dots an inch): the legend is as wide as the strip, no wider.
    MainImageForm->CanvasInfor.DPI = 2000;
    const QDir logs(UserDir + "/Exception");
    for (const QString& name : logs.entryList({"*.log"}, QDir::Files))
        QFile::remove(logs.filePath(name));
    WithModal([this] { Menu({"File", "FPrintingItem"}); },
              [&](QWidget* dialog) {
                  auto* form = qobject_cast<TTPrintForm*>(dialog);
                  ASSERT_NE(form, nullptr);
                  Click(form->ButtonSetup);
                  ChooseColourChipHeader(*form);
                  EXPECT_FALSE(form->CalcPageLayout()) << "a chip fits the printable strip";
                  Click(form->OKBtn);
              });
    TTPrintForm::ChoosePrinter() = choose;
    ASSERT_EQ(Messages().requests.size(), 1u);
    const QString said = Messages().requests[0].text;
    EXPECT_TRUE(said.contains("legend") && said.contains("does not fit")) << qPrintable(said);
    EXPECT_TRUE(said.contains(token_)) << qPrintable(said) << ": the job is not named";
    EXPECT_FALSE(said.contains(GetErrorMessage(ERR_MEMORY))) << qPrintable(said);
    EXPECT_EQ(Messages().requests[0].type, platform::mtWarning);
    QString logged;
    // The log is UTF-16, little end first.
    for (const QString& name : logs.entryList({"*.log"}, QDir::Files)) {
        const QByteArray bytes = testsupport::ReadAll(logs.filePath(name));
        logged += QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }
    EXPECT_FALSE(logged.contains(GetErrorMessage(ERR_MEMORY))) << qPrintable(logged) << ": logged as a lack of memory";
}

// A queue that takes no jobs: the print says so in the queue's words, not
// as a lack of memory.
TEST_F(TextilePrint, AQueueThatTakesNoJobsIsNamedInTheMessage) {
    if (!started_)
        FAIL() << qPrintable(cups_->Fault());
    StartWith(e2edesign::TFixture::Squares, token_ + ".tex");
    ASSERT_TRUE(RunTool("cupsreject", {TPrivateCups::Queue()}));
    WithModal([this] { Menu({"File", "FPrintingItem"}); },
              [&](QWidget* dialog) { Click(qobject_cast<TTPrintForm*>(dialog)->OKBtn); });
    const QString words = testsupport::QueueRefusalWords(TPrivateCups::Queue());
    RunTool("cupsaccept", {TPrivateCups::Queue()});
    ASSERT_EQ(Messages().requests.size(), 1u);
    const QString said = Messages().requests[0].text;
    EXPECT_TRUE(said.contains(TPrivateCups::Queue())) << qPrintable(said);
    ASSERT_FALSE(words.isEmpty()) << "the queue did not refuse the case's own job";
    EXPECT_TRUE(said.contains(words)) << qPrintable(said) << " / " << qPrintable(words);
    EXPECT_FALSE(said.contains("memory", Qt::CaseInsensitive)) << qPrintable(said);
}

// A whole design printed with its legend at twice its size: sixteen stripes
// of twelve colours (four of them in two palette entries each) give one chip
// per colour, every chip on the one page, and the design's vector text is
// printed over the stripes.
TEST_F(TextilePrint, TheLegendHasAChipPerColourWithinThePageAndTheVectorLayerPrints) {
    if (!started_)
        FAIL() << qPrintable(cups_->Fault());
    TVecDataList objects;
    auto text = vectest::PlainText(0, QStringLiteral("HHHH"));
    text->Font = vectest::Font("DejaVu Sans", -60);
    text->Font.lfWeight = 700;
    text->PenColor = 0x000000;
    text->Bounds = {20, 80, 200, 140};
    objects.push_back(std::move(text));
    const QString path = Scratch("work/" + token_ + ".tex");
    ASSERT_TRUE(WriteDesignWithObjects(path, objects, e2edesign::TFixture::SquaresFew));
    Start({path});
    ASSERT_TRUE(WaitUntil([] { return MainImageForm && MainImageForm->IsBuilt() && MainImageForm->BitsPerPixel() == 8; },
                          "the 256-colour design"));
    const QRgb colours[12] = {qRgb(230, 25, 75),  qRgb(60, 180, 75),   qRgb(255, 225, 25), qRgb(0, 130, 200),
                              qRgb(245, 130, 48), qRgb(145, 30, 180),  qRgb(70, 240, 240), qRgb(240, 50, 230),
                              qRgb(210, 245, 60), qRgb(250, 190, 212), qRgb(0, 128, 128),  qRgb(170, 110, 40)};
    TUnionBitmap* bitmap = MainImageForm->Bitmap();
    for (int k = 0; k < 16; ++k) {
        const QRgb c = colours[k % 12];
        MainImageForm->Palette->SetNormal(2 + k, std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c)));
        MainImageForm->ApplyPaletteEntry(2 + k);
    }
    for (int y = 0; y < bitmap->Height; ++y)
        for (int x = 0; x < bitmap->Width; ++x)
            bitmap->SetPixel(x, y, std::uint8_t(2 + x * 16 / bitmap->Width));
    int pages = 0;
    double resolution = 0;
    const QString pdf = PrintWith(
        [](TTPrintForm& form) {
            ChooseColourChipHeader(form);
            form.EditZoom->setValue(200);
        },
        pages, resolution);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(PdfPages(pdf), 1) << "the legend runs off the page";
    const int dpi = 40;
    const QImage page = FirstPage(pdf, dpi).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    const int designBottom = int(bitmap->Height * dpi / resolution);
    const QRect below(0, designBottom + 12, page.width(), page.height() - designBottom - 12);
    for (int k = 0; k < 12; ++k) {
        const auto chips = Patches(page, below, [&](QRgb c) { return Near(c, colours[k]); }, 30);
        EXPECT_EQ(chips.size(), 1u) << "colour " << k << " has " << chips.size() << " chips on the page";
    }
    // The text, black over the stripes (no stripe is dark).
    const QRect design(0, 0, page.width(), designBottom);
    const auto dark = [](QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; };
    EXPECT_GE(Patches(page, design, dark, 10).size(), 4u) << "the design's vector text is not printed";
}

// The legend's labels, the colours' numbers ("RGB" ticked) of one, two and
// three digits, print in one type size, each within the width of its own
// chip: no label runs into its neighbour's.
TEST_F(TextilePrint, TheLegendsLabelsKeepToTheirChipsInOneSize) {
    ASSERT_TRUE(StartedWithFewSquares());
    const QRgb colours[] = {qRgb(250, 200, 210), qRgb(200, 9, 9),    qRgb(90, 180, 250),
                            qRgb(255, 225, 25),  qRgb(9, 99, 200),   qRgb(170, 110, 40)};
    constexpr int kCount = int(std::size(colours));
    TUnionBitmap* bitmap = MainImageForm->Bitmap();
    for (int k = 0; k < kCount; ++k) {
        MainImageForm->Palette->SetNormal(2 + k, std::uint8_t(qRed(colours[k])), std::uint8_t(qGreen(colours[k])),
                                          std::uint8_t(qBlue(colours[k])));
        MainImageForm->ApplyPaletteEntry(2 + k);
    }
    for (int y = 0; y < bitmap->Height; ++y)
        for (int x = 0; x < bitmap->Width; ++x)
            bitmap->SetPixel(x, y, std::uint8_t(2 + x * kCount / bitmap->Width));
    int pages = 0;
    double resolution = 0;
    const QString pdf = PrintWith(
        [](TTPrintForm& form) {
            ChooseColourChipHeader(form);
            ASSERT_TRUE(form.CheckRGB->isEnabled());
            Click(form.CheckRGB);
        },
        pages, resolution);
    ASSERT_FALSE(pdf.isEmpty());
    const int dpi = 200;
    const QImage page = FirstPage(pdf, dpi).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    const int designBottom = int(bitmap->Height * dpi / resolution) + 40;
    const QRect below(0, designBottom, page.width(), page.height() - designBottom);
    // Each chip's columns, and the band under it where its label stands.
    std::vector<QRect> chips;
    for (const QRgb c : colours) {
        const auto found = Patches(page, below, [&](QRgb p) { return Near(p, c); }, 200);
        ASSERT_EQ(found.size(), 1u) << "colour " << std::hex << c << " has " << found.size() << " chips";
        chips.push_back(found[0]);
    }
    // The chips' frames: a sheet pixel wide, drawn round the chip's colour.
    const int frame = int(std::ceil(dpi / resolution)) + 1;
    // A label band: below the chips' frames, as high as two fifths of a chip.
    const int bandTop = chips[0].bottom() + frame + 1, bandBottom = chips[0].bottom() + chips[0].height() * 2 / 5;
    const auto dark = [](QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; };
    std::vector<int> inkHeights;
    for (int x = 0; x < page.width(); ++x) {
        for (int y = bandTop; y <= bandBottom; ++y) {
            if (!dark(page.pixel(x, y))) continue;
            const bool underAChip = std::any_of(chips.begin(), chips.end(), [&](const QRect& chip) {
                return x >= chip.left() - frame && x <= chip.right() + frame;
            });
            ASSERT_TRUE(underAChip) << "label ink at x " << x << ", y " << y << " (band " << bandTop << ".." << bandBottom << ") stands between two chips (chips at "
                                    << chips[0].left() << ".." << chips[0].right() << ", " << chips[1].left()
                                    << ".." << chips[1].right() << ")";
        }
    }
    for (const QRect& chip : chips) {
        int top = page.height(), bottom = -1;
        for (int y = bandTop; y <= bandBottom; ++y)
            for (int x = chip.left(); x <= chip.right(); ++x)
                if (dark(page.pixel(x, y))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(bottom, top) << "no label under the chip at x " << chip.left();
        inkHeights.push_back(bottom - top + 1);
    }
    const auto [least, most] = std::minmax_element(inkHeights.begin(), inkHeights.end());
    EXPECT_LE(*most - *least, 1) << "the labels print in sizes from " << *least << " to " << *most << " pixels high";
}

} // namespace
