// The combination print: the dialog's choices, and a sheet of combination
// images printed to PDF and read back through pdftoppm.
#include "style/CombiPrintDialog.h"
#include "style/core/CombiSheet.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

TEST(CombiPrint, DialogDefaultsAndChoices) {
    QPrinter printer;
    TComboPrintForm dialog(nullptr, printer);
    EXPECT_TRUE(dialog.RealSize->isChecked());
    EXPECT_FALSE(dialog.PrintAccepted);
    dialog.WithChipCheckBox->setChecked(true);
    dialog.AllInPaper->setChecked(true);
    EXPECT_FALSE(dialog.WithChipCheckBox->isEnabled());
    EXPECT_TRUE(dialog.WithChipCheckBox->isChecked()) << "the mark stays while greyed out";
    dialog.RealSize->setChecked(true);
    EXPECT_TRUE(dialog.WithChipCheckBox->isEnabled());
    dialog.SpinEditPage->setValue(250);
    EXPECT_EQ(dialog.SpinEditPage->value(), 100);
    dialog.SpinEditPage->setValue(0);
    EXPECT_EQ(dialog.SpinEditPage->value(), 1);
}

TEST(CombiPrint, CellsFillThePageInAGrid) {
    const auto cells = combisheet::SheetCells(5, QRectF(0, 0, 300, 200));
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], QRectF(0, 0, 100, 100));
    EXPECT_EQ(cells[4], QRectF(100, 100, 100, 100));
    EXPECT_TRUE(combisheet::SheetCells(0, QRectF(0, 0, 10, 10)).empty());
}

TEST(CombiPrint, ASheetOfCombinationsPrintsToPdf) {
    testsupport::TScratchDir scratch;
    const QString pdf = scratch.file(QStringLiteral("combinations.pdf"));
    std::vector<QImage> images;
    for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
        QImage image(80, 100, QImage::Format_RGB32);
        image.fill(colour);
        images.push_back(image);
    }
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&printer);
        ASSERT_TRUE(painter.isActive());
        ASSERT_TRUE(combisheet::DrawSheet(painter, QRectF(QPointF(0, 0), QSizeF(painter.device()->width(), painter.device()->height())), images));
    }
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), pdf, scratch.file(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page(scratch.file(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    ASSERT_GT(page.width(), page.height()) << "landscape";
    const QColor left = page.pixelColor(page.width() / 4, page.height() / 2);
    const QColor right = page.pixelColor(3 * page.width() / 4, page.height() / 2);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);
}

} // namespace
