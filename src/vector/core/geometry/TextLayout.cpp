/*
 * Measures the characters of a text box, lays them out in lines or along a path, and answers where
 * a caret stands and whether a point hits the text. LayOutTextBox measures the records, then
 * FitTextLines derives line heights, bounds and outline from them in that order. Carets and bounds
 * walk the same advances and line steps from BoxLeft and BoxTop, so a change to one walk must be
 * made in the others. Line layout is kept unrotated: the angle is applied to the outline points
 * and taken back from a click. Text on a path uses the place stored in each character instead.
 */
#include "vector/core/geometry/TextLayout.h"

#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/geometry/ObjectTests.h"
#include "vector/core/objects/CoordinateLimit.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cmath>
#include <numbers>

namespace {

const TLineTextBox* LineAt(const TVecData& text, int k) {
    if (!text.Lines || k < 0 || k >= text.Lines->GetLineCount()) return nullptr;
    return text.Lines->LineList[std::size_t(k)].get();
}

int HeightOf(const TVecData& text, int k) {
    const TLineTextBox* line = LineAt(text, k);
    return line ? line->Height : 0;
}

// How far the base of line k lies below the base of line k - 1: the new
// line's height by the spacing of the record that ended the line before.
double LineStep(const TVecData& text, int k) {
    const TLineTextBox* before = LineAt(text, k - 1);
    // A spacing of 1 stands in when there is no line before or it holds no record.
    const float gap = before && !before->Items.empty() && before->Items.back() ? before->Items.back()->LineGap : 1.0f;
    return LineStepOf(HeightOf(text, k), gap);
}

// The first line's height; 0 when the text has no line.
int FirstLineHeight(const TVecData& text) { return HeightOf(text, 0); }

TVecRect Widened(const TVecRect& r, int m) { return {r.left - m, r.top - m, r.right + m, r.bottom + m}; }

// All four edges count as inside, unlike in ObjectInRect.
bool InRect(const TVecRect& r, QPointF p) {
    return r.left <= p.x() && p.x() <= r.right && r.top <= p.y() && p.y() <= r.bottom;
}

// Turns `p` about `centre` by `degrees`, counterclockwise on the screen (y down).
QPointF Turned(QPointF p, QPointF centre, double degrees) {
    const double a = degrees / 180.0 * std::numbers::pi;
    // dy is taken upward, against the screen's y, and turned back in the result: (10, 0) about (0,
    // 0) by 90 degrees gives (0, -10), above the centre.
    const double dx = p.x() - centre.x(), dy = centre.y() - p.y();
    return {centre.x() + std::cos(a) * dx - std::sin(a) * dy, centre.y() - (std::sin(a) * dx + std::cos(a) * dy)};
}

QPointF CentreOf(const TVecData& text) { return {double(text.CentreX), double(text.CentreY)}; }

// How near a click must come to a character placed on a path.
double PathReach(const TWordData& w) { return std::abs(double(w.Font.lfHeight)) * w.LineGap; }

// Finds the placed character nearest to the click, among those whose own reach holds it, and sets
// only `pos`; on a miss the place stays as constructed. The text must have a path, which
// CaretFromPoint checks first.
TCaretPlace CaretOnPath(const TVecData& text, QPointF p) {
    TCaretPlace place;
    const TVecData* path = PathOf(text);
    if (!InRect(Widened(path->Bounds, 3 * FirstLineHeight(text)), p)) return place;
    int best = -1, pos = 0;
    double bestDistance = 0.0;
    const TWordData* nearest = nullptr;
    for (const auto& line : text.Lines->LineList)
        for (const auto& w : line->Items) {
            const double dx = w->Place[0] - p.x(), dy = w->Place[1] - p.y();
            const double d2 = dx * dx + dy * dy, reach = PathReach(*w);
            if (w->OnPath && d2 <= reach * reach && (best < 0 || d2 < bestDistance)) {
                best = pos;
                bestDistance = d2;
                nearest = w.get();
            }
            // Counted for breaks and unplaced characters too, since a caret position indexes the
            // whole text.
            ++pos;
        }
    if (!nearest) return place;
    // The click's offset measured along the character's tangent: 0 or more puts the caret behind
    // the character, less puts it before.
    const double ahead = (p.x() - nearest->Place[0]) * nearest->Place[2] + (p.y() - nearest->Place[1]) * nearest->Place[3];
    place.pos = ahead >= 0 ? best + 1 : best;
    return place;
}

// Gives each character a centre on the path and the tangent there. The two lists run in parallel,
// breaks included, so the walker's k-th point belongs to the k-th character.
void PlaceAlongPath(TVecData& text, const TVecData& path) {
    std::vector<TWordData*> chars;
    std::vector<double> spacings;
    double previous = 0.0;
    for (const auto& line : text.Lines->LineList)
        for (const auto& w : line->Items) {
            chars.push_back(w.get());
            if (IsLineBreak(*w)) {
                spacings.push_back(0.0);
                continue;
            }
            const double advance = CharAdvance(*w);
            // The distance from centre to centre, half of each neighbour: advances 10, 6 and 8
            // give spacings 5, 8 and 7.
            spacings.push_back(previous * 0.5 + advance * 0.5);
            previous = advance;
        }
    // Cleared first, so characters left over when the path runs out are not taken as placed from
    // an earlier layout.
    for (TWordData* w : chars) w->OnPath = false;
    if (chars.empty() || path.PathPointsHeld() < 4) return;
    TBezierPointList walker;
    walker.Calculate(&path, spacings);
    std::size_t k = 0;
    for (walker.ReFirst(); !walker.ReIsDone() && k < chars.size(); walker.ReNext(), ++k) {
        const TCurvePoint* at = walker.ReCurrentPt();
        if (!at) break;
        TWordData& w = *chars[k];
        const double c = at->TangentX, s = at->TangentY;
        // The position, then the tangent, then the tangent turned by a quarter; hit tests and
        // carets read the first four.
        const double place[6] = {at->X, at->Y, c, s, -s, c};
        std::copy(std::begin(place), std::end(place), w.Place);
        w.OnPath = !IsLineBreak(w);
    }
}

} // namespace

