// The tag readers of the file lists: the preview picture and the style bitmap.
#include "FuzzSupport.h"

#include "image/FileInfor.h"
#include "image/SelvanBitmap.h"
#include "image/ThumbnailTag.h"
#include "platform/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.tex"));
    for (int style = 0; style < 2; ++style) {
        platform::TFile file(path, platform::TFileMode::Read);
        TFileInfor info;
        std::uint32_t version = 0;
        if (style) LoadFromSelvanStyleTag(file, info, 1, &version);
        else LoadFromSelvanTag(file, info, 1, &version);
    }
    return 0;
}
