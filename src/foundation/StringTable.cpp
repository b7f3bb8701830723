/*
 * Loads one section of a language file into a table indexed from 0, taking texts that are empty
 * there from English.tdw. Lookups then answer from memory until the next LoadSection replaces the
 * table.
 */
#include "foundation/StringTable.h"

#include "foundation/CallTrace.h"
#include "platform/IniFile.h"

#include <QDir>

bool TStringTable::LoadSection(const QString& folder, const QString& languageName, const QString& sectionName) {
    LOG_SCOPE("");
    entries_.clear();
    const platform::TMemIniFile english(QDir(folder).filePath(QStringLiteral("English.tdw")));
    const platform::TMemIniFile language(QDir(folder).filePath(languageName + QStringLiteral(".tdw")));
    // Only the chosen language says how many entries the section has.
    const int count = language.ReadInteger(sectionName, QStringLiteral("Length"), 0);
    // A missing section or Length reads as 0, and the table stays empty because the old entries
    // are already gone.
    if (count <= 0)
        return false;
    entries_.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString key = QString::number(i);
        QString text = language.ReadString(sectionName, key, QString());
        if (text.isEmpty())
            text = english.ReadString(sectionName, key, QString());
        // "\n" in an entry is a line break; the entry keeps its length.
        for (qsizetype at = text.indexOf(QStringLiteral("\\n")); at >= 0; at = text.indexOf(QStringLiteral("\\n"), at + 2)) {
            // The backslash becomes CR and the letter after it LF, so a four-character "a\nb"
            // stays at four and the search can resume at + 2.
            text[at] = u'\r';
            text[at + 1] = u'\n';
        }
        entries_[std::size_t(i)] = text;
    }
    return true;
}

QString TStringTable::GetString(int index) const {
    if (index < 0 || index >= Count())
        return QString();
    return entries_[std::size_t(index)];
}
