// A colour chosen in the palette window while a tool runs is the colour that
// tool paints with: on the 256-colour squares design the fill and the drawing
// tool's line take the entry clicked in the palette grid.
#include "Harness.h"

#include "colour/core/Palette.h"
#include "foundation/core/ToolNumbers.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"

#include <QTest>
#include <functional>

namespace {

constexpr int kChosen = 40;

struct TColourCase {
    const char* name;
    e2edesign::TFixture design;
    const char* button;
    int tool;
    std::function<void(e2e::TProgramTest&)> gesture;
    QPoint painted;  // a design pixel the gesture paints
};

void PrintTo(const TColourCase& c, std::ostream* out) { *out << c.name; }

class PaletteColourForTools : public e2e::TProgramTest, public ::testing::WithParamInterface<TColourCase> {
public:
    using e2e::TProgramTest::ClickAt;
};

TEST_P(PaletteColourForTools, TheToolPaintsTheChosenEntry)
{
    const TColourCase& c = GetParam();
    StartWith(c.design, "design.tfc");
    TMainImageForm* w = ActiveDesign();
    ASSERT_NE(w, nullptr);
    ClickPalette(c.button);
    ASSERT_TRUE(WaitForTool(c.tool));
    ChooseInPaletteGrid(kChosen);
    c.gesture(*this);
    const std::uint32_t pixel = w->Bitmap()->GetPixel(c.painted.x(), c.painted.y());
    if (w->BitsPerPixel() == 8)
        EXPECT_EQ(pixel & 0xFF, std::uint32_t(kChosen));
    else
        EXPECT_EQ(pixel & 0xFFFFFF, w->Palette->GetColor(kChosen) & 0xFFFFFF);
}

const TColourCase kCases[] = {
    {"Fill", e2edesign::TFixture::Squares, "sbFill", toolFill,
     [](e2e::TProgramTest& t) { static_cast<PaletteColourForTools&>(t).ClickAt(140, 100); }, {135, 100}},
    {"DrawLine", e2edesign::TFixture::Squares, "sbDraw", toolDraw,
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<PaletteColourForTools&>(t);
         r.ClickAt(20, 150);
         r.ClickAt(200, 150);
     },
     {100, 150}},
};

INSTANTIATE_TEST_SUITE_P(EachTool, PaletteColourForTools, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TColourCase>& info) { return std::string(info.param.name); });

} // namespace