TRecordFont FontOfRecord(const TLogFontW& f, const QString& face) {
    QFont font(face.isEmpty() ? QString::fromUtf16(f.lfFaceName) : face);
    // The magnitude in 64 bits: -2^31 has none in 32.
    const std::int64_t height = std::max<std::int64_t>(1, std::abs(std::int64_t(f.lfHeight)));
    // The pixel size is capped and the rest goes into the returned scale: a height of twice the
    // cap gives the capped font and scale 2. Measurements taken with the font must be multiplied
    // by that scale.
    const int pixels = int(std::min<std::int64_t>(height, kLargestFontPixels));
    font.setPixelSize(pixels);
    // A weight of 0 or less leaves the font's default; others are held to the 1 to 1000 that Qt
    // accepts.
    if (f.lfWeight > 0) font.setWeight(QFont::Weight(std::clamp(int(f.lfWeight), 1, 1000)));
    font.setItalic(f.lfItalic != 0);
    font.setUnderline(f.lfUnderline != 0);
    font.setStrikeOut(f.lfStrikeOut != 0);
    // Outlines scale as drawn: no hinting toward the screen's pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    return {font, double(height) / pixels};
}

double RecordLineHeight(const TLogFontW& font) {
    const TRecordFont f = FontOfRecord(font);
    return QFontMetricsF(f.font).height() * f.scale;
}

double PlainTextDescent(const TLogFontW& font) {
    // Qt's font metrics need a running QGuiApplication; without one the descent counts as 0.
    if (!QGuiApplication::instance()) return 0.0;
    const TRecordFont f = FontOfRecord(font);
    return QFontMetricsF(f.font).descent() * f.scale;
}

double TPlainTextAdvances::Of(const TLogFontW& font, const QString& text) {
    // Without an application the width is estimated at 0.6 of the height for each code unit:
    // height -20 and 5 units give 60.
    if (!QGuiApplication::instance()) return 0.6 * std::abs(font.lfHeight) * double(text.size());
    // Only the last font's metrics are kept. The comparison covers the record's raw bytes, so any
    // differing byte rebuilds them.
    if (!metrics_ || std::memcmp(&font, &font_, sizeof font) != 0) {
        font_ = font;
        const TRecordFont f = FontOfRecord(font);
        metrics_ = std::make_unique<QFontMetricsF>(f.font);
        scale_ = f.scale;
    }
    return metrics_->horizontalAdvance(text) * scale_;
}

