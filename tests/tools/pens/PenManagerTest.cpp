// The pen manager window on a real design window: a stroke of the free pen,
// the pen kinds' set-up, the size and shape controls, the colour spread's end
// colours and the pen buttons' help movie.
#include "tools/pens/PenManagerForm.h"
#include "tools/pens/PenManagerWidgets.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "controls/SvStretchImage.h"
#include "foundation/NumEdit.h"
#include "foundation/Tablet.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QFile>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QKeyEvent>
#include <QToolButton>

namespace {

struct TPenManagerTest : designwindowtest::TFixture<> {
    void SetUp() override {
        TFixture::SetUp();
        pens = std::make_unique<TPenManagerForm>();
        PenManagerForm = pens.get();
        PenManager() = pens.get();
        pens->show();
    }
    void TearDown() override {
        CloseWindows();
        PenManager() = nullptr;
        pens.reset();
        TFixture::TearDown();
    }
    // A design filled with one palette index (or colour), made active for the pens.
    TMainImageForm* Design(int bits, std::uint32_t fill) {
        TMainImageForm* w = NewDesign(bits, 80, 60);
        TUnionBitmap* b = w->Bitmap();
        b->BeginScanLine();
        for (int y = 0; y < b->Height; ++y) b->FillSpan(y, 0, b->Width, fill);
        b->EndScanLine();
        pens->InitPenForm(w);
        return w;
    }
    std::unique_ptr<TPenManagerForm> pens;
};

TEST_F(TPenManagerTest, AFreePenStrokePaintsTheDesignInOneUndoStep) {
    TMainImageForm* w = Design(8, 5);
    pens->PenSelectClick(pens->sbCrayon);  // through the pen painters, not the window's own line
    pens->Painter().CrayonDensity = 5;
    pens->SetPenSize(1);
    pens->SpecialMouseDown(mbLeft, 0, 10, 20);
    for (int x = 12; x <= 60; x += 2) pens->SpecialMouseMove(0, x, 20);
    pens->SpecialMouseUp(mbLeft, 0, 60, 20);
    int painted = 0;
    for (int x = 10; x <= 60; ++x) painted += w->Bitmap()->GetPixel(x, 20) == 0;  // the foreground index
    EXPECT_GT(painted, 35);
    EXPECT_EQ(w->Bitmap()->GetPixel(30, 30), 5u);
    ASSERT_TRUE(w->Undo);
    w->Undo->Undo(false);
    EXPECT_EQ(w->Bitmap()->GetPixel(30, 20), 5u);
}

// With the mirror view on, a stroke on the mirrored side paints at its
// mirror place in the design's own part (the mirror shows it where it was
// drawn); nothing is written on the mirrored side itself.
TEST_F(TPenManagerTest, AStrokeOnTheMirroredSidePaintsItsMirrorPlace) {
    TMainImageForm* w = Design(8, 5);
    ASSERT_TRUE(w->StartReflection(2, false, 1, 1, {0, 0, 80, 60}));
    pens->PenSelectClick(pens->sbCrayon);
    pens->Painter().CrayonDensity = 5;
    pens->SetPenSize(1);
    const int steps = w->Undo->Count();
    // The axis at x = 40: canvas x on the mirrored side is image x 80 - x.
    pens->SpecialMouseDown(mbLeft, 0, 50, 20);
    for (int x = 52; x <= 70; x += 2) pens->SpecialMouseMove(0, x, 20);
    pens->SpecialMouseUp(mbLeft, 0, 70, 20);
    int painted = 0;
    for (int x = 10; x <= 30; ++x) painted += w->Bitmap()->GetPixel(x, 20) != 5u;
    EXPECT_GT(painted, 10) << "the mirror place of the stroke is not painted";
    for (int x = 40; x < 80; ++x) ASSERT_EQ(w->Bitmap()->GetPixel(x, 20), 5u) << x;
    for (int x = 0; x < 10; ++x) ASSERT_EQ(w->Bitmap()->GetPixel(x, 20), 5u) << x;
    EXPECT_EQ(w->Undo->Count(), steps + 1) << "the stroke is one step";
    w->ResetReflection();
}

TEST_F(TPenManagerTest, AStrokeOutlivesItsDesignWindow) {
    Design(8, 5);
    pens->PenSelectClick(pens->sbCrayon);
    pens->SpecialMouseDown(mbLeft, 0, 10, 20);
    CloseWindows();  // the design goes while its rows are held
    MainImageForm = nullptr;
    pens->SpecialMouseMove(0, 30, 20);
    pens->SpecialMouseUp(mbLeft, 0, 30, 20);
    TMainImageForm* next = Design(8, 5);
    pens->SpecialMouseDown(mbLeft, 0, 10, 20);
    pens->SpecialMouseUp(mbLeft, 0, 10, 20);
    EXPECT_EQ(next->Bitmap()->ScanNest(), 0);
}

TEST_F(TPenManagerTest, KindsSetUpTheirPanelsAndTheWindow) {
    TMainImageForm* w = Design(8, 5);
    pens->ShowPanels(false);
    pens->PenSelectClick(pens->sbAirBrush);
    EXPECT_EQ(pens->Panels->currentWidget(), pens->AirBrushPanel);
    EXPECT_FALSE(pens->rzsePenSize->isEnabled());
    // The water pen on an 8-bit design falls back to the normal pen.
    pens->PenSelectClick(pens->sbWater);
    EXPECT_EQ(pens->PenKind(), pkNormal);
    EXPECT_FALSE(pens->sbWater->isEnabled());
    // The mask pen makes the display mask once and switches mask mode on.
    pens->PenSelectClick(pens->sbMask);
    TUnionBitmap* mask = w->iMainImage->Mask.get();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(w->MaskMode);
    pens->PenSelectClick(pens->sbMask);
    EXPECT_EQ(w->iMainImage->Mask.get(), mask);
    pens->SpecialMouseDown(mbLeft, 0, 40, 30);
    pens->SpecialMouseUp(mbLeft, 0, 40, 30);
    EXPECT_EQ(mask->GetPixel(40, 30), 0x0Fu);
    EXPECT_EQ(w->Bitmap()->GetPixel(40, 30), 5u);  // the mask pen leaves the design alone
    // Starting pen painting returns to the normal pen with the panels closed.
    pens->InitPenForm(w);
    EXPECT_EQ(pens->PenKind(), pkNormal);
    EXPECT_EQ(pens->sbBtnUp->arrowType(), Qt::DownArrow);  // the strip button offers to open them
    EXPECT_TRUE(pens->Panels->isHidden());
}

TEST_F(TPenManagerTest, MaskButtonsReverseAndClearTheMask) {
    TMainImageForm* w = Design(24, 0x102030);
    pens->PenSelectClick(pens->sbMask);
    TUnionBitmap* mask = w->iMainImage->Mask.get();
    ASSERT_NE(mask, nullptr);
    mask->SetPixel(3, 4, 1);
    pens->rzbitbtnReverseClick();
    EXPECT_EQ(mask->GetPixel(3, 4), 0u);
    EXPECT_EQ(mask->GetPixel(50, 40), 1u);
    pens->rzbitbtnReverseClick();
    EXPECT_EQ(mask->GetPixel(3, 4), 1u);
    EXPECT_EQ(mask->GetPixel(50, 40), 0u);
    pens->rzbitbtnDelAllClick();
    EXPECT_EQ(mask->GetPixel(3, 4), 0u);
    // The mask pen's fill marks the connected unmarked area from the press.
    pens->rzrbFill->setChecked(true);
    pens->SpecialMouseDown(mbLeft, 0, 10, 10);
    pens->SpecialMouseUp(mbLeft, 0, 10, 10);
    EXPECT_EQ(mask->GetPixel(70, 50), 1u);
}

TEST_F(TPenManagerTest, SizeAndShapeControlsSetThePen) {
    Design(24, 0x102030);
    pens->rzsePenSize->setValue(0);
    EXPECT_EQ(pens->PenObject().Width, 1);
    pens->rzsePenSize->setValue(51);
    EXPECT_EQ(pens->PenObject().Width, 50);
    EXPECT_EQ(pens->tbDiameter->value(), 50);
    pens->tbDiameter->setValue(20);
    EXPECT_EQ(pens->rzsePenSize->value(), 20);
    pens->PenShapeToggle();
    EXPECT_EQ(pens->PenShape(), 1);
    pens->PenShapeToggle();
    EXPECT_EQ(pens->PenShape(), 0);
    // The size keys change the spray size while the airbrush is current.
    pens->PenSelectClick(pens->sbAirBrush);
    pens->SetPenSize(120);
    EXPECT_EQ(pens->seSpraySize->value(), 120);
    EXPECT_EQ(pens->rzsePenSize->value(), 20);
}

TEST_F(TPenManagerTest, ChosenColoursFillTheSpreadEndsInTurn) {
    TMainImageForm* w = Design(8, 5);
    pens->ShowPanels(false);  // opening the panels checks the spread box and starts collecting ends
    EXPECT_TRUE(pens->rzckColorSpread->isChecked());
    for (int index : {3, 4, 6}) pens->SelectColor(index);
    EXPECT_EQ(pens->Painter().SpreadFirst, 6);
    EXPECT_EQ(pens->Painter().SpreadSecond, 4);
    // Unchecking builds the gradation into the palette.
    const int used = w->Palette->GetUseColor();
    pens->rzckColorSpread->setChecked(false);
    EXPECT_TRUE(pens->Painter().SpreadBuilt);
    EXPECT_EQ(w->Palette->GetUseColor(), used + 2);
    std::uint8_t first = 0, second = 0;
    EXPECT_TRUE(pens->GetPenSpread(first, second));
    EXPECT_EQ(first, used + 1);
}

// The colour options end when the option panels close, whatever pen is
// current: a spread still waiting for its two colours, left on, would keep a
// later crayon or bristle stroke from painting. A spread already running (its
// box unchecked) goes on, and the strokes take its colours.
TEST_F(TPenManagerTest, ClosingThePanelsEndsAWaitingSpreadWhateverPenIsCurrent) {
    struct TCase {
        QToolButton* TPenManagerForm::*current;
        bool running;
    };
    const TCase cases[] = {
        {&TPenManagerForm::sbNormal, false}, {&TPenManagerForm::sbMask, false},
        {&TPenManagerForm::sbAirBrush, false}, {&TPenManagerForm::sbMask, true},
    };
    for (const TCase& c : cases) {
        TMainImageForm* w = Design(8, 5);
        SCOPED_TRACE((pens.get()->*c.current)->objectName().toStdString() + (c.running ? " running" : " waiting"));
        pens->ShowPanels(false);
        ASSERT_TRUE(pens->Painter().SpreadOn);  // waiting for its ends
        pens->SelectColor(3);
        pens->SelectColor(4);
        if (c.running)
            pens->rzckColorSpread->setChecked(false);
        (pens.get()->*c.current)->click();
        pens->sbBtnUp->click();
        ASSERT_TRUE(pens->Panels->isHidden());
        EXPECT_EQ(pens->Painter().SpreadOn, c.running);
        EXPECT_EQ(pens->rzckColorSpread->isChecked(), !c.running) << "the box reads checked: spread off";
        std::uint8_t first = 0, second = 0;
        EXPECT_FALSE(pens->GetPenSpread(first, second)) << "no colour option is in force";
        const TPenPainter& p = pens->Painter();
        const auto ours = [&](std::uint32_t v) { return c.running ? v >= p.SpreadFirst && v <= p.SpreadSecond : v == 0; };
        for (QToolButton* pen : {pens->sbCrayon, pens->sbScratch}) {
            pen->click();
            pens->Painter().CrayonDensity = 5;
            const int y = pen == pens->sbCrayon ? 20 : 40;
            pens->SpecialMouseDown(mbLeft, 0, 10, y);
            for (int x = 12; x <= 60; x += 2) pens->SpecialMouseMove(0, x, y);
            pens->SpecialMouseUp(mbLeft, 0, 60, y);
            int painted = 0;
            for (int yy = y - 8; yy <= y + 8; ++yy)
                for (int x = 10; x <= 60; ++x) painted += ours(w->Bitmap()->GetPixel(x, yy));
            EXPECT_GT(painted, 20) << pen->objectName().toStdString();
        }
        CloseWindows();
    }
}

// The special-pen button shows which of its pop-up's pens it stands for, and
// a click on it repeats that pen; closing the panels leaves the kasuri pen
// for the plain scratch pen.
TEST_F(TPenManagerTest, TheSpecialPenButtonShowsAndRepeatsItsLastItem) {
    Design(24, 0x102030);
    const auto item = [&](const char* name) {
        for (QAction* a : pens->PopupPen->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return static_cast<QAction*>(nullptr);
    };
    EXPECT_EQ(pens->sbScratch->text(), QStringLiteral("S"));
    item("subKasuriItem")->trigger();
    EXPECT_EQ(pens->PenKind(), pkKasuri);
    EXPECT_EQ(pens->sbScratch->text(), QStringLiteral("K"));
    pens->sbNormal->click();
    pens->sbScratch->click();
    EXPECT_EQ(pens->PenKind(), pkKasuri) << "the click did not repeat the kasuri item";
    pens->sbBtnUp->click();  // the kasuri dialog's panel closes
    EXPECT_EQ(pens->PenKind(), pkScratch);
    item("subScratchItem")->trigger();
    EXPECT_EQ(pens->PenKind(), pkSubScratch);
    EXPECT_EQ(pens->sbScratch->text(), QStringLiteral("S"));
}

TEST_F(TPenManagerTest, TheColourBarsBoundaryMovesTheAirColoursShares) {
    TMainImageForm* w = Design(8, 5);
    pens->PenSelectClick(pens->sbAirBrush);
    pens->rbMulti->setChecked(true);
    pens->rbSingleClick();
    pens->SelectColor(3);
    pens->SelectColor(4);
    TPenPainter& p = pens->Painter();
    ASSERT_EQ(p.AirColors.size(), 2u);
    EXPECT_EQ(pens->ColorBarBounds[1], pens->Image2->width() / 2);
    // A click selects the nearer boundary of the colour under it: near the
    // bar's left end that is no inner boundary, and the track bar moves nothing.
    const auto press = [&](int x) {
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(x, 10), QPointF(x, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pens->Image2, &click);
    };
    press(10);
    EXPECT_EQ(pens->SelectedBound, 0);
    EXPECT_EQ(pens->tbColorBar->value(), 0);
    pens->tbColorBar->setValue(20);
    EXPECT_EQ(p.AirColors[0].Rate, 50);
    // Right of the first colour's middle: the boundary after it.
    press(pens->ColorBarBounds[1] - 10);
    EXPECT_EQ(pens->SelectedBound, 1);
    EXPECT_EQ(pens->tbColorBar->value(), 50);
    // The selected boundary's marker: the columns either side in the inverse of
    // the colour on that side, the boundary's own column untouched.
    const auto inverse = [&](int index) {
        const std::uint32_t c = w->Palette->GetColor(index);
        return qRgb(255 - int(c & 0xFF), 255 - int((c >> 8) & 0xFF), 255 - int((c >> 16) & 0xFF));
    };
    const auto colour = [&](int index) {
        const std::uint32_t c = w->Palette->GetColor(index);
        return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    };
    const int b = pens->ColorBarBounds[1];
    for (int y : {1, 14, 27}) {  // rows 0 and 28 carry the frame
        EXPECT_EQ(pens->Image2->Picture.pixel(b - 1, y), inverse(3)) << y;
        EXPECT_EQ(pens->Image2->Picture.pixel(b, y), colour(4)) << y;
        EXPECT_EQ(pens->Image2->Picture.pixel(b + 1, y), inverse(4)) << y;
        EXPECT_EQ(pens->Image2->Picture.pixel(b - 2, y), colour(3)) << y;
    }
    pens->tbColorBar->setValue(30);
    EXPECT_EQ(p.AirColors[0].Rate, 30);
    EXPECT_EQ(p.AirColors[1].Rate, 70);
    // Typing a share for the clicked colour fixes it; the other takes the rest.
    pens->edPercent->setValue(80);
    emit pens->edPercent->editingFinished();
    EXPECT_EQ(p.AirColors[0].Rate, 80);
    EXPECT_EQ(p.AirColors[1].Rate, 20);
    // Reset, the bar's third pop-up command: the same colours, shared equally,
    // no boundary selected.
    pens->Image2->findChild<QMenu*>()->actions().at(2)->trigger();
    ASSERT_EQ(p.AirColors.size(), 2u);
    EXPECT_EQ(p.AirColors[0].ColorIndex, 3);
    EXPECT_EQ(p.AirColors[0].Rate, 50);
    EXPECT_FALSE(p.AirColors[0].Fixed);
    EXPECT_EQ(pens->SelectedBound, 0);
    EXPECT_EQ(pens->tbColorBar->value(), 0);
}

TEST_F(TPenManagerTest, WaterSlidersPopUpUnderTheirNumberBoxes) {
    Design(24, 0x808080);
    pens->ShowPanels(false);
    pens->PenSelectClick(pens->sbWater);
    pens->SetWaterFunction(1);
    EXPECT_FALSE(pens->rzpnColor->isVisible());
    pens->rzmtbColor->click();
    ASSERT_TRUE(pens->rzpnColor->isVisible());
    EXPECT_EQ(pens->rzpnColor->pos(), pens->rznumedColor->mapTo(pens.get(), QPoint(0, pens->rznumedColor->height() + 1)));
    pens->trbColor->setValue(40);
    EXPECT_DOUBLE_EQ(pens->Painter().WaterColor[1], 0.4);
    EXPECT_EQ(pens->rznumedColor->value(), 40);
    // The effect's panel opens right-aligned under its box and closes the colour's.
    pens->rzmtbEffect->click();
    EXPECT_FALSE(pens->rzpnColor->isVisible());
    ASSERT_TRUE(pens->rzpnEffect->isVisible());
    const QPoint under = pens->rznumedEffect->mapTo(pens.get(), QPoint(pens->rznumedEffect->width(), pens->rznumedEffect->height() + 1));
    EXPECT_EQ(pens->rzpnEffect->geometry().right() + 1, std::max(under.x(), pens->rzpnEffect->width()));
    EXPECT_EQ(pens->rzpnEffect->y(), under.y());
    pens->trbEffect->setValue(25);
    EXPECT_DOUBLE_EQ(pens->Painter().WaterEffect[1], 0.25);
    pens->rzmtbEffect->click();  // a second click closes it
    EXPECT_FALSE(pens->rzpnEffect->isVisible());
    pens->rzmtbColor->click();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pens->WaterPanel, &press);  // a click on the panel closes both
    EXPECT_FALSE(pens->rzpnColor->isVisible());
    // Avg hides the colour's controls.
    pens->SetWaterFunction(4);
    EXPECT_TRUE(pens->rzmtbColor->isHidden());
}

TEST_F(TPenManagerTest, WaterOnAnEmptyLayerTakesThePictureUnderIt) {
    TMainImageForm* w = Design(24, 0x204080);
    RGBQUAD table[256];
    w->Palette->GetRGBQuads(table, 256);
    ASSERT_TRUE(w->iMainImage->AddLayer("top", 80, 60, 24, 0x00FFFFFF, table));
    pens->InitPenForm(w);
    TUnionBitmap* empty = w->iMainImage->CurrentMask;
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->GetPixel(40, 30), 0u);  // nothing painted on the top layer yet
    pens->PenSelectClick(pens->sbWater);
    EXPECT_EQ(w->iMainImage->IsBackGround(), 1);  // the water pen asks for the composite
    pens->SetWaterFunction(0);
    pens->SetPenSize(10);
    pens->SpecialMouseDown(mbLeft, 0, 20, 30);
    pens->SpecialMouseMove(0, 60, 30);
    pens->SpecialMouseUp(mbLeft, 0, 60, 30);
    // The stroke's pixels join the layer with the picture under it, pulled
    // towards the water colour; the layer's white does not show.
    EXPECT_EQ(empty->GetPixel(40, 30), 0u);
    const std::uint32_t v = w->Bitmap()->GetPixel(40, 30);
    EXPECT_LE(v & 0xFF, 0x80u);
    EXPECT_LE((v >> 16) & 0xFF, 0x20u);
    EXPECT_NE(empty->GetPixel(40, 5), 0u);  // away from the stroke the layer stays empty
    // Any other pen lets the composite go.
    pens->PenSelectClick(pens->sbNormal);
    EXPECT_EQ(w->iMainImage->IsBackGround(), -1);
}

