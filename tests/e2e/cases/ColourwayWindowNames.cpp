// The colourway tool's windows and its entry of the palette's pop-up go by
// the tool's own name, never by the style combination tool's: the entry of
// the pop-up's Color Change menu reads as the palette's button of the tool,
// and the pages' window is titled as the tool's button that opens it ("Color
// Way"), apart from the style tool's window.
#include "ColourwaySession.h"

#include "app/MainMenuForm.h"

#include <QAbstractButton>
#include <QMenu>

namespace {

class ColourwayWindowNames : public colourway::TColourwayTest {
protected:
    // A palette button's hint, without the hot key the palette adds to it.
    QString ButtonHint(const char* name) {
        auto* button = Palette().findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(button, nullptr) << name;
        return button ? button->toolTip().section(QStringLiteral(" ("), 0, 0).trimmed() : QString();
    }
};

TEST_F(ColourwayWindowNames, ThePopupEntryAndThePagesGoByTheColourwaysName) {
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

} // namespace
