// The DXF entities that are no single figure: a TEXT becomes a font text
// object, an MTEXT one for each of its lines, an INSERT reads its block
// again, placed by the insert.
#include "vector/core/dxf/DxfDrawing.h"

#include "vector/core/dxf/DxfLimits.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/objects/ValueLimits.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace dxf {

namespace {

// Tenths of a degree anticlockwise on the canvas, as the font record takes them.
std::int32_t TenthsOf(double degrees) {
    return std::int32_t(std::clamp(std::round(degrees * 10), -3600000.0, 3600000.0));
}

std::int32_t Rounded(double v) { return std::int32_t(std::clamp(std::trunc(v + 0.5), -2e9, 2e9)); }

// A font of normal weight: a text's thickness is a height of extrusion, not a stroke.
TLogFontW TextFont(std::int32_t height, std::int32_t escapement, std::int32_t orientation, const QString& faceName) {
    TLogFontW font{};
    font.lfHeight = height;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = 400;
    font.lfCharSet = 1;         // the default character set
    font.lfOutPrecision = 2;    // character precision
    font.lfClipPrecision = 1;   // character clipping
    font.lfPitchAndFamily = 1;  // fixed pitch
    const int n = std::min<int>(int(faceName.size()), 31);
    std::copy_n(faceName.utf16(), n, font.lfFaceName);
    return font;
}

// The special characters of a text: %%d, %%p and %%c stand for the degree,
// plus-minus and diameter signs, %%% for a percent sign; the underline and
// overline switches %%u and %%o carry nothing to show.
QString WithSpecials(const QString& raw) {
    if (!raw.contains(QLatin1String("%%"))) return raw;
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'%' || i + 2 >= raw.size() || raw[i + 1] != u'%') {
            out += raw[i];
            continue;
        }
        const QChar k = raw[i + 2].toLower();
        if (k == u'd') out += QChar(0x00B0);
        else if (k == u'p') out += QChar(0x00B1);
        else if (k == u'c') out += QChar(0x2300);
        else if (k == u'%') out += u'%';
        else if (k != u'u' && k != u'o') {
            out += raw[i];
            continue;
        }
        i += 2;
    }
    return out;
}

// The control characters a text writes in caret notation: ^J a line feed
// (^M, a carriage return, too, once for a pair), ^I a tab, read as a space,
// "^ " a caret. A line end breaks an MTEXT's line and is a space in a TEXT.
// Any other caret stands as written (a stacked fraction's, a power's).
QString WithCarets(const QString& raw, bool breaksLines) {
    if (!raw.contains(u'^')) return raw;
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar k = i + 1 < raw.size() ? raw[i + 1] : QChar();
        if (raw[i] != u'^' || !(k == u'J' || k == u'M' || k == u'I' || k == u' ')) {
            out += raw[i];
            continue;
        }
        ++i;
        const bool pairedReturn = k == u'M' && raw.mid(i + 1, 2) == QLatin1String("^J");
        if (k == u' ') out += u'^';
        else if (k == u'I') out += u' ';
        else if (!pairedReturn) out += breaksLines ? u'\n' : u' ';
    }
    return out;
}

