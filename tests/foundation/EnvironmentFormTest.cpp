#include "foundation/EnvironmentForm.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StatusSettings.h"
#include "platform/IniFile.h"
#include "support/BoundedRun.h"
#include "support/TestSupport.h"
#include "support/WidgetClicks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

class EnvironmentFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedSettings_ = SettingsDir;
        savedUnit_ = UnitName;
        SettingsDir = scratch_.path();
    }
    void TearDown() override {
        SettingsDir = savedSettings_;
        UnitName = savedUnit_;
    }
    platform::TIniFile Ini() const { return platform::TIniFile(status::FileName()); }

    testsupport::TScratchDir scratch_;
    QString savedSettings_, savedUnit_;
};

// The colour a colour box shows.
QColor ShownColour(const QWidget* box) { return box->palette().color(QPalette::Window); }

TEST_F(EnvironmentFormTest, MissingFileShowsEveryDefault) {
    TEnvironmentForm form;
    EXPECT_EQ(form.seDPI->value(), 160);
    EXPECT_EQ(form.rgUnit->ItemIndex(), 0);
    EXPECT_EQ(form.rceGapX->text(), "1.0");
    EXPECT_EQ(form.rceGapY->text(), "1.0");
    EXPECT_EQ(form.lbGrid->count(), 0);
    EXPECT_EQ(ShownColour(form.shGridColor), QColor(0, 0, 0));
    EXPECT_EQ(ShownColour(form.shSectionColor), QColor(0, 0, 0));
    EXPECT_EQ(form.seSectionNumber->value(), 0);
    EXPECT_EQ(form.spWorkAreaMaxUndo->value(), 100);
    EXPECT_EQ(form.spMaxUndo->value(), 10);
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);  // Cm
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_EQ(form.spMinute->value(), 5);
    EXPECT_FALSE(form.rzchkbxAutoSaveJpg->isChecked());
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 0);  // A4
    EXPECT_EQ(form.rdogrpVectorMode->ItemIndex(), 0);
    EXPECT_FALSE(form.rzchkbxAntiAlias->isChecked());
    EXPECT_FALSE(form.rzckPenAndFullView->isChecked());
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    // The resolution's caption in whole words, the short one as its tooltip.
    EXPECT_EQ(form.Label9->text(), "Dots per inch :");
    EXPECT_EQ(form.Label9->toolTip(), "Dots Per Pixel :");
    EXPECT_EQ(form.seDPI->toolTip(), "Dots Per Pixel :");
}

