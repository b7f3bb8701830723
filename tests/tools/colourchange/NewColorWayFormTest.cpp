// The multi colour-way view on a real design window: its chips and the
// chosen colours, a run shown on the large image, kept colourways, zoom and
// scrolling, and the end of the mode leaving the design as it was.
#include "colour/ColorSelector.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"
#include "tools/colourchange/ComboForms.h"
#include "tools/colourchange/ComboMenu.h"
#include "tools/colourchange/NewColorWayForm.h"
#include "tools/colourchange/core/Colourway.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct NewColorWayTest : designwindowtest::TFixture<> {
    // A design of `width` x 8 whose pixel (x, y) is 10 + x % 3; entries 10,
    // 11, 12 are red, green and blue.
    TMainImageForm* Design(int width = 12)
    {
        TMainImageForm* w = NewDesign(8, width, 8);
        if (!w) return nullptr;
        TUnionBitmap* b = w->Bitmap();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < width; ++x) b->SetPixel(x, y, std::uint32_t(10 + x % 3));
        w->Palette->SetNormal(10, 255, 0, 0);
        w->Palette->SetNormal(11, 0, 255, 0);
        w->Palette->SetNormal(12, 0, 0, 255);
        w->Palette->SetUseColor(12);
        return w;
    }
    static QRgb Rgb(const TPalette& p, int i)
    {
        const std::uint32_t c = p.GetColor(i);
        return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    }
    // The colour the large image shows at design pixel (x, 0) at zoom 1 from the top left.
    static QRgb Shown(TNewColorWayForm* view, int x)
    {
        view->SvLayerImage->Repaint();
        return view->SvLayerImage->Picture().pixel(x, 0);
    }
    static TUsedColourChip* Chip(TNewColorWayForm* view, int code)
    {
        for (TUsedColourChip* c : view->ChipList)
            if (c->Code == code) return c;
        return nullptr;
    }
};

TEST_F(NewColorWayTest, ChosenChipsRunOnTheLargeImageAndKeptColourwaysComeBack)
{
    TMainImageForm* w = Design();
    ASSERT_NE(w, nullptr);
    const TPalette before = *w->Palette;
    TComboMenu menu;
    menu.InitForm();
    menu.rzbitbtnNewClick();
    TNewColorWayForm* view = menu.ColorWayView.get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(NewColorWayForm, view);
    EXPECT_EQ(menu.ComboForms.get(), nullptr);
    EXPECT_TRUE(menu.rzbitbtnNew->isChecked());
    EXPECT_FALSE(menu.rzbitbtnOld->isChecked());
    view->SvLayerImage->resize(40, 20);
    // A chip for each colour the design uses.
    ASSERT_NE(Chip(view, 10), nullptr);
    ASSERT_NE(Chip(view, 12), nullptr);
    EXPECT_EQ(Chip(view, 9), nullptr);
    EXPECT_EQ(Chip(view, 11)->ChipBrush.rgb(), Rgb(before, 11));
    EXPECT_EQ(Shown(view, 0), Rgb(before, 10));

    // Choosing: added and chosen for the combination; again: only the current one.
    menu.FGChange(10);
    menu.FGChange(11);
    EXPECT_EQ(view->CombineCount, 2);
    EXPECT_EQ(Chip(view, 10)->BackPen, QColor(Qt::black));
    menu.FGChange(10);
    EXPECT_EQ(view->CombineCount, 2);
    EXPECT_EQ(Chip(view, 10)->ChipPen, QColor(Qt::white));
    EXPECT_EQ(Chip(view, 11)->ChipPen, QColor(Qt::black));
    EXPECT_EQ(view->SelectedCodes(), (std::vector<std::uint8_t>{10, 11}));

    menu.rzbitbtnRunClick();
    EXPECT_TRUE(menu.rzbitbtnExit->isEnabled());
    EXPECT_EQ(view->PermutationTotal, 2);
    EXPECT_EQ(menu.Progress->maximum(), 2);
    EXPECT_EQ(menu.lPageTotal->text(), QStringLiteral("0/2"));
    // The second ordering exchanges red and green on the large image only.
    menu.Progress->setValue(2);
    EXPECT_EQ(menu.lPageTotal->text(), QStringLiteral("2/2"));
    EXPECT_EQ(Shown(view, 0), Rgb(before, 11));
    EXPECT_EQ(Shown(view, 1), Rgb(before, 10));
    EXPECT_EQ(Shown(view, 2), Rgb(before, 12));
    EXPECT_EQ(Chip(view, 10)->ChipBrush.rgb(), Rgb(before, 11));
    EXPECT_EQ(w->Palette->GetColor(10), before.GetColor(10));

    // Kept, then back to the design's colours, then the kept one shown again.
    view->SelectClick();
    ASSERT_EQ(view->SmallImages.size(), 1u);
    EXPECT_EQ(view->Colourways[0]->Picture.pixel(0, 0), Rgb(before, 11));
    view->RefreshClick();
    EXPECT_FALSE(menu.rzbitbtnExit->isEnabled());
    EXPECT_EQ(Shown(view, 0), Rgb(before, 10));
    view->SelectClick();
    view->SmallImageClick(0, false);
    EXPECT_EQ(view->SmallSelection, 0);
    EXPECT_EQ(Shown(view, 0), Rgb(before, 11));
    // Marked images go with Delete; the rest are numbered again.
    view->SmallImageClick(1, true);
    view->SmallImageClick(0, true);
    view->DeleteClick();
    ASSERT_EQ(view->SmallImages.size(), 1u);
    EXPECT_EQ(view->SmallImages[0]->Number, 1);
    EXPECT_EQ(view->Colourways[0]->Picture.pixel(0, 0), Rgb(before, 11));

    // A right press takes a chosen colour out of the combination.
    Chip(view, 11)->OnPress(Chip(view, 11), Qt::RightButton);
    EXPECT_EQ(view->CombineCount, 1);
    EXPECT_EQ(view->SelectedCodes(), (std::vector<std::uint8_t>{10}));

    // The end: the question answered OK; the design keeps every colour.
    presenter.answers = {platform::mrOk};
    ASSERT_TRUE(menu.ExitForm());
    EXPECT_EQ(menu.ColorWayView.get(), nullptr);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(w->Palette->GetColor(i), before.GetColor(i)) << i;
    EXPECT_EQ(w->Bitmap()->GetPixel(1, 1) & 0xFF, 11u);
}