TEST_F(TPenManagerTest, AnAvgWaterStrokeReleasesTheSelection) {
    Design(24, 0x808080);
    int released = 0;
    pens->SetSelectionRelease([&] { ++released; });
    pens->PenSelectClick(pens->sbWater);
    pens->SetWaterFunction(4);
    pens->SpecialMouseDown(mbLeft, 0, 20, 30);
    pens->SpecialMouseMove(0, 50, 30);
    EXPECT_EQ(released, 0);
    pens->SpecialMouseUp(mbLeft, 0, 50, 30);
    EXPECT_EQ(released, 1);
    pens->SetWaterFunction(0);  // the other functions keep it
    pens->SpecialMouseDown(mbLeft, 0, 20, 30);
    pens->SpecialMouseUp(mbLeft, 0, 20, 30);
    EXPECT_EQ(released, 1);
}

void Type(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &key);
    }
}

void PressEnter(QWidget* box) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(box, &key);
}

TEST_F(TPenManagerTest, TheGradeBoxHoldsItsRangeAndIsOutOfReachOfABuiltSpread) {
    Design(8, 5);
    pens->ShowPanels(false);
    TNumEdit* grade = pens->numedEGrade;
    // Typed, then Enter: a value past either end of 2 .. 70 goes back to that end;
    // the spread takes the whole part.
    struct Typed { const char* text; const char* shown; int steps; };
    for (const Typed& t : {Typed{"80", "70", 70}, Typed{"2.7", "2.7", 2}, Typed{"1", "2", 2}, Typed{"12", "12", 12}}) {
        grade->selectAll();
        Type(grade, QString::fromLatin1(t.text));
        PressEnter(grade);
        EXPECT_EQ(grade->text(), QString::fromLatin1(t.shown)) << t.text;
        EXPECT_EQ(pens->Painter().SpreadGrade, t.steps) << t.text;
    }
    // A click selects the text for typing over it, but not once the spread is built.
    const auto press = [grade] {
        grade->deselect();
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(grade, &click);
        return grade->selectedText();
    };
    EXPECT_EQ(press(), QStringLiteral("12"));
    pens->Painter().SpreadBuilt = true;
    EXPECT_EQ(press(), QString());
}

