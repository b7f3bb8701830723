// The stitch tool on a real design window with the pen manager: the window's
// settings and Stitch.ini, the edits and kind choices, and stitches placed
// with the mouse into the design with their undo steps.
#include "tools/stitch/StitchForm.h"

#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"
#include "platform/IniFile.h"
#include "tools/pens/PenManagerForm.h"

#include <QComboBox>
#include <QFile>
#include <QSpinBox>

namespace {
constexpr std::uint32_t kPaper = 7;
} // namespace

struct StitchOnDesign : designwindowtest::TFixture<> {
    void SetUp() override {
        TFixture::SetUp();
        pens = std::make_unique<TPenManagerForm>();
        PenManagerForm = pens.get();
        PenManager() = pens.get();
    }
    void TearDown() override {
        form.reset();
        CloseWindows();
        PenManager() = nullptr;
        PenManagerForm = nullptr;
        pens.reset();
        TFixture::TearDown();
    }
    TMainImageForm* Start(int width, int height) {
        TMainImageForm* w = NewDesign(8, width, height);
        TUnionBitmap* b = w->Bitmap();
        b->BeginScanLine();
        for (int y = 0; y < b->Height; ++y) b->FillSpan(y, 0, b->Width, kPaper);
        b->EndScanLine();
        pens->InitPenForm(w);
        pens->PenObject().SetWidth(1);
        StartTool();
        return w;
    }
    void StartTool() {
        form = std::make_unique<TStitchForm>();
        form->InitForm();
    }
    void Press(int x, int y, int button = mbLeftButton, Qt::KeyboardModifiers shift = {}) {
        form->MouseMove({button, shift, x, y});
        form->MouseDown({button, shift, x, y});
    }
    QString Ini() const { return dir.path() + QStringLiteral("/Stitch.ini"); }
    // The columns of row y that are not paper.
    static std::vector<int> Inked(TMainImageForm* w, int y) {
        std::vector<int> xs;
        for (int x = 0; x < w->Bitmap()->Width; ++x)
            if (w->Bitmap()->GetPixel(x, y) != kPaper)
                xs.push_back(x);
        return xs;
    }
    static int InkCount(TMainImageForm* w) {
        int n = 0;
        for (int y = 0; y < w->Bitmap()->Height; ++y) n += int(Inked(w, y).size());
        return n;
    }
    std::unique_ptr<TPenManagerForm> pens;
    std::unique_ptr<TStitchForm> form;
};

TEST_F(StitchOnDesign, StartsWithTheCentreDashesAndKeepsTheCurrentPairsInStitchIni) {
    Start(60, 40);
    EXPECT_EQ(form->Lines[0].Kind, skNone);
    EXPECT_EQ(form->Lines[1].Kind, skDashes);
    EXPECT_EQ(form->Lines[2].Kind, skNone);
    EXPECT_TRUE(form->Panel[0]->isHidden());
    EXPECT_FALSE(form->Panel[1]->isHidden());
    EXPECT_EQ(form->seDot[1]->value(), 3);
    EXPECT_EQ(form->seGap[1]->value(), 1);
    EXPECT_EQ(form->rzcbDrawtype1->currentIndex(), 0);
    EXPECT_EQ(form->rzcbDrawtype2->currentIndex(), 0);

    // Typed values out of range go back to the nearest limit.
    form->seDot[1]->setValue(150);
    EXPECT_EQ(form->seDot[1]->value(), 99);
    form->seGap[1]->setValue(0);
    EXPECT_EQ(form->seGap[1]->value(), 1);
    form->seSpace[0]->setValue(-4);
    EXPECT_EQ(form->seSpace[0]->value(), 0);
    EXPECT_EQ(form->Space[0], 0);
    form->seDot[1]->setValue(5);
    // Each kind of a line keeps its own pair while the tool runs.
    form->StitchCombo[1]->setCurrentIndex(skZigzag);
    EXPECT_EQ(form->seDot[1]->value(), 3);
    EXPECT_EQ(form->seGap[1]->value(), 3);
    form->StitchCombo[1]->setCurrentIndex(skDashes);
    EXPECT_EQ(form->seDot[1]->value(), 5);
    form->StitchCombo[0]->setCurrentIndex(skBars);
    EXPECT_FALSE(form->Panel[0]->isHidden());
    form->StitchCombo[2]->setCurrentIndex(skPlain);
    form->rzcbDrawtype2->setCurrentIndex(1);
    ASSERT_TRUE(form->ExitForm());

    const platform::TMemIniFile ini(Ini());
    EXPECT_EQ(ini.ReadInteger("Kind", "Line1", -1), skBars);
    EXPECT_EQ(ini.ReadInteger("Kind", "Line3", -1), skPlain);
    EXPECT_EQ(ini.ReadInteger("Value", "Dot[1]", -1), 5);
    EXPECT_EQ(ini.ReadInteger("Value", "Dot[2]", -1), -1) << "a plain line has no pair";
    EXPECT_EQ(ini.ReadInteger("Space", "First", -1), 0);
    EXPECT_EQ(ini.ReadInteger("DrawType", "Second", -1), 1);

    // A hand-edited file: numbers clamped to their ranges, choices out of range take their default.
    QFile f(Ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Space]\nFirst=500\nSecond=-3\n[Kind]\nLine1=9\nLine2=1\nLine3=3\n[Value]\nDot[1]=0\nGap[1]=400\n"
            "Dot[2]=-7\n[DrawType]\nFirst=5\nSecond=1\n");
    f.close();
    StartTool();
    EXPECT_EQ(form->Space[0], 99);
    EXPECT_EQ(form->Space[1], 0);
    EXPECT_EQ(form->Lines[0].Kind, skNone);
    EXPECT_EQ(form->Lines[1].Kind, skZigzag);
    EXPECT_EQ(form->Lines[1].DotGap[skZigzag].Dot, 1);
    EXPECT_EQ(form->Lines[1].DotGap[skZigzag].Gap, 99);
    EXPECT_EQ(form->Lines[2].DotGap[skCrosses].Dot, 1);
    EXPECT_EQ(form->Lines[2].DotGap[skCrosses].Gap, 1);
    EXPECT_EQ(form->DrawMode, 0);
    EXPECT_EQ(form->DrawShape, 1);
    EXPECT_EQ(form->rzcbDrawtype2->currentIndex(), 1);
}

