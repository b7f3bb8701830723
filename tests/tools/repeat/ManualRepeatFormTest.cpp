// The manual repeat tool on a real design window: the unit is the selection,
// the drops follow the list and typed values within the unit, a click lays
// the normal or half-drop repeat into the stretched target as one undo
// step, the match cells rearrange the unit and take it back, and Repeat.ini
// brings a match state back to the same unit.
#include "tools/repeat/ManualRepeatForm.h"

#include "tools/repeat/AutoRepeatForm.h"

#include "image/window/DesignWindowFixture.h"
#include "tools/repeat/RepeatCell.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using platform::COLORREF;

int Mod(int v, int m) { return ((v % m) + m) % m; }

struct ManualRepeatFormTest : designwindowtest::TFixture<> {
    TMainImageForm* Design(int width, int height) {
        TMainImageForm* w = NewDesign(24, width, height);
        if (!w) return nullptr;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) w->Bitmap()->SetPixel(x, y, Value(x, y));
        return w;
    }
    static COLORREF Value(int x, int y) { return platform::RGB(x * 3, y * 5, 77); }
    static void ChooseDrop(TManualRepeatForm& form, const char* item) {
        form.ComboBoxWH->setCurrentIndex(form.ComboBoxWH->findText(QLatin1String(item)));
        form.ComboBoxWH_Change();
    }
    static void TypeDrop(TManualRepeatForm& form, const char* text) {
        form.ComboBoxWH->setEditText(QLatin1String(text));
        int enter = 0x0D;
        form.iMainImageKeyDown(enter, Qt::NoModifier);
    }
};

// The unit (10, 10)-(20, 18) of a 24-bit design laid into the target that the
// mouse stretches to (60, 50): every target pixel shows its unit pixel by
// the kind's geometry, nothing outside the target changes, one undo takes
// it all back, and the target becomes the selection.
TEST_F(ManualRepeatFormTest, AClickLaysTheNormalAndHalfDropRepeatsIntoTheTarget) {
    struct TKind {
        const char* what;
        int key;          // the function's digit key
        const char* drop;  // the drop list's item, or none
        int kx, ky;       // the drop: sideways per band, downward per column
    };
    const TKind kinds[] = {{"normal", '1', nullptr, 0, 0},
                           {"half drop ver by 1/2", '2', "1/2", 0, 4},
                           {"half drop hor by 3/4", '3', "3/4", 7, 0}};
    for (const TKind& k : kinds) {
        TMainImageForm* w = Design(80, 60);
        ASSERT_TRUE(w);
        w->SetSelectionRegion(QRegion(10, 10, 10, 8));
        const int records = w->Undo->Count();
        TManualRepeatForm form;
        form.InitForm();
        EXPECT_EQ(form.UnitRect, (TTileRect{10, 10, 20, 18})) << k.what;
        int key = k.key;
        form.iMainImageKeyDown(key, Qt::NoModifier);
        if (k.drop) ChooseDrop(form, k.drop);
        EXPECT_EQ(form.CurrentFunction, k.key - '1') << k.what;
        form.RepeatMouseMove(60, 50);
        EXPECT_EQ(form.TargetRect, (TTileRect{10, 10, 61, 51})) << k.what;
        form.RepeatMouseDown(60, 50);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                COLORREF want = Value(x, y);
                if (x >= 10 && x <= 60 && y >= 10 && y <= 50) {
                    const int band = (y - 10) / 8, column = (x - 10) / 10;
                    want = Value(10 + Mod(x - 10 - band * k.kx, 10), 10 + Mod(y - 10 - column * k.ky, 8));
                }
                ASSERT_EQ(w->Bitmap()->GetPixel(x, y), want) << k.what << " at " << x << "," << y;
            }
        EXPECT_EQ(w->SelectionRegion().boundingRect(), QRect(10, 10, 51, 41)) << k.what;
        EXPECT_EQ(w->Undo->Count(), records + 1) << k.what;
        w->UndoBtnExec();
        EXPECT_EQ(w->Bitmap()->GetPixel(55, 45), Value(55, 45)) << k.what;
        EXPECT_EQ(w->Bitmap()->GetPixel(25, 12), Value(25, 12)) << k.what;
        form.ExitForm();
        CloseWindows();
    }
}