TEST_F(TPenManagerTest, PatternModeShowsTheSelectedPictureUnderThePreview) {
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        TMainImageForm* w = Design(bits, bits == 8 ? 5 : 0x808080);
        // Left of column 30 one colour, from it another, within the rows of the selection.
        const std::uint32_t left = bits == 8 ? 3 : 0x0000C8, right = bits == 8 ? 4 : 0xC80000;
        TUnionBitmap* b = w->Bitmap();
        b->BeginScanLine();
        for (int y = 10; y < 30; ++y) {
            b->FillSpan(y, 10, 20, left);
            b->FillSpan(y, 30, 20, right);
        }
        b->EndScanLine();
        w->WorkArea->SetRectangle({10, 10, 40, 20});
        ASSERT_TRUE(w->HasSelection());
        pens->PenSelectClick(pens->sbAirBrush);
        pens->rbPattern->setChecked(true);
        pens->rbSingleClick();
        EXPECT_FALSE(pens->Image1->isHidden());
        EXPECT_TRUE(pens->Image3->isHidden());
        const auto& area = w->WorkArea->Bounds;
        ASSERT_EQ(pens->Image1->Bitmap->Width, area.right - area.left);
        ASSERT_EQ(pens->Image1->Bitmap->Height, area.bottom - area.top);
        const auto rgb = [&](std::uint32_t v) {
            const std::uint32_t c = bits == 8 ? w->Palette->GetColor(int(v)) : v;
            return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        };
        // The picture stretched over the preview: its left edge the left colour, its right edge the right one.
        const QImage& shown = pens->Image1->Picture();
        EXPECT_EQ(shown.pixel(1, 20), rgb(left));
        EXPECT_EQ(shown.pixel(shown.width() - 2, 20), rgb(right));
        // Back to one colour: the spray's own preview again.
        pens->rbSingle->setChecked(true);
        pens->rbSingleClick();
        EXPECT_TRUE(pens->Image1->isHidden());
        EXPECT_FALSE(pens->Image3->isHidden());
        CloseWindows();
    }
}

