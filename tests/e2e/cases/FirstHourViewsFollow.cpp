// Every view of a design follows every change: after an Image filter
// answered OK the navigator (Full View) and the layer panel's picture of the
// layer show the filtered design, as the design window does, without an undo
// and redo to wake them.
#include "DesignExpect.h"

#include "image/layers/LayerForm.h"

#include <QListWidget>

namespace {

struct TFilterCase {
    const char* item;      // the Image menu's entry
    const char* submenu;   // its sub-menu, or null
};
void PrintTo(const TFilterCase& c, std::ostream* os) { *os << c.item; }

class FirstHourViewsFollow : public e2ecases::TDesignCase, public ::testing::WithParamInterface<TFilterCase> {
protected:
    // The design's colours as they are now, read once.
    void TakeDesign() {
        TUnionBitmap* bitmap = ActiveDesign()->Bitmap();
        width_ = bitmap->Width;
        height_ = bitmap->Height;
        design_.assign(std::size_t(width_) * std::size_t(height_), 0);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) design_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = DesignColour(x, y);
    }
    // Whether a picture of the design (its part at `part` within `picture`,
    // scaled to that part's size) shows the design as taken: of the points
    // sampled, the share whose colour some design pixel near the point's own
    // place holds (a reduced view picks one pixel of each block).
    double ShareShown(const QImage& picture, const QRect& part) const {
        if (part.width() <= 0 || part.height() <= 0 || picture.isNull()) return 0;
        const auto close = [](std::uint32_t a, QRgb b) {
            return std::abs(int(a >> 16 & 0xFF) - qRed(b)) <= 6 && std::abs(int(a >> 8 & 0xFF) - qGreen(b)) <= 6 &&
                   std::abs(int(a & 0xFF) - qBlue(b)) <= 6;
        };
        const int reach = width_ / part.width() + 2;
        int sampled = 0, shown = 0;
        for (int py = 1; py < part.height() - 1; py += 3)
            for (int px = 1; px < part.width() - 1; px += 3) {
                const QRgb c = picture.pixel(part.left() + px, part.top() + py);
                const int dx = px * width_ / part.width(), dy = py * height_ / part.height();
                bool found = false;
                for (int y = std::max(0, dy - reach); y <= std::min(height_ - 1, dy + reach) && !found; ++y)
                    for (int x = std::max(0, dx - reach); x <= std::min(width_ - 1, dx + reach) && !found; ++x)
                        found = close(design_[std::size_t(y) * std::size_t(width_) + std::size_t(x)], c);
                ++sampled;
                shown += found;
            }
        return sampled ? double(shown) / sampled : 0;
    }
    QImage FullViewPicture(QWidget* image) const { return image->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The layer panel's picture of the background layer, and the design's part of it (proportions kept, centred).
    QImage LayerPicture() const {
        QListWidgetItem* row = LayerForm->LayerGrid->item(0);
        return row ? row->icon().pixmap(LayerForm->LayerGrid->iconSize()).toImage().convertToFormat(QImage::Format_RGB32)
                   : QImage();
    }
    QRect LayerPart(const QImage& picture) const {
        const double scale = std::min(double(picture.width()) / width_, double(picture.height()) / height_);
        const int w = std::max(1, int(width_ * scale)), h = std::max(1, int(height_ * scale));
        return QRect((picture.width() - w) / 2, (picture.height() - h) / 2, w, h);
    }

    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> design_;
};

TEST_P(FirstHourViewsFollow, TheNavigatorAndTheLayerPictureShowTheFilteredDesign) {
    const TFilterCase c = GetParam();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QWidget* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    QWidget* image = navigator->findChild<QWidget*>(QStringLiteral("Image"));
    ASSERT_NE(image, nullptr);
    Menu({"View", "Layer"});
    ASSERT_NE(WaitForWindow("Layer"), nullptr);
    ASSERT_NE(LayerForm, nullptr);
    TakeDesign();
    ASSERT_TRUE(WaitUntil([&] { return ShareShown(FullViewPicture(image), image->rect()) > 0.9; },
                          "the navigator showing the opened design"));
    ASSERT_GT(ShareShown(LayerPicture(), LayerPart(LayerPicture())), 0.9) << "the layer picture shows no design";

    const QStringList path = c.submenu ? QStringList{"Image", c.submenu, c.item} : QStringList{"Image", c.item};
    WithModal([&] { Menu(path); }, [this](QWidget* dialog) { ClickChild(dialog, "rzbitbtnOK"); });
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->IsModified(); }, "the filtered design"));
    const std::vector<std::uint32_t> opened = design_;
    TakeDesign();
    ASSERT_NE(design_, opened) << "the filter changed nothing";
    EXPECT_TRUE(WaitUntil([&] { return ShareShown(FullViewPicture(image), image->rect()) > 0.9; },
                          "the navigator showing the filtered design"))
        << "share of the navigator showing it: " << ShareShown(FullViewPicture(image), image->rect());
    EXPECT_TRUE(WaitUntil([&] { return ShareShown(LayerPicture(), LayerPart(LayerPicture())) > 0.9; },
                          "the layer picture showing the filtered design"))
        << "share of the layer picture showing it: " << ShareShown(LayerPicture(), LayerPart(LayerPicture()));
    Shot(navigator, "views-follow-navigator");
}

INSTANTIATE_TEST_SUITE_P(Filters, FirstHourViewsFollow,
                         ::testing::Values(TFilterCase{"GrayScaleItem", nullptr}, TFilterCase{"IEEmbossItem", "ImageEffectsItem"}),
                         [](const ::testing::TestParamInfo<TFilterCase>& info) {
                             return std::string(info.param.submenu ? "Emboss" : "GrayScale");
                         });

} // namespace
