// The trait marks of the style data editor's guides: the guide a part's type
// and side choose, the marks of a guide, the next trait, the armed one a
// guide shown again arms, and the completeness that lets a part be saved.
#include "style/core/StyleGarments.h"
#include "style/core/TraitMarks.h"

#include <gtest/gtest.h>

using namespace traitmarks;
using namespace stylegarments;

namespace {

TEST(TraitMarks, TheTypeAndTheGarmentKindChooseTheVariantGuides) {
    struct TCase {
        int part;
        bool back;
        int topWholeType, garmentKind, guide;
    };
    const TCase cases[] = {
        {spTopWhole, false, 0, 1, 0},        {spTopWhole, true, 0, 1, 1},
        {spTopWhole, false, 1, 1, 2},        {spTopSleeve, true, 1, 1, 3},  // raglan follows the whole top's type
        {spTopCollar, false, 2, 11, 0},      // "DH_3": normal; a top ignores the garment kind
        {spBottomWhole, false, 1, 5, 0},     // pants; a bottom ignores the top's type
        {spBottomSilhouette, true, 0, 11, 3}, {spBottomBelt, false, 0, 11, 2},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GuideOf(c.part, c.back, c.topWholeType, c.garmentKind), c.guide)
            << c.part << (c.back ? " back" : " front") << " type " << c.topWholeType << " kind " << c.garmentKind;
    EXPECT_EQ(TraitTag(2, 1), 102);
    EXPECT_EQ(TraitTag(42, 2), 42);
}

TEST(TraitMarks, AGuideIsCompleteOnceEveryTraitIsAssignedAndSavingNeedsBothSides) {
    TTraitMarks marks;
    // Top whole, front: traits 2 to 7; the raglan front adds 11 and 12.
    EXPECT_FALSE(marks.AllAssigned(spTopWhole, 0));
    for (int n : {2, 3, 4, 5, 6}) marks.SetMark(spTopWhole, 0, n, TMark::Assigned);
    EXPECT_FALSE(marks.AllAssigned(spTopWhole, 0));
    marks.SetMark(spTopWhole, 0, 7, TMark::Assigned);
    EXPECT_TRUE(marks.AllAssigned(spTopWhole, 0));
    EXPECT_FALSE(marks.SideComplete(spTopWhole, 0)) << "the back guide is not done";
    marks.SetAll(spTopWhole, 1, true);
    EXPECT_TRUE(marks.SideComplete(spTopWhole, 0));
    EXPECT_TRUE(marks.SideComplete(spTopWhole, 1));
    EXPECT_FALSE(marks.SideComplete(spTopWhole, 2)) << "the raglan pair is another";
    marks.SetAll(spTopWhole, 2, true);
    marks.SetMark(spTopWhole, 2, 12, TMark::Armed);
    EXPECT_FALSE(marks.AllAssigned(spTopWhole, 2));
    // Marks of other guides and parts stay apart.
    EXPECT_EQ(marks.Mark(spTopSilhouette, 0, 2), TMark::NotAssigned);
    EXPECT_EQ(marks.Mark(spTopWhole, 0, 11), TMark::NotAssigned) << "not a trait of the normal guide";
    marks.SetAll(spTopWhole, 0, false);
    EXPECT_EQ(marks.Mark(spTopWhole, 0, 7), TMark::NotAssigned);
    EXPECT_TRUE(marks.AllAssigned(spTopWhole, 1));
    marks.Clear();
    EXPECT_FALSE(marks.AllAssigned(spTopWhole, 1));
}

TEST(TraitMarks, TheNextTraitIsTheSmallestAboveAndAShownGuideArmsItsHighestArmed) {
    TTraitMarks marks;
    EXPECT_EQ(marks.NextTrait(spTopWhole, 0, 4), 5) << "whatever came before";
    EXPECT_EQ(marks.NextTrait(spTopWhole, 0, 7), 0);
    EXPECT_EQ(marks.NextTrait(spTopWhole, 2, 7), 11);
    EXPECT_EQ(marks.NextTrait(spTopSleeve, 3, 22), 23);
    EXPECT_EQ(marks.NextTrait(spBottomBelt, 1, 0), 41);
    EXPECT_EQ(marks.ArmedTrait(spTopWhole, 0), 0);
    marks.SetMark(spTopWhole, 0, 3, TMark::Armed);
    marks.SetMark(spTopWhole, 0, 6, TMark::Armed);
    EXPECT_EQ(marks.ArmedTrait(spTopWhole, 0), 6);
    EXPECT_EQ(marks.ArmedTrait(spTopWhole, 1), 0);
}

} // namespace
