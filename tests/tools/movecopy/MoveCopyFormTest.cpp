// The move and copy tool on a real design window: a move clears the source,
// places the pixels and takes the selection along in one undo step; a copy
// turned by 180 degrees leaves protected colours alone; the settings file
// and the hot keys choose function and type.
#include "tools/movecopy/MoveCopyForm.h"

#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "controls/NavigatorHost.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
std::uint32_t PatternColour(int x, int y) { return 0x000009u | (std::uint32_t(y) << 8) | (std::uint32_t(x) << 16); }
} // namespace

struct MoveCopyFormTest : designwindowtest::TFixture<> {
    // A design whose every pixel differs: colour (x, y, 9) or index 2 + (x + 3y) mod 200.
    TMainImageForm* Design(int bits) {
        TMainImageForm* w = NewDesign(bits, 40, 30);
        EXPECT_TRUE(w);
        TUnionBitmap& b = *w->Bitmap();
        b.BeginScanLine();
        for (int y = 0; y < 30; ++y) {
            std::uint8_t* row = b.GetScanLine(y);
            for (int x = 0; x < 40; ++x) {
                if (bits == 8) row[x] = std::uint8_t(Index(x, y));
                else row[3 * x] = std::uint8_t(x), row[3 * x + 1] = std::uint8_t(y), row[3 * x + 2] = 9;
            }
            b.SetScanLine(y);
        }
        b.EndScanLine();
        return w;
    }
    static int Index(int x, int y) { return 2 + (x + 3 * y) % 200; }
    // A square design of side n with the same pattern as Design().
    TMainImageForm* Square(int bits, int n) {
        TMainImageForm* w = NewDesign(bits, n, n);
        EXPECT_TRUE(w);
        TUnionBitmap& b = *w->Bitmap();
        b.BeginScanLine();
        for (int y = 0; y < n; ++y) {
            std::uint8_t* row = b.GetScanLine(y);
            for (int x = 0; x < n; ++x) {
                if (bits == 8) row[x] = std::uint8_t(Index(x, y));
                else row[3 * x] = std::uint8_t(x), row[3 * x + 1] = std::uint8_t(y), row[3 * x + 2] = 9;
            }
            b.SetScanLine(y);
        }
        b.EndScanLine();
        return w;
    }
    static std::uint32_t At(TMainImageForm* w, int x, int y) {
        const std::uint32_t v = w->Bitmap()->GetPixel(x, y);
        return w->BitsPerPixel() == 8 ? v & 0xFF : v & 0xFFFFFF;
    }
};

TEST_F(MoveCopyFormTest, MoveIsOneStepThatUndoPutsBack) {
    TMainImageForm* w = Design(24);
    w->WorkArea->SetRectangle({2, 3, 8, 7});
    const std::uint32_t background = w->Palette->GetColor(1) & 0xFFFFFF;
    TMoveCopyForm form;
    form.InitForm();
    form.rzrbMove->click();
    form.anchor = 1;
    const int steps = w->Undo->Count();
    form.MoveCopyMouseDown(20, 15);
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool target = x >= 20 && x < 26 && y >= 15 && y < 19;
            const bool source = x >= 2 && x < 8 && y >= 3 && y < 7;
            const std::uint32_t want = target ? PatternColour(x - 18, y - 12) : source ? background : PatternColour(x, y);
            ASSERT_EQ(At(w, x, y), want) << x << "," << y;
        }
    // The selection went along, and is the next move's source.
    EXPECT_EQ(w->WorkArea->Bounds, (platform::TRegionRect{20, 15, 26, 19}));
    EXPECT_EQ(form.srcWindow.left, 20);
    w->UndoBtnExec();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(At(w, x, y), PatternColour(x, y)) << x << "," << y;
    EXPECT_EQ(w->WorkArea->Bounds, (platform::TRegionRect{2, 3, 8, 7}));
    form.ExitForm();
}

