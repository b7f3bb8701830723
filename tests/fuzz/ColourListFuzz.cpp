// Chosen-colour lists (the colour change tool's "ColorChange.Ini" and the
// other tools' lists in their settings files): a section read holds at most
// 256 colours, and writing it and reading it back gives the same colours
// and codes.
#include "FuzzSupport.h"

#include "colour/ChoiceColor.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("ColorChange.Ini"));
    const QString section = QStringLiteral("ColorSelector(Multi)");
    TChoiceColor list;
    list.LoadFromFile(path, section);
    if (list.GetCount() < 0 || list.GetCount() > 256) std::abort();
    const QString copy = QDir(fuzzsupport::ScratchDir()).filePath(QStringLiteral("copy.ini"));
    QFile::remove(copy);
    list.SaveToFile(copy, section);
    TChoiceColor again;
    again.LoadFromFile(copy, section);
    if (again.GetCount() != list.GetCount()) std::abort();
    for (int p = 0; p < list.GetCount(); ++p) {
        const TColorData* a = list.GetColorMap(p);
        const TColorData* b = again.GetColorMap(p);
        if (!a || !b || list.GetCode(p) != again.GetCode(p) || a->GetColor() != b->GetColor()) std::abort();
    }
    return 0;
}
