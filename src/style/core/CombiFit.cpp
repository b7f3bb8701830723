/*
 * Finds trait points on part outlines and reshapes copies of sleeves, collars and belts to meet a
 * silhouette. A header's table gives for each trait a point index, which counts only on objects
 * that carry the trait and have that point; TraitIndex makes this check for the other functions.
 * The fit tests are meant to run first, since the placing functions take the key points as given.
 * GatherKeyPoints reads the silhouette, AnchorSleeve relates a sleeve to it, and PlaceSleeve,
 * FitCollar and FitBelt change the copies in place. Bounds are not updated by them and need
 * RefreshBounds afterwards.
 */
#include "style/core/CombiFit.h"

#include <cmath>
#include <climits>

namespace combifit {

// The pointers stay owned by the list and keep its order, on which the first and last trait
// lookups depend.
TPartObjects ObjectsOf(const TVecDataList& list, std::int32_t owner) {
    TPartObjects objects;
    for (const auto& o : list)
        if (o && o->BelongsTo(owner))
            objects.push_back(o.get());
    return objects;
}

const TTraitTable& TraitTable(const stylefile::TStyleDataFileHeader& header, int drawing) {
    return drawing == 0 ? header.FrontAnchors : header.BackAnchors;
}

// Gives the index only when the table covers the trait, the object carries it and the outline has
// that point, so a caller may use the index without further checks.
std::optional<int> TraitIndex(const TVecData& object, int trait, const TTraitTable& table) {
    if (trait < 0 || trait >= int(table.size()) || !object.StyleParts.Contains(trait))
        return std::nullopt;
    const std::int32_t index = table[std::size_t(trait)];
    // A neighbour needs a second point.
    if (object.Points.size() < 2 || index < 0 || std::size_t(index) >= object.Points.size())
        return std::nullopt;
    return index;
}

// Outlines are treated as closed, with the last point standing on the first. Going back from 0
// therefore passes over the last point: with 13 points, 0 leads to 11.
int PrevIndex(const TVecData& object, int k) { return k > 0 ? k - 1 : int(object.Points.size()) - 2; }

// The counterpart going forward: with 13 points, 12 leads to 1, since 0 is the same place as 12.
int NextIndex(const TVecData& object, int k) { return std::size_t(k) + 1 < object.Points.size() ? k + 1 : 1; }

std::optional<tagDPOINT> FirstTraitPoint(const TPartObjects& objects, int trait, const TTraitTable& table) {
    for (const TVecData* o : objects)
        if (const auto at = TraitIndex(*o, trait, table))
            return o->Points[std::size_t(*at)];
    return std::nullopt;
}

// Where several objects carry the trait, the last in list order wins, as it does in
// GatherKeyPoints. Sleeve bases use the first instead.
std::optional<tagDPOINT> LastTraitPoint(const TPartObjects& objects, int trait, const TTraitTable& table) {
    std::optional<tagDPOINT> found;
    for (const TVecData* o : objects)
        if (const auto at = TraitIndex(*o, trait, table))
            found = o->Points[std::size_t(*at)];
    return found;
}

double Distance(tagDPOINT a, tagDPOINT b) { return std::hypot(b.x - a.x, b.y - a.y); }

double TSilhouetteKeyPoints::NeckWidth() const { return Distance(CollarLeft, CollarRight); }

namespace {

// The control point beside an armhole end at `a` toward its partner at the
// table index `b`: the armhole spans fewer than 9 indexes on one side.
int ArmholeNext(const TVecData& o, int a, std::int32_t b) {
    // A gap of 9 or more means the armhole runs the other way round the outline. From a = 2 to b =
    // 8 the gap is 6 and the next point is taken; from 0 to 12 it is the previous one, reached by
    // wrapping.
    if (a > b)
        return std::int64_t(a) - b < 9 ? PrevIndex(o, a) : NextIndex(o, a);
    return std::int64_t(b) - a < 9 ? NextIndex(o, a) : PrevIndex(o, a);
}

// One bit per trait seen, so trait numbers must stay below the bit width of unsigned.
struct TFound {
    unsigned bits = 0;
    void Set(int trait) { bits |= 1u << trait; }
    bool All(std::initializer_list<int> traits) const {
        for (const int t : traits)
            if (!(bits >> t & 1u))
                return false;
        return true;
    }
};

} // namespace

// Collects armhole, middle and neck points from all objects of one drawing; they may lie on
// different objects, and a later object overrides an earlier one. Points whose trait is not found
// keep their defaults, so the three flags tell which groups can be used.
TSilhouetteKeyPoints GatherKeyPoints(const TPartObjects& objects, const TTraitTable& table) {
    TSilhouetteKeyPoints k;
    TFound found;
    const auto pair = [&](const TVecData& o, int trait, int partner, tagDPOINT& point, tagDPOINT& next) {
        if (const auto a = TraitIndex(o, trait, table)) {
            point = o.Points[std::size_t(*a)];
            next = o.Points[std::size_t(ArmholeNext(o, *a, table[std::size_t(partner)]))];
            found.Set(trait);
        }
    };
    const auto middle = [&](const TVecData& o, int trait, int upperTrait, tagDPOINT& point, tagDPOINT& upper,
                            tagDPOINT& lower) {
        if (const auto c = TraitIndex(o, trait, table)) {
            point = o.Points[std::size_t(*c)];
            // The outline may run in either direction. If the upper armhole end has the smaller
            // index, the control point before the middle is the upper one, otherwise the one after
            // it.
            const bool upperBefore = table[std::size_t(upperTrait)] < *c;
            upper = o.Points[std::size_t(upperBefore ? PrevIndex(o, *c) : NextIndex(o, *c))];
            lower = o.Points[std::size_t(upperBefore ? NextIndex(o, *c) : PrevIndex(o, *c))];
            found.Set(trait);
        }
    };
    const auto single = [&](const TVecData& o, int trait, tagDPOINT& point) {
        if (const auto at = TraitIndex(o, trait, table)) {
            point = o.Points[std::size_t(*at)];
            found.Set(trait);
        }
    };
    for (const TVecData* o : objects) {
        pair(*o, stUpperLeft, stLowerLeft, k.UpperLeft, k.UpperLeftNext);
        pair(*o, stLowerLeft, stUpperLeft, k.LowerLeft, k.LowerLeftNext);
        pair(*o, stUpperRight, stLowerRight, k.UpperRight, k.UpperRightNext);
        pair(*o, stLowerRight, stUpperRight, k.LowerRight, k.LowerRightNext);
        middle(*o, stMiddleLeft, stUpperLeft, k.MiddleLeft, k.MiddleLeftUpper, k.MiddleLeftLower);
        middle(*o, stMiddleRight, stUpperRight, k.MiddleRight, k.MiddleRightUpper, k.MiddleRightLower);
        single(*o, stCollarLeft, k.CollarLeft);
        single(*o, stCollarRight, k.CollarRight);
    }
    k.armholes = found.All({stUpperLeft, stLowerLeft, stUpperRight, stLowerRight});
    k.middles = found.All({stMiddleLeft, stMiddleRight});
    k.neck = found.All({stCollarLeft, stCollarRight});
    return k;
}

// Holds the offsets from the silhouette's upper armhole ends to the sleeve basis. Subtracting one
// of them later brings the basis onto that end.
std::optional<TSleeveAnchor> AnchorSleeve(const TPartObjects& sleeve, const TTraitTable& table,
                                          const TSilhouetteKeyPoints& keys) {
    const auto basis = FirstTraitPoint(sleeve, stSleeveBasis, table);
    if (!basis)
        return std::nullopt;
    TSleeveAnchor anchor;
    anchor.basis = *basis;
    anchor.toUpperRight = {basis->x - keys.UpperRight.x, basis->y - keys.UpperRight.y};
    anchor.toUpperLeft = {basis->x - keys.UpperLeft.x, basis->y - keys.UpperLeft.y};
    return anchor;
}

namespace {

struct TSeamPoints {
    tagDPOINT upperNext, lower, lowerNext, middle, middleUpper, middleLower;
};

TSeamPoints SeamOf(const TSilhouetteKeyPoints& k, TSide side) {
    if (side == TSide::Right)
        return {k.UpperRightNext, k.LowerRight, k.LowerRightNext, k.MiddleRight, k.MiddleRightUpper, k.MiddleRightLower};
    return {k.UpperLeftNext, k.LowerLeft, k.LowerLeftNext, k.MiddleLeft, k.MiddleLeftUpper, k.MiddleLeftLower};
}

// One more segment in the seam between the basis (a) and the adjust point
// (b), through the armhole's middle point. Nothing when the new points would
// not lie in the grown outline.
void SplitSeam(TVecData& o, int a, int b, const TSeamPoints& seam) {
    // Knots lie 3 indexes apart, so a difference of 3 means the seam is the single segment between
    // them. Otherwise it runs on from the higher index, round the outline's join.
    const bool adjacent = std::abs(a - b) == 3;
    // The insert goes just before the segment's second control point. With a = 3 and b = 6, from
    // is 5: the new points take 5, 6 and 7, and the old 5 and 6 move to 8 and 9.
    const int from = adjacent ? (a < b ? b - 1 : a - 1) : (a < b ? b + 2 : a + 2);
    const std::int64_t newLast = std::int64_t(o.Points.size()) + 2;  // 3N with N = n + 1
    if (from < 0 || from + 2 > newLast)
        return;
    // Going from basis to adjust point the seam runs from upper to lower, so the control points
    // are swapped whenever the indexes run the other way.
    const tagDPOINT first = a < b ? (adjacent ? seam.middleUpper : seam.middleLower)
                                  : (adjacent ? seam.middleLower : seam.middleUpper);
    const tagDPOINT third = a < b ? (adjacent ? seam.middleLower : seam.middleUpper)
                                  : (adjacent ? seam.middleUpper : seam.middleLower);
    const std::size_t oldSize = o.Points.size();
    o.Points.resize(oldSize + 3);
    // Copies from the end down, since going upward would overwrite points not yet moved.
    for (std::int64_t i = std::int64_t(oldSize) - 1; i >= from; --i)
        o.Points[std::size_t(i + 3)] = o.Points[std::size_t(i)];
    o.Points[std::size_t(from)] = first;
    o.Points[std::size_t(from + 1)] = seam.middle;
    o.Points[std::size_t(from + 2)] = third;
    // The flags must cover the added points, and Count grows by one because three points make one
    // segment.
    o.PointFlags.resize(std::size_t(TVecData::FlagBytes(std::int64_t(o.Points.size()))), 0);
    o.Count += 1;
}

} // namespace

// Moves the whole sleeve first, then bends its seam to the armhole. The order matters: the neck
// point is read after the move, and the seam is split last because the insert makes the table's
// indexes stale for this copy.
void PlaceSleeve(TVecData& copy, TSide side, const TSilhouetteKeyPoints& keys, const TSleeveAnchor& anchor,
                 const TTraitTable& sleeveTable, int silhouetteType, std::optional<tagDPOINT>* neckPoint) {
    for (tagDPOINT& p : copy.Points) {
        if (side == TSide::Right) {
            p = {p.x - anchor.toUpperRight.x, p.y - anchor.toUpperRight.y};
        } else {
            // Mirrors about the basis, then shifts. With the basis at x 100 and the upper left end
            // at 40, the offset is 60; a point at 130 goes to 200 - 130 - 60 = 10, as far left of
            // 40 as it was right of 100.
            p = {2 * anchor.basis.x - p.x - anchor.toUpperLeft.x, p.y - anchor.toUpperLeft.y};
        }
    }
    if (neckPoint)
        if (const auto at = TraitIndex(copy, stSleeveCollar, sleeveTable))
            *neckPoint = copy.Points[std::size_t(*at)];
    const TSeamPoints seam = SeamOf(keys, side);
    const std::int32_t a = sleeveTable[stSleeveBasis], b = sleeveTable[stSleeveAdjust];
    if (TraitIndex(copy, stSleeveBasis, sleeveTable)) {
        // Picks the control point on the seam side: before the basis if the adjust point is one
        // segment back, or if the basis is at 0 and the seam closes the outline.
        const bool before = (a > b && a - b == 3) || (a == 0 && b != 3);
        copy.Points[std::size_t(before ? PrevIndex(copy, a) : NextIndex(copy, a))] = seam.upperNext;
    }
    if (TraitIndex(copy, stSleeveAdjust, sleeveTable)) {
        // Stretches the sleeve so that its adjust point meets the lower armhole end exactly,
        // whatever the sleeve's own size.
        copy.Points[std::size_t(b)] = seam.lower;
        const bool before = (b > a && b - a == 3) || (b == 0 && a != 3);
        copy.Points[std::size_t(before ? PrevIndex(copy, b) : NextIndex(copy, b))] = seam.lowerNext;
        // The basis index is used only where it lies in the outline.
        if ((silhouetteType == 2 || silhouetteType == 3) && a >= 0 && std::size_t(a) < copy.Points.size())
            SplitSeam(copy, a, b, seam);
    }
}

// Maps the collar's left point onto the neck's and scales about it, equally in both directions.
// Objects of kind 5 keep their points unchanged.
void FitCollar(TVecData& copy, tagDPOINT collarLeft, tagDPOINT neckLeft, double scale) {
    if (copy.Kind == 5)
        return;
    for (tagDPOINT& p : copy.Points)
        p = {neckLeft.x + (p.x - collarLeft.x) * scale, neckLeft.y + (p.y - collarLeft.y) * scale};
}

// The belt's left point cancels out, leaving the silhouette's left point plus the scaled distance.
// With belt left 10, silhouette left 50 and scale 2, a point at 15 lands on 60.
void FitBelt(TVecData& copy, tagDPOINT beltLeft, tagDPOINT silhouetteLeft, double scale) {
    const tagDPOINT d{beltLeft.x - silhouetteLeft.x, beltLeft.y - silhouetteLeft.y};
    for (tagDPOINT& p : copy.Points)
        p = {(p.x - beltLeft.x) * scale + beltLeft.x - d.x, (p.y - beltLeft.y) * scale + beltLeft.y - d.y};
}

// Kinds 2, 3 and 4 keep the bounds they have. For the others right and bottom start at 0, so
// bounds of points at negative coordinates still reach the origin.
void RefreshBounds(TVecData& object) {
    if (object.Kind == 2 || object.Kind == 3 || object.Kind == 4) return;
    TVecRect r{INT_MAX, INT_MAX, 0, 0};
    for (const tagDPOINT& p : object.Points) {
        const std::int32_t x = TruncCoord(p.x), y = TruncCoord(p.y);
        if (r.left > x) r.left = x;
        if (r.top > y) r.top = y;
        if (r.right < x) r.right = x;
        if (r.bottom < y) r.bottom = y;
    }
    object.Bounds = r;
}

namespace {

// Every object carrying one of `traits` has it on one of its points.
bool TraitsOnPoints(const TPartObjects& objects, const TTraitTable& table, std::initializer_list<int> traits) {
    for (const TVecData* o : objects)
        for (const int t : traits)
            if (o->StyleParts.Contains(t) && !TraitIndex(*o, t, table))
                return false;
    return true;
}

} // namespace

// Checks only what will be joined: armholes for sleeves, with the middle points for types 2 and 3
// whose seams are split, and the neck for a collar. An empty drawing passes, as composing adds
// nothing to it.
bool SilhouetteFits(const TPartObjects (&drawings)[2], const stylefile::TStyleDataFileHeader& header, bool sleeves,
                    bool collar) {
    const bool middle = header.TopType == 2 || header.TopType == 3;
    for (int d = 0; d < 2; ++d) {
        if (drawings[d].empty())
            continue;
        const TTraitTable& table = TraitTable(header, d);
        const TSilhouetteKeyPoints k = GatherKeyPoints(drawings[d], table);
        if (sleeves && (!k.armholes || (middle && !k.middles)))
            return false;
        if (collar && !k.neck)
            return false;
        // Applies even when neither sleeves nor a collar are asked for: a trait carried without a
        // valid point refuses the silhouette.
        if (!TraitsOnPoints(drawings[d], table, {stUpperLeft, stLowerLeft, stUpperRight, stLowerRight, stCollarLeft,
                                                 stCollarRight, stMiddleLeft, stMiddleRight}))
            return false;
    }
    return true;
}

bool SleeveFits(const TPartObjects (&drawings)[2], const stylefile::TStyleDataFileHeader& header, bool raglan) {
    for (int d = 0; d < 2; ++d) {
        if (drawings[d].empty())
            continue;
        const TTraitTable& table = TraitTable(header, d);
        // The basis is required because a sleeve cannot be anchored without it. The other traits
        // may be absent, but where carried they must have a point.
        if (!FirstTraitPoint(drawings[d], stSleeveBasis, table) ||
            !TraitsOnPoints(drawings[d], table, {stSleeveBasis, stSleeveAdjust, stSleeveCollar}))
            return false;
        if (raglan && !FirstTraitPoint(drawings[d], stSleeveCollar, table))
            return false;
    }
    return true;
}

// Used for collars, belts and the silhouettes that take belts. Both ends must be found in each
// drawing that has objects, as the scale is taken from the distance between them.
bool PairFits(const TPartObjects (&drawings)[2], const stylefile::TStyleDataFileHeader& header, int leftTrait,
              int rightTrait) {
    for (int d = 0; d < 2; ++d) {
        if (drawings[d].empty())
            continue;
        const TTraitTable& table = TraitTable(header, d);
        if (!LastTraitPoint(drawings[d], leftTrait, table) || !LastTraitPoint(drawings[d], rightTrait, table) ||
            !TraitsOnPoints(drawings[d], table, {leftTrait, rightTrait}))
            return false;
    }
    return true;
}

} // namespace combifit
