// SVG through the File menu: a drawing as another program writes it (groups
// with transforms, paths with arcs, shapes, a text) opened with File > Open
// becomes a new design of the document's size holding its objects; saved
// again with File > Save As .svg it holds the same outlines, and a design's
// own objects exported as SVG read back as they were (plain texts too, and
// those of files our older export wrote).
#include "vector/core/svg/SvgRootSize.h"
#include "Harness.h"
#include "VectorDesign.h"

#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/svg/SvgImport.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgReference.h"
#include "vector/core/objects/VecFixtures.h"
#include "vector/core/objects/VecObjects.h"
#include "vector/core/render/VecRender.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <algorithm>

namespace {

class VectorSvg : public e2e::TProgramTest {
protected:
    // File > Save As of `saved`, after the question about the design's
    // pixels, is refused by a word that names the file and says `why`, and
    // nothing is written.
    void ExpectSaveAsRefused(const QString& saved, const QString& why) {
        WithModal([this] { Menu({"File", "Save As"}); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, saved); });
        ASSERT_TRUE(WaitUntil([&] { return Messages().requests.size() >= 2; }, "the refusal"));
        EXPECT_FALSE(QFileInfo::exists(saved));
        const QString told = Messages().requests.back().text;
        EXPECT_TRUE(told.contains(QFileInfo(saved).fileName())) << qPrintable(told);
        EXPECT_TRUE(told.contains(why)) << qPrintable(told);
    }
};

constexpr const char* kOutsideDrawing =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<!-- drawn elsewhere -->\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"160\" viewBox=\"0 0 240 160\">\n"
    "  <g id=\"layer1\" transform=\"translate(20,10)\" style=\"fill:none;stroke:#1a2b3c;stroke-width:2\">\n"
    "    <path d=\"M 0,0 A 20,20 0 0 1 40,0 L 40,30 Z\"/>\n"
    "    <g transform=\"scale(2)\"><rect x=\"50\" y=\"5\" width=\"10\" height=\"10\" style=\"fill:#ff0000\"/></g>\n"
    "  </g>\n"
    "  <circle cx=\"200\" cy=\"120\" r=\"15\" fill=\"#00F\"/>\n"
    "  <text x=\"30\" y=\"140\" font-family=\"DejaVu Sans\" font-size=\"14\" fill=\"#333333\">Tartan</text>\n"
    "</svg>\n";

TEST_F(VectorSvg, AnOutsideDrawingOpensAsObjectsAndSavesAgainAsTheSameOutlines) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* opened = OpenByMenu(ScratchFile("work/outside.svg", kOutsideDrawing));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Bitmap()->Width, 240);
    EXPECT_EQ(opened->Bitmap()->Height, 160);
    const TVecDataList& read = opened->NVector->ObjectList;
    ASSERT_EQ(read.size(), 4u);
    // The arc's half circle from (20, 10) to (60, 10) bulges up to y = -10.
    const TVecData& arc = *read[0];
    EXPECT_EQ(arc.Points.front(), tagDPOINT(20, 10));
    EXPECT_EQ(arc.Bounds.top, -10);
    EXPECT_TRUE(arc.Closed);
    EXPECT_FALSE(arc.Fill);
    EXPECT_EQ(arc.PenColor, 0x3C2B1Au);
    EXPECT_EQ(arc.PenWidth, 2);
    EXPECT_EQ(read[1]->Bounds, (TVecRect{120, 20, 140, 40}));  // scaled inside the translated group
    EXPECT_EQ(read[1]->FillColor, 0x0000FFu);
    EXPECT_EQ(read[1]->PenWidth, 4);
    EXPECT_EQ(read[2]->FillColor, 0xFF0000u);
    EXPECT_EQ(read[3]->Kind, 4);
    EXPECT_EQ(read[3]->Text, QStringLiteral("Tartan"));
    for (const auto& o : read) EXPECT_TRUE(o->BelongsTo(opened->WindowNumber));

    const QString saved = Scratch("work/again.svg");
    SaveAs(saved);
    ASSERT_TRUE(QFileInfo::exists(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(svgtest::RootSizeOf(bytes).box, QSizeF(240, 160));
    EXPECT_TRUE(bytes.endsWith("</svg>"));
    TVecDataList again;
    ASSERT_EQ(ImportSvgDocument(bytes, {}, 1, again).Reader, 1);
    ASSERT_EQ(again.size(), read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again[i]->Kind, read[i]->Kind);
        EXPECT_EQ(again[i]->Points, read[i]->Points);
        EXPECT_EQ(again[i]->Bounds, read[i]->Bounds);
        EXPECT_EQ(again[i]->Fill, read[i]->Fill);
        EXPECT_EQ(again[i]->PenColor, read[i]->PenColor);
        EXPECT_EQ(again[i]->Text, read[i]->Text);
    }
}

