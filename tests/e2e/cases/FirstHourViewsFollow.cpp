// Every view of a design follows every change: after an Image filter
// answered OK the navigator (Full View) and the layer panel's picture of the
// layer show the filtered design, as the design window does, without an undo
// and redo to wake them.
#include "DesignExpect.h"

namespace {

struct TFilterCase {
    const char* item;      // the Image menu's entry
    const char* submenu;   // its sub-menu, or null
};
void PrintTo(const TFilterCase& c, std::ostream* os) { *os << c.item; }

class FirstHourViewsFollow : public e2ecases::TDesignCase, public ::testing::WithParamInterface<TFilterCase> {};

TEST_P(FirstHourViewsFollow, TheNavigatorAndTheLayerPictureShowTheFilteredDesign) {
    const TFilterCase c = GetParam();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QWidget* image = NavigatorImage();
    ASSERT_NE(image, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowLayerPanel());
    TakeDesign();
    ASSERT_TRUE(WaitUntil([&] { return ShareShown(FullViewPicture(image), image->rect()) > 0.9; },
                          "the navigator showing the opened design"));
    ASSERT_GT(ShareShown(LayerPicture(), LayerPart(LayerPicture())), 0.9) << "the layer picture shows no design";

    const QStringList path = c.submenu ? QStringList{"Image", c.submenu, c.item} : QStringList{"Image", c.item};
    WithModal([&] { Menu(path); }, [this](QWidget* dialog) { ClickChild(dialog, "rzbitbtnOK"); });
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->IsModified(); }, "the filtered design"));
    const std::vector<std::uint32_t> opened = taken_;
    TakeDesign();
    ASSERT_NE(taken_, opened) << "the filter changed nothing";
    EXPECT_TRUE(WaitUntil([&] { return ShareShown(FullViewPicture(image), image->rect()) > 0.9; },
                          "the navigator showing the filtered design"))
        << "share of the navigator showing it: " << ShareShown(FullViewPicture(image), image->rect());
    EXPECT_TRUE(WaitUntil([&] { return ShareShown(LayerPicture(), LayerPart(LayerPicture())) > 0.9; },
                          "the layer picture showing the filtered design"))
        << "share of the layer picture showing it: " << ShareShown(LayerPicture(), LayerPart(LayerPicture()));
    Shot(image->window(), "views-follow-navigator");
}

INSTANTIATE_TEST_SUITE_P(Filters, FirstHourViewsFollow,
                         ::testing::Values(TFilterCase{"GrayScaleItem", nullptr}, TFilterCase{"IEEmbossItem", "ImageEffectsItem"}),
                         [](const ::testing::TestParamInfo<TFilterCase>& info) {
                             return std::string(info.param.submenu ? "Emboss" : "GrayScale");
                         });

} // namespace
