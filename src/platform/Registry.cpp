#include "platform/Registry.h"

#include "platform/UserFolders.h"

namespace platform {

QString RegistryFolder() { return ConfigHome() + QStringLiteral("/Ashgrove/Drapesmith"); }

QString HiveFileName(THive hive) {
    return RegistryFolder() + (hive == THive::LocalMachine ? QStringLiteral("/registry.ini") : QStringLiteral("/registry-user.ini"));
}

namespace {
QString NormaliseKey(QString key) {
    key.replace(u'/', u'\\');
    while (key.startsWith(u'\\'))
        key.remove(0, 1);
    while (key.endsWith(u'\\'))
        key.chop(1);
    return key;
}
} // namespace

TRegIniFile::TRegIniFile(QString keyPath, THive hive) : keyPath_(NormaliseKey(std::move(keyPath))), file_(HiveFileName(hive)) {}

QString TRegIniFile::SectionName(const QString& section) const {
    const QString sub = NormaliseKey(section);
    if (sub.isEmpty())
        return keyPath_;
    return keyPath_.isEmpty() ? sub : keyPath_ + u'\\' + sub;
}

QString TRegIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const {
    return file_.ReadString(SectionName(section), ident, defaultValue);
}
int TRegIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
    return file_.ReadInteger(SectionName(section), ident, defaultValue);
}
bool TRegIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
    return file_.ReadBool(SectionName(section), ident, defaultValue);
}
bool TRegIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    return file_.WriteString(SectionName(section), ident, value);
}
bool TRegIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
    return file_.WriteInteger(SectionName(section), ident, value);
}
bool TRegIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
    return file_.WriteBool(SectionName(section), ident, value);
}
bool TRegIniFile::ValueExists(const QString& section, const QString& ident) const {
    return file_.ValueExists(SectionName(section), ident);
}
bool TRegIniFile::KeyExists(const QString& section) const { return file_.SectionExists(SectionName(section)); }
bool TRegIniFile::DeleteKey(const QString& section, const QString& ident) {
    return file_.DeleteKey(SectionName(section), ident);
}

} // namespace platform