TEST_F(VectorSvg, ADesignsObjectsExportAsSvgInsideItsWorkArea) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    TVecDataList& drawn = design->NVector->ObjectList;
    drawn.push_back(vectest::RichPath(design->WindowNumber));
    drawn.back()->Closed = false;  // a closed outline whose ends differ gains SVG's closing segment
    drawn.push_back(vectest::PlainText(design->WindowNumber, QStringLiteral("Seersucker & twill")));
    drawn.back()->Bounds = {60, 70, 140, 90};
    drawn.push_back(vectest::RichPath(design->WindowNumber + 1));  // another window's: not written

    const QString saved = Scratch("work/drawing.svg");
    // The document holds the objects without the pattern's pixels: agreed to.
    Messages().answers = {platform::mrOk};
    SaveAs(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- Generator: Drapesmith 4.0"));
    EXPECT_EQ(svgtest::RootSizeOf(bytes).box, QSizeF(320, 240));
    EXPECT_TRUE(bytes.contains("Seersucker &amp; twill"));
    TVecDataList back;
    ASSERT_EQ(ImportSvgDocument(bytes, {}, 1, back).Reader, 1);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->Points, drawn[0]->Points);
    EXPECT_EQ(back[0]->PatternFill, drawn[0]->PatternFill);
    EXPECT_EQ(back[1]->Text, drawn[1]->Text);
}

// Save As .svg states the design's size in millimetres at its resolution
// (a viewer at that resolution draws it a dot a pixel) with a viewBox of its
// dots; File > Open makes a design of the same dots and resolution again,
// its objects where they were, a plain text of lines and tabs as it was.
TEST_F(VectorSvg, ASavedDrawingOpensAgainAtItsDotsAndResolution) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    ASSERT_EQ(int(design->CanvasInfor.DPI), 100);
    TVecDataList& drawn = design->NVector->ObjectList;
    drawn.push_back(vectest::RichPath(design->WindowNumber));
    drawn.back()->Closed = false;
    drawn.push_back(vectest::PlainText(design->WindowNumber, QStringLiteral("Warp\tWeft\nSelvedge")));
    drawn.back()->Bounds = {60, 70, 140, 90};
    const QString saved = Scratch("work/sized.svg");
    Messages().answers = {platform::mrOk};
    SaveAs(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const svgtest::TRootSize size = svgtest::RootSizeOf(bytes);
    ASSERT_TRUE(size.inMillimetres) << bytes.left(400).constData();
    EXPECT_NEAR(size.widthMm, 320 * 25.4 / 100, 1e-3);
    EXPECT_NEAR(size.heightMm, 240 * 25.4 / 100, 1e-3);
    EXPECT_EQ(svgtest::RsvgRender(bytes, 100).size(), QSize(320, 240));
    TMainImageForm* again = OpenByMenu(saved);
    ASSERT_TRUE(again && again != design);
    EXPECT_EQ(again->Bitmap()->Width, 320);
    EXPECT_EQ(again->Bitmap()->Height, 240);
    EXPECT_EQ(int(again->CanvasInfor.DPI), 100);
    const TVecDataList& back = again->NVector->ObjectList;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->Points, drawn[0]->Points);
    EXPECT_EQ(back[1]->Text, drawn[1]->Text);
    EXPECT_EQ(back[1]->Bounds.left, drawn[1]->Bounds.left);
}

