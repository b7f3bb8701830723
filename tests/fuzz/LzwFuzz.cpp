// The LZW row decoder of older containers. First byte: with a coded length
// or to the end code; next two: the output capacity in units of 16 bytes.
#include "FuzzSupport.h"

#include "image/LzwDecoder.h"
#include "platform/File.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput in(data, size);
    const bool withLength = in.Byte() & 1;
    std::vector<std::uint8_t> out(std::size_t(in.Bytes(2)) * 16 + 1);
    platform::TFile file(fuzzsupport::InputFile(in.Data(), in.Size(), QStringLiteral("input.lzw")),
                         platform::TFileMode::Read);
    if (withLength) LZWdecoder_1(file, out.data(), out.size(), std::int32_t(in.Size()));
    else LZWdecoder(file, out.data(), out.size());
    return 0;
}
