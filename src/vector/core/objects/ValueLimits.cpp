/*
 * Rejects or corrects the numbers, colours and characters of a vector object, in place. The small
 * checks at the top are pure functions; HoldObjectToValueLimits applies them and calls itself for
 * each child, so one refused child refuses the whole object. Some values are repaired and others
 * refuse the object, and a refusal can come after earlier fields were already changed, so an
 * object that got false is not in its former state.
 */
#include "vector/core/objects/ValueLimits.h"

#include "foundation/core/RefusalText.h"
#include "vector/core/objects/VecData.h"
#include "vector/core/objects/VecEditCommon.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <iterator>

double DashLengthWithinLimit(double v) { return std::isfinite(v) && v > 0.0 ? std::min(v, kMaxDashLength) : 0.0; }

// The range test comes before the cast because converting a NaN or an out-of-range double to int
// is undefined. The fraction is cut off: 4.9 gives 4, while 3 and 7 give 0.
int DashCountWithinLimit(double v) {
    const int n = std::isfinite(v) && v >= 0.0 && v < 7.0 ? int(v) : 0;
    return n == 2 || n == 4 || n == 6 ? n : 0;
}

bool IsXmlCharacter(char32_t c) {
    if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
    return c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString XmlCharactersOnly(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            if (IsXmlCharacter(QChar::surrogateToUcs4(c, text[i + 1]))) out += text.mid(i, 2);
            // Steps over the low half, which would otherwise be looked at again as a surrogate
            // without a partner.
            ++i;
        } else if (!c.isSurrogate() && IsXmlCharacter(c.unicode())) {
            out += c;
        }
    }
    return out;
}

bool FontHeightWithinLimit(std::int32_t height) { return height >= -kMaxFontHeight && height <= kMaxFontHeight; }

// NaN is caught first because clamp would let it through to the cast. Clamping before the cast
// also brings infinities into range: 12.9 gives 12, and -70000 gives -65536.
std::int32_t FontHeightHeldToLimit(double height) {
    if (std::isnan(height)) return 0;
    return std::int32_t(std::trunc(std::clamp(height, -double(kMaxFontHeight), double(kMaxFontHeight))));
}

namespace {

bool WithinGradientLimit(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxGradientLayoutValue; }

bool OffsetsRise(const std::vector<double>& offsets) {
    double last = 0.0;
    for (const double at : offsets) {
        // Written as a negated condition so that a NaN, which fails every comparison, is refused
        // too. Equal neighbours pass: 0, 0.5, 0.5, 1 is accepted, 0.5, 0.4 is not.
        if (!(at >= last && at <= 1.0)) return false;
        last = at;
    }
    return true;
}

// The matrix and its inverse, entry by entry.
bool MatrixInvertibleWithinLimits(const std::array<double, 6>& m) {
    const auto [a, b, c, d, dx, dy] = m;
    for (const double v : m)
        if (!WithinGradientLimit(v)) return false;
    const double det = a * d - b * c;
    if (!(det != 0.0)) return false;
    // A tiny determinant passes the zero test but shows up here: with a = d = 1e-10 and b = c = 0
    // the inverse holds 1e10, beyond the limit of 1e9. A quotient that overflows to infinity is
    // refused the same way.
    const double inverse[6] = {d / det, -b / det, -c / det, a / det, (c * dy - d * dx) / det, (b * dx - a * dy) / det};
    return std::all_of(std::begin(inverse), std::end(inverse), WithinGradientLimit);
}

} // namespace

bool GradientLayoutWithinLimits(const TGradientLayout& l, std::size_t colours) {
    return l.Offsets.size() == colours && OffsetsRise(l.Offsets) && MatrixInvertibleWithinLimits(l.Matrix) &&
           WithinGradientLimit(l.FocusX) && WithinGradientLimit(l.FocusY) &&
           (l.Spread == TGradientLayout::kPad || l.Spread == TGradientLayout::kReflect ||
            l.Spread == TGradientLayout::kRepeat);
}

