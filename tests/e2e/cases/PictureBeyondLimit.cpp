// A valid picture of more pixels than the program reads, opened through
// File > Open, is refused in words that name the file, its size and the
// limit; no window is made and the design in front stays.
#include "CanvasCase.h"

#include "image/ImageLibrary.h"
#include "platform/MessagePresenter.h"
#include "support/BlankPng.h"

#include <QLocale>
#include <QMdiArea>

namespace {

class PictureBeyondLimit : public e2e::TCanvasCase {};

TEST_F(PictureBeyondLimit, IsRefusedNamingItsSizeAndTheLimit) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* front = ActiveDesign();
    auto* area = Form().findChild<QMdiArea*>();
    const int windows = int(area->subWindowList().size());
    const QString path = Scratch("work/huge.png");
    ASSERT_TRUE(testsupport::WriteBlankPng(path, 60000, 60000));
    Messages().requests.clear();
    WithModal([this] { Menu({"File", "Open"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    ASSERT_TRUE(WaitUntil([&] { return !Messages().requests.empty(); }, "the refusal"));
    const QString told = Messages().requests.front().text;
    const QLocale locale;
    for (const QString& part : {QStringLiteral("huge.png"), locale.toString(60000) + " x " + locale.toString(60000),
                                locale.toString(qint64(imagelib::MaxPixels))})
        EXPECT_TRUE(told.contains(part)) << qPrintable(told) << " names no " << qPrintable(part);
    EXPECT_EQ(Messages().requests.size(), 1u);
    EXPECT_EQ(int(area->subWindowList().size()), windows);
    EXPECT_EQ(ActiveDesign(), front);
}

} // namespace
