#include "walk/WalkDesigns.h"

#include "colour/core/Palette.h"
#include "controls/core/ImageViewState.h"
#include "controls/core/LayerStack.h"
#include "image/UnionBitmap.h"
#include "image/window/core/DesignWriter.h"
#include "platform/File.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/objects/VecData.h"

#include <QRect>
#include <memory>

namespace walk {

namespace {

// Where the program's image tiles meet (480 pixels a tile).
constexpr int kTileEdge = 480;

std::unique_ptr<TVecData> Path(std::vector<tagDPOINT> points, bool closed, platform::COLORREF pen,
                               platform::COLORREF fill, bool filled) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    o->Count = std::int32_t((points.size() - 1) / 3);
    o->Points = std::move(points);
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->Closed = closed;
    o->Fill = filled;
    o->FillColor = fill;
    o->PenColor = pen;
    o->PenWidth = 2;
    o->CalcBoundRect();
    return o;
}

} // namespace

TVecDataList WalkDesignObjects(QSize size) {
    TVecDataList objects;
    objects.push_back(Path({{8, 8}, {20, 4}, {32, 8}, {36, 16}, {40, 24}, {30, 30}, {20, 30}, {12, 30}, {4, 22}, {8, 8}},
                           true, 0x802000, 0x2040F0, true));
    auto dashed = Path({{6, 60}, {30, 48}, {60, 40}, {90, 36}}, false, 0x00A000, 0, false);
    dashed->DashStyle = 1;
    objects.push_back(std::move(dashed));
    objects.push_back(Path({{60, 6}, {70, 20}, {80, 2}, {90, 16}}, false, 0x0000C0, 0, false));
    if (size.width() > kTileEdge && size.height() > kTileEdge) {
        auto far = Path({{500, 420}, {540, 410}, {580, 440}, {560, 500}}, true, 0x6000A0, 0x40C040, true);
        far->DashStyle = 3;
        objects.push_back(std::move(far));
    }
    return objects;
}

namespace {

class TWalkDesign : public TDesignSource {
public:
    TWalkDesign(int depth, int layers, QSize size) : size_(size), stack_(view_), objects_(WalkDesignObjects(size)) {
        platform::RGBQUAD table[256] = {};
        if (depth == 8) {
            for (int i = 0; i < 256; ++i) {
                table[i] = {std::uint8_t((i * 37) & 255), std::uint8_t((i * 11 + 60) & 255), std::uint8_t((i * 23) & 255), 0};
                palette_.SetNormal(i, table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
            }
            palette_.SetNormal(1, 255, 255, 255);
            table[1] = {255, 255, 255, 0};
            palette_.SetUseColor(12);
        }
        const platform::COLORREF paper = depth == 8 ? 0x01000001 : 0xFFFFFF;
        const int width = size.width(), height = size.height();
        stack_.Create(width, height, depth, paper, depth == 8 ? table : nullptr);
        if (layers > 1) stack_.AddLayer("Layer 1", width, height, depth, paper, depth == 8 ? table : nullptr);
        TUnionBitmap* background = stack_.GetLayerBitmap(0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Blocks of colour and a diagonal: a shifted row or column shows.
                const std::uint32_t eight = 0x01000000u | std::uint32_t(2 + (x / 16 + y / 12 * 2) % 9);
                const platform::COLORREF full =
                    x == y ? 0 : platform::RGB(std::uint8_t(x * 2), std::uint8_t(y * 3), std::uint8_t(160 + x % 7));
                background->SetPixel(x, y, depth == 8 ? (x == y ? 0x01000000u : eight) : full);
            }
        TUnionBitmap* mask = nullptr;
        TUnionBitmap* top = layers > 1 ? stack_.GetLayerBitmap(1, &mask) : nullptr;
        const auto block = [&](QRect r) {
            for (int y = r.top(); y <= r.bottom() && top && mask; ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    top->SetPixel(x, y, depth == 8 ? 0x0100000Bu : platform::RGB(255, 0, 255));
                    mask->SetPixel(x, y, 0);
                }
        };
        block(QRect(50, 30, 32, 28));
        if (width > kTileEdge && height > kTileEdge) block(QRect(kTileEdge - 40, kTileEdge - 30, 90, 60));
    }
    TUnionBitmap* CurrentBitmap() override { return stack_.CurrentBitmap; }
    const TPalette& DesignPalette() const override { return palette_; }
    TCanvasInfor DesignCanvas() const override { return TCanvasInfor{cstUser, 0, 100, size_.width(), size_.height()}; }
    int LayerCount() const override { return stack_.LayerCount(); }
    std::unique_ptr<TUnionBitmap> Composition() override { return stack_.Composition(); }
    bool SaveLayers(platform::TFile& file, std::uint16_t version) override { return stack_.SaveToLayerFile(file, version); }
    bool SaveVectors(platform::TFile& file, std::uint16_t version, const TSelvanRect*) override {
        TVecBlockWriting how;
        how.flags = 0x10;
        how.containerVersion = version;
        return WriteVecBlock(file, objects_, how);
    }

private:
    QSize size_;
    TImageViewState view_;
    TLayerStack stack_;
    TPalette palette_;
    TVecDataList objects_;
};

} // namespace

bool WriteWalkDesign(const QString& path, int depth, int layers, QSize size) {
    TWalkDesign design(depth, layers, size);
    return WriteDesignFile(design, path, depth == 8 ? 1 : 2, 2) == 0;
}

} // namespace walk