TEST_F(MoveCopyFormTest, CopyTurnedBy180LeavesProtectedColoursAlone) {
    TMainImageForm* w = Design(8);
    w->WorkArea->SetRectangle({1, 1, 4, 3});
    // The target's pixel (11, 10) holds a protected colour.
    w->Palette->GetColorData(Index(11, 10)).SetProtect(true);
    w->SetProtect(true);
    TMoveCopyForm form;
    form.InitForm();
    form.ExecuteHotKey(QStringLiteral("CopyRotate180"));
    EXPECT_TRUE(form.rzmtbtTBLRMirror->isChecked());
    form.anchor = 1;
    form.MoveCopyMouseMove(10, 10);
    form.MoveCopyMouseDown(10, 10);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const int tx = 10 + x, ty = 10 + y;
            const int want = tx == 11 && ty == 10 ? Index(11, 10) : Index(1 + 2 - x, 1 + 1 - y);
            EXPECT_EQ(At(w, tx, ty), std::uint32_t(want)) << x << "," << y;
        }
    // The source stays.
    EXPECT_EQ(At(w, 1, 1), std::uint32_t(Index(1, 1)));
    form.ExitForm();
}

TEST_F(MoveCopyFormTest, MoveWhollyOutsideClearsTheSourceInOneStepAndEndsTheTool) {
    TMainImageForm* w = Design(24);
    w->WorkArea->SetRectangle({2, 3, 8, 7});
    TMoveCopyForm form;
    bool ended = false;
    form.SetPostExit([&] { ended = true; });
    form.InitForm();
    form.rzrbMove->click();
    const int steps = w->Undo->Count();
    EXPECT_FALSE(form.SymmetryMouseDown(100, 100));
    EXPECT_TRUE(ended);
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    EXPECT_EQ(At(w, 3, 4), w->Palette->GetColor(1) & 0xFFFFFF);
    w->UndoBtnExec();
    EXPECT_EQ(At(w, 3, 4), PatternColour(3, 4));
    form.ExitForm();
}

TEST_F(MoveCopyFormTest, SettingsAndHotKeysChooseFunctionAndType) {
    TMainImageForm* w = Design(24);
    w->WorkArea->SetRectangle({2, 3, 8, 7});
    {
        platform::TIniFile ini(SettingsDir + QStringLiteral("/MoveCopy.ini"));
        ini.WriteInteger(QStringLiteral("MoveCopy"), QStringLiteral("State"), 1);
        ini.WriteInteger(QStringLiteral("MoveCopy"), QStringLiteral("Type"), 5);  // a rotation type: not kept
        ini.WriteInteger(QStringLiteral("Rotate"), QStringLiteral("BeforeDeg"), 400);  // out of range: 0
    }
    {
        TMoveCopyForm form;
        form.InitForm();
        EXPECT_TRUE(form.rzrbMove->isChecked());
        EXPECT_TRUE(form.status.isMove());
        EXPECT_EQ(form.status.getType(), mctNormal);
        EXPECT_TRUE(form.rzmtbtNormal->isChecked());
        EXPECT_EQ(form.beforeDegree, 0.0f);
        form.ExecuteHotKey(QStringLiteral("CopyLRMirror"));
        EXPECT_TRUE(form.rzrbCopy->isChecked());
        EXPECT_EQ(form.status.getType(), mctLRMirror);
        form.ExecuteHotKey(QStringLiteral("NoSuchCommand"));
        EXPECT_EQ(form.status.getType(), mctLRMirror);
        // A pop-up entry of the Move sub-menu moves, its radio button stays.
        form.PaletteMenuCommand(QStringLiteral("UpDown2"), 2);
        EXPECT_TRUE(form.status.isMove());
        EXPECT_TRUE(form.rzrbCopy->isChecked());
        EXPECT_EQ(form.status.getType(), mctTBMirror);
        form.ExitForm();
    }
    const platform::TIniFile ini(SettingsDir + QStringLiteral("/MoveCopy.ini"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MoveCopy"), QStringLiteral("State"), -1), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MoveCopy"), QStringLiteral("Type"), -1), int(mctTBMirror));
}