// Where the value of a formatting code that starts at `from` ends: at its
// semicolon, or, left without one, before the end of its group (a brace),
// the next code or the end of the text; the index of its last character.
qsizetype ValueEnd(const QString& raw, qsizetype from) {
    for (qsizetype k = from; k < raw.size(); ++k) {
        if (raw[k] == u';') return k;
        if (raw[k] == u'{' || raw[k] == u'}' || raw[k] == u'\\') return k - 1;
    }
    return raw.size() - 1;
}

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Where the number a code takes (a colour, a height, a tracking, an angle,
// a width, an alignment) ends: after its sign, digits and point, the "x" of
// a factor where the code takes one, and the semicolon that may close it;
// the index of its last character. The text written right after the number
// ("\C1red") is the text's own.
qsizetype NumberValueEnd(const QString& raw, qsizetype from, bool takesFactor) {
    qsizetype k = from;
    if (k < raw.size() && (raw[k] == u'+' || raw[k] == u'-')) ++k;
    bool point = false;
    while (k < raw.size() && (IsAsciiDigit(raw[k]) || (raw[k] == u'.' && !point))) {
        point = point || raw[k] == u'.';
        ++k;
    }
    if (takesFactor && k < raw.size() && raw[k] == u'x') ++k;
    if (k < raw.size() && raw[k] == u';') ++k;
    return k - 1;
}

// The lines of an MTEXT's text: paragraph and column breaks end a line;
// formatting codes, braces and stacking marks go; escaped characters stand
// for themselves. `formatted`: whether a colour, height or font code went,
// which would have drawn some of it otherwise.
QStringList MTextLines(const QString& text, bool& formatted) {
    const QString raw = WithCarets(WithSpecials(text), true);
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'{' || c == u'}') continue;
        if (c == u'\n') {
            lines << line;
            line.clear();
            continue;
        }
        if (c != u'\\' || i + 1 >= raw.size()) {
            line += c;
            continue;
        }
        const QChar code = raw[++i];
        if (code == u'P' || code == u'N' || code == u'X') {
            lines << line;
            line.clear();
        } else if (code == u'~') {
            line += u' ';
        } else if (code == u'\\' || code == u'{' || code == u'}') {
            line += code;
        } else if (code == u'S') {
            // A stacked fraction a^b, a/b or a#b up to its semicolon reads a/b.
            const qsizetype last = ValueEnd(raw, i + 1);
            QString stack = raw.mid(i + 1, last - i - (raw[last] == u';' ? 1 : 0));
            stack.replace(u'^', u'/').replace(u'#', u'/');
            line += stack;
            i = last;
        } else if (QStringLiteral("CcHTQWA").contains(code)) {
            // Colour, true colour, height, tracking, oblique angle, width, alignment.
            i = NumberValueEnd(raw, i + 1, code == u'H' || code == u'T' || code == u'W');
            formatted = formatted || code == u'C' || code == u'c' || code == u'H';
        } else if (QStringLiteral("fFpa").contains(code)) {
            // A font or paragraph setting, up to its semicolon.
            i = ValueEnd(raw, i + 1);
            formatted = formatted || code == u'f' || code == u'F';
        }
        // Underline, overline and strike-through switches (L l O o K k) carry nothing to show.
    }
    lines << line;
    return lines;
}

} // namespace

// The text's width in dots at the font record's height: measured once per
// weight at a fixed size and scaled, so no font is made at a drawing's size.
double TDxfReader::TextWidth(const TLogFontW& record, const QString& text) {
    if (text.isEmpty() || !QGuiApplication::instance()) return 0.0;
    constexpr int kMeasuringHeight = 100;
    auto it = textMetrics_.find(record.lfWeight);
    if (it == textMetrics_.end()) {
        TLogFontW measuring = record;
        measuring.lfHeight = kMeasuringHeight;
        it = textMetrics_.emplace(record.lfWeight, std::make_unique<QFontMetricsF>(FontOfRecord(measuring).font)).first;
    }
    return it->second->horizontalAdvance(text) * std::abs(record.lfHeight) / kMeasuringHeight;
}

// How far the font's cell reaches below the baseline, in dots, measured as the width is.
double TDxfReader::TextDescent(const TLogFontW& record) {
    if (!QGuiApplication::instance()) return 0.0;
    TextWidth(record, QStringLiteral(" "));
    const auto it = textMetrics_.find(record.lfWeight);
    return it == textMetrics_.end() ? 0.0 : it->second->descent() * std::abs(record.lfHeight) / 100;
}

// Whether a line of an MTEXT runs past its reference width (41), at which
// the drawing's own program wraps it; measured in the drawing's units.
bool TDxfReader::WrapsAtWidth(const QStringList& lines, double height, double width) {
    if (!(width > 0) || !(height > 0)) return false;
    constexpr std::int32_t kMeasured = 100;
    const TLogFontW font = TextFont(kMeasured, 0, 0, how_.faceName);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& l) { return TextWidth(font, l) / kMeasured * height > width * 1.01; });
}

