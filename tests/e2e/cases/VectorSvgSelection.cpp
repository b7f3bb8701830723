// SVG export inside a selection: with a work area chosen on the design, File
// > Save As .svg writes a document of the work area's size holding only the
// objects that reach into it, moved so that its corner is the origin (after
// the questions whether only the selected area is to be saved and whether
// the design's pixels may be left out).
#include "vector/core/svg/SvgRootSize.h"
#include "CanvasCase.h"

#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecFixtures.h"
#include "vector/core/svg/SvgImport.h"

#include <QFile>

namespace {

class VectorSvgSelection : public e2e::TCanvasCase {};

TEST_F(VectorSvgSelection, OnlyTheObjectsInTheWorkAreaExportMovedToItsCorner) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    TVecDataList& drawn = design->NVector->ObjectList;
    drawn.push_back(vectest::Path(design->WindowNumber, 2, 120.5, 80.25));  // inside
    drawn.push_back(vectest::Path(design->WindowNumber, 2, 20, 200));       // outside
    SelectRectangle(100, 50, 200, 150);
    const QRect area = design->SelectionRegion().boundingRect();
    ASSERT_FALSE(area.isEmpty());

    const QString saved = Scratch("work/selection.svg");
    // Only the selected area is saved, and without the design's pixels: go on both times.
    Messages().answers = {platform::mrOk, platform::mrOk};
    SaveAs(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(svgtest::RootSizeOf(bytes).box, QSizeF(area.size()))
        << bytes.left(400).constData();
    TVecDataList back;
    ASSERT_EQ(ImportSvgDocument(bytes, {}, 1, back).Reader, 1);
    ASSERT_EQ(back.size(), 1u) << "the object outside the work area stays out";
    ASSERT_EQ(back[0]->Points.size(), drawn[0]->Points.size());
    for (std::size_t i = 0; i < back[0]->Points.size(); ++i) {
        EXPECT_NEAR(back[0]->Points[i].x, drawn[0]->Points[i].x - area.left(), 1e-6) << i;
        EXPECT_NEAR(back[0]->Points[i].y, drawn[0]->Points[i].y - area.top(), 1e-6) << i;
    }
}

} // namespace