TEST_F(EnvironmentFormTest, OkWritesEveryKeyAndReadsBack) {
    {
        TEnvironmentForm form;
        form.seDPI->setValue(300);
        form.rgUnit->SetItemIndex(2);
        form.rceGapX->setText("5");
        form.rceGapY->setText("2.5");
        form.lbGrid->addItems({"Cm) 5.00 x 2.50", "Dot) 10.00 x 10.00"});
        form.ChooseColor = [](const QColor&) { return std::optional<QColor>(QColor(255, 0, 0)); };
        form.sbGridColorClick();
        form.seSectionNumber->setValue(4);
        form.ChooseColor = [](const QColor&) { return std::optional<QColor>(QColor(0, 255, 0)); };
        form.sbSectionColorClick();
        form.spWorkAreaMaxUndo->setValue(50);
        form.spMaxUndo->setValue(20);
        form.RadioGroup1->SetItemIndex(1);
        form.CheckBox1->setChecked(true);
        form.spMinute->setValue(12);
        form.rzchkbxAutoSaveJpg->setChecked(true);
        form.RadioGroup2->SetItemIndex(5);  // Letter
        form.rdogrpVectorMode->SetItemIndex(1);
        form.rzchkbxAntiAlias->setChecked(true);
        form.btnOKClick();
    }
    const platform::TIniFile ini = Ini();
    const struct { const char* section; const char* key; const char* value; } expected[] = {
        {"CanvasInfor", "DPI", "300"}, {"Grid", "Unit", "2"}, {"Grid", "GapX", "5"}, {"Grid", "GapY", "2.5"},
        {"Grid", "Catalog-Count", "2"}, {"Grid", "Catalog-0", "Cm) 5.00 x 2.50"}, {"Grid", "Catalog-1", "Dot) 10.00 x 10.00"},
        {"Grid", "Color", "255"}, {"Grid", "LinesPerSection", "4"}, {"Grid", "SectionColor", "65280"},
        {"Window", "MaxUndo", "50"}, {"Undo", "MaxCount", "20"}, {"MainImage", "Unit", "1"},
        {"MainImage", "Size", "6"}, {"Common", "TREG_Size", "cstLetter"}, {"Common", "TUnits", "uInch"},
        {"AutoSave", "Check", "1"}, {"AutoSave", "Min", "12"}, {"AutoSave", "JPG", "1"},
        {"VectorForm", "VectorMode", "1"}, {"VectorForm", "AntiAlias", "1"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(ini.ReadString(e.section, e.key, "<missing>"), QString(e.value)) << e.section << "/" << e.key;
    EXPECT_FALSE(ini.ValueExists("MenuView", "PenAndFullView"));
    EXPECT_EQ(UnitName, "uInch");

    TEnvironmentForm again;
    EXPECT_EQ(again.RadioGroup2->ItemIndex(), 5);  // Letter
    EXPECT_EQ(again.lbGrid->count(), 2);
    EXPECT_EQ(again.spWorkAreaMaxUndo->value(), 50);
    EXPECT_EQ(again.spMaxUndo->value(), 20);
}

TEST_F(EnvironmentFormTest, UndoLimitsKeepTheirOwnKeys) {
    platform::TIniFile ini = Ini();
    ini.WriteInteger("Window", "MaxUndo", 300);
    ini.WriteInteger("Undo", "MaxCount", 7);
    {
        TEnvironmentForm form;
        EXPECT_EQ(form.spWorkAreaMaxUndo->value(), 300);
        EXPECT_EQ(form.spMaxUndo->value(), 7);
        form.spMaxUndo->setValue(9);
        form.btnOKClick();
    }
    EXPECT_EQ(status::Read(status::WindowMaxUndo), 300);
    EXPECT_EQ(status::Read(status::UndoMaxCount), 9);
}

TEST_F(EnvironmentFormTest, ShorterCatalogueDeletesStaleEntries) {
    platform::TIniFile ini = Ini();
    ini.WriteInteger("Grid", "Catalog-Count", 5);
    for (int i = 0; i < 5; ++i)
        ini.WriteString("Grid", QStringLiteral("Catalog-%1").arg(i), QStringLiteral("Dot) %1.00 x 1.00").arg(i + 1));
    {
        TEnvironmentForm form;
        ASSERT_EQ(form.lbGrid->count(), 5);
        form.lbGrid->setCurrentRow(4);
        form.sbCatalogDeleteClick();
        form.lbGrid->setCurrentRow(0);
        form.sbCatalogDeleteClick();
        form.btnOKClick();
    }
    EXPECT_EQ(ini.ReadInteger("Grid", "Catalog-Count", -1), 3);
    EXPECT_EQ(ini.ReadString("Grid", "Catalog-0", ""), "Dot) 2.00 x 1.00");
    EXPECT_EQ(ini.ReadString("Grid", "Catalog-2", ""), "Dot) 4.00 x 1.00");
    EXPECT_FALSE(ini.ValueExists("Grid", "Catalog-3"));
    EXPECT_FALSE(ini.ValueExists("Grid", "Catalog-4"));
}

TEST_F(EnvironmentFormTest, PaperSizeTypes) {
    platform::TIniFile ini = Ini();
    // Stored type -> item shown.
    const int shown[][2] = {{0, 0}, {4, 4}, {6, 5}, {7, 6}, {8, 7}, {5, 4}};
    for (const auto& c : shown) {
        ini.WriteInteger("MainImage", "Size", c[0]);
        TEnvironmentForm form;
        EXPECT_EQ(form.RadioGroup2->ItemIndex(), c[1]) << "stored " << c[0];
    }
    // A user-defined size the user did not touch is saved back unchanged.
    ini.WriteInteger("MainImage", "Size", 5);
    ini.WriteString("Common", "TREG_Size", "cstA3");
    {
        TEnvironmentForm form;
        form.btnOKClick();
    }
    EXPECT_EQ(ini.ReadInteger("MainImage", "Size", -1), 5);
    EXPECT_EQ(ini.ReadString("Common", "TREG_Size", ""), "cstA3");
    // Choosing another size replaces it.
    {
        TEnvironmentForm form;
        form.RadioGroup2->SetItemIndex(7);
        form.btnOKClick();
    }
    EXPECT_EQ(ini.ReadInteger("MainImage", "Size", -1), 8);
    EXPECT_EQ(ini.ReadString("Common", "TREG_Size", ""), "cstTabloid");
}

TEST_F(EnvironmentFormTest, CancelLeavesFileUntouched) {
    platform::TIniFile ini = Ini();
    ini.WriteInteger("CanvasInfor", "DPI", 200);
    const QByteArray before = testsupport::ReadAll(status::FileName());
    {
        TEnvironmentForm form;
        form.seDPI->setValue(500);
        form.btnCancel->click();
    }
    EXPECT_EQ(testsupport::ReadAll(status::FileName()), before);
}

TEST_F(EnvironmentFormTest, GridUnitChangeConvertsGaps) {
    TEnvironmentForm form;
    form.seDPI->setValue(160);
    form.rgUnit->SetItemIndex(1);
    form.rgUnitClick();  // from Dot to Inch with gaps 1.0: 1/160
    form.rceGapX->setText("1");
    form.rceGapY->setText("0.5");
    testsupport::ClickRadioItem(form.rgUnit, 0);  // Dot
    EXPECT_EQ(form.rceGapX->text(), "160");
    EXPECT_EQ(form.rceGapY->text(), "80");
    testsupport::ClickRadioItem(form.rgUnit, 2);  // Cm
    EXPECT_EQ(form.rceGapX->text(), "2.54");
    EXPECT_EQ(form.rceGapY->text(), "1.27");

    // Text that is not a number: nothing changes, not even the unit of the gaps.
    form.rceGapX->setText("abc");
    testsupport::ClickRadioItem(form.rgUnit, 0);
    EXPECT_EQ(form.rceGapX->text(), "abc");
    EXPECT_EQ(form.rceGapY->text(), "1.27");
    const int before = form.lbGrid->count();
    form.sbCatalogAddClick();
    EXPECT_EQ(form.lbGrid->count(), before);
    // The gaps are still counted in centimetres: 2.54 cm are 160 dots.
    form.rceGapX->setText("2.54");
    testsupport::ClickRadioItem(form.rgUnit, 0);
    EXPECT_EQ(form.rceGapX->text(), "160");
}

TEST_F(EnvironmentFormTest, CatalogueAddAndDoubleClickRoundTrip) {
    TEnvironmentForm form;
    testsupport::ClickRadioItem(form.rgUnit, 2);
    form.rceGapX->setText("5");
    form.rceGapY->setText("2,5");  // comma decimal typed by a user of a comma locale
    form.sbCatalogAddClick();
    ASSERT_EQ(form.lbGrid->count(), 1);
    testsupport::ClickRadioItem(form.rgUnit, 0);
    form.lbGrid->setCurrentRow(0);
    form.lbGridDblClick();
    EXPECT_EQ(form.rgUnit->ItemIndex(), 2);
    EXPECT_EQ(form.rceGapX->text(), "5");
    EXPECT_EQ(form.rceGapY->text(), "2.5");
    // The gaps now count in the entry's unit: an entry added again says so.
    form.sbCatalogAddClick();
    ASSERT_EQ(form.lbGrid->count(), 2);
    EXPECT_EQ(form.lbGrid->item(1)->text().section(')', 0, 0), form.lbGrid->item(0)->text().section(')', 0, 0));
}

TEST_F(EnvironmentFormTest, ColourButtonsUseTheChooser) {
    TEnvironmentForm form;
    form.ChooseColor = [](const QColor&) { return std::optional<QColor>(QColor(1, 2, 3)); };
    form.sbGridColorClick();
    EXPECT_EQ(ShownColour(form.shGridColor), QColor(1, 2, 3));
    form.ChooseColor = [](const QColor&) { return std::optional<QColor>(); };
    form.sbSectionColorClick();
    EXPECT_EQ(ShownColour(form.shSectionColor), QColor(0, 0, 0));
}

TEST_F(EnvironmentFormTest, MenuSelectOrderAndTransfers) {
    Ini().WriteString("MenuSelect", "Order", "3 0 7");
    TEnvironmentForm form;
    form.LoadMenuSelect();
    ASSERT_EQ(form.MainMenuGroup.size(), 3u);
    EXPECT_EQ(form.MainMenuGroup[0].Caption, "Clear");
    EXPECT_EQ(form.MainMenuGroup[1].Caption, "Work Area");
    EXPECT_EQ(form.MainMenuGroup[2].Caption, "Draw");
    ASSERT_EQ(form.bgMainMenu.size(), 29u);
    EXPECT_EQ(form.bgMainMenu[0].ImageIndex, 1);
    EXPECT_EQ(form.bgMainMenu[28].ImageIndex, 31);

    form.rzbitbtnGoBackDefaultClick();
    EXPECT_EQ(form.MainMenuGroup.size(), 32u);
    EXPECT_TRUE(form.bgMainMenu.empty());
    EXPECT_EQ(form.MainMenuGroup[3].ImageIndex, 4);
}

// A click on an item of one group moves it, unmarked, to the other group's
// end; marked items look pressed until they move.
TEST_F(EnvironmentFormTest, MenuItemsMoveBetweenTheGroupsByAClick) {
    Ini().WriteString("MenuSelect", "Order", "3 0 7");
    TEnvironmentForm form;
    form.LoadMenuSelect();
    form.MainMenuGroupItemClick(0);  // Work Area moves to the other group's end
    ASSERT_EQ(form.MainMenuGroup.size(), 2u);
    EXPECT_EQ(form.bgMainMenu.back().ImageIndex, 0);
    EXPECT_EQ(form.bgMainMenu.back().Caption, "Work Area");
    form.bgMainMenuButtonClicked(0);  // id 1 moves to the chosen group's end
    EXPECT_EQ(form.MainMenuGroup.back().ImageIndex, 1);
    EXPECT_EQ(form.bgMainMenu.size(), 29u);
    form.MainMenuGroupButtonClicked(0);  // by its place: Clear (id 3) goes
    EXPECT_EQ(form.MainMenuGroup.front().ImageIndex, 7);
    EXPECT_EQ(form.bgMainMenu.back().ImageIndex, 3);
    // Places and ids that hold no item change nothing.
    for (int none : {-1, 99}) {
        form.MainMenuGroupButtonClicked(none);
        form.bgMainMenuButtonClicked(none);
    }
    form.MainMenuGroupItemClick(3);   // not in the chosen group any more
    EXPECT_EQ(form.MainMenuGroup.size(), 2u);
    EXPECT_EQ(form.bgMainMenu.size(), 30u);
    // A marked item waiting in the group is drawn pressed.
    form.bgMainMenu[0].ImageIndex += 32;
    EXPECT_NE(form.bgMainMenuBeforeDrawButton(0), form.bgMainMenuBeforeDrawButton(1));
    form.MainMenuInsetClick();
    EXPECT_EQ(form.MainMenuGroup.back().ImageIndex, 2);
    EXPECT_EQ(form.bgMainMenu.size(), 29u);
    form.bgMainMenu[0].ImageIndex += 32;
    form.MainMenuDeleteClick();   // nothing marked in the chosen group: nothing moves
    EXPECT_EQ(form.MainMenuGroup.size(), 3u);
}

TEST_F(EnvironmentFormTest, MalformedMenuOrderFallsBackToDefault) {
    for (const char* order : {"3  0", " 3", "3 x", "3 99", "3 3"})
        EXPECT_FALSE(TEnvironmentForm::ParseMenuOrder(order).has_value()) << order;
    Ini().WriteString("MenuSelect", "Order", "3  0");
    TEnvironmentForm form;
    form.LoadMenuSelect();
    EXPECT_EQ(form.MainMenuGroup.size(), 32u);
}

// The design windows' units (0 dots, 1 inches, 2 cm) go into [MainImage]
// Unit as the dialog lists them, and the dialog shows each by its name, as
// it does when the owner hands it the active design's unit.
TEST_F(EnvironmentFormTest, DesignUnitsAreStoredInTheDialogsNumbering) {
    struct TCase { int unit; int stored; const char* name; };
    const TCase cases[] = {{0, 2, "Dot"}, {1, 1, "Inch"}, {2, 0, "Cm"}};
    const auto checked = [](const TEnvironmentForm& form) {
        for (QAbstractButton* button : form.RadioGroup1->findChildren<QAbstractButton*>())
            if (button->isChecked()) return button->text().toStdString();
        return std::string("(none)");
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        status::WriteImageUnit(c.unit);
        EXPECT_EQ(Ini().ReadInteger("MainImage", "Unit", -1), c.stored);
        EXPECT_EQ(status::ReadImageUnit(), c.unit);
        TEnvironmentForm form;
        EXPECT_EQ(checked(form), c.name);
        // Handed over by the owner, over what the file holds.
        status::WriteImageUnit((c.unit + 1) % 3);
        TEnvironmentForm shown;
        shown.ShowImageUnit(c.unit);
        EXPECT_EQ(checked(shown), c.name);
    }
}

} // namespace

namespace {

TEST(StatusSettings, MainWindowTakesOverUnitUndoAndAutoSave) {
    testsupport::TScratchDir dir;
    const QString saved = SettingsDir;
    SettingsDir = dir.path();
    status::TMainWindowSettings s = status::ReadMainWindowSettings();
    EXPECT_EQ(s.imageUnitCode, 2);  // Cm by default
    EXPECT_EQ(s.undoMaxCount, 10);
    EXPECT_FALSE(s.autoSave);
    EXPECT_EQ(s.autoSaveIntervalMs, 0);
    const int unitCodes[][2] = {{1, 1}, {2, 0}, {7, 0}};
    for (const auto& c : unitCodes) {
        status::Write(status::MainImageUnit, c[0]);
        EXPECT_EQ(status::ReadMainWindowSettings().imageUnitCode, c[1]);
    }
    status::Write(status::AutoSaveCheck, true);
    status::Write(status::AutoSaveMin, 3);
    status::Write(status::VectorMode, 1);
    s = status::ReadMainWindowSettings();
    EXPECT_TRUE(s.autoSave);
    EXPECT_EQ(s.autoSaveIntervalMs, 180000);
    EXPECT_EQ(s.vectorMode, 1);
    SettingsDir = saved;
}


TEST_F(EnvironmentFormTest, ADamagedCatalogueCountReadsTheFileOnce) {
    // 26 bytes that once kept the reader re-reading the file two billion times.
    ASSERT_TRUE(testsupport::WriteAll(status::FileName(), "[Grid]\nCatalog-Count=2000000000\nCatalog-0=Dot) 1 x 2\n"));
    const testsupport::TBoundedResult run = testsupport::RunBounded(
        [] {
            const QStringList entries = status::ReadGridCatalog();
            return entries.size() <= 2 && entries.value(0) == "Dot) 1 x 2" ? 0 : 1;
        },
        testsupport::kHostileInputBytes, testsupport::kHostileInputSeconds);
    EXPECT_FALSE(run.timedOut);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0);

    // A sound catalogue reads whole.
    platform::TIniFile ini = Ini();
    ini.WriteInteger("Grid", "Catalog-Count", 2);
    ini.WriteString("Grid", "Catalog-1", "Cm) 0.50 x 0.50");
    EXPECT_EQ(status::ReadGridCatalog(), QStringList({"Dot) 1 x 2", "Cm) 0.50 x 0.50"}));
}

} // namespace
