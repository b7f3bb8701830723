// The vector spray in the running program: a filled square picked with the
// object tool, the spray button's "Spray" sub-panel, its method and count
// chosen; a circle drawn with two clicks gets the counted copies round it,
// a drag along a path gets copies spaced along it. The copies show on the
// canvas, are one group and one undo step, and the saved design's vector
// block holds them where they were put.
#include "VectorDesign.h"
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "tools/vector/VectorForm.h"
#include "tools/vector/VecMotiveForm.h"
#include "tools/vector/core/VectorSettings.h"
#include "foundation/core/ProgramPaths.h"
#include "vector/core/files/VecMotiveList.h"
#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <cmath>

namespace {

using e2edesign::TFixture;

constexpr std::uint32_t kRed = 0x0000FF;       // COLORREF: blue green red
constexpr std::uint32_t kShownRed = 0xFF0000;  // as the canvas shows it

class VectorSpray : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    static QPoint Centre(const TVecData& o) {
        return {(o.Bounds.left + o.Bounds.right) / 2, (o.Bounds.top + o.Bounds.bottom) / 2};
    }
    // A filled red square of 16 pixels centred on (30, 30), the design's only object.
    void StartWithSquare() {
        auto o = std::make_unique<TVecData>(0);
        o->Kind = 1;
        const std::vector<tagDPOINT> corners = {{22, 22}, {38, 22}, {38, 38}, {22, 38}, {22, 22}};
        o->Count = 4;
        o->Points.push_back(corners[0]);
        for (std::size_t i = 1; i < corners.size(); ++i) {
            o->Points.push_back(corners[i - 1]);
            o->Points.push_back(corners[i]);
            o->Points.push_back(corners[i]);
        }
        o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
        o->Closed = o->Fill = true;
        o->FillColor = o->PenColor = kRed;
        o->PenWidth = 1;
        o->CalcBoundRect();
        TVecDataList objects;
        objects.push_back(std::move(o));
        const QString path = Scratch("work/square.tfc");
        ASSERT_TRUE(WriteDesignWithObjects(path, objects));
        Start({path});
        ClickPalette("sbVector");
        ASSERT_TRUE(WaitForTool(toolVector));
        form = WaitForShown("VectorForm");
        ASSERT_NE(form, nullptr);
        ClickChild(form, "sbObjectEdit");
        ClickAt(30, 30);
        ASSERT_TRUE(Objects()[0]->Selected);
    }
    // The spray button, its image spray and the method `shape` of the list.
    void ChooseSpray(int shape, int count) {
        ClickChild(form, "sbSpray");
        ClickChild(form, "sbSprayImage");
        auto* method = Child<QComboBox>(form, "ShapeComboBox");
        ASSERT_NE(method, nullptr);
        KeyTo(method, Qt::Key_Home);
        for (int i = 0; i < shape; ++i) KeyTo(method, Qt::Key_Down);
        ASSERT_EQ(method->currentIndex(), shape);
        auto* edit = Child<QDoubleSpinBox>(form, "CountEdit");
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible());
        Click(edit);
        KeyTo(edit, Qt::Key_A, Qt::ControlModifier);
        Type(edit, QString::number(count));
        ASSERT_EQ(edit->value(), count);
    }
    // The motif list window opened from the motif sub-panel, the selected
    // square taken in as its first motif.
    QWidget* OpenMotiveListWithSquare() {
        ClickChild(form, "sbSpray");
        ClickChild(form, "sbSprayMotive");
        ClickChild(form, "sbMotiveList");
        QWidget* list = WaitForShown("VecMotiveForm");
        if (!list) return nullptr;
        ClickChild(list, "sbInsert");
        EXPECT_FALSE(Objects()[0]->Selected) << "the taken square is let go";
        return list;
    }
    static QString MotiveFolder() { return QDir(AppDataDir).filePath(QStringLiteral("Motive")); }
    QWidget* form = nullptr;
};

