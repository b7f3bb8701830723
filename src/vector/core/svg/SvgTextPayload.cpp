#include "vector/core/svg/SvgTextPayload.h"

#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgText.h"

#include <cmath>
#include <optional>

namespace {

bool IsEscapedInPayload(QChar c) {
    return c == u'\\' || c == u'|' || c == u']' || c == u'\t' || c == u'\n' || c == u'\r';
}

int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// The text of an escaped field; none when an escape is cut short or malformed.
std::optional<QString> UnescapedField(QStringView field) {
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != u'\\') {
            out += field[i];
            continue;
        }
        if (field.size() - i < 5) return std::nullopt;
        char16_t code = 0;
        for (qsizetype k = i + 1; k <= i + 4; ++k) {
            const int v = HexDigitValue(field[k]);
            if (v < 0) return std::nullopt;
            code = char16_t(code * 16 + v);
        }
        out += QChar(code);
        i += 4;
    }
    return out;
}

class TFields {
public:
    TFields(QStringView s, bool escaped) : s_(s), escaped_(escaped) {}
    // The next field up to "|"; blanks, tabs and line feeds dropped unless kept.
    std::optional<QString> Text(bool keepBlanks) {
        if (keepBlanks && escaped_) return Escaped();
        QString f;
        while (i_ < s_.size()) {
            const QChar c = s_[i_++];
            if (c == u'|') return f;
            if (keepBlanks ? c != u'\n' && c != u'\t' : !c.isSpace()) f += c;
        }
        return std::nullopt;  // a payload ending early is damaged
    }
    std::optional<double> Real() {
        const auto t = Text(false);
        return t ? SvgNumber(*t) : std::nullopt;
    }
    // Any int32, the lowest included.
    std::optional<std::int32_t> Int() {
        const auto v = Real();
        if (!v || *v != std::trunc(*v) || *v < -2147483648.0 || *v > 2147483647.0) return std::nullopt;
        return std::int32_t(*v);
    }
    // `count` characters, then the "|" after them. An unescaped payload holds
    // them as they stand; one written before the escapes may have a tab or a
    // line feed (a carriage return read by XML) for a character, else blanks
    // of a layout before them.
    std::optional<QString> Chars(int count) {
        if (count < 1) return std::nullopt;
        if (escaped_) {
            const auto t = Escaped();
            return t && t->size() == count ? t : std::nullopt;
        }
        if (!CharsFollowedBySeparator(count))
            while (i_ < s_.size() && (s_[i_] == u'\n' || s_[i_] == u'\t')) ++i_;
        if (!CharsFollowedBySeparator(count)) return std::nullopt;
        const QString t = s_.mid(i_, count).toString();
        i_ += count + 1;
        return t;
    }
    qsizetype Left() const { return s_.size() - i_; }

private:
    bool CharsFollowedBySeparator(int count) const { return s_.size() - i_ >= count + 1 && s_[i_ + count] == u'|'; }
    std::optional<QString> Escaped() {
        const qsizetype end = s_.indexOf(u'|', i_);
        if (end < 0) return std::nullopt;
        const QStringView field = s_.mid(i_, end - i_);
        i_ = end + 1;
        return UnescapedField(field);
    }

    QStringView s_;
    bool escaped_;
    qsizetype i_ = 0;
};

bool ReadCharacter(TFields& in, TWordData& w, bool fromPayload) {
    const auto face = in.Text(true);
    const auto width = in.Int(), height = in.Int(), count = in.Int(), advance = in.Int();
    const auto lineGap = in.Real(), charGap = in.Real();
    const auto layout = in.Int();
    if (!face || !width || !height || !count || !advance || !lineGap || !charGap || !layout) return false;
    const QString name = face->left(31);
    for (qsizetype k = 0; k < name.size(); ++k) w.Font.lfFaceName[k] = name[k].unicode();
    w.Width = *width;
    w.HeightPx = *height;
    w.CharLength = std::clamp(*count, 1, 2);
    w.Advance = *advance;
    w.LineGap = float(*lineGap);
    w.CharGap = float(*charGap);
    if (*layout) {
        const auto missing = in.Int();
        if (!missing) return false;
        w.FontMissing = *missing != 0;
        w.OnPath = true;
        for (double& v : w.Place) {
            const auto p = in.Real();
            if (!p) return false;
            v = *p;
        }
    }
    if (fromPayload) {
        const auto c = in.Chars(w.CharLength);
        if (!c) return false;
        for (qsizetype k = 0; k < c->size() && k < 2; ++k) w.Char[k] = (*c)[k].unicode();
    }
    return true;
}

} // namespace

