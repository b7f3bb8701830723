// A fill the fill tool refuses on the full-colour pattern design: a press
// outside the repeat unit while "Before Color" keeps the fill to the unit
// says why in a message and leaves the design and its undo history as they
// were; inside the unit the same fill goes ahead.
#include "CanvasCase.h"

#include "image/UndoHistory.h"
#include "image/window/MainImageForm.h"

#include <vector>

namespace {

using e2edesign::PatternColour;
using e2edesign::TFixture;

class FillRefused : public e2e::TCanvasCase {
protected:
    QWidget* StartFill(const QString& entry, QPoint at) {
        PalettePopup({"Fill1", entry}, at);
        return WaitForShown("FillForm");
    }
    // A press at (x, y) that must be refused with a message holding `says`.
    void ExpectRefused(int x, int y, const QString& says) {
        TMainImageForm* w = ActiveDesign();
        ASSERT_NE(w, nullptr);
        const int steps = w->Undo ? w->Undo->Count() : 0;
        const std::size_t asked = Messages().requests.size();
        const std::vector<QPoint> points = {QPoint(x, y), QPoint(130, 80), QPoint(10, 10)};
        std::vector<std::uint32_t> before;
        for (QPoint p : points) before.push_back(DesignColour(p.x(), p.y()));
        ClickAt(x, y);
        ASSERT_TRUE(WaitUntil([&] { return Messages().requests.size() > asked; }, "the refusal's message"));
        EXPECT_TRUE(Messages().requests.back().text.contains(says)) << Messages().requests.back().text.toStdString();
        EXPECT_EQ(Messages().requests.size(), asked + 1) << "more than one message for one press";
        EXPECT_EQ(w->Undo ? w->Undo->Count() : 0, steps) << "a refused fill left an undo step";
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(DesignColour(points[i].x(), points[i].y()), before[i])
                << "the design changed at " << points[i].x() << ", " << points[i].y();
    }
};

TEST_F(FillRefused, APressOutsideTheRepeatUnitWithBeforeColorDown) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_W, Qt::ControlModifier);
    ClickAt(100, 60);
    Move(196, 136);
    ClickAt(199, 139);
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return ShownAt(CanvasPicture(), 60, 100) == PatternColour(160, 100); },
                          "the repeat view showing the unit's copies"));
    // A selection inside the unit, the work-area tool ended by its palette button.
    Key(Qt::Key_W, Qt::ControlModifier);
    ClickAt(120, 70);
    Move(136, 86);
    ClickAt(139, 89);
    ClickPalette("sbWindow");
    QWidget* fill = StartFill("Single to Single", QPoint(150, 200));
    ASSERT_NE(fill, nullptr);
    ClickAt(110, 110, Qt::LeftButton, Qt::ShiftModifier);
    ClickChild(fill, "sbAutoRep");
    ExpectRefused(60, 100, QStringLiteral("outside the repeat tile"));
    // Inside the unit the same fill goes ahead.
    ClickAt(130, 80);
    EXPECT_TRUE(WaitUntil([&] { return DesignColour(130, 80) != PatternColour(130, 80); }, "the fill inside the unit"));
}

} // namespace