void MeasureRecord(TWordData& w, const QString& face) {
    const TRecordFont font = FontOfRecord(w.Font, face);
    const QSize size = MeasureText(font.font, w, -1);
    // A break takes no width but keeps its height, so a line that holds only a break still gets
    // one.
    w.Width = IsLineBreak(w) ? 0 : int(std::ceil(size.width() * font.scale));
    w.HeightPx = int(std::ceil(size.height() * font.scale));
    // Whole-number division: a width of 11 gives 44 / 5 = 8.
    w.Advance = w.Width * 4 / 5;
}

double LineBaseY(const TVecData& text, int line) {
    double y = text.BoxTop;
    for (int k = 1; k <= line; ++k) y += LineStep(text, k);
    return y;
}

int LastLineOf(const TVecData& text) { return text.Lines ? std::max(0, text.Lines->GetLineCount() - 1) : 0; }

TCaretPlace CaretAtIndex(const TVecData& text, int pos) {
    TCaretPlace place{double(text.BoxLeft), double(text.BoxTop), 0, FirstLineHeight(text), 0};
    if (!text.Lines || pos < 0 || pos > text.Lines->GetCharCount()) return place;
    TCaretPlace walk = place;
    int seen = 0;
    for (int k = 0; k < text.Lines->GetLineCount() && seen < pos; ++k)
        for (const auto& w : text.Lines->LineList[std::size_t(k)]->Items) {
            if (seen == pos) break;
            ++seen;
            if (IsLineBreak(*w)) {
                ++walk.line;
                walk.x = text.BoxLeft;
                walk.y += LineStep(text, walk.line);
                walk.height = HeightOf(text, walk.line);
            } else
                walk.x += CharAdvance(*w);
        }
    walk.pos = pos;
    return walk;
}

void MakeTextBoxPointList(TVecData& text) {
    if (text.Kind != 5) return;
    if (const TVecData* path = PathOf(text)) {
        PlaceAlongPath(text, *path);
        return;
    }
    const TVecRect& b = text.Bounds;
    // Runs top left, bottom left, bottom right, top right and back to the first. PtInTextBox
    // relies on corners 1 and 3 being the neighbours of corner 0.
    text.Points = {{double(b.left), double(b.top)},
                   {double(b.left), double(b.bottom)},
                   {double(b.right), double(b.bottom)},
                   {double(b.right), double(b.top)},
                   {double(b.left), double(b.top)}};
    if (text.Angle == 0.0) return;
    for (tagDPOINT& p : text.Points) {
        const QPointF q = Turned(QPointF(p.x, p.y), CentreOf(text), text.Angle);
        p = tagDPOINT(q.x(), q.y());
    }
}

// Fits the top, right and bottom edges to the measured lines and leaves the left edge alone. Line
// heights must be set before, as the steps are taken from them.
void FitTextBoxBounds(TVecData& text) {
    if (text.Kind != 5 || !text.Lines) return;
    double right = text.BoxLeft, x = text.BoxLeft, y = text.BoxTop;
    int line = 0;
    for (const auto& l : text.Lines->LineList)
        for (const auto& w : l->Items) {
            if (!IsLineBreak(*w)) {
                x += CharAdvance(*w);
                continue;
            }
            right = std::max(right, x);
            ++line;
            x = text.BoxLeft;
            y += LineStep(text, line);
        }
    // The last line has no break to close it, so its width is taken here.
    right = std::max(right, x);
    const int first = FirstLineHeight(text);
    if (std::abs(text.Bounds.top - text.BoxTop) != first) text.Bounds.top = text.BoxTop - first;
    // Advances and gaps from a file may add up beyond any canvas.
    text.Bounds.right = ClampToCoordinateLimit(right);
    // Negative spacings could carry the last base above the first; the bottom does not follow it
    // there.
    double bottom = std::max(y, double(text.BoxTop));
    // Text with a break gets a fifth of its last line's height below the last base: a height of 20
    // adds 4.
    if (line > 0) bottom += 0.2 * HeightOf(text, line);
    text.Bounds.bottom = ClampToCoordinateLimit(bottom);
}

