// The vector tool window as its panel changes from tool to tool, on a
// laptop's screen: it keeps its place (a corner or the edge it grew away
// from), lies clear of the main window's bars, the design and the other
// windows after every change, and comes back to where it stood with the
// panel it started with.
#include "WindowCheck.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"

#include <QTest>
#include <map>
#include <string>

namespace windowcheck {
namespace {

class WindowCheckVectorPanels : public WindowCheck {};

// Whether `now` keeps a corner of `before`, or the edge it grew away from.
bool KeepsItsPlace(const QRect& before, const QRect& now) {
    return now.topLeft() == before.topLeft() || now.bottomLeft() == before.bottomLeft() ||
           now.topRight() == before.topRight() || now.bottomRight() == before.bottomRight();
}

QString BoxText(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

QString FaultList(const std::vector<TFault>& faults) {
    QStringList lines;
    for (const TFault& f : faults) lines << f.control + QStringLiteral(": ") + f.detail;
    return lines.join(QLatin1Char('\n'));
}

TEST_F(WindowCheckVectorPanels, TheWindowKeepsItsPlaceAndStaysClearAsItsPanelChanges) {
    StartWith(e2edesign::TFixture::Pattern, QStringLiteral("design.tfc"));
    ClickPalette(QStringLiteral("sbVector"));
    ASSERT_TRUE(WaitForTool(toolVector));
    auto* form = dynamic_cast<QWidget*>(Palette().Tools().ToolWindow);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitUntil([form] { return form->isVisible(); }, "the vector window"));
    QTest::qWait(50);
    const QRect start = form->frameGeometry();
    std::vector<TFault> faults;
    CheckWindowsApart(ShownWindows(), &Form(), faults);
    EXPECT_TRUE(faults.empty()) << "as it opens:\n" << qPrintable(FaultList(faults));

    // Tools whose panels differ in height, twice round: the window grows and
    // shrinks with them, and each panel shows in the same place both times.
    const char* const tools[] = {"sbNewTextEdit", "sbRect", "sbSpray", "sbCurve", "sbFreeDraw", "sbLine"};
    std::map<std::string, QRect> first;
    bool resized = false;
    QRect before = start;
    for (int round = 0; round < 2; ++round)
        for (const char* tool : tools) {
            ClickChild(form, QLatin1String(tool));
            QTest::qWait(50);
            const QRect now = form->frameGeometry();
            resized = resized || now.size() != before.size();
            EXPECT_TRUE(KeepsItsPlace(before, now)) << tool << ": from " << qPrintable(BoxText(before)) << " to "
                                                    << qPrintable(BoxText(now));
            faults.clear();
            CheckWindowsApart(ShownWindows(), &Form(), faults);
            EXPECT_TRUE(faults.empty()) << tool << ":\n" << qPrintable(FaultList(faults));
            if (round == 0)
                first[tool] = now;
            else
                EXPECT_EQ(now, first[tool]) << tool << " shows at " << qPrintable(BoxText(now)) << ", the first time at "
                                            << qPrintable(BoxText(first[tool]));
            before = now;
        }
    EXPECT_TRUE(resized) << "no panel changed the window's size: the case shows nothing";
}

} // namespace
} // namespace windowcheck
