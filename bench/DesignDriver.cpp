// Command-line driver of whole operations on generated designs, timed from
// outside against peer tools by bench/peers.sh. Every command prints the
// seconds of its own operation as "op_seconds=..." besides the process's time.
//
//   design W H BITS KIND OUT.tex [OUT.pnm]  make a design (KIND flat|photo) and save it
//   resave IN.tex OUT.tex                   open and save again
//   fill N                                  seed fill of the region around islands, N x N
//   lzw-make N OUT.lzw OUT.pgm              an LZW stream of an N x N design and its pixels
//   lzw IN.lzw BYTES                        decode the stream
//   reduce IN.tex COLOURS OUT.ppm           24 to 8 bits, then the result as a picture
//   compare A.ppm B.ppm                     PSNR of B against A and B's colour count
// TILE_BUDGET_MB=n sets the tile-cache budget of the process.
#include "DesignFile.h"

#include "colour/core/Palette.h"
#include "image/LzwDecoder.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "image/TileCache.h"
#include "image/SeedFill.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"

#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Measures on the steady clock, so a change of the system time during a run can't distort the
// seconds.
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A woven-looking design: blocks of a dozen colours with thin stripes.
inline std::uint8_t FlatIndex(int x, int y) { return std::uint8_t(((x / 37) ^ (y / 53)) % 12 + 2 + ((x % 97) == 0)); }

// A photograph-like scene: smooth gradients under fine noise.
inline void PhotoPixel(int x, int y, int w, int h, std::uint8_t* bgr)
{
    // The noise is a hash of the coordinates alone. Unsigned arithmetic wraps instead of
    // overflowing, so a given pixel has the same noise in each run and the input files can be made
    // again bit for bit.
    std::uint32_t n = std::uint32_t(x) * 1103515245u + std::uint32_t(y) * 2654435761u;
    n ^= n >> 13;
    n *= 0x5bd1e995u;
    n ^= n >> 15;
    // The low four bits give 0 to 15, so the noise runs from -8 to 7; the second channel halves it
    // to -4 to 3.
    const int noise = int(n & 15) - 8;
    // Noise takes the dark and bright ends out of range, and so does the diagonal gradient of a
    // tall picture: with w = 100, x = 99 and y = 299 it reaches 398 * 127 / 100 = 505, which is
    // stored as 255. A bare cast would wrap it to a wrong shade.
    auto clamp = [](int v) { return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    bgr[0] = clamp(int(std::int64_t(x) * 255 / w) + noise);
    bgr[1] = clamp(int(std::int64_t(y) * 255 / h) + (noise >> 1));
    bgr[2] = clamp(int((std::int64_t(x) + y) * 127 / w) + noise);
}

// Each channel is a multiple of the index, cut to 8 bits by the cast: index 14 gives 266, 574 and
// 98, stored as 10, 62 and 98. MakeDesign uses the same factors for flat 24-bit rows, so both
// depths show the same colours; change them together.
void Palette(RGBQUAD* quads)
{
    for (int i = 0; i < 256; ++i)
        quads[i] = RGBQUAD{std::uint8_t(i * 19), std::uint8_t(i * 41), std::uint8_t(i * 7), 0};
}

// Holds the same 256 colours as Palette, handed over in red, green, blue order although the quads
// are filled blue first.
TPalette FilePalette()
{
    TPalette palette;
    RGBQUAD quads[256];
    Palette(quads);
    for (int i = 0; i < 256; ++i) palette.SetNormal(i, quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue);
    palette.SetUseColor(14);
    return palette;
}

// The file object is destroyed before this returns, so callers that read the clock afterwards
// include that in the save time.
bool Save(TUnionBitmap& image, const TPalette& palette, const char* path)
{
    platform::TFile file(QString::fromLocal8Bit(path), platform::TFileMode::CreateAlways);
    return benchdesign::WriteDesign(file, image, palette);
}

// Fills the caller's image and palette; the header and the tag are needed for the call only and
// dropped on return.
bool Open(const char* path, TUnionBitmap& image, TPalette& palette)
{
    platform::TFile file(QString::fromLocal8Bit(path), platform::TFileMode::Read);
    SelvanFileHeader header;
    TSelvanBitmap tag;
    return LoadFromSelvanFile(file, palette, header, &tag, true, 1, &image) == SELVAN_OK;
}

// Rows of a tiled image as a binary PGM (8 bits, as grey of the index) or PPM.
bool WritePnm(TUnionBitmap& image, const char* path, const RGBQUAD* palette)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    // Only an 8-bit image without a palette becomes grey, one byte per pixel. In the loop below,
    // an 8-bit image that isn't grey therefore has a palette that can be read without a null test.
    const bool grey = image.BitsPerPixel == 8 && !palette;
    std::fprintf(f, "P%d\n%d %d\n255\n", grey ? 5 : 6, image.Width, image.Height);
    std::vector<std::uint8_t> out(std::size_t(image.Width) * (grey ? 1 : 3));
    image.BeginScanLine();
    for (int y = 0; y < image.Height; ++y) {
        const std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < image.Width; ++x) {
            if (grey) out[std::size_t(x)] = row[x];
            else if (image.BitsPerPixel == 8) {
                const RGBQUAD& q = palette[row[x]];
                out[std::size_t(3 * x)] = q.rgbRed;
                out[std::size_t(3 * x + 1)] = q.rgbGreen;
                out[std::size_t(3 * x + 2)] = q.rgbBlue;
            } else {
                // Rows with three bytes per pixel are stored blue, green, red, while PPM wants red
                // first, so the outer two bytes change places.
                out[std::size_t(3 * x)] = row[3 * x + 2];
                out[std::size_t(3 * x + 1)] = row[3 * x + 1];
                out[std::size_t(3 * x + 2)] = row[3 * x];
            }
        }
        std::fwrite(out.data(), 1, out.size(), f);
    }
    image.EndScanLine();
    // Closing writes out what is still buffered, so a full disk may show up only here; the result
    // decides success.
    return std::fclose(f) == 0;
}