// A design wider than 30,000 dots (File > New, 635 cm at 160 dpi: 40,000
// dots) saved with Save As .svg opens again at its dots and resolution, an
// object near its right edge where it was: a design may be 100,000 dots a side.
TEST_F(VectorSvg, ADesignOfMoreThan30000DotsOpensAgainAtItsSize) {
    Start();
    TMainImageForm* before = ActiveDesign();
    WithModal([this] { Menu({"File", "FNewCanvasFullItem"}); },
              [this](QWidget* dialog) {
                  auto* dpi = dialog->findChild<QSpinBox*>(QStringLiteral("seDPI"));
                  ASSERT_NE(dpi, nullptr);
                  dpi->setValue(160);
                  TypeOwnCanvasSize(dialog, QStringLiteral("635"), QStringLiteral("1"));
                  ClickChild(dialog, QStringLiteral("BtnOK"));
              });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() != before; }, "the wide design"));
    TMainImageForm* design = ActiveDesign();
    const int width = design->Bitmap()->Width, height = design->Bitmap()->Height;
    ASSERT_EQ(width, 40000);
    ASSERT_EQ(int(design->CanvasInfor.DPI), 160);
    TVecDataList& drawn = design->NVector->ObjectList;
    drawn.push_back(vectest::RichPath(design->WindowNumber));
    drawn.back()->Closed = false;
    drawn.back()->Move(width - 200, 0);
    const QString saved = Scratch("work/wide.svg");
    Messages().answers = {platform::mrOk};
    SaveAs(saved);
    TMainImageForm* again = OpenByMenu(saved);
    ASSERT_TRUE(again && again != design);
    EXPECT_EQ(again->Bitmap()->Width, width);
    EXPECT_EQ(again->Bitmap()->Height, height);
    EXPECT_EQ(int(again->CanvasInfor.DPI), 160);
    const TVecDataList& back = again->NVector->ObjectList;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->Points, drawn[0]->Points);
}

// A motif whose copies are texts goes out through Save As .svg with its texts
// placed at each station, and comes back by File > Open as the motif with its
// text, not as loose texts.
TEST_F(VectorSvg, AMotifsTextsGoOutAtEachStationAndComeBackAsTheMotifsOwn) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    // Down the page, two stations.
    auto motif = std::make_unique<TVecData>(design->WindowNumber);
    motif->Kind = 1;
    motif->Count = 1;
    motif->Points = {{120, 40}, {120, 90}, {120, 140}, {120, 190}};
    motif->PointFlags.assign(std::size_t(TVecData::FlagBytes(4)), 0);
    motif->PenWidth = 2;
    motif->CalcBoundRect();
    motif->IsMotive = true;
    motif->MotiveMode = 1;
    motif->MotiveCount = 2;
    motif->MotiveProportion = 0.75;
    motif->Children = std::make_unique<TVecDataList>();
    motif->Children->push_back(vectest::PlainText(design->WindowNumber, QStringLiteral("HIH")));
    const TVecData& text = *motif->Children->front();
    motif->MotiveCentreX = (text.Bounds.left + text.Bounds.right) / 2.0;
    motif->MotiveCentreY = (text.Bounds.top + text.Bounds.bottom) / 2.0;
    design->NVector->ObjectList.push_back(std::move(motif));

    const QString saved = Scratch("work/motif.svg");
    // The document holds the objects without the pattern's pixels: agreed to.
    Messages().answers = {platform::mrOk};
    SaveAs(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The copy's text written once, and placed at each station.
    const QByteArray placed = bytes.mid(bytes.indexOf("</warpin_pattern>"));
    EXPECT_EQ(placed.count("<text"), 1);
    EXPECT_EQ(placed.count("HIH"), 1);
    EXPECT_EQ(placed.count("<use xlink:href=\"#motive0_copy\""), 2) << "a copy at each station";

    TMainImageForm* opened = OpenByMenu(saved);
    ASSERT_NE(opened, nullptr);
    const TVecDataList& back = opened->NVector->ObjectList;
    ASSERT_EQ(back.size(), 1u) << "the placed texts came in as objects of their own";
    EXPECT_TRUE(back[0]->IsMotive);
    ASSERT_TRUE(back[0]->Children);
    ASSERT_EQ(back[0]->Children->size(), 1u);
    const TVecData& child = *back[0]->Children->front();
    EXPECT_EQ(child.Kind, 4);
    EXPECT_EQ(child.Text, QStringLiteral("HIH"));
    EXPECT_EQ(std::pair(child.Bounds.left, child.Bounds.top), std::pair(text.Bounds.left, text.Bounds.top));
}

