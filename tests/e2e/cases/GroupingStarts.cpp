// Grouping starts alike from the palette's button, its key (Ctrl+G) and the
// palette's pop-up (Grouping > Type): on a full-colour design the workshop,
// which reduces it to few colours, on a 256-colour one the grouping window.
// Before the gesture the pop-up's entry is on as the button is, its hint
// giving no reason against it.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "image/window/MainImageForm.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <ostream>
#include <string>

namespace {

using e2edesign::TFixture;

enum class TWay { Button, Key, PopUp };

struct TGroupingStart {
    const char* name;
    TFixture design;
    const char* file;
    TWay way;
    const char* opens;     // the window the gesture shows
    const char* notThere;  // the other depth's window
};

void PrintTo(const TGroupingStart& c, std::ostream* out) { *out << c.name; }

class GroupingStarts : public e2e::TCanvasCase, public ::testing::WithParamInterface<TGroupingStart> {};

TEST_P(GroupingStarts, TheDesignsDepthChoosesTheWindowWhateverTheWay) {
    const TGroupingStart& c = GetParam();
    StartWith(c.design, QString::fromLatin1(c.file));
    ASSERT_FALSE(HasFatalFailure());
    QToolButton* button = Palette().Button("sbGrouping");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled()) << "the palette's Grouping: " << qPrintable(button->toolTip());
    QMenu* popup = OpenPalettePopup(QPoint(150, 150));
    ASSERT_NE(popup, nullptr);
    QAction* entry = FindAction(popup, {"Grouping1"});
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->isEnabled(), button->isEnabled()) << "the pop-up's Grouping: " << qPrintable(entry->toolTip());
    EXPECT_FALSE(entry->toolTip().contains(QLatin1String(": "))) << "the pop-up's Grouping says " << qPrintable(entry->toolTip());
    CloseMenus();

    switch (c.way) {
    case TWay::Button: ClickPalette("sbGrouping"); break;
    case TWay::Key: Key(Qt::Key_G, Qt::ControlModifier); break;
    case TWay::PopUp: PalettePopup({"Grouping1", "Type"}, QPoint(150, 150)); break;
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(WaitForShown(QLatin1String(c.opens)), nullptr);
    for (QWidget* w : QApplication::allWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String(c.notThere) && w->isVisible()) << c.notThere << " shown too";
}

// The mirror on over the full-colour pattern: the button and the pop-up's
// Grouping are off, and both say it is for the mirror, not for the colours.
TEST_F(GroupingStarts, TheMirrorTurnsTheButtonAndThePopUpOffForOneReason) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    ASSERT_FALSE(HasFatalFailure());
    ClickPalette("sbReflection");
    QWidget* mirror = WaitForShown(QStringLiteral("ReflectionForm"));
    ASSERT_NE(mirror, nullptr);
    ClickChild(mirror, "rzRun");
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->Reflection != nullptr; }, "the mirror on"));
    QToolButton* button = Palette().Button("sbGrouping");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitUntil([button] { return !button->isEnabled(); }, "the palette's Grouping off"));
    QMenu* popup = OpenPalettePopup(QPoint(150, 150));
    ASSERT_NE(popup, nullptr);
    QAction* entry = FindAction(popup, {"Grouping1"});
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isEnabled());
    const QLatin1String mirrorOn("not while the reflection is on");
    EXPECT_TRUE(button->toolTip().contains(mirrorOn)) << "the palette's Grouping says " << qPrintable(button->toolTip());
    EXPECT_TRUE(entry->toolTip().contains(mirrorOn)) << "the pop-up's Grouping says " << qPrintable(entry->toolTip());
    CloseMenus();
}

const TGroupingStart kStarts[] = {
    {"FullColourButton", TFixture::Pattern, "pattern.tfc", TWay::Button, "NewGroupingForm", "GroupingForm"},
    {"FullColourKey", TFixture::Pattern, "pattern.tfc", TWay::Key, "NewGroupingForm", "GroupingForm"},
    {"FullColourPopUp", TFixture::Pattern, "pattern.tfc", TWay::PopUp, "NewGroupingForm", "GroupingForm"},
    {"Colours256Button", TFixture::Squares, "squares.tex", TWay::Button, "GroupingForm", "NewGroupingForm"},
    {"Colours256Key", TFixture::Squares, "squares.tex", TWay::Key, "GroupingForm", "NewGroupingForm"},
    {"Colours256PopUp", TFixture::Squares, "squares.tex", TWay::PopUp, "GroupingForm", "NewGroupingForm"},
};

INSTANTIATE_TEST_SUITE_P(Ways, GroupingStarts, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<TGroupingStart>& info) { return std::string(info.param.name); });

} // namespace
