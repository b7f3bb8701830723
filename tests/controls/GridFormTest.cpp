/*
 * Checks the grid dialog without running it modally, by setting its fields and calling its click
 * handlers. Gaps are held as text in the current unit, so the tests follow them through unit
 * changes and into the spacing record. The catalogue of saved spacings and the default colours go
 * through the settings file, which the tests write before the form is made and, for the catalogue,
 * read again after it is gone. The last tests cover the colour choice and the pixels of the
 * preview.
 */
#include "controls/GridForm.h"
#include "foundation/EnvironmentForm.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StatusSettings.h"
#include "platform/IniFile.h"
#include "support/TestSupport.h"
#include "support/WidgetClicks.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Points the process-wide SettingsDir at a scratch folder for each test, so the settings start out
// empty and nothing carries over to the next test.
class GridFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = SettingsDir;
        SettingsDir = scratch_.path();
    }
    void TearDown() override { SettingsDir = saved_; }
    // Gives a new object on the settings file at each call. The tests keep theirs in a short block
    // where the form has to use the file afterwards.
    platform::TIniFile Ini() const { return platform::TIniFile(status::FileName()); }

    testsupport::TScratchDir scratch_;
    QString saved_;
};

// At 200 dots per inch 1 pixel is 1 / 200 = 0.005 inch and 0.005 x 2.54 = 0.0127 cm. Going back to
// pixels gives 1 again.
TEST_F(GridFormTest, UnitChangesConvertTheGaps) {
    TGridForm form;
    form.ImageDPI = 200;
    EXPECT_EQ(form.rceGapX->text(), "1");
    testsupport::ClickRadioItem(form.rgUnit, 1);
    EXPECT_EQ(form.rceGapX->text(), "0.005");
    EXPECT_EQ(form.rceGapY->text(), "0.005");
    testsupport::ClickRadioItem(form.rgUnit, 2);
    EXPECT_EQ(form.rceGapX->text(), "0.0127");
    testsupport::ClickRadioItem(form.rgUnit, 0);
    EXPECT_EQ(form.rceGapX->text(), "1");
    // Boxes that are not numbers are left in the old unit.
    form.rceGapY->setText("abc");
    testsupport::ClickRadioItem(form.rgUnit, 1);
    EXPECT_EQ(form.rceGapX->text(), "1");
    EXPECT_EQ(form.GridUnit(), 0);
}

// The resolution is held between 50 and 1000 and is read at each conversion, so changing it
// between two clicks takes effect: 1 / 50 = 0.02 inch, then 0.02 x 1000 = 20 pixels.
TEST_F(GridFormTest, ResolutionOutsideTheRangeIsClamped) {
    TGridForm form;
    form.ImageDPI = 0;  // would divide by zero
    testsupport::ClickRadioItem(form.rgUnit, 1);
    EXPECT_EQ(form.rceGapX->text(), "0.02");  // at 50 dots per inch
    form.ImageDPI = 60000;
    testsupport::ClickRadioItem(form.rgUnit, 0);
    EXPECT_EQ(form.rceGapX->text(), "20");  // 0.02 inch at 1000 dots per inch
}

TEST_F(GridFormTest, SettersAndGettersTravelTheRecord) {
    TGridForm form;
    form.ImageDPI = 254;
    form.SetLineColor(0x0000FF);
    form.SetSectionColor(0x00FF00);
    form.SetLinesPerSection(4);
    // SetGridSpacing brings its own unit and shows the gaps as given, whereas SetGridUnit below
    // converts them: at 254 dots per inch 0.5 cm is 50 pixels and 0.25 cm is 25.
    form.SetGridSpacing({2, 0.5, 0.25});
    EXPECT_EQ(form.rgUnit->ItemIndex(), 2);
    EXPECT_EQ(form.rceGapX->text(), "0.5");
    // The window's unit converts the gaps shown.
    form.SetGridUnit(0);
    EXPECT_EQ(form.rceGapX->text(), "50");
    form.SetGridUnit(7);  // not a unit: nothing
    TGridSpacing out;
    form.GetGridSpacing(out);
    EXPECT_EQ(out.Unit, 0);
    EXPECT_DOUBLE_EQ(out.GapX, 50.0);
    EXPECT_DOUBLE_EQ(out.GapY, 25.0);
    EXPECT_EQ(form.GetLineColor(), 0x0000FF);
    EXPECT_EQ(form.GetSectionColor(), 0x00FF00);
    EXPECT_EQ(form.GetLinesPerSection(), 4);
    // A box without a number gives a gap of 0.
    form.rceGapX->setText("x");
    form.GetGridSpacing(out);
    EXPECT_EQ(out.GapX, 0.0);
}

