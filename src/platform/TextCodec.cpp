#include "platform/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace platform {
namespace {

QString& CodePageName() {
    static QString name = QStringLiteral("CP1252");
    return name;
}

bool IsCp1252(const QString& name) {
    const QString n = name.toUpper();
    return n == u"CP1252" || n == u"WINDOWS-1252";
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes it
// leaves undefined stand for the control characters of the same value, so
// every byte of a file survives a read and a rewrite.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString DecodeCp1252(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray EncodeCp1252(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = char(c);
        } else {
            for (int k = 0; k < 32; ++k)
                if (kCp1252High[k] == c) { b = char(0x80 + k); break; }
        }
        out[i] = b;
    }
    return out;
}

} // namespace

TCodePage::TCodePage(const QString& name) : name_(name.toLatin1()), cp1252_(IsCp1252(name)) {
    if (!cp1252_) decoder_ = QStringDecoder(name_.constData(), QStringConverter::Flag::Stateless);
}

QString TCodePage::Decode(const char* data, qsizetype size) const {
    return cp1252_ ? DecodeCp1252(data, size) : QString(decoder_.decode(QByteArrayView(data, size)));
}

// A decoder of its own that keeps a character cut off at the end pending,
// then a line feed, which continues no character of any page: the pending
// bytes come out marked before it. Converters of the system's library mark
// what a page lacks with U+FFFD or with the page's own substitute, U+001A.
QString TCodePage::DecodeMarked(const char* data, qsizetype size) const {
    if (cp1252_) return DecodeCp1252(data, size);
    QStringDecoder fresh(name_.constData());
    QString text = fresh.decode(QByteArrayView(data, size));
    text += fresh.decode(QByteArrayView("\n", 1));
    text.chop(1);
    if (!fresh.hasError()) return text;
    if (!QByteArrayView(data, size).contains('\x1A')) text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    return text;
}

// A decoder of its own: the error mark of a converter of the system's
// library stays once set, whatever later bytes it reads.
bool TCodePage::Holds(const char* data, qsizetype size) const {
    if (cp1252_) return true;
    QStringDecoder fresh(name_.constData(), QStringConverter::Flag::Stateless);
    // The decoder works when its result is taken.
    const QString text = fresh.decode(QByteArrayView(data, size));
    return fresh.isValid() && !fresh.hasError();
}

QString LegacyCodePage() { return CodePageName(); }
void SetLegacyCodePage(const QString& name) { CodePageName() = name.isEmpty() ? QStringLiteral("CP1252") : name; }

QString DecodeLegacy(const char* data, qsizetype size) {
    const TCodePage page(CodePageName());
    return page.IsKnown() ? page.Decode(data, size) : DecodeCp1252(data, size);
}

QByteArray EncodeLegacy(const QString& text) {
    const QString& cp = CodePageName();
    if (!IsCp1252(cp)) {
        QStringEncoder encoder(cp.toLatin1().constData());
        if (encoder.isValid())
            return encoder.encode(text);
    }
    return EncodeCp1252(text);
}

TTextEncoding DetectTextEncoding(const QByteArray& bytes, qsizetype* markSize) {
    auto found = [&](TTextEncoding e, qsizetype mark) {
        if (markSize) *markSize = mark;
        return e;
    };
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE)
        return found(TTextEncoding::Utf16LE, 2);
    if (bytes.size() >= 3 && uchar(bytes[0]) == 0xEF && uchar(bytes[1]) == 0xBB && uchar(bytes[2]) == 0xBF)
        return found(TTextEncoding::Utf8, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works when its result is taken.
    const QString text = utf8.decode(bytes);
    return found(utf8.hasError() ? TTextEncoding::Legacy : TTextEncoding::Utf8, 0);
}

QString DecodeText(const char* data, qsizetype size, TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::Utf16LE: {
        const qsizetype units = size / 2;
        QString out(units, Qt::Uninitialized);
        const auto* p = reinterpret_cast<const uchar*>(data);
        for (qsizetype i = 0; i < units; ++i)
            out[i] = QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
        return out;
    }
    case TTextEncoding::Legacy: return DecodeLegacy(data, size);
    case TTextEncoding::Utf8: break;
    }
    return QString::fromUtf8(data, size);
}

QByteArray EncodeText(const QString& text, TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::Utf16LE: {
        QByteArray out;
        out.reserve(text.size() * 2);
        for (QChar c : text) {
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
        return out;
    }
    case TTextEncoding::Legacy: return EncodeLegacy(text);
    case TTextEncoding::Utf8: break;
    }
    return text.toUtf8();
}

QString DecodeTextFile(const QByteArray& bytes, TTextEncoding* detected) {
    qsizetype mark = 0;
    const TTextEncoding encoding = DetectTextEncoding(bytes, &mark);
    if (detected) *detected = encoding;
    return DecodeText(bytes.constData() + mark, bytes.size() - mark, encoding);
}

QByteArray EncodeTextFile(const QString& text, TTextEncoding encoding) {
    const QByteArray body = EncodeText(text, encoding);
    return encoding == TTextEncoding::Utf16LE ? QByteArray("\xFF\xFE", 2) + body : body;
}

} // namespace platform
