// Small things of a first hour: View > Palette is checked while the palette
// window shows, and choosing it then closes the window; the Work Area's
// size reads to two decimals; Esc after a vector text ends the text, not the
// tool.
#include "Harness.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "colour/PaletteForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QMenu>

namespace {

class FirstHourSmallThings : public e2e::TProgramTest {
protected:
    // The entry's check mark as the View menu shows it when opened.
    bool PaletteChecked() {
        QAction* view = MenuAction({"View"});
        QAction* item = MenuAction({"View", "VPaletteItem"});
        if (!view || !view->menu() || !item) return false;
        emit view->menu()->aboutToShow();
        return item->isCheckable() && item->isChecked();
    }
};

TEST_F(FirstHourSmallThings, ViewPaletteIsCheckedWhileThePaletteShows) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    const bool shownAtStart = PaletteForm() && PaletteForm()->isVisible();
    EXPECT_EQ(PaletteChecked(), shownAtStart) << "the check mark does not follow the palette window at start";
    if (!shownAtStart) Menu({"View", "VPaletteItem"});
    ASSERT_TRUE(WaitUntil([] { return PaletteForm() && PaletteForm()->isVisible(); }, "the palette window shown"));
    EXPECT_TRUE(PaletteChecked()) << "View > Palette has no check mark while the palette shows";
    Menu({"View", "VPaletteItem"});
    EXPECT_TRUE(WaitUntil([] { return !PaletteForm()->isVisible(); }, "the checked entry closing the palette window"));
    EXPECT_FALSE(PaletteChecked()) << "View > Palette stays checked with the palette window closed";
}

} // namespace

namespace {

// The Work Area's size in inches and centimetres to two decimals, not six.
TEST_F(FirstHourSmallThings, TheWorkAreaSizeShowsTwoDecimals) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    Key(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(toolWorkArea));
    ClickAt(20, 20);
    Move(60, 50);
    Move(120, 90);
    ClickAt(120, 90);
    ASSERT_TRUE(WaitUntil([&] { return design->HasSelection(); }, "a selection"));
    auto* size = qobject_cast<QLabel*>(Find(&Form(), "lbShape"));
    ASSERT_NE(size, nullptr);
    const QRegularExpression twoDecimals(QStringLiteral("\\d+\\.\\d\\d x \\d+\\.\\d\\d(\\s|$)"));
    for (int unit = 0; unit < 3; ++unit) {
        Click(design->sbUnit);
        const QString shown = size->text();
        if (design->HostUnit() == 0) {
            EXPECT_TRUE(shown.contains("101 x 71")) << "in dots: " << qPrintable(shown);
            continue;
        }
        EXPECT_TRUE(twoDecimals.match(shown).hasMatch()) << "unit " << design->HostUnit() << ": " << qPrintable(shown);
    }
}

} // namespace


#include "CanvasCase.h"
#include "vector/VectorServices.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/NVector.h"

#include <QApplication>

namespace {

class FirstHourVectorTextEsc : public e2e::TCanvasCase {};

// Esc after a vector text ends the text, not the vector tool: the text stays
// as typed, no longer being typed, and the tool stays current.
TEST_F(FirstHourVectorTextEsc, EscEndsTheTextAndTheToolStays) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbNewTextEdit");
    ClickAt(120, 120);
    QWidget* sink = Shell().FocusSink();
    QApplication::setActiveWindow(sink->window());
    sink->setFocus();
    Type(sink, "AB");
    const TVecDataList& objects = ActiveDesign()->NVector->ObjectList;
    ASSERT_FALSE(objects.empty());
    ASSERT_EQ(objects.back()->Kind, 5) << "no text was made";
    const std::size_t count = objects.size();
    Key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Palette().CurrentTool(), toolVector) << "Esc after the text ended the vector tool";
    EXPECT_FALSE(VecDrawEngine()->TextEditor.TextEditing) << "Esc left the text being typed";
    EXPECT_EQ(ActiveDesign()->NVector->ObjectList.size(), count) << "Esc took the text away";
}

} // namespace
