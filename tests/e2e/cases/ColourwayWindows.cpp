// The colourway tool's windows: they and its entry of the palette's pop-up
// go by the tool's own name, never by the style combination tool's (the
// entry of the pop-up's Color Change menu reads as the palette's button of
// the tool, and the pages' window is titled as the tool's button that opens
// it, "Color Way"); the pages lie beside the Combo Menu, never under it,
// also once the menu has moved.
#include "ColourwaySession.h"

#include "app/MainMenuForm.h"
#include "foundation/ScreenPlace.h"

#include <QAbstractButton>
#include <QMenu>

namespace {

class ColourwayWindows : public colourway::TColourwayTest {
protected:
    // A palette button's hint, without the hot key the palette adds to it.
    QString ButtonHint(const char* name) {
        auto* button = Palette().findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(button, nullptr) << name;
        return button ? button->toolTip().section(QStringLiteral(" ("), 0, 0).trimmed() : QString();
    }
};

TEST_F(ColourwayWindows, ThePopupEntryAndThePagesGoByTheColourwaysName) {
    StartWith(e2edesign::TFixture::SquaresSix, "squares.tex");
    ASSERT_FALSE(HasFatalFailure());
    const QString colourway = ButtonHint("SpeedButton1"), style = ButtonHint("sbCombo");
    ASSERT_FALSE(colourway.isEmpty());
    ASSERT_NE(colourway.toStdString(), style.toStdString()) << "the two tools' buttons have one name";

    QMenu* popup = OpenPalettePopup({150, 150});
    ASSERT_NE(popup, nullptr);
    QAction* entry = FindAction(popup, {"ColorChange1", "ColorCombination1"});
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(e2e::PlainText(entry->text()).toStdString(), colourway.toStdString()) << "the pop-up names the colourway otherwise than its button";
    popup->close();

    OpenTool();
    ASSERT_FALSE(HasFatalFailure());
    auto* opener = tool->findChild<QAbstractButton*>(QStringLiteral("rzbitbtnOld"));
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(combo->windowTitle().toStdString(), e2e::PlainText(opener->text()).toStdString()) << "the pages are not named as the button that opens them";
    EXPECT_NE(combo->windowTitle().toStdString(), style.toStdString()) << "the pages bear the style tool's name";
    EXPECT_NE(tool->windowTitle().toStdString(), style.toStdString()) << "the tool's window bears the style tool's name";
}

// The menu moved to the left, over the pages' right part (as the window
// manager may put it once it frames it, or the designer drags it): the
// pages make room and stand clear of it again.
TEST_F(ColourwayWindows, ThePagesStandClearOfTheComboMenuWhereverItStands) {
    StartTool(e2edesign::TFixture::SquaresSix);
    ASSERT_FALSE(HasFatalFailure());
    const auto apart = [&] { return !combo->frameGeometry().intersects(tool->frameGeometry()); };
    ASSERT_TRUE(WaitUntil(apart, "the pages beside the menu as the tool starts"));
    const int pagesRight = combo->frameGeometry().right();
    ASSERT_GT(combo->frameGeometry().width() - 100, combo->minimumSizeHint().width()) << "the pages have no room to give";
    // Sent there as the program sends its windows, so that no late look at
    // its first place takes it back.
    const QPoint over(pagesRight - 100, tool->frameGeometry().top());
    MoveFrameTo(*tool, over);
    ASSERT_TRUE(WaitUntil([&] { return tool->frameGeometry().topLeft() == over; }, "the menu over the pages"));
    EXPECT_TRUE(WaitUntil(apart, "the pages clear of the moved menu"));
    EXPECT_EQ(tool->frameGeometry().left(), over.x()) << "the menu did not keep its new place";
}

// The menu moved to the band's left edge, where the work left of it is
// none: the pages take the work right of it.
TEST_F(ColourwayWindows, ThePagesGoRightOfTheComboMenuAtTheLeftEdge) {
    StartTool(e2edesign::TFixture::SquaresSix);
    ASSERT_FALSE(HasFatalFailure());
    const auto apart = [&] { return !combo->frameGeometry().intersects(tool->frameGeometry()); };
    ASSERT_TRUE(WaitUntil(apart, "the pages beside the menu as the tool starts"));
    const QPoint edge(combo->frameGeometry().left(), tool->frameGeometry().top());
    MoveFrameTo(*tool, edge);
    ASSERT_TRUE(WaitUntil([&] { return tool->frameGeometry().topLeft() == edge; }, "the menu at the left edge"));
    EXPECT_TRUE(WaitUntil(apart, "the pages clear of the menu at the left edge"))
        << "pages at " << combo->frameGeometry().x() << " " << combo->frameGeometry().width() << " wide, the menu at "
        << tool->frameGeometry().x() << " " << tool->frameGeometry().width() << " wide";
    EXPECT_GT(combo->frameGeometry().left(), tool->frameGeometry().right()) << "the pages are not right of the menu";
}

} // namespace