bool NeedsTextPayloadEscapes(QStringView text) {
    for (const QChar c : text)
        if (c == u'|' || c == u'\t' || c == u'\n' || c == u'\r') return true;
    return text.contains(u"]]>");
}

QString EscapedTextPayloadField(QStringView text) {
    QString out;
    for (const QChar c : text)
        out += IsEscapedInPayload(c) ? QStringLiteral("\\%1").arg(c.unicode(), 4, 16, QChar(u'0')) : QString(c);
    return out;
}

std::unique_ptr<TVecData> ReadSvgTextPayload(QStringView payload, std::int32_t window, bool& fromPayload) {
    // The head decides how the fields are read: 102 escaped, any other as they stand.
    const qsizetype head = payload.indexOf(u'|');
    const bool escaped = head > 0 && SvgNumber(payload.left(head)) == double(kEscapedTextPayload);
    TFields in(payload, escaped);
    const auto mode = in.Int();
    const auto l = in.Real(), t = in.Real(), r = in.Real(), b = in.Real();
    const auto caret = in.Int(), caret2 = in.Int();
    const auto angle = in.Real(), ox = in.Real(), oy = in.Real(), cx = in.Real(), cy = in.Real();
    const auto count = in.Int(), lines = in.Int();
    if (!mode || !l || !t || !r || !b || !caret || !caret2 || !angle || !ox || !oy || !cx || !cy || !count || !lines)
        return nullptr;
    // Each line needs at least two fields of a digit each. A character takes
    // at least its eight fields, seven numbers of a digit each and an empty
    // face name, and its own characters when the payload holds them: every
    // count is checked against the payload left before anything is made.
    if (*lines < 0 || *lines > in.Left() / 4) return nullptr;
    fromPayload = *mode > 100;
    const int fewestPerCharacter = fromPayload ? 17 : 15;
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 5;
    o->Bounds = {std::int32_t(*l), std::int32_t(*t), std::int32_t(*r), std::int32_t(*b)};
    o->CaretIndex = *caret;
    o->TextIndex2 = *caret2;
    o->Angle = *angle;
    o->BoxLeft = std::int32_t(*ox), o->BoxTop = std::int32_t(*oy);
    o->CentreX = std::int32_t(*cx), o->CentreY = std::int32_t(*cy);
    o->Lines = std::make_unique<TWordList>();
    std::int64_t total = 0;
    for (int i = 0; i < *lines; ++i) {
        const auto n = in.Int();
        if (!n || *n < 0 || *n > in.Left() / fewestPerCharacter || (total += *n) > svglimits::kMaxTextChars)
            return nullptr;
        auto line = std::make_unique<TLineTextBox>();
        for (int j = 0; j < *n; ++j) {
            auto w = std::make_unique<TWordData>();
            if (!ReadCharacter(in, *w, fromPayload)) return nullptr;
            line->Items.push_back(std::move(w));
        }
        const auto height = in.Int();
        if (!height) return nullptr;
        line->Height = *height;
        o->Lines->AddLine(std::move(line));
    }
    o->Count = std::int32_t(total);
    // The box outline: its corners and the first again (the text layout lays it out anew).
    const TVecRect& bx = o->Bounds;
    o->Points = {{double(bx.left), double(bx.top)}, {double(bx.right), double(bx.top)}, {double(bx.right), double(bx.bottom)},
                 {double(bx.left), double(bx.bottom)}, {double(bx.left), double(bx.top)}};
    o->PointFlags.assign(1, 0);
    return o;
}