// One line of text placed on the canvas: its baseline through the drawing's
// point, along its direction, the font sized to its height there. The
// object's top left is where its cell ends below the baseline, which the
// text stands on and turns about; its box runs along the text by its width
// and up by its height.
void TDxfReader::AddText(const TDxfTextLine& line, const TDxfAttributes& a, const TDxfContext& context,
                         const TDxfAffine& place) {
    const double r = line.rotation * std::numbers::pi / 180;
    const tagDPOINT at = place.Map(line.at);
    const tagDPOINT along = place.Map({line.at.x + std::cos(r), line.at.y + std::sin(r)});
    const tagDPOINT up = place.Map({line.at.x - std::sin(r), line.at.y + std::cos(r)});
    const double alongScale = std::hypot(along.x - at.x, along.y - at.y);
    const double upScale = std::hypot(up.x - at.x, up.y - at.y);
    if (!(alongScale > 0) || !(upScale > 0)) return;
    const tagDPOINT d{(along.x - at.x) / alongScale, (along.y - at.y) / alongScale};
    const tagDPOINT u{d.y, -d.x};  // a quarter turn anticlockwise on the screen from the direction: up
    const double angle = std::atan2(-d.y, d.x) * 180 / std::numbers::pi;
    // A text taller than the program's fonts is left out here, where the
    // entity that made nothing is counted and told.
    const double h = line.height * upScale;
    if (!(std::abs(h) <= kMaxCanvasCoordinate) || !FontHeightWithinLimit(Rounded(h))) return;
    if (!HasRoomFor(1, line.text.size())) return;
    auto o = std::make_unique<TVecData>(how_.windowNumber);
    o->Kind = 4;
    o->Text = line.text;
    o->Count = std::int32_t(line.text.size());
    o->PenColor = ColourOfNumber(ColourNumberOf(a, context));
    o->Font = TextFont(Rounded(h), TenthsOf(angle), 0, how_.faceName);
    const double w = TextWidth(o->Font, line.text), descent = TextDescent(o->Font);
    const double back = line.alongWidth * w, raise = line.raise * upScale + (line.onBottom ? descent : 0.0);
    const tagDPOINT corner{at.x - back * d.x + raise * u.x - descent * u.x,
                           at.y - back * d.y + raise * u.y - descent * u.y};
    if (!(std::abs(corner.x) <= kMaxCanvasCoordinate) || !(std::abs(corner.y) <= kMaxCanvasCoordinate)) return;
    const double t = o->Font.lfEscapement / 10.0 * std::numbers::pi / 180.0, height = o->Font.lfHeight;
    const std::int32_t left = std::int32_t(corner.x), top = std::int32_t(corner.y);
    o->Bounds = {left, top, std::int32_t(left + w * std::cos(t) - height * std::sin(t)),
                 std::int32_t(top - w * std::sin(t) - height * std::cos(t))};
    // The text's box, all four corners of it however it turns.
    const double acrossX = w * std::cos(t), acrossY = -w * std::sin(t);
    const double upX = -height * std::sin(t), upY = -height * std::cos(t);
    Reach(corner);
    Reach({corner.x + acrossX, corner.y + acrossY});
    Reach({corner.x + upX, corner.y + upY});
    Reach({corner.x + acrossX + upX, corner.y + acrossY + upY});
    Admit(std::move(o));
}