TEST_F(TPenManagerTest, HelpMoviesOpenOnlyAUserConfiguredFile) {
    QStringList opened;
    pens->OpenMovie = [&](const QString& movie) {
        opened << movie;
        return true;
    };
    pens->sbNormalMouseDown(pens->sbNormal, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_TRUE(opened.isEmpty());
    const QString folder = dir.path();
    QDir().mkpath(folder + "/Drapesmith");
    QFile movie(folder + "/Drapesmith/pen2.scm");
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
    movie.close();
    platform::TRegIniFile(ProductKey, platform::THive::CurrentUser)
        .WriteString(QStringLiteral("Directory"), QStringLiteral("screencam"), folder);
    pens->sbNormalMouseDown(pens->sbNormal, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(opened.isEmpty());
    pens->sbNormalMouseDown(pens->sbNormal, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(opened, QStringList{folder + "/Drapesmith/pen2.scm"});
}

} // namespace

namespace {

TEST(TabletPressure, AMouseGivesFullPressureAndATouchingPenItsOwn) {
    TTabletPressure pressure;
    EXPECT_EQ(pressure.MaxPressure(), 1);  // no tablet
    EXPECT_EQ(pressure.Pressure(), 1);
    TTablet tablet;
    ASSERT_TRUE(tablet.OpenContext(nullptr, QString(), true));
    Tablet = &tablet;
    tablet.Pressure = 100;
    EXPECT_EQ(pressure.Pressure(), TTablet::DeviceMaxPressure);  // the pen is up: a mouse stroke
    TTabletPacket packet;
    packet.Cursor = 1;
    packet.Buttons = 1;
    packet.Pressure = 300;
    tablet.ReadPacket(packet);
    EXPECT_EQ(pressure.Pressure(), 300);
    TPenObject pen(&pressure);
    pen.SetWidth(11);
    pen.Pressure = true;
    EXPECT_EQ(pen.GetCurrentWidth(), 1 + 10 * 300 / TTablet::DeviceMaxPressure);
    tablet.MaxPressure = 0;  // a tablet without pressure data presses fully
    EXPECT_EQ(pen.GetCurrentWidth(), 11);
    Tablet = nullptr;
}

// The window keeps its narrow fixed width; its labels must still show whole.
TEST_F(TPenManagerTest, TheDiameterLabelShowsItsWholeText) {
    pens->adjustSize();
    auto* label = pens->findChild<QLabel*>(QStringLiteral("lbDiameter"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Master Diameter"));
    EXPECT_GE(label->width(), label->sizeHint().width());
}

// Every pen kind's panel, open: each label, check box, radio and text button
// is as wide as its whole text and lies inside the window.
TEST_F(TPenManagerTest, EveryPanelShowsItsTextsWholeInsideTheWindow) {
    // The window with the delivered English texts, as the program shows it.
    const QString kept = BinDir;
    BinDir = qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + QStringLiteral("/data");
    ASSERT_TRUE(QFile::exists(BinDir + QStringLiteral("/English.tdw")));
    LoadProgramTexts(CommonStrings(), QStringLiteral("Common"));
    pens = std::make_unique<TPenManagerForm>();
    PenManagerForm = pens.get();
    PenManager() = pens.get();
    pens->show();
    BinDir = kept;
    CommonStrings().LoadSection(QString(), QString(), QString());  // empty again, as the other tests have it
    ASSERT_EQ(pens->rbSingle->toolTip(), QStringLiteral("Single colour"));
    Design(24, 0x808080);
    pens->ShowPanels(false);
    const auto check = [this](const QString& kind) {
        pens->adjustSize();
        QApplication::processEvents();
        int texts = 0;
        for (QWidget* w : pens->findChildren<QWidget*>()) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            if (text.isEmpty() || !w->isVisibleTo(pens.get()))
                continue;
            ++texts;
            EXPECT_GE(w->width(), w->sizeHint().width()) << kind.toStdString() << ": " << text.toStdString();
            const QRect place(w->mapTo(pens.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(pens->rect().contains(place)) << kind.toStdString() << ": " << text.toStdString();
        }
        EXPECT_GT(texts, 8) << kind.toStdString();
    };
    for (QToolButton* kind : {pens->sbNormal, pens->sbAirBrush, pens->sbCrayon, pens->sbWater, pens->sbScratch, pens->sbMask}) {
        pens->PenSelectClick(kind);
        check(kind->toolTip());
    }
    pens->PopupPen->actions().at(1)->trigger();  // the kasuri pen's dialog
    check(QStringLiteral("Kasuri"));
}

} // namespace
