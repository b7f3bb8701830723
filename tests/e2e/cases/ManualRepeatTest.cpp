// The manual repeat tool driven as a user drives it, on the full-colour
// pattern design (320 x 240): the unit selected with the work-area tool from
// its palette button, the tool started by its hot key (Ctrl+R) with the
// pointer on the design, its functions chosen by their keys, its buttons, its
// pop-up and its window's boxes and position cells; each click on the design
// lays the repeat and ends the tool. The design saved through File > Save As
// is checked pixel for pixel against the pattern moved by each step's
// geometry; nothing else may change.
#include "DesignExpect.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTest>
#include <initializer_list>

#include "foundation/core/ToolNumbers.h"


namespace {

using e2ecases::Holds;
using e2ecases::TExpected;

// The remainder as the geometry means it: never negative.
int Wrap(int value, int by) { return ((value % by) + by) % by; }

class ManualRepeat : public e2ecases::TDesignCase {
protected:
    void SetUp() override {
        TDesignCase::SetUp();
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    }
    // The unit: the work-area tool's palette button, a press at each corner
    // pixel (both included), the button again to end the tool.
    void SelectUnit(int left, int top, int right, int bottom) {
        ClickPalette("sbWindow");
        ASSERT_TRUE(WaitForTool(toolWorkArea));
        ClickAt(left, top);
        Move((left + right) / 2, (top + bottom) / 2);
        Move(right, bottom);
        ClickAt(right, bottom);
        ClickPalette("sbWindow");
        ASSERT_TRUE(ActiveDesign()->HasSelection());
    }
    QWidget* ToolWindow() { return Find(&Form(), "ManualRepeatForm"); }
    bool Shown() {
        QWidget* window = ToolWindow();
        return window && window->isVisible();
    }
    // Ctrl+R with the pointer on the design starts the tool and shows its window.
    void StartTool() {
        Move(160, 120);
        Key(Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(WaitUntil([this] { return Shown(); }, "the manual repeat window"));
        ASSERT_EQ(Palette().CurrentTool(), toolManualRepeat);
    }
    // A function's key, the pointer on the design below the unit.
    void Choose(Qt::Key key) {
        Move(160, 220);
        Key(key);
    }
    // The first of the named controls the window shows, clicked at its middle as the mouse would.
    QWidget* ClickControl(std::initializer_list<const char*> names) {
        QWidget* window = ToolWindow();
        for (const char* name : names)
            if (QWidget* control = window ? window->findChild<QWidget*>(QLatin1String(name)) : nullptr;
                control && control->isVisible()) {
                // A check box takes the click on its box and caption, at its left.
                const QPoint at = qobject_cast<QCheckBox*>(control) ? QPoint(8, control->height() / 2) : control->rect().center();
                QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
                return control;
            }
        ADD_FAILURE() << "the window shows none of the controls asked for";
        return nullptr;
    }
    // The position cells of the match panels: the back cell left, the forward cell right.
    void ForwardCell() { ClickControl({"RepeatCell2", "RepeatCell4", "RepeatCell7", "RepeatCell6", "RepeatCell8"}); }
    void BackCell() { ClickControl({"RepeatCell1", "RepeatCell3", "RepeatCell5"}); }
    // A box of the window typed over: clicked, all of it selected, the value typed.
    void TypeInto(std::initializer_list<const char*> names, const QString& value) {
        QWidget* box = ClickControl(names);
        if (!box) return;
        KeyTo(box, Qt::Key_A, Qt::ControlModifier);
        Type(box, value);
    }
    // The drop box of the Ver and Hor panels.
    void TypeDrop(int value) { TypeInto({"spEditH", "spEditW"}, QString::number(value)); }
    // The mouse stretches the target to (x, y) and a click lays the repeat; the tool ends.
    void ApplyTo(int x, int y) {
        Move(x - 20, y - 20);
        Move(x, y);
        ClickAt(x, y);
        ASSERT_TRUE(WaitUntil([this] { return !Shown(); }, "the click ending the tool"));
    }
    // The selection released and the design saved and read back.
    e2edesign::TDesignPixels Saved(const QString& name) {
        Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        return SaveAndRead(name);
    }
};

// Every pixel of `rect` (left, top, right, bottom) takes the pixel source(x, y) of the design before.
void Step(TExpected& img, QRect rect, const std::function<QPoint(int, int)>& source) {
    const TExpected old = img;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QPoint s = source(x, y);
            img.at(x, y) = old.at(s.x(), s.y());
        }
}
// Unit pixel (i, j) of the unit at (L, T), w x h, takes unit pixel source(i, j) of the unit before.
void UnitStep(TExpected& img, int L, int T, int w, int h, const std::function<QPoint(int, int)>& source) {
    Step(img, QRect(L, T, w, h), [&](int x, int y) { return source(x - L, y - T) + QPoint(L, T); });
}
// A horizontal match step: the bottom band first, moved right by the larger
// half; the top band below it, `drop` right of it.
QPoint HorizontalMatch(int i, int j, int w, int h, int drop) {
    const int hw = w / 2, hh = h / 2, rw = w - hw, rh = h - hh;
    return j < rh ? QPoint(Wrap(i - rw, w), j + hh) : QPoint(Wrap(i - (drop - hw), w), j - rh);
}

// NORMAL into a stretched target; HALF DROP VER by a typed 7 from the
// window's button; MATCH NORMAL by its key and the forward cell.
TEST_F(ManualRepeat, NormalHalfDropAndMatchLaidIntoTheDesign) {
    SelectUnit(10, 10, 39, 29);
    StartTool();
    ApplyTo(99, 59);

    StartTool();
    ClickControl({"rzbtHDVer"});
    TypeInto({"ComboBoxWH"}, "7");
    ApplyTo(309, 159);

    StartTool();
    Choose(Qt::Key_4);
    ForwardCell();
    EXPECT_TRUE(Shown()) << "the match step ended the tool";

    TExpected img = TExpected::Pattern();
    Step(img, QRect(QPoint(10, 10), QPoint(99, 59)), [](int x, int y) { return QPoint(10 + (x - 10) % 30, 10 + (y - 10) % 20); });
    Step(img, QRect(QPoint(10, 10), QPoint(309, 159)),
         [](int x, int y) { return QPoint(10 + (x - 10) % 90, 10 + Wrap(y - 10 - 7 * ((x - 10) / 90), 50)); });
    Step(img, QRect(QPoint(10, 10), QPoint(309, 159)),
         [](int x, int y) { return QPoint(10 + Wrap(x - 10 - 150, 300), 10 + Wrap(y - 10 - 75, 150)); });
    EXPECT_TRUE(Holds(Saved("repeated.tfc"), img));
}

// A unit of odd sides (61 x 41): MATCH HOR by 13 (below half the width,
// quarter A split) one step forward; MATCH VER by 27 (above half the height,
// quarter B split) two steps forward and one back.
TEST_F(ManualRepeat, MatchStepsForwardAndBackOnAnOddUnit) {
    SelectUnit(10, 10, 70, 50);
    StartTool();
    Choose(Qt::Key_6);
    TypeDrop(13);
    ForwardCell();
    EXPECT_TRUE(Shown()) << "the match step ended the tool";
    Choose(Qt::Key_5);
    TypeDrop(27);
    ForwardCell();
    ForwardCell();
    BackCell();
    EXPECT_TRUE(Shown()) << "the match steps ended the tool";

    TExpected img = TExpected::Pattern();
    const int L = 10, T = 10, w = 61, h = 41, hw = w / 2, hh = h / 2, rw = w - hw, rh = h - hh;
    UnitStep(img, L, T, w, h, [&](int i, int j) { return HorizontalMatch(i, j, w, h, 13); });
    // Ver: the right column first, moved down by the larger half; the left column right of it, 27 below it.
    UnitStep(img, L, T, w, h, [&](int i, int j) {
        return i < rw ? QPoint(i + hw, Wrap(j - rh, h)) : QPoint(i - rw, Wrap(j - (27 - hh), h));
    });
    EXPECT_TRUE(Holds(Saved("matched.tfc"), img));
}

// HALF DROP HOR by its key, the drop list's "1/4" by the arrow key, Size
// checked with 3 units across and 2 down: the target stretches by whole units.
TEST_F(ManualRepeat, HalfDropInSizeModeLaysWholeUnits) {
    SelectUnit(10, 10, 39, 29);
    StartTool();
    Choose(Qt::Key_3);
    // The drop box: from no item, two steps down reach "1/4".
    QWidget* drop = ClickControl({"ComboBoxWH"});
    ASSERT_NE(drop, nullptr);
    KeyTo(drop, Qt::Key_Down);
    KeyTo(drop, Qt::Key_Down);
    ClickControl({"RzCbIsSize"});
    TypeInto({"spEditX"}, "3");
    TypeInto({"spEditY"}, "2");
    ApplyTo(200, 150);

    TExpected img = TExpected::Pattern();
    Step(img, QRect(QPoint(10, 10), QPoint(99, 49)),
         [](int x, int y) { return QPoint(10 + Wrap(x - 10 - 7 * ((y - 10) / 20), 30), 10 + (y - 10) % 20); });
    EXPECT_TRUE(Holds(Saved("repeated.tfc"), img));
}

// A function from the tool's own pop-up, and the match state it is left in
// (MATCH HOR by 13, one step) brought back by the next start.
TEST_F(ManualRepeat, ThePopupsFunctionAndTheMatchStateCarriedToTheNextStart) {
    SelectUnit(10, 10, 39, 29);
    StartTool();
    // The tool's pop-up: Normal, Half drop Ver., Half drop Hor., Match ...
    ClickAt(160, 220, Qt::RightButton);
    ChooseFromPopup({"HalfdropHor1"});
    ApplyTo(99, 59);

    StartTool();
    Choose(Qt::Key_6);
    TypeDrop(13);
    ForwardCell();
    EXPECT_TRUE(Shown()) << "the match step ended the tool";
    // The work-area tool started ends this one, and is ended in turn: no tool window stays.
    ClickPalette("sbWindow");
    ClickPalette("sbWindow");
    ASSERT_TRUE(WaitUntil([this] { return !Shown(); }, "the work-area tool ending the manual repeat"));

    StartTool();
    ForwardCell();
    EXPECT_TRUE(Shown()) << "the match step ended the tool";

    TExpected img = TExpected::Pattern();
    Step(img, QRect(QPoint(10, 10), QPoint(99, 59)),
         [](int x, int y) { return QPoint(10 + Wrap(x - 10 - 15 * ((y - 10) / 20), 30), 10 + (y - 10) % 20); });
    for (int k = 0; k < 2; ++k) UnitStep(img, 10, 10, 90, 50, [](int i, int j) { return HorizontalMatch(i, j, 90, 50, 13); });
    EXPECT_TRUE(Holds(Saved("restored.tfc"), img));
}

// The match buttons keep their short captions; their hints name the command
// and say in words what its steps do to the unit.
TEST_F(ManualRepeat, TheMatchButtonsSayInWordsWhatTheirStepsDo) {
    SelectUnit(10, 10, 39, 29);
    StartTool();
    const struct {
        const char* button;
        const char* caption;
        const char* hint;
    } matches[] = {
        {"rzbtMatchNormal", "MATCH NORMAL",
         "Match normal\nSwaps the unit's quarters crosswise so its outer edges meet in its middle to be matched."},
        {"rzbtMatchVer", "MATCH VER",
         "Match vertical half-drop\nSwaps the quarters so the outer edges meet in the middle, the right half the "
         "Height lower."},
        {"rzbtMatchHor", "MATCH HOR",
         "Match horizontal half-drop\nSwaps the quarters so the outer edges meet in the middle, the lower half the "
         "Width to the right."},
    };
    const QString steps = "\nEach click on the right cell is one step, on the left cell one step back.";
    for (const auto& m : matches) {
        auto* button = qobject_cast<QAbstractButton*>(Find(ToolWindow(), m.button));
        ASSERT_NE(button, nullptr) << m.button;
        EXPECT_EQ(button->text(), QLatin1String(m.caption));
        EXPECT_EQ(button->toolTip(), QLatin1String(m.hint) + steps) << m.button;
    }
}

} // namespace
