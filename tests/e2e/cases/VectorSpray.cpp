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
#include "tools/vector/core/VectorSettings.h"
#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>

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

// The outline sub-panel: two copies at a margin of 0.5 cm (19 pixels at the
// design's 100 dots per inch) behind the square, each further out; a margin
// of 0 is refused with the range in the window's unit and makes nothing.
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
}

} // namespace
