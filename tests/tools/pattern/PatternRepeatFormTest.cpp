// The pattern repeat window on real design windows: the motif taken from the
// selection, a SPRAY free line stamped in one undo step, REGULAR painting the
// tiling through the design window's pen spans, "Select Pos." with Mirror,
// and the settings file with its units.
#include "colour/core/Palette.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/window/DesignWindowFixture.h"
#include "image/window/TestPens.h"
#include "foundation/NumEdit.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "tools/pattern/PatternRepeatForm.h"

#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct PatternRepeatTest : designwindowtest::TFixture<> {
    void SetUp() override {
        TFixture::SetUp();
        PenManager() = &pens;
    }
    void TearDown() override {
        PenManager() = nullptr;
        TFixture::TearDown();
    }
    // A design of 60 x 40 in colour 1 (white) with a 4 x 3 block of colour 9
    // (8 bits) or blue-green-red 1, 2, 3 (24 bits) at (5, 6), selected.
    TMainImageForm* Design(int bits) {
        TMainImageForm* w = NewDesign(bits, 60, 40);
        if (!w)
            return nullptr;
        w->Bitmap()->FillRect(bits == 8 ? 1 : 0xFFFFFF, 0, 0, 60, 40);
        for (int y = 6; y < 9; ++y)
            for (int x = 5; x < 9; ++x)
                w->Bitmap()->SetPixel(x, y, Block(bits));
        SetDesignSelectionRect(w, QRect(5, 6, 4, 3));
        return w;
    }
    static std::uint32_t Block(int bits) { return bits == 8 ? 9 : 0x030201; }
    static std::uint32_t At(TMainImageForm* w, int x, int y) {
        return w->Bitmap()->GetPixel(x, y) & (w->BitsPerPixel() == 8 ? 0xFF : 0xFFFFFF);
    }
    TTestPens pens;
};

TEST_F(PatternRepeatTest, SprayFreeLineStampsTheMotifInOneStep) {
    for (const int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        TMainImageForm* w = Design(bits);
        ASSERT_NE(w, nullptr);
        TPatternRepeatForm form;
        form.InitForm();
        EXPECT_EQ(pens.hook, &form);
        ASSERT_EQ(form.MotifSize, QPoint(4, 3));
        form.rzImgSpray->setChecked(true);
        form.FunctionClick();
        form.rzckShape->setCurrentIndex(ssFreeLine);
        form.rzckShapeChange();
        form.rzckCount->setChecked(true);
        form.EditCount->SetValue(3);
        const int steps = w->Undo->Count();
        // Press at (10, 30), drag to (40, 30), release: stamps centred at 10, 20 and 30.
        form.MouseDown({mbLeftButton, {}, 10, 30});
        for (int x = 15; x <= 40; x += 5)
            form.MouseMove({mbLeftButton, {}, x, 30});
        form.MouseUp({mbLeftButton, {}, 40, 30});
        EXPECT_EQ(w->Undo->Count(), steps + 1);
        EXPECT_TRUE(form.PathPoints.empty());
        for (int x = 0; x < 60; ++x) {
            const bool stamped = (x >= 8 && x < 12) || (x >= 18 && x < 22) || (x >= 28 && x < 32);
            EXPECT_EQ(At(w, x, 30), stamped ? Block(bits) : At(w, 0, 0)) << x;
        }
        // Centred: rows 29 to 31.
        EXPECT_EQ(At(w, 10, 29), Block(bits));
        EXPECT_NE(At(w, 10, 28), Block(bits));
        // The whole run is one step.
        w->UndoBtnExec();
        EXPECT_NE(At(w, 10, 30), Block(bits));
        form.ExitForm();
        EXPECT_EQ(pens.hook, nullptr);
        CloseWindows();
    }
}

