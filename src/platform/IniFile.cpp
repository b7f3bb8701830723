#include "platform/IniFile.h"

#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <vector>

namespace platform {
namespace {

struct TIniEntry {
    QString key;     // empty for comment and blank lines
    QString value;
    QString raw;     // the line as read, kept for comments
};

struct TIniSection {
    QString name;
    std::vector<TIniEntry> entries;
};

// The parsed file; lines before the first section are kept in a nameless section.
struct TIniDocument {
    std::vector<TIniSection> sections;
    TTextEncoding encoding = TTextEncoding::Utf8;

    TIniSection* Find(const QString& name) {
        for (auto& s : sections)
            if (!s.name.isNull() && s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        return nullptr;
    }
};

TIniDocument Parse(const QByteArray& bytes) {
    TIniDocument doc;
    doc.sections.push_back({QString(), {}});
    const QString text = DecodeTextFile(bytes, &doc.encoding);
    TIniSection* current = &doc.sections.back();
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            const QString name = (close > 0 ? trimmed.mid(1, close - 1) : trimmed.mid(1)).trimmed().toString();
            doc.sections.push_back({name, {}});
            current = &doc.sections.back();
            continue;
        }
        const qsizetype eq = trimmed.indexOf(u'=');
        if (eq > 0 && !trimmed.startsWith(u';')) {
            QString value = trimmed.mid(eq + 1).trimmed().toString();
            // The profile calls drop one pair of enclosing quotes.
            if (value.size() >= 2 && ((value.front() == u'"' && value.back() == u'"') || (value.front() == u'\'' && value.back() == u'\'')))
                value = value.mid(1, value.size() - 2);
            current->entries.push_back({trimmed.left(eq).trimmed().toString(), value, line.toString()});
        } else if (!trimmed.isEmpty()) {
            current->entries.push_back({QString(), QString(), line.toString()});
        }
    }
    return doc;
}

TIniDocument Load(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Parse(QByteArray());
    return Parse(file.readAll());
}

// Sets one value in the document, adding the section and key when missing.
void Put(TIniDocument& doc, const QString& section, const QString& ident, const QString& value) {
    TIniSection* s = doc.Find(section);
    if (!s) {
        doc.sections.push_back({section, {}});
        s = &doc.sections.back();
    }
    for (auto& e : s->entries) {
        if (!e.key.isEmpty() && e.key.compare(ident, Qt::CaseInsensitive) == 0) {
            e.value = value;
            return;
        }
    }
    s->entries.push_back({ident, value, QString()});
}

bool Save(const QString& fileName, const TIniDocument& doc) {
    QString text;
    for (const auto& s : doc.sections) {
        if (!s.name.isNull()) {
            if (!text.isEmpty())
                text += QStringLiteral("\r\n");
            text += u'[' + s.name + QStringLiteral("]\r\n");
        }
        for (const auto& e : s.entries)
            text += (e.key.isEmpty() ? e.raw : e.key + u'=' + e.value) + QStringLiteral("\r\n");
    }
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists() && !ForceDirectories(info.absolutePath()))
        return false;
    return SaveBytesAtomically(fileName, EncodeTextFile(text, doc.encoding));
}

std::optional<QString> Find(TIniDocument& doc, const QString& section, const QString& ident) {
    if (TIniSection* s = doc.Find(section))
        for (const auto& e : s->entries)
            if (!e.key.isEmpty() && e.key.compare(ident, Qt::CaseInsensitive) == 0)
                return e.value;
    return std::nullopt;
}

std::optional<QString> Lookup(const QString& fileName, const QString& section, const QString& ident) {
    TIniDocument doc = Load(fileName);
    return Find(doc, section, ident);
}

