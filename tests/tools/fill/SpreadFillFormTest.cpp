// The spread fill window on a real design window: its panels follow the
// design's kind, picked colours build the grade, two presses spread it in
// one undo step (a mode button between them drops the first), Z keeps the
// line to an axis, and SpreadFill.ini carries the grade to the next start.
#include "tools/fill/SpreadFillForm.h"

#include "colour/core/Palette.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

struct SpreadFillFormTest : designwindowtest::TFixture<> {
    // A design of index (or colour) 1 with a block of 3 (or 0x303030) at [10, 30) x [5, 15).
    TMainImageForm* Design(int bits)
    {
        TMainImageForm* w = NewDesign(bits, 40, 30);
        EXPECT_TRUE(w);
        for (int y = 5; y < 15; ++y)
            for (int x = 10; x < 30; ++x) w->Bitmap()->SetPixel(x, y, bits == 8 ? 3u : 0x303030u);
        return w;
    }
    static std::uint32_t At(TMainImageForm* w, int x, int y)
    {
        const std::uint32_t v = w->Bitmap()->GetPixel(x, y);
        return w->BitsPerPixel() == 8 ? v & 0xFF : v & 0xFFFFFF;
    }
    static void Press(TSpreadFillForm& f, int button, int x, int y, Qt::KeyboardModifiers shift = Qt::NoModifier)
    {
        TToolMouse m;
        m.button = button, m.shift = shift, m.x = x, m.y = y;
        f.MouseDown(m);
    }
};

TEST_F(SpreadFillFormTest, PanelsFollowTheDesignsKind)
{
    for (const int bits : {8, 24}) {
        Design(bits);
        TSpreadFillForm f;
        f.InitForm();
        EXPECT_EQ(f.FullColor, bits == 24);
        EXPECT_EQ(f.rzmtbtSingleLinear->isVisibleTo(&f), bits == 24) << bits;
        EXPECT_EQ(f.rzcbSelectColor->isVisibleTo(&f), bits == 8) << bits;
        EXPECT_EQ(f.DrawType, 0) << "no settings file: the linear ramp";
        if (bits == 24) {
            f.rzmtbtSingleCirculate->click();
            EXPECT_EQ(f.DrawType, 3);
            EXPECT_TRUE(f.SingleMode);
            EXPECT_FALSE(f.rzpnGrade->isVisibleTo(&f)) << "a single colour has no grade";
            f.rzmtbtCirculate->click();
            EXPECT_EQ(f.DrawType, 1);
            EXPECT_FALSE(f.SingleMode);
            EXPECT_TRUE(f.rzpnGrade->isVisibleTo(&f));
        } else {
            // A click on the preview switches between the linear and the circular ramp.
            f.ImageView->click();
            EXPECT_EQ(f.DrawType, 1);
            f.ImageView->click();
            EXPECT_EQ(f.DrawType, 0);
        }
        f.ExitForm();
        CloseWindows();
    }
}

TEST_F(SpreadFillFormTest, PickedColoursSpreadInOneStepAndTheGradeIsKept)
{
    TMainImageForm* w = Design(8);
    w->Palette->SetNormal(5, 200, 0, 0);
    w->Palette->SetNormal(7, 0, 0, 200);
    w->Bitmap()->SetPixel(0, 0, 5);
    w->Bitmap()->SetPixel(1, 0, 7);
    w->Palette->SetUseColor(10);
    const int used = 10;
    {
        TSpreadFillForm f;
        f.InitForm();
        // Middle presses (and Shift with the left button) take the design's colours into the marks.
        Press(f, mbMiddleButton, 0, 0);
        Press(f, mbLeftButton, 1, 0, Qt::ShiftModifier);
        EXPECT_EQ(f.Grade.Colour[0], 5);
        EXPECT_EQ(f.Grade.Colour[1], 7);
        EXPECT_EQ(f.TrackBar->value(), 2);

        // A mode button between the presses drops the first.
        Press(f, mbLeftButton, 12, 8);
        EXPECT_EQ(f.MouseState, 1);
        f.rzmtbtLinear->click();
        EXPECT_EQ(f.MouseState, 0);
        const int steps = w->Undo->Count();
        Press(f, mbLeftButton, 12, 8);
        Press(f, mbLeftButton, 25, 8);
        EXPECT_EQ(w->Undo->Count(), steps + 1);
        const int base = used + 1;
        EXPECT_EQ(w->Palette->GetUseColor(), base + 1);
        EXPECT_EQ(w->Palette->GetColor(base) & 0xFFFFFF, 200u);
        EXPECT_EQ(w->Palette->GetColor(base + 1) & 0xFFFFFF, 200u << 16);
        for (int y = 5; y < 15; ++y) {
            EXPECT_EQ(At(w, 29, y), std::uint32_t(base + 1));
            for (int x = 10; x < 30; ++x) ASSERT_GE(At(w, x, y), std::uint32_t(base)) << x << "," << y;
        }
        EXPECT_EQ(At(w, 9, 8), 1u);
        f.ExitForm();
    }
    // The next start takes the grade from SpreadFill.ini.
    TSpreadFillForm again;
    again.InitForm();
    EXPECT_EQ(again.Grade.Marks, 2);
    EXPECT_EQ(again.Grade.Colour[0], 5);
    EXPECT_EQ(again.Grade.Colour[1], 7);
    again.ExitForm();
}

TEST_F(SpreadFillFormTest, ZKeepsTheLineToTheNearerAxis)
{
    Design(24);
    TSpreadFillForm f;
    f.InitForm();
    Press(f, mbLeftButton, 10, 10);
    int z = 0x5A;
    f.KeyDown(z, Qt::NoModifier);
    TToolMouse move;
    move.x = 15, move.y = 15;
    f.MouseMove(move);
    EXPECT_EQ(f.EndPoint, QPoint(15, 10)) << "equal offsets keep the line horizontal";
    move.x = 12, move.y = 20;
    f.MouseMove(move);
    EXPECT_EQ(f.EndPoint, QPoint(10, 20));
    f.KeyUp(z, Qt::NoModifier);
    move.x = 12, move.y = 20;
    f.MouseMove(move);
    EXPECT_EQ(f.EndPoint, QPoint(12, 20));
    // A click into the Frequency box selects its text, ready to be typed over.
    QLineEdit* text = f.spEditWlength->findChild<QLineEdit*>();
    ASSERT_TRUE(text);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(text, &release);
    EXPECT_EQ(text->selectedText(), QStringLiteral("8"));
    f.ExitForm();
}

// With the palette window hidden the single-colour spread fades in the
// foreground entry's colour of the design's palette, pure at the far edge.
TEST_F(SpreadFillFormTest, SingleColourSpreadTakesTheForegroundFromTheDesignsPalette)
{
    TMainImageForm* w = Design(24);
    designwindowtest::DistinctPalette(w, 20);
    const std::unique_ptr<TPaletteForm> hidden = designwindowtest::HiddenPaletteWindow(w, 12);
    const std::uint32_t foreground = w->Palette->GetColor(12) & 0xFFFFFF;
    TSpreadFillForm f;
    f.InitForm();
    f.rzmtbtSingleLinear->click();
    ASSERT_TRUE(f.SingleMode);
    EXPECT_EQ(f.SingleColor, foreground);
    const std::uint32_t outside = At(w, 5, 10);
    Press(f, mbLeftButton, 11, 10);
    Press(f, mbLeftButton, 12, 10);
    EXPECT_EQ(At(w, 29, 10), foreground) << "pure at the area's far edge";
    EXPECT_EQ(At(w, 5, 10), outside);
    f.ExitForm();
}
