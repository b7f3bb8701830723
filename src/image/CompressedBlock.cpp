#include "image/CompressedBlock.h"

#include "foundation/CallTrace.h"
#include "platform/File.h"

#include <zlib.h>

#include <memory>
#include <new>

namespace {

constexpr std::uint8_t ModeInvalid = 1;
constexpr std::uint8_t ModeCompressed = 2;

// Compressed length when zlib fits the data into `capacity` bytes, else 0.
uLongf TryCompress(const void* data, std::uint32_t size, uLongf capacity, std::unique_ptr<Bytef[]>& out, bool& allocFailed) {
    if (capacity == 0)
        return 0;
    out.reset(new (std::nothrow) Bytef[capacity]());
    if (!out) {
        allocFailed = true;
        return 0;
    }
    uLongf length = capacity;
    if (compress(out.get(), &length, static_cast<const Bytef*>(data), size) != Z_OK)
        return 0;
    return length;
}

} // namespace

bool WriteCompressedBlock(platform::TFile& file, const void* data, std::uint32_t size, std::uint8_t mode) {
    LOG_SCOPE("");
    if (mode == ModeInvalid)
        return false;
    if (mode != ModeCompressed)
        return file.Write(data, size);

    // zlib's output does not depend on the buffer it is given, so a quarter
    // (the usual case for image data) and then the full size decide the same
    // as every size in between.
    std::unique_ptr<Bytef[]> out;
    bool allocFailed = false;
    uLongf length = TryCompress(data, size, size / 4, out, allocFailed);
    if (!length && !allocFailed)
        length = TryCompress(data, size, size, out, allocFailed);
    if (allocFailed)
        return false;
    if (length > 0 && length < size)
        return file.WriteU32(std::uint32_t(length)) && file.Write(out.get(), length);
    return file.WriteU32(size) && file.Write(data, size);
}

bool ReadCompressedBlock(platform::TFile& file, void* destination, std::uint32_t size, std::uint8_t mode) {
    LOG_SCOPE("");
    if (mode == ModeInvalid)
        return false;
    if (mode != ModeCompressed)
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
    std::unique_ptr<Bytef[]> packed(new (std::nothrow) Bytef[length == 0 ? 1 : length]());
    if (!packed || !file.Read(packed.get(), length))
        return false;
    uLongf produced = size;
    if (uncompress(static_cast<Bytef*>(destination), &produced, packed.get(), length) != Z_OK)
        return false;
    // Fewer bytes than the layout announces would leave stale data behind.
    return produced == size;
}
