// An order sheet (.fst) from outside: a refused file leaves the sheet empty;
// one read is written and read again to the same bytes.
#include "FuzzSupport.h"
#include "print/ordersheet/core/DocElement.h"
#include "print/ordersheet/core/DocSheet.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    TSvDocSheet sheet;
    if (!sheet.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) {
        if (!sheet.Elements.empty()) __builtin_trap();
        return 0;
    }
    const QByteArray written = sheet.FileBytes();
    TSvDocSheet reread;
    if (!written.isEmpty() && (!reread.LoadFromBytes(written) || reread.FileBytes() != written)) __builtin_trap();
    return 0;
}
