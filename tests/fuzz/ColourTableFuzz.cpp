// The colour tables, read as each of their four families.
#include "FuzzSupport.h"

#include "colour/ColorTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.svc"));
    TStandardColor standard(path);
    TTextileColor textile(path);
    TPantone1000 pantone(path);
    TPantoneTextile pantoneTextile(path);
    int page = 0, position = 0;
    // The lookup runs on whatever table the arbitrary bytes produced; its outcome goes unchecked,
    // so only a crash, hang or sanitizer report fails the run.
    standard.FindCode(QStringLiteral("0001"), page, position);
    return 0;
}