// A TEXT at its first alignment point, or at its second when justified:
// 72 puts the point at the baseline's left (0), centre (1) or right (2),
// at the text's middle (4), or spans the text from the first point to the
// second (3 aligned, its height following; 5 fit); 73 puts it on the
// baseline (0), the bottom (1), the middle (2) or the top (3).
void TDxfReader::ReadText(std::size_t first, std::size_t end, const TDxfContext& context) {
    TDxfAttributes a;
    std::optional<double> x1, y1, x2, y2;
    std::optional<std::string_view> styleName;
    double heightValue = 0, rotation = 0;
    std::int32_t horizontal = 0, vertical = 0, mirrored = 0;
    QString text;
    bool misread = false;
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (Take(g, a)) continue;
        switch (g.code) {
        case 1:
            text = groups_.Text(g.value);
            misread = groups_.MisreadText(g.value);
            break;
        case 7: styleName = g.value; break;
        case 10: x1 = Real(g); break;
        case 20: y1 = Real(g); break;
        case 11: x2 = Real(g); break;
        case 21: y2 = Real(g); break;
        case 40: heightValue = Real(g); break;
        case 50: rotation = Real(g); break;
        case 71: mirrored = Integer(g); break;
        case 72: horizontal = Integer(g); break;
        case 73: vertical = Integer(g); break;
        default: break;
        }
    }
    if (failed_ || !x1 || !y1 || LayerIsOff(a)) return;
    if (styleName)
        if (const auto it = styleIndex_.find(*styleName);
            it != styleIndex_.end() && textStyles_[it->second].height != 0)
            heightValue = textStyles_[it->second].height;
    TDxfTextLine line;
    line.text = WithCarets(WithSpecials(text), false);
    line.at = {*x1, *y1};
    line.height = heightValue;
    line.rotation = rotation;
    const bool second = x2 && y2;
    const bool justified = second && ((horizontal >= 1 && horizontal <= 5) || (vertical >= 1 && vertical <= 3));
    if (justified && (horizontal == 3 || horizontal == 5)) {
        // Along the span from the first point to the second.
        const double dx = *x2 - *x1, dy = *y2 - *y1, span = std::hypot(dx, dy);
        if (span > 0) {
            line.rotation = std::atan2(dy, dx) * 180 / std::numbers::pi;
            if (horizontal == 3) line.spanned = span;
            else if (!line.text.isEmpty()) LeaveOut(kTextUnfitted);  // stretched to the span, kept at its width here
        }
    } else if (justified) {
        line.at = {*x2, *y2};
        line.alongWidth = horizontal == 1 || horizontal == 4 ? 0.5 : horizontal == 2 ? 1.0 : 0.0;
        const std::int32_t v = horizontal == 4 ? 2 : vertical;
        line.raise = v == 2 ? -heightValue / 2 : v == 3 ? -heightValue : 0.0;
        line.onBottom = v == 1;
    }
    if (line.spanned) {
        // Aligned: the height that makes the text as long as the span.
        const TLogFontW font = TextFont(100, 0, 0, how_.faceName);
        const double perHeight = TextWidth(font, line.text) / 100;
        if (perHeight > 0) line.height = *line.spanned / perHeight;
    }
    // Turned over backwards (2) or upside down (4): drawn as it reads.
    if ((mirrored & 6) && !line.text.isEmpty()) LeaveOut(kTextUnmirrored);
    if (misread && !line.text.isEmpty()) TellMisread();
    AddText(line, a, context, PlacementOf(a, context));
}

