// Tools > Environment over an open design: "Main Image Unit" shows the unit
// the design's unit button shows, whichever unit that is; Esc and Cancel
// leave the design and the settings file as they were, OK with no change
// keeps the design's unit and OK with another unit gives the design that
// one. The work-area undo limit shown on the "Option" page stays what the
// dialog stored when a design has been closed since, and OK gives the open
// design the limit typed there.
#include "DesignExpect.h"

#include "app/DesignWindows.h"
#include "foundation/core/StatusSettings.h"
#include "image/window/MainImageForm.h"
#include "platform/IniFile.h"
#include "support/Watchdog.h"

#include <QAbstractButton>
#include <QFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <string>

namespace {

class EnvironmentDialog : public e2ecases::TDesignCase {
protected:
    // The unit the design's unit button shows: "Dot", "Inch" or "Cm".
    std::string DesignUnit() {
        const QString caption = ActiveDesign()->sbUnit->text();
        return caption.mid(caption.lastIndexOf(QLatin1Char(' ')) + 1).toStdString();
    }
    static std::string CheckedUnit(QWidget* dialog) {
        QWidget* group = Find(dialog, "RadioGroup1");
        if (!group)
            return "(no RadioGroup1)";
        for (QAbstractButton* button : group->findChildren<QAbstractButton*>())
            if (button->isChecked())
                return button->text().toStdString();
        return "(none chosen)";
    }
    static QByteArray Settings() {
        QFile file(status::FileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Opens the dialog, gives it to `look`, then closes it with `close`.
    void InDialog(const std::function<void(QWidget*)>& look, const std::function<void(QWidget*)>& close) {
        WithModal([this] { Menu({"Tools", "FEnvironmentItem"}); },
                  [&](QWidget* dialog) {
                      look(dialog);
                      close(dialog);
                  });
    }
    static void PressEscape(QWidget* dialog) { KeyTo(dialog, Qt::Key_Escape); }
    static void PressCancel(QWidget* dialog) { Click(Find(dialog, "btnCancel")); }
    static void PressOK(QWidget* dialog) { Click(Find(dialog, "btnOK")); }
};

TEST_F(EnvironmentDialog, ShowsTheDesignsUnitAndOnlyOKChangesIt) {
    WriteRegistry("Common", "TUnits", "uCm");
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_EQ(DesignUnit(), "Cm") << "the design does not start in the installation's unit";
    const std::function<void(QWidget*)> closings[] = {PressEscape, PressCancel, PressOK};
    const char* const closingNames[] = {"Esc", "Cancel", "OK"};
    for (int turn = 0; turn < 3; ++turn) {
        const std::string unit = DesignUnit();
        SCOPED_TRACE("the design in " + unit);
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(closingNames[c]);
            const QByteArray before = Settings();
            InDialog([&](QWidget* dialog) { EXPECT_EQ(CheckedUnit(dialog), unit) << "the dialog shows another unit"; },
                     closings[c]);
            EXPECT_EQ(DesignUnit(), unit) << "closing the dialog changed the design's unit";
            if (c < 2) {
                EXPECT_EQ(Settings(), before) << "the settings file changed without OK";
            }
        }
        Click(ActiveDesign()->sbUnit);  // the next unit
    }
    // OK with "Inch" chosen gives the design inches, whatever it had.
    if (DesignUnit() == "Inch")
        Click(ActiveDesign()->sbUnit);
    InDialog(
        [](QWidget* dialog) {
            auto* pages = dialog->findChild<QTabWidget*>();
            ASSERT_NE(pages, nullptr);
            KeyTo(pages, Qt::Key_Tab, Qt::ControlModifier);  // the "Option" page
            QWidget* inch = Find(Find(dialog, "RadioGroup1"), "Inch");
            ASSERT_NE(inch, nullptr);
            ASSERT_TRUE(inch->isVisible());
            // At its circle: a radio button takes clicks on its circle and its text only.
            QTest::mouseClick(inch, Qt::LeftButton, Qt::NoModifier, QPoint(8, inch->height() / 2));
            ASSERT_TRUE(qobject_cast<QAbstractButton*>(inch)->isChecked());
        },
        PressOK);
    EXPECT_EQ(DesignUnit(), "Inch");
}

TEST_F(EnvironmentDialog, TheWorkAreaUndoLimitOutlivesAClosedDesign) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    int workArea = 0, undo = 0;
    const auto limits = [&](QWidget* dialog) {
        auto* workAreaBox = qobject_cast<QSpinBox*>(Find(dialog, "spWorkAreaMaxUndo"));
        auto* undoBox = qobject_cast<QSpinBox*>(Find(dialog, "spMaxUndo"));
        ASSERT_TRUE(workAreaBox && undoBox);
        workArea = workAreaBox->value();
        undo = undoBox->value();
    };
    InDialog(limits, PressOK);
    ASSERT_EQ(workArea, 100);
    ASSERT_EQ(undo, 10);
    Menu({"File", "FCloseItem"});
    ASSERT_TRUE(WaitUntil([] { return DesignWindows()->DesignCount() == 0; }, "the design closed"));
    InDialog(limits, PressCancel);
    EXPECT_EQ(workArea, 100) << "the closed design's undo count became the work-area limit";
    EXPECT_EQ(undo, 10);
}

// The work-area limit typed on the "Option" page and OK: the open design
// keeps that many selections for the work-area tool's undo. Of four
// rectangles selected one after the other, Run Undo (stacked) gives back the
// third and the second, and then no further; the design's limit as it opened
// would have given back the first too.
TEST_F(EnvironmentDialog, OKGivesTheOpenDesignTheWorkAreaUndoLimit) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    InDialog(
        [](QWidget* dialog) {
            auto* pages = dialog->findChild<QTabWidget*>();
            ASSERT_NE(pages, nullptr);
            KeyTo(pages, Qt::Key_Tab, Qt::ControlModifier);  // the "Option" page
            auto* box = qobject_cast<QSpinBox*>(Find(dialog, "spWorkAreaMaxUndo"));
            ASSERT_TRUE(box && box->isVisible());
            Click(box);
            KeyTo(box, Qt::Key_A, Qt::ControlModifier);
            Type(box, "2");
            ASSERT_EQ(box->value(), 2);
        },
        PressOK);
    Key(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(toolWorkArea));
    const QRect rectangles[4] = {{10, 10, 31, 31}, {60, 10, 31, 31}, {110, 10, 31, 31}, {160, 10, 31, 31}};
    for (const QRect& r : rectangles) {
        ClickAt(r.left(), r.top());
        Move(r.right(), r.bottom());
        ClickAt(r.right(), r.bottom());
    }
    ASSERT_TRUE(ActiveDesign()->SelectionRegion().boundingRect() == rectangles[3]);
    QWidget* tool = WaitForTool(QStringLiteral("WindowForm"));
    ASSERT_NE(tool, nullptr);
    ClickChild(tool, "rzmtbtUndo");
    for (int back : {2, 1, 1}) {
        ClickChild(tool, "rzbitbtnRunUndo");
        const QRect got = ActiveDesign()->SelectionRegion().boundingRect();
        EXPECT_TRUE(got == rectangles[back]) << "Run Undo gave back the rectangle at (" << got.x() << ", " << got.y()
                                             << "), not the one at (" << rectangles[back].x() << ", "
                                             << rectangles[back].y() << ")";
    }
}