TEST_F(VectorSpray, CopiesRoundACircleAreOneGroupOneUndoStepAndSaved) {
    StartWithSquare();
    ChooseSpray(4, 4);  // the circle
    ClickAt(160, 120);  // its centre
    Move(160, 70);
    ClickAt(160, 70);   // a point on it: the radius is 50
    ASSERT_EQ(Objects().size(), 5u);
    // From the top, clockwise: top, right, bottom, left.
    const QPoint expected[] = {{160, 70}, {210, 120}, {160, 170}, {110, 120}};
    for (int i = 0; i < 4; ++i) {
        const TVecData& copy = *Objects()[std::size_t(i + 1)];
        EXPECT_LE((Centre(copy) - expected[i]).manhattanLength(), 3) << i;
        EXPECT_EQ(copy.GroupNumber, Objects()[1]->GroupNumber);
        EXPECT_EQ(ShownColour(expected[i].x(), expected[i].y()), kShownRed) << i;
    }
    EXPECT_NE(Objects()[1]->GroupNumber, 0);
    EXPECT_TRUE(Objects()[0]->Selected) << "the source is selected again";
    EXPECT_EQ(ShownColour(160, 120), e2edesign::PatternColour(160, 120)) << "nothing at the centre";

    // The whole spray is one step.
    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    EXPECT_EQ(Objects().size(), 1u);
    ClickChild(form, "btRedo");
    EXPECT_EQ(Objects().size(), 5u);

    const QString saved = Scratch("work/sprayed.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(back[std::size_t(i + 1)]->Points, Objects()[std::size_t(i + 1)]->Points);

}

TEST_F(VectorSpray, ADragAlongAPathGetsTheCountedCopiesSpacedAlongIt) {
    StartWithSquare();
    ChooseSpray(0, 3);  // the free-hand path
    Press(40, 200);
    for (int x = 50; x <= 280; x += 10) Move(x, 200, Qt::LeftButton);
    Release(280, 200);
    // 240 pixels by 3: a copy every 80 pixels after the start.
    ASSERT_EQ(Objects().size(), 4u);
    const int xs[] = {120, 200, 280};
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE((Centre(*Objects()[std::size_t(i + 1)]) - QPoint(xs[i], 200)).manhattanLength(), 1) << i;
        EXPECT_EQ(ShownColour(xs[i], 200), kShownRed) << i;
    }
    EXPECT_EQ(ShownColour(80, 200), e2edesign::PatternColour(80, 200));
    // The panel's values are kept for the next time.
    ClickChild(form, "sbObjectEdit");
    const TVectorSpraySettings kept = TVectorSpraySettings::Read(TVectorForm::SpraySettingsPath());
    EXPECT_EQ(kept.ShapeIndex, 0);
    EXPECT_TRUE(kept.UseCount);
    EXPECT_EQ(kept.Count, 3);
}

// The three-point curve drawn in continuous pieces: two arches, each from
// its end points bulging through a third click, then "Run" lays the counted
// copies over both pieces.
TEST_F(VectorSpray, ContinuousCurvePiecesAreSprayedByTheRunButton) {
    StartWithSquare();
    ChooseSpray(6, 4);
    auto* continuous = Child<QCheckBox>(form, "checkboxContinue");
    ASSERT_NE(continuous, nullptr);
    ASSERT_TRUE(continuous->isVisible());
    Click(continuous);
    ASSERT_TRUE(continuous->isChecked());
    QWidget* run = Child(form, "sbRun");
    ASSERT_TRUE(run->isVisible());
    ClickAt(40, 200);
    Move(120, 200);
    ClickAt(120, 200);
    Move(80, 160);
    ClickAt(80, 160);     // the first arch
    Move(200, 200);
    ClickAt(200, 200);
    Move(160, 150);
    ClickAt(160, 150);    // the second arch, from the first one's end
    Move(300, 20);        // a long preview of a third piece, not run
    ASSERT_EQ(Objects().size(), 1u) << "nothing placed before Run";
    ASSERT_TRUE(run->isEnabled());
    Click(run);
    ASSERT_EQ(Objects().size(), 5u);
    int first = 0, second = 0;
    for (std::size_t i = 1; i < 5; ++i) {
        const QPoint c = Centre(*Objects()[i]);
        EXPECT_LT(c.x(), 205) << "no copy on the preview";
        EXPECT_LT(c.y(), 205);
        (c.x() <= 120 ? first : second) += 1;
    }
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
}