// Samples lie row by row without padding, w * h * channels bytes in all.
struct TPnm {
    int w = 0, h = 0, channels = 0;
    std::vector<std::uint8_t> pixels;
};

bool ReadPnm(const char* path, TPnm& pnm)
{
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char kind[3] = {};
    int maxValue = 0;
    // The width limit of 2 keeps the kind and its terminating zero inside the three bytes of the
    // buffer. A maximum of 255 is required because the code below takes one byte per sample.
    if (std::fscanf(f, "%2s %d %d %d", kind, &pnm.w, &pnm.h, &maxValue) != 4 || maxValue != 255) {
        std::fclose(f);
        return false;
    }
    // Takes the single white-space byte that ends the header. Without it the pixels would shift by
    // one byte; skipping white space with a scan instead could eat pixels whose values are 10 or
    // 32.
    std::fgetc(f);
    pnm.channels = kind[1] == '5' ? 1 : 3;
    pnm.pixels.resize(std::size_t(pnm.w) * pnm.h * pnm.channels);
    const bool ok = std::fread(pnm.pixels.data(), 1, pnm.pixels.size(), f) == pnm.pixels.size();
    std::fclose(f);
    return ok;
}

// Returns 2 if the image can't be created, 3 if the save fails and 4 if the picture can't be
// written. Drawing comes before the clock starts and the optional picture after the time is
// printed, so only the save is measured.
int MakeDesign(int w, int h, int bits, bool photo, const char* out, const char* pnm)
{
    RGBQUAD quads[256];
    Palette(quads);
    TUnionBitmap image;
    if (!image.Create(w, h, bits, bits == 8 ? quads : nullptr)) return 2;
    image.BeginScanLine();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (bits == 8) row[x] = FlatIndex(x, y);
            else if (photo) PhotoPixel(x, y, w, h, row + 3 * x);
            else {
                const std::uint8_t v = FlatIndex(x, y);
                row[3 * x] = std::uint8_t(v * 19);
                row[3 * x + 1] = std::uint8_t(v * 41);
                row[3 * x + 2] = std::uint8_t(v * 7);
            }
        }
        // Hands the row back once all its pixels are set; WritePnm, which only reads, has no such
        // step.
        image.SetScanLine(y);
    }
    image.EndScanLine();
    const auto t = Clock::now();
    if (!Save(image, FilePalette(), out)) return 3;
    std::printf("op_seconds=%.3f (save of a new design)\n", Since(t));
    if (pnm && !WritePnm(image, pnm, nullptr)) return 4;
    return 0;
}