// An MTEXT: its lines one below the other, five thirds of the height apart
// (times its spacing factor), the block attached to the insertion point at
// its top, middle or bottom and left, centre or right (71, 1 to 9); its
// direction from the x axis it gives (11, 21), else its rotation (50).
// Its point and direction are in the drawing's own coordinates, whatever
// its extrusion. The groups after "101 Embedded Object" describe its
// columns, with codes of their own that are not the text's.
void TDxfReader::ReadMText(std::size_t first, std::size_t end, const TDxfContext& context) {
    TDxfAttributes a;
    std::optional<double> x, y, dx, dy;
    std::optional<std::string_view> styleName;
    double height = 0, rotation = 0, spacing = 1, width = 0;
    std::int32_t attachment = 1;
    bool columns = false;
    // The chunks are one text, decoded whole: a chunk may end inside a character.
    std::string chunks;
    std::string_view tail;
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (g.code == 101) {
            // The embedded object's columns: their kind (71), their number (72).
            for (std::size_t k = i + 1; k < end; ++k)
                if ((groups_[k].code == 71 || groups_[k].code == 72) && Integer(groups_[k]) > (groups_[k].code == 72))
                    columns = true;
            break;
        }
        if (Take(g, a)) continue;
        switch (g.code) {
        case 1: tail = g.value; break;
        case 3: chunks += g.value; break;
        case 7: styleName = g.value; break;
        case 10: x = Real(g); break;
        case 20: y = Real(g); break;
        case 11: dx = Real(g); break;
        case 21: dy = Real(g); break;
        case 40: height = Real(g); break;
        case 41: width = Real(g); break;
        case 75: columns = columns || Integer(g) > 0; break;  // the kind of columns, 0 for none
        case 76: columns = columns || Integer(g) > 1; break;  // their number
        case 44: spacing = Real(g); break;
        case 50: rotation = Real(g); break;
        case 71: attachment = Integer(g); break;
        default: break;
        }
    }
    if (failed_ || !x || !y || LayerIsOff(a)) return;
    if (height == 0 && styleName)
        if (const auto it = styleIndex_.find(*styleName); it != styleIndex_.end())
            height = textStyles_[it->second].height;
    if (dx && dy && (*dx != 0 || *dy != 0)) rotation = std::atan2(*dy, *dx) * 180 / std::numbers::pi;
    if (attachment < 1 || attachment > 9) attachment = 1;
    chunks += tail;
    const bool misread = groups_.MisreadText(chunks);
    bool formatted = false;
    const QStringList lines = MTextLines(groups_.Text(chunks), formatted);
    // A text of very many lines is refused before any of them is made.
    std::int64_t shown = 0, characters = 0;
    for (const QString& l : lines) shown += !l.isEmpty(), characters += l.size();
    if (!HasRoomFor(shown, characters)) return;
    if (columns || WrapsAtWidth(lines, height, width)) LeaveOut(kMTextUnwrapped);
    if (formatted && shown > 0) LeaveOut(kMTextUnformatted);
    if (misread && shown > 0) TellMisread();
    const double step = height * 5 / 3 * (spacing > 0 ? spacing : 1);
    const int row = (attachment - 1) / 3, column = (attachment - 1) % 3;
    const double block = height + step * double(lines.size() - 1);
    for (qsizetype i = 0; i < lines.size() && !failed_; ++i) {
        if (lines[i].isEmpty()) continue;
        TDxfTextLine line;
        line.text = lines[i];
        line.at = {*x, *y};
        line.height = height;
        line.rotation = rotation;
        line.alongWidth = column * 0.5;
        const double below = row == 0 ? -height : row == 1 ? block / 2 - height : 0.0;
        line.raise = row == 2 ? step * double(lines.size() - 1 - i) : below - step * double(i);
        AddText(line, a, context, context.place);
    }
}

// Every entity of the block becomes its own object, placed by the insert:
// the block's base point onto the insertion point, scaled, then turned.
// Blocks inserted in blocks are followed to a bounded depth, and the groups
// read again through inserts are counted against the file's own.
void TDxfReader::ReadInsert(std::size_t first, std::size_t end, const TDxfContext& context) {
    if (context.depth >= kMaxInsertDepth) {
        LeaveOut("INSERT");
        return;
    }
    TDxfAttributes a;
    std::optional<std::string_view> name;
    tagDPOINT at{0, 0};
    double scaleX = 1, scaleY = 1, rotation = 0;
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (Take(g, a)) continue;
        switch (g.code) {
        case 2: name = g.value; break;
        case 10: at.x = Real(g); break;
        case 20: at.y = Real(g); break;
        case 41: scaleX = Real(g); break;
        case 42: scaleY = Real(g); break;
        case 50: rotation = Real(g); break;
        default: break;
        }
    }
    if (failed_ || !name || LayerIsOff(a)) return;
    const auto it = blockIndex_.find(*name);
    if (it == blockIndex_.end()) {
        LeaveOut("INSERT");
        return;
    }
    const TDxfBlock& block = blockTable_[it->second];
    insertBudget_ -= std::int64_t(block.end - block.first);
    if (insertBudget_ < 0) {
        Fail(TDxfRefusal::TooManyInserted);
        return;
    }
    TDxfContext inner;
    inner.inBlock = true;
    inner.depth = context.depth + 1;
    inner.insertColour = ColourNumberOf(a, context);
    inner.insertLineWeight = LineWeightOf(a, context);
    inner.place = BlockPlacement(block.base, at, scaleX, scaleY, rotation).Then(PlacementOf(a, context));
    ReadEntities(block.first, block.end, inner);
}

} // namespace dxf
