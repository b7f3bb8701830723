#pragma once
// The registry stand-in: one INI file per hive in the user's config folder
// ($XDG_CONFIG_HOME/Ashgrove/Drapesmith). A key path is a section; its values
// are the section's keys, with the same names as under the product key.
#include "platform/IniFile.h"

namespace platform {

enum class THive { LocalMachine, CurrentUser };

// The folder that holds the hive files (created on demand).
QString RegistryFolder();
QString HiveFileName(THive hive);

// Reads and writes the values of one key and its subkeys. `section` names a
// subkey below the key given to the constructor; an empty section is the key itself.
class TRegIniFile {
public:
    explicit TRegIniFile(QString keyPath, THive hive = THive::CurrentUser);

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    bool WriteString(const QString& section, const QString& ident, const QString& value);
    bool WriteInteger(const QString& section, const QString& ident, int value);
    bool WriteBool(const QString& section, const QString& ident, bool value);
    bool ValueExists(const QString& section, const QString& ident) const;
    bool KeyExists(const QString& section) const;
    bool DeleteKey(const QString& section, const QString& ident);

    const QString& KeyPath() const { return keyPath_; }

private:
    QString SectionName(const QString& section) const;
    QString keyPath_;
    TIniFile file_;
};

} // namespace platform
