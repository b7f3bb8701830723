#pragma once
// Fitting style parts to each other at their guide points (traits): a
// silhouette's armholes, neckline and bend line, a sleeve placed on each
// side (the left one mirrored) with its seam taking over the armhole curve,
// a collar scaled onto the neckline and a belt onto the bend line.
//
// A trait t of an object is looked up only when the object carries t; its
// point is the object's point at the header's table index for t (front or
// back table). Every trait number, table index and neighbour index is
// checked against the table and the object's points: a part whose traits do
// not lie on its points is not fitted (the composer refuses it by name).
#include "vector/core/files/StyleFile.h"
#include "vector/core/objects/VecData.h"

#include <array>
#include <optional>
#include <vector>

namespace combifit {

enum TStyleTrait {
    stUpperLeft = 2, stLowerLeft = 3, stUpperRight = 4, stLowerRight = 5, stCollarLeft = 6, stCollarRight = 7,
    stBendLeft = 8, stBendRight = 9, stMiddleLeft = 11, stMiddleRight = 12,
    stSleeveBasis = 21, stSleeveAdjust = 22, stSleeveCollar = 23,
    stCollarPartLeft = 31, stCollarPartRight = 32, stBeltBendLeft = 41, stBeltBendRight = 42,
};

using TTraitTable = std::array<std::int32_t, 80>;
using TPartObjects = std::vector<const TVecData*>;

// The objects of `list` owned by `owner`, in list order.
TPartObjects ObjectsOf(const TVecDataList& list, std::int32_t owner);
// The header's table of a drawing (0 front, 1 back).
const TTraitTable& TraitTable(const stylefile::TStyleDataFileHeader& header, int drawing);

// The point index of trait `trait` in `object`: none when the object does
// not carry it, the trait has no table entry or the index is not a point.
std::optional<int> TraitIndex(const TVecData& object, int trait, const TTraitTable& table);
// The outline treated as closed: the points before and after index k.
int PrevIndex(const TVecData& object, int k);
int NextIndex(const TVecData& object, int k);

// The point of `trait` given by the first (or the last) object carrying it.
std::optional<tagDPOINT> FirstTraitPoint(const TPartObjects& objects, int trait, const TTraitTable& table);
std::optional<tagDPOINT> LastTraitPoint(const TPartObjects& objects, int trait, const TTraitTable& table);

// The key points of one drawing of a silhouette; each group says whether
// all of its points were found.
struct TSilhouetteKeyPoints {
    tagDPOINT UpperLeft{0, 0}, UpperLeftNext{0, 0}, LowerLeft{0, 0}, LowerLeftNext{0, 0};
    tagDPOINT UpperRight{0, 0}, UpperRightNext{0, 0}, LowerRight{0, 0}, LowerRightNext{0, 0};
    tagDPOINT MiddleLeft{0, 0}, MiddleLeftUpper{0, 0}, MiddleLeftLower{0, 0};
    tagDPOINT MiddleRight{0, 0}, MiddleRightUpper{0, 0}, MiddleRightLower{0, 0};
    tagDPOINT CollarLeft{0, 0}, CollarRight{0, 0};
    bool armholes = false;  // traits 2 to 5
    bool middles = false;   // traits 11 and 12
    bool neck = false;      // traits 6 and 7
    double NeckWidth() const;
};
TSilhouetteKeyPoints GatherKeyPoints(const TPartObjects& objects, const TTraitTable& table);

// A sleeve's basis point on one drawing and its offsets to the silhouette's
// upper armhole points.
struct TSleeveAnchor {
    tagDPOINT basis{0, 0};
    tagDPOINT toUpperRight{0, 0}, toUpperLeft{0, 0};
};
std::optional<TSleeveAnchor> AnchorSleeve(const TPartObjects& sleeve, const TTraitTable& table,
                                          const TSilhouetteKeyPoints& keys);

enum class TSide { Right, Left };
// Moves a sleeve copy onto one side of the silhouette, its seam becoming the
// armhole: the silhouette's control points, and with `silhouetteType` 2 or 3
// one more segment through the armhole's middle point. `neckPoint`, when
// given, receives the copy's "Sleeve Collar" point.
void PlaceSleeve(TVecData& copy, TSide side, const TSilhouetteKeyPoints& keys, const TSleeveAnchor& anchor,
                 const TTraitTable& sleeveTable, int silhouetteType, std::optional<tagDPOINT>* neckPoint);

// The collar scaled about its left point by `scale` and put on the
// neckline's left point; text boxes stay as they are.
void FitCollar(TVecData& copy, tagDPOINT collarLeft, tagDPOINT neckLeft, double scale);
// The belt scaled about its left bend point and put on the silhouette's.
void FitBelt(TVecData& copy, tagDPOINT beltLeft, tagDPOINT silhouetteLeft, double scale);

// The box of all points, truncated to whole numbers; a maximum never below
// 0 and a minimum never above the int32 range. A single-line text and a
// stored rectangle or ellipse keep their own box: a copy of one holds no
// points to measure.
void RefreshBounds(TVecData& object);

double Distance(tagDPOINT a, tagDPOINT b);

// Whether a part can be fitted: each drawing holding objects must carry the
// traits asked for, on points of the objects that carry them.
bool SilhouetteFits(const TPartObjects (&drawings)[2], const stylefile::TStyleDataFileHeader& header, bool sleeves,
                    bool collar);
bool SleeveFits(const TPartObjects (&drawings)[2], const stylefile::TStyleDataFileHeader& header, bool raglan);
bool PairFits(const TPartObjects (&drawings)[2], const stylefile::TStyleDataFileHeader& header, int leftTrait,
              int rightTrait);

} // namespace combifit
