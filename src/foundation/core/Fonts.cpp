/*
 * Loads and saves a font family name and converts font records between 8-bit and UTF-16 face
 * names. SaveFont writes the Configuration.ini entry that LoadFont prefers, so a saved family is
 * shared by all settings sections.
 */
#include "foundation/core/Fonts.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/File.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"

#include <QFont>
#include <cstring>

// May be null; SetDefaultFont then keeps the font's own family and changes the size alone.
QFont* AppFont = nullptr;

namespace {
QString ConfigurationFile() { return UserDir + QStringLiteral("/Configuration.ini"); }
} // namespace

void LoadFont(const QString& settingsFile, QFont& font, const QString& section) {
    LOG_SCOPE("");
    // This name is just the fallback for the reads below; a family stored in Configuration.ini or
    // the registry wins over it.
    const QString name = platform::TIniFile(settingsFile).ReadString(section, QStringLiteral("Name"), DefaultFontName);
    const QString configuration = ConfigurationFile();
    // The file's existence decides, not the entry's: once Configuration.ini is there, the registry
    // is not consulted.
    if (platform::FileExists(configuration)) {
        font.setFamily(platform::TIniFile(configuration).ReadString(QStringLiteral("Common"), QStringLiteral("DefaultFontName"), name));
        return;
    }
    const platform::TRegIniFile reg(ProductKey + u'\\', platform::THive::LocalMachine);
    font.setFamily(reg.ReadString(QStringLiteral("Common"), QStringLiteral("DefaultFontName"), name));
}

void SaveFont(const QString& settingsFile, const QFont& font, const QString& section) {
    LOG_SCOPE("");
    platform::TIniFile(ConfigurationFile()).WriteString(QStringLiteral("Common"), QStringLiteral("DefaultFontName"), font.family());
}

void SetDefaultFont(QFont& font) {
    if (AppFont)
        font.setFamily(AppFont->family());
    font.setPointSize(8);
}

namespace {
// The fields both font records share; only the face name's characters differ.
template <class To, class From>
void CopyFontMetrics(To& destination, const From& source) {
    destination.lfHeight = source.lfHeight;
    destination.lfWidth = source.lfWidth;
    destination.lfEscapement = source.lfEscapement;
    destination.lfOrientation = source.lfOrientation;
    destination.lfWeight = source.lfWeight;
    destination.lfItalic = source.lfItalic;
    destination.lfUnderline = source.lfUnderline;
    destination.lfStrikeOut = source.lfStrikeOut;
    destination.lfCharSet = source.lfCharSet;
    destination.lfOutPrecision = source.lfOutPrecision;
    destination.lfClipPrecision = source.lfClipPrecision;
    destination.lfQuality = source.lfQuality;
    destination.lfPitchAndFamily = source.lfPitchAndFamily;
}
} // namespace

void MakeLogFont(TLogFontW& destination, const TLogFontA& source) {
    CopyFontMetrics(destination, source);
    // The stored name may lack its terminating zero: at most 31 characters count.
    const std::size_t length = strnlen(source.lfFaceName, 31);
    // The second limit applies to decoded characters and leaves room for the terminating zero in
    // the 32-element array.
    const QString face = platform::DecodeLegacy(source.lfFaceName, qsizetype(length)).left(31);
    // Clearing the whole array ends the name and removes what a longer earlier name left behind.
    std::memset(destination.lfFaceName, 0, sizeof destination.lfFaceName);
    for (qsizetype i = 0; i < face.size(); ++i)
        destination.lfFaceName[i] = face[i].unicode();
}

void MakeLogFontA(TLogFontA& destination, const TLogFontW& source) {
    CopyFontMetrics(destination, source);
    // The scan stops at 32 elements, so a name without a terminating zero is not read past its
    // array.
    std::size_t length = 0;
    while (length < 32 && source.lfFaceName[length]) ++length;
    // The limit counts encoded bytes, not characters, since one character may take more than one
    // byte; the last element stays zero.
    const QByteArray face =
        platform::EncodeLegacy(QString::fromUtf16(source.lfFaceName, qsizetype(length))).left(31);
    std::memset(destination.lfFaceName, 0, sizeof destination.lfFaceName);
    std::memcpy(destination.lfFaceName, face.constData(), std::size_t(face.size()));
}
