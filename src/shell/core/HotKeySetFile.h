#pragma once
// Hot-key set files (.hkf: one section per command category, the key word of
// each command as a decimal number, and "ExcludedShortCuts") and display-word
// files (.hdw: the display text of each command and "DisplayOnly").
// Shipped sets lie in the program's data folder; the user's own sets in the
// per-user folder, which is looked in first.
#include "platform/IniFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

struct THotKeySetData {
    struct TEntry {
        int shortCut = 0;
        QString hint;
    };
    // The key word and display text of one command; 0 and empty when missing.
    TEntry Lookup(const QString& category, const QString& name) const;

    std::vector<int> excluded;
    std::vector<std::pair<QString, QString>> displayOnly;  // description ("T"), key text ("V")
    std::unique_ptr<platform::TMemIniFile> keys;
    std::unique_ptr<platform::TMemIniFile> words;
};

struct THotKeyAssignment {
    QString category;
    QString name;
    int shortCut = 0;
};

// Counts of the excluded and display-only lists read from a file are kept
// to this many entries.
constexpr int kMaxHotKeyListCount = 1024;
// Larger files are no hot-key files; they read as empty.
constexpr qint64 kMaxHotKeyFileSize = 1 << 20;

QByteArray ReadHotKeyFileBytes(const QString& path);
THotKeySetData ReadHotKeySet(const QByteArray& hotKeyText, const QByteArray& displayText);
// The command sections are written; the file's other sections stay as they were.
bool WriteHotKeySet(const QString& path, const std::vector<THotKeyAssignment>& keys);

// A set name is a plain file name: no folder parts, no "..", no control
// characters, at most 64 characters.
bool IsValidHotKeySetName(const QString& name);

QString ShippedHotKeyDir();
QString UserHotKeyDir();
// The set's file: the user's copy when it exists, else the shipped one.
QString HotKeySetPath(const QString& name);
// Where a set is saved.
QString UserHotKeySetPath(const QString& name);
// The display words of a language, looked up as the sets are.
QString DisplayWordsPath(const QString& languageName);
// Set names of both folders (the user's first), without extension, each once.
QStringList ListHotKeySets();