// The sub image is made afresh at the design's size and format: 8 bits and
// the palette for an indexed design, 24 and 1 bits otherwise.
TEST_F(ManualRepeatFormTest, TheSubImageFollowsTheDesignsSizeAndDepth) {
    struct TCase { int bits, width, height, subBits, maskBits; };
    for (const TCase c : {TCase{24, 50, 30, 24, 1}, TCase{8, 33, 21, 8, 8}}) {
        SCOPED_TRACE(c.bits);
        TMainImageForm* w = NewDesign(c.bits, c.width, c.height);
        ASSERT_TRUE(w);
        w->SetSelectionRegion(QRegion(0, 0, 10, 10));
        TManualRepeatForm form;
        form.InitForm();
        ASSERT_TRUE(form.ReadyToMakeRepeatImage());
        const TUnionBitmap& sub = *w->iMainImage->SubBitmap;
        const TUnionBitmap& mask = *w->iMainImage->SubMask;
        EXPECT_EQ(QSize(sub.Width, sub.Height), QSize(c.width, c.height));
        EXPECT_EQ(QSize(mask.Width, mask.Height), QSize(c.width, c.height));
        EXPECT_EQ(int(sub.BitsPerPixel), c.subBits);
        EXPECT_EQ(int(mask.BitsPerPixel), c.maskBits);
        form.ExitForm();
        CloseWindows();
    }
}

// With the display mask on, masked pixels of the target keep the design.
TEST_F(ManualRepeatFormTest, TheCommitLeavesMaskedPixelsAlone) {
    TMainImageForm* w = Design(60, 40);
    ASSERT_TRUE(w);
    auto mask = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(mask->Create(60, 40, 1, nullptr));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) mask->SetPixel(x, y, x >= 30 ? 1 : 0);  // the right half masked
    w->iMainImage->SetMask(std::move(mask));
    w->MaskMode = true;
    w->SetSelectionRegion(QRegion(0, 0, 10, 10));
    TManualRepeatForm form;
    form.InitForm();
    form.RepeatMouseMove(59, 39);
    form.RepeatMouseDown(59, 39);
    EXPECT_EQ(w->Bitmap()->GetPixel(25, 25), Value(5, 5));
    EXPECT_EQ(w->Bitmap()->GetPixel(35, 25), Value(35, 25));
    form.ExitForm();
}

// On an upper layer the unit is its opaque pixels: the repeat lays them and
// makes them opaque, and the layer stays transparent where the unit was.
TEST_F(ManualRepeatFormTest, OnAnUpperLayerTheRepeatCarriesItsTransparency) {
    TMainImageForm* w = Design(40, 30);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->iMainImage->AddLayer("two", 40, 30, 24, 0xFFFFFF, nullptr));
    TUnionBitmap* layer = w->Bitmap();
    TUnionBitmap* mask = w->CurrentMask();
    ASSERT_TRUE(mask);
    const COLORREF red = platform::RGB(200, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) {
            layer->SetPixel(x, y, red);
            mask->SetPixel(x, y, 0);
        }
    w->SetSelectionRegion(QRegion(0, 0, 4, 4));
    TManualRepeatForm form;
    form.InitForm();
    form.RepeatMouseMove(19, 11);
    form.RepeatMouseDown(19, 11);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool painted = x < 20 && y < 12 && x % 4 < 2;
            ASSERT_EQ(mask->GetPixel(x, y) == 0, painted) << x << "," << y;
            if (painted) {
                ASSERT_EQ(layer->GetPixel(x, y), red) << x << "," << y;
            }
        }
    form.ExitForm();
}

