// The kasuri pen from the pen manager's pop-up on the full-colour pattern:
// branches dragged on the canvas, their edit lines and preview shown, Enter
// applying the stroke, the saved pixels holding it. And the kasuri dialog
// holding the palette's Draw, Pattern Repeat and Text buttons off through
// the palette's updates, read as a screen reader reads them.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>

namespace {

using e2edesign::PatternColour;
using e2edesign::TFixture;

class Kasuri : public e2e::TCanvasCase {
protected:
    // The pattern opened; the pen manager's scratch button's arrow and its
    // Kasuri item open the kasuri dialog.
    QWidget* OpenKasuri() {
        StartWith(TFixture::Pattern, "pattern.tfc");
        pens_ = WaitForShown("PenManagerForm");
        if (!pens_) return nullptr;
        QWidget* scratch = Child(pens_, "sbScratch");
        if (!scratch) return nullptr;
        ClickForMenu(scratch, QPoint(scratch->width() - 4, scratch->height() / 2), {"subKasuriItem"});
        return WaitForShown("KasuriForm");
    }
    // Blue edit-line marker pixels around (60, row).
    int Markers(int row) const {
        const QImage shown = CanvasPicture();
        int blue = 0;
        for (int x = 55; x < 66; ++x)
            for (int y = row - 5; y < row + 6; ++y) blue += ShownAt(shown, x, y) == 0x0000FF;
        return blue;
    }
    bool MarkersAt(std::initializer_list<int> rows, bool shown) const {
        for (int row : rows)
            if ((Markers(row) >= 8) != shown) return false;
        return true;
    }
    // A branch: a drag along the row from column 60 to 260, in steps of 10.
    void Branch(int row) { Drag(QPoint(60, row), QPoint(260, row), 20); }
    e2edesign::TDesignPixels Saved(const QString& name) {
        SaveAs(Scratch(name));
        return ReadDesign(Scratch(name));
    }
    QWidget* pens_ = nullptr;
};

// The dialog's default counts (4 points, 1 branch): a drag along row 100
// shows the edit line (blue control-point markers) and the stroke's preview;
// Enter applies it: one colour along the branch, thick near the press and
// tapering toward the release, rows far from it kept. Then two branches
// (the Branch box set to 2) whose twig lines fill the band between them.
TEST_F(Kasuri, ABranchPreviewedAppliedAndTwoBranchesFillTheirBand) {
    QWidget* dialog = OpenKasuri();
    ASSERT_NE(dialog, nullptr);
    Branch(100);
    ASSERT_TRUE(WaitUntil([&] { return MarkersAt({100}, true); }, "the branch's edit-line marker at its press"));
    const QImage shown = CanvasPicture();
    int preview = 0;
    for (int x = 80; x < 200; x += 4) preview += ShownAt(shown, x, 100) != PatternColour(x, 100);
    EXPECT_GE(preview, 25) << "the preview does not show along the branch (" << preview << " of 30 samples differ)";
    Key(Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return MarkersAt({100}, false); }, "Enter taking the edit line off the design"));

    const auto stroke = Saved("kasuri.tfc");
    const std::uint32_t pen = stroke.Colour(70, 100);
    int changed = 0;
    for (int x = 70; x < 240; x += 5) {
        EXPECT_EQ(stroke.Colour(x, 100), pen) << "the branch row is not one colour at " << x;
        changed += pen != PatternColour(x, 100);
    }
    EXPECT_GE(changed, 30) << "the branch row kept the pattern";
    const auto width = [&](int x) {
        int n = 0;
        for (int y = 80; y < 121; ++y) n += stroke.Colour(x, y) == pen && pen != PatternColour(x, y);
        return n;
    };
    EXPECT_TRUE(width(80) >= 6 && width(245) < width(80))
        << "the stroke is " << width(80) << " pixels wide near the press and " << width(245) << " near the release";
    for (int y : {20, 200})
        for (int x = 0; x < 320; ++x) EXPECT_EQ(stroke.Colour(x, y), PatternColour(x, y)) << "row " << y << " changed at " << x;

    auto* branches = Child<QSpinBox>(dialog, "rzseBranchCount");
    ASSERT_NE(branches, nullptr);
    Click(branches);
    KeyTo(branches, Qt::Key_A, Qt::ControlModifier);
    Type(branches, "2");
    KeyTo(branches, Qt::Key_Return);
    Branch(150);
    ASSERT_TRUE(WaitUntil([&] { return MarkersAt({150}, true); }, "the first branch's edit line"));
    Branch(190);
    ASSERT_TRUE(WaitUntil([&] { return MarkersAt({150, 190}, true); }, "the two branches' edit lines"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return MarkersAt({150, 190}, false); }, "Enter taking the edit lines off"));
    const auto bundle = Saved("bundle.tfc");
    for (int y = 150; y <= 190; y += 10)
        for (int x = 70; x < 150; x += 4) EXPECT_EQ(bundle.Colour(x, y), pen) << "the bundle's band at (" << x << ", " << y << ")";
    for (int y : {125, 230})
        for (int x = 0; x < 320; ++x) EXPECT_EQ(bundle.Colour(x, y), PatternColour(x, y)) << "row " << y << " beside the bundle";
}

