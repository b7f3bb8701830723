/*
 * Finds, reads and writes hot-key sets and display words. A set or language name becomes a path
 * through HotKeySetPath or DisplayWordsPath, ReadHotKeyFileBytes loads the bytes, and
 * ReadHotKeySet parses both texts into one THotKeySetData that Lookup then answers from. A missing
 * file or entry shows up as empty bytes, 0 or empty text, not as an error. Saving uses
 * UserHotKeySetPath instead, so the saved file is the one the next HotKeySetPath finds first.
 */
#include "shell/core/HotKeySetFile.h"

#include "foundation/core/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString kExcluded = QStringLiteral("ExcludedShortCuts");
const QString kDisplayOnly = QStringLiteral("DisplayOnly");
const QString kCount = QStringLiteral("Count");

// The count comes from the file, so it is clamped before it drives a loop: with a limit of 1024,
// -3 gives 0 and 5000 gives 1024.
int ListCount(const platform::TMemIniFile& ini, const QString& section, int limit) {
    return std::clamp(ini.ReadInteger(section, kCount, 0), 0, limit);
}

// Key words are 16 bits wide; a larger number keeps its low bits.
int KeyWord(int value) { return value & 0xFFFF; }

// The shipped path is returned without a test, so the result may name a file that does not exist;
// ReadHotKeyFileBytes then gives empty bytes.
QString FirstExisting(const QString& fileName) {
    const QString user = UserHotKeyDir() + u'/' + fileName;
    if (QFileInfo(user).isFile())
        return user;
    return ShippedHotKeyDir() + u'/' + fileName;
}

} // namespace

// Data that ReadHotKeySet did not fill has null keys and words, so each half is looked up only
// when its file object is there.
THotKeySetData::TEntry THotKeySetData::Lookup(const QString& category, const QString& name) const {
    TEntry entry;
    if (keys)
        entry.shortCut = KeyWord(keys->ReadInteger(category, name, 0));
    if (words)
        entry.hint = words->ReadString(category, name, QString());
    return entry;
}

QByteArray ReadHotKeyFileBytes(const QString& path) {
    QFile file(path);
    // A file of exactly 1048576 bytes is still read. The limit passed to read() also holds if the
    // file grows after this test.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxHotKeyFileSize)
        return QByteArray();
    return file.read(kMaxHotKeyFileSize);
}

THotKeySetData ReadHotKeySet(const QByteArray& hotKeyText, const QByteArray& displayText) {
    THotKeySetData data;
    data.keys = std::make_unique<platform::TMemIniFile>(hotKeyText, platform::TMemIniFile::TFromBytes{});
    data.words = std::make_unique<platform::TMemIniFile>(displayText, platform::TMemIniFile::TFromBytes{});
    const int excluded = ListCount(*data.keys, kExcluded, kMaxHotKeyListCount);
    // Entries are numbered from "0" to one below the count. A number missing in between still adds
    // an entry, with key word 0.
    for (int i = 0; i < excluded; ++i)
        data.excluded.push_back(KeyWord(data.keys->ReadInteger(kExcluded, QString::number(i), 0)));
    const int shown = ListCount(*data.words, kDisplayOnly, kMaxHotKeyListCount);
    for (int i = 0; i < shown; ++i) {
        const QString index = QString::number(i);
        // Entry 3 is read from the keys "3T" and "3V"; a missing one leaves that half of the pair
        // empty.
        data.displayOnly.emplace_back(data.words->ReadString(kDisplayOnly, index + u'T', QString()),
                                      data.words->ReadString(kDisplayOnly, index + u'V', QString()));
    }
    return data;
}

// Assignments are merged into what the file holds. A command not in the list keeps its old word,
// so clearing one takes an entry with shortCut 0, which Lookup reports just like a missing key.
bool WriteHotKeySet(const QString& path, const std::vector<THotKeyAssignment>& keys) {
    platform::TMemIniFile ini(path);
    for (const auto& key : keys)
        ini.WriteInteger(key.category, key.name, key.shortCut);
    return ini.UpdateFile();
}

// The path functions below put a name into the path as it is, so this test belongs before them.
// Two dots in a row are refused even inside a name, as in "a..b".
bool IsValidHotKeySetName(const QString& name) {
    if (name.isEmpty() || name.size() > 64 || name.contains(QStringLiteral("..")))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control;
    });
}

QString ShippedHotKeyDir() { return BinProductDir + QStringLiteral("/HotKey"); }
QString UserHotKeyDir() { return SettingsDir + QStringLiteral("/HotKey"); }

QString HotKeySetPath(const QString& name) { return FirstExisting(name + QStringLiteral(".hkf")); }
QString UserHotKeySetPath(const QString& name) { return UserHotKeyDir() + u'/' + name + QStringLiteral(".hkf"); }
QString DisplayWordsPath(const QString& languageName) { return FirstExisting(languageName + QStringLiteral(".hdw")); }

QStringList ListHotKeySets() {
    QStringList names;
    for (const QString& folder : {UserHotKeyDir(), ShippedHotKeyDir()}) {
        const QFileInfoList entries =
            QDir(folder).entryInfoList({QStringLiteral("*.hkf")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            // The suffix is compared in lower case, so "Mine.HKF" counts as a set where the folder
            // listing returns it.
            if (entry.isHidden() || entry.suffix().toLower() != QStringLiteral("hkf"))
                continue;
            const QString name = entry.completeBaseName();
            // The user's folder is listed first, so a shipped set of the same name is dropped
            // here. Names that differ in case only are both kept.
            if (!names.contains(name, Qt::CaseSensitive))
                names << name;
        }
    }
    return names;
}
