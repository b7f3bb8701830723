/*
 * Flattens one vector object into an ordered list of named text values, so that two objects can be
 * compared by walking their lists side by side. ObjectFields starts the list and AddFields picks
 * the fields by the object's kind; the smaller helpers append their part in a fixed order to one
 * shared vector. Children of a motif and lines of a text go into that same vector under a longer
 * name prefix. Order matters: FirstFieldDifference matches entries by position, so a field written
 * under a condition shifts everything after it.
 */
#include "walk/WalkObjectFields.h"

#include "image/SelvanBitmap.h"
#include "vector/core/objects/VecData.h"
#include "vector/core/objects/WordList.h"

#include <QStringList>

namespace walk {

namespace {

// Seventeen significant digits are enough to tell any two different doubles apart, so a small
// drift in a value still shows as a difference.
QString Number(double v) { return QString::number(v, 'g', 17); }
// Padded to six hexadecimal digits: 255 gives "0000ff". A value with higher bits set gets more
// digits instead of being cut.
QString Colour(std::uint32_t c) { return QStringLiteral("%1").arg(c, 6, 16, QLatin1Char('0')); }

// A picture's size and a digest of its rows (the pixels a row holds, not its padding).
QString Picture(const TSelvanBitmap* picture) {
    // A null picture and one without an allocated bitmap read alike, so exchanging one for the
    // other is no difference.
    if (!picture || !picture->Handle.Allocated) return QStringLiteral("none");
    const TBitmapHandle& h = picture->Handle;
    // Rounded up to whole bytes: a row 10 pixels wide at 1 bit gives (10 + 7) / 8 = 2 bytes.
    const std::size_t used = (std::size_t(h.Width) * h.BitsPerPixel + 7) / 8;
    std::uint64_t digest = 1469598103934665603ull;
    for (int y = 0; y < h.Height; ++y) {
        const std::uint8_t* row = h.Row(y);
        // The multiplication after each byte makes the digest depend on the order of the bytes,
        // not just on which occur. It wraps at 64 bits, which is well defined for an unsigned
        // type.
        for (std::size_t i = 0; i < used; ++i) digest = (digest ^ row[i]) * 1099511628211ull;
    }
    return QStringLiteral("%1 x %2 at %3 bits, pixels %4").arg(h.Width).arg(h.Height).arg(h.BitsPerPixel).arg(digest, 16, 16, QLatin1Char('0'));
}

QString FontText(const TLogFontW& f) {
    // The name may fill all 32 units without a terminating zero, so the length is bounded here and
    // passed on explicitly.
    int length = 0;
    while (length < 32 && f.lfFaceName[length]) ++length;
    return QStringLiteral("\"%1\" height %2 width %3 escapement %4 orientation %5 weight %6 italic %7 underline %8 "
                          "strike-out %9 character set %10 precision %11/%12 quality %13 pitch %14")
        .arg(QString::fromUtf16(f.lfFaceName, length))
        .arg(f.lfHeight)
        .arg(f.lfWidth)
        .arg(f.lfEscapement)
        .arg(f.lfOrientation)
        .arg(f.lfWeight)
        .arg(f.lfItalic)
        .arg(f.lfUnderline)
        .arg(f.lfStrikeOut)
        .arg(f.lfCharSet)
        .arg(f.lfOutPrecision)
        .arg(f.lfClipPrecision)
        .arg(f.lfQuality)
        .arg(f.lfPitchAndFamily);
}

// Appends to a vector owned by the caller, which must outlive it. Several lists with different
// prefixes can write to the same vector, and their entries stand in the order of the calls.
class TFieldList {
public:
    explicit TFieldList(std::vector<TField>& out, QString prefix = {}) : out_(out), prefix_(std::move(prefix)) {}
    void Add(const QString& name, const QString& value) { out_.push_back({prefix_ + name, value}); }
    void Add(const QString& name, std::int64_t value) { Add(name, QString::number(value)); }
    void Flag(const QString& name, bool value) { Add(name, value ? QStringLiteral("on") : QStringLiteral("off")); }
    std::vector<TField>& Out() { return out_; }
    const QString& Prefix() const { return prefix_; }

private:
    std::vector<TField>& out_;
    QString prefix_;
};

void AddPen(TFieldList& f, const TVecData& o) {
    f.Add("dash style", o.DashStyle);
    // The dashes form one field, so a pattern with another number of dashes differs in its value
    // and does not shift the fields after it.
    QStringList dash;
    for (const double d : o.UserDash) dash << Number(d);
    f.Add("user dash", dash.join(' '));
    f.Add("pen width", Number(o.PenWidth));
    f.Flag("round", o.Round);
    f.Flag("fill", o.Fill);
    f.Flag("winding fill", o.Winding);
    f.Add("pen colour", Colour(o.PenColor));
    f.Add("fill colour", Colour(o.FillColor));
    f.Add("arrow types", QStringLiteral("%1 %2").arg(o.GetArrowType(0)).arg(o.GetArrowType(1)));
}

void AddStartCap(TFieldList& f, const TVecData& o) {
    // A cap still stored while the start's arrow type is 0 is left out, so it cannot make two
    // objects differ.
    if (o.GetArrowType(0) == 0 || !o.StartCap) return;
    const TArrowCap& c = *o.StartCap;
    f.Add("start cap", QStringLiteral("filled %1 both %2 width scale %3 width %4 height %5 inset %6")
                           .arg(c.Filled)
                           .arg(c.Both)
                           .arg(Number(c.WidthScale), Number(c.Width), Number(c.Height), Number(c.Inset)));
}

// A gradient laid out over an object's box: its colours' places, matrix, focus and spread.
QString Layout(const TGradientLayout& l) {
    QStringList offsets, matrix;
    for (const double v : l.Offsets) offsets << Number(v);
    for (const double v : l.Matrix) matrix << Number(v);
    return QStringLiteral("places %1 matrix %2 focus %3,%4 spread %5")
        .arg(offsets.join(' '), matrix.join(' '), Number(l.FocusX), Number(l.FocusY))
        .arg(l.Spread);
}

void AddGradient(TFieldList& f, const TVecData& o) {
    f.Flag("gradient", o.Gradient);
    // With the gradient off, whatever kind, angle or colours the object still holds are not
    // compared.
    if (!o.Gradient) return;
    QStringList colours;
    for (const platform::COLORREF c : o.GradientColors) colours << Colour(c);
    f.Add("gradient kind", o.GradientKind);
    f.Add("gradient angle", o.GradientAngle);
    f.Add("gradient colours", colours.join(' '));
    if (o.GradientLayout) f.Add("gradient layout", Layout(*o.GradientLayout));
}

// A line's gradient: its kind, colours and layout.
void AddPenGradient(TFieldList& f, const TVecData& o) {
    // No "off" entry is written here: a pen gradient on one side only shows as a differing name or
    // a surplus field.
    if (!o.PenGradient) return;
    QStringList colours;
    for (const platform::COLORREF c : o.PenGradient->Colors) colours << Colour(c);
    f.Add("pen gradient", QStringLiteral("kind %1 colours %2 %3")
                              .arg(o.PenGradient->Kind)
                              .arg(colours.join(' '), Layout(o.PenGradient->Layout)));
}

// Declared ahead because the recursion is mutual: AddFields reaches AddMotive through paths and
// shapes, and AddMotive calls AddFields for each child.
void AddFields(TFieldList& f, const TVecData& o, bool topLevel);

void AddMotive(TFieldList& f, const TVecData& o) {
    f.Flag("motif", o.IsMotive);
    if (!o.IsMotive) return;
    f.Add("motif mode", o.MotiveMode);
    f.Add("motif gap", Number(o.MotiveGap));
    f.Add("motif count", o.MotiveCount);
    f.Add("motif proportion", Number(o.MotiveProportion));
    f.Add("motif size", Number(o.MotiveWidth) + " x " + Number(o.MotiveHeight));
    f.Add("motif centre", Number(o.MotiveCentreX) + "," + Number(o.MotiveCentreY));
    int n = 0;
    if (o.Children)
        for (const auto& child : *o.Children)
            if (child) {
                // Numbers count only the children present, so a null entry leaves no gap. Prefixes
                // add up: a motif within a motif gives names such as "child 0 child 1 pen width".
                TFieldList c(f.Out(), f.Prefix() + QStringLiteral("child %1 ").arg(n++));
                AddFields(c, *child, false);
            }
    f.Add("motif children", n);
}

// The control points a path keeps: 3n + 1, those missing as the origin.
void AddPoints(TFieldList& f, const TVecData& o, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        // The count comes from the segments, not from the vector: 2 segments ask for 7 points, and
        // if 5 are stored, points 5 and 6 read "0,0". Stored points beyond the count are ignored.
        const tagDPOINT p = std::size_t(i) < o.Points.size() ? o.Points[std::size_t(i)] : tagDPOINT{0.0, 0.0};
        f.Add(QStringLiteral("point %1").arg(i), Number(p.x) + "," + Number(p.y));
    }
}

void AddPath(TFieldList& f, const TVecData& o) {
    AddPen(f, o);
    f.Add("segments", o.Count);
    f.Flag("closed", o.Closed);
    AddPoints(f, o, o.Count >= 0 ? TVecData::PathPointCount(o.Count) : 0);
    f.Flag("pattern fill", o.PatternFill);
    if (o.PatternFill) {
        f.Add("pattern place", QStringLiteral("angle %1 at %2,%3 scaled %4 x %5")
                                   .arg(o.PatternAngle)
                                   .arg(o.PatternX)
                                   .arg(o.PatternY)
                                   .arg(o.PatternScaleX)
                                   .arg(o.PatternScaleY));
        f.Add("pattern image", Picture(o.PatternImage.get()));
    }
    AddStartCap(f, o);
    AddGradient(f, o);
    AddPenGradient(f, o);
    AddMotive(f, o);
}

void AddShape(TFieldList& f, const TVecData& o) {
    AddPen(f, o);
    f.Flag("pattern fill", o.PatternFill);
    // A shape's pattern is read from ObjectBitmap, a path's from PatternImage.
    if (o.PatternFill) f.Add("pattern picture", Picture(o.ObjectBitmap.get()));
    AddGradient(f, o);
    AddPenGradient(f, o);
    AddMotive(f, o);
}

void AddCharacter(TFieldList& f, const TWordData& c) {
    f.Add("character", QStringLiteral("%1 %2 (%3 units) size %4 x %5 advance %6 colour %7 gaps %8 %9")
                           .arg(int(c.Char[0]))
                           .arg(int(c.Char[1]))
                           .arg(c.CharLength)
                           .arg(c.Width)
                           .arg(c.HeightPx)
                           .arg(c.Advance)
                           .arg(Colour(c.Color))
                           .arg(Number(c.CharGap), Number(c.LineGap)));
    f.Add("font", FontText(c.Font));
}

void AddTextBox(TFieldList& f, const TVecData& o) {
    f.Add("caret", QStringLiteral("%1 %2").arg(o.CaretIndex).arg(o.TextIndex2));
    f.Add("angle", Number(o.Angle));
    f.Add("box", QStringLiteral("%1,%2 centre %3,%4").arg(o.BoxLeft).arg(o.BoxTop).arg(o.CentreX).arg(o.CentreY));
    const int lines = o.Lines ? o.Lines->GetLineCount() : 0;
    f.Add("lines", lines);
    for (int i = 0; i < lines; ++i) {
        const TLineTextBox* line = o.Lines->LineList[std::size_t(i)].get();
        TFieldList l(f.Out(), f.Prefix() + QStringLiteral("line %1 ").arg(i));
        int n = 0;
        if (line)
            for (const auto& c : line->Items)
                if (c) {
                    TFieldList ch(f.Out(), l.Prefix() + QStringLiteral("%1 ").arg(n++));
                    AddCharacter(ch, *c);
                }
        l.Add("characters", n);
        l.Add("height", line ? line->Height : 0);
    }
    // Five points whatever Count says, since for a text box Count is listed as its characters, not
    // as segments.
    AddPoints(f, o, 5);
    f.Add("characters", o.Count);
}

// The first three fields are common to all kinds; a kind the switch does not know gets no others.
// A text box that is a motif's child (topLevel false) stops there too.
void AddFields(TFieldList& f, const TVecData& o, bool topLevel) {
    f.Add("kind", o.Kind);
    f.Add("bounds", QStringLiteral("(%1,%2)-(%3,%4)").arg(o.Bounds.left).arg(o.Bounds.top).arg(o.Bounds.right).arg(o.Bounds.bottom));
    f.Flag("anti-aliased", o.Antialias);
    switch (o.Kind) {
    case 0:
    case 1: AddPath(f, o); break;
    case 2:
    case 3: AddShape(f, o); break;
    case 4:
        f.Add("pen colour", Colour(o.PenColor));
        f.Add("font", FontText(o.Font));
        f.Add("text", QStringLiteral("\"%1\"").arg(o.Text));
        break;
    case 5:
        if (topLevel) AddTextBox(f, o);
        break;
    default: break;
    }
}

} // namespace

