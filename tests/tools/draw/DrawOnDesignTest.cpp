// The drawing tool on a real design window with the pen manager: shapes whose
// undo step is refused, the colour spread kept by a figure's points, the
// square fill while the mirror view shows, and sizes typed into the edits.
#include "tools/draw/DrawForm.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/NumEdit.h"
#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"
#include "tools/pens/PenManagerForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

struct DrawOnDesign : designwindowtest::TFixture<> {
    void SetUp() override {
        TFixture::SetUp();
        TDrawForm::SettingsFolder() = dir.path();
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
        TDrawForm::SettingsFolder().clear();
        TFixture::TearDown();
    }
    // An 8-bit design of one index with the tool started on it.
    TMainImageForm* Start(int width, int height, std::uint32_t fill) {
        TMainImageForm* w = NewDesign(8, width, height);
        TUnionBitmap* b = w->Bitmap();
        b->BeginScanLine();
        for (int y = 0; y < b->Height; ++y) b->FillSpan(y, 0, b->Width, fill);
        b->EndScanLine();
        pens->InitPenForm(w);
        form = std::make_unique<TDrawForm>();
        form->InitForm();
        return w;
    }
    static std::vector<std::uint32_t> Pixels(TMainImageForm* w) {
        std::vector<std::uint32_t> all;
        for (int y = 0; y < w->Bitmap()->Height; ++y)
            for (int x = 0; x < w->Bitmap()->Width; ++x) all.push_back(w->Bitmap()->GetPixel(x, y));
        return all;
    }
    // Keys into an edit as the window receives them (its whole text selected
    // first, as a click into it does), without Return.
    static void Type(TNumEdit* edit, const QString& keys) {
        edit->selectAll();
        for (const QChar c : keys) {
            const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c == '.' ? int(Qt::Key_Period) : int(c.toUpper().unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    std::unique_ptr<TPenManagerForm> pens;
    std::unique_ptr<TDrawForm> form;
};

TEST_F(DrawOnDesign, AShapeWhoseUndoStepIsRefusedDrawsNothingAndSaysSo) {
    struct TCase {
        const char* name;
        int tag;  // the pop-up's shape
        std::vector<QPoint> presses;
    };
    const TCase cases[] = {
        {"line", 1, {{5, 5}, {50, 30}}},
        {"curve", 2, {{5, 30}, {50, 30}, {28, 5}}},
        {"rectangle", 3, {{5, 5}, {50, 30}}},
        {"square", 4, {{5, 5}, {30, 30}}},
        {"ellipse", 5, {{30, 20}, {45, 30}}},
        {"circle", 6, {{30, 20}, {40, 30}}},
        {"outline", 7, {{30, 20}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMainImageForm* w = Start(60, 40, 5);
        TUnionBitmap* b = w->Bitmap();
        b->BeginScanLine();
        for (int y = 10; y < 30; ++y) b->FillSpan(y, 20, 20, 7);  // a block for the outline to trace
        b->EndScanLine();
        const auto before = Pixels(w);
        form->PaletteMenuCommand(QString(), c.tag);
        presenter.requests.clear();
        std::unique_ptr<TUndo> undo = std::move(w->Undo);  // no step can be opened
        for (const QPoint p : c.presses) form->DrawMouseDown(p.x(), p.y());
        w->Undo = std::move(undo);
        EXPECT_TRUE(Pixels(w) == before) << "a pixel changed without its step";
        EXPECT_FALSE(presenter.requests.empty()) << "the refusal was not reported";
        // With its step the same presses draw, and say nothing.
        presenter.requests.clear();
        form->DrawState = 0;
        for (const QPoint p : c.presses) form->DrawMouseDown(p.x(), p.y());
        EXPECT_FALSE(Pixels(w) == before) << "nothing drawn with the step there";
        EXPECT_TRUE(presenter.requests.empty()) << presenter.requests.front().text.toStdString();
        form->ExitForm();
        form.reset();
        CloseWindows();
    }
}

TEST_F(DrawOnDesign, ATaperedFigureKeepsItsColourSpreadForDeletePoint) {
    TMainImageForm* w = Start(80, 50, 200);
    TPenPainter& painter = pens->Painter();
    painter.SpreadOn = true;
    painter.SpreadFirst = 10, painter.SpreadSecond = 40;
    pens->numedEGrade->SetValue(7);
    form->PaletteMenuCommand(QString(), 1);
    form->rzcbPressure->setChecked(true);
    form->TaperLabelClick();
    form->mnitmSeparateClick(form->mnitmContinuous);
    ASSERT_EQ(form->LineMode, 1);
    for (const QPoint p : {QPoint(5, 10), QPoint(70, 10), QPoint(70, 45)}) form->DrawMouseDown(p.x(), p.y());
    ASSERT_EQ(form->PointList->size(), 3u);
    const TBackupPointData& kept = (*form->PointList)[1];
    EXPECT_TRUE(kept.SpreadPoint());
    EXPECT_EQ(kept.FirstColor, 10);
    EXPECT_EQ(kept.SecondColor, 40);
    EXPECT_EQ(kept.Grade, 7);
    // The pen manager moves on; taking back the last point draws the first
    // segment again with the spread it was drawn with.
    painter.SpreadOn = false;
    painter.SpreadFirst = painter.SpreadSecond = 1;
    form->rzbtDeleteClick();
    EXPECT_TRUE(painter.SpreadOn);
    EXPECT_EQ(painter.SpreadFirst, 10);
    EXPECT_EQ(painter.SpreadSecond, 40);
    EXPECT_EQ(painter.SpreadGrade, 7);
    EXPECT_FALSE(pens->rzckColorSpread->isChecked()) << "the box reads checked: spread off";
    const std::uint32_t start = w->Bitmap()->GetPixel(6, 10), end = w->Bitmap()->GetPixel(68, 10);
    EXPECT_TRUE(start >= 10 && start <= 40) << start;
    EXPECT_TRUE(end >= 10 && end <= 40) << end;
    EXPECT_LT(start, end) << "the spread runs from the first colour to the second";
    EXPECT_EQ(w->Bitmap()->GetPixel(70, 40), 200u) << "the taken-back segment is gone";
    form->ExitForm();
}

// An open drawing tool follows the pen manager: the spread switched on
// starts its continuous run again as a new run of one point.
TEST_F(DrawOnDesign, TheToolFollowsTheSpreadSwitch) {
    Start(80, 50, 200);
    form->PaletteMenuCommand(QString(), 1);
    form->mnitmSeparateClick(form->mnitmContinuous);
    for (const QPoint p : {QPoint(5, 10), QPoint(70, 10), QPoint(70, 45)}) form->DrawMouseDown(p.x(), p.y());
    ASSERT_EQ(form->PointList->size(), 3u);
    pens->ShowPanels(false);
    pens->SelectColor(10);  // the spread's two ends
    pens->SelectColor(40);
    pens->rzckColorSpread->setChecked(false);  // the box reads checked: spread off
    ASSERT_TRUE(pens->Painter().SpreadOn);
    // The new run starts where the run goes on from: the end of its last
    // segment, which the tool holds as its first point.
    ASSERT_EQ(form->PointList->size(), 1u);
    EXPECT_EQ(QPoint((*form->PointList)[0].X, (*form->PointList)[0].Y), QPoint(70, 45));
    EXPECT_EQ(form->P1, QPoint(70, 45));
    // Its next segment runs on from there.
    form->DrawMouseDown(10, 45);
    ASSERT_EQ(form->PointList->size(), 2u);
    EXPECT_NE(form->Window()->Bitmap()->GetPixel(40, 45), 200u);
    // A second switch on without a switch off in between restarts nothing.
    pens->rzckColorSpread->setChecked(true);
    pens->rzckColorSpread->setChecked(false);
    EXPECT_EQ(form->PointList->size(), 2u);
    form->ExitForm();
}

// A new pen size reaches the taper's start size while that box shows, and a
// new pen kind enters the line or curve under way again with the new pen; a
// closed shape under way is left alone.
TEST_F(DrawOnDesign, TheToolFollowsThePenSizeAndKind) {
    Start(80, 50, 200);
    form->show();
    form->PaletteMenuCommand(QString(), 1);
    const int size = form->StartSize->value();
    pens->tbDiameter->setValue(size + 7);  // the track bar moves the size box
    EXPECT_EQ(form->StartSize->value(), size) << "the start size is hidden without the taper";
    form->rzcbPressure->click();
    ASSERT_TRUE(form->StartSize->isVisible());
    pens->tbDiameter->setValue(size + 9);
    EXPECT_EQ(form->StartSize->value(), size + 9);
    pens->rzsePenSize->setValue(80);  // held at 50
    EXPECT_EQ(form->StartSize->value(), 50);
    form->rzcbPressure->click();

    form->DrawMouseDown(5, 10);
    ASSERT_EQ(form->DrawState, 1);
    pens->sbCrayon->click();
    EXPECT_EQ(form->DrawState, 0) << "the line under way was not entered again";
    form->PaletteMenuCommand(QString(), 2);
    form->DrawMouseDown(5, 10);
    form->DrawMouseDown(60, 10);
    ASSERT_EQ(form->DrawState, 2);
    form->CurveStart = false;
    pens->sbScratch->click();  // the special-pen button repeats its pop-up item
    EXPECT_EQ(pens->PenKind(), pkSubScratch);
    EXPECT_EQ(form->DrawState, 0) << "the curve under way was not entered again";
    EXPECT_TRUE(form->CurveStart);
    form->PaletteMenuCommand(QString(), 3);
    form->DrawMouseDown(5, 10);
    ASSERT_EQ(form->DrawState, 1);
    pens->sbNormal->click();
    EXPECT_EQ(form->DrawState, 1) << "the rectangle under way was dropped";
    form->ExitForm();
}

// Closing the pen manager's option panels ends the colour options, whatever
// pen is current then: the tool, which ignores presses while a colour option
// other than the spread is in force, draws again.
TEST_F(DrawOnDesign, TheToolDrawsAgainOnceThePensOptionPanelsClose) {
    for (QToolButton* TPenManagerForm::*current : {&TPenManagerForm::sbNormal, &TPenManagerForm::sbAirBrush}) {
        TMainImageForm* w = Start(80, 50, 200);
        pens->ShowPanels(false);
        pens->SelectColor(10);
        pens->SelectColor(40);
        pens->rzckColorSpread->setChecked(false);  // the spread on ...
        pens->rzckColorSpread->setChecked(true);   // ... and off again: presses are ignored
        form->DrawMouseDown(5, 10);
        form->DrawMouseDown(70, 10);
        EXPECT_EQ(w->Bitmap()->GetPixel(40, 10), 200u);
        (pens.get()->*current)->click();
        pens->sbBtnUp->click();
        ASSERT_TRUE(pens->Panels->isHidden());
        form->DrawState = 0;
        form->DrawMouseDown(5, 30);
        form->DrawMouseDown(70, 30);
        EXPECT_NE(w->Bitmap()->GetPixel(40, 30), 200u) << (pens.get()->*current)->objectName().toStdString();
        form->ExitForm();
        form.reset();
        CloseWindows();
    }
}

TEST_F(DrawOnDesign, MirroredSquareFillReachesTheAxisWhereTheSquareIsCut) {
    TMainImageForm* w = Start(40, 30, 5);
    pens->SetPenSize(5);
    ASSERT_TRUE(w->StartReflection(2, false, 1, 1, {0, 0, 40, 30}));
    ASSERT_EQ(w->Reflection->WorkRect, (TRect{0, 0, 20, 30}));
    // Canvas (8, 8)-(26, 26): the right side lies beyond the axis at 20.
    form->FillSquare(8, 8, 26, 26, 0x01000009u);
    TUnionBitmap* b = w->Bitmap();
    EXPECT_EQ(b->GetPixel(10, 15), 5u) << "the kept side's stroke place is left for the stroke";
    EXPECT_EQ(b->GetPixel(11, 15), 9u);
    EXPECT_EQ(b->GetPixel(19, 15), 9u) << "the fill stops short of the axis";
    EXPECT_EQ(b->GetPixel(15, 10), 5u);
    EXPECT_EQ(b->GetPixel(15, 11), 9u);
    EXPECT_EQ(b->GetPixel(25, 15), 5u) << "nothing is written past the working part";
    w->ResetReflection();
    form->ExitForm();
}

TEST_F(DrawOnDesign, TypedLengthAndAngleGovernTheLineAsTheyAreTyped) {
    TMainImageForm* w = Start(200, 120, 5);
    const int pen = form->PenSize();
    form->DrawMouseDown(20, 60);
    ASSERT_EQ(form->DrawState, 1);
    Type(form->eLength1, QStringLiteral("40"));
    EXPECT_TRUE(form->NumericInput) << "the length took effect without Return";
    EXPECT_EQ(form->LengthInputReq, 2);
    EXPECT_DOUBLE_EQ(form->NumLength, 40.0 - pen);
    form->DrawMouseMove(150, 60);
    EXPECT_EQ(form->P2.y(), 60);
    EXPECT_NEAR(form->P2.x() - 20, 40 - pen, 1) << "the moving end keeps the typed length";
    // The readout the move wrote is no typing: the typed length stays.
    EXPECT_EQ(form->LengthInputReq, 2);
    EXPECT_DOUBLE_EQ(form->NumLength, 40.0 - pen);
    // Each change counts: a second digit makes a longer line at once.
    Type(form->eLength1, QStringLiteral("6"));
    Type(form->eLength1, QStringLiteral("60"));
    EXPECT_DOUBLE_EQ(form->NumLength, 60.0 - pen);
    // An angle keeps the entered start and turns the line.
    Type(form->eAngle, QStringLiteral("30"));
    EXPECT_EQ(form->P1, QPoint(20, 60)) << "typing an angle keeps the points";
    EXPECT_EQ(form->AngleInputReq, 2);
    EXPECT_EQ(form->NumAngle, 30);
    form->DrawMouseMove(150, 60);
    const QPoint d = form->P2 - form->P1;
    const double length = std::hypot(d.x(), d.y());
    EXPECT_NEAR(length, 60 - pen, 1.5);
    EXPECT_NEAR(std::min(std::abs(d.x()), std::abs(d.y())) / length, 0.5, 0.03) << "30 degrees off an axis";
    // The line drawn by the next press has the typed length and angle.
    const QPoint middle = (form->P1 + form->P2) / 2;
    form->DrawMouseDown(150, 60);
    EXPECT_NE(w->Bitmap()->GetPixel(middle.x(), middle.y()), 5u) << "no line along the typed angle";
    EXPECT_EQ(w->Bitmap()->GetPixel(85, 60), 5u) << "the line went to the mouse instead";
}

TEST_F(DrawOnDesign, TypedSizeDiscardsThePointsAndProgramValuesStartNothing) {
    Start(200, 120, 5);
    // Values the program writes start no numeric input: neither set values
    // nor the readout of a move.
    form->eLength1->SetValue(30);
    form->eAngle->SetValue(45);
    form->DrawMouseDown(20, 60);
    form->DrawMouseMove(90, 80);
    EXPECT_FALSE(form->NumericInput);
    EXPECT_EQ(form->LengthInputReq, 0);
    EXPECT_EQ(form->AngleInputReq, 0);
    // The dot length waits for Return.
    const int dot = form->Style(dtLine).Dot;
    Type(form->eDotLength, QStringLiteral("7"));
    EXPECT_EQ(form->Style(dtLine).Dot, dot);
    EXPECT_FALSE(form->NumericInput);
    // With the square a typed side discards the entered corner and sets the size as typed.
    form->ExecuteHotKey(QStringLiteral("Square"));
    form->DrawMouseDown(30, 30);
    ASSERT_EQ(form->DrawState, 1);
    Type(form->eLength1, QStringLiteral("24"));
    EXPECT_TRUE(form->NumericInput);
    EXPECT_EQ(form->NumSquare, 24);
    EXPECT_EQ(form->P1, QPoint(-1, -1));
    EXPECT_EQ(form->eLength2->Value(), 24.0) << "the square's other side follows";
}

// A full-colour design draws in the foreground entry's colour of its own
// palette, also while the palette window is hidden and holds no palette.
// The rubber band of a line shows over the view, the design untouched; in the mirror view its twin shows across the axis too.
TEST_F(DrawOnDesign, TheRubberBandAndItsMirrorTwinShowOverTheView) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirror view" : "plain view");
        TMainImageForm* w = Start(40, 30, 5);
        designwindowtest::DistinctPalette(w, 20);
        const std::unique_ptr<TPaletteForm> hidden = designwindowtest::HiddenPaletteWindow(w, 12);
        ASSERT_NE(w->Palette->GetColor(12) & 0xFFFFFF, w->Palette->GetColor(5) & 0xFFFFFF);
        if (mirrored) {
            ASSERT_TRUE(w->StartReflection(2, false, 1, 1, {0, 0, 40, 30}));
        }
        pens->SetPenSize(1);
        const std::vector<std::uint32_t> before = Pixels(w);
        TSvLayerImage* view = w->iMainImage;
        const auto shownAt = [view](int x, int y) {
            return view->Picture().pixel(view->BitmapToCanvasX(x), view->BitmapToCanvasY(y)) & 0xFFFFFF;
        };
        // The design is one colour throughout: the band is what differs from it.
        const std::uint32_t ground = shownAt(35, 25);
        form->DrawMouseDown(4, 10);
        form->DrawMouseMove(14, 10);
        const auto shows = [&](int x, int y) { return shownAt(x, y) != ground; };
        EXPECT_TRUE(shows(9, 10)) << "no band between the press and the pointer";
        EXPECT_FALSE(shows(9, 20)) << "the band shows off its line";
        // The twin of columns 4 to 14 across the axis at 20.
        EXPECT_EQ(shows(30, 10), mirrored) << "the twin across the axis";
        EXPECT_EQ(Pixels(w), before) << "the band went into the design";
        if (mirrored) w->ResetReflection();
        form->ExitForm();
        form.reset();
        CloseWindows();
    }
}

TEST_F(DrawOnDesign, AFullColourLineTakesTheForegroundFromTheDesignsPalette) {
    TMainImageForm* w = NewDesign(24, 60, 40);
    designwindowtest::DistinctPalette(w, 20);
    const std::unique_ptr<TPaletteForm> hidden = designwindowtest::HiddenPaletteWindow(w, 12);
    const std::uint32_t foreground = w->Palette->GetColor(12) & 0xFFFFFF;
    pens->InitPenForm(w);
    form = std::make_unique<TDrawForm>();
    form->InitForm();
    form->PaletteMenuCommand(QString(), 1);
    form->DrawMouseDown(5, 20);
    form->DrawMouseDown(50, 20);
    EXPECT_EQ(w->Bitmap()->GetPixel(30, 20) & 0xFFFFFF, foreground);
    form->ExitForm();
}

} // namespace
