// A .jqd picture taken into a design's palette: colours found among those in
// use or added after them, pixels renumbered, a full palette refused whole.
#include "textile/core/JacquardFile.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(JacquardPictureMap, ColoursFoundOrAddedAndAFullPaletteRefused) {
    TPalette design;
    design.SetNormal(2, 200, 0, 0);
    design.SetNormal(3, 0, 200, 0);
    design.SetUseColor(3);
    TPalette file;
    file.SetNormal(2, 0, 200, 0);  // the design's entry 3
    file.SetNormal(5, 0, 0, 200);  // new to the design
    file.SetNormal(9, 9, 9, 9);    // not in the picture
    TUnionBitmap picture;
    ASSERT_TRUE(picture.Create(3, 1, 8, nullptr));
    picture.SetPixel(0, 0, 0);
    picture.SetPixel(1, 0, 2);
    picture.SetPixel(2, 0, 5);
    std::uint32_t error = 0;
    ASSERT_TRUE(MapJacquardPicture(picture, file, design, error));
    EXPECT_EQ(picture.GetPixel(0, 0), 0u) << "index 0 keeps its purpose";
    EXPECT_EQ(picture.GetPixel(1, 0), 3u);
    EXPECT_EQ(picture.GetPixel(2, 0), 4u);
    EXPECT_EQ(design.GetUseColor(), 4);
    EXPECT_EQ(design.GetColor(4) & 0xFFFFFF, file.GetColor(5) & 0xFFFFFF);
    EXPECT_EQ(design.GetColor(2) & 0xFFFFFF, 200u) << "the design's own colours stay";

    TPalette crowded;
    crowded.SetUseColor(251);
    const TPalette before = crowded;
    picture.SetPixel(2, 0, 5);
    EXPECT_FALSE(MapJacquardPicture(picture, file, crowded, error));
    EXPECT_EQ(error, 0xC0000001u);
    EXPECT_EQ(crowded.GetUseColor(), before.GetUseColor());
}

} // namespace
