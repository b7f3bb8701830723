#include "vector/core/svg/SvgTextPayload.h"

#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgText.h"

#include <cmath>
#include <optional>

namespace {

class TFields {
public:
    explicit TFields(QStringView s) : s_(s) {}
    // The next field up to "|"; blanks, tabs and line feeds dropped unless kept.
    std::optional<QString> Text(bool keepBlanks) {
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
    std::optional<std::int32_t> Int() {
        const auto v = Real();
        if (!v || *v != std::trunc(*v) || std::fabs(*v) > 2147483647.0) return std::nullopt;
        return std::int32_t(*v);
    }
    // `count` characters as they stand, then the "|" after them.
    std::optional<QString> Chars(int count) {
        while (i_ < s_.size() && (s_[i_] == u'\n' || s_[i_] == u'\t')) ++i_;
        if (count < 1 || s_.size() - i_ < count + 1 || s_[i_ + count] != u'|') return std::nullopt;
        const QString t = s_.mid(i_, count).toString();
        i_ += count + 1;
        return t;
    }
    qsizetype Left() const { return s_.size() - i_; }

private:
    QStringView s_;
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

std::unique_ptr<TVecData> ReadSvgTextPayload(QStringView payload, std::int32_t window, bool& fromPayload) {
    TFields in(payload);
    const auto mode = in.Int();
    const auto l = in.Real(), t = in.Real(), r = in.Real(), b = in.Real();
    const auto caret = in.Int(), caret2 = in.Int();
    const auto angle = in.Real(), ox = in.Real(), oy = in.Real(), cx = in.Real(), cy = in.Real();
    const auto count = in.Int(), lines = in.Int();
    if (!mode || !l || !t || !r || !b || !caret || !caret2 || !angle || !ox || !oy || !cx || !cy || !count || !lines)
        return nullptr;
    // Each line needs at least two fields, each character at least ten.
    if (*lines < 0 || *lines > in.Left() / 4) return nullptr;
    fromPayload = *mode > 100;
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
        if (!n || *n < 0 || *n > in.Left() / 20 || (total += *n) > svglimits::kMaxTextChars) return nullptr;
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
