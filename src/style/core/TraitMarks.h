#pragma once
// The trait marks of the style data editor's 28 guides (7 parts, 4 guides
// each: front, back, and the raglan or skirt front and back): which trait
// of each guide is not assigned, armed for its point, or assigned; which
// guide the part's type and side choose; what is placed next and whether a
// guide is complete. The marks are the window's state; the positions live in
// the views' handle tables.
#include "style/core/StyleViews.h"

#include <array>
#include <vector>

namespace traitmarks {

enum class TMark { NotAssigned, Armed, Assigned };

// The guide a part shows for its side: the raglan guides of the top parts
// when the whole top's type is "raglan" (its list position 1), the skirt
// guides of the bottom parts for a skirt (garment kind 11).
int GuideOf(int part, bool back, int topWholeType, int garmentKind);
inline bool IsBackGuide(int guide) { return guide % 2 == 1; }
// The tag of a trait on a guide: its number, plus 100 on back guides.
inline int TraitTag(int number, int guide) { return number + (IsBackGuide(guide) ? 100 : 0); }

class TTraitMarks {
public:
    TTraitMarks();
    TMark Mark(int part, int guide, int number) const;
    void SetMark(int part, int guide, int number, TMark mark);
    // Every trait of a guide assigned, or none (the guide's buttons up).
    void SetAll(int part, int guide, bool assigned);
    // Every guide back to not assigned.
    void Clear();
    // True when every trait of the guide is assigned (a guide without traits counts as complete).
    bool AllAssigned(int part, int guide) const;
    // The trait placed after `number`: the smallest number above it on the guide; 0 when none.
    int NextTrait(int part, int guide, int number) const;
    // The armed trait with the largest number, 0 when none: the one a guide shown again arms.
    int ArmedTrait(int part, int guide) const;
    // Saving is allowed when both guides of the pair the part shows (front
    // and back, normal or variant) are complete.
    bool SideComplete(int part, int guide) const;

private:
    struct TGuideMarks {
        std::vector<styleviews::TTraitPoint> traits;
        std::vector<TMark> marks;
    };
    const TGuideMarks* Guide(int part, int guide) const;
    TGuideMarks* Guide(int part, int guide);
    std::array<std::array<TGuideMarks, 4>, 7> guides_;
};

} // namespace traitmarks