// Cancel with a branch drawn discards the stroke and keeps the dialog for
// the next one; Cancel with nothing drawn leaves the kasuri pen, its panel
// closed, and the next stroke on the design paints with the scratch pen.
TEST_F(Kasuri, CancelDiscardsTheStrokeThenClosesTheDialog) {
    QWidget* dialog = OpenKasuri();
    ASSERT_NE(dialog, nullptr);
    Branch(100);
    ASSERT_TRUE(WaitUntil([&] { return MarkersAt({100}, true); }, "the branch's edit-line marker"));
    QPointer<QWidget> kasuri = dialog;
    ClickChild(dialog, "rzbtCancel");
    ASSERT_TRUE(WaitUntil([&] { return MarkersAt({100}, false); }, "Cancel taking the stroke off the design"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(kasuri && kasuri->isVisible()) << "Cancel with a stroke drawn closed the dialog";
    ASSERT_TRUE(kasuri);
    ClickChild(kasuri, "rzbtCancel");
    EXPECT_TRUE(WaitUntil([&] { return !kasuri || !kasuri->isVisible(); }, "Cancel with nothing drawn closing the dialog"));
    auto* scratch = qobject_cast<QToolButton*>(Child(pens_, "sbScratch"));
    ASSERT_NE(scratch, nullptr);
    EXPECT_TRUE(scratch->isChecked()) << "the scratch pen is not the pen after the kasuri dialog closed";
    Branch(200);
    EXPECT_FALSE(MarkersAt({200}, true)) << "a drag after Cancel still entered a kasuri branch";
}

// Esc in the dialog is its Cancel: with a branch drawn it discards the
// stroke and keeps the dialog; with nothing drawn it leaves the kasuri pen,
// the pen manager staying open with its panel closed.
TEST_F(Kasuri, EscInTheDialogIsItsCancel) {
    QWidget* dialog = OpenKasuri();
    ASSERT_NE(dialog, nullptr);
    Branch(100);
    ASSERT_TRUE(WaitUntil([&] { return MarkersAt({100}, true); }, "the branch's edit-line marker"));
    QPointer<QWidget> kasuri = dialog;
    const auto escInTheDialog = [&] {
        auto* count = Child<QSpinBox>(kasuri, "rzsePointCount");
        ASSERT_NE(count, nullptr);
        QApplication::setActiveWindow(pens_);
        count->setFocus(Qt::MouseFocusReason);
        KeyTo(count, Qt::Key_Escape);
    };
    escInTheDialog();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitUntil([&] { return MarkersAt({100}, false); }, "Esc taking the stroke off the design"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(kasuri && kasuri->isVisible()) << "Esc with a stroke drawn closed the dialog";
    escInTheDialog();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitUntil([&] { return !kasuri || !kasuri->isVisible(); }, "Esc with nothing drawn closing the dialog"));
    EXPECT_TRUE(pens_->isVisible()) << "Esc in the kasuri dialog closed the pen manager";
    auto* scratch = qobject_cast<QToolButton*>(Child(pens_, "sbScratch"));
    ASSERT_NE(scratch, nullptr);
    EXPECT_TRUE(scratch->isChecked()) << "the scratch pen is not the pen after Esc closed the kasuri dialog";
}

// The palette's Draw, Pattern Repeat and Text buttons and Move/Copy as the
// accessibility interface reports them (what a screen reader reads): off
// while the kasuri dialog is open, through a selection that updates the
// palette (Move/Copy comes on) and the work-area tool's end; the normal pen
// closes the dialog and brings them back, Pattern Repeat as the selection has it.
TEST_F(Kasuri, TheDialogHoldsThePalettesButtonsOffThroughItsUpdates) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const auto enabled = [&](const char* name) {
        QToolButton* button = Palette().Button(QLatin1String(name));
        EXPECT_NE(button, nullptr) << name;
        QAccessibleInterface* read = button ? QAccessible::queryAccessibleInterface(button) : nullptr;
        return read && !read->state().disabled;
    };
    const auto expect = [&](const char* when, int draw, int repeat, int text, int moveCopy) {
        const int want[] = {draw, repeat, text, moveCopy};
        const char* names[] = {"sbDraw", "sbPatternRepeat", "sbText", "sbMoveCopy"};
        for (int i = 0; i < 4; ++i)
            if (want[i] >= 0) {
                EXPECT_EQ(enabled(names[i]), want[i] == 1) << when << ": " << names[i];
            }
    };
    expect("with the design opened", 1, 0, 1, 0);
    pens_ = WaitForShown("PenManagerForm");
    ASSERT_NE(pens_, nullptr);
    QWidget* scratch = Child(pens_, "sbScratch");
    ASSERT_NE(scratch, nullptr);
    ClickForMenu(scratch, QPoint(scratch->width() - 4, scratch->height() / 2), {"subKasuriItem"});
    ASSERT_NE(WaitForShown("KasuriForm"), nullptr);
    expect("with the kasuri dialog open", 0, 0, 0, 0);
    Key(Qt::Key_W, Qt::ControlModifier);
    ClickAt(40, 40);
    ClickAt(150, 150);
    Move(300, 230);
    expect("after the palette's update with the dialog open", 0, 0, 0, 1);
    Key(Qt::Key_Escape);
    expect("after the work-area tool ended with the dialog open", 0, 0, 0, -1);
    const bool selection = enabled("sbMoveCopy");
    ClickChild(pens_, "sbNormal");
    expect("with the dialog closed", 1, selection, 1, selection);
}

} // namespace
