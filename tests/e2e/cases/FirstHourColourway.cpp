// A colourway written into a design of six colours (entries 2 to 7): the
// colour combination tool started on it, its colours chosen with "All",
// the tool ended from the palette and its question answered OK. There is
// room behind the six colours, so nothing says the palette is full, and the
// saved design holds the page's colours behind the used ones (8 + i where i
// was).
#include "ColourwaySession.h"

#include <QPointer>

namespace {

class FirstHourColourway : public colourway::TColourwayTest {};

TEST_F(FirstHourColourway, SixColoursLeaveRoomForTheColourway) {
    StartTool(e2edesign::TFixture::SquaresSix);
    ASSERT_FALSE(HasFatalFailure());
    ClickChild(tool, "sbAll");
    QPointer<QWidget> comboAlive = combo;
    Messages().answers.push_back(platform::mrOk);
    ClickPalette("sbColorChange");
    EXPECT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the Color Combo window closed"));
    for (const platform::TMessageRequest& request : Messages().requests)
        EXPECT_FALSE(request.text.contains("no room")) << qPrintable(request.text);

    const QString copy = Scratch("work/six.tex");
    SaveAs(copy);
    const e2edesign::TDesignPixels saved = ReadDesign(copy, true);
    ASSERT_EQ(saved.bits, 8);
    for (int y : {0, 40, 239})
        for (int x = 0; x < 320; x += 3) {
            const int square = 2 + (x / 32 + y / 32 * 10) % 6;
            ASSERT_EQ(saved.Index(x, y), 8 + square) << "pixel " << x << ", " << y;
        }
    for (int p = 2; p <= 7; ++p) EXPECT_EQ(saved.palette[std::size_t(8 + p)], colourway::Entry(p)) << "entry " << 8 + p;
}

} // namespace
