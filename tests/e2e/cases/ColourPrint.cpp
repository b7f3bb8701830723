// Printing colour libraries through the common printer dialog's PDF entry: a
// colour book of 300 colours from the palette's library panel (Print tab,
// "Small", five pages asked: three sheets of 140, 140 and 20 colours), the
// same book saved as a picture through the location button, and the colour
// chart of the palette (its one page, in two copies). A right click on a book
// chip that is only viewed shows its "Color Info".
#include "ColourLibraries.h"

#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

namespace {

class ColourPrint : public colourlib::TColourLibraryTest {};

TEST_F(ColourPrint, ABooksSheetsPrintedAndSavedAndTheChartPrintedTwice) {
    using colourlib::Int32, colourlib::Text, colourlib::Record;
    testsupport::TBytes book;
    book.i32(501).i32(300);
    for (int i = 0; i < 300; ++i) {
        const std::uint32_t rgb = i ? std::uint32_t((i * 7) % 256) << 16 | std::uint32_t(40 + i % 100) << 8 | std::uint32_t(200 - i % 150)
                                    : 0x6a2fb4;
        std::vector<colourlib::TTag> tags = {{100, 4, Int32(i + 1)},
                                             {101, 2, Text(qPrintable(QStringLiteral("11-%1").arg(600 + i, 4, 10, QChar('0'))))},
                                             {102, 2, Text(qPrintable(QStringLiteral("Shade %1").arg(i)))}};
        if (i == 0) tags.push_back({1, 1, QByteArray(1, '\0')});
        book.raw(Record(rgb, 0x7006, QString(), tags, true));
    }
    QDir().mkpath(Data() + "/Color/Books");
    ASSERT_TRUE(testsupport::WriteAll(Data() + "/Color/Books/Linen.pcl", book.data));
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(ShowColourBook(0x6a2fb4), nullptr);
    std::optional<QPoint> chip = FindColour(this->book, 0x6a2fb4);
    ASSERT_TRUE(chip);
    // A right click on the first chip, a colour that is only viewed: its information.
    WithModal(
        [&] {
            QWidget* target = this->book->childAt(*chip + QPoint(10, 10));
            ASSERT_NE(target, nullptr);
            const QPoint local = target->mapFrom(this->book, *chip + QPoint(10, 10));
            MouseOn(target, QEvent::MouseButtonPress, local, Qt::RightButton, Qt::RightButton);
            MouseOn(target, QEvent::MouseButtonRelease, local, Qt::RightButton, Qt::NoButton);
        },
        [](QWidget* info) {
            EXPECT_EQ(info->windowTitle(), "Color Info");
            EXPECT_TRUE(FindColour(info, 0x6a2fb4)) << "the information shows no chip of the colour";
            KeyTo(info, Qt::Key_Return);
        });
    this->book->hide();

    // The Print tab: "Small" chips, five pages from page 1; Start, then the PDF.
    auto* pages = palette->findChild<QTabWidget*>("PageControlLibrary");
    ASSERT_NE(pages, nullptr);
    QWidget* print = Find(palette, "TabSheetLibraryPrint");
    ASSERT_NE(print, nullptr);
    pages->setCurrentWidget(print);
    auto* number = print->findChild<QLineEdit*>("rzedNumber");
    ASSERT_NE(number, nullptr);
    number->selectAll();
    Type(number, "5");
    const QString bookPdf = Scratch("work/book.pdf");
    WithModal([&] { ClickChild(print, "rzbtLibraryPrintStart"); },
              [&](QWidget* dialog) { AnswerPrintDialog(dialog, bookPdf, 1); });
    ASSERT_TRUE(WaitForFile(bookPdf));
    EXPECT_EQ(PdfPages(bookPdf), 3) << "the book did not print three sheets";

    // The location button saves the same sheets as a picture (the first filter, bitmap).
    const QString sheets = Scratch("work/sheets");
    WithModal([&] { ClickChild(print, "rzbitbtnLocatePrint"); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, sheets); });
    ASSERT_TRUE(WaitForFile(sheets + ".bmp"));
    const QImage picture(sheets + ".bmp");
    ASSERT_FALSE(picture.isNull());
    const int tenths = picture.height() * 10 / picture.width();
    EXPECT_TRUE(tenths >= 36 && tenths <= 48) << "the picture is " << picture.width() << " x " << picture.height()
                                              << ", not three sheets";

    // The colour chart (C): its Print, two copies of its page.
    ClickChild(palette, "sbChart");
    QWidget* chart = WaitForWindow("Color Chart");
    ASSERT_NE(chart, nullptr);
    const QString chartPdf = Scratch("work/chart.pdf");
    WithModal([&] { ClickChild(chart, "Print"); }, [&](QWidget* dialog) { AnswerPrintDialog(dialog, chartPdf, 2); });
    ASSERT_TRUE(WaitForFile(chartPdf));
    EXPECT_EQ(PdfPages(chartPdf), 2) << "the chart did not print its page twice";
}

} // namespace