// Two motifs whose outlines reach far lay the most copies each: Save As .svg
// writes their copy once and places it at every station on the design (the
// copies far beyond show nowhere), so the document is saved (not refused
// for its size) and opens again as the two motifs.
TEST_F(VectorSvg, MotifsLaidAtTheMostStationsAreSavedAndOpenAgain) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    constexpr int kParts = 6;
    for (int m = 0; m < 2; ++m) {
        auto motif = std::make_unique<TVecData>(design->WindowNumber);
        motif->Kind = 1;
        motif->Count = 1;
        motif->Points = {{10.0 + m, 10}, {10.0 + m, 1e6}, {20.0 + m, 2e6}, {20.0 + m, 3407872}};
        motif->PointFlags.assign(std::size_t(TVecData::FlagBytes(4)), 0);
        motif->CalcBoundRect();
        motif->IsMotive = true;
        motif->MotiveMode = 1;
        motif->MotiveCount = 1 << 16;  // the most copies a motif lays
        motif->MotiveProportion = 1;
        motif->MotiveCentreX = 6;
        motif->MotiveCentreY = 4;
        motif->Children = std::make_unique<TVecDataList>();
        for (int c = 0; c < kParts; ++c) {
            auto part = std::make_unique<TVecData>(design->WindowNumber);
            part->Kind = 1;
            part->Count = 2;
            for (int i = 0; i < 7; ++i) part->Points.push_back({1.0 + c + 1.25 * i, 2.0 + 0.5 * i});
            part->PointFlags.assign(std::size_t(TVecData::FlagBytes(7)), 0);
            part->CalcBoundRect();
            motif->Children->push_back(std::move(part));
        }
        design->NVector->ObjectList.push_back(std::move(motif));
    }
    const QString saved = Scratch("work/motifs.svg");
    Messages().answers = {platform::mrOk};  // the document holds the objects without the pattern's pixels
    SaveAs(saved);
    ASSERT_TRUE(QFileInfo::exists(saved)) << "the save was refused";
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A copy at each station the design shows (the copies are a few pixels
    // across; the stations beyond lie thousands of pixels down).
    const int height = design->Bitmap()->Height;
    for (int m = 0; m < 2; ++m) {
        TBezierPointList flatten;
        const std::vector<TMotifStation> stations = MotifStations(*design->NVector->ObjectList[std::size_t(m)], flatten);
        ASSERT_EQ(stations.size(), std::size_t(1 << 16));
        const auto onTheDesign = std::count_if(stations.begin(), stations.end(),
                                               [&](const TMotifStation& s) { return s.at.y() < height + 50; });
        const QByteArray use = "<use xlink:href=\"#motive" + QByteArray::number(m) + "_copy\"";
        EXPECT_EQ(bytes.count(use), onTheDesign) << use.constData();
    }
    EXPECT_LT(bytes.size(), 1 << 20);

    TMainImageForm* opened = OpenByMenu(saved);
    ASSERT_NE(opened, nullptr);
    const TVecDataList& back = opened->NVector->ObjectList;
    ASSERT_EQ(back.size(), 2u) << "the placed copies came in as objects of their own";
    for (const auto& motif : back) {
        EXPECT_TRUE(motif->IsMotive);
        ASSERT_TRUE(motif->Children);
        EXPECT_EQ(motif->Children->size(), std::size_t(kParts));
    }
}

