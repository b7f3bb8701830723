// The enlarge, resize and new canvas dialogs: conversions between cm, inch
// and dots, the refused sizes and resolutions.
#include "foundation/NumEdit.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/EnlargeCanvasForm.h"
#include "image/window/NewCanvasForm.h"
#include "foundation/EnvironmentForm.h"
#include "image/window/ResizeCanvasForm.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"
#include "support/WidgetClicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Sizes are in dots. A dpi of 0 is passed through, which the zero-resolution test relies on.
TCanvasInfor Canvas(int width, int height, int dpi) {
    TCanvasInfor c;
    c.SizeType = cstUser;
    c.DPI = std::uint16_t(dpi);
    c.Width = width;
    c.Height = height;
    return c;
}

// A typed entry: a key press first (the dialogs note it), then the new text.
void Type(TNumEdit* box, const QString& text) {
    // sendEvent runs the handlers before it returns, so the key press is noted by the time setText
    // changes the text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QString());
    QApplication::sendEvent(box, &press);
    box->setText(text);
}

TEST(EnlargeCanvasForm, ConvertsBetweenUnitsAtTheCanvasResolution) {
    TEnlargeCanvasForm form;
    form.CurrentSize = Canvas(2000, 1000, 200);
    form.FormActivate();
    EXPECT_EQ(form.edNSWidth->Value(), 25.4);
    EXPECT_EQ(form.edNSHeight->Value(), 12.7);
    EXPECT_TRUE(form.lbCSWidth->text().endsWith("25.40 Cm"));
    EXPECT_TRUE(form.lbCSHeight->text().endsWith("12.70 Cm"));
    EXPECT_EQ(form.NewWidth, 2000);
    EXPECT_EQ(form.NewHeight, 1000);

    Type(form.edNSWidth, "30");
    // 30 / 2.54 * 200 = 2362.2, kept as whole dots.
    EXPECT_EQ(form.NewWidth, 2362);
    testsupport::ClickRadioItem(form.rgUnit, 1);
    EXPECT_EQ(form.edNSWidth->Value(), 11.81);
    EXPECT_TRUE(form.lbCSWidth->text().endsWith("10.00 Inch"));
    EXPECT_TRUE(form.lbCSHeight->text().endsWith("5.00 Inch"));
    EXPECT_EQ(form.lbNSWidthUnit->text(), "Inch");
    Type(form.edNSWidth, "12");
    EXPECT_EQ(form.NewWidth, 2400);

    testsupport::ClickRadioItem(form.rgUnit, 2);
    EXPECT_TRUE(form.lbCSWidth->text().endsWith("2000 Dots"));
    Type(form.edNSWidth, "2500");
    EXPECT_EQ(form.NewWidth, 2500);
    // A size of 0 is not taken over: NewHeight keeps its last usable value.
    Type(form.edNSHeight, "0");
    EXPECT_EQ(form.NewHeight, 1000);
}

