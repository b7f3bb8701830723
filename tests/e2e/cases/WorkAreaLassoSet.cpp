// The work area's lasso in Set mode: a rectangle selected first, then the
// lasso's points clicked elsewhere and closed with its Close button. Set
// (the mode the window starts in, clicked again) replaces the selection: the lasso's
// inside is selected and nothing of the rectangle is; Addition keeps both.
#include "DesignExpect.h"

#include "image/window/MainImageForm.h"

#include <QPolygon>
#include <QRadioButton>

namespace {

class WorkAreaLassoSet : public e2ecases::TDesignCase {};

TEST_F(WorkAreaLassoSet, TheLassoInSetModeReplacesTheSelection) {
    for (const char* mode : {"Set", "Addition"}) {
        SCOPED_TRACE(mode);
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        const QRect rectangle(20, 20, 61, 51);
        SelectRectangle(rectangle.left(), rectangle.top(), rectangle.right(), rectangle.bottom());
        QWidget* window = WaitForTool(QStringLiteral("WindowForm"));
        ASSERT_NE(window, nullptr);
        ClickChild(window, QStringLiteral("rzmtbtIrregular"));
        // Set is the mode the window starts in, shown chosen; a click on it
        // keeps it chosen, as one on Addition chooses that.
        const bool set = QLatin1String(mode) == QLatin1String("Set");
        auto* shown = qobject_cast<QRadioButton*>(Find(window, QStringLiteral("Set")));
        ASSERT_TRUE(shown && shown->isChecked()) << "the window does not start in Set";
        ClickChild(window, QString::fromLatin1(mode));
        auto* chosen = qobject_cast<QRadioButton*>(Find(window, QString::fromLatin1(mode)));
        ASSERT_NE(chosen, nullptr);
        EXPECT_TRUE(chosen->isChecked()) << "a click on " << mode << " left it unchosen";
        const QPolygon lasso({QPoint(150, 100), QPoint(250, 100), QPoint(250, 180), QPoint(150, 180)});
        for (const QPoint& p : lasso) ClickAt(p.x(), p.y());
        ClickChild(window, QStringLiteral("Close"));
        LeaveCanvas();
        TMainImageForm* design = ActiveDesign();
        ASSERT_TRUE(WaitUntil([&] { return design->SelectionRegion().contains(QPoint(200, 140)); }, "the lasso's inside selected"));
        const QRegion selected = design->SelectionRegion();
        // The lasso's own box, give or take its outline's pixel.
        const QRect lassoBox = lasso.boundingRect();
        const QRect want = set ? lassoBox : lassoBox | rectangle;
        const QRect got = selected.boundingRect();
        EXPECT_LE((got.topLeft() - want.topLeft()).manhattanLength(), 2) << "the selection's box starts at " << got.x() << ", " << got.y();
        EXPECT_LE((got.bottomRight() - want.bottomRight()).manhattanLength(), 2)
            << "the selection's box ends at " << got.right() << ", " << got.bottom();
        EXPECT_EQ(selected.contains(rectangle.center()), !set) << "the rectangle's middle after the lasso";
        StopProgram();
    }
}

} // namespace
