#include "image/PictureRefusal.h"

#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StringTable.h"

#include <QDir>

namespace {

QString Text(const TStringTable& texts, int index, const char* fallback) {
    const QString text = texts.GetString(index);
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

} // namespace

QString PictureRefusalText(TPictureRefusal refusal, const QString& fileName) {
    int kind = 0;
    const char* fallback = "";
    switch (refusal) {
    case TPictureRefusal::None: return QString();
    case TPictureRefusal::PsdLab: kind = 1; fallback = "Lab colour"; break;
    case TPictureRefusal::PsdMultichannel: kind = 2; fallback = "multichannel"; break;
    case TPictureRefusal::PsdFloat: kind = 3; fallback = "32-bit float"; break;
    case TPictureRefusal::SizeBeyondFile: break;
    }
    TStringTable texts;
    texts.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinDir,
                      LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, QStringLiteral("PictureFile"));
    if (refusal == TPictureRefusal::SizeBeyondFile)
        return Text(texts, 4, "The picture file %1 cannot be opened: its header claims more pixels than the file holds.")
            .arg(QDir::toNativeSeparators(fileName));
    return Text(texts, 0, "The Photoshop file %1 cannot be opened: %2 pictures are not supported.")
        .arg(QDir::toNativeSeparators(fileName), Text(texts, kind, fallback));
}