// The drops of the list are eighths of the unit, truncated; a typed drop is
// kept within 0 .. side - 1 before it reaches the repeat.
TEST_F(ManualRepeatFormTest, DropsComeFromTheListOrTypedWithinTheUnit) {
    TMainImageForm* w = Design(120, 120);
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(5, 5, 9, 100));
    TManualRepeatForm form;
    form.InitForm();
    form.rzbtHDHor->click();
    const std::pair<const char*, int> items[] = {{"1/8", 1}, {"1/4", 2}, {"1/2", 4}, {"3/4", 6}, {"7/8", 7}};
    for (const auto& [item, drop] : items) {
        ChooseDrop(form, item);
        EXPECT_EQ(form.HorDrop, drop) << item;
        EXPECT_EQ(form.spEditW->value(), drop) << item;
    }
    form.rzbtHDVer->click();
    EXPECT_TRUE(form.LabelMax->text().endsWith(QStringLiteral(" : 99"))) << form.LabelMax->text().toStdString();
    TypeDrop(form, "250");
    EXPECT_EQ(form.VerDrop, 99);
    EXPECT_EQ(form.ComboBoxWH->currentText(), QStringLiteral("99"));
    TypeDrop(form, "-3");
    EXPECT_EQ(form.VerDrop, 0);
    // Not a number: the box says 0 and the drop stays.
    form.ComboBoxWH->setEditText(QStringLiteral("x"));
    form.ComboBoxWH_Change();
    EXPECT_EQ(form.ComboBoxWH->currentText(), QStringLiteral("0"));
    EXPECT_EQ(form.VerDrop, 0);
    // A double click into the box selects its whole text, ready to be typed over.
    form.ComboBoxWH->setEditText(QStringLiteral("3/4 9"));
    QLineEdit* edit = form.ComboBoxWH->lineEdit();
    edit->deselect();
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &twice);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("3/4 9"));
    form.ExitForm();
}

// A forward match step moves the unit's quarters (D B over C A), the back
// step takes it back pixel for pixel, each one undo step; the counter counts.
TEST_F(ManualRepeatFormTest, MatchCellsRearrangeTheUnitAndTakeItBack) {
    TMainImageForm* w = Design(40, 30);
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(3, 4, 11, 9));  // odd sides: halves 5 and 4, rests 6 and 5
    const int records = w->Undo->Count();
    TManualRepeatForm form;
    form.InitForm();
    int key = '4';
    form.iMainImageKeyDown(key, Qt::NoModifier);
    ASSERT_EQ(form.CurrentFunction, mrMatchNormal);
    form.RepeatCell2->OnClick();
    for (int j = 0; j < 9; ++j)
        for (int i = 0; i < 11; ++i)
            ASSERT_EQ(w->Bitmap()->GetPixel(3 + i, 4 + j), Value(3 + Mod(i - 6, 11), 4 + Mod(j - 5, 9))) << i << "," << j;
    EXPECT_EQ(form.stNormal->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Undo->Count(), records + 1);
    form.RepeatCell1->OnClick();
    form.RepeatCell1->OnClick();
    EXPECT_EQ(form.stNormal->text(), QStringLiteral("-1"));
    form.RepeatCell2->OnClick();
    for (int j = 0; j < 9; ++j)
        for (int i = 0; i < 11; ++i) ASSERT_EQ(w->Bitmap()->GetPixel(3 + i, 4 + j), Value(3 + i, 4 + j));
    EXPECT_EQ(w->Undo->Count(), records + 4);
    form.ExitForm();
}

