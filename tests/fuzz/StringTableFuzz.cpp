// Language tables: the input as the chosen language, over the English file.
#include "FuzzSupport.h"

#include "foundation/core/StringTable.h"
#include "platform/IniFile.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    // Runs on the first input only, as a static's initializer; QFile::copy does not overwrite, so
    // with a copy already there it returns false, which is ignored.
    static const bool english = QFile::copy(QStringLiteral(DRAPESMITH_SOURCE_DIR "/data/English.tdw"),
                                            fuzzsupport::ScratchDir() + QStringLiteral("/English.tdw"));
    (void)english;
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("Fuzz.tdw"));
    const QStringList sections = fuzzsupport::SectionNames(path, 4);
    TStringTable table;
    // The names come from the input itself, and one table takes them in turn, not a fresh one
    // each.
    for (qsizetype i = 0; i < sections.size(); ++i) table.LoadSection(fuzzsupport::ScratchDir(), "Fuzz", sections[i]);
    return 0;
}
