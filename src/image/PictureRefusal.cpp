#include "image/PictureRefusal.h"

#include "foundation/core/RefusalText.h"

#include <QDir>

QString PictureRefusalText(TPictureRefusal refusal, const QString& fileName) {
    int kind = 0;
    const char* fallback = "";
    switch (refusal) {
    case TPictureRefusal::None: return QString();
    case TPictureRefusal::PsdLab: kind = 1; fallback = "Lab colour"; break;
    case TPictureRefusal::PsdMultichannel: kind = 2; fallback = "multichannel"; break;
    case TPictureRefusal::PsdFloat: kind = 3; fallback = "32-bit float"; break;
    case TPictureRefusal::SizeBeyondFile:
        return LanguageText(QStringLiteral("PictureFile"), 4,
                            "The picture file %1 cannot be opened: its header claims more pixels than the file holds.")
            .arg(QDir::toNativeSeparators(fileName));
    case TPictureRefusal::PostScript:
        return LanguageText(QStringLiteral("PictureFile"), 5,
                            "The program does not read EPS files, nor other PostScript: %1 cannot be opened.")
            .arg(QDir::toNativeSeparators(fileName));
    }
    return RefusalText(QStringLiteral("PictureFile"), fileName,
                       "The Photoshop file %1 cannot be opened: %2 pictures are not supported.", kind, fallback);
}
