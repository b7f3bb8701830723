// Compressed blocks of image data. First byte: the mode; next three: the
// size the layout announces.
#include "FuzzSupport.h"

#include "image/CompressedBlock.h"
#include "platform/File.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput in(data, size);
    const std::uint8_t mode = in.Byte() % 4;
    std::vector<std::uint8_t> out(in.Bytes(3) + 1);
    platform::TFile file(fuzzsupport::InputFile(in.Data(), in.Size(), QStringLiteral("input.blk")),
                         platform::TFileMode::Read);
    ReadCompressedBlock(file, out.data(), std::uint32_t(out.size()), mode);
    return 0;
}