TEST_F(StitchOnDesign, TwoPressesStitchTheSegmentAndOneUndoTakesAChainBack) {
    TMainImageForm* w = Start(80, 60);
    form->StitchCombo[0]->setCurrentIndex(skPlain);
    // A press, a move, a press: dashes of 3 with gaps of 1 along row 30, a
    // plain Line1 two pixels above.
    Press(10, 30);
    EXPECT_EQ(InkCount(w), 0) << "placing the start and the preview leave the design alone";
    form->MouseMove({mbLeftButton, {}, 30, 30});
    EXPECT_EQ(InkCount(w), 0);
    form->MouseDown({mbLeftButton, {}, 55, 55});  // the segment ends where the move left it
    EXPECT_EQ(Inked(w, 30), (std::vector<int>{10, 11, 12, 14, 15, 16, 18, 19, 20, 22, 23, 24, 26, 27, 28, 30}));
    EXPECT_EQ(Inked(w, 28).size(), 21u);
    EXPECT_EQ(form->PointCount, 1) << "continuous: the next segment starts here";
    // The chain goes on down; Shift+left and the middle button place nothing.
    form->MouseDown({mbLeftButton, Qt::ShiftModifier, 30, 50});
    form->MouseDown({mbMiddleButton, {}, 30, 50});
    EXPECT_EQ(Inked(w, 40).size(), 0u);
    form->MouseMove({mbLeftButton, {}, 30, 50});
    form->MouseDown({mbRightButton, {}, 30, 50});
    EXPECT_FALSE(Inked(w, 40).empty());
    int key = 'X';
    form->KeyDown(key, {});
    EXPECT_EQ(form->PointCount, 0);
    w->UndoBtnExec();
    EXPECT_EQ(InkCount(w), 0) << "one step for the whole chain";
}

TEST_F(StitchOnDesign, AxisLockAndSingleSegments) {
    TMainImageForm* w = Start(80, 60);
    form->Lines[1].Kind = skPlain;
    form->rzcbDrawtype1->setCurrentIndex(1);
    Press(10, 10);
    int key = 'Z';
    form->KeyDown(key, {});
    EXPECT_TRUE(form->AxisLock);
    form->MouseMove({mbLeftButton, {}, 60, 14});
    form->MouseDown({mbLeftButton, {}, 60, 14});
    EXPECT_EQ(Inked(w, 10).size(), 51u) << "Z held: the segment is horizontal";
    EXPECT_TRUE(Inked(w, 14).empty());
    EXPECT_EQ(form->PointCount, 0);
    key = 'Z';
    form->KeyUp(key, {});
    Press(10, 40);
    Press(60, 40);
    w->UndoBtnExec();
    EXPECT_TRUE(Inked(w, 40).empty()) << "single: a step for each segment";
    EXPECT_FALSE(Inked(w, 10).empty());
}

TEST_F(StitchOnDesign, ThreePressesStitchACurveThroughTheBend) {
    TMainImageForm* w = Start(120, 80);
    form->Lines[1].Kind = skPlain;
    form->rzcbDrawtype2->setCurrentIndex(1);
    form->rzcbDrawtype1->setCurrentIndex(1);
    Press(10, 70);
    Press(110, 70);
    EXPECT_EQ(InkCount(w), 0);
    Press(60, 20);
    EXPECT_EQ(form->PointCount, 0);
    // The cap y = 20 + (x - 60)^2 / 50 through the bend: inked near the top
    // and on both sides, nothing on the chord between the ends.
    EXPECT_FALSE(Inked(w, 20).empty());
    for (int x : {30, 90}) {
        const int y = 20 + (x - 60) * (x - 60) / 50;
        bool near = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int xi : Inked(w, y + dy)) near = near || std::abs(xi - x) <= 2;
        EXPECT_TRUE(near) << "the curve passes " << x << "," << y;
    }
    EXPECT_TRUE(Inked(w, 70).size() < 20u);
}
