// The painters' output pinned down: every pen kind strokes the same path over
// a patterned design, 8 and 24 bits, plain and with protection, work-area mask,
// layer mask and background composite, with a tablet whose pressure changes
// along the stroke. The pixels of the design and its masks are hashed and
// compared with the hashes recorded before the painters moved to row loops,
// so a faster painter must paint exactly what the slower one did.
#include "tools/pens/core/FakePenDesign.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Drives a TPenPainter over a fake design with a press, moves and a release, folds the resulting
// pixels into one 64-bit hash and looks it up under a name built from depth, variant and pen.
// SetUp turns a variant into design state; Stroke runs the pen kinds under changing pressure,
// while EvenStroke runs fixed widths, both dab shapes, reflection, the mask pen and the spread.
// Both tests gather their mismatches and fail once at the end. The size, patterns, path, pressures
// and seed all feed the pixels, so changing one of them makes the recorded hashes useless.
constexpr int kWidth = 200, kHeight = 150;

// The pressure is a public field so that the stroke loops can set it before each mouse event; the
// starting 300 is overwritten before the first one.
class TStepTablet : public TPenTablet {
public:
    std::int32_t Pressure() const override { return pressure; }
    std::int32_t MaxPressure() const override { return 1024; }
    void SetPressure(std::int32_t p) override { pressure = p; }
    std::int32_t pressure = 300;
};

// The values index kVariantNames, so both lists must keep the same order.
enum TVariant { kPlain, kProtect, kArea, kLayer, kLayerArea, kSelect };
// These words are part of the keys in the recorded tables; renaming one makes its entries
// impossible to find.
const char* const kVariantNames[] = {"plain", "protect", "area", "layer", "layer+area", "select"};

// At 8 bits this gives blocks of 7 x 5 pixels cycling through entries 0 to 9, so the protected and
// selected entries do occur: with seed 0, pixel (15, 12) gets 2 + 2 = 4. At 24 bits the three
// bytes run as gradients of different slope, so neighbouring pixels differ and a misplaced write
// shows.
void Pattern(TUnionBitmap& b, int seed) {
    b.BeginScanLine();
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x)
            b.SetPixel(x, y, b.BitsPerPixel == 8 ? std::uint32_t((x / 7 + y / 5 + seed) % 10)
                                                 : std::uint32_t((x * 5 + seed) & 0xFF) | std::uint32_t((y * 7) & 0xFF) << 8 |
                                                       std::uint32_t(((x + y) * 3 + seed) & 0xFF) << 16);
    b.EndScanLine();
}

// The block must lie inside the bitmap. The callers keep to that: the work-area block ends at
// column 200 and row 100 of a 200 x 150 design.
void FillBlock(TUnionBitmap& b, int x, int y, int w, int h, std::uint32_t v) {
    b.BeginScanLine();
    for (int r = y; r < y + h; ++r) b.FillSpan(r, x, w, v);
    b.EndScanLine();
}

// Each step depends on the hash so far, so a pixel's place counts as well as its value, and
// passing one result in as the next start chains several bitmaps into a single number. The
// multiplication is meant to wrap at 64 bits. The scan order is part of the recorded values.
std::uint64_t Hash(TUnionBitmap* b, std::uint64_t h) {
    // A variant without this bitmap leaves the hash as it was, so callers can pass a mask that may
    // not exist.
    if (!b)
        return h;
    for (int y = 0; y < b->Height; ++y)
        for (int x = 0; x < b->Width; ++x) {
            h ^= b->GetPixel(x, y);
            h *= 1099511628211ull;
        }
    return h;
}

