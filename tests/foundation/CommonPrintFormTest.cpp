#include "foundation/CommonPrintForm.h"

#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"

#include <QFile>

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

// The method shown is the one status.ini keeps (the textile print dialog's
// index 2 reads as the second method), and every close writes it back as 0 or 1.
TEST(CommonPrintForm, TheMethodIsKeptInStatusIni) {
    QTemporaryDir dir;
    const QString saved = SettingsDir;
    SettingsDir = dir.path();
    const QString ini = dir.filePath("status.ini");
    struct Case { const char* stored; int shown; int chosen; bool ok; const char* written; };
    const Case cases[] = {{nullptr, 0, 0, true, "0"}, {"0", 0, 1, false, "1"}, {"2", 1, 1, true, "1"}, {"1", 1, 0, false, "0"}};
    for (const Case& c : cases) {
        QFile::remove(ini);
        if (c.stored)
            platform::TIniFile(ini).WriteString("Printer", "Method", c.stored);
        TCommonPrintForm form;
        EXPECT_EQ(form.cbMethod->currentIndex(), c.shown) << (c.stored ? c.stored : "none");
        form.cbMethod->setCurrentIndex(c.chosen);
        if (c.ok) {
            form.cbPrinter->setCurrentIndex(form.cbPrinter->count() - 1);
            form.edFile->setText(dir.filePath("out.pdf"));
            form.accept();
        } else {
            form.reject();
        }
        EXPECT_EQ(platform::TIniFile(ini).ReadString("Printer", "Method", "none"), c.written);
    }
    SettingsDir = saved;
}