int Resave(const char* in, const char* out)
{
    const auto t = Clock::now();
    // Kept on the heap so that reset() can destroy it at a chosen moment and the cost of closing
    // can be timed on its own.
    auto image = std::make_unique<TUnionBitmap>();
    TPalette palette;
    if (!Open(in, *image, palette)) return 2;
    const double opened = Since(t);
    if (!Save(*image, palette, out)) return 3;
    const double saved = Since(t);
    image.reset();
    // op_seconds covers opening and saving. Closing is the time gone by since the save ended and
    // is reported beside it, not added.
    std::printf("op_seconds=%.3f (open %.3f, save %.3f, close %.3f)\n", saved, opened, saved - opened, Since(t) - saved);
    return 0;
}

// Islands of 5 x 5 pixels every 9 pixels in a sea of index 1.
inline bool Island(int x, int y) { return x % 9 >= 2 && x % 9 < 7 && y % 9 >= 2 && y % 9 < 7; }

// Islands cover 25 of each 81 pixels and leave channels four pixels wide between them, so the sea
// is one connected region. For n = 9 it has 81 - 25 = 56 pixels.
int Fill(int n, const char* pgm)
{
    TUnionBitmap image;
    if (!image.Create(n, n, 8, nullptr)) return 2;
    image.BeginScanLine();
    for (int y = 0; y < n; ++y) {
        std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < n; ++x) row[x] = Island(x, y) ? 2 : 1;
        image.SetScanLine(y);
    }
    image.EndScanLine();
    // Written before the fill, so the picture shows the untouched input with indexes 1 and 2.
    if (pgm && !WritePnm(image, pgm, nullptr)) return 4;
    TTileRect bounds;
    std::int64_t filled = 0;
    const auto t = Clock::now();
    // The first callback paints and counts, the second tells whether a pixel belongs to the
    // region. Painting with 3 makes the test for 1 fail afterwards, so a painted pixel no longer
    // counts as sea.
    image.SeedFill(
        bounds, nullptr, [&](std::uint8_t* row, std::int32_t x) { row[x] = 3; ++filled; },
        [](std::uint8_t* row, std::int32_t x) { return row[x] == 1; }, 0, 0);
    const double s = Since(t);
    // The cost is per painted pixel, not per pixel of the image, since the islands are never
    // painted.
    std::printf("op_seconds=%.3f (%lld pixels, %.1f ns per pixel)\n", s, (long long)filled, s * 1e9 / double(filled));
    return filled > 0 ? 0 : 3;
}