// Expects a freshly made design. The variants only add to the patterned image: layer+area takes
// both mask branches, and plain takes none.
void SetUp(TFakePenDesign& d, TVariant v) {
    const int bits = d.image.BitsPerPixel;
    Pattern(d.image, 0);
    // The design's constructor colours entries 7 and 8 only. With 3 and 5 set here, the entries 3,
    // 5 and 8 of the multi-colour airbrush all have different colours.
    d.palette.SetNormal(3, 90, 20, 140);
    d.palette.SetNormal(5, 10, 200, 90);
    if (v == kProtect) {
        d.protect = true;
        // Entry 3 covers one pattern block in ten, so the path meets protected and free pixels
        // alternately.
        d.palette.GetColorData(3).SetProtect(true);
    }
    if (v == kArea || v == kLayerArea) {
        d.areaMask = d.MakeMask(0);
        d.maskMode = true;
        // MakeMask gives an 8-bit design an 8-bit mask and a 24-bit design a 1-bit one, hence two
        // fill values. The block covers columns 100 to 199 and rows 60 to 99, which the path
        // enters on its way from (110, 30) to (150, 90), so a stroke runs both inside and outside
        // it.
        FillBlock(*d.areaMask, 100, 60, 100, 40, bits == 8 ? 15 : 1);
    }
    if (v == kLayer || v == kLayerArea) {
        d.layerMask = d.MakeMask(0xFF);  // the layer is empty but for a band
        // Rows 50 to 79 are crossed twice by the path, once going down on the right and once going
        // up at the end, so both kinds of layer pixel get painted.
        FillBlock(*d.layerMask, 0, 50, kWidth, 30, 0);
        // The 8-bit design keeps a null background.
        if (bits == 24) {
            d.background = std::make_unique<TUnionBitmap>();
            d.background->Create(kWidth, kHeight, 24, nullptr);
            // Another seed makes the background differ from the image at every pixel: at (0, 0)
            // the lowest byte is 77 instead of 0. Colour taken from the wrong one of the two
            // therefore changes the hash.
            Pattern(*d.background, 77);
        }
    }
    // Marks the entries only; Stroke and EvenStroke switch the painter to its selection mode for
    // this variant.
    if (v == kSelect)
        d.selected = {2, 4};
}

// The segments run flat and steep, rightwards, leftwards, down and up, and one is a single
// diagonal pixel, from (40, 100) to (41, 101). Together they take the pens through the different
// directions of a segment walk and a nearly empty one.
const TTilePoint kPath[] = {{20, 20}, {60, 35}, {110, 30}, {150, 90}, {90, 120}, {40, 100}, {41, 101}, {45, 60}};

// Builds a new design, tablet and painter on each call, so no stroke depends on the ones before
// it. The function argument has two meanings: the water function for the water pen, and the choice
// of single colour, multi-colour or pattern for the airbrush.
std::uint64_t Stroke(int bits, int kind, int function, TVariant v) {
    TFakePenDesign d(bits, kWidth, kHeight);
    SetUp(d, v);
    TStepTablet tablet;
    TPenPainter p(d, &tablet);
    // A fixed seed makes the random draws of the pens repeat from run to run, without which no
    // hash could be recorded.
    p.Seed(11);
    p.PenKind = std::uint8_t(kind);
    p.PenObject.SetWidth(20);
    p.PenObject.Pressure = true;
    p.RepaintEachDab = false;
    p.WaterFunction = std::uint8_t(function);
    p.Bristles = 3;
    p.Irregularity = 0;  // drop sizes would draw on the time-seeded table
    if (v == kSelect)
        p.ColorSelectMode = 2;
    if (kind == pkAirBrush && function == 1) {
        p.AirBrushMode = 1;
        for (int i : {3, 5, 8}) p.AddAirBrushColor(i);
    } else if (kind == pkAirBrush && function == 2) {
        // The pattern has to be captured before the first mouse event, while the design still
        // holds its untouched blocks.
        EXPECT_TRUE(p.CapturePattern({30, 30, 70, 60}));
        p.AirBrushMode = 2;
    }
    int i = 0;
    for (const TTilePoint& pt : kPath) {
        // Yields 200, 490, 780, 246, 536, 826, 292 and 582 for the eight points: the pressure both
        // rises and falls, and stays below the tablet's maximum of 1024.
        tablet.pressure = 200 + (i * 290) % 824;
        // The counter advances for every point, as the condition is evaluated each time; only the
        // first point presses the button.
        if (i++ == 0)
            p.SpecialMouseDown(0, false, pt.x, pt.y);
        else
            p.SpecialMouseMove(pt.x, pt.y);
    }
    // The last move already reached this point, so the release adds no new segment of the path.
    p.SpecialMouseUp(kPath[std::size(kPath) - 1].x, kPath[std::size(kPath) - 1].y);
    // The image is folded in first and the layer mask second; swapping them would change every
    // hash that has a layer mask. The work-area mask is not part of this hash, unlike in
    // EvenStroke.
    return Hash(d.layerMask.get(), Hash(&d.image, 14695981039346656037ull));
}

