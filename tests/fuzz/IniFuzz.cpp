// Settings files: every section and key read, one key written and read back.
// Legacy 8-bit text must come back byte for byte, and the rewrite must leave
// every value it did not write as it was, the file's byte-order mark too.
#include "FuzzSupport.h"

#include "platform/IniFile.h"
#include "platform/TextCodec.h"

#include <QByteArray>
#include <QHash>
#include <QFile>
#include <cstdlib>

namespace {

QByteArray Mark(const QByteArray& bytes)
{
    qsizetype size = 0;
    platform::DetectTextEncoding(bytes, &size);
    return bytes.left(size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::TTextEncoding encoding = platform::TTextEncoding::Utf8;
    const QString text = platform::DecodeTextFile(bytes, &encoding);
    if (encoding == platform::TTextEncoding::Legacy && platform::EncodeTextFile(text, encoding) != bytes) std::abort();

    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.ini"));
    platform::TIniFile ini(path);
    const QStringList sections = fuzzsupport::SectionNames(path, 8);
    QList<QHash<QString, QString>> before;
    {
        const platform::TMemIniFile memory(path);
        for (const QString& name : sections) before << memory.ReadSectionMap(name);
    }
    const QString section = QStringLiteral("FuzzSection"), key = QStringLiteral("FuzzKey");
    if (!ini.WriteString(section, key, QStringLiteral(" value "))) return 0;
    if (ini.ReadString(section, key, QString()) != QStringLiteral(" value ")) std::abort();
    const platform::TMemIniFile after(path);
    for (qsizetype i = 0; i < before.size(); ++i)
        if (sections[i].compare(section, Qt::CaseInsensitive) != 0 && after.ReadSectionMap(sections[i]) != before[i])
            std::abort();
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly) || Mark(written.read(4)) != Mark(bytes)) std::abort();
    return 0;
}
