#pragma once
// Settings files with the semantics of the Windows profile calls: sections and
// keys compared without regard to case, defaults for missing values, and the
// file read and written at once on every call (never cached).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

class TIniFile {
public:
    explicit TIniFile(QString fileName) : fileName_(std::move(fileName)) {}
    virtual ~TIniFile() = default;

    const QString& FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    // Decimal, or hexadecimal after "0x" or "$"; anything else gives the default.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    double ReadFloat(const QString& section, const QString& ident, double defaultValue) const;

    bool WriteString(const QString& section, const QString& ident, const QString& value);
    bool WriteInteger(const QString& section, const QString& ident, int value);
    bool WriteBool(const QString& section, const QString& ident, bool value);
    bool WriteFloat(const QString& section, const QString& ident, double value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& ident);
    // Nothing is buffered; kept for callers that flush explicitly.
    void UpdateFile() {}

private:
    QString fileName_;
};

// A whole settings file read once, for readers that look up many values
// (language tables); answers like TIniFile without touching the disk again.
class TMemIniFile {
public:
    struct TFromBytes {};
    explicit TMemIniFile(const QString& fileName);
    // The text of a file already in memory; UpdateFile then has no file.
    TMemIniFile(const QByteArray& contents, TFromBytes);
    ~TMemIniFile();
    TMemIniFile(const TMemIniFile&) = delete;
    TMemIniFile& operator=(const TMemIniFile&) = delete;

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    bool SectionExists(const QString& section) const;
    // Values of one section by key folded to lower case (the first of equal
    // keys wins, as for ReadString): one pass for readers of many keys.
    QHash<QString, QString> ReadSectionMap(const QString& section) const;

    // Changes stay in memory until UpdateFile writes the whole file at once.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void DeleteKey(const QString& section, const QString& ident);
    bool UpdateFile();

private:
    struct TData;
    QString fileName_;
    std::unique_ptr<TData> data_;
};

} // namespace platform
