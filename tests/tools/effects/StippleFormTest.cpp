// The stipple tool window on a real 256-colour design window: defaults and
// Stipple.ini, the size boxes' Enter, the angle box, the pattern type's
// fall back, and a placement by two presses and by one after an angle change.
#include "tools/effects/StippleForm.h"

#include "colour/ColorSelector.h"
#include "image/UndoHistory.h"
#include "image/window/DesignWindowFixture.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct StippleFormTest : designwindowtest::TFixture<> {
    // 60 x 40 of index 9 with a 20 x 20 square of index 255 at (10, 10).
    TMainImageForm* Design() {
        TMainImageForm* w = NewDesign(8, 60, 40);
        if (!w) return nullptr;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                w->Bitmap()->SetPixel(x, y, 0x01000000 | ((x >= 10 && x < 30 && y >= 10 && y < 30) ? 255 : 9));
        return w;
    }
    static int At(TMainImageForm* w, int x, int y) { return int(w->Bitmap()->GetPixel(x, y) & 0xFF); }
    static TToolMouse Left(int x, int y) { return {mbLeftButton, {}, x, y}; }
};


TEST_F(StippleFormTest, StartsFromTheSettingsFileOrItsDefaults) {
    ASSERT_TRUE(Design());
    {
        TStippleForm form;
        form.InitForm();
        EXPECT_EQ(form.spMaxEdit->value(), 10);
        EXPECT_EQ(form.spMinEdit->value(), 1);
        EXPECT_EQ(form.spHorzEdit->value(), 20);
        EXPECT_EQ(form.spVertEdit->value(), 20);
        EXPECT_EQ(form.cbAngle->currentText(), QStringLiteral("0"));
        EXPECT_TRUE(form.rzmtbtLine->isChecked());
        EXPECT_FALSE(form.spVertEdit->isEnabled());
        form.spHorzEdit->setValue(33);
        form.rzmtbtTypeClick(stRectangle);
        form.ExitForm();
    }
    platform::TIniFile ini(dir.file("Stipple.ini"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("GabHor"), QStringLiteral("g_hor"), 0), 33);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Type"), QStringLiteral("typ"), 0), stRectangle);
    // A value out of its range takes the default.
    ini.WriteInteger(QStringLiteral("SizeMax"), QStringLiteral("s_max"), 500);
    TStippleForm again;
    again.InitForm();
    EXPECT_EQ(again.spMaxEdit->value(), 10);
    EXPECT_EQ(again.spHorzEdit->value(), 33);
    EXPECT_TRUE(again.rzmtbtRectangle->isChecked());
}

TEST_F(StippleFormTest, EnterKeepsTheLargestSizeNotBelowTheSmallest) {
    ASSERT_TRUE(Design());
    TStippleForm form;
    form.InitForm();
    form.spMinEdit->setValue(6);
    form.spEditKeyDown(form.spMinEdit);
    EXPECT_EQ(form.MinSize, 6);
    form.spMaxEdit->setValue(3);
    form.spEditKeyDown(form.spMaxEdit);
    EXPECT_EQ(form.spMaxEdit->value(), 6);
    EXPECT_EQ(form.MaxSize, 6);
    form.spMinEdit->setValue(9);
    form.spEditKeyDown(form.spMinEdit);
    EXPECT_EQ(form.spMinEdit->value(), 6);
}

TEST_F(StippleFormTest, AngleBoxReadsItemsAndTypedDegrees) {
    ASSERT_TRUE(Design());
    TStippleForm form;
    form.InitForm();
    struct Case { const char* text; double angle; const char* shown; };
    const Case cases[] = {{"225", 225 * M_PI / 180, "225"}, {"400", 0, "0"}, {"-360", -2 * M_PI, "-360"},
                          {"12.5", 1.0, "0"}, {"90", M_PI / 2, "90"}};  // 12.5 reads as no whole number: the angle stays
    for (const Case& c : cases) {
        form.Angle = 1.0;
        form.cbAngle->setEditText(QLatin1String(c.text));
        EXPECT_NEAR(form.Angle, c.angle, 1e-12) << c.text;
        EXPECT_EQ(form.cbAngle->currentText(), QLatin1String(c.shown)) << c.text;
        EXPECT_TRUE(form.AngleEdited);
    }
}

TEST_F(StippleFormTest, PatternWithoutASelectionFallsBackToLine) {
    TMainImageForm* w = Design();
    ASSERT_TRUE(w);
    TStippleForm form;
    form.InitForm();
    form.rzmtbtTypeClick(stPattern);
    EXPECT_EQ(form.StippleType, stLine);
    EXPECT_TRUE(form.rzmtbtLine->isChecked());
    EXPECT_EQ(presenter.requests.size(), 1u);
    w->SetSelectionRegion(QRegion(5, 5, 40, 25));
    form.rzmtbtTypeClick(stPattern);
    EXPECT_EQ(form.StippleType, stPattern);
    EXPECT_EQ(form.spHorzEdit->value(), 40);
    EXPECT_EQ(form.spVertEdit->value(), 25);
    EXPECT_FALSE(form.UserShape->isEnabled());
}

TEST_F(StippleFormTest, TwoPressesStripeTheAreaOfIndex255AsOneStep) {
    TMainImageForm* w = Design();
    ASSERT_TRUE(w);
    TStippleForm form;
    form.InitForm();
    form.ShowCurrentColor(4);
    const int steps = w->Undo->Count();
    form.MouseDown(Left(12, 12));
    EXPECT_TRUE(form.FirstPointSet);
    form.MouseMove(Left(12, 30));
    // The angle as a person reads it: the locale's decimal separator.
    EXPECT_EQ(form.cbAngle->currentText(), QString("90.0").replace('.', QLocale().decimalPoint()));
    form.MouseDown(Left(30, 12));  // to the right: angle 0
    EXPECT_FALSE(form.FirstPointSet);
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    // Size 10 at the area's left edge: columns 10 to 15 take the colour.
    for (int x = 10; x <= 15; ++x) EXPECT_EQ(At(w, x, 20), 4) << x;
    EXPECT_EQ(At(w, 20, 20), 255);
    EXPECT_EQ(At(w, 5, 20), 9);
    w->UndoBtnExec();
    EXPECT_EQ(At(w, 12, 20), 255);

    // After an angle change one press paints at once; 90 degrees: stripes across, largest at the top.
    form.cbAngle->setEditText(QStringLiteral("90"));
    form.MouseDown(Left(20, 20));
    EXPECT_EQ(At(w, 20, 10), 4);
    EXPECT_EQ(At(w, 20, 20), 255);
    EXPECT_FALSE(form.AngleEdited);
}

TEST_F(StippleFormTest, ColourSelectionModePicksARectangleOfColours) {
    TMainImageForm* w = Design();
    ASSERT_TRUE(w);
    TStippleForm form;
    form.InitForm();
    form.rzcbSelectColor->click();
    EXPECT_FALSE(form.DrawMode);
    EXPECT_TRUE(form.sbNew->isEnabled());
    const TToolMouse middle{mbMiddleButton, {}, 5, 5};
    form.MouseDown(middle);
    form.MouseDown({mbMiddleButton, {}, 15, 15});
    // Columns and rows 5 to 14: indices 9 and 255.
    EXPECT_EQ(form.stColorSelector->GetCount(), 2);
    EXPECT_LT(form.stColorSelector->GetNumber(255), 255);
    EXPECT_LT(form.stColorSelector->GetNumber(9), 255);
}

} // namespace