// The outline sub-panel: two copies at a margin of 0.5 cm (19 pixels at the
// design's 100 dots per inch) behind the square, each further out; a margin
// of 0 is refused with the range in the window's unit and makes nothing; the
// run is one undo step.
TEST_F(VectorSpray, OutlineCopiesAtAMarginAndAMarginOutOfRangeRefused) {
    StartWithSquare();
    ClickChild(form, "sbSpray");
    ASSERT_TRUE(Child(form, "pnOutline")->isVisible());
    const auto set = [&](const char* name, const QString& value) {
        auto* edit = Child<QDoubleSpinBox>(form, name);
        ASSERT_NE(edit, nullptr);
        Click(edit);
        KeyTo(edit, Qt::Key_A, Qt::ControlModifier);
        Type(edit, value);
    };
    set("edCount", "2");
    set("edMargin", "0.5");
    ClickChild(form, "btOutlineRun");
    ASSERT_EQ(Objects().size(), 3u);
    // The copies go behind the square: the outermost first.
    EXPECT_EQ(Objects()[0]->Bounds, (TVecRect{22 - 38, 22 - 38, 38 + 38, 38 + 38}));
    EXPECT_EQ(Objects()[1]->Bounds, (TVecRect{22 - 19, 22 - 19, 38 + 19, 38 + 19}));
    EXPECT_EQ(Objects()[2]->Bounds, (TVecRect{22, 22, 38, 38}));
    EXPECT_TRUE(Messages().requests.empty());

    set("edMargin", "0");
    ClickChild(form, "btOutlineRun");
    EXPECT_EQ(Objects().size(), 3u);
    ASSERT_EQ(Messages().requests.size(), 1u);
    EXPECT_TRUE(Messages().requests[0].text.startsWith("The margin is out of range (1 ~ "))
        << qPrintable(Messages().requests[0].text);

    // The run is one undo step: Undo takes both copies away, Redo brings them back.
    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    EXPECT_EQ(Objects().size(), 1u);
    ClickChild(form, "btRedo");
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_EQ(Objects()[0]->Bounds, (TVecRect{22 - 38, 22 - 38, 38 + 38, 38 + 38}));
}

// Under a comma locale a margin typed with the point is half a centimetre
// all the same (the box took the point for a digit group: 5 cm), and one
// typed with the comma too.
TEST_F(VectorSpray, AMarginTypedWithEitherSeparatorUnderACommaLocaleIsHalfACentimetre) {
    const testsupport::TScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    StartWithSquare();
    ClickChild(form, "sbSpray");
    auto* margin = Child<QDoubleSpinBox>(form, "edMargin");
    auto* count = Child<QDoubleSpinBox>(form, "edCount");
    ASSERT_TRUE(margin && count);
    const auto type = [&](QDoubleSpinBox* box, const char* text) {
        Click(box);
        KeyTo(box, Qt::Key_A, Qt::ControlModifier);
        Type(box, text);
    };
    type(count, "1");
    type(margin, "0,5");
    EXPECT_DOUBLE_EQ(margin->value(), 0.5);
    type(margin, "0.5");
    EXPECT_DOUBLE_EQ(margin->value(), 0.5);
    ClickChild(form, "btOutlineRun");
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Objects()[0]->Bounds, (TVecRect{22 - 19, 22 - 19, 38 + 19, 38 + 19}));
    EXPECT_TRUE(Messages().requests.empty());
}

