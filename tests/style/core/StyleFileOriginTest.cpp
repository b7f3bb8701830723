// Style files whose objects lie where the design had them, as the style data
// editor wrote them before, and files whose objects start near the origin,
// as its views now hold them, read alike wherever their objects are taken:
// the combination's composer and its result canvas, the combination
// window's thumbnails, a detail spread along a line, and a style opened as
// a new design.
#include "CombiFixtures.h"
#include "style/core/CombiStyleFiles.h"
#include "style/core/GarmentDetailFiles.h"
#include "style/core/GarmentDetailPlace.h"
#include "style/core/StylePlacing.h"
#include "support/TestSupport.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/objects/VecObjects.h"
#include "vector/core/render/VecStyleCanvas.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using vectest::Box;

// Where a design had the part: every object moved by this much.
constexpr int kDesignX = 900, kDesignY = 700;

combifix::TPart AtDesign(const combifix::TPart& part) {
    combifix::TPart moved = combifix::Clone(part);
    for (auto* side : {&moved.front, &moved.back})
        for (auto& o : *side) vecfile::MoveBy(*o, kDesignX, kDesignY);
    return moved;
}

// A single-line text as the style data editor now takes it in.
std::unique_ptr<TVecData> SingleLineText() {
    auto text = std::make_unique<TVecData>(0);
    text->Kind = 4;
    text->Text = QStringLiteral("Voile");
    text->Count = 5;
    text->Bounds = {20, 40, 80, 16};
    return text;
}

class StyleFileOrigin : public ::testing::Test {
protected:
    testsupport::TScratchDir scratch;
    // The part written to a file and read back as a reader reads it.
    stylefile::TStyleDocument Written(const combifix::TPart& part, const char* name) {
        const QString path = scratch.file(QString::fromLatin1(name));
        EXPECT_TRUE(combifix::WritePart(path, part));
        stylefile::TStyleDocument style;
        EXPECT_EQ(stylefile::ReadStyleFile(path, style), 0u);
        return style;
    }
    void Add(combicompose::TCombiPartList& list, const combifix::TPart& part, bool atDesign, const char* name) {
        combifix::TPart read;
        stylefile::TStyleDocument style = atDesign ? Written(AtDesign(part), name) : Written(part, name);
        read.header = style.header;
        read.front = std::move(style.front);
        read.back = std::move(style.back);
        combifix::Add(list, read, QString::fromLatin1(name));
    }
    // A top of one silhouette (with a single-line text), one sleeve and one
    // collar, each part from a file of either kind.
    combicompose::TCombiParts Top(bool silhouetteAtDesign, bool sleeveAtDesign, bool collarAtDesign) {
        combicompose::TCombiParts parts;
        combifix::TPart silhouette = combifix::Silhouette();
        silhouette.front.push_back(SingleLineText());
        silhouette.header.FrontCount = 2;
        Add(parts.topSilhouettes, silhouette, silhouetteAtDesign, "silhouette.sty");
        Add(parts.sleeves, combifix::Sleeve(), sleeveAtDesign, "sleeve.sty");
        Add(parts.collars, combifix::Collar(), collarAtDesign, "collar.sty");
        return parts;
    }
};

QImage ResultPicture(TVecDataList& objects) {
    QImage picture(300, 420, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    DrawResultCanvas(painter, objects, picture.width(), picture.height(), -1, 0.0);
    return picture;
}

// What a picture shows: the box of its pixels other than white, and their count.
struct TInk {
    QRect box;
    int pixels = 0;
};
TInk InkOf(const QImage& picture) {
    TInk ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) {
                ink.box = ink.box.united(QRect(x, y, 1, 1));
                ++ink.pixels;
            }
    return ink;
}

// The same drawing to a pixel: a box reaching left of or above the origin
// has its edges truncated toward zero, so its width, and with it the fitted
// scale and the centre, may differ by a pixel from the same box further right.
void ExpectAlike(const QImage& got, const QImage& want) {
    const TInk a = InkOf(got), b = InkOf(want);
    ASSERT_GT(b.pixels, 100);
    EXPECT_NEAR(a.box.left(), b.box.left(), 1);
    EXPECT_NEAR(a.box.top(), b.box.top(), 1);
    EXPECT_NEAR(a.box.right(), b.box.right(), 1);
    EXPECT_NEAR(a.box.bottom(), b.box.bottom(), 1);
    EXPECT_NEAR(a.pixels, b.pixels, b.pixels / 50);
}

// The objects of `a` are those of `b` moved by (dx, dy); a single-line
// text by its box, its points (which a style file gives it, all at the
// origin) counting for nothing.
void ExpectSamePoints(const TVecDataList& a, const TVecDataList& b, double dx, double dy) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i]->Kind, b[i]->Kind);
        if (a[i]->Kind == 4) {
            const TVecRect& r = b[i]->Bounds;
            EXPECT_EQ(Box(a[i]->Bounds),
                      Box({r.left + int(dx), r.top + int(dy), r.right + int(dx), r.bottom + int(dy)}));
            continue;
        }
        ASSERT_EQ(a[i]->Points.size(), b[i]->Points.size()) << i;
        for (std::size_t j = 0; j < a[i]->Points.size(); ++j) {
            EXPECT_NEAR(a[i]->Points[j].x, b[i]->Points[j].x + dx, 1e-6) << i << ":" << j;
            EXPECT_NEAR(a[i]->Points[j].y, b[i]->Points[j].y + dy, 1e-6) << i << ":" << j;
        }
    }
}