namespace {

// A motif laying `copies` copies of a small path along a zigzag of 80
// strokes across the design (320 x 240): every copy lies on the design.
std::unique_ptr<TVecData> ZigzagMotif(std::int32_t window, int m, int copies) {
    auto motif = std::make_unique<TVecData>(window);
    motif->Kind = 1;
    motif->Count = 80;
    for (int i = 0; i < 80; ++i) {
        const tagDPOINT a{10.0 + (i % 2) * 300, 10.0 + m * 0.5 + i * 2.5},
            b{10.0 + ((i + 1) % 2) * 300, 12.5 + m * 0.5 + i * 2.5};
        if (i == 0) motif->Points.push_back(a);
        motif->Points.push_back({a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3});
        motif->Points.push_back({a.x + (b.x - a.x) * 2 / 3, a.y + (b.y - a.y) * 2 / 3});
        motif->Points.push_back(b);
    }
    motif->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(motif->Points.size()))), 0);
    motif->CalcBoundRect();
    motif->IsMotive = true;
    motif->MotiveMode = 1;
    motif->MotiveCount = copies;
    motif->MotiveProportion = 1;
    motif->MotiveCentreX = 2;
    motif->MotiveCentreY = 2;
    motif->Children = std::make_unique<TVecDataList>();
    auto part = std::make_unique<TVecData>(window);
    part->Kind = 1;
    part->Count = 1;
    part->Points = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    part->PointFlags.assign(1, 0);
    part->CalcBoundRect();
    motif->Children->push_back(std::move(part));
    return motif;
}

} // namespace

// Save As .svg of a design whose 24 motifs lay their copies all over it:
// with more copies than an SVG document holds, the save is refused at once
// with its reason and nothing is written; with fewer, the document is
// written, a use a copy, and File > Open brings back the 24 motifs.
TEST_F(VectorSvg, MotifsOfMoreCopiesThanADocumentHoldsAreRefusedWithTheReasonAndFewerSaved) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    constexpr int kMotifs = 24;
    for (const int copies : {20000, 5000, 500}) {
        SCOPED_TRACE(copies);
        TVecDataList& objects = design->NVector->ObjectList;
        objects.clear();
        for (int m = 0; m < kMotifs; ++m) objects.push_back(ZigzagMotif(design->WindowNumber, m, copies));
        const QString saved = Scratch(QStringLiteral("work/motifs-%1.svg").arg(copies));
        Messages().requests.clear();
        // The document holds the objects without the pattern's pixels: agreed to.
        Messages().answers = {platform::mrOk};
        // The most a document holds: what our open reads back within a second.
        const bool tooMany = std::int64_t(kMotifs) * copies > 100'000;
        if (tooMany) {
            ExpectSaveAsRefused(saved, QStringLiteral("more than 100,000 copies"));
            continue;
        }
        SaveAs(saved);
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the save was refused";
        EXPECT_EQ(file.readAll().count("<use "), kMotifs * copies);
        TMainImageForm* opened = OpenByMenu(saved);
        ASSERT_NE(opened, nullptr);
        const TVecDataList& back = opened->NVector->ObjectList;
        ASSERT_EQ(back.size(), std::size_t(kMotifs));
        for (const auto& motif : back) {
            EXPECT_TRUE(motif->IsMotive);
            EXPECT_EQ(motif->MotiveCount, copies);
        }
    }
}

