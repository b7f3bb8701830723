#include "vector/core/svg/SvgText.h"

#include "vector/core/objects/ValueLimits.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

QString SvgReal(double v) {
    if (!std::isfinite(v) || v == 0.0) return QStringLiteral("0");
    const double a = std::fabs(v);
    // The shortest text that reads back as the same double (at most 17 digits).
    if (a < 1e-5 || a >= 1e15) {
        const QString s = QString::number(v, 'E', QLocale::FloatingPointShortest);  // d.dddE+xx
        const qsizetype e = s.indexOf(u'E');
        return s.left(e) + u'E' + QString::number(s.mid(e + 1).toInt());
    }
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

QString SvgColour(platform::COLORREF c) {
    // The stored value reads blue, green, red; the text is red, green, blue.
    const QString bgr = QString::asprintf("%06X", unsigned(c & 0xFFFFFF));
    return bgr.mid(4, 2) + bgr.mid(2, 2) + bgr.left(2);
}

QString SvgEscape(QStringView text) {
    QString out;
    out.reserve(text.size());
    // A character XML 1.0 cannot carry (NUL, another control character, a
    // lone surrogate) would make the document unreadable: it is left out.
    for (QChar c : XmlCharactersOnly(text)) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        // A reader of XML takes a carriage return written as it is for a line feed.
        case '\r': out += QStringLiteral("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

QString SvgEscapeKeepingBlanks(QStringView text) {
    const bool blank = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    QString out;
    for (const QChar c : SvgEscape(text)) {
        if (c == u'\t') out += QStringLiteral("&#9;");
        else if (c == u'\n') out += QStringLiteral("&#10;");
        else if (c == u' ' && blank) out += QStringLiteral("&#32;");
        else out += c;
    }
    return out;
}

// Read by std::from_chars, which gives the nearest double as the C locale's
// reader does, in a fraction of its time (a path of many numbers spent most
// of its reading there). It takes no "+" of its own, nor a character beyond
// ASCII (which a cast to char could make a digit).
std::optional<double> SvgNumber(QStringView text) {
    text = text.trimmed();
    if (text.startsWith(u'+')) {
        text = text.mid(1);
        if (text.startsWith(u'-')) return std::nullopt;
    }
    std::array<char, 64> local;
    std::string longer;
    char* ascii = local.data();
    if (text.size() > qsizetype(local.size())) {
        longer.resize(std::size_t(text.size()));
        ascii = longer.data();
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() > 127) return std::nullopt;
        ascii[i] = char(text[i].unicode());
    }
    double v = 0;
    const auto [end, error] = std::from_chars(ascii, ascii + text.size(), v, std::chars_format::general);
    if (error != std::errc() || end != ascii + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
