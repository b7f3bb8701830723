/*
 * Loads and stores the vectorizer's settings through an ini file, with the in-class defaults
 * passed as the fallback of each read.
 */
#include "vector/core/trace/VectorizerSettings.h"

#include "platform/IniFile.h"

namespace {
const QString kSection = QStringLiteral("ImageVectorIni");
}

TVectorizerSettings TVectorizerSettings::Read(const QString& path) {
    TVectorizerSettings s;
    if (path.isEmpty()) return s;
    const platform::TIniFile ini(path);
    s.LineChecked = ini.ReadBool(kSection, QStringLiteral("LineChecked"), s.LineChecked);
    s.SurfaceChecked = ini.ReadBool(kSection, QStringLiteral("SurfaceChecked"), s.SurfaceChecked);
    const int size = ini.ReadInteger(kSection, QStringLiteral("rzneObjectSize"), s.ObjectSize);
    // A size out of range is dropped, not clamped: 150 in the file leaves the default 30.
    if (size >= kMinObjectSize && size <= kMaxObjectSize) s.ObjectSize = size;
    return s;
}

bool TVectorizerSettings::Write(const QString& path) const {
    if (path.isEmpty()) return false;
    platform::TIniFile ini(path);
    // The chain stops at the first write that fails, so the keys after it are not written.
    return ini.WriteBool(kSection, QStringLiteral("LineChecked"), LineChecked) &&
           ini.WriteBool(kSection, QStringLiteral("SurfaceChecked"), SurfaceChecked) &&
           ini.WriteInteger(kSection, QStringLiteral("rzneObjectSize"), ObjectSize);
}