TEST_F(GridFormTest, CatalogueAddPickAndSave) {
    {
        platform::TIniFile ini = Ini();
        ini.WriteInteger("Grid", "Catalog-Count", 5);
        // Each entry has a different gap, 1 to 5, so the entries that survive the deletions can be
        // recognised.
        for (int i = 0; i < 5; ++i)
            ini.WriteString("Grid", status::GridCatalogKey(i), MakeGridCatalogText(0, i + 1, i + 1));
    }
    {
        TGridForm form;
        ASSERT_EQ(form.lbGrid->count(), 5);
        form.SetGridSpacing({2, 0.5, 0.25});
        form.sbCatalogAddClick();
        // The line as a person reads it: the locale's decimal separator.
        EXPECT_EQ(form.lbGrid->item(5)->text(), QString("Cm) 0.50 x 0.25").replace('.', QLocale().decimalPoint()));
        // Added straight to the list as row 6, behind the entry just made, to check that a double
        // click reads unit and gaps back from the text alone.
        form.lbGrid->addItem(MakeGridCatalogText(1, 0.1, 0.2));
        form.lbGrid->setCurrentRow(6);
        form.lbGridDblClick();
        EXPECT_EQ(form.rgUnit->ItemIndex(), 1);
        EXPECT_EQ(form.rceGapX->text(), "0.1");
        EXPECT_EQ(form.rceGapY->text(), "0.2");
        // Delete down to three entries.
        for (int i = 0; i < 4; ++i) {
            // Row 3 is deleted each time because the later rows move up. Seven entries lose four
            // and leave the first three, with gaps 1, 2 and 3.
            form.lbGrid->setCurrentRow(3);
            form.sbCatalogDeleteClick();
        }
        form.lbGrid->setCurrentRow(-1);
        form.sbCatalogDeleteClick();  // nothing selected: nothing deleted
        EXPECT_EQ(form.lbGrid->count(), 3);
        form.reject();
    }
    // Saved on the way out, also after Cancel; the surplus keys are gone.
    platform::TIniFile ini = Ini();
    EXPECT_EQ(ini.ReadInteger("Grid", "Catalog-Count", -1), 3);
    EXPECT_EQ(ini.ReadString("Grid", "Catalog-2", ""), MakeGridCatalogText(0, 3, 3));
    EXPECT_FALSE(ini.ValueExists("Grid", "Catalog-3"));
    EXPECT_FALSE(ini.ValueExists("Grid", "Catalog-4"));
}

// Default takes the colours and the section count from the settings and resets the spacing to 1
// pixel. It also adds that spacing to the catalogue without looking for an equal entry, so two
// presses give two identical lines.
TEST_F(GridFormTest, DefaultRestoresSettingsAndAddsAnEntryEachPress) {
    {
        platform::TIniFile ini = Ini();
        ini.WriteInteger("Grid", "Color", 0x123456);
        ini.WriteInteger("Grid", "LinesPerSection", 3);
        ini.WriteInteger("Grid", "SectionColor", 0xFF);
    }
    TGridForm form;
    // Moves unit and gaps away from the defaults first, so that their return can be seen.
    form.SetGridSpacing({1, 0.3, 0.4});
    form.btnDefaultClick();
    form.btnDefaultClick();
    EXPECT_EQ(form.rgUnit->ItemIndex(), 0);
    EXPECT_EQ(form.GridUnit(), 0);
    EXPECT_EQ(form.rceGapX->text(), "1");
    EXPECT_EQ(form.GetLineColor(), 0x123456);
    EXPECT_EQ(form.GetLinesPerSection(), 3);
    EXPECT_EQ(form.GetSectionColor(), 0xFF);
    ASSERT_EQ(form.lbGrid->count(), 2);
    EXPECT_EQ(form.lbGrid->item(0)->text(), form.lbGrid->item(1)->text());
    EXPECT_EQ(form.lbGrid->item(0)->text(), MakeGridCatalogText(0, 1, 1));
}

// The count promises an entry whose key is missing, which gives a row without a usable spacing.
// Picking it must leave the unit and gaps already in the form.
TEST_F(GridFormTest, DamagedEntryIsNotPicked) {
    Ini().WriteInteger("Grid", "Catalog-Count", 1);  // Catalog-0 missing: an empty entry
    TGridForm form;
    form.SetGridSpacing({1, 0.3, 0.4});
    form.lbGrid->setCurrentRow(0);
    form.lbGridDblClick();
    EXPECT_EQ(form.rgUnit->ItemIndex(), 1);
    EXPECT_EQ(form.rceGapX->text(), "0.3");
}

TEST_F(GridFormTest, SwatchesTakeTheChosenColour) {
    TGridForm form;
    form.ChooseColor = [](const QColor&) { return std::optional<QColor>(QColor(10, 20, 30)); };
    form.sbGridColorClick();
    // Red is in the lowest byte and blue in the third, so (10, 20, 30) becomes 0x1E140A.
    EXPECT_EQ(form.GetLineColor(), 10 | (20 << 8) | (30 << 16));
    // An empty result stands for a cancelled choice, and the section colour keeps its starting
    // value of 0.
    form.ChooseColor = [](const QColor&) { return std::optional<QColor>(); };
    form.sbSectionColorClick();
    EXPECT_EQ(form.GetSectionColor(), 0);
}

TEST_F(GridFormTest, PreviewDrawsSectionLines) {
    TGridForm form;
    form.SetLineColor(0x0000FF);     // red grid
    form.SetSectionColor(0xFF0000);  // blue sections
    // Two grid steps of 5 pixels make a section, so section lines fall on multiples of 10.
    form.SetLinesPerSection(2);
    form.View();
    const QImage preview = form.Image->pixmap().toImage();
    ASSERT_EQ(preview.width(), 100);
    // Grid lines on the 5-pixel lattice cover the section lines drawn before,
    // then the section lines every 10 pixels go over them.
    EXPECT_EQ(QColor(preview.pixel(10, 3)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(preview.pixel(5, 3)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(preview.pixel(90, 3)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(preview.pixel(7, 3)), QColor(255, 255, 255));
}

} // namespace