TEST(PenPainterOutput, EveryPenKindPaintsWhatItPaintedBefore) {
    // kind, function (water function, or airbrush mode), the variants it runs under.
    struct Case { const char* name; int kind, function; };
    // The names become the middle part of the keys, and the third column is passed on as Stroke's
    // function argument.
    const Case kinds[] = {{"normal", pkNormal, 0},   {"crayon", pkCrayon, 0},     {"air-single", pkAirBrush, 0},
                          {"air-multi", pkAirBrush, 1}, {"air-pattern", pkAirBrush, 2}, {"scratch", pkScratch, 0},
                          {"water-simple", pkWater, 0}, {"water-spatter", pkWater, 1}, {"water-pure", pkWater, 2},
                          {"water-diffuse", pkWater, 3}};
    // There are 76 entries: six pens under six variants at 8 bits, and ten under four at 24 bits.
    // For the three airbrush modes the select hash equals the plain one, so a colour selection
    // leaves their pixels alone.
    const std::map<std::string, std::uint64_t> recorded = {
        {"8 normal plain", 0xb4bf42cfc1d7fce8ull},
        {"8 normal protect", 0x267a7ff2741f6bacull},
        {"8 normal area", 0x6185c418c45389acull},
        {"8 normal layer", 0x54db679592b8ab1bull},
        {"8 normal layer+area", 0x593d45064893569dull},
        {"8 normal select", 0x02e387bb26d5b4e0ull},
        {"8 crayon plain", 0x8262390462a73594ull},
        {"8 crayon protect", 0x342bf586e93679a0ull},
        {"8 crayon area", 0x35c24888edb5b165ull},
        {"8 crayon layer", 0x5f788a54f5b4ceb7ull},
        {"8 crayon layer+area", 0x0f897356dc73cc98ull},
        {"8 crayon select", 0xa321e3b0088d140dull},
        {"8 air-single plain", 0xbd1b83b79a737f17ull},
        {"8 air-single protect", 0x82b8dd36108d402full},
        {"8 air-single area", 0x5e69968f0da8b110ull},
        {"8 air-single layer", 0xe3d22c420e3406fdull},
        {"8 air-single layer+area", 0x99cca16ee9697962ull},
        {"8 air-single select", 0xbd1b83b79a737f17ull},
        {"8 air-multi plain", 0xe71fc2a6ac4fd63cull},
        {"8 air-multi protect", 0x6f63bf685ed7e891ull},
        {"8 air-multi area", 0x2186a4b0e442c53bull},
        {"8 air-multi layer", 0xae2a6145e2db68f6ull},
        {"8 air-multi layer+area", 0x2356479b9c979df8ull},
        {"8 air-multi select", 0xe71fc2a6ac4fd63cull},
        {"8 air-pattern plain", 0xd96a7413ec12fad7ull},
        {"8 air-pattern protect", 0x446c3577ef52c676ull},
        {"8 air-pattern area", 0x17fcb8f23736de8eull},
        {"8 air-pattern layer", 0xe72dc4dbedea611bull},
        {"8 air-pattern layer+area", 0x64c5beeaf138e38full},
        {"8 air-pattern select", 0xd96a7413ec12fad7ull},
        {"8 scratch plain", 0xfb21a289b4228f62ull},
        {"8 scratch protect", 0xe0cc341231787176ull},
        {"8 scratch area", 0x9931a34d9e78f696ull},
        {"8 scratch layer", 0x6787e7d907e562bfull},
        {"8 scratch layer+area", 0xd6e275dfdd39e473ull},
        {"8 scratch select", 0x4e5227d9b18b855dull},
        {"24 normal plain", 0x560cec72ed60da28ull},
        {"24 normal area", 0x1fcddca97bfa46ebull},
        {"24 normal layer", 0x5fdd25e090a86d25ull},
        {"24 normal layer+area", 0xf3fb3361991c5574ull},
        {"24 crayon plain", 0x644344d1876dc80full},
        {"24 crayon area", 0x9a95b5a54044bb37ull},
        {"24 crayon layer", 0x345bf40cec98d99aull},
        {"24 crayon layer+area", 0x87f30feb1eaedd34ull},
        {"24 air-single plain", 0xf9b9824930ac93bcull},
        {"24 air-single area", 0xd0cf1f8b3e3575eaull},
        {"24 air-single layer", 0xc8bca10fde67af62ull},
        {"24 air-single layer+area", 0x0ccb8dcccda48bbcull},
        {"24 air-multi plain", 0x0bdd64a01b317dd9ull},
        {"24 air-multi area", 0x75fe26eb43e54cd7ull},
        {"24 air-multi layer", 0x4f72c221c4f576dfull},
        {"24 air-multi layer+area", 0xe76104b8778f608aull},
        {"24 air-pattern plain", 0xf72781d4ce4a9dbdull},
        {"24 air-pattern area", 0xbb64062931e71e2dull},
        {"24 air-pattern layer", 0x2422ea62d6466879ull},
        {"24 air-pattern layer+area", 0xfa528bcc7ac1e38aull},
        {"24 scratch plain", 0x0ad8a3526684146dull},
        {"24 scratch area", 0x63e3c243e1e4d5beull},
        {"24 scratch layer", 0xc0d2bfb6c2064aceull},
        {"24 scratch layer+area", 0x78c2c7374d1993b5ull},
        {"24 water-simple plain", 0x48d7422ab5e22f13ull},
        {"24 water-simple area", 0xd73ae396191efe9dull},
        {"24 water-simple layer", 0x82cd89608cbf6371ull},
        {"24 water-simple layer+area", 0xad0b687f752df52eull},
        {"24 water-spatter plain", 0x3f6d737d78da86d3ull},
        {"24 water-spatter area", 0x5872f50f5e768f3aull},
        {"24 water-spatter layer", 0xb5f62bb37aaab226ull},
        {"24 water-spatter layer+area", 0x7a5c9050b69185e7ull},
        {"24 water-pure plain", 0xa051c17907934067ull},
        {"24 water-pure area", 0xf27a7ad41a748753ull},
        {"24 water-pure layer", 0xec8381778d5b06eaull},
        {"24 water-pure layer+area", 0x0b3b91469c1689e2ull},
        {"24 water-diffuse plain", 0x48b08db75326859eull},
        {"24 water-diffuse area", 0xdcbfe283f53132c7ull},
        {"24 water-diffuse layer", 0x27b35a1595f38aa1ull},
        {"24 water-diffuse layer+area", 0x696bb683c4d04ce5ull},
    };
    std::string missing;
    for (int bits : {8, 24})
        for (const Case& c : kinds)
            for (TVariant v : {kPlain, kProtect, kArea, kLayer, kLayerArea, kSelect}) {
                if (c.kind == pkWater && (bits == 8 || v == kProtect || v == kSelect))
                    continue;  // the water pens paint full colour only
                if (bits == 24 && (v == kProtect || v == kSelect))
                    continue;  // neither exists at 24 bits
                // Must reproduce the table's spelling exactly, for example "24 water-pure
                // layer+area".
                const std::string name = std::to_string(bits) + " " + c.name + " " + kVariantNames[v];
                const std::uint64_t h = Stroke(bits, c.kind, c.function, v);
                char line[128];
                // The text has the form of a table row, with the hash padded to 16 digits, so the
                // failure message can be compared with the table or pasted into it after an
                // intended change of output.
                std::snprintf(line, sizeof line, "        {\"%s\", 0x%016llxull},\n", name.c_str(), (unsigned long long)h);
                const auto it = recorded.find(name);
                // A name the table lacks counts as a mismatch too, so a newly added pen or variant
                // reports its hash on the first run.
                if (it == recorded.end() || it->second != h)
                    missing += line;
            }
    EXPECT_TRUE(missing.empty()) << "strokes whose pixels differ from the recorded ones:\n" << missing;
}

