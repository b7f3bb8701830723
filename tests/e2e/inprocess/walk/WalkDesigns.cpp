/*
 * Builds a test design in memory and hands it to the design writer through the TDesignSource
 * interface. The pixels exist twice: layers_ supplies the layer block, while stack_ holds a copy
 * from which the current bitmap and the composition are taken. The constructor fills both before
 * any writing starts, and the writer then calls back for palette, canvas, layers and vectors.
 */
#include "walk/WalkDesigns.h"
#include "walk/WalkDesignLayers.h"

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

// Needs at least one point, since an empty list would wrap the unsigned subtraction below. The
// bounds are calculated last, once the points and pen width are set.
std::unique_ptr<TVecData> Path(std::vector<tagDPOINT> points, bool closed, platform::COLORREF pen,
                               platform::COLORREF fill, bool filled) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    // One start point, then three points per curve segment: 10 points give (10 - 1) / 3 = 3
    // segments, 4 points give 1. It is counted before the move empties `points`.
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
    // Strictly larger both ways, so 600 x 520 gets this shape and 96 x 72 does not. Its curve runs
    // from y 420 to y 500 and so crosses the edge at 480.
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
    TWalkDesign(int depth, int layers, QSize size)
        : size_(size), stack_(view_), layers_(WalkDesignLayers(depth, layers, size)), objects_(WalkDesignObjects(size)) {
        platform::RGBQUAD table[256] = {};
        if (depth == 8) {
            for (int i = 0; i < 256; ++i) {
                // The products wrap at 256: entry 10 starts with 370 & 255 = 114. As 37 is odd,
                // the first byte differs for every index, so no two entries are the same colour.
                table[i] = {std::uint8_t((i * 37) & 255), std::uint8_t((i * 11 + 60) & 255), std::uint8_t((i * 23) & 255), 0};
                palette_.SetNormal(i, table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
            }
            // Entry 1 is the paper at 8 bits, so it is made white after the loop, which would
            // otherwise leave 37, 71, 23 there. Palette and table must agree.
            palette_.SetNormal(1, 255, 255, 255);
            table[1] = {255, 255, 255, 0};
            palette_.SetUseColor(12);
        }
        // The composite the file's picture of the design is made from; the
        // layers themselves are written by the walk (walk/WalkDesignLayers.h).
        const platform::COLORREF paper = depth == 8 ? 0x01000001 : 0xFFFFFF;
        stack_.Create(size.width(), size.height(), depth, paper, depth == 8 ? table : nullptr);
        if (layers > 1) stack_.AddLayer("Layer 1", size.width(), size.height(), depth, paper, depth == 8 ? table : nullptr);
        // Relies on layer i of the shot and layer i of the stack being the same layer. A null
        // bitmap skips that layer.
        for (int i = 0; i < int(layers_.layers.size()); ++i) {
            TUnionBitmap* mask = nullptr;
            TUnionBitmap* bitmap = stack_.GetLayerBitmap(i, &mask);
            const TLayerShot& layer = layers_.layers[std::size_t(i)];
            for (int y = 0; y < size.height() && bitmap; ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const std::uint32_t v = layer.image.At(x, y);
                    // 0xRRGGBB as the stack's colour reference (red in the low byte).
                    const std::uint32_t colour = (v >> 16 & 0xFF) | (v & 0xFF00) | (v & 0xFF) << 16;
                    // At 8 bits `v` is a palette index, marked by the high byte: 5 becomes
                    // 0x01000005. In full colour 0xFF8000 becomes 0x0080FF.
                    bitmap->SetPixel(x, y, depth == 8 ? 0x01000000u | v : colour);
                    if (mask && layer.mask && layer.mask->At(x, y) == 0) mask->SetPixel(x, y, 0);
                }
        }
    }
    TUnionBitmap* CurrentBitmap() override { return stack_.CurrentBitmap; }
    const TPalette& DesignPalette() const override { return palette_; }
    TCanvasInfor DesignCanvas() const override { return TCanvasInfor{cstUser, 0, 100, size_.width(), size_.height()}; }
    int LayerCount() const override { return stack_.LayerCount(); }
    std::unique_ptr<TUnionBitmap> Composition() override { return stack_.Composition(); }
    // Written from layers_, not stack_, so a change to the pixels must reach both or the
    // composition will no longer match the layers.
    bool SaveLayers(platform::TFile& file, std::uint16_t version) override {
        return WriteWalkLayerBlock(file, layers_, version);
    }
    bool SaveVectors(platform::TFile& file, std::uint16_t version, const TSelvanRect*) override {
        TVecBlockWriting how;
        how.flags = 0x10;
        how.containerVersion = version;
        return WriteVecBlock(file, objects_, how);
    }

private:
    QSize size_;
    // Declared before stack_, whose constructor takes it: members are built in this order.
    TImageViewState view_;
    TLayerStack stack_;
    TDesignShot layers_;
    TPalette palette_;
    TVecDataList objects_;
};

} // namespace

bool WriteWalkDesign(const QString& path, int depth, int layers, QSize size) {
    TWalkDesign design(depth, layers, size);
    // The writer's result 0 means success, hence the comparison.
    return WriteDesignFile(design, path, depth == 8 ? 1 : 2, 2) == 0;
}

} // namespace walk
