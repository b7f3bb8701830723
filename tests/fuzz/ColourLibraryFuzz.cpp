// User colour libraries (.ucl) and colour books (.pcl): both readers, and a
// search of the book's records, on the same bytes.
#include "FuzzSupport.h"

#include "colour/core/ColorLibraryFile.h"
#include "colour/core/ColorLibrarySearch.h"
#include "platform/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.ucl"));
    TColorList colours;
    ReadUserColorLibrary(path, colours);
    ReadColorBook(path, colours);
    platform::TFile file(path, platform::TFileMode::Read);
    TBookHead head;
    if (ReadBookHead(file, head)) {
        TColorData found;
        FindBookNearest(file, head, 0x808080, &found);
    }
    return 0;
}
