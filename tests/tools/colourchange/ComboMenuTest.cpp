// The colour combination tool on a real design window: chosen colours and
// the colourway area of the palette, a combination run on a page, the hue
// mode, and the end of the tool with and without the colourway written back.
#include "colour/ColorSelector.h"
#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"
#include "tools/colourchange/ComboForms.h"
#include "tools/colourchange/ComboMenu.h"
#include "tools/colourchange/ComboSelector.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct ComboMenuTest : designwindowtest::TFixture<> {
    // A 12 x 8 design whose pixel (x, y) is 10 + x % 3; entries 10, 11, 12
    // are red, green and blue.
    TMainImageForm* Design()
    {
        TMainImageForm* w = NewDesign(8, 12, 8);
        if (!w) return nullptr;
        TUnionBitmap* b = w->Bitmap();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x) b->SetPixel(x, y, std::uint32_t(10 + x % 3));
        w->Palette->SetNormal(10, 255, 0, 0);
        w->Palette->SetNormal(11, 0, 255, 0);
        w->Palette->SetNormal(12, 0, 0, 255);
        w->Palette->SetUseColor(12);
        for (int i = 240; i < 252; ++i) w->Palette->SetNormal(i, std::uint8_t(i), 1, 2);
        return w;
    }
    static void Click(TComboSelector* s, int chip) { s->ChipMouseDown(s->Chips[std::size_t(chip)]); }
    // The tool started as the palette starts it: its window shown once
    // started, and the pages shown beside it once it stands.
    static void Start(TComboMenu& menu)
    {
        menu.InitForm();
        menu.show();
        QCoreApplication::sendPostedEvents(&menu, QEvent::MetaCall);
    }
    static QRgb Rgb(const TPalette& p, int i)
    {
        const std::uint32_t c = p.GetColor(i);
        return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    }
};

TEST_F(ComboMenuTest, ARunOrdersTheChosenColoursOverTheChosenChipsAndTheEndWritesThePageBack)
{
    TMainImageForm* w = Design();
    ASSERT_NE(w, nullptr);
    const TPalette before = *w->Palette;
    TComboMenu menu;
    Start(menu);
    TComboForms* forms = menu.ComboForms.get();
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(forms->AreaRect, QRect(0, 0, 12, 8));
    menu.FGChange(10);
    menu.FGChange(11);
    ASSERT_EQ(menu.Selector->GetCount(), 2);
    // Two chosen colours: entries 244 .. 251 hold the four pages' colours.
    EXPECT_EQ(w->Palette->GetColor(244), before.GetColor(10));
    EXPECT_EQ(w->Palette->GetColor(251), before.GetColor(11));
    EXPECT_EQ(w->Palette->GetColor(243), before.GetColor(243));
    // A colour of the area is no design colour to choose.
    menu.FGChange(245);
    EXPECT_EQ(menu.Selector->GetCount(), 2);
    EXPECT_EQ(presenter.requests.size(), 1u);

    TComboSelector* page = forms->PageSelector(0);
    Click(page, 0);
    Click(page, 1);
    Click(page, 2);  // a chip without a colour takes no press
    EXPECT_EQ(page->SelectedCount, 2);
    menu.rzbitbtnRunClick();
    EXPECT_FALSE(menu.rzbitbtnRun->isEnabled());
    EXPECT_TRUE(menu.rzbitbtnExit->isEnabled());
    EXPECT_EQ(forms->PermutationTotal, 2);
    EXPECT_EQ(menu.lPageTotal->text(), QStringLiteral("0/2"));
    // The second ordering exchanges the two colours on page 0 alone.
    forms->ShowCombination(2);
    EXPECT_EQ(menu.lPageTotal->text(), QStringLiteral("2/2"));
    EXPECT_EQ(forms->PagePalette(0).GetColor(10), before.GetColor(11));
    EXPECT_EQ(forms->PagePalette(0).GetColor(11), before.GetColor(10));
    EXPECT_EQ(forms->PagePalette(1).GetColor(10), before.GetColor(10));
    EXPECT_EQ(forms->PageImages[0]->Picture().pixel(0, 0), Rgb(before, 11));
    EXPECT_EQ(forms->PageImages[0]->Picture().pixel(2, 0), Rgb(before, 12));
    EXPECT_EQ(w->Palette->GetColor(244), before.GetColor(11));
    // Stepping on from the last starts again at the first.
    menu.rzbitbtnExitClick();
    EXPECT_TRUE(menu.rzbitbtnRun->isEnabled());
    EXPECT_EQ(forms->Edits[0]->value(), 2);

    const int steps = w->Undo->Count();
    presenter.requests.clear();
    presenter.answers = {platform::mrYes};
    ASSERT_TRUE(menu.ExitForm());
    EXPECT_EQ(menu.ComboForms.get(), nullptr);
    EXPECT_TRUE(menu.Finished);
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    // The two exchanged colours take entries 13 and 14 behind the used ones;
    // entry 12, which the page shows as the design does, stays.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(w->Bitmap()->GetPixel(x, 3) & 0xFF, std::uint32_t(x % 3 == 2 ? 12 : 13 + x % 3)) << x;
    EXPECT_EQ(w->Palette->GetColor(13), before.GetColor(11));
    EXPECT_EQ(w->Palette->GetColor(14), before.GetColor(10));
    EXPECT_EQ(w->Palette->GetColor(12), before.GetColor(12));
    EXPECT_EQ(w->Palette->GetColor(10), before.GetColor(10));
    EXPECT_EQ(w->Palette->GetUseColor(), 14);
    // The area of the palette has its colours back.
    for (int i = 240; i < 252; ++i) EXPECT_EQ(w->Palette->GetColor(i), before.GetColor(i)) << i;
    ASSERT_TRUE(w->Undo->Undo(false));
    EXPECT_EQ(w->Bitmap()->GetPixel(4, 3) & 0xFF, 11u);
}

