/*
 * Reads the two kinds of detail file and writes a selection out as a new design. SaveDetail copies
 * the selected objects, measures their common box, shifts the copies to the pen margin and hands
 * them to the design writer through TDetailDesign, which answers the writer's calls. Measuring
 * comes before the image is made, because the image takes its size from the copies. The
 * selection's own objects stay unchanged.
 */
#include "style/core/GarmentDetailFiles.h"

#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "image/window/core/DesignReader.h"
#include "image/window/core/DesignWriter.h"
#include "style/core/GarmentDetailFit.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/files/VecRecordFormat.h"
#include "vector/core/render/VecTag.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace garmentdetail {

std::uint32_t ReadStyleDetail(const QString& path, stylefile::TStyleDocument& detail) {
    return stylefile::ReadStyleFile(path, detail);
}

std::uint32_t ReadDesignDetail(const QString& path, std::int32_t windowNumber, TVecDataList& objects) {
    TUnionBitmap image;
    TPalette palette;
    TVecDataList read;
    TDesignTarget target;
    target.bitmap = &image;
    target.palette = &palette;
    target.wantedBits = 24;
    // No layer stack: a layer block is read aside, so the vector section
    // behind it is found where it is.
    target.readVectors = [&read, windowNumber](platform::TFile& file) {
        return LoadVectorBlock(file, read, windowNumber, nullptr);
    };
    TDesignRead result;
    if (const std::uint32_t code = ReadDesignFile(path, 2, target, result))
        return code;
    // Reached only after the read succeeded, so a failed read leaves the caller's list as it was.
    // The new objects go behind those the list already holds.
    for (auto& o : read)
        objects.push_back(std::move(o));
    return 0;
}

namespace {

// The design a save writes: a white image, no layers, the copies as its
// vector section and in its tag.
class TDetailDesign : public TDesignSource {
public:
    TDetailDesign(TUnionBitmap& image, const TPalette& palette, TCanvasInfor canvas, TVecDataList& copies,
                  std::int32_t windowNumber)
        : image_(image), palette_(palette), canvas_(canvas), copies_(copies), window_(windowNumber) {}
    TUnionBitmap* CurrentBitmap() override { return &image_; }
    const TPalette& DesignPalette() const override { return palette_; }
    TCanvasInfor DesignCanvas() const override { return canvas_; }
    int LayerCount() const override { return 1; }
    std::unique_ptr<TUnionBitmap> Composition() override { return nullptr; }
    bool SaveLayers(platform::TFile&, std::uint16_t) override { return true; }
    bool SaveVectors(platform::TFile& file, std::uint16_t version, const TSelvanRect*) override {
        return SaveVectorBlock(file, copies_, vecfile::kSelectedOnly, version, window_, std::nullopt);
    }
    void DrawVectorsToTag(TSelvanBitmap& tag, const TSelvanRect& from) override {
        DrawObjectsOnTag(tag, copies_, 0, from);
    }

private:
    TUnionBitmap& image_;
    const TPalette& palette_;
    TCanvasInfor canvas_;
    TVecDataList& copies_;
    std::int32_t window_;
};

bool OnAPath(const TVecData& o) { return o.Kind == 5 && o.Lines && o.Lines->Path; }

} // namespace

std::uint32_t SaveDetail(const TDetailSave& how, TDetailSaved* saved) {
    if (!how.selection || !how.palette)
        return SAVE_NOT_WRITTEN;
    TVecDataList copies;
    for (const auto& o : *how.selection) {
        // Null entries, unselected objects, objects of another window and text bound to a path are
        // passed over. If nothing remains, the size check below returns SAVE_NOT_WRITTEN.
        if (!o || !o->Selected || !o->BelongsTo(how.windowNumber) || OnAPath(*o))
            continue;
        auto c = std::make_unique<TVecData>(how.windowNumber);
        if (!c->Copy(*o))
            return kDetailNoMemory;
        // SaveVectors writes with kSelectedOnly, so the copies must carry this mark to reach the
        // file.
        c->Selected = true;
        copies.push_back(std::move(c));
    }
    // 64-bit values keep right - left from overflowing with extreme 32-bit bounds. left and top
    // start at the largest value so that the first copy replaces them.
    std::int64_t left = std::numeric_limits<std::int32_t>::max(), top = left, right = 0, bottom = 0;
    double pen = 0.0;
    for (auto& c : copies) {
        RefreshDetailBounds(*c);
        pen = std::max(pen, c->PenWidth);
        left = std::min<std::int64_t>(left, c->Bounds.left);
        top = std::min<std::int64_t>(top, c->Bounds.top);
        right = std::max<std::int64_t>(right, c->Bounds.right);
        bottom = std::max<std::int64_t>(bottom, c->Bounds.bottom);
    }
    // The widest pen gives one margin for the four sides: bounds from 100 to 300 with a pen of 2.5
    // give a width of 205. dx is then -97.5, which puts the left edge at 2.5 and the right edge at
    // 202.5.
    const double w = std::trunc(double(right - left) + 2 * pen), h = std::trunc(double(bottom - top) + 2 * pen);
    // The size test is negated as a whole so that a NaN, which fails each comparison, is refused
    // as well.
    if (copies.empty() || !(w >= 1 && h >= 1 && w <= 65535 && h <= 65535))
        return SAVE_NOT_WRITTEN;
    const double dx = pen - double(left), dy = pen - double(top);
    for (auto& c : copies) {
        for (tagDPOINT& p : c->Points)
            p = {p.x + dx, p.y + dy};
        // Kind 5 keeps a box corner and a centre beside its points. They must move by the same
        // offset, cut to whole units.
        if (c->Kind == 5) {
            c->BoxLeft = std::int32_t(std::trunc(c->BoxLeft + dx));
            c->BoxTop = std::int32_t(std::trunc(c->BoxTop + dy));
            c->CentreX = std::int32_t(std::trunc(c->CentreX + dx));
            c->CentreY = std::int32_t(std::trunc(c->CentreY + dy));
        }
        RefreshDetailBounds(*c);
    }
    TUnionBitmap image;
    if (!image.Create(std::int32_t(w), std::int32_t(h), 24, nullptr))
        return kDetailNoMemory;
    image.FillRect(0xFFFFFF, 0, 0, std::int32_t(w), std::int32_t(h));
    TCanvasInfor canvas;
    canvas.SizeType = 5;
    canvas.Orientation = 0;
    canvas.DPI = how.dpi;
    canvas.Width = std::int32_t(w);
    canvas.Height = std::int32_t(h);
    TDetailDesign design(image, *how.palette, canvas, copies, how.windowNumber);
    // Filled in before the write, so the caller has the measured size even when the writer returns
    // an error code.
    if (saved)
        *saved = {std::int32_t(w), std::int32_t(h), pen};
    return WriteDesignFile(design, how.path, 2, 0);
}

} // namespace garmentdetail