// Leaving the tool in Match Ver and opening it again on the same unit brings
// back the function, its counter and its drop; another unit starts afresh.
TEST_F(ManualRepeatFormTest, RepeatIniBringsTheMatchStateBackToTheSameUnit) {
    TMainImageForm* w = Design(60, 60);
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(10, 10, 20, 20));
    {
        TManualRepeatForm form;
        form.InitForm();
        form.rzbtMatchVer->click();
        form.spEditH->setValue(3);
        EXPECT_EQ(form.VerDropBelowHalf, 1);
        EXPECT_FALSE(form.RepeatCell6->parentWidget()->isVisibleTo(&form));
        form.RepeatCell8->OnClick();
        form.ExitForm();
    }
    {
        TManualRepeatForm form;
        form.InitForm();
        EXPECT_EQ(form.CurrentFunction, mrMatchVer);
        EXPECT_TRUE(form.rzbtMatchVer->isChecked());
        EXPECT_EQ(form.MatchCount, 1);
        EXPECT_EQ(form.stVertical->text(), QStringLiteral("1"));
        EXPECT_EQ(form.spEditH->value(), 3);
        // Choosing a match function after the start counts afresh.
        form.rzbtMatchNormal->click();
        EXPECT_EQ(form.MatchCount, 0);
        form.ExitForm();
    }
    w->SetSelectionRegion(QRegion(12, 10, 20, 20));
    TManualRepeatForm form;
    form.InitForm();
    EXPECT_EQ(form.CurrentFunction, mrNormal);
    EXPECT_EQ(form.MatchCount, 0);
    EXPECT_EQ(form.VerDrop, 10);
    form.ExitForm();
}

// A stored counter at the end of the signed range (or a function beyond the
// four) for this very unit: the tool starts afresh instead of stepping the
// counter past its range.
TEST_F(ManualRepeatFormTest, AStoredCounterBeyondWhatStepsReachStartsAtZero) {
    TMainImageForm* w = Design(60, 60);
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(10, 10, 20, 20));
    {
        TManualRepeatForm form;
        form.InitForm();
        form.rzbtMatchVer->click();
        form.ExitForm();
    }
    const QString ini = platform::JoinPath(SettingsDir, QStringLiteral("Repeat.ini"));
    ASSERT_TRUE(platform::TIniFile(ini).WriteInteger(QStringLiteral("Match"), QStringLiteral("Count"), 2147483647));
    {
        TManualRepeatForm form;
        form.InitForm();
        EXPECT_EQ(form.CurrentFunction, mrMatchVer);
        EXPECT_EQ(form.MatchCount, 0);
        form.RepeatCell8->OnClick();
        EXPECT_EQ(form.MatchCount, 1);
        form.ExitForm();
    }
    ASSERT_TRUE(platform::TIniFile(ini).WriteInteger(QStringLiteral("Match"), QStringLiteral("Type"), 9));
    TManualRepeatForm form;
    form.InitForm();
    EXPECT_EQ(form.CurrentFunction, mrNormal);
    form.ExitForm();
}

// The palette's Close, the manual repeat tool's entry of its repeat menu,
// ends a running automatic repeat view: the unit as painted goes back where
// the selection was.
TEST_F(ManualRepeatFormTest, CloseEndsTheAutomaticRepeatView) {
    TMainImageForm* w = Design(60, 40);
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(10, 5, 20, 16));
    {
        TAutoRepeatForm automatic;
        automatic.InitForm();
        ASSERT_TRUE(w->AutoRepeatMode);
        automatic.ExitForm();
    }
    ASSERT_TRUE(w->UndoSave(UNDO_LAYER));
    const TTileRect tile = w->RepeatTile;
    w->Bitmap()->SetPixel(tile.left + 2, tile.top + 3, platform::RGB(1, 2, 3));
    w->EditDone(false);
    TManualRepeatForm form;
    bool ended = false;
    form.SetPostExit([&ended] { ended = true; });
    form.InitForm();
    EXPECT_FALSE(ended);
    form.PaletteMenuCommand(QStringLiteral("close1"), 0);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(w->AutoRepeatMode);
    EXPECT_EQ(w->SelectionRegion().boundingRect(), QRect(10, 5, 20, 16));
    EXPECT_EQ(w->Bitmap()->GetPixel(12, 8), platform::RGB(1, 2, 3));
    form.ExitForm();
}

} // namespace