// A pen of one width along the whole stroke (no tablet), round and square,
// widths 1, 2, odd and past the shape table, plain and reflected, the normal
// and the mask pen; and a spread whose value steps with the pressure. The
// dabs of a segment overlap, which a faster painter may lay as fewer spans;
// the pixels must stay the ones recorded before it did.
std::uint64_t EvenStroke(int bits, TVariant v, int kind, bool mirror, bool spread) {
    // One hash runs through all eight strokes, two shapes by four widths. A mismatch therefore
    // names the variant and pen but not the width or shape that caused it.
    std::uint64_t h = 14695981039346656037ull;
    for (int shape : {0, 1})
        for (int width : {1, 2, 13, 64}) {
            TFakePenDesign d(bits, kWidth, kHeight);
            SetUp(d, v);
            d.mirror = mirror;
            // The mask pen needs a mask to work on. The area variants keep the one SetUp made,
            // with its block already filled.
            if (kind == pkMask && !d.areaMask)
                d.areaMask = d.MakeMask(0);
            TStepTablet tablet;
            // Only the spread gets a tablet. Without one the width stays even although Pressure is
            // on; the spread turns Pressure off instead, so the changing pressure reaches its
            // value but not its width.
            TPenPainter p(d, spread ? &tablet : nullptr);
            p.PenKind = std::uint8_t(kind);
            p.PenObject.SetShape(shape);
            p.PenObject.SetWidth(width);
            p.PenObject.Pressure = !spread;
            p.RepaintEachDab = false;
            if (v == kSelect)
                p.ColorSelectMode = 2;
            if (spread) {
                p.SpreadOn = p.SpreadBuilt = true;
                p.SpreadFirst = 2, p.SpreadSecond = 8, p.SpreadGrade = 7;
            }
            int i = 0;
            for (const TTilePoint& pt : kPath) {
                // Gives 100, 470, 840, 286, 656, 102, 472 and 842, steps wide enough to move the
                // spread up and down. It has no effect on strokes whose painter was given no
                // tablet.
                tablet.pressure = 100 + (i * 370) % 924;
                if (i++ == 0)
                    p.SpecialMouseDown(0, false, pt.x, pt.y);
                else
                    p.SpecialMouseMove(pt.x, pt.y);
            }
            p.SpecialMouseUp(kPath[std::size(kPath) - 1].x, kPath[std::size(kPath) - 1].y);
            // Includes the work-area mask, so what the mask pen does to it is checked together
            // with the image and the layer.
            h = Hash(d.areaMask.get(), Hash(d.layerMask.get(), Hash(&d.image, h)));
        }
    return h;
}