// A status.ini whose grid catalogue count is damaged (a hundred million
// over three entries): closing the Grid window from the navigator and OK in
// Tools > Environment each write the catalogue back at once, with its
// entries; the program stood still for half an hour at each.
TEST_F(EnvironmentDialog, ADamagedCatalogueCountIsWrittenBackAtOnce) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QByteArray damaged = "[Grid]\r\nCatalog-Count=100000000\r\n";
    for (int i = 0; i < 3; ++i) damaged += "Catalog-" + QByteArray::number(i) + "=Dot) " + QByteArray::number(i + 1) + ".00 x 2.00\r\n";
    const QStringList entries = {"Dot) 1.00 x 2.00", "Dot) 2.00 x 2.00", "Dot) 3.00 x 2.00"};
    const platform::TIniFile ini(status::FileName());
    {
        ASSERT_TRUE(testsupport::WriteAll(status::FileName(), damaged));
        QWidget* navigator = Navigator();
        ASSERT_NE(navigator, nullptr);
        const testsupport::TWatchdog bound(60, "closing the Grid window over a damaged catalogue count");
        WithModal([&] { Click(Find(navigator, "sbGrid")); },
                  [](QWidget* grid) {
                      ASSERT_EQ(grid->objectName(), "GridForm");
                      Click(Find(grid, "CancelBtn"));
                  });
    }
    EXPECT_EQ(ini.ReadInteger("Grid", "Catalog-Count", -1), 3);
    EXPECT_EQ(status::ReadGridCatalog(), entries);
    {
        ASSERT_TRUE(testsupport::WriteAll(status::FileName(), damaged));
        const testsupport::TWatchdog bound(60, "OK in Tools > Environment over a damaged catalogue count");
        InDialog([](QWidget*) {}, PressOK);
    }
    EXPECT_EQ(ini.ReadInteger("Grid", "Catalog-Count", -1), 3);
    EXPECT_EQ(status::ReadGridCatalog(), entries);
}

} // namespace