// The sleeve and the collar are fitted onto the silhouette's traits
// wherever their files put them; the silhouette stays where its file has
// it, and the result canvas fits and centres whatever it is given.
TEST_F(StyleFileOrigin, TheComposerAndTheResultCanvasReadEitherFileAlike) {
    const combicompose::TCombiParts origin = Top(false, false, false);
    struct TCase {
        const char* name;
        bool silhouette, sleeve, collar;
    };
    const TCase cases[] = {
        {"AllAtTheDesignsPlace", true, true, true},
        {"OldSleeveNewSilhouette", false, true, false},
        {"OldSilhouetteNewParts", true, false, false},
    };
    combicompose::TPlanNotes notes;
    const combicompose::TCombiPlan plan = combicompose::TCombiPlan::Top(origin, {}, notes);
    ASSERT_GT(plan.Count(), 0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const combicompose::TCombiParts parts = Top(c.silhouette, c.sleeve, c.collar);
        combicompose::TPlanNotes partsNotes;
        const combicompose::TCombiPlan partsPlan = combicompose::TCombiPlan::Top(parts, {}, partsNotes);
        ASSERT_EQ(partsPlan.Count(), plan.Count());
        for (int n = 1; n <= plan.Count(); ++n) {
            combicompose::TComposedResult want, got;
            ASSERT_TRUE(plan.Compose(origin, n, want));
            ASSERT_TRUE(partsPlan.Compose(parts, n, got));
            const double dx = c.silhouette ? kDesignX : 0, dy = c.silhouette ? kDesignY : 0;
            ExpectSamePoints(got.front, want.front, dx, dy);
            ExpectSamePoints(got.back, want.back, dx, dy);
            SCOPED_TRACE(n);
            ExpectAlike(ResultPicture(got.front), ResultPicture(want.front));
        }
    }

    // The single-line text keeps its box through the composer, so the result
    // opened as a design gets a canvas its size.
    combicompose::TComposedResult result;
    ASSERT_TRUE(plan.Compose(origin, 1, result));
    const auto text =
        std::find_if(result.front.cbegin(), result.front.cend(), [](const auto& o) { return o->Kind == 4; });
    ASSERT_NE(text, result.front.cend());
    EXPECT_EQ(Box((*text)->Bounds), Box(SingleLineText()->Bounds));
    const auto layout = styleplace::OneStyleLayout(result.front);
    ASSERT_TRUE(layout);
    EXPECT_GT(layout->width, 100);
    EXPECT_LT(layout->width, 1000);
    EXPECT_LT(layout->height, 1000);
}

// A single-line text among the objects, as the editor now takes it in: its
// record keeps its box (and no characters), and every reader goes on.
TEST_F(StyleFileOrigin, ThumbnailsDetailsAndNewDesignsReadEitherFileAlike) {
    combifix::TPart part = combifix::Silhouette();
    part.front.push_back(SingleLineText());
    part.header.FrontCount = 2;
    const QString atOrigin = scratch.file(QStringLiteral("origin.sty"));
    const QString atDesign = scratch.file(QStringLiteral("design.sty"));
    ASSERT_TRUE(combifix::WritePart(atOrigin, part));
    ASSERT_TRUE(combifix::WritePart(atDesign, AtDesign(part)));

    // The combination window's thumbnail.
    QImage originThumbnail, designThumbnail;
    std::int32_t version = 0;
    ASSERT_EQ(combi::ReadStyleThumbnail(atOrigin, originThumbnail, version), combi::TStyleRead::Drawn);
    ASSERT_EQ(combi::ReadStyleThumbnail(atDesign, designThumbnail, version), combi::TStyleRead::Drawn);
    EXPECT_TRUE(originThumbnail == designThumbnail);

    // A detail spread along a line on a design: the copies stand on the line's points.
    stylefile::TStyleDocument originDetail, designDetail;
    ASSERT_EQ(garmentdetail::ReadStyleDetail(atOrigin, originDetail), 0u);
    ASSERT_EQ(garmentdetail::ReadStyleDetail(atDesign, designDetail), 0u);
    const auto spread = [](const stylefile::TStyleDocument& detail) {
        TVecRect extent;
        EXPECT_TRUE(garmentdetail::DetailExtent(detail.front, extent));
        return garmentdetail::SpreadCopies(detail.front, extent,
                                           garmentdetail::SpreadPoints({50, 60}, {450, 60}, 150), 10000, 3);
    };
    const TVecDataList originSpread = spread(originDetail), designSpread = spread(designDetail);
    ASSERT_EQ(originSpread.size(), 3u) << "one copy of the outline on each point; texts are not spread";
    ExpectSamePoints(designSpread, originSpread, 0, 0);
    for (std::size_t i = 0; i < originSpread.size(); ++i)
        EXPECT_EQ(Box(designSpread[i]->Bounds), Box(originSpread[i]->Bounds));

    // A style opened as a new design: the canvas and the objects' places on it.
    const auto originLayout = styleplace::OneStyleLayout(originDetail.front);
    const auto designLayout = styleplace::OneStyleLayout(designDetail.front);
    ASSERT_TRUE(originLayout && designLayout);
    EXPECT_EQ(designLayout->width, originLayout->width);
    EXPECT_EQ(designLayout->height, originLayout->height);
    const TVecDataList originPlaced =
        styleplace::PlacedCopies(originDetail.front, 3, 1, originLayout->dx, originLayout->dy);
    const TVecDataList designPlaced =
        styleplace::PlacedCopies(designDetail.front, 3, 1, designLayout->dx, designLayout->dy);
    ExpectSamePoints(designPlaced, originPlaced, 0, 0);
    ASSERT_EQ(originPlaced.size(), 2u);
    EXPECT_EQ(originPlaced[1]->Kind, 4);
}

} // namespace