TEST(PenPainterOutput, OverlappingDabsOfOneWidthPaintWhatTheyPaintedBefore) {
    // Plain, protect and select share one hash for the 8-bit mask pen: neither protection nor
    // selection affects what it leaves behind.
    const std::map<std::string, std::uint64_t> recorded = {
        {"8 plain normal", 0x8ea93427221341a1ull},
        {"8 plain normal mirrored", 0x4754ed614eb11d0dull},
        {"8 plain mask", 0xd7437d5f14dca994ull},
        {"8 protect normal", 0x334a0386bc2b9765ull},
        {"8 protect normal mirrored", 0xb5dc1686727c230dull},
        {"8 protect mask", 0xd7437d5f14dca994ull},
        {"8 area normal", 0xb5ecc183fa2ab0b1ull},
        {"8 area normal mirrored", 0x86b8f11e44b319ecull},
        {"8 area mask", 0xa871a79458df0955ull},
        {"8 layer normal", 0x87f53c5f5c1e7d73ull},
        {"8 layer normal mirrored", 0x3f323ec8169c762dull},
        {"8 layer mask", 0x9439c67a7a990114ull},
        {"8 layer+area normal", 0x8dc96c565b25b0c9ull},
        {"8 layer+area normal mirrored", 0x747ad62f720939ceull},
        {"8 layer+area mask", 0xb0a00dc7047d2cd5ull},
        {"8 select normal", 0xfb3f3bca0ff0779eull},
        {"8 select normal mirrored", 0x697ffb067284bcd7ull},
        {"8 select mask", 0xd7437d5f14dca994ull},
        {"24 plain normal", 0x85ffda257b4677a7ull},
        {"24 plain normal mirrored", 0x70db322ad1881910ull},
        {"24 plain mask", 0xa45c0c0b4c2f2e3eull},
        {"24 area normal", 0x93fe10ee0c62af4bull},
        {"24 area normal mirrored", 0x39ec338537618f14ull},
        {"24 area mask", 0xe0a1b0702819fe55ull},
        {"24 layer normal", 0x75388f3b020843bdull},
        {"24 layer normal mirrored", 0x392b66107a405f44ull},
        {"24 layer mask", 0xd78888147095e9beull},
        {"24 layer+area normal", 0xeb6e99fb99f2603full},
        {"24 layer+area normal mirrored", 0x678830cd26c8a1b6ull},
        {"24 layer+area mask", 0x06abf9c26b24bbd5ull},
        {"8 spread", 0x16ea4211247406b8ull},
        {"8 spread protect", 0xe8a3afe0da2a8222ull},
        {"8 spread select", 0xe1ebd7e256169e0bull},
    };
    std::string missing;
    // Shared by the loop and the separate spread calls; it only collects mismatches, so one run
    // reports all of them.
    const auto check = [&](const std::string& name, std::uint64_t h) {
        char line[128];
        std::snprintf(line, sizeof line, "        {\"%s\", 0x%016llxull},\n", name.c_str(), (unsigned long long)h);
        const auto it = recorded.find(name);
        if (it == recorded.end() || it->second != h)
            missing += line;
    };
    for (int bits : {8, 24})
        for (TVariant v : {kPlain, kProtect, kArea, kLayer, kLayerArea, kSelect}) {
            if (bits == 24 && (v == kProtect || v == kSelect))
                continue;
            const std::string name = std::to_string(bits) + " " + kVariantNames[v];
            check(name + " normal", EvenStroke(bits, v, pkNormal, false, false));
            check(name + " normal mirrored", EvenStroke(bits, v, pkNormal, true, false));
            // The mask pen is recorded without reflection only.
            check(name + " mask", EvenStroke(bits, v, pkMask, false, false));
        }
    // The spread runs at 8 bits only and under three variants, with neither masks nor reflection.
    check("8 spread", EvenStroke(8, kPlain, pkNormal, false, true));
    check("8 spread protect", EvenStroke(8, kProtect, pkNormal, false, true));
    check("8 spread select", EvenStroke(8, kSelect, pkNormal, false, true));
    EXPECT_TRUE(missing.empty()) << "strokes whose pixels differ from the recorded ones:\n" << missing;
}

} // namespace
