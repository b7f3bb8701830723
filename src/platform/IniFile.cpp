#include "platform/IniFile.h"

#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <vector>

namespace platform {
// The parsed file. Named (not file-local) because the memory INI file keeps
// one in its private data, declared in the header.
namespace inifile {

// One line of the file. A rewrite puts back every line it did not change
// byte for byte (blank lines, comments, quotes, odd bytes and line ends), so
// only the values written change and the file keeps its encoding and mark.
struct TIniLine {
    QString key;     // empty for comment, blank and section lines
    QString value;
    QByteArray raw;  // the line as read, its end included; empty: made anew on save
};

struct TIniSection {
    QString name;               // null for the lines before the first section
    QByteArray header;          // the section line as read; empty: made anew
    std::vector<TIniLine> lines;
};

struct TIniDocument {
    std::vector<TIniSection> sections;
    TTextEncoding encoding = TTextEncoding::Utf8;
    QByteArray mark;  // the byte-order mark the file began with, if any

    TIniSection* Find(const QString& name) {
        for (auto& s : sections)
            if (!s.name.isNull() && s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        return nullptr;
    }
};

} // namespace inifile

namespace {
using namespace inifile;

// Where the line from `at` ends (its line feed included): a byte 0x0A, or
// for UTF-16 the unit 0x000A.
qsizetype LineEnd(const QByteArray& bytes, qsizetype at, TTextEncoding encoding) {
    if (encoding != TTextEncoding::Utf16LE) {
        const qsizetype lf = bytes.indexOf('\n', at);
        return lf < 0 ? bytes.size() : lf + 1;
    }
    for (qsizetype i = at; i + 1 < bytes.size(); i += 2)
        if (bytes[i] == '\n' && bytes[i + 1] == '\0')
            return i + 2;
    return bytes.size();
}

// The values the profile calls read drop one pair of enclosing quotes; a
// value written with them, or with spaces at its ends, is quoted so that it
// reads back as it was written.
bool Enclosed(const QString& value) {
    return value.size() >= 2 && ((value.front() == u'"' && value.back() == u'"') ||
                                 (value.front() == u'\'' && value.back() == u'\''));
}

QString StoredValue(const QString& value) {
    if (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace() || Enclosed(value)))
        return u'"' + value + u'"';
    return value;
}

TIniDocument Parse(const QByteArray& bytes) {
    TIniDocument doc;
    doc.sections.push_back({QString(), QByteArray(), {}});
    qsizetype at = 0;
    doc.encoding = DetectTextEncoding(bytes, &at);
    doc.mark = bytes.left(at);
    // A UTF-16 file cut after an odd byte: that byte is part of no character
    // and is not kept, so the lines after it start on a whole unit.
    const qsizetype size = doc.encoding == TTextEncoding::Utf16LE ? bytes.size() - (bytes.size() - at) % 2 : bytes.size();
    TIniSection* current = &doc.sections.back();
    while (at < size) {
        const qsizetype end = std::min(LineEnd(bytes, at, doc.encoding), size);
        const QByteArray raw = bytes.mid(at, end - at);
        at = end;
        QString line = DecodeText(raw.constData(), raw.size(), doc.encoding);
        if (line.endsWith(u'\n'))
            line.chop(1);
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = QStringView(line).trimmed();
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            const QString name = (close > 0 ? trimmed.mid(1, close - 1) : trimmed.mid(1)).trimmed().toString();
            doc.sections.push_back({name, raw, {}});
            current = &doc.sections.back();
            continue;
        }
        const qsizetype eq = trimmed.indexOf(u'=');
        if (eq > 0 && !trimmed.startsWith(u';')) {
            QString value = trimmed.mid(eq + 1).trimmed().toString();
            if (Enclosed(value))
                value = value.mid(1, value.size() - 2);
            current->lines.push_back({trimmed.left(eq).trimmed().toString(), value, raw});
        } else {
            current->lines.push_back({QString(), QString(), raw});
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
// A key already holding the value keeps its line as it is.
// A line break inside a written name or value would end its line and let the
// rest read as keys or sections of their own: it is stored as a space.
QString OneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void Put(TIniDocument& doc, const QString& rawSection, const QString& rawIdent, const QString& rawValue) {
    const QString section = OneLine(rawSection);
    const QString ident = OneLine(rawIdent);
    const QString value = OneLine(rawValue);
    TIniSection* s = doc.Find(section);
    if (!s) {
        doc.sections.push_back({section, QByteArray(), {}});
        s = &doc.sections.back();
    }
    for (auto& e : s->lines) {
        if (!e.key.isEmpty() && e.key.compare(ident, Qt::CaseInsensitive) == 0) {
            if (e.value != value) {
                e.value = value;
                e.raw.clear();
            }
            return;
        }
    }
    // A new key goes behind the section's last line that is not blank.
    auto blank = [&](const TIniLine& line) {
        return line.key.isEmpty() && !line.raw.isEmpty() &&
               DecodeText(line.raw.constData(), line.raw.size(), doc.encoding).trimmed().isEmpty();
    };
    auto after = s->lines.end();
    while (after != s->lines.begin() && blank(*(after - 1)))
        --after;
    s->lines.insert(after, {ident, value, QByteArray()});
}

// Removes every line of `ident` in `section`; false when there was none.
bool Erase(TIniDocument& doc, const QString& section, const QString& ident) {
    TIniSection* s = doc.Find(section);
    if (!s)
        return false;
    return std::erase_if(s->lines, [&](const TIniLine& e) {
               return !e.key.isEmpty() && e.key.compare(ident, Qt::CaseInsensitive) == 0;
           }) > 0;
}

bool Save(const QString& fileName, const TIniDocument& doc) {
    QByteArray out = doc.mark;
    const QByteArray newLine = EncodeText(QStringLiteral("\r\n"), doc.encoding);
    const QByteArray feed = EncodeText(QStringLiteral("\n"), doc.encoding);
    // A line read without its end (the last of the file) gets one before more follow.
    auto put = [&](const QByteArray& raw, const QString& made) {
        if (out.size() > doc.mark.size() && !out.endsWith(feed))
            out += newLine;
        out += raw.isEmpty() ? EncodeText(made, doc.encoding) + newLine : raw;
    };
    for (const auto& s : doc.sections) {
        if (!s.name.isNull())
            put(s.header, u'[' + s.name + u']');
        for (const auto& e : s.lines)
            put(e.raw, e.key + u'=' + StoredValue(e.value));
    }
    // A folder that cannot be made is told by the save below, with the system's reason.
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists())
        ForceDirectories(info.absolutePath());
    return SaveBytesAtomically(fileName, out);
}

std::optional<QString> Find(TIniDocument& doc, const QString& section, const QString& ident) {
    if (TIniSection* s = doc.Find(section))
        for (const auto& e : s->lines)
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
    return !Erase(doc, section, ident) || Save(fileName_, doc);
}

struct TMemIniFile::TData {
    inifile::TIniDocument doc;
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

void TMemIniFile::DeleteKey(const QString& section, const QString& ident) { Erase(data_->doc, section, ident); }

bool TMemIniFile::UpdateFile() { return !fileName_.isEmpty() && Save(fileName_, data_->doc); }

QString TMemIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const {
    return Find(data_->doc, section, ident).value_or(defaultValue);
}

int TMemIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
    return ParseInteger(Find(data_->doc, section, ident), defaultValue);
}

bool TMemIniFile::SectionExists(const QString& section) const { return data_->doc.Find(section) != nullptr; }

QHash<QString, QString> TMemIniFile::ReadSectionMap(const QString& section) const {
    QHash<QString, QString> values;
    if (TIniSection* s = data_->doc.Find(section))
        for (const auto& e : s->lines)
            if (!e.key.isEmpty() && !values.contains(e.key.toLower()))
                values.insert(e.key.toLower(), e.value);
    return values;
}

} // namespace platform