TVecRect GetVecDataRect(const TVecData& o) {
    if (o.Kind == 5) {
        // The same margin that PtInTextBox and CaretOnPath test, so characters standing off the
        // path are covered.
        if (const TVecData* path = PathOf(o)) return Widened(path->Bounds, 3 * FirstLineHeight(o));
        if (o.Angle != 0.0 && o.Points.size() >= 4) {
            TVecRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
            // The fifth point repeats the first, so four corners are enough.
            for (int i = 0; i < 4; ++i) {
                const int x = int(o.Points[std::size_t(i)].x), y = int(o.Points[std::size_t(i)].y);
                r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
            }
            return r;
        }
    }
    if (o.Children && !o.Children->empty()) {
        std::int64_t minX = INT_MAX, minY = INT_MAX, maxX = 0, maxY = 0;
        for (const auto& child : *o.Children) {
            if (!child) continue;
            // Takes the smaller and the larger edge, so a child with swapped edges still counts
            // rightly; 64 bits keep the differences below from overflowing.
            minX = std::min<std::int64_t>(minX, std::min(child->Bounds.left, child->Bounds.right));
            maxX = std::max<std::int64_t>(maxX, std::max(child->Bounds.left, child->Bounds.right));
            minY = std::min<std::int64_t>(minY, std::min(child->Bounds.top, child->Bounds.bottom));
            maxY = std::max<std::int64_t>(maxY, std::max(child->Bounds.top, child->Bounds.bottom));
        }
        const std::int64_t hx = (maxX - minX) / 2, hy = (maxY - minY) / 2;
        // Half the diagonal of the children's common bounds, the farthest a corner gets from their
        // centre when turned: 60 by 80 gives 30 and 40, so r = 50.
        const int r = int(std::sqrt(double(hx * hx + hy * hy)) + 0.5);
        return Widened(o.Bounds, r);
    }
    return o.Bounds;
}

// Text on a path is hit near a placed character, upright text anywhere in its bounds with the
// edges, and turned text strictly inside its four outline corners, which MakeTextBoxPointList must
// have set for the current angle.
bool PtInTextBox(const TVecData& text, QPointF p) {
    if (text.Kind != 5) return false;
    if (const TVecData* path = PathOf(text)) {
        if (!InRect(Widened(path->Bounds, 3 * FirstLineHeight(text)), p)) return false;
        for (const auto& line : text.Lines->LineList)
            for (const auto& w : line->Items) {
                const double dx = w->Place[0] - p.x(), dy = w->Place[1] - p.y(), reach = PathReach(*w);
                if (w->OnPath && dx * dx + dy * dy <= reach * reach) return true;
            }
        return false;
    }
    if (text.Angle == 0.0 || text.Points.size() < 4) return InRect(text.Bounds, p);
    const auto corner = [&](int i) {
        return QPoint(int(text.Points[std::size_t(i)].x), int(text.Points[std::size_t(i)].y));
    };
    const QPoint p0 = corner(0), e1 = corner(1) - p0, e3 = corner(3) - p0;
    const QPoint d(int(p.x()) - p0.x(), int(p.y()) - p0.y());
    const std::int64_t l1 = QPoint::dotProduct(e1, e1), l3 = QPoint::dotProduct(e3, e3);
    // An edge of length 0 spans no area and would divide by zero.
    if (l1 == 0 || l3 == 0) return false;
    // The point's share along each edge from corner 0. Edges (0, 20) and (40, 0) with offset (5,
    // 10) give u = 200 / 400 = 0.5 and v = 200 / 1600 = 0.125, a hit.
    const double u = double(QPoint::dotProduct(e1, d)) / double(l1), v = double(QPoint::dotProduct(e3, d)) / double(l3);
    return 0 < u && u < 1 && 0 < v && v < 1;
}