// The motif spray: the square taken into the motif list, chosen with a
// double click, and a free-hand stroke drawn under the motif sub-panel
// becomes a path carrying copies of it, shown along the stroke and saved;
// the list is kept in default.vml when the vector window ends.
TEST_F(VectorSpray, AMotifFromTheListIsSprayedAlongAFreeHandStroke) {
    StartWithSquare();
    QWidget* list = OpenMotiveListWithSquare();
    ASSERT_NE(list, nullptr);
    QWidget* grid = Child(list, "DrawGrid");
    ASSERT_NE(grid, nullptr);
    DoubleClick(grid, QPoint(25, 25));
    ASSERT_TRUE(VectorForm && VectorForm->Engine());
    EXPECT_EQ(static_cast<TVecMotiveForm*>(list)->Current, 0);
    EXPECT_EQ(static_cast<TVecMotiveForm*>(list)->List.Motives.size(), 1u);
    EXPECT_EQ(VectorForm->Engine()->MotiveList.size(), 1u) << "the motif chosen";
    EXPECT_TRUE(VectorForm->MotiveSprayOn());
    EXPECT_EQ(VectorForm->ToolCode, int(vtFreeDraw));
    Press(60, 150);
    for (int x = 70; x <= 280; x += 10) Move(x, 150 + (x % 20 == 0 ? 1 : 0), Qt::LeftButton);
    Release(280, 150);
    ASSERT_EQ(Objects().size(), 2u);
    const TVecData& path = *Objects()[1];
    EXPECT_TRUE(path.IsMotive);
    ASSERT_TRUE(path.Children);
    ASSERT_EQ(path.Children->size(), 1u);
    int red = 0;
    for (int x = 60; x <= 280; ++x) red += ShownColour(x, 150) == kShownRed ? 1 : 0;
    EXPECT_GT(red, 100) << "copies of the square end to end along the stroke";
    EXPECT_EQ(ShownColour(150, 200), e2edesign::PatternColour(150, 200));

    const QString saved = Scratch("work/motif.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back[1]->IsMotive);
    ASSERT_TRUE(back[1]->Children);
    EXPECT_EQ(back[1]->Children->size(), 1u);
    ClickPalette("sbVector");  // the vector mode ends: the list is written
    TVecMotiveList kept;
    ASSERT_TRUE(kept.LoadFile(QDir(MotiveFolder()).filePath("default.vml"), 0));
    EXPECT_EQ(kept.Motives.size(), 1u);
}

// "To canvas" of the list's pop-up: the motif's square floats with the mouse
// and a click puts it down there; a damaged default.vml found at the start
// was kept aside under a new name and the user told.
TEST_F(VectorSpray, AMotifPlacedOnTheCanvasAndADamagedListKeptAside) {
    StartWithSquare();  // the program's data folder is known from here on
    ASSERT_FALSE(AppDataDir.isEmpty());
    ASSERT_TRUE(QDir().mkpath(MotiveFolder()));
    const qsizetype asideBefore = QDir(MotiveFolder()).entryList({"Error*.vml"}).size();
    {
        QFile damaged(QDir(MotiveFolder()).filePath("default.vml"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray::fromHex("64000000ffffff7f0102"));
    }
    QWidget* list = OpenMotiveListWithSquare();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Messages().requests.size(), 1u);
    EXPECT_TRUE(Messages().requests[0].text.contains("damaged")) << qPrintable(Messages().requests[0].text);
    const QStringList aside = QDir(MotiveFolder()).entryList({"Error*.vml"});
    EXPECT_EQ(aside.size(), asideBefore + 1) << "the damaged list is kept";
    QWidget* grid = Child(list, "DrawGrid");
    ASSERT_NE(grid, nullptr);
    ContextClick(grid, QPoint(25, 25));
    ChooseFromPopup({"To canvas"});
    ASSERT_TRUE(WaitUntil([&] { return Objects().size() == 2u; }, "the motif placed"));
    EXPECT_TRUE(ActiveDesign()->NVector->MergeActive);
    Move(200, 150);
    ClickAt(200, 150);
    EXPECT_FALSE(ActiveDesign()->NVector->MergeActive);
    EXPECT_EQ(Centre(*Objects()[1]), QPoint(200, 150));
    EXPECT_EQ(ShownColour(200, 150), kShownRed);
}

// The vector repeat: the square repeated as a horizontal half drop up to
// the pointer; the rows below the square's are shifted by half the step,
// all the copies are one undo step and are saved.
TEST_F(VectorSpray, AHalfDropVectorRepeatFillsTheAreaUpToThePointer) {
    StartWithSquare();
    ClickChild(form, "rzbtnVectorRepeat");
    ASSERT_TRUE(Child(form, "rzpnlVectorRepeat")->isVisible());
    auto* mode = Child<QComboBox>(form, "rzcbobxRepeatMode");
    ASSERT_NE(mode, nullptr);
    KeyTo(mode, Qt::Key_Down);
    ASSERT_EQ(mode->currentIndex(), 1);
    // The unit is the square widened by half its line: 21 .. 38, a step of 17.
    EXPECT_EQ(Child<QLabel>(form, "rzlblMax")->text(), QStringLiteral("Max : 17"));
    EXPECT_EQ(Child<QComboBox>(form, "rzcbobxHDLength")->currentText(), QStringLiteral("8"));
    EXPECT_EQ(ShownColour(47, 30), e2edesign::PatternColour(47, 30));
    Move(80, 60);
    Move(90, 70);
    ClickAt(90, 70);
    // Five columns and three rows; the widened rows' copies that reach the area.
    ASSERT_EQ(Objects().size(), 1u + 16u);
    const auto has = [&](int left, int top) {
        for (std::size_t i = 1; i < Objects().size(); ++i)
            if (Objects()[i]->Bounds.left == left && Objects()[i]->Bounds.top == top) return true;
        return false;
    };
    EXPECT_TRUE(has(22 + 17, 22));
    EXPECT_TRUE(has(22 + 8, 22 + 17)) << "the second row shifted by the half drop";
    EXPECT_TRUE(has(22 + 16 - 17, 22 + 34)) << "the third row by twice it";
    EXPECT_FALSE(has(22, 22 + 17)) << "no straight grid below the square";
    EXPECT_EQ(ShownColour(47, 30), kShownRed);

    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    EXPECT_EQ(Objects().size(), 1u);
    ClickChild(form, "btRedo");
    ASSERT_EQ(Objects().size(), 17u);
    const QString saved = Scratch("work/repeat.tfc");
    SaveAs(saved);
    EXPECT_EQ(ReadSavedObjects(saved).size(), 17u);
}

// Before the click the copies show as the block's picture at their places
// (not as objects), nothing beyond the pointer; another tool takes the
// picture away.
TEST_F(VectorSpray, TheRepeatsPlacesShowTheBlocksPictureBeforeTheClick) {
    StartWithSquare();
    ClickChild(form, "rzbtnVectorRepeat");
    auto* mode = Child<QComboBox>(form, "rzcbobxRepeatMode");
    ASSERT_NE(mode, nullptr);
    KeyTo(mode, Qt::Key_Down);  // the horizontal half drop, a step of 17, dropped by 8
    Move(80, 60);
    Move(90, 70);
    ASSERT_EQ(Objects().size(), 1u) << "nothing is made before the click";
    struct TPlace {
        QPoint at;
        bool shown;
        const char* what;
    };
    const TPlace places[] = {
        {{47, 30}, true, "the copy right of the square"},
        {{30 + 8, 30 + 17}, true, "the second row's copy, shifted by the half drop"},
        {{250, 200}, false, "beyond the pointer"},
        {{16, 30}, false, "left of the square's row, where no copy goes"},
        {{30 - 1, 30 + 34}, true, "the third row, shifted twice"},
    };
    for (const TPlace& p : places) {
        const std::uint32_t design = e2edesign::PatternColour(p.at.x(), p.at.y());
        EXPECT_EQ(ShownColour(p.at.x(), p.at.y()), p.shown ? kShownRed : design) << p.what;
        EXPECT_EQ(DesignColour(p.at.x(), p.at.y()), design) << p.what;
    }
    EXPECT_TRUE(ActiveDesign()->iMainImage->SubVisible);
    Shot(ActiveDesign(), "vector-repeat-preview");
    ClickChild(form, "sbObjectEdit");
    EXPECT_FALSE(ActiveDesign()->iMainImage->SubVisible);
    EXPECT_EQ(ShownColour(47, 30), e2edesign::PatternColour(47, 30)) << "the picture went with the tool";
}

} // namespace