TEST_F(ComboMenuTest, ClosingTheComboWindowOrCancellingKeepsTheDesign)
{
    TMainImageForm* w = Design();
    ASSERT_NE(w, nullptr);
    const TPalette before = *w->Palette;
    {
        TComboMenu menu;
        Start(menu);
        menu.FGChange(12);
        ASSERT_NE(menu.ComboForms.get(), nullptr);
        EXPECT_EQ(w->Palette->GetColor(251), before.GetColor(12));
        // The first page gives entry 12 another colour: the end asks about it.
        menu.ComboForms->PagePalette(0).SetNormal(12, 9, 9, 9);
        // Cancel at the question: the tool stays with its window.
        presenter.answers = {platform::mrCancel};
        EXPECT_FALSE(menu.ExitForm());
        ASSERT_NE(menu.ComboForms.get(), nullptr);
        // Closing the window itself ends the tool as its own end does, with
        // the question: the window stays until the answer.
        int exits = 0;
        menu.SetPostExit([&] { ++exits; });
        menu.ComboForms.get()->close();
        EXPECT_EQ(exits, 1);
        ASSERT_NE(menu.ComboForms.get(), nullptr);
        EXPECT_TRUE(menu.rzbitbtnOld->isChecked());
        // No to the second question: the colourway goes and nothing is written.
        const int steps = w->Undo->Count();
        presenter.answers = {platform::mrCancel, platform::mrNo};
        EXPECT_TRUE(menu.ExitForm());
        EXPECT_EQ(w->Undo->Count(), steps);
    }
    for (int i = 0; i < 256; ++i) ASSERT_EQ(w->Palette->GetColor(i), before.GetColor(i)) << i;
    EXPECT_EQ(w->Bitmap()->GetPixel(1, 1) & 0xFF, 11u);
    // The chosen colours were kept for the next start.
    TComboMenu again;
    again.InitForm();
    ASSERT_EQ(again.Selector->GetCount(), 1);
    EXPECT_EQ(again.Selector->GetCode(0), 12);
    again.ComboForms->close();
    again.ExitForm();
}

TEST_F(ComboMenuTest, HueModeMovesTheChosenColoursOfTheCurrentPage)
{
    TMainImageForm* w = Design();
    ASSERT_NE(w, nullptr);
    w->Palette->SetHLS(10, 100, 0.5, 0.8);
    w->Palette->SetHLS(11, 140, 0.5, 0.8);
    const TPalette before = *w->Palette;
    TComboMenu menu;
    Start(menu);
    menu.sbHue->setChecked(true);
    // No chosen colour: a message, and the selector stays.
    menu.rzbitbtnRunClick();
    EXPECT_EQ(presenter.requests.size(), 1u);
    EXPECT_TRUE(menu.HuePanel->isHidden());
    menu.sbChange->setChecked(true);
    menu.FGChange(10);
    menu.FGChange(11);
    menu.sbHue->setChecked(true);
    TComboForms* forms = menu.ComboForms.get();
    forms->OutMouseDown(forms->Shapes[2]);
    menu.rzbitbtnRunClick();
    EXPECT_FALSE(menu.HuePanel->isHidden());
    EXPECT_TRUE(menu.ChangePanel->isHidden());
    EXPECT_NEAR(menu.comboseHue->value(), 120, 1);
    EXPECT_NEAR(menu.comboseLig->value(), 50, 1);  // truncated, from colours of whole bytes
    menu.comboseHue->setValue(menu.comboseHue->value() + 120);
    double h = 0, l = 0, s = 0;
    forms->PagePalette(2).GetHLS(10, h, l, s);
    EXPECT_NEAR(h, 220, 2);
    forms->PagePalette(2).GetHLS(11, h, l, s);
    EXPECT_NEAR(h, 260, 2);
    EXPECT_EQ(forms->PagePalette(0).GetColor(10), before.GetColor(10));
    // Page 2, slot 0 of the colourway area.
    EXPECT_EQ(w->Palette->GetColor(ColourwayBase(2) + 2 * 2), forms->PagePalette(2).GetColor(10));
    // A press on the disc's right edge: hue 0 at full saturation.
    menu.PickerPress(true, 64, 32);
    EXPECT_EQ(menu.comboseHue->value(), 0);
    EXPECT_EQ(menu.comboseSat->value(), 100);
    forms->close();
    menu.ExitForm();
}

