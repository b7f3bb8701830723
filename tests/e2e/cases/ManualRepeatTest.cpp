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
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <initializer_list>

#include "app/Shell.h"
#include "foundation/core/ToolNumbers.h"


namespace {

using e2ecases::Holds;
using e2ecases::TExpected;

// The remainder as the geometry means it: never negative.
int Wrap(int value, int by) { return ((value % by) + by) % by; }

class TManualRepeatCase : public e2ecases::TDesignCase {
protected:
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

// The pattern design opened from its file.
class ManualRepeat : public TManualRepeatCase {
protected:
    void SetUp() override {
        TManualRepeatCase::SetUp();
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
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


// A selection that a gesture leaves standing is drawn at once, and with
// every picture of the view after: the manual repeat's three plain functions
// leave their target selected, the automatic repeat ended gives its unit back,
// Select All takes the whole design. The outline's one-second step is held
// back, so the outline seen is the one the gesture's own paint and the later
// full paints drew. After a repeat the area stayed selected with no outline.
struct TSelectionLeft {
    const char* what;
    std::function<void(class StandingSelectionDrawn&)> gesture;
    QRect area;  // the selection it leaves, both corners included
};
void PrintTo(const TSelectionLeft& c, std::ostream* os) { *os << c.what; }

class TStandingSelectionCase : public TManualRepeatCase {
public:
    using TManualRepeatCase::ApplyTo;
    using TManualRepeatCase::Choose;
    using TManualRepeatCase::ClickControl;
    using TManualRepeatCase::Key;
    using TManualRepeatCase::SelectUnit;
    using TManualRepeatCase::StartTool;
    using TProgramTest::ActiveDesign;
    using TProgramTest::ChooseInMenu;
    using TProgramTest::OpenPalettePopup;
    using TProgramTest::WaitUntil;

protected:
    // The outline's step of the shell's one-second timer, held back for the case.
    void HoldTheOutlineStep() {
        auto* step = Shell().findChild<QTimer*>(QStringLiteral("Timer1000ms"));
        ASSERT_NE(step, nullptr);
        step->setInterval(std::chrono::hours(1));
    }
    // Along each edge of the area (within a pixel of it), at least a quarter
    // of the canvas shows black or white over a design pixel of another colour:
    // an outline drawn over the design, not the design's own pixels.
    ::testing::AssertionResult Outlined(const QRect& a) {
        const QImage shown = e2ecases::TDesignCase::Shown();
        const QRect design(0, 0, ActiveDesign()->Bitmap()->Width, ActiveDesign()->Bitmap()->Height);
        const auto drawnOver = [&](QPoint p) {
            if (!design.contains(p)) return false;
            const std::uint32_t c = ShownAt(shown, p.x(), p.y());
            return (c == 0 || c == 0xFFFFFF) && c != DesignColour(p.x(), p.y());
        };
        const auto edgeDrawn = [&](bool horizontal, int at) {
            for (const int d : {-1, 0, 1}) {
                int over = 0, all = 0;
                for (int t = (horizontal ? a.left() : a.top()) + 4; t < (horizontal ? a.right() : a.bottom()) - 4; ++t, ++all)
                    over += drawnOver(horizontal ? QPoint(t, at + d) : QPoint(at + d, t));
                if (over >= all / 4) return true;
            }
            return false;
        };
        const struct {
            const char* name;
            bool horizontal;
            int at;
        } edges[] = {{"top", true, a.top()}, {"bottom", true, a.bottom()}, {"left", false, a.left()}, {"right", false, a.right()}};
        for (const auto& edge : edges)
            if (!edgeDrawn(edge.horizontal, edge.at)) return ::testing::AssertionFailure() << "no outline along the " << edge.name << " edge";
        return ::testing::AssertionSuccess();
    }
    // The area's outline shows, now and after the view is drawn anew (zoomed in and back out).
    void ExpectOutlined(const QRect& a) {
        if (!WaitUntil([&] { return bool(Outlined(a)); }, "the outline of the area left selected")) {
            ADD_FAILURE() << Outlined(a).message();
            return;
        }
        ActiveDesign()->sbZoomIn->click();
        ActiveDesign()->sbZoomOut->click();
        EXPECT_TRUE(WaitUntil([&] { return bool(Outlined(a)); }, "the outline after the view was drawn anew"))
            << Outlined(a).message();
    }
};

class StandingSelectionDrawn : public TStandingSelectionCase, public ::testing::WithParamInterface<TSelectionLeft> {};

const TSelectionLeft kSelectionsLeft[] = {
    {"NormalRepeat", [](StandingSelectionDrawn& t) {
         t.SelectUnit(10, 10, 39, 29);
         t.StartTool();
         t.ApplyTo(99, 59);
     }, QRect(QPoint(10, 10), QPoint(99, 59))},
    {"HalfDropVer", [](StandingSelectionDrawn& t) {
         t.SelectUnit(10, 10, 39, 29);
         t.StartTool();
         t.ClickControl({"rzbtHDVer"});
         t.ApplyTo(199, 159);
     }, QRect(QPoint(10, 10), QPoint(199, 159))},
    {"HalfDropHor", [](StandingSelectionDrawn& t) {
         t.SelectUnit(10, 10, 39, 29);
         t.StartTool();
         t.Choose(Qt::Key_3);
         t.ApplyTo(199, 159);
     }, QRect(QPoint(10, 10), QPoint(199, 159))},
    {"AutoRepeatEnded", [](StandingSelectionDrawn& t) {
         t.SelectUnit(100, 60, 199, 139);
         t.Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
         ASSERT_TRUE(t.WaitUntil([&] { return t.ActiveDesign()->AutoRepeatMode; }, "the repeat view"));
         // Exit, the last entry of the design's pop-up while the tool is current.
         QMenu* popup = t.OpenPalettePopup({150, 200});
         ASSERT_NE(popup, nullptr);
         QAction* last = nullptr;
         for (QAction* action : popup->actions())
             if (!action->isSeparator() && action->isVisible()) last = action;
         ASSERT_NE(last, nullptr);
         t.ChooseInMenu(popup, {e2e::PlainText(last->text())});
         ASSERT_TRUE(t.WaitUntil([&] { return !t.ActiveDesign()->AutoRepeatMode; }, "the repeat view ended"));
     }, QRect(QPoint(100, 60), QPoint(199, 139))},
    {"SelectAll", [](StandingSelectionDrawn& t) { t.Key(Qt::Key_A, Qt::ControlModifier); },
     QRect(QPoint(0, 0), QPoint(319, 239))},
};

TEST_P(StandingSelectionDrawn, TheSelectionLeftIsOutlinedAtOnce) {
    const TSelectionLeft& c = GetParam();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    HoldTheOutlineStep();
    ASSERT_FALSE(HasFatalFailure());
    c.gesture(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ActiveDesign()->HasSelection());
    ASSERT_EQ(ActiveDesign()->SelectionRegion().boundingRect(), c.area);
    ExpectOutlined(c.area);
}

INSTANTIATE_TEST_SUITE_P(Gestures, StandingSelectionDrawn, ::testing::ValuesIn(kSelectionsLeft),
                         [](const auto& info) { return std::string(info.param.what); });

// The reviewer's way on a new design: a vertical half drop leaves its area
// selected and outlined; Ctrl+S asks whether only the selected area is to be
// saved, and Enter there and in the save dialog writes that area alone, as
// the repeat laid it, under the name the dialog offered.
using StandingSelectionSaved = TStandingSelectionCase;

TEST_F(StandingSelectionSaved, AHalfDropOnANewDesignIsOutlinedAndSavedAloneOnlyWhenAsked) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return MainImageForm != nullptr; }, "the start-up canvas"));
    HoldTheOutlineStep();
    ASSERT_EQ(Canvas()->GetZoomIn(), Canvas()->GetZoomOut()) << "the start-up canvas is not shown at its size";
    Drag(QPoint(15, 14), QPoint(34, 24), 4);
    const TExpected before(200, 160, [this](int x, int y) { return DesignColour(x, y); });
    SelectUnit(10, 10, 39, 29);
    StartTool();
    ClickControl({"rzbtHDVer"});
    ApplyTo(199, 159);
    ExpectOutlined(QRect(QPoint(10, 10), QPoint(199, 159)));

    const std::size_t asked = Messages().requests.size();
    QString folder;
    WithModal([this] { Key(Qt::Key_S, Qt::ControlModifier); }, [&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        folder = files->directory().absolutePath();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        KeyTo(name, Qt::Key_Return);
    });
    ASSERT_GT(Messages().requests.size(), asked);
    EXPECT_TRUE(Messages().requests[asked].text.contains(QStringLiteral("selected area")))
        << qPrintable(Messages().requests[asked].text);
    const QString path = folder + "/" + ActiveDesign()->FileName;
    ASSERT_TRUE(WaitForFile(path)) << qPrintable(path);
    // The unit (10, 10)-(39, 29) in columns, each the half of its height lower than the one before.
    const TExpected area(190, 150, [&](int i, int j) {
        return before.at(10 + i % 30, 10 + Wrap(j - 10 * (i / 30), 20));
    });
    EXPECT_TRUE(Holds(ReadDesign(path), area));
}

} // namespace
