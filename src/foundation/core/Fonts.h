#pragma once
// The application font and the font records stored in vector data.
#include <QString>
#include <cstdint>

class QFont;

// The application font: created and owned by the main window; null before.
extern QFont* AppFont;

// Face name from [section] Name of the settings file, overridden by
// UserDir/Configuration.ini [Common] DefaultFontName when that file exists,
// else by the registry value Common\DefaultFontName.
void LoadFont(const QString& settingsFile, QFont& font, const QString& section);
// Stores the face name in UserDir/Configuration.ini (the other arguments are
// kept for the callers' symmetry with LoadFont and not written to).
void SaveFont(const QString& settingsFile, const QFont& font, const QString& section);
// The application's face name (when there is one) at size 8.
void SetDefaultFont(QFont& font);

// The 8-bit font record of vector files and the vector clipboard (60 bytes)
// and its UTF-16 form (92 bytes).
#pragma pack(push, 1)
struct TLogFontA {
    std::int32_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    std::uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet;
    std::uint8_t lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
    char lfFaceName[32];
};
struct TLogFontW {
    std::int32_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    std::uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet;
    std::uint8_t lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
    char16_t lfFaceName[32];
};
#pragma pack(pop)
static_assert(sizeof(TLogFontA) == 60 && sizeof(TLogFontW) == 92);

// Converts the 8-bit record (face name in the legacy code page) to UTF-16.
void MakeLogFont(TLogFontW& destination, const TLogFontA& source);
// The other way: the face name in the legacy code page, at most 31 bytes and a 0.
void MakeLogFontA(TLogFontA& destination, const TLogFontW& source);