namespace {

// A length of `pixels` in `unit` (0 pixels, 1 inches, 2 centimetres), and
// how near a box that shows it cut to its places comes to it.
double InUnit(double pixels, int unit, double dpi) { return unit == 0 ? pixels : unit == 1 ? pixels / dpi : pixels / dpi * 2.54; }
double Places(int unit) { return unit == 0 ? 1.0 : 0.011; }

// The motif gap starts at 100 dots, shown in the design's unit: on a design
// measured in centimetres the box reads 100 dots in centimetres, not 100 cm.
TEST_F(VectorSpray, TheMotifGapStartsAtAHundredDotsInTheDesignsUnit) {
    StartWithSquare();
    TMainImageForm* design = ActiveDesign();
    const double dpi = design->CanvasInfor.DPI;
    for (int i = 0; i < 3 && design->Unit != 2; ++i) ClickChild(design, "sbUnit");
    ASSERT_EQ(design->Unit, 2);
    ASSERT_NE(OpenMotiveListWithSquare(), nullptr);
    auto* gapLabel = Child<QLabel>(form, "lbMotiveGap");
    auto* gap = Child<QDoubleSpinBox>(form, "eMotiveGap");
    ASSERT_TRUE(gapLabel && gap);
    EXPECT_EQ(gapLabel->text(), TMainImageForm::GetUnitName(2));
    EXPECT_NEAR(gap->value(), InUnit(100, 2, dpi), Places(2)) << "the gap does not start at 100 dots";
}

// The design's unit button: the spray panel's unit captions name the new
// unit, its spacing and the motif gap keep their lengths in it, and a motif
// path drawn after the change is laid at the gap typed before it.
TEST_F(VectorSpray, TheUnitsFollowTheDesignsUnitButton) {
    StartWithSquare();
    TMainImageForm* design = ActiveDesign();
    const double dpi = design->CanvasInfor.DPI;
    const auto unitName = [&] { return TMainImageForm::GetUnitName(design->Unit); };
    const auto unitClick = [&] { ClickChild(design, "sbUnit"); };
    // Inches first, so the path below is drawn with the design in centimetres,
    // a unit the gap has to be converted from.
    for (int i = 0; i < 3 && design->Unit != 1; ++i) unitClick();
    ASSERT_EQ(design->Unit, 1);
    QWidget* list = OpenMotiveListWithSquare();
    ASSERT_NE(list, nullptr);
    DoubleClick(Child(list, "DrawGrid"), QPoint(25, 25));
    auto* gapLabel = Child<QLabel>(form, "lbMotiveGap");
    auto* gap = Child<QDoubleSpinBox>(form, "eMotiveGap");
    ASSERT_TRUE(gapLabel && gap);
    EXPECT_EQ(gapLabel->text(), unitName());
    ClickChild(form, "rbMotiveGap");
    // A gap of 120 pixels typed in the design's unit.
    const int first = design->Unit;
    Click(gap);
    KeyTo(gap, Qt::Key_A, Qt::ControlModifier);
    Type(gap, QString::number(InUnit(120, first, dpi), 'f', 2));
    KeyTo(gap, Qt::Key_Return);

    unitClick();
    ASSERT_NE(design->Unit, first);
    EXPECT_EQ(gapLabel->text(), unitName()) << "the gap's unit is not the design's";
    EXPECT_NEAR(gap->value(), InUnit(120, design->Unit, dpi), Places(design->Unit)) << "the gap did not keep its length";
    Press(40, 150);
    for (int x = 50; x <= 280; x += 10) Move(x, 150, Qt::LeftButton);
    Release(280, 150);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_TRUE(Objects()[1]->IsMotive);
    EXPECT_EQ(Objects()[1]->MotiveMode, 2);
    EXPECT_NEAR(Objects()[1]->MotiveGap, 120, dpi * 0.02) << "the path is laid at another gap";

    // The spray's spacing: 80 dots (at 160 an inch) typed, then the unit changed.
    ClickChild(form, "sbSprayImage");
    auto* useCount = Child<QCheckBox>(form, "rzcbUseCount");
    auto* spacing = Child<QDoubleSpinBox>(form, "CmEdit");
    auto* spacingUnit = Child<QLabel>(form, "CmLabel");
    ASSERT_TRUE(useCount && spacing && spacingUnit);
    if (useCount->isChecked()) Click(useCount);
    ASSERT_TRUE(spacing->isVisible());
    EXPECT_EQ(spacingUnit->text(), unitName());
    const int before = design->Unit;
    Click(spacing);
    KeyTo(spacing, Qt::Key_A, Qt::ControlModifier);
    Type(spacing, QString::number(InUnit(80, before, 160), 'f', 2));
    KeyTo(spacing, Qt::Key_Return);
    unitClick();
    EXPECT_EQ(spacingUnit->text(), unitName());
    EXPECT_NEAR(spacing->value(), InUnit(80, design->Unit, 160), Places(design->Unit)) << "the spacing did not keep its length";

    // The outline copies' margin names the unit.
    ClickChild(form, "sbSprayOutline");
    auto* margin = Child<QLabel>(form, "lbMargin");
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(margin->text(), unitName());
    unitClick();
    EXPECT_EQ(margin->text(), unitName());
}

} // namespace
