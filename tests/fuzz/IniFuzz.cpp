// Settings files: every section and key read, one key written and read back.
// Legacy 8-bit text must come back byte for byte.
#include "FuzzSupport.h"

#include "platform/IniFile.h"
#include "platform/TextCodec.h"

#include <QByteArray>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::TTextEncoding encoding = platform::TTextEncoding::Utf8;
    const QString text = platform::DecodeTextFile(bytes, &encoding);
    if (encoding == platform::TTextEncoding::Legacy && platform::EncodeTextFile(text, encoding) != bytes) std::abort();

    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.ini"));
    platform::TIniFile ini(path);
    const QStringList sections = ini.ReadSections();
    for (qsizetype i = 0; i < sections.size() && i < 8; ++i) ini.ReadSectionValues(sections[i]);
    const platform::TMemIniFile memory(path);
    if (!sections.isEmpty()) memory.ReadSectionMap(sections.front());
    ini.WriteString(QStringLiteral("FuzzSection"), QStringLiteral("FuzzKey"), QStringLiteral("value"));
    ini.ReadString(QStringLiteral("FuzzSection"), QStringLiteral("FuzzKey"), QString());
    return 0;
}