int ParseInteger(const std::optional<QString>& text, int defaultValue) {
    if (!text || text->isEmpty())
        return defaultValue;
    bool ok = false;
    int value = 0;
    if (text->startsWith(u'$'))
        value = text->mid(1).toInt(&ok, 16);
    else if (text->startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        value = text->mid(2).toInt(&ok, 16);
    else
        value = text->toInt(&ok, 10);
    return ok ? value : defaultValue;
}

} // namespace

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const {
    return Lookup(fileName_, section, ident).value_or(defaultValue);
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
    return ParseInteger(Lookup(fileName_, section, ident), defaultValue);
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& ident, double defaultValue) const {
    const auto text = Lookup(fileName_, section, ident);
    if (!text || text->isEmpty())
        return defaultValue;
    bool ok = false;
    QString normalised = *text;
    normalised.replace(u',', u'.');
    const double value = normalised.toDouble(&ok);
    return ok ? value : defaultValue;
}

bool TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    TIniDocument doc = Load(fileName_);
    Put(doc, section, ident, value);
    return Save(fileName_, doc);
}

bool TIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
    return WriteString(section, ident, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
    return WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::WriteFloat(const QString& section, const QString& ident, double value) {
    return WriteString(section, ident, QString::number(value, 'g', 15));
}

bool TIniFile::SectionExists(const QString& section) const {
    TIniDocument doc = Load(fileName_);
    return doc.Find(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& ident) const {
    return Lookup(fileName_, section, ident).has_value();
}

QStringList TIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    TIniDocument doc = Load(fileName_);
    if (TIniSection* s = doc.Find(section))
        for (const auto& e : s->entries)
            if (!e.key.isEmpty())
                keys << e.key;
    return keys;
}

QStringList TIniFile::ReadSections() const {
    QStringList names;
    TIniDocument doc = Load(fileName_);
    for (const auto& s : doc.sections)
        if (!s.name.isNull())
            names << s.name;
    return names;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const {
    QStringList lines;
    TIniDocument doc = Load(fileName_);
    if (TIniSection* s = doc.Find(section))
        for (const auto& e : s->entries)
            if (!e.key.isEmpty())
                lines << e.key + u'=' + e.value;
    return lines;
}

bool TIniFile::EraseSection(const QString& section) {
    TIniDocument doc = Load(fileName_);
    const auto before = doc.sections.size();
    std::erase_if(doc.sections, [&](const TIniSection& s) {
        return !s.name.isNull() && s.name.compare(section, Qt::CaseInsensitive) == 0;
    });
    return before == doc.sections.size() || Save(fileName_, doc);
}

bool TIniFile::DeleteKey(const QString& section, const QString& ident) {
    TIniDocument doc = Load(fileName_);
    TIniSection* s = doc.Find(section);
    if (!s)
        return true;
    const auto before = s->entries.size();
    std::erase_if(s->entries, [&](const TIniEntry& e) {
        return !e.key.isEmpty() && e.key.compare(ident, Qt::CaseInsensitive) == 0;
    });
    return before == s->entries.size() || Save(fileName_, doc);
}

struct TMemIniFile::TData {
    TIniDocument doc;
};

TMemIniFile::TMemIniFile(const QString& fileName)
    : fileName_(fileName), data_(std::make_unique<TData>(TData{Load(fileName)})) {}
TMemIniFile::TMemIniFile(const QByteArray& contents, TFromBytes)
    : data_(std::make_unique<TData>(TData{Parse(contents)})) {}
TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    Put(data_->doc, section, ident, value);
}

void TMemIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
    WriteString(section, ident, QString::number(value));
}

bool TMemIniFile::UpdateFile() { return !fileName_.isEmpty() && Save(fileName_, data_->doc); }

QString TMemIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const {
    return Find(data_->doc, section, ident).value_or(defaultValue);
}

int TMemIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
    return ParseInteger(Find(data_->doc, section, ident), defaultValue);
}

bool TMemIniFile::SectionExists(const QString& section) const { return data_->doc.Find(section) != nullptr; }

QStringList TMemIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    if (TIniSection* s = data_->doc.Find(section))
        for (const auto& e : s->entries)
            if (!e.key.isEmpty())
                keys << e.key;
    return keys;
}

QHash<QString, QString> TMemIniFile::ReadSectionMap(const QString& section) const {
    QHash<QString, QString> values;
    if (TIniSection* s = data_->doc.Find(section))
        for (const auto& e : s->entries)
            if (!e.key.isEmpty() && !values.contains(e.key.toLower()))
                values.insert(e.key.toLower(), e.value);
    return values;
}

} // namespace platform
