#include "foundation/core/StringTable.h"

#include "foundation/core/CallTrace.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// No window has more than a few hundred texts; a table is never larger.
constexpr int kMaxEntries = 100000;

// The last numbered key of a section, -1 when there is none.
int LastEntryKey(const QHash<QString, QString>& section) {
    int last = -1;
    for (auto it = section.keyBegin(); it != section.keyEnd(); ++it) {
        bool ok = false;
        const int index = it->toInt(&ok, 10);
        if (ok && index > last)
            last = index;
    }
    return last;
}

// Every window loads its sections from the same two language files when it is
// made: a file is parsed again only when its bytes are not the ones parsed
// last, so a changed file is always read as it now stands.
std::shared_ptr<const platform::TMemIniFile> LanguageFile(const QString& path) {
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    struct TParsed {
        QByteArray bytes;
        std::shared_ptr<const platform::TMemIniFile> file;
    };
    // A handful of language folders at most; a cache past that starts again.
    constexpr qsizetype kMaxFiles = 8;
    static std::mutex mutex;
    static QHash<QString, TParsed> parsed;
    const std::lock_guard lock(mutex);
    if (parsed.size() >= kMaxFiles && !parsed.contains(path))
        parsed.clear();
    TParsed& entry = parsed[path];
    if (!entry.file || entry.bytes != bytes)
        entry = TParsed{bytes, std::make_shared<const platform::TMemIniFile>(bytes, platform::TMemIniFile::TFromBytes{})};
    return entry.file;
}

} // namespace

bool TStringTable::LoadSection(const QString& folder, const QString& languageName, const QString& sectionName) {
    LOG_SCOPE("");
    entries_.clear();
    const auto englishFile = LanguageFile(QDir(folder).filePath(QStringLiteral("English.tdw")));
    const auto languageFile = LanguageFile(QDir(folder).filePath(languageName + QStringLiteral(".tdw")));
    // Only the chosen language says how many entries the section has.
    int count = languageFile->ReadInteger(sectionName, QStringLiteral("Length"), 0);
    if (count <= 0)
        return false;
    const QHash<QString, QString> language = languageFile->ReadSectionMap(sectionName);
    const QHash<QString, QString> english = englishFile->ReadSectionMap(sectionName);
    // Entries past the last numbered key of both files would all be empty:
    // a damaged "Length" sizes the table by the keys that are there.
    count = std::min({count, std::max(LastEntryKey(language), LastEntryKey(english)) + 1, kMaxEntries});
    entries_.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString key = QString::number(i);
        QString text = language.value(key);
        if (text.isEmpty())
            text = english.value(key);
        // "\n" in an entry is a line break; the entry keeps its length.
        for (qsizetype at = text.indexOf(QStringLiteral("\\n")); at >= 0; at = text.indexOf(QStringLiteral("\\n"), at + 2)) {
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
