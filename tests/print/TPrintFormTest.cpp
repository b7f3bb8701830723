#include "print/TPrintForm.h"

#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

struct TPrintFormFixture : ::testing::Test {
    testsupport::TScratchDir dir;
    QString savedSettings = SettingsDir;
    QPrinter printer{QPrinter::HighResolution};
    void SetUp() override {
        SettingsDir = dir.file("settings");
        QDir().mkpath(SettingsDir);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.file("out.pdf"));
        printer.setResolution(600);
        printer.setFullPage(true);
        // 8 x 11.333 inches: 4800 x 6800 printable dots.
        printer.setPageSize(QPageSize(QSizeF(8, 6800.0 / 600), QPageSize::Inch));
    }
    void TearDown() override { SettingsDir = savedSettings; }
    TTextilePrintDesign Design(int bits, int w, int h, QRect selection = {}) {
        TTextilePrintDesign d;
        d.bitsPerPixel = bits;
        d.width = w;
        d.height = h;
        d.selection = selection;
        d.dpi = 300;
        return d;
    }
};

// Full-colour designs offer Image and Mosaic only: the second entry is kind 3.
TEST_F(TPrintFormFixture, HeaderKindsFollowTheDesignsDepth) {
    TTPrintForm full(nullptr, printer, Design(24, 100, 100));
    full.InitPrint();
    ASSERT_EQ(full.ComboBoxHeader->count(), 2);
    full.ComboBoxHeader->setCurrentIndex(1);
    full.ComboBoxHeaderChange();
    EXPECT_EQ(full.HeaderKind(), 3);
    EXPECT_FALSE(full.cbFitSize->isEnabled());
    TTPrintForm indexed(nullptr, printer, Design(8, 100, 100));
    indexed.InitPrint();
    EXPECT_EQ(indexed.ComboBoxHeader->count(), 4);
    indexed.ComboBoxHeader->setCurrentIndex(1);
    indexed.ComboBoxHeaderChange();
    EXPECT_EQ(indexed.HeaderKind(), 1);
    // The legend kind prints the design in its repeat, the legend below it.
    EXPECT_TRUE(indexed.SpinEditRepeatX->isEnabled());
    EXPECT_TRUE(indexed.ComboBoxRepeat->isEnabled());
    EXPECT_EQ(indexed.OkLabel->text(), "O.K");
    EXPECT_TRUE(indexed.CheckRGB->isEnabled());
    // "Only Used Color" has no repeat.
    indexed.ComboBoxHeader->setCurrentIndex(2);
    indexed.ComboBoxHeaderChange();
    EXPECT_FALSE(indexed.SpinEditRepeatX->isEnabled());
    EXPECT_EQ(indexed.OkLabel->text(), "N.G");
}

// The half-drop offset proposed from the design or its selection; the mosaic maximum a tenth of it.
TEST_F(TPrintFormFixture, DropOffsetAndMosaicLimitsComeFromTheArea) {
    TTPrintForm whole(nullptr, printer, Design(8, 1001, 95));
    whole.InitPrint();
    whole.ComboBoxRepeat->setCurrentIndex(1);
    whole.ComboBoxRepeatCloseUp();
    EXPECT_EQ(whole.EditRepeat->value(), 500);
    EXPECT_TRUE(whole.EditRepeat->isEnabled());
    TTPrintForm selected(nullptr, printer, Design(8, 1001, 95, QRect(10, 10, 301, 29)));
    selected.InitPrint();
    selected.ComboBoxRepeat->setCurrentIndex(2);
    selected.ComboBoxRepeatCloseUp();
    EXPECT_EQ(selected.EditRepeat->value(), 14);
    selected.ComboBoxHeader->setCurrentIndex(3);
    selected.ComboBoxHeaderChange();
    EXPECT_EQ(selected.MaxLabel->text(), "30  X  2");
    selected.MosaicYEdit->setValue(5);
    EXPECT_EQ(selected.MosaicYEdit->value(), 2);
}

// The page count from the printer's page: 2400 x 3400 design pixels a page at 300 dpi.
TEST_F(TPrintFormFixture, ThePageCountFollowsZoomAndRepeat) {
    TTPrintForm form(nullptr, printer, Design(8, 2400, 3400));
    form.InitPrint();
    EXPECT_EQ(form.Layout().PageCount(), 1);
    EXPECT_TRUE(form.Positions[0]->isEnabled());
    form.EditZoom->setValue(200);
    EXPECT_EQ(form.Layout().pageW, 1200);
    EXPECT_EQ(form.Layout().PageCount(), 4);
    EXPECT_FALSE(form.Positions[4]->isEnabled());  // no free room on a full page
    EXPECT_EQ(form.RPageNUM->text(), "1 / 4");
    form.cbFitSize->click();
    EXPECT_EQ(form.Layout().PageCount(), 1);
}

// Closing keeps the method in status.ini and the dialog's place in the
// user's own TextilePrint.ini; the next dialog opens on the stored method.
TEST_F(TPrintFormFixture, MethodAndPlaceAreKeptPerUser) {
    platform::TIniFile(SettingsDir + "/status.ini").WriteInteger("Printer", "Method", 2);
    {
        TTPrintForm form(nullptr, printer, Design(8, 10, 10));
        EXPECT_EQ(form.cbMethod->currentIndex(), 2);
        form.cbMethod->setCurrentIndex(1);
        form.reject();
    }
    EXPECT_EQ(platform::TIniFile(SettingsDir + "/status.ini").ReadInteger("Printer", "Method", -1), 1);
    EXPECT_TRUE(QFileInfo::exists(SettingsDir + "/TextilePrint.ini"));
    EXPECT_NE(platform::TIniFile(SettingsDir + "/TextilePrint.ini").ReadInteger("Form", "Left", -99999), -99999);
}
