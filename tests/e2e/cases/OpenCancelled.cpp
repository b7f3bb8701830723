// Opening a design runs tile by tile with Cancel beside its progress: Esc
// while the tiles come in stops the read, with no window made and no word,
// and the design in front stays; opened again without Cancel it comes whole.
#include "CanvasCase.h"

#include "foundation/StatusProgress.h"

#include <QMdiArea>
#include <QObject>

namespace {

class OpenCancelled : public e2e::TCanvasCase {};

TEST_F(OpenCancelled, EscWhileTheTilesComeInMakesNoWindow) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* front = ActiveDesign();
    auto* area = Form().findChild<QMdiArea*>();
    const int windows = int(area->subWindowList().size());
    const QString path = Scratch("work/large.tfc");
    ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Large, path));
    ASSERT_NE(StatusProgress, nullptr);
    // Esc at the first tile read, as a user presses it while the bar runs.
    bool pressed = false;
    const QMetaObject::Connection watch =
        QObject::connect(StatusProgress, &TStatusProgress::Advanced, [&pressed](double) {
            if (std::exchange(pressed, true)) return;
            QTest::keyClick(StatusProgress, Qt::Key_Escape);
        });
    Messages().requests.clear();
    WithModal([this] { Menu({"File", "Open"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    QObject::disconnect(watch);
    ASSERT_TRUE(pressed) << "the open showed no progress";
    EXPECT_TRUE(Messages().requests.empty()) << qPrintable(Messages().requests.front().text);
    EXPECT_EQ(int(area->subWindowList().size()), windows) << "the cancelled open left a window";
    EXPECT_EQ(ActiveDesign(), front);
    EXPECT_FALSE(StatusProgress->Running()) << "the progress was left running";

    WithModal([this] { Menu({"File", "Open"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() != front; }, "the design opened"));
    EXPECT_EQ(ActiveDesign()->Bitmap()->Width, 1400);
    EXPECT_EQ(DesignColour(1399, 999), ReadDesign(path).Colour(1399, 999));
}

} // namespace