TEST_F(NewColorWayTest, CancellingTheQuestionKeepsTheViewAndTheColorWayButtonLeavesIt)
{
    TMainImageForm* w = Design();
    ASSERT_NE(w, nullptr);
    TComboMenu menu;
    menu.InitForm();
    ASSERT_NE(menu.ComboForms.get(), nullptr);
    menu.rzbitbtnNewClick();
    ASSERT_NE(menu.ColorWayView.get(), nullptr);
    EXPECT_EQ(menu.ComboForms.get(), nullptr);
    menu.ColorWayView->show();
    presenter.answers = {platform::mrCancel};
    EXPECT_FALSE(menu.ExitForm());
    ASSERT_NE(menu.ColorWayView.get(), nullptr);
    presenter.requests.clear();
    presenter.answers = {platform::mrOk};
    menu.rzbitbtnOldClick();
    EXPECT_EQ(menu.ColorWayView.get(), nullptr);
    ASSERT_NE(menu.ComboForms.get(), nullptr);
    EXPECT_TRUE(menu.rzbitbtnOld->isChecked());
    EXPECT_FALSE(menu.rzbitbtnNew->isChecked());
    menu.ComboForms->close();
    EXPECT_TRUE(menu.ExitForm());
}

TEST_F(NewColorWayTest, ZoomStepsAndScrollRanges)
{
    TMainImageForm* w = Design(1000);
    ASSERT_NE(w, nullptr);
    TComboMenu menu;
    menu.InitForm();
    menu.rzbitbtnNewClick();
    TNewColorWayForm* view = menu.ColorWayView.get();
    ASSERT_NE(view, nullptr);
    view->Panel->setFixedSize(400, 300);
    view->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(view->Panel->width(), 400);
    view->ZoomChange(1, 1, nullptr);
    EXPECT_EQ(view->HorizScrollBar->maximum(), 600);
    EXPECT_EQ(view->HorizScrollBar->singleStep(), 60);
    EXPECT_EQ(view->HorizScrollBar->pageStep(), 120);
    EXPECT_EQ(view->VertiScrollBar->maximum(), 0);
    EXPECT_EQ(view->ZoomEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(view->ZoomTrackBar->value(), 8);
    // The hot keys come through the tool, one step of the ladder each.
    menu.ExecuteHotKey(QStringLiteral("ZoomIn"));
    EXPECT_EQ(view->ZoomEdit->text(), QStringLiteral("3/2"));
    EXPECT_EQ(view->ZoomTrackBar->value(), 9);
    for (int i = 0; i < 20; ++i) menu.ExecuteHotKey(QStringLiteral("ZoomIn"));
    EXPECT_EQ(view->ZoomEdit->text(), QStringLiteral("16"));
    EXPECT_EQ(view->SvLayerImage->ZoomIn, 16);
    view->ZoomTrackBar->setValue(0);
    EXPECT_EQ(view->ZoomEdit->text(), QStringLiteral("1/16"));
    menu.ExecuteHotKey(QStringLiteral("ZoomOut"));
    EXPECT_EQ(view->SvLayerImage->ZoomOut, 16);
    EXPECT_EQ(view->HorizScrollBar->maximum(), 0);

    // Keys and the wheel act on the box under the pointer.
    for (int i = 0; i < 40; ++i) view->SelectClick();
    QCoreApplication::processEvents();
    QScrollBar* column = view->ImageScrollBox->verticalScrollBar();
    ASSERT_GT(column->maximum(), 2 * TNewColorWayForm::kSmallImageStep);
    // The column showed the last one kept; back to the top.
    column->setValue(0);
    view->OverSmallImages = true;
    int key = 0x22;  // Page Down
    menu.ComboKeyDown(key, {});
    EXPECT_EQ(key, 0);
    EXPECT_EQ(column->value(), TNewColorWayForm::kSmallImageStep);
    menu.ComboMouseWheel({}, -120);
    EXPECT_EQ(column->value(), 2 * TNewColorWayForm::kSmallImageStep);
    key = 0x23;  // End
    menu.ComboKeyDown(key, {});
    EXPECT_EQ(column->value(), column->maximum());
    key = 0x41;
    menu.ComboKeyDown(key, {});
    EXPECT_EQ(key, 0x41);
    view->OverSmallImages = false;
    view->OverImage = true;
    view->ZoomChange(1, 1, nullptr);
    menu.ComboMouseWheel({}, -120);
    EXPECT_EQ(view->SvLayerImage->PositionY, 0);  // an image 8 rows high does not scroll
    view->DeleteAllClick();
    EXPECT_TRUE(view->SmallImages.empty());
    EXPECT_EQ(view->SmallSelection, -1);
    presenter.answers = {platform::mrOk};
    EXPECT_TRUE(menu.ExitForm());
}

TEST_F(NewColorWayTest, HueModeMovesTheChosenColoursOfTheViewOnly)
{
    TMainImageForm* w = Design();
    ASSERT_NE(w, nullptr);
    w->Palette->SetHLS(10, 100, 0.5, 0.8);
    w->Palette->SetHLS(11, 140, 0.5, 0.8);
    const TPalette before = *w->Palette;
    TComboMenu menu;
    menu.InitForm();
    menu.rzbitbtnNewClick();
    TNewColorWayForm* view = menu.ColorWayView.get();
    ASSERT_NE(view, nullptr);
    menu.FGChange(10);
    menu.FGChange(11);
    menu.sbHue->setChecked(true);
    // In hue mode a palette pick chooses nothing.
    menu.FGChange(12);
    EXPECT_EQ(menu.Selector->GetCount(), 2);
    menu.rzbitbtnRunClick();
    EXPECT_FALSE(menu.HuePanel->isHidden());
    EXPECT_NEAR(menu.comboseHue->value(), 120, 1);
    menu.comboseHue->setValue(menu.comboseHue->value() + 120);
    double h = 0, l = 0, s = 0;
    view->Palette()->GetHLS(10, h, l, s);
    EXPECT_NEAR(h, 220, 2);
    view->Palette()->GetHLS(12, h, l, s);
    EXPECT_NEAR(h, 240, 2);  // not chosen: blue as it was
    view->SvLayerImage->resize(20, 10);
    EXPECT_EQ(Shown(view, 0), Rgb(*view->Palette(), 10));
    EXPECT_NE(Shown(view, 0), Rgb(before, 10));
    for (int i = 0; i < 256; ++i) ASSERT_EQ(w->Palette->GetColor(i), before.GetColor(i)) << i;
    presenter.answers = {platform::mrOk};
    EXPECT_TRUE(menu.ExitForm());
}

} // namespace
