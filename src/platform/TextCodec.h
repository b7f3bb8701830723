#pragma once
// Text encodings of the files the program shares with older installations:
// INI and language files in UTF-16LE with a byte-order mark or in 8-bit text,
// and fixed 8-bit name fields in a legacy code page.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace platform {

// Text in one named code page: the program's own table for CP1252, the
// converters Qt is built with for the others (with ICU: the Windows, DOS,
// ISO, Mac and East Asian pages by their usual names). Each call decodes
// its bytes on their own: a character cut off at their end is dropped.
class TCodePage {
public:
    explicit TCodePage(const QString& name);
    bool IsKnown() const { return cp1252_ || decoder_.isValid(); }
    QString Decode(const char* data, qsizetype size) const;
    // The same, every character the page has kept and each it lacks (a byte
    // it leaves undefined, a character cut off at the end) marked U+FFFD.
    QString DecodeMarked(const char* data, qsizetype size) const;
    // Whether the page reads every byte as a character of its own: bytes it
    // leaves undefined, or a character cut off at their end, it does not.
    bool Holds(const char* data, qsizetype size) const;

private:
    QByteArray name_;
    bool cp1252_ = false;
    // Stateless: decoding changes nothing a later call sees.
    mutable QStringDecoder decoder_;
};

// The code page used for 8-bit names in files ("CP1252" unless configured).
QString LegacyCodePage();
void SetLegacyCodePage(const QString& name);

QString DecodeLegacy(const char* data, qsizetype size);
inline QString DecodeLegacy(const QByteArray& bytes) { return DecodeLegacy(bytes.constData(), bytes.size()); }
// Characters the code page lacks become '?'.
QByteArray EncodeLegacy(const QString& text);

enum class TTextEncoding { Utf8, Utf16LE, Legacy };

// Detects a byte-order mark (UTF-16LE, UTF-8) or falls back to UTF-8 when the
// bytes are valid UTF-8 and to the legacy code page otherwise.
QString DecodeTextFile(const QByteArray& bytes, TTextEncoding* detected = nullptr);
QByteArray EncodeTextFile(const QString& text, TTextEncoding encoding);

// The same detection, answering how many bytes the byte-order mark takes (0
// without one), and text without a mark in a known encoding: what a file
// rewritten line by line needs.
TTextEncoding DetectTextEncoding(const QByteArray& bytes, qsizetype* markSize);
QString DecodeText(const char* data, qsizetype size, TTextEncoding encoding);
QByteArray EncodeText(const QString& text, TTextEncoding encoding);

} // namespace platform
