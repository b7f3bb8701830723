#include "foundation/CommonPrintForm.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The PDF entry closes the list; OK needs a file in a folder that exists, and
// the choice reaches the caller's printer with its copies and method.
TEST(CommonPrintForm, APdfFileIsAPrinterLikeAnother) {
    QTemporaryDir dir;
    TCommonPrintForm form;
    EXPECT_EQ(form.cbPrinter->itemText(form.cbPrinter->count() - 1), TCommonPrintForm::PdfEntryText());
    EXPECT_EQ(form.cbMethod->count(), 2);
    form.cbPrinter->setCurrentIndex(form.cbPrinter->count() - 1);
    EXPECT_TRUE(form.edFile->isEnabled());

    form.edFile->setText(dir.filePath("no/such/folder/out.pdf"));
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    form.edFile->setText(QString());
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Rejected);

    form.edFile->setText(dir.filePath("out.pdf"));
    form.PageEdit->setValue(3);
    form.cbMethod->setCurrentIndex(1);
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    QPrinter printer;
    form.ApplyTo(printer);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), dir.filePath("out.pdf"));
    EXPECT_EQ(printer.resolution(), 600);
    EXPECT_EQ(form.Copies(), 3);
    EXPECT_EQ(form.Method(), 1);
}