// The part above the last four decimal digits identifies the group and is renumbered from 1; the
// remainder is kept. With an empty map 70003 becomes 10003, then 20005 becomes 20005 and 70001
// becomes 10001. Values below 10000 pass unchanged and enter nothing in the map.
std::int32_t NormalisedGroup(std::int32_t group, std::map<std::int32_t, std::int32_t>& seen) {
    if (group < 10000) return group;
    // The size is read before the insertion, so the first group gets 0 + 1. For a group already
    // there emplace changes nothing and returns its earlier number.
    const auto [at, added] = seen.emplace(group / 10000, std::int32_t(seen.size()) + 1);
    return at->second * 10000 + group % 10000;
}

// Pass the same map for all objects of one design, in their order, and a fresh one for each
// design; otherwise the group numbers of two designs do not correspond. Group, link and lock are
// written here and so never for a motif's children.
std::vector<TField> ObjectFields(const TVecData& object, std::map<std::int32_t, std::int32_t>& groups) {
    std::vector<TField> fields;
    TFieldList f(fields);
    AddFields(f, object, true);
    f.Add("group", NormalisedGroup(object.GroupNumber, groups));
    f.Add("link", object.LinkNumber);
    f.Flag("locked", object.Locked);
    return fields;
}

QString FirstFieldDifference(const std::vector<TField>& want, const std::vector<TField>& got) {
    const std::size_t n = std::min(want.size(), got.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Names are compared before values, since after a field present on one side only the
        // entries at one position no longer mean the same thing.
        if (want[i].name != got[i].name)
            return QStringLiteral("%1 where %2 was wanted").arg(got[i].name, want[i].name);
        if (want[i].value != got[i].value)
            return QStringLiteral("%1 %2, not %3").arg(got[i].name, got[i].value, want[i].value);
    }
    // The common part is equal here, so entry n of the longer list is the first surplus or missing
    // field.
    if (want.size() != got.size())
        return got.size() > want.size() ? QStringLiteral("%1 %2 besides").arg(got[n].name, got[n].value)
                                        : QStringLiteral("no %1").arg(want[n].name);
    return {};
}

} // namespace walk
