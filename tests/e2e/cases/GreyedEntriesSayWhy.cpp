// A menu entry or a tool window's button that is off says why as the pointer
// rests on it (its hint, and for a menu entry the status bar), as the tool
// palette's buttons do: the Capture menu's entries without a work area or a
// capture, View > WorkArea > Save without a work area, the Image and Capture
// menus on a 256-colour design, the fill window's Pattern buttons. Once the
// entry is on again its hint says only what it does.
#include "Harness.h"

#include "app/MainForm.h"
#include "foundation/core/ToolNumbers.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolTip>
#include <QMenu>
#include <QToolButton>

namespace {

class GreyedEntriesSayWhy : public e2e::TProgramTest {
protected:
    // The entry is off, and its hint and status tip name `why`.
    void ExpectOffSaying(const QStringList& path, const QString& why) {
        QAction* entry = MenuAction(path);
        ASSERT_NE(entry, nullptr) << qPrintable(path.join(" > "));
        EXPECT_FALSE(entry->isEnabled()) << qPrintable(path.join(" > "));
        EXPECT_TRUE(entry->toolTip().contains(why)) << qPrintable(path.join(" > ")) << ": its hint is \""
                                                    << qPrintable(entry->toolTip()) << "\"";
        EXPECT_TRUE(entry->statusTip().contains(why)) << qPrintable(path.join(" > ")) << ": its status tip is \""
                                                      << qPrintable(entry->statusTip()) << "\"";
    }
    void ExpectOnWithoutWhy(const QStringList& path, const QString& why) {
        QAction* entry = MenuAction(path);
        ASSERT_NE(entry, nullptr) << qPrintable(path.join(" > "));
        EXPECT_TRUE(entry->isEnabled()) << qPrintable(path.join(" > "));
        EXPECT_FALSE(entry->toolTip().contains(why)) << qPrintable(path.join(" > ")) << ": " << qPrintable(entry->toolTip());
    }
};

const QString kNeedsWorkArea = QStringLiteral("it needs a work area");
const QString kNothingCaptured = QStringLiteral("nothing is captured yet");

TEST_F(GreyedEntriesSayWhy, TheCaptureMenuAndTheWorkAreaSaveSayWhyTheyAreOff) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    for (const char* entry : {"COverwriteItem", "CInsertItem"}) ExpectOffSaying({"CaptureItem", entry}, kNeedsWorkArea);
    for (const char* entry : {"CEditItem", "CDeleteAllItem"}) ExpectOffSaying({"CaptureItem", entry}, kNothingCaptured);
    ExpectOffSaying({"ViewItem", "VWorkAreaItem", "Save"}, kNeedsWorkArea);
    EXPECT_TRUE(MenuAction({"CaptureItem", "COverwriteItem"})->parent()->property("toolTipsVisible").toBool())
        << "the Capture menu shows its entries' hints";

    // A work area chosen: those entries are on, and then a capture made.
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return MenuAction({"CaptureItem", "CInsertItem"})->isEnabled(); }, "Insert on with a work area"));
    ExpectOnWithoutWhy({"CaptureItem", "COverwriteItem"}, kNeedsWorkArea);
    ExpectOnWithoutWhy({"ViewItem", "VWorkAreaItem", "Save"}, kNeedsWorkArea);
    Menu({"CaptureItem", "CInsertItem"});
    ExpectOnWithoutWhy({"CaptureItem", "CDeleteAllItem"}, kNothingCaptured);
}

// The titles open no menu: the bar shows their hint as the pointer rests on
// them, and the status bar says it as the pointer reaches them.
TEST_F(GreyedEntriesSayWhy, TheImageAndCaptureMenusSayTheyWorkOnFullColourDesigns) {
    StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
    const QString why = QStringLiteral("full-colour designs only");
    QMenuBar* bar = Form().menuBar();
    for (const char* menu : {"ImageItem", "CaptureItem"}) {
        ExpectOffSaying({menu}, why);
        const QPoint at = bar->actionGeometry(MenuAction({menu})).center();
        QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
        QApplication::sendEvent(bar, &help);
        EXPECT_TRUE(QToolTip::text().contains(why)) << menu << ": the bar shows \"" << qPrintable(QToolTip::text()) << "\"";
        MouseOn(bar, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        EXPECT_TRUE(Form().statusBar()->currentMessage().contains(why))
            << menu << ": the status bar says \"" << qPrintable(Form().statusBar()->currentMessage()) << "\"";
        MouseOn(bar, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton, Qt::NoButton);
    }
}

TEST_F(GreyedEntriesSayWhy, TheFillWindowsPatternButtonsSayTheyNeedAWorkArea) {
    StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    QWidget* fill = WaitForWindow("FillForm");
    ASSERT_NE(fill, nullptr);
    for (const char* name : {"rzbitbtnSinglePattern", "rzbitbtnMultiPattern"}) {
        auto* button = qobject_cast<QToolButton*>(Find(fill, QString::fromLatin1(name)));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_TRUE(button->toolTip().contains(kNeedsWorkArea)) << name << ": its hint is \"" << qPrintable(button->toolTip()) << "\"";
    }
}

} // namespace
