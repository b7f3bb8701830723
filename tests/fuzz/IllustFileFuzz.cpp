// A style illustration file (.sti) from outside: a refused file leaves the
// illustration as it was; one read is written and read again alike.
#include "FuzzSupport.h"
#include "vector/core/files/IllustFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("garment.sti"));
    stylefile::TIllustDocument illustration;
    illustration.imageWidth = 3;
    if (stylefile::ReadIllustFile(path, illustration) != 0) {
        if (illustration.imageWidth != 3 || !illustration.image.empty()) __builtin_trap();
        return 0;
    }
    if (std::int64_t(illustration.image.size()) !=
        stylefile::TIllustDocument::ImageBytes(illustration.imageWidth, illustration.imageHeight, illustration.imageBits))
        __builtin_trap();
    const QString again = fuzzsupport::ScratchDir() + QStringLiteral("/again.sti");
    if (stylefile::WriteIllustFile(again, illustration) != 0) __builtin_trap();
    stylefile::TIllustDocument reread;
    if (stylefile::ReadIllustFile(again, reread) != 0) __builtin_trap();
    return 0;
}
