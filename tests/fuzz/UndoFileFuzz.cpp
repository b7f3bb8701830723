// The undo file of a tiled picture: a picture of drawn and blank tiles (of
// the background and of other colours), then steps painting rectangles over
// them, each step's before-images going to the undo file (a blank tile's as
// its colour). The latest step may be given up for good, as a cancelled
// gesture is, writing no redo images. Undoing every step must give back each
// state before it, and redoing them each state after; the picture then saves
// and reads back as it is, its blank tiles blank.
#include "TiledPictureFuzz.h"

#include "image/UndoManager.h"
#include "platform/File.h"

#include <vector>

namespace {

constexpr int kMostSteps = 6;

std::vector<std::uint8_t> Rows(TUnionBitmap& image) {
    const std::size_t bpl = std::size_t(image.GetBytesPerLine());
    std::vector<std::uint8_t> out(bpl * std::size_t(image.Height));
    if (!image.BeginScanLine()) __builtin_trap();
    for (std::int32_t y = 0; y < image.Height; ++y) {
        const std::uint8_t* row = image.GetScanLine(y);
        std::copy(row, row + bpl, out.begin() + std::ptrdiff_t(bpl * std::size_t(y)));
    }
    image.EndScanLine();
    return out;
}

// One step: a rectangle of the picture painted through its rows, as the tools write.
bool PaintStep(fuzzsupport::TInput& in, TUnionBitmap& image) {
    const std::int32_t left = std::int32_t(in.Bytes(2) % std::uint32_t(image.Width));
    const std::int32_t top = std::int32_t(in.Bytes(2) % std::uint32_t(image.Height));
    const std::int32_t right = left + 1 + std::int32_t(in.Bytes(2) % std::uint32_t(image.Width - left));
    const std::int32_t bottom = top + 1 + std::int32_t(in.Bytes(2) % std::uint32_t(image.Height - top));
    const std::uint8_t value = in.Byte();
    const TTileRect r{left, top, right, bottom};
    const std::int32_t bytes = RowBytes(right - left, image.BitsPerPixel);
    std::vector<std::uint8_t> block(std::size_t(bytes) * std::size_t(bottom - top), value);
    image.UndoManager()->BeginStep(false);
    return image.WriteRowSegment(block.data(), bytes, r);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    // No picture without its size; nor, in the replay's first call, the
    // worker pool that a picture starts (its children must start their own).
    if (size < 5) return 0;
    fuzzsupport::TInput in(data, size);
    TUnionBitmap picture;
    if (!tiledfuzz::BuildPicture(in, picture, false)) return 0;
    std::vector<std::vector<std::uint8_t>> states{Rows(picture)};
    for (int step = 0; step < kMostSteps && in.Size() >= 9; ++step) {
        if (!PaintStep(in, picture)) return 0;
        states.push_back(Rows(picture));
    }
    TUndoManager& undo = *picture.UndoManager();
    if (states.size() > 1 && in.Size() >= 1 && in.Byte() % 2 == 1) {
        if (!undo.Undo({}, false)) return 0;
        states.pop_back();
        if (Rows(picture) != states.back()) __builtin_trap();
    }
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        if (!undo.Undo()) return 0;  // the undo file refused: nothing to compare
        if (Rows(picture) != states[i - 1]) __builtin_trap();
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        if (!undo.Redo()) return 0;
        if (Rows(picture) != states[i]) __builtin_trap();
    }
    // Through a save and a reopen.
    const QString path = fuzzsupport::ScratchDir() + QStringLiteral("/undone.blk");
    {
        platform::TFile out(path, platform::TFileMode::CreateAlways);
        if (!picture.SaveToHandle(out, 2, false, nullptr, 0xFFFFFF)) return 0;
    }
    TUnionBitmap back;
    back.SetBackColor(0xFFFFFF);
    if (!back.Create(picture.Width, picture.Height, picture.BitsPerPixel, nullptr)) return 0;
    platform::TFile in2(path, platform::TFileMode::Read);
    if (!back.LoadFromHandle(in2, 2, nullptr)) __builtin_trap();
    tiledfuzz::CheckSamePixels(picture, back);
    tiledfuzz::CheckBlankTilesKept(picture, back);
    return 0;
}
