// The work area's selections made over several presses with a Shift+click
// among them: the click sets its point where it lands and picks the colour
// under it. On a 256-colour design a colour past the used ones makes the
// palette use it; the selection and the pick are one step, which one Ctrl+Z
// takes back whole and one Ctrl+Y gives again.
#include "DesignExpect.h"

#include "colour/core/Palette.h"
#include "colour/PaletteForm.h"
#include "image/window/MainImageForm.h"

#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class WorkAreaShiftClick : public e2ecases::TDesignCase {
protected:
    int UsedColours() { return ActiveDesign()->Palette->GetUseColor(); }
    std::string Selected() {
        const QRect b = ActiveDesign()->SelectionRegion().boundingRect();
        if (b.isEmpty()) return "none";
        return QStringLiteral("(%1,%2)-(%3,%4)").arg(b.left()).arg(b.top()).arg(b.right()).arg(b.bottom()).toStdString();
    }
    // The design of many indices past the used ones, the palette window shown
    // (the picks go to its grid) and the work-area tool started: its window.
    QWidget* StartSelecting() {
        StartWith(e2edesign::TFixture::WideIndices, "wide.tfc");
        Menu({"View", "Palette"});
        if (!WaitUntil([] { return PaletteForm() && PaletteForm()->isVisible(); }, "the palette window")) return nullptr;
        Key(Qt::Key_W, Qt::ControlModifier);
        return WaitForTool(1) ? AreaWindow() : nullptr;
    }
    // The tool's window as it shows now. Looked up at each use: the undo keys
    // end the tool and start it again in a new window, and the one shown
    // before is gone.
    QWidget* AreaWindow() { return WaitForTool(QStringLiteral("WindowForm")); }
    void ClickInAreaWindow(const QString& control) {
        QWidget* window = AreaWindow();
        ASSERT_NE(window, nullptr);
        ClickChild(window, control);
    }
};

// The fixture's index at (x, y) is (x + 3y) & 255 in a palette of 12 colours.
int IndexAt(QPoint p) { return (p.x() + 3 * p.y()) & 255; }

TEST_F(WorkAreaShiftClick, TheShiftClickSetsTheCornerItLandsOnAndItsPickIsTheRectanglesStep) {
    ASSERT_NE(StartSelecting(), nullptr);
    const int usedBefore = UsedColours();
    // Each corner pair drawn both ways: the second corner is the one the Shift+click sets.
    struct TCorners {
        QPoint first, second;
    };
    for (const TCorners& c : {TCorners{{40, 30}, {101, 79}}, TCorners{{120, 90}, {57, 41}}}) {
        SCOPED_TRACE(QStringLiteral("(%1,%2) then (%3,%4)").arg(c.first.x()).arg(c.first.y()).arg(c.second.x()).arg(c.second.y()).toStdString());
        ASSERT_GT(IndexAt(c.second), usedBefore) << "the pick would make no palette step";
        ClickAt(c.first.x(), c.first.y());
        Move(c.second.x(), c.second.y());
        ClickAt(c.second.x(), c.second.y(), Qt::LeftButton, Qt::ShiftModifier);
        const QRect want(QPoint(std::min(c.first.x(), c.second.x()), std::min(c.first.y(), c.second.y())),
                         QPoint(std::max(c.first.x(), c.second.x()), std::max(c.first.y(), c.second.y())));
        ASSERT_TRUE(WaitUntil([&] { return !ActiveDesign()->SelectionRegion().isEmpty(); }, "the rectangle set"));
        EXPECT_EQ(ActiveDesign()->SelectionRegion(), QRegion(want)) << "the Shift+click selected " << Selected();
        EXPECT_EQ(UsedColours(), IndexAt(c.second)) << "the Shift+click did not pick the colour under it";

        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Selected(), "none") << "one Ctrl+Z left the rectangle";
        EXPECT_EQ(UsedColours(), usedBefore) << "one Ctrl+Z left the pick";
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(ActiveDesign()->SelectionRegion(), QRegion(want)) << "Ctrl+Y gave back " << Selected();
        EXPECT_EQ(UsedColours(), IndexAt(c.second)) << "Ctrl+Y did not give the pick back";
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(Selected(), "none");
    }
}

// The lasso's points and the border's two clicks are one selection made over
// several presses too: a Shift+click among them picks, and the selection
// they end and the pick are one step.
TEST_F(WorkAreaShiftClick, ALassoOrBorderWithAShiftClickIsOneStepWithItsPick) {
    ASSERT_NE(StartSelecting(), nullptr);
    const int usedBefore = UsedColours();
    struct TWay {
        const char* name;
        std::function<void()> choose;
        std::vector<QPoint> presses;  // the second one with Shift
        std::function<void()> end;
    };
    const TWay ways[] = {
        {"lasso", [&] { ClickInAreaWindow(QStringLiteral("rzmtbtIrregular")); },
         {{150, 100}, {251, 100}, {250, 180}, {150, 180}}, [&] { ClickInAreaWindow(QStringLiteral("Close")); }},
        {"border",
         [&] {
             // The outline button's face, then the border entry of its menu.
             ClickInAreaWindow(QStringLiteral("rzmtbtOutline"));
             auto* outline = qobject_cast<QToolButton*>(Find(AreaWindow(), QStringLiteral("rzmtbtOutline")));
             ASSERT_TRUE(outline && outline->menu() && outline->menu()->actions().size() == 3);
             outline->menu()->actions()[2]->trigger();
         },
         {{40, 40}, {301, 200}}, [] {}},
    };
    for (const TWay& way : ways) {
        SCOPED_TRACE(way.name);
        way.choose();
        ASSERT_GT(IndexAt(way.presses[1]), usedBefore) << "the pick would make no palette step";
        for (std::size_t i = 0; i < way.presses.size(); ++i)
            ClickAt(way.presses[i].x(), way.presses[i].y(), Qt::LeftButton, i == 1 ? Qt::ShiftModifier : Qt::NoModifier);
        way.end();
        LeaveCanvas();
        ASSERT_TRUE(WaitUntil([&] { return !ActiveDesign()->SelectionRegion().isEmpty(); }, "the selection made"));
        const QRegion made = ActiveDesign()->SelectionRegion();
        EXPECT_EQ(UsedColours(), IndexAt(way.presses[1])) << "the Shift+click did not pick the colour under it";
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Selected(), "none") << "one Ctrl+Z left the selection";
        EXPECT_EQ(UsedColours(), usedBefore) << "one Ctrl+Z left the pick";
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(ActiveDesign()->SelectionRegion(), made) << "Ctrl+Y gave back " << Selected();
        EXPECT_EQ(UsedColours(), IndexAt(way.presses[1])) << "Ctrl+Y did not give the pick back";
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(Selected(), "none");
    }
}

} // namespace
