/*
 * Converts numbers, colours and text to the forms SVG uses, and reads numbers back. Numbers have a
 * point as decimal sign whatever the user's locale.
 */
#include "vector/core/SvgText.h"

#include <QLocale>
#include <cmath>

QString SvgReal(double v) {
    if (!std::isfinite(v) || v == 0.0) return QStringLiteral("0");
    const double a = std::fabs(v);
    if (a < 1e-5 || a >= 1e15) {
        // 1.5e-7 gives mantissa 1.5 and exponent -7, written 1.5E-7.
        QString s = QString::number(v, 'E', 14);  // d.ddddddddddddddE+xx
        const qsizetype e = s.indexOf(u'E');
        QString mantissa = s.left(e);
        while (mantissa.endsWith(u'0')) mantissa.chop(1);
        if (mantissa.endsWith(u'.')) mantissa.chop(1);
        const int exponent = s.mid(e + 1).toInt();
        return mantissa + u'E' + QString::number(exponent);
    }
    const int intDigits = int(std::floor(std::log10(a))) + 1;
    // Keeps 15 significant digits: 123.456 has 3 before the point, so 12 follow it, and the
    // trailing zeros then go.
    QString s = QString::number(v, 'f', std::max(0, 15 - intDigits));
    // Without a point the zeros belong to the number, as in 100.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

QString SvgColour(platform::COLORREF c) {
    // The stored value reads blue, green, red; the text is red, green, blue.
    const QString bgr = QString::asprintf("%06X", unsigned(c & 0xFFFFFF));
    // 0x0000FF is red and gives FF0000, without a leading #.
    return bgr.mid(4, 2) + bgr.mid(2, 2) + bgr.left(2);
}

QString SvgEscape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        // One pass over the input, so an ampersand added here is not escaped again.
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

std::optional<double> SvgNumber(QStringView text) {
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        // "1,000" is refused instead of being read as 1000.
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    bool ok = false;
    const double v = c.toDouble(text.trimmed(), &ok);
    // The locale's parser accepts "inf" and "nan", so these are turned away here.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}
