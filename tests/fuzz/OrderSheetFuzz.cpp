// An order sheet (.fst) from outside: a refused file leaves the sheet empty;
// one read is written and read again, and from then on the bytes stay the
// same (the first writing may settle texts a zero byte ended early).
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
    const QByteArray first = sheet.FileBytes();
    if (first.isEmpty())
        return 0;
    TSvDocSheet second;
    if (!second.LoadFromBytes(first)) __builtin_trap();
    const QByteArray written = second.FileBytes();
    TSvDocSheet third;
    if (!third.LoadFromBytes(written) || third.FileBytes() != written) __builtin_trap();
    return 0;
}
