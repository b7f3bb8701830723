#include "style/core/CombiCheckSheet.h"

#include "colour/core/Palette.h"
#include "foundation/core/CanvasInfor.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "image/window/core/DesignWriter.h"
#include "style/core/CombiDrawing.h"
#include "style/core/CombiFit.h"
#include "style/core/StylePlacing.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/files/VecRecordFormat.h"

#include <QPainter>
#include <algorithm>
#include <climits>

namespace checksheet {

using combicompose::TComposedResult;

QString SheetPath(const QString& chosen, int number) {
    QString base = chosen;
    if (base.endsWith(QStringLiteral(".tfc"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QString::number(number) + QStringLiteral(".tfc");
}

namespace {

struct TSpan {
    std::int64_t low = INT_MAX, high = INT_MIN;
    bool Empty() const { return low > high; }
    std::int64_t Size() const { return Empty() ? 0 : high - low; }
    void Take(std::int64_t a, std::int64_t b) {
        low = std::min({low, a, b});
        high = std::max({high, a, b});
    }
};

TSpan Across(const TVecDataList& objects) {
    TSpan s;
    for (const auto& o : objects) s.Take(o->Bounds.left, o->Bounds.right);
    return s;
}

} // namespace

TSheetLayout SheetLayout(const TComposedResult& entry) {
    const TSpan front = Across(entry.front), back = Across(entry.back);
    TSpan down;
    for (const auto* side : {&entry.front, &entry.back})
        for (const auto& o : *side) down.Take(o->Bounds.top, o->Bounds.bottom);
    const auto clamp = [](std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, 1, INT_MAX)); };
    TSheetLayout l;
    l.width = clamp(front.Size() + back.Size() + 200);
    l.height = clamp(down.Size() + 100);
    const double top = down.Empty() ? 0.0 : double(down.low);
    const double shift = front.Empty() ? 0.0 : double(std::max<std::int64_t>(front.Size() + 100, 0));
    l.frontDx = 50.0 - (front.Empty() ? 0.0 : double(front.low));
    l.backDx = 50.0 - (back.Empty() ? 0.0 : double(back.low)) + shift;
    l.frontDy = l.backDy = 50.0 - top;
    return l;
}

TVecDataList SheetObjects(const TComposedResult& entry, const TSheetLayout& layout) {
    TVecDataList copies;
    const auto add = [&](const TVecDataList& side, double dx, double dy) {
        for (const auto& o : side) {
            auto copy = std::make_unique<TVecData>(1);
            if (!copy->Copy(*o))
                return false;
            styleplace::ShiftObject(*copy, dx, dy);
            combifit::RefreshBounds(*copy);
            copies.push_back(std::move(copy));
        }
        return true;
    };
    if (!add(entry.front, layout.frontDx, layout.frontDy) || !add(entry.back, layout.backDx, layout.backDy))
        return {};
    return copies;
}

namespace {

// The sheet as the design writer sees it: a white canvas, the default
// palette, no layers, the copies as its vector objects and in its tag.
class TSheetDesign final : public TDesignSource {
public:
    TSheetDesign(const TSheetLayout& layout, TVecDataList objects) : objects_(std::move(objects)) {
        canvas_ = TCanvasInfor{cstUser, 0, 160, layout.width, layout.height};
        if (image_.Create(layout.width, layout.height, 24, nullptr))
            image_.FillRect(0xFFFFFF, 0, 0, layout.width, layout.height);
    }
    TUnionBitmap* CurrentBitmap() override { return &image_; }
    const TPalette& DesignPalette() const override { return palette_; }
    TCanvasInfor DesignCanvas() const override { return canvas_; }
    int LayerCount() const override { return 1; }
    std::unique_ptr<TUnionBitmap> Composition() override { return nullptr; }
    bool SaveLayers(platform::TFile&, std::uint16_t) override { return false; }
    bool SaveVectors(platform::TFile& file, std::uint16_t version, const TSelvanRect*) override {
        return SaveVectorBlock(file, objects_, vecfile::kAnyAnchorInClip, version, 1, std::nullopt);
    }
    void DrawVectorsToTag(TSelvanBitmap& tag, const TSelvanRect&) override {
        QImage picture(int(tag.Width), int(tag.Height), QImage::Format_RGB888);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            combi::DrawStyle(painter, objects_, -1, QRect(0, 0, picture.width(), picture.height()));
        }
        if (tag.BitsPerPixel != 24 || !tag.BeginScanLine())
            return;
        for (int y = 0; y < picture.height(); ++y) {
            std::uint8_t* row = tag.GetScanLine(y);
            const std::uint8_t* from = picture.constScanLine(y);
            for (int x = 0; x < picture.width(); ++x) {
                row[3 * x] = from[3 * x + 2];
                row[3 * x + 1] = from[3 * x + 1];
                row[3 * x + 2] = from[3 * x];
            }
            tag.SetScanLine(y);
        }
        tag.EndScanLine();
    }

private:
    TVecDataList objects_;
    TCanvasInfor canvas_{};
    TUnionBitmap image_;
    TPalette palette_;
};

} // namespace

std::uint32_t WriteCheckSheet(const QString& path, const TComposedResult& entry) {
    const TSheetLayout layout = SheetLayout(entry);
    TSheetDesign sheet(layout, SheetObjects(entry, layout));
    return WriteDesignFile(sheet, path, 2, 0);
}

} // namespace checksheet
