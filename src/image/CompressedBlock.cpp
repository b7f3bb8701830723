#include "image/CompressedBlock.h"

#include "foundation/core/CallTrace.h"
#include "platform/File.h"
#include "platform/OrderedTasks.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <new>

namespace {


// The compressors of one thread. libdeflate writes a plain zlib stream, which
// every earlier build (and zlib itself) inflates, in under half the time
// zlib's own deflate takes for the same tile.

struct TDeflaterFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

class TDeflater {
public:
    TDeflater()
        : quick_(libdeflate_alloc_compressor(kQuickCompressionLevel)),
          thorough_(libdeflate_alloc_compressor(kThoroughCompressionLevel)) {}

    // Compressed length when it fits in `capacity` bytes of `out`, else 0.
    std::size_t Compress(const void* data, std::uint32_t size, std::uint8_t* out, std::size_t capacity) {
        libdeflate_compressor* c =
            BlockCompressionLevel(data, size) == kThoroughCompressionLevel ? thorough_.get() : quick_.get();
        return c ? libdeflate_zlib_compress(c, data, size, out, capacity) : 0;
    }
    std::size_t Bound(std::uint32_t size) {
        return quick_ ? libdeflate_zlib_compress_bound(quick_.get(), size) : 0;
    }

private:
    std::unique_ptr<libdeflate_compressor, TDeflaterFree> quick_, thorough_;
};

TDeflater& ThreadDeflater() {
    thread_local TDeflater deflater;
    return deflater;
}

// Room for the deflater's output, one buffer a thread, kept between blocks
// and never cleared: a block then takes only the bytes of its result, and a
// tile that deflates small neither maps nor clears pages for the largest
// possible one.
std::uint8_t* ThreadOutput(std::size_t bytes) {
    thread_local std::unique_ptr<std::uint8_t[]> output;
    thread_local std::size_t capacity = 0;
    if (capacity < bytes) {
        output.reset();
        capacity = 0;
        output.reset(new std::uint8_t[bytes]);  // not value-initialised
        capacity = bytes;
    }
    return output.get();
}

struct TInflaterFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

libdeflate_decompressor* ThreadInflater() {
    thread_local std::unique_ptr<libdeflate_decompressor, TInflaterFree> inflater(libdeflate_alloc_decompressor());
    return inflater.get();
}

// A block of zeros run through a new deflater touches its window, hash and
// output pages, which the thread's first tile would otherwise fault in.
void PrepareThreadCoders() {
    static const std::uint8_t zeros[64 * 1024] = {};
    std::uint8_t out[1024];
    ThreadDeflater().Compress(zeros, sizeof zeros, out, sizeof out);
    ThreadInflater();
}

void PutLength(std::uint8_t* at, std::uint32_t v) {
    at[0] = std::uint8_t(v);
    at[1] = std::uint8_t(v >> 8);
    at[2] = std::uint8_t(v >> 16);
    at[3] = std::uint8_t(v >> 24);
}

} // namespace

int BlockCompressionLevel(const void* data, std::uint32_t size) {
    // One byte in 61: a tile's rows are sampled across, in a few microseconds.
    constexpr std::uint32_t kStep = 61;
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint32_t samples = 0, repeats = 0;
    for (std::uint32_t i = 3; i < size; i += kStep, ++samples)
        repeats += p[i] == p[i - 1] || p[i] == p[i - 3];
    return samples > 0 && repeats * 2 > samples ? kThoroughCompressionLevel : kQuickCompressionLevel;
}

bool EncodeBlock(const void* data, std::uint32_t size, std::uint8_t mode, std::vector<std::uint8_t>& block) {
    if (mode == kBlockModeRefused) return false;
    try {
        if (mode != kBlockModeCompressed) {
            block.resize(size);
            if (size) std::memcpy(block.data(), data, size);
            return true;
        }
        // Compressed only when it comes out shorter than the data: any output
        // of at most `size` bytes is what a buffer of that size would hold.
        TDeflater& deflater = ThreadDeflater();
        const std::size_t bound = std::max<std::size_t>(deflater.Bound(size), 1);
        std::uint8_t* output = ThreadOutput(bound);
        const std::size_t length = deflater.Compress(data, size, output, bound);
        if (length > 0 && length < size) {
            block.resize(4 + length);
            PutLength(block.data(), std::uint32_t(length));
            std::memcpy(block.data() + 4, output, length);
            return true;
        }
        block.resize(4 + std::size_t(size));
        PutLength(block.data(), size);
        if (size) std::memcpy(block.data() + 4, data, size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void StartBlockCoders() { platform::StartWorkers(PrepareThreadCoders); }

bool InflateBlock(const std::uint8_t* packed, std::uint32_t length, void* destination, std::uint32_t size) {
    libdeflate_decompressor* inflater = ThreadInflater();
    // Fewer bytes than the layout announces would leave stale data behind:
    // without an actual-size answer, anything but exactly `size` fails.
    return inflater && libdeflate_zlib_decompress(inflater, packed, length, destination, size, nullptr) ==
                           LIBDEFLATE_SUCCESS;
}

bool WriteCompressedBlock(platform::TFile& file, const void* data, std::uint32_t size, std::uint8_t mode) {
    LOG_SCOPE("");
    if (mode == kBlockModeRefused)
        return false;
    if (mode != kBlockModeCompressed)
        return file.Write(data, size);
    std::vector<std::uint8_t> block;
    return EncodeBlock(data, size, mode, block) && file.Write(block.data(), block.size());
}

bool ReadCompressedBlock(platform::TFile& file, void* destination, std::uint32_t size, std::uint8_t mode) {
    LOG_SCOPE("");
    if (mode == kBlockModeRefused)
        return false;
    if (mode != kBlockModeCompressed)
        return file.Read(destination, size);

    std::uint32_t length = 0;
    if (!file.ReadU32(length))
        return false;
    if (length >= size) {
        if (!file.Read(destination, size))
            return false;
        // A raw block longer than expected: leave the file after the block.
        return length == size || file.Seek(std::int64_t(length) - size, platform::TSeekOrigin::Current);
    }
    std::unique_ptr<std::uint8_t[]> packed(new (std::nothrow) std::uint8_t[length == 0 ? 1 : length]);
    if (!packed || !file.Read(packed.get(), length))
        return false;
    return InflateBlock(packed.get(), length, destination, size);
}
