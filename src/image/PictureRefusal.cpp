/*
 * Turns the reason a picture was refused into the sentence shown to the user. Some reasons have a
 * complete sentence of their own, while the Photoshop modes share one and differ in a number and a
 * few words. For the pixel limit the header is read again, because the reason alone does not carry
 * the picture's size.
 */
#include "image/PictureRefusal.h"

#include "foundation/core/RefusalText.h"
#include "image/ImageLibrary.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace {

// The picture's size as its header declares it, for the words of the refusal.
imagelib::TDeclaredSize SizeInHeader(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Only the first 64 KB are read, so a huge file costs little here; a size declared further in
    // is not seen.
    const QByteArray head = file.read(64 * 1024);
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.constData());
    const std::size_t size = std::size_t(head.size());
    return imagelib::DeclaredSize(imagelib::ReadableFormat(bytes, size, fileName), bytes, size);
}

QString PixelLimitText(const QString& fileName) {
    const imagelib::TDeclaredSize s = SizeInHeader(fileName);
    const QLocale locale;
    // The five values go in with a single arg call, so a file name containing %2 is not itself
    // filled in.
    return LanguageText(QStringLiteral("PictureFile"), 6,
                        "The picture file %1 cannot be opened: it is %2 x %3 pixels (%4 pixels), more than the "
                        "%5 pixels the program reads of a picture.")
        .arg(QDir::toNativeSeparators(fileName), locale.toString(qint64(s.columns)), locale.toString(qint64(s.rows)),
             // Two 32-bit sizes multiply within 64 bits unsigned.
             locale.toString(qulonglong(quint64(s.columns) * quint64(s.rows))),
             locale.toString(qint64(imagelib::MaxPixels)));
}

} // namespace

QString PictureRefusalText(TPictureRefusal refusal, const QString& fileName) {
    int kind = 0;
    const char* fallback = "";
    // A new reason needs its own case: without one it would reach the Photoshop sentence with kind
    // 0.
    switch (refusal) {
    // No reason gives no text, which leaves the caller to show its own read error.
    case TPictureRefusal::None: return QString();
    case TPictureRefusal::PsdLab: kind = 1; fallback = "Lab colour"; break;
    case TPictureRefusal::PsdMultichannel: kind = 2; fallback = "multichannel"; break;
    case TPictureRefusal::PsdFloat: kind = 3; fallback = "32-bit float"; break;
    case TPictureRefusal::SizeBeyondFile:
        return LanguageText(QStringLiteral("PictureFile"), 4,
                            "The picture file %1 cannot be opened: its header claims more pixels than the file holds.")
            .arg(QDir::toNativeSeparators(fileName));
    case TPictureRefusal::PixelsBeyondLimit: return PixelLimitText(fileName);
    case TPictureRefusal::PostScript:
        return LanguageText(QStringLiteral("PictureFile"), 5,
                            "The program does not read EPS files, nor other PostScript: %1 cannot be opened.")
            .arg(QDir::toNativeSeparators(fileName));
    }
    return RefusalText(QStringLiteral("PictureFile"), fileName,
                       "The Photoshop file %1 cannot be opened: %2 pictures are not supported.", kind, fallback);
}
