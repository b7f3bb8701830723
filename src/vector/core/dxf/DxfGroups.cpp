#include "vector/core/dxf/DxfGroups.h"

#include "vector/core/dxf/DxfLimits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dxf {

std::string_view Trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
    return s.substr(b, e - b);
}

namespace {

// The values that are text to show (a text's, an MTEXT's chunks of 250
// characters) keep their blanks: a chunk may begin or end with the blank
// between two words, a text may begin with an indent. Codes, numbers and
// names are read without them.
bool KeepsItsBlanks(std::int32_t code) { return code == 1 || code == 3; }

// The line at `at` (CR, LF or CR LF ends it); `at` moves past its end.
std::string_view NextLine(std::string_view all, std::size_t& at) {
    const std::size_t begin = at;
    std::size_t end = begin;
    while (end < all.size() && all[end] != '\n' && all[end] != '\r') ++end;
    at = end;
    if (at < all.size() && all[at] == '\r') ++at;
    if (at < all.size() && all[at] == '\n') ++at;
    return all.substr(begin, end - begin);
}

bool AllDigits(QStringView s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The forms of Unicode among the numbered code pages, by their own names.
QString UnicodeFormNumbered(const QString& number) {
    static const struct {
        int number;
        const char* form;
    } kForms[] = {{1200, "UTF-16LE"}, {1201, "UTF-16BE"}, {12000, "UTF-32LE"},
                  {12001, "UTF-32BE"}, {65000, "UTF-7"},   {65001, "UTF-8"}};
    bool ok = false;
    const int n = number.toInt(&ok);
    for (const auto& f : kForms)
        if (ok && f.number == n) return QLatin1StringView(f.form);
    return {};
}

// The converter's name of a code page as a drawing's header names it:
// ANSI_1251 is windows-1251, ANSI_65001 UTF-8 (the forms of Unicode by their
// numbers); DOS866 is IBM866, the East Asian DOS pages (DOS932, DOS936,
// DOS949, DOS950) their Windows pages. Other names (ISO8859-5, BIG5,
// GB2312, KSC5601, MACINTOSH, UTF8) are the converters' own.
QString ConverterNameOf(const QString& header) {
    const QString name = header.toUpper();
    const auto after = [&](QLatin1StringView prefix) {
        return name.startsWith(prefix) && AllDigits(QStringView(name).mid(prefix.size())) ? name.mid(prefix.size())
                                                                                            : QString();
    };
    if (const QString n = after(QLatin1StringView("ANSI_")); !n.isEmpty()) {
        const QString form = UnicodeFormNumbered(n);
        return form.isEmpty() ? QStringLiteral("windows-") + n : form;
    }
    if (const QString n = after(QLatin1StringView("DOS")); !n.isEmpty()) {
        const bool eastAsian = n == u"932" || n == u"936" || n == u"949" || n == u"950";
        return (eastAsian ? QStringLiteral("windows-") : QStringLiteral("IBM")) + n;
    }
    return name;
}

// Whether the page reads ASCII as ASCII, as the page of an 8-bit drawing's
// texts must: its codes and names are ASCII. A wide page (UTF-16,
// ANSI_1200, UTF-32) reads two or four bytes a character, and a drawing
// naming one holds UTF-8 or 8-bit texts in practice.
bool ReadsAsciiAsAscii(const platform::TCodePage& page) {
    static constexpr char kAscii[] = "$DWGCODEPAGE 0123456789 az AZ\n";
    return page.Decode(kAscii, qsizetype(sizeof kAscii - 1)) == QLatin1StringView(kAscii);
}

// Whether the page a header names is a form of Unicode (UTF-7, UTF-8,
// UTF-16 and UTF-32, by any spelling): an 8-bit file's texts are none, a
// UTF-8 file being read as one whatever it names. A writer that names one
// over 8-bit texts holds them in UTF-8 or in the page of its system.
bool IsUnicodeForm(const QString& converterName, const platform::TCodePage& page) {
    QString plain = converterName.toUpper();
    plain.remove(u'-');
    plain.remove(u'_');
    return plain.startsWith(u"UTF") || (page.IsKnown() && !ReadsAsciiAsAscii(page));
}

} // namespace

std::optional<std::int32_t> IntegerOf(std::string_view value) {
    value = Trimmed(value);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    std::int32_t v = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return v;
}

std::optional<double> RealOf(std::string_view value) {
    value = Trimmed(value);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    double v = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool TDxfGroups::Parse(QByteArray text, TDxfRefusal* why) {
    qsizetype mark = 0;
    const platform::TTextEncoding encoding = platform::DetectTextEncoding(text, &mark);
    if (encoding == platform::TTextEncoding::Utf16LE)
        text = platform::DecodeText(text.constData() + mark, text.size() - mark, encoding).toUtf8();
    else
        text.remove(0, mark);
    if (text.size() > kMaxFileBytes) {
        if (why) *why = TDxfRefusal::TooLarge;
        return false;
    }
    utf8_ = encoding != platform::TTextEncoding::Legacy;
    text_ = std::move(text);
    groups_.clear();
    const std::string_view all(text_.constData(), std::size_t(text_.size()));
    // Two lines a group: reserved at once, so the list never holds two copies while it grows.
    groups_.reserve(std::size_t(std::count(all.begin(), all.end(), '\n') / 2 + 1));
    std::size_t at = 0;
    while (at < all.size()) {
        const std::string_view codeLine = NextLine(all, at);
        if (at >= all.size() && Trimmed(codeLine).empty()) break;  // blank lines at the end
        const std::optional<std::int32_t> code = IntegerOf(codeLine);
        if (!code) {
            if (why) *why = TDxfRefusal::NotANumber;
            return false;
        }
        if (at >= all.size()) {
            if (why) *why = TDxfRefusal::CutOff;
            return false;
        }
        const std::string_view line = NextLine(all, at);
        const std::string_view value = KeepsItsBlanks(*code) ? line : Trimmed(line);
        groups_.push_back({*code, std::uint32_t(value.data() - all.data()), std::uint32_t(value.size())});
        if (*code == 0 && value == "EOF") break;
    }
    if (!utf8_ && !TakeUtf8ByVersion()) TakeCodePage();
    return true;
}

// The release a drawing's header names ($ACADVER, 9, then its value, 1:
// "AC1021" for R2007): from R2007 on, a drawing's texts are UTF-8 whatever
// code page it names.
bool TDxfGroups::TakeUtf8ByVersion() {
    constexpr int kFirstUtf8Release = 1021;
    for (std::size_t i = 0; i + 1 < groups_.size(); ++i) {
        if ((*this)[i].code == 0 && (*this)[i].value == "ENDSEC") return false;  // past the header
        if ((*this)[i].code != 9 || (*this)[i].value != "$ACADVER") continue;
        const std::string_view version = Trimmed((*this)[i + 1].value).substr(0, std::size_t(kMaxNameUnits));
        const std::optional<std::int32_t> release =
            version.size() > 2 && version.substr(0, 2) == "AC" ? IntegerOf(version.substr(2)) : std::nullopt;
        if ((*this)[i + 1].code != 1 || !release || *release < kFirstUtf8Release) return false;
        // Read text by text as under a header naming a form of Unicode.
        codePage_.reset();
        utf8WhereValid_ = true;
        misreadName_ = kTextsNotInUtf8OfTheirRelease + std::string(version);
        return true;
    }
    return false;
}

// The header's $DWGCODEPAGE (9) and its name (3). A UTF-8 file is read as
// one whatever it names: from R2007 on every drawing is, and names the code
// page it was made under. A form of Unicode cannot be the page of an 8-bit
// file: its texts read as UTF-8 where they are that, else as in a page the
// program cannot read. A text that holds bytes its named 8-bit page does
// not is read in that page all the same, each byte it lacks marked.
void TDxfGroups::TakeCodePage() {
    codePage_.reset();
    misreadName_.clear();
    utf8WhereValid_ = false;
    for (std::size_t i = 0; i + 1 < groups_.size(); ++i) {
        if ((*this)[i].code != 9 || (*this)[i].value != "$DWGCODEPAGE") continue;
        if ((*this)[i + 1].code != 3) return;
        const std::string_view name = Trimmed((*this)[i + 1].value).substr(0, std::size_t(kMaxNameUnits));
        if (name.empty()) return;
        const QString written = QString::fromLatin1(name.data(), qsizetype(name.size()));
        const QString converterName = ConverterNameOf(written);
        platform::TCodePage page(converterName);
        utf8WhereValid_ = IsUnicodeForm(converterName, page);
        const bool eightBit = page.IsKnown() && !utf8WhereValid_;
        if (eightBit) codePage_.emplace(std::move(page));
        misreadName_ = (eightBit          ? kTextsMarkedInTheirCodePage
                        : utf8WhereValid_ ? kTextsNotInTheirCodePage
                                          : kTextsInUnreadCodePage) +
                       std::string(name);
        return;
    }
}

bool TDxfGroups::ReadsAsUtf8(std::string_view value) const {
    return utf8_ || (utf8WhereValid_ && QByteArrayView(value.data(), qsizetype(value.size())).isValidUtf8());
}

bool TDxfGroups::InItsCodePage(std::string_view value) const {
    return codePage_ && codePage_->Holds(value.data(), qsizetype(value.size()));
}

bool TDxfGroups::MisreadText(std::string_view value) const {
    return !misreadName_.empty() && !ReadsAsUtf8(value) &&
           std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
           !InItsCodePage(value);
}

std::size_t TDxfGroups::NextEntity(std::size_t from) const {
    while (from < groups_.size() && groups_[from].code != 0) ++from;
    return from;
}

QString TDxfGroups::Text(std::string_view value) const {
    const QString raw = ReadsAsUtf8(value) ? QString::fromUtf8(value.data(), qsizetype(value.size()))
                        : codePage_        ? codePage_->DecodeMarked(value.data(), qsizetype(value.size()))
                                           : platform::DecodeLegacy(value.data(), qsizetype(value.size()));
    if (!raw.contains(QLatin1String("\\U+"))) return raw;
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        bool ok = false;
        const uint unit = i + 7 <= raw.size() && raw.mid(i, 3) == QLatin1String("\\U+") ? raw.mid(i + 3, 4).toUInt(&ok, 16) : 0;
        if (ok) {
            out += QChar(char16_t(unit));
            i += 6;
        } else
            out += raw[i];
    }
    return out;
}

} // namespace dxf
