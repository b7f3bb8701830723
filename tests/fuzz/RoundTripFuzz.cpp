// Vector objects from outside through one reader (chosen when the target is
// built: ROUND_TRIP_READER names it), then drawn, written by every writer of
// vector objects and read again (VecRoundTrip.h): what the program lets in,
// it can write and read back.
#include "FuzzSupport.h"
#include "VecRoundTrip.h"

#include "colour/core/Palette.h"
#include "platform/File.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/files/VecClipBlock.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/svg/SvgImport.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::int32_t kWindow = 6;

QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A design's vector block (after its flag byte, as the design reader hands it on).
bool ReadVectorBlock(const std::uint8_t* data, std::size_t size, TVecDataList& objects) {
    platform::TFile in(fuzzsupport::InputFile(data, size, QStringLiteral("block.bin")), platform::TFileMode::Read);
    TVecBlockReading how;
    how.windowNumber = kWindow;
    return ReadVecBlock(in, objects, how);
}

bool ReadVectorFile(const std::uint8_t* data, std::size_t size, TVecDataList& objects) {
    platform::TFile in(fuzzsupport::InputFile(data, size, QStringLiteral("drawing.vst")), platform::TFileMode::Read);
    TPalette palette;
    SelvanFileHeader header;
    TVecBlockReading how;
    how.windowNumber = kWindow;
    return ReadVecFileHead(in, palette, header) == 0 && ReadVecFileBlock(in, objects, how);
}

bool ReadClipboard(const std::uint8_t* data, std::size_t size, TVecDataList& objects) {
    return vecclip::Read(Bytes(data, size), kWindow, false, objects) == vecclip::TReadResult::Ok;
}

bool ReadSvg(const std::uint8_t* data, std::size_t size, TVecDataList& objects) {
    return ImportSvgDocument(Bytes(data, size), fuzzsupport::ScratchDir(), kWindow, objects).Reader != 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StartGuiApplication();  // texts are measured and drawn
    TVecDataList objects;
    if (!ROUND_TRIP_READER(data, size, objects)) return 0;
    fuzzsupport::CheckVectorRoundTrip(objects, kWindow);
    return 0;
}