TCaretPlace CaretFromPoint(const TVecData& text, QPointF p) {
    TCaretPlace place{double(text.BoxLeft), double(text.BoxTop), 0, FirstLineHeight(text), 0};
    if (text.Kind != 5 || !text.Lines || text.Lines->GetLineCount() == 0) return place;
    if (PathOf(text)) return CaretOnPath(text, p);
    // Turning the click back lets the line search work on the unrotated layout; the place returned
    // is unrotated as well.
    if (text.Angle != 0.0) p = Turned(p, CentreOf(text), -text.Angle);
    // The line whose band (from the base above to its own base) holds the
    // click; above the first base line 0, below the last base the last line.
    const int last = LastLineOf(text);
    int line = 0;
    double base = text.BoxTop;
    while (line < last && p.y() > base) {
        ++line;
        base += LineStep(text, line);
    }
    return CaretOnLine(text, line, p.x());
}

// Picks the gap between characters nearest to x0 on the given line. With BoxLeft 0 and two
// advances of 10, x0 = 14 is 4 from the gap at 10 and 6 from the end, so the column is 1. On a tie
// the earlier gap stays.
TCaretPlace CaretOnLine(const TVecData& text, int line, double x0) {
    TCaretPlace place{double(text.BoxLeft), double(text.BoxTop), 0, FirstLineHeight(text), 0};
    if (!text.Lines || line < 0 || line >= text.Lines->GetLineCount()) return place;
    int before = 0;
    // Breaks are records of their line, so they count toward the position here as in CaretAtIndex.
    for (int k = 0; k < line; ++k) before += int(text.Lines->LineList[std::size_t(k)]->Items.size());
    const auto& items = text.Lines->LineList[std::size_t(line)]->Items;
    double x = text.BoxLeft, best = 1e300;
    int column = 0;
    for (std::size_t j = 0; j < items.size(); ++j) {
        if (std::abs(x - x0) < best) {
            best = std::abs(x - x0);
            column = int(j);
            place.x = x;
        }
        x += CharAdvance(*items[j]);
    }
    // Past the last character of the last line; other lines end in their break.
    if ((line == LastLineOf(text) || items.empty()) && std::abs(x - x0) < best) {
        column = int(items.size());
        place.x = x;
    }
    place.pos = std::min(before + column, text.Lines->GetCharCount());
    place.y = LineBaseY(text, line);
    place.line = line;
    place.height = HeightOf(text, line);
    return place;
}

// Places the caret at the far edge of the nearest placed character before `pos`, else at the near
// edge of the first character, else at the path's first point.
QPointF CaretPointOnPath(const TVecData& text, int pos) {
    const TVecData* path = PathOf(text);
    if (!path || path->Points.empty()) return {double(text.BoxLeft), double(text.BoxTop)};
    const int count = text.Lines->GetCharCount();
    const auto at = [&](const TWordData& w, double side) {
        // Place holds the character's centre, so an edge lies half an advance along the tangent: 5
        // for an advance of 10.
        const double half = CharAdvance(w) / 2 * side;
        return QPointF(w.Place[0] + w.Place[2] * half, w.Place[1] + w.Place[3] * half);
    };
    for (int k = std::min(pos, count) - 1; k >= 0; --k)
        if (const TWordData* w = text.Lines->GetWordAt(k); w && w->OnPath) return at(*w, 1.0);
    if (const TWordData* first = text.Lines->GetWordAt(0); first && first->OnPath) return at(*first, -1.0);
    return {path->Points[0].x, path->Points[0].y};
}

// For records whose sizes are already set. Heights come first because the bounds are built from
// them, and the outline comes last because it is built from the bounds.
void FitTextLines(TVecData& text) {
    if (!text.Lines) return;
    // A line is as high as its highest character; an empty line keeps its height.
    for (const auto& line : text.Lines->LineList) {
        int height = 0;
        for (const auto& w : line->Items) height = std::max(height, w->HeightPx);
        if (!line->Items.empty()) line->Height = height;
    }
    text.Count = text.Lines->GetCharCount();
    FitTextBoxBounds(text);
    MakeTextBoxPointList(text);
}

void LayOutTextBox(TVecData& text) {
    if (!text.Lines) return;
    // Each record is measured before any line is fitted, since a line's height is the largest
    // HeightPx among its records.
    for (const auto& line : text.Lines->LineList)
        for (const auto& w : line->Items) MeasureRecord(*w);
    FitTextLines(text);
}
