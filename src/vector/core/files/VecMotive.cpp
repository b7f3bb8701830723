/*
 * Gathers copies of vector objects with their joint bounds and an icon, and stores them as one
 * record. Objects have to be added before MakeIconImage, which squares the bounds they have built
 * up, and SaveToFile then writes the bounds as they stand. LoadFromFile takes icon, bounds and
 * block in the order in which SaveToFile wrote them.
 */
#include "vector/core/files/VecMotive.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "platform/File.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/files/VecRecordFormat.h"

#include <algorithm>
#include <new>

TVecMotive::TVecMotive() : Icon(std::make_unique<TSelvanBitmap>()) {
    // If the picture cannot be made, Icon still exists but is unallocated, which MakeIconImage
    // tests before drawing.
    if (Icon->Create(kIconSide, kIconSide, 24, nullptr)) Icon->FillColor(0xFFFFFF, 0, 0, kIconSide, kIconSide);
}

TVecMotive::~TVecMotive() = default;

bool TVecMotive::AddObject(const TVecData& source, std::int32_t windowNumber) {
    try {
        auto copy = std::make_unique<TVecData>(windowNumber);
        if (!copy->Copy(source)) return false;
        // The copy joins the list only when complete, and Bounds is widened after that, so a
        // failure changes neither.
        Objects.push_back(std::move(copy));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const TVecRect& b = Objects.back()->Bounds;
    Bounds = {std::min(Bounds.left, b.left), std::min(Bounds.top, b.top), std::max(Bounds.right, b.right),
              std::max(Bounds.bottom, b.bottom)};
    return true;
}

void TVecMotive::MakeIconImage(const TDrawObjects& draw) {
    LOG_SCOPE("");
    // The difference of two int32 values may not fit in int32, so sizes are worked out in 64 bits
    // and the new edges clamped.
    const std::int64_t w = std::int64_t(Bounds.right) - Bounds.left;
    const std::int64_t h = std::int64_t(Bounds.bottom) - Bounds.top;
    const auto clamp = [](std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
    // Bounds 0, 0, 100, 40 give w 100, h 40 and d 60: left -50, right 150, top -80, bottom 120, a
    // square of 200 around the same centre.
    if (w >= h) {
        const std::int64_t d = w - h;
        Bounds = {clamp(Bounds.left - w / 2), clamp(Bounds.top - h / 2 - d), clamp(Bounds.right + w / 2),
                  clamp(Bounds.bottom + h / 2 + d)};
    } else {
        const std::int64_t d = h - w;
        Bounds = {clamp(Bounds.left - w / 2 - d), clamp(Bounds.top - h / 2), clamp(Bounds.right + w / 2 + d),
                  clamp(Bounds.bottom + h / 2)};
    }
    if (draw && Icon && Icon->IsAllocated()) draw(*Icon, Bounds, Objects);
}

bool TVecMotive::SaveToFile(platform::TFile& file, std::int32_t windowNumber) const {
    LOG_SCOPE("");
    if (!Icon || !Icon->SaveToHandle(file, 2)) return false;
    if (!(file.WriteI32(Bounds.left) && file.WriteI32(Bounds.top) && file.WriteI32(Bounds.right) &&
          file.WriteI32(Bounds.bottom)))
        return false;
    TVecBlockWriting how;
    how.flags = vecfile::kEveryWindow;
    how.containerVersion = 303;
    how.windowNumber = windowNumber;
    return WriteVecBlock(file, Objects, how);
}

bool TVecMotive::LoadFromFile(platform::TFile& file, std::int32_t windowNumber) {
    LOG_SCOPE("");
    if (!Icon || !Icon->LoadFromHandle(file, 2)) return false;
    TVecRect bounds;
    if (!(file.ReadI32(bounds.left) && file.ReadI32(bounds.top) && file.ReadI32(bounds.right) &&
          file.ReadI32(bounds.bottom)))
        return false;
    // Taken over before the block is read, so a failure in the block leaves the new bounds in
    // place.
    Bounds = bounds;
    std::uint8_t flag = 0;
    if (!file.ReadU8(flag)) return false;
    // Here a zero flag ends the record; no version or count follows it.
    if (flag == 0) return true;
    TVecBlockReading how;
    how.windowNumber = windowNumber;
    return ReadVecBlock(file, Objects, how);
}