// GIF-style LZW: 9- to 12-bit codes least significant bit first, a clear
// code when the table is full, in 255-byte sub-blocks.
class TLzwWriter {
public:
    // Keeps a reference, so the output vector must outlive the writer.
    explicit TLzwWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Code(int code)
    {
        // New bits go above those still waiting. After a 9-bit 256, byte 0 is out and one set bit
        // waits; a 9-bit 65 then gives 1 | 130 = 131, which goes out as the next byte and leaves
        // two bits.
        bits_ |= std::uint64_t(code) << count_;
        count_ += width_;
        while (count_ >= 8) {
            Byte(std::uint8_t(bits_));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // Must be called once, after the last code: it pads the last byte with zero bits, writes the
    // partly filled block and adds the zero length that ends the block chain.
    void Flush()
    {
        if (count_ > 0) Byte(std::uint8_t(bits_));
        if (!block_.empty()) EndBlock();
        out_.push_back(0);
    }
    // Bits per code, set by EncodeLzw between calls. Code() uses it as it stands, so it may change
    // only after a code that still needs the old width has been written.
    int width_ = 9;

private:
    void Byte(std::uint8_t b)
    {
        block_.push_back(b);
        if (block_.size() == 255) EndBlock();
    }
    void EndBlock()
    {
        // The length byte goes before the data, which is why bytes are gathered in block_ first;
        // 255 is the most it can express.
        out_.push_back(std::uint8_t(block_.size()));
        out_.insert(out_.end(), block_.begin(), block_.end());
        block_.clear();
    }
    std::vector<std::uint8_t>& out_;
    std::vector<std::uint8_t> block_;
    std::uint64_t bits_ = 0;
    // Bits waiting in bits_. Fewer than 8 remain after each Code(), so even a 12-bit code brings
    // it to 19 at most.
    int count_ = 0;
};

// Writes the longest string already in the table, then adds that string plus the next byte. Four
// bytes of 65 become 256, 65, 258, 65, 257: code 258 stands for two 65s and is used right after it
// is added. Empty data gives just the clear and end codes.
std::vector<std::uint8_t> EncodeLzw(const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> out;
    TLzwWriter w(out);
    // Entry prefix * 256 + b holds the code of the string prefix followed by b, or -1 if there is
    // none.
    std::vector<std::int32_t> child(4096 * 256, -1);
    // Codes 0 to 255 are the bytes themselves, 256 clears the table and 257 ends the stream, so
    // new strings start at 258.
    int next = 258;
    w.Code(256);
    int prefix = -1;
    for (std::uint8_t b : data) {
        if (prefix < 0) {
            prefix = b;
            continue;
        }
        const std::int32_t found = child[std::size_t(prefix) * 256 + b];
        if (found >= 0) {
            prefix = found;
            continue;
        }
        w.Code(prefix);
        // Adding code 512 leaves next at 513, which is (1 << 9) + 1, so the code after that is the
        // first with 10 bits.
        if (next < 4096) {
            child[std::size_t(prefix) * 256 + b] = next++;
            // The decoder widens one code later than the coder defines.
            if (next == (1 << w.width_) + 1 && w.width_ < 12) ++w.width_;
        }
        if (next == 4096) {
            // The clear code still goes out at the old width of 12 bits; only then do the table
            // and the width start afresh. Byte b isn't lost, as it becomes the next prefix below.
            w.Code(256);
            std::fill(child.begin(), child.end(), -1);
            next = 258;
            w.width_ = 9;
        }
        prefix = b;
    }
    if (prefix >= 0) w.Code(prefix);
    w.Code(257);
    w.Flush();
    return out;
}

int LzwMake(int n, const char* lzwPath, const char* pgmPath)
{
    std::vector<std::uint8_t> data(std::size_t(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            std::uint8_t bgr[3];
            PhotoPixel(x, y, n, n, bgr);
            // Design-like runs broken by a little noise: LZW codes of every length.
            data[std::size_t(y) * n + x] = std::uint8_t(FlatIndex(x, y) * 16 + (bgr[0] & 3) * ((x / 7 + y) % 5 == 0));
        }
    const std::vector<std::uint8_t> coded = EncodeLzw(data);
    std::ofstream(lzwPath, std::ios::binary).write(reinterpret_cast<const char*>(coded.data()), std::streamsize(coded.size()));
    std::FILE* f = std::fopen(pgmPath, "wb");
    if (!f) return 2;
    std::fprintf(f, "P5\n%d %d\n255\n", n, n);
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
    std::printf("coded %zu bytes for %zu\n", coded.size(), data.size());
    return 0;
}

int Lzw(const char* path, long long bytes, const char* check)
{
    // Left uncleared, as the reader of old files leaves the buffer it decodes into.
    const std::size_t size = static_cast<std::size_t>(bytes);
    // Plain new[] leaves the bytes unset, where std::make_unique would zero them. The allocation
    // also stays outside the timed part.
    const std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[size]);
    const auto t = Clock::now();
    platform::TFile file(QString::fromLocal8Bit(path), platform::TFileMode::Read);
    const TLzwResult r = DecodeLzw(file, out.get(), size, file.Size());
    const double s = Since(t);
    std::printf("op_seconds=%.3f (%.0f MB/s)\n", s, double(bytes) / s / 1e6);
    // The time is printed before this test, so a line of output alone doesn't mean success; the
    // exit code does. The stream must yield exactly the number of bytes asked for.
    if (!r.ok || r.outputBytes != bytes) return 3;
    if (check) {
        TPnm pnm;
        if (!ReadPnm(check, pnm) || pnm.pixels.size() != size || std::memcmp(pnm.pixels.data(), out.get(), size) != 0)
            return 4;
    }
    return 0;
}

// Only the change of depth is timed, not opening or writing. The colours are fetched after it, so
// they belong to the reduced image, and passing them makes WritePnm write the three-channel
// picture that Compare needs.
int Reduce(const char* in, int colours, const char* out)
{
    TUnionBitmap image;
    TPalette palette;
    if (!Open(in, image, palette)) return 2;
    const auto t = Clock::now();
    if (!image.ChangeBitsPerPixel(8, 2, nullptr, colours)) return 3;
    std::printf("op_seconds=%.3f\n", Since(t));
    RGBQUAD quads[256];
    image.GetColors(0, 256, quads);
    return WritePnm(image, out, quads) ? 0 : 4;
}

int Compare(const char* a, const char* b)
{
    TPnm x, y;
    if (!ReadPnm(a, x) || !ReadPnm(b, y) || x.pixels.size() != y.pixels.size() || x.channels != 3) return 2;
    double sum = 0;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < x.pixels.size(); i += 3) {
        for (int c = 0; c < 3; ++c) {
            const double d = double(x.pixels[i + c]) - y.pixels[i + c];
            sum += d * d;
        }
        // Packs the three bytes into one key of 24 bits, so the size of the set is the number of
        // different colours in the second picture.
        colours.insert(std::uint32_t(y.pixels[i]) << 16 | std::uint32_t(y.pixels[i + 1]) << 8 | y.pixels[i + 2]);
    }
    // The mean is over samples, not pixels. If each sample is off by 1 it is 1, which prints as
    // 48.13 dB; identical pictures give 0 and an infinite ratio.
    const double mse = sum / double(x.pixels.size());
    std::printf("psnr_db=%.2f colours=%zu\n", 10 * std::log10(255.0 * 255.0 / mse), colours.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Turns megabytes into bytes, 64 into 67108864, and runs before a command creates its first
    // image.
    if (const char* budget = std::getenv("TILE_BUDGET_MB")) tilecache::SetBudget(std::int64_t(std::atoll(budget)) << 20);
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "design" && argc >= 7)
        return MakeDesign(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::string(argv[5]) == "photo",
                          argv[6], argc > 7 ? argv[7] : nullptr);
    if (cmd == "resave" && argc == 4) return Resave(argv[2], argv[3]);
    if (cmd == "fill" && argc >= 3) return Fill(std::atoi(argv[2]), argc > 3 ? argv[3] : nullptr);
    if (cmd == "lzw-make" && argc == 5) return LzwMake(std::atoi(argv[2]), argv[3], argv[4]);
    if (cmd == "lzw" && argc >= 4) return Lzw(argv[2], std::atoll(argv[3]), argc > 4 ? argv[4] : nullptr);
    if (cmd == "reduce" && argc == 5) return Reduce(argv[2], std::atoi(argv[3]), argv[4]);
    if (cmd == "compare" && argc == 4) return Compare(argv[2], argv[3]);
    std::fprintf(stderr, "usage: see the head of DesignDriver.cpp\n");
    // Commands report their own failures with 2 and above, so 1 means that no command matched its
    // name and argument count.
    return 1;
}