TEST(EnlargeCanvasForm, OkWithASizeOfZeroIsRefused) {
    platform::TRecordingPresenter presenter;
    // Holds a pointer to presenter, so it is declared after it and destroyed first.
    platform::TScopedPresenter scoped(&presenter);
    TEnlargeCanvasForm form;
    form.CurrentSize = Canvas(2000, 1000, 200);
    form.FormActivate();
    Type(form.edNSHeight, "0");
    form.OKBtn->click();
    // A dialog that was not closed also reports Rejected, so the recorded message is what proves
    // the refusal.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].type, platform::mtError);
    // The refusal leaves the dialog usable: with a valid height the same OK button accepts.
    Type(form.edNSHeight, "5");
    form.OKBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(EnlargeCanvasForm, ResolutionOfZeroDoesNotDivideByZero) {
    TEnlargeCanvasForm form;
    form.CurrentSize = Canvas(500, 500, 0);
    form.FormActivate();
    EXPECT_EQ(form.edNSWidth->Value(), 25.4);  // at the lowest resolution, 50 DPI
    // 500 / 50 = 10 inches gives the 25.4 cm above, while the dot count itself is left alone.
    EXPECT_EQ(form.NewWidth, 500);
}

TEST(ResizeCanvasForm, ConstrainedProportionsAndResolutionChanges) {
    TResizeCanvasForm form;
    form.CurrentSize = Canvas(2000, 1000, 200);
    form.FormActivate();
    EXPECT_EQ(form.edNSWidth->Value(), 25.4);
    EXPECT_EQ(form.edNSHeight->Value(), 12.7);
    EXPECT_TRUE(form.lbCSWidth->text().endsWith("25.40"));
    EXPECT_TRUE(form.lbCSResolution->text().endsWith("200 Dots/Inch"));

    Type(form.edNSWidth, "20");  // unconstrained: the height stays
    // 20 / 2.54 * 200 = 1574.8, rounded to the nearest dot rather than cut off.
    EXPECT_EQ(form.NewWidth, 1575);
    EXPECT_EQ(form.NewHeight, 1000);

    form.proportion->setChecked(true);
    Type(form.edNSWidth, "12.7");
    // The ratio comes from CurrentSize, 2 to 1. Taken from the boxes, which held 20 and 12.7, the
    // height would be about 8.06.
    EXPECT_EQ(form.edNSHeight->Value(), 6.35);
    EXPECT_EQ(form.NewWidth, 1000);
    EXPECT_EQ(form.NewHeight, 500);
    EXPECT_EQ(form.NewDPI, 200);

    form.edNSResolution->SetValue(100);
    // The leave handler is called directly to apply the resolution. The physical size is kept, so
    // 5 by 2.5 inches at 100 DPI become 500 by 250 dots.
    form.edNSResolutionExit();
    EXPECT_EQ(form.NewWidth, 500);
    EXPECT_EQ(form.NewHeight, 250);
    EXPECT_EQ(form.NewDPI, 100);
    form.edNSResolution->SetValue(300);
    form.edNSResolutionExit();
    EXPECT_EQ(form.NewWidth, 1500);
    EXPECT_EQ(form.NewHeight, 750);

    // A resolution of 0 is held to the lowest one the dialog accepts.
    form.edNSResolution->SetValue(0);
    form.edNSResolutionExit();
    EXPECT_EQ(form.NewDPI, 50);
    // The sizes use the held value too: 5 inches * 50 = 250. It is also written back to the box.
    EXPECT_EQ(form.NewWidth, 250);
    EXPECT_EQ(form.edNSResolution->Value(), 50);

    testsupport::ClickRadioItem(form.rgUnit, 2);
    Type(form.edNSWidth, "12.5"); // pixels are whole numbers: a fraction is refused
    EXPECT_NE(form.edNSWidth->text(), "12.5");
    Type(form.edNSWidth, "1234");
    EXPECT_EQ(form.NewWidth, 1234);
}

TEST(ResizeCanvasForm, OkWithAWidthOfZeroIsRefused) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    TResizeCanvasForm form;
    form.CurrentSize = Canvas(2000, 1000, 200);
    form.FormActivate();
    Type(form.edNSWidth, "0");
    form.OKBtn->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(presenter.requests.size(), 1u);
}

// Points the global SettingsDir at a scratch folder, so the dialog reads the status.ini a test
// wrote, and puts the old value back afterwards.
struct NewCanvasFormTest : ::testing::Test {
    void SetUp() override {
        saved = SettingsDir;
        SettingsDir = dir.path();
    }
    void TearDown() override { SettingsDir = saved; }
    // Call this before constructing the form: the tests expect the stored values to be in place as
    // soon as it exists.
    void Store(int size, int dpi) {
        platform::TIniFile ini(dir.file("status.ini"));
        ini.WriteInteger("MainImage", "Size", size);
        ini.WriteInteger("CanvasInfor", "DPI", dpi);
    }
    testsupport::TScratchDir dir;
    QString saved;
};

TEST_F(NewCanvasFormTest, StoredSizeTypeSelectsItsEntry) {
    // Pairs of stored size and expected list entry. The two numberings differ: 6 and 8 land one
    // entry lower, while 5 and 42 fall back to entry 0.
    const int cases[][2] = {{8, 7}, {6, 5}, {2, 2}, {5, 0}, {42, 0}};
    for (const auto& c : cases) {
        Store(c[0], 160);
        TNewCanvasForm form;
        EXPECT_EQ(form.cbSizeType->currentIndex(), c[1]) << "stored " << c[0];
        EXPECT_EQ(form.cbSizeType->count(), 9);
    }
    Store(0, 5000);
    TNewCanvasForm form;
    // 5000 is cut to the upper limit of 1000. Unary plus hands the macro a promoted copy instead
    // of the field itself.
    EXPECT_EQ(+form.CanvasInfor.DPI, 1000);
}