namespace {

// A face name is written as text: one holding a character XML cannot carry
// keeps the others. A name without one is left byte for byte as read. The
// escapement (tenths of a degree) is reduced to one turn, as a box's turn is.
bool HoldFont(TLogFontW& font) {
    if (!FontHeightWithinLimit(font.lfHeight)) return false;
    font.lfEscapement %= 3600;
    // A name that fills the whole array has no terminator; find then returns the end, and the
    // length is that of the array.
    const qsizetype n = std::find(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0') - font.lfFaceName;
    const QString name = QString::fromUtf16(font.lfFaceName, n);
    const QString kept = XmlCharactersOnly(name);
    if (kept.size() == name.size()) return true;
    // Clearing the array first leaves zeros behind the shorter name. The copy fits because
    // filtering can only shorten it.
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    std::copy(kept.utf16(), kept.utf16() + kept.size(), font.lfFaceName);
    return true;
}

bool HoldsXmlCharacter(const TWordData& w) {
    // A length of 2 means a surrogate pair across both units; otherwise only the first unit
    // counts, and half a pair is refused.
    if (w.CharLength == 2) {
        const QChar high(w.Char[0]), low(w.Char[1]);
        return high.isHighSurrogate() && low.isLowSurrogate() && IsXmlCharacter(QChar::surrogateToUcs4(high, low));
    }
    return !QChar(w.Char[0]).isSurrogate() && IsXmlCharacter(w.Char[0]);
}

// A box counts the characters its lines hold, as the editor and every
// writer count them.
bool HoldLines(TWordList& lines, std::int32_t& count) {
    for (const auto& line : lines.LineList) {
        if (!line) continue;
        auto& items = line->Items;
        // Null entries go here too, so the loop below can dereference each item, and the count
        // taken at the end covers only what stayed.
        std::erase_if(items, [](const auto& w) { return !w || !HoldsXmlCharacter(*w); });
        for (const auto& w : items) {
            if (!HoldFont(w->Font)) return false;
            w->Color &= kColourBits;
        }
    }
    count = lines.GetCharCount();
    return true;
}

// True when a laid-out gradient was dropped.
bool DropGradientsBeyondLimits(TVecData& o) {
    bool dropped = false;
    if (o.GradientLayout && !GradientLayoutWithinLimits(*o.GradientLayout, o.GradientColors.size())) {
        // Only the layout goes; GradientColors stay. The pen's gradient below is dropped whole,
        // colours included.
        o.GradientLayout.reset();
        dropped = true;
    }
    if (o.PenGradient && !GradientLayoutWithinLimits(o.PenGradient->Layout, o.PenGradient->Colors.size())) {
        o.PenGradient.reset();
        dropped = true;
    }
    return dropped;
}

void HoldColours(TVecData& o) {
    o.PenColor &= kColourBits;
    o.FillColor &= kColourBits;
    for (platform::COLORREF& c : o.GradientColors) c &= kColourBits;
    if (o.PenGradient)
        for (platform::COLORREF& c : o.PenGradient->Colors) c &= kColourBits;
}

// Element 0 is the count of lengths and elements 1 to 6 are the lengths themselves.
void HoldUserDash(double (&dash)[7]) {
    dash[0] = DashCountWithinLimit(dash[0]);
    for (int i = 1; i < 7; ++i) dash[i] = DashLengthWithinLimit(dash[i]);
}

} // namespace

bool HoldObjectToValueLimits(TVecData& o, bool* gradientDropped) {
    if (!std::isfinite(o.Angle)) return false;
    // A rectangle or an ellipse fills its box whichever way round the box
    // is stored: every reader keeps it in order, as a transform leaves it.
    if (o.Kind == 2 || o.Kind == 3) o.Bounds = vecedit::InOrder(o.Bounds);
    // The flag is only ever set, never cleared, so it gathers drops across all children; the
    // caller gives it its starting value.
    if (DropGradientsBeyondLimits(o) && gradientDropped) *gradientDropped = true;
    HoldColours(o);
    // fmod keeps the sign: 725 becomes 5 and -725 becomes -5. Infinity was refused above, since
    // fmod would turn it into NaN.
    if (std::fabs(o.Angle) >= 360.0) o.Angle = std::fmod(o.Angle, 360.0);
    if (!HoldFont(o.Font)) return false;
    // Comparing sizes is enough to notice a change, because the filter removes characters and
    // never replaces them. For kind 4, Count must follow the shortened text.
    if (const QString kept = XmlCharactersOnly(o.Text); kept.size() != o.Text.size()) {
        o.Text = kept;
        if (o.Kind == 4) o.Count = std::int32_t(kept.size());
    }
    if (o.Kind == 5 && o.Lines && !HoldLines(*o.Lines, o.Count)) return false;
    HoldUserDash(o.UserDash);
    if (o.Children)
        for (const auto& child : *o.Children)
            if (child && !HoldObjectToValueLimits(*child, gradientDropped)) return false;
    return true;
}

QString ObjectsBeyondLimitsText(const QString& fileName, std::int64_t objects) {
    return LanguageText(QStringLiteral("ObjectLimits"), 0,
                        "The drawing %1 was opened without %2 object(s) whose place or values lie beyond what the "
                        "program draws and writes.")
        .arg(QDir::toNativeSeparators(fileName))
        .arg(objects);
}