// One stamp, turned to the direction from its point towards the next: along
// the row the motif lies as it is, down the column it stands turned.
TEST_F(PatternRepeatTest, PutImageStampsTheMotifTurnedTowardsTheNextPoint) {
    TMainImageForm* w = Design(8);
    ASSERT_NE(w, nullptr);
    TPatternRepeatForm form;
    form.InitForm();
    form.rzImgSpray->setChecked(true);
    form.FunctionClick();
    form.rzckShape->setCurrentIndex(ssFreeLine);
    form.rzckShapeChange();
    auto stampedBox = [&](int x0, int y0, int x1, int y1) {
        QRect box;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(w, x, y) == Block(8)) box |= QRect(x, y, 1, 1);
        return box;
    };
    form.PutImage(20, 30, 50, 30);
    EXPECT_EQ(stampedBox(12, 22, 30, 40), QRect(18, 29, 4, 3));
    form.PutImage(40, 30, 40, 60);
    EXPECT_EQ(stampedBox(32, 22, 50, 40).size(), QSize(3, 4));
    form.ExitForm();
    CloseWindows();
}

TEST_F(PatternRepeatTest, RegularPaintsTheTilingThroughThePenSpansAndSelectPosMovesIt) {
    TMainImageForm* w = Design(8);
    ASSERT_NE(w, nullptr);
    // The motif: column 0 is colour 3 so its phase shows.
    for (int y = 6; y < 9; ++y)
        w->Bitmap()->SetPixel(5, y, 3);
    TPatternRepeatForm form;
    form.InitForm();
    form.rzRegular->setChecked(true);
    form.FunctionClick();
    const auto line = [&](int y) {
        ASSERT_TRUE(w->UndoSave(1, TBox{0, 0, 60, 40}));
        w->DrawPenLine(0, y, 59, y, 5, nullptr);
    };
    line(20);
    for (int x = 0; x < 60; ++x)
        EXPECT_EQ(At(w, x, 20), (x - 5) % 4 == 0 || x == 1 ? 3u : 9u) << x;
    // Select Pos. with Mirror: the motif's left column (colour 3) picked, then put at x = 30.
    form.rzckComboDirection->setCurrentIndex(1);
    form.rzbtnSelectPos->setChecked(true);
    EXPECT_TRUE(form.SetStartPoint(50, 50));  // outside the selection: consumed, button stays down
    EXPECT_TRUE(form.rzbtnSelectPos->isChecked());
    EXPECT_TRUE(form.SetStartPoint(5, 7));
    EXPECT_FALSE(form.SetStartPoint(30, 25));
    line(25);
    EXPECT_EQ(At(w, 30, 25), 3u);
    EXPECT_EQ(At(w, 34, 25), 3u);
    EXPECT_EQ(At(w, 31, 25), 9u);
    form.ExitForm();
}

TEST_F(PatternRepeatTest, SettingsDefaultsUnitsAndTheirFile) {
    TMainImageForm* w = Design(24);
    ASSERT_NE(w, nullptr);
    {
        TPatternRepeatForm form;
        form.InitForm();
        EXPECT_EQ(form.FunctionIndex, 0);
        EXPECT_EQ(form.ValueDot, 80);
        EXPECT_EQ(form.ValueDeg, 4);
        EXPECT_EQ(form.ValueCount, 3);
        EXPECT_TRUE(form.rzckCount->isChecked());
        form.rzImgSpray->setChecked(true);
        form.FunctionClick();
        form.UnitChangeTo(1);
        EXPECT_NEAR(form.EditDot->Value(), 0.5005, 1e-9);
        form.EditDot->setText(QStringLiteral("0.25"));
        form.EditDotChange();
        EXPECT_EQ(form.ValueDot, 40);
        form.EditDot->setText(QStringLiteral("-2"));
        form.EditDotChange();
        EXPECT_EQ(form.ValueDot, 40);
        form.EditDot->setText(QStringLiteral("0.001"));
        form.EditDotChange();
        EXPECT_EQ(form.ValueDot, 1);
        form.UnitChangeTo(2);
        form.EditDot->setText(QStringLiteral("1"));
        form.EditDotChange();
        EXPECT_EQ(form.ValueDot, 62);
        form.ExitForm();
    }
    const platform::TIniFile ini(platform::JoinPath(dir.path(), QStringLiteral("Pattern.ini")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Menu"), QStringLiteral("Item"), -1), 2);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Irregular"), QStringLiteral("ValueDot"), -1), 62);
    TPatternRepeatForm again;
    again.InitForm();
    EXPECT_TRUE(again.rzImgSpray->isChecked());
    EXPECT_EQ(again.ValueDot, 62);
    again.ExitForm();
}

} // namespace
