// After-processing tables (.apt): reading a table's thumbnail from any bytes
// ends with a picture of the tag's size or none, never a crash or a huge
// allocation.
#include "FuzzSupport.h"

#include "tools/afterprocess/core/AptTable.h"

#include <QImage>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("table.apt"));
    QImage picture;
    if (ReadAptThumbnail(path, picture) && (picture.width() > 4096 || picture.height() > 4096)) std::abort();
    return 0;
}