TEST_F(ComboMenuTest, APageBlockChoosesItsColoursAndThePageTakesColoursBackAndFromFiles)
{
    TMainImageForm* w = Design();
    ASSERT_NE(w, nullptr);
    const TPalette before = *w->Palette;
    TComboMenu menu;
    Start(menu);
    TComboForms* forms = menu.ComboForms.get();
    ASSERT_NE(forms, nullptr);
    // Page 1's 12 x 8 pixels stand at 1:1 in the middle of its picture.
    TComboPageImage* image = forms->PageImages[1];
    image->resize(120, 80);
    ASSERT_EQ(image->Target(), QRect(54, 36, 12, 8));
    // Without a band there is nothing to choose.
    menu.sbBlockClick();
    EXPECT_EQ(menu.Selector->GetCount(), 0);
    EXPECT_EQ(presenter.requests.size(), 1u);
    // A press alone only makes the page current.
    forms->CImageMouseDown(1, QPoint(60, 40));
    forms->CImageMouseUp(1, QPoint(60, 40));
    EXPECT_EQ(forms->CurrentPage, 1);
    EXPECT_EQ(forms->DragRect.State, 0);
    // A band over the first two columns, stretched twice and held to the picture.
    forms->CImageMouseDown(1, QPoint(54, 36));
    forms->CImageMouseMove(1, QPoint(60, 50));
    forms->CImageMouseMove(1, QPoint(55, 200));
    forms->CImageMouseUp(1, QPoint(55, 200));
    EXPECT_EQ(forms->DragRect.State, 2);
    EXPECT_EQ(forms->DragRect.To, QPoint(55, 43));
    EXPECT_EQ(forms->BlockCodes(), (std::vector<std::uint8_t>{10, 11}));
    menu.sbBlockClick();
    ASSERT_EQ(menu.Selector->GetCount(), 2);
    EXPECT_EQ(menu.Selector->GetCode(1), 11);
    // Run takes the band off first; with no chip chosen it orders them all.
    menu.rzbitbtnRunClick();
    EXPECT_EQ(forms->DragRect.State, 0);
    EXPECT_TRUE(forms->BlockCodes().empty());
    EXPECT_EQ(forms->PageSelector(1)->SelectedCount, 2);
    EXPECT_EQ(forms->PermutationTotal, 2);
    menu.rzbitbtnExitClick();
    forms->PageSelector(1)->ClearSelection();

    // The chosen chip of the current page takes a colour; Before gives the design's back.
    EXPECT_FALSE(forms->InsertColour(before.GetColorData(12)));
    forms->PageSelector(1)->ChipMouseDown(forms->PageSelector(1)->Chips[0]);
    ASSERT_TRUE(forms->InsertColour(before.GetColorData(12)));
    EXPECT_EQ(forms->PagePalette(1).GetColor(10), before.GetColor(12));
    EXPECT_EQ(forms->PagePalette(0).GetColor(10), before.GetColor(10));
    EXPECT_EQ(w->Palette->GetColor(ColourwayBase(2) + 2), before.GetColor(12));  // page 1, slot 0
    const QString file = dir.path() + QStringLiteral("/way.fcr");
    ASSERT_TRUE(menu.SaveColourway(file));
    menu.sbBeforeClick();
    EXPECT_EQ(forms->PagePalette(1).GetColor(10), before.GetColor(10));
    ASSERT_TRUE(menu.OpenColourway(file));
    EXPECT_EQ(forms->PagePalette(1).GetColor(10), before.GetColor(12));
    EXPECT_EQ(forms->PageImages[1]->Picture().pixel(0, 0), Rgb(before, 12));
    // A file that is no palette changes nothing and says so.
    const std::size_t said = presenter.requests.size();
    EXPECT_FALSE(menu.OpenColourway(dir.path() + QStringLiteral("/none.fcr")));
    EXPECT_GT(presenter.requests.size(), said);
    EXPECT_EQ(forms->PagePalette(1).GetColor(10), before.GetColor(12));

    // The print picture: the four pages two by two, as shown.
    const QImage sheet = menu.PrintPicture();
    ASSERT_EQ(sheet.size(), QSize(2 * 12 + 16, 2 * 8 + 16));
    EXPECT_EQ(sheet.pixel(0, 0), Rgb(before, 10));
    EXPECT_EQ(sheet.pixel(28, 0), Rgb(before, 12));
    EXPECT_EQ(sheet.pixel(1, 24), Rgb(before, 11));
    EXPECT_EQ(sheet.pixel(13, 0), qRgb(255, 255, 255));
    forms->close();
    menu.ExitForm();
}

} // namespace