TEST_F(MoveCopyFormTest, RunTurnsTheCopyAQuarterCounterClockwise) {
    TMainImageForm* w = Design(24);
    w->WorkArea->SetRectangle({2, 2, 8, 6});  // 6 x 4
    TMoveCopyForm form;
    form.InitForm();
    form.ExecuteHotKey(QStringLiteral("CopyRotate"));
    EXPECT_EQ(form.status.getMCStep(), 2);
    form.rzcbRotate->setCurrentText(QStringLiteral("90"));
    form.btnRotateRun->click();
    EXPECT_EQ(form.status.getMCStep(), 16);
    // A 6 x 4 selection turned a quarter: exactly 4 x 6.
    ASSERT_EQ(form.placeWindow.width, 4);
    ASSERT_EQ(form.placeWindow.height, 6);
    // Centred on the pointer: the corner is (20 - 2, 15 - 3).
    form.MoveCopyMouseMove(20, 15);
    form.MoveCopyMouseDown(20, 15);
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 4; ++i)
            // The selection's top row runs down its left column, its right column along its top row.
            ASSERT_EQ(At(w, 18 + i, 12 + j), PatternColour(2 + 5 - j, 2 + i)) << i << "," << j;
    EXPECT_EQ(At(w, 17, 12), PatternColour(17, 12));  // nothing beside the turned copy
    EXPECT_EQ(form.beforeDegree, 90.0f);
    form.ExitForm();
    const platform::TIniFile ini(SettingsDir + QStringLiteral("/MoveCopy.ini"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Rotate"), QStringLiteral("BeforeDeg"), -1), 90);
}

TEST_F(MoveCopyFormTest, RotatingMirrorByThePointerMirrorsLeftToRight) {
    TMainImageForm* w = Design(24);
    w->WorkArea->SetRectangle({2, 2, 8, 6});  // 6 x 4, centre (5, 4)
    TMoveCopyForm form;
    form.InitForm();
    form.ExecuteHotKey(QStringLiteral("CopyRotateMirror"));
    ASSERT_EQ(form.status.getType(), mctRotatingMirror);
    // The pointer level with the centre, left of it: the mirror line stands upright.
    form.MoveCopyMouseMove(0, 4);
    EXPECT_EQ(form.rzcbRotate->currentText(), QStringLiteral("90.0"));
    EXPECT_EQ(w->GetFeedbackPointCount(), 4);
    form.MoveCopyMouseDown(0, 4);
    EXPECT_EQ(form.status.getMCStep(), 16);
    ASSERT_EQ(form.placeWindow.width, 6);
    ASSERT_EQ(form.placeWindow.height, 4);
    form.anchor = 1;  // the rotation types centre the image whatever the anchor
    form.MoveCopyMouseMove(23, 22);
    form.MoveCopyMouseDown(23, 22);  // corner (23 - 3, 22 - 2) = (20, 20)
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(At(w, 20 + x, 20 + y), PatternColour(2 + 5 - x, 2 + y)) << x << "," << y;
    form.ExitForm();
}

// Before the pointer has been over the design the number pad steps the
// floating image from the selection's centre; the shaping types take their
// shape from the pointer, so there the keys neither move nor draw anything.
TEST_F(MoveCopyFormTest, NumberPadStepsTheFloatingImageOnlyForThePlainTypes) {
    for (const char* command : {"CopyNormal", "CopyRotate", "CopyRotateMirror", "CopyBend"}) {
        SCOPED_TRACE(command);
        TMainImageForm* w = Design(24);
        w->WorkArea->SetRectangle({2, 2, 8, 6});  // 6 x 4, centre (5, 4)
        TMoveCopyForm form;
        form.InitForm();
        form.ExecuteHotKey(QLatin1String(command));
        w->ClearFeedback(true);
        const TRect before = w->iMainImage->SubRect;
        int key = 0x66;  // number-pad 6
        form.iMainImageKeyDown(key, Qt::KeyboardModifiers());
        if (form.status.isRotateType()) {
            EXPECT_EQ(w->GetFeedbackPointCount(), 0);
            EXPECT_EQ(w->iMainImage->SubRect.left, before.left);
            EXPECT_EQ(w->iMainImage->SubRect.top, before.top);
        } else {
            // The keyboard point (6, 4) centres the 6 x 4 image: its corner (3, 2).
            EXPECT_EQ(w->iMainImage->SubRect.left, 3);
            EXPECT_EQ(w->iMainImage->SubRect.top, 2);
        }
        form.ExitForm();
    }
}

TEST_F(MoveCopyFormTest, RestingPointerShowsTheTurnedImageAndAMoveTakesItBack) {
    TMainImageForm* w = Design(24);
    w->WorkArea->SetRectangle({2, 2, 8, 6});  // 6 x 4, centre (5, 4)
    TMoveCopyForm form;
    form.InitForm();
    form.ExecuteHotKey(QStringLiteral("CopyRotate"));
    form.MoveCopyMouseMove(0, 4);  // left of the centre: a quarter turn
    EXPECT_TRUE(form.MouseStop->isActive());
    form.MouseStopTimer();
    // The turned image stands about the selection, shown; the step is still the shaping.
    EXPECT_EQ(form.placeWindow.width, 4);
    EXPECT_EQ(form.placeWindow.height, 6);
    EXPECT_TRUE(w->iMainImage->SubVisible);
    EXPECT_EQ(form.status.getMCStep(), 2);
    EXPECT_EQ(w->Undo->Count(), 0);
    // Moving on brings the selection's own image back for the next shape.
    form.MoveCopyMouseMove(5, 0);
    EXPECT_EQ(form.placeWindow.width, 6);
    EXPECT_EQ(form.placeWindow.height, 4);
    EXPECT_EQ(form.rzcbRotate->currentText(), QStringLiteral("0.0"));
    form.ExitForm();
}

// The navigator's angle rotation: three presses on the design measure an
// angle and the selection turns by it, moved about its centre in one step;
// the user's move and copy settings stay as they were.
TEST_F(MoveCopyFormTest, NavigatorAngleRotationTurnsTheSelection) {
    TMainImageForm::SelectionTurner() = TurnSelectionWithMoveCopy;
    FullViewForm = new TFullViewForm();
    FullViewForm->show();
    TMainImageForm* w = Design(24);
    ASSERT_EQ(ActiveNavigatorHost(), w);
    w->WorkArea->SetRectangle({2, 2, 8, 6});  // 6 x 4
    const std::uint32_t background = w->Palette->GetColor(1) & 0xFFFFFF;
    const int steps = w->Undo->Count();
    FullViewForm->itemANGLEVIEWClick(FullViewForm->itemANGLEROTATE);
    // Legs from the vertex (0, 0) along x and along -y: a quarter turn.
    FullViewForm->OverlayMouseDown(w->iMainImage, 10, 0);
    FullViewForm->OverlayMouseDown(w->iMainImage, 0, 0);
    FullViewForm->OverlayMouseMove(w->iMainImage, 0, 0, -10);
    ASSERT_DOUBLE_EQ(FullViewForm->MeasuredAngle, 90.0);
    FullViewForm->OverlayMouseDown(w->iMainImage, 0, -10);
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    // Turned a quarter counter-clockwise about the selection's centre (5, 4):
    // the 4 x 6 turned image stands at (5 - 2, 4 - 3).
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(At(w, 3 + i, 1 + j), PatternColour(2 + 5 - j, 2 + i)) << i << "," << j;
    // A move: what the turned image does not cover of the source is cleared.
    EXPECT_EQ(At(w, 7, 2), background);
    EXPECT_FALSE(QFile::exists(SettingsDir + QStringLiteral("/MoveCopy.ini")));
    delete FullViewForm;
    FullViewForm = nullptr;
    TMainImageForm::SelectionTurner() = nullptr;
}

// A whole square design turned a quarter either way is an exact turn: every
// pixel (x, y) lands on (y, n - 1 - x) at 90 degrees and on (n - 1 - y, x)
// at 270, for odd and even sides alike; nothing is shifted by a row.
TEST_F(MoveCopyFormTest, WholeDesignQuarterTurnsAreExact) {
    TMainImageForm::SelectionTurner() = TurnSelectionWithMoveCopy;
    for (int bits : {8, 24})
        for (int n : {30, 29})
            for (int degrees : {90, 270}) {
                SCOPED_TRACE(testing::Message() << bits << "-bit, side " << n << ", " << degrees);
                TMainImageForm* w = Square(bits, n);
                w->WorkArea->SetRectangle({0, 0, n, n});
                w->RotateSelectionBy(degrees);
                for (int y = 0; y < n; ++y)
                    for (int x = 0; x < n; ++x) {
                        const int tx = degrees == 90 ? y : n - 1 - y, ty = degrees == 90 ? n - 1 - x : x;
                        const std::uint32_t want = bits == 8 ? std::uint32_t(Index(x, y)) : PatternColour(x, y);
                        ASSERT_EQ(At(w, tx, ty), want) << x << "," << y;
                    }
                CloseWindows();
            }
    TMainImageForm::SelectionTurner() = nullptr;
}