// A design holding a path of more segments than an SVG document our open
// reads again quickly (550,000: some 60 MB that took seconds to open) is
// refused by Save As .svg, saying why, and nothing is written; one of the
// most segments a document holds is saved, and File > Open gives it back.
TEST_F(VectorSvg, APathOfMoreSegmentsThanADocumentHoldsIsRefusedAndOneOfTheMostOpensAgain) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const std::int64_t most = svglimits::kMaxDocumentWeight - svglimits::kElementWeight;
    for (const std::int64_t segments : {std::int64_t(550'000), most}) {
        SCOPED_TRACE(segments);
        TVecDataList stored;
        stored.push_back(vectest::RandomPath(1, segments));
        const QString design = Scratch(QStringLiteral("work/long-%1.tfc").arg(segments));
        ASSERT_TRUE(WriteDesignWithObjects(design, stored));
        TMainImageForm* opened = OpenByMenu(design);
        ASSERT_NE(opened, nullptr);
        ASSERT_EQ(opened->NVector->ObjectList.size(), 1u);
        const QString saved = Scratch(QStringLiteral("work/long-%1.svg").arg(segments));
        Messages().requests.clear();
        Messages().answers = {platform::mrOk};  // the document holds the objects without the pattern's pixels
        if (segments > most) {
            ExpectSaveAsRefused(saved, QStringLiteral("at most 250,000 path segments"));
            continue;
        }
        SaveAs(saved);
        TMainImageForm* again = OpenByMenu(saved);
        ASSERT_TRUE(again && again != opened) << "the document did not open";
        ASSERT_EQ(again->NVector->ObjectList.size(), 1u);
        EXPECT_EQ(again->NVector->ObjectList[0]->Points, stored[0]->Points);
    }
}

// Plain texts saved with File > Save As .svg stand on their baseline in the
// file and open again with File > Open exactly where they were, level and
// turned; a file our older export wrote, which held each text's top as its
// y, opens as it always did.
TEST_F(VectorSvg, PlainTextsOpenAgainWhereTheyWereAndOlderFilesOfOursAsBefore) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    TVecDataList& drawn = design->NVector->ObjectList;
    const std::int32_t escapements[] = {0, 900, -450};
    for (std::size_t i = 0; i < std::size(escapements); ++i) {
        drawn.push_back(vectest::PlainText(design->WindowNumber, QStringLiteral("Jersey")));
        drawn.back()->Font = vectest::Font("DejaVu Sans", 30);
        drawn.back()->Font.lfEscapement = escapements[i];
        drawn.back()->Bounds = {40 + 90 * int(i), 80, 140 + 90 * int(i), 110};
    }
    const QString saved = Scratch("work/texts.svg");
    Messages().answers = {platform::mrOk};  // the document holds the objects without the pattern's pixels
    SaveAs(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The descent of DejaVu Sans at 30 dots is 7: the level text's baseline.
    EXPECT_TRUE(bytes.contains("<text x=\"40\" y=\"73\" dominant-baseline=\"alphabetic\"")) << bytes.toStdString();
    TMainImageForm* opened = OpenByMenu(saved);
    ASSERT_NE(opened, nullptr);
    const TVecDataList& back = opened->NVector->ObjectList;
    ASSERT_EQ(back.size(), drawn.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i]->Kind, 4);
        EXPECT_EQ(back[i]->Text, drawn[i]->Text);
        EXPECT_EQ(back[i]->Font.lfHeight, 30);
        EXPECT_EQ(back[i]->Font.lfEscapement, escapements[i]);
        EXPECT_EQ(std::pair(back[i]->Bounds.left, back[i]->Bounds.top), std::pair(drawn[i]->Bounds.left, 80));
    }

    // As the older export wrote a level and a turned text.
    const QByteArray older =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- Generator: Drapesmith 4.0, SVG Export Plug-In . SVG Version: 1.2 Build 100 -->\n"
        "<!DOCTYPE svg PUBLIC \"-//3C//DTD SVG 1.0//EN//\"\n\t\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
        "<svg width=\"320px\" height=\"240px\" viewBox=\"0 0 320 240\" version=\"1.1\"\n"
        "\txmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" xml:space=\"default\">\n"
        "\t<text x=\"40\" y=\"80\" font-family=\"DejaVu Sans\" font-size=\"30\" fill=\"#000000\">\n\t\tJersey\n\t</text>\n"
        "\t<g transform=\"translate(130, 80)\">\n\t\t<g transform=\"rotate(-90)\">\n\t\t\t<text x=\"0\" y=\"0\" "
        "font-family=\"DejaVu Sans\" font-size=\"30\" fill=\"#000000\">\n\t\t\t\tJersey\n\t\t\t</text>\n\t\t</g>\n\t</g>\n"
        "</svg>";
    TMainImageForm* old = OpenByMenu(ScratchFile("work/older.svg", older));
    ASSERT_NE(old, nullptr);
    const TVecDataList& read = old->NVector->ObjectList;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(std::pair(read[0]->Bounds.left, read[0]->Bounds.top), std::pair(40, 80));
    EXPECT_EQ(std::pair(read[1]->Bounds.left, read[1]->Bounds.top), std::pair(130, 80));
    EXPECT_EQ(read[1]->Font.lfEscapement, 900);
}

} // namespace