TEST_F(NewCanvasFormTest, PaperSizesAtAResolution) {
    Store(0, 160);
    TNewCanvasForm form;
    // 210 mm / 25.4 * 160 = 1322.8 and 297 mm gives 1870.9: paper sizes are cut down to whole
    // dots, not rounded.
    EXPECT_EQ(+form.CanvasInfor.Width, 1322);
    EXPECT_EQ(+form.CanvasInfor.Height, 1870);
    // Changing the value is enough to recompute the dots; the test calls no leave handler.
    form.seDPI->setValue(100);
    EXPECT_EQ(+form.CanvasInfor.Width, 826);
    EXPECT_EQ(+form.CanvasInfor.Height, 1169);
    form.cbSizeType->setCurrentIndex(5);  // Letter
    EXPECT_EQ(+form.CanvasInfor.SizeType, cstLetter);
    EXPECT_EQ(+form.CanvasInfor.Width, 850);
    EXPECT_EQ(+form.CanvasInfor.Height, 1100);
}

TEST_F(NewCanvasFormTest, InchesAndOrientation) {
    Store(0, 160);
    TNewCanvasForm form;
    // A4's sides as the paper is measured, 210 x 297 mm in inches to two decimals.
    testsupport::ClickRadioItem(form.rgUnit, 1);
    // Worked out from the millimetres: going back from 1322 dots at 160 DPI would give 8.26.
    EXPECT_EQ(form.edWidth->text().toStdString(), "8.27");
    EXPECT_EQ(form.edHeight->text().toStdString(), "11.69");
    form.rbLand->click();
    EXPECT_EQ(+form.CanvasInfor.Orientation, 1);
    // Landscape swaps the sides shown but not the stored ones, so code reading Width and Height
    // must also look at Orientation.
    EXPECT_EQ(+form.CanvasInfor.Width, 1322);
    EXPECT_EQ(+form.CanvasInfor.Height, 1870);
    EXPECT_EQ(form.edWidth->text().toStdString(), "11.69");
    EXPECT_EQ(form.edHeight->text().toStdString(), "8.27");
}

TEST_F(NewCanvasFormTest, UserDefinedSizes) {
    Store(0, 160);
    TNewCanvasForm form;
    testsupport::ClickRadioItem(form.rgUnit, 1);
    form.cbSizeType->setCurrentIndex(8);
    EXPECT_EQ(+form.CanvasInfor.SizeType, cstUser);
    EXPECT_TRUE(form.edWidth->isEnabled());
    EXPECT_FALSE(form.GroupBox2->isEnabled());
    Type(form.edWidth, "10");
    EXPECT_EQ(+form.CanvasInfor.Width, 1600);
    // A typed 0 is ignored, so the 1600 from 10 inches * 160 stays.
    Type(form.edWidth, "0");
    EXPECT_EQ(+form.CanvasInfor.Width, 1600);
    // The dots stay when the resolution changes, so the inches shown halve.
    form.seDPI->setValue(320);
    EXPECT_EQ(+form.CanvasInfor.Width, 1600);
    EXPECT_EQ(form.edWidth->Value(), 5);
}

TEST_F(NewCanvasFormTest, LeavingTheResolutionShowsDotTexts) {
    Store(0, 160);
    TNewCanvasForm form;
    form.seDPIExit();
    EXPECT_EQ(form.cbSizeType->itemText(0), "A4 Size ( 1322 Dot * 1870 Dot)");
    // A2 comes from its own 420 x 594 mm, 2645.7 by 3741.7 before cutting; doubling A4's 1322
    // would give 2644.
    EXPECT_EQ(form.cbSizeType->itemText(2), "A2 Size (2645 Dot * 3741 Dot)");
    testsupport::ClickRadioItem(form.rgUnit, 1);
    EXPECT_EQ(form.cbSizeType->itemText(0), "A4 Size (8.27 Inch * 11.69 Inch)");
}

TEST_F(NewCanvasFormTest, DefaultButtonReturnsA4PortraitAt160) {
    Store(4, 300);
    TNewCanvasForm form;
    form.rbLand->click();
    // Overrides the stored size type and DPI as well as the orientation just clicked, and closes
    // the dialog without OK.
    form.BtnDefault->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(+form.CanvasInfor.SizeType, cstA4);
    EXPECT_EQ(+form.CanvasInfor.Orientation, 0);
    EXPECT_EQ(+form.CanvasInfor.DPI, 160);
    EXPECT_EQ(+form.CanvasInfor.Width, 1322);
    EXPECT_EQ(+form.CanvasInfor.Height, 1870);
}

TEST_F(NewCanvasFormTest, OkWithAnEmptyUserSizeIsRefused) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    Store(0, 160);
    TNewCanvasForm form;
    form.cbSizeType->setCurrentIndex(8);
    // Set directly, because a 0 typed into the box would leave the previous width in place and OK
    // would have nothing to refuse.
    form.CanvasInfor.Width = 0;
    form.BtnOK->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(presenter.requests.size(), 1u);
}

} // namespace
