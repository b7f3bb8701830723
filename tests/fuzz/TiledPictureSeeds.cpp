// Seeds of the tiled-picture round trips: pictures of drawn tiles and of
// blank tiles of several colours, each followed by what our block writer
// writes of it (the tile block's target reads those bytes as a block from
// outside), or by steps painting over it (the undo file's target).
#include "FuzzSeedWriting.h"
#include "TiledPictureFuzz.h"

#include "image/UnionBitmap.h"

namespace seedwriting {

namespace {

struct TSeedPicture {
    const char* name;
    QByteArray description;
};

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out += char(v);
    return out;
}

std::vector<TSeedPicture> Pictures() {
    using tiledfuzz::Describe;
    // 3 x 2 tiles: blank of another colour, blank, a few pixels, filled
    // whole, blank of a second colour, blank.
    const QByteArray mixed8 = Bytes({1, 3, 0, 2, 1, 0x03, 0xC0, 0, 100, 9, 0, 20, 0, 40, 7, 3, 200, 1, 200, 0});
    const QByteArray mixed24 = Bytes({1, 0x1E, 0x14, 0x0A, 0, 2, 0, 0x03, 0xC0, 0, 100, 1, 2, 3, 3, 0, 0, 0, 1,
                                      0x80, 0x80, 0x80, 0});
    const QByteArray mixed1 = Bytes({1, 0, 2, 0, 0, 5, 0, 5, 0, 3, 0, 1, 0});
    return {
        {"mixed-8", Describe(0, 1000, 500, Bytes({0xFF}), mixed8)},
        {"mixed-24", Describe(1, 1000, 500, Bytes({0xFF, 0xFF, 0xFF}), mixed24)},
        {"mixed-1", Describe(2, 1000, 500, Bytes({1}), mixed1)},
        {"blank-of-a-colour-24", Describe(1, 1500, 1100, Bytes({0x10, 0x20, 0x30}), QByteArray())},
        {"odd-edges-8", Describe(0, 961, 481, Bytes({7}), Bytes({3, 9, 1, 9, 1, 9, 2, 0, 0, 1, 0, 1, 8}))},
    };
}

// The description padded with blank ops to one a tile, cut where the picture
// is made: what follows it is the target's own part of the input.
QByteArray Lead(const QByteArray& description, bool withOneBit, TUnionBitmap& picture) {
    const QByteArray padded = description + QByteArray(qsizetype(tiledfuzz::kMostWidth), '\0');
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(padded.constData());
    fuzzsupport::TInput in(bytes, std::size_t(padded.size()));
    if (!tiledfuzz::BuildPicture(in, picture, withOneBit)) return {};
    return padded.left(padded.size() - qsizetype(in.Size()));
}

} // namespace

void TiledPictureSeeds() {
    // Steps: a rectangle over two tiles, one inside a blank tile, one over all.
    const QByteArray steps = Bytes({0, 100, 0, 50, 2, 0, 1, 0, 5}) + Bytes({3, 0xE8, 0, 10, 0, 20, 0, 30, 9}) +
                             Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x55});
    for (const TSeedPicture& p : Pictures()) {
        TUnionBitmap picture;
        const QByteArray lead = Lead(p.description, true, picture);
        if (lead.isEmpty()) continue;
        const QByteArray block =
            Written([&](platform::TFile& f) { picture.SaveToHandle(f, 2, false, nullptr, 0xFFFFFF); });
        Seed("tile_block", QString::fromLatin1(p.name), lead + block);
        TUnionBitmap undone;
        const QByteArray undoLead = Lead(p.description, false, undone);
        if (!undoLead.isEmpty()) Seed("undo_file", QString::fromLatin1(p.name), undoLead + steps);
    }
}

} // namespace seedwriting
