// Hot-key set and display-word files from outside: the two texts are the
// input cut at its first zero byte. The set is then saved over the hot-key
// text, as the editor saves it: every section the save does not write must
// read as it did, and the key written must read back.
#include "FuzzSupport.h"

#include "platform/IniFile.h"
#include "shell/core/HotKeyCommands.h"
#include "shell/core/HotKeySetFile.h"

#include <QByteArray>
#include <QHash>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Start();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = input.indexOf('\0');
    const QByteArray keys = cut < 0 ? input : input.left(cut);
    const QByteArray words = cut < 0 ? QByteArray() : input.mid(cut + 1);
    const THotKeySetData set = ReadHotKeySet(keys, words);
    for (const THotKeyCommand& command : HotKeyCommandTable()) {
        const auto entry = set.Lookup(QLatin1String(command.category), QLatin1String(command.name));
        if (entry.shortCut < 0 || entry.shortCut > 0xFFFF)
            __builtin_trap();
    }
    if (set.excluded.size() > std::size_t(kMaxHotKeyListCount) || set.displayOnly.size() > std::size_t(kMaxHotKeyListCount))
        __builtin_trap();

    const QString path = fuzzsupport::InputFile(reinterpret_cast<const std::uint8_t*>(keys.constData()),
                                                std::size_t(keys.size()), QStringLiteral("input.hkf"));
    const platform::TIniFile ini(path);
    const QStringList sections = fuzzsupport::SectionNames(path, 8);
    QList<QHash<QString, QString>> before;
    {
        const platform::TMemIniFile memory(path);
        for (const QString& name : sections) before << memory.ReadSectionMap(name);
    }
    const QString category = QStringLiteral("Main");
    if (!WriteHotKeySet(path, {{category, QStringLiteral("Save"), 16467}})) return 0;
    if (ini.ReadInteger(category, QStringLiteral("Save"), 0) != 16467) __builtin_trap();
    const platform::TMemIniFile after(path);
    for (qsizetype i = 0; i < before.size(); ++i)
        if (sections[i].compare(category, Qt::CaseInsensitive) != 0 && after.ReadSectionMap(sections[i]) != before[i])
            __builtin_trap();
    return 0;
}
