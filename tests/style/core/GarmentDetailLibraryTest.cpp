// The garment detail library: its folder tables, the source list of a root,
// the scan of a source, the settings fallback, the mirror and spread of a
// placement, and a saved detail read back.
#include "style/core/GarmentDetailFiles.h"
#include "style/core/GarmentDetailLibrary.h"
#include "style/core/GarmentDetailPlace.h"

#include "colour/core/Palette.h"
#include "controls/core/ImageViewState.h"
#include "controls/core/LayerStack.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/files/VecRecordFormat.h"
#include "image/window/core/DesignReader.h"
#include "image/window/core/DesignWriter.h"
#include "image/UnionBitmap.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace garmentdetail;

namespace libtest {

// Makes an empty file together with its missing parent folders. A failed ASSERT returns from this
// helper alone, so the calling test is marked failed but runs on.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Builds a path of one curve segment: a, two control points, b. The control points are the other
// two corners of the box spanned by a and b, so the curve stays inside that box. From (100, 10) to
// (300, 50) they are (100, 50) and (300, 10), and the bounds are exactly the two end points.
std::unique_ptr<TVecData> Line(int window, tagDPOINT a, tagDPOINT b, double pen = 0) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = 1;
    o->Points = {a, {a.x, b.y}, {b.x, a.y}, b};
    o->PointFlags.assign(1, 0);
    o->PenWidth = pen;
    // The bounds come from the points, so they are worked out after the points are set.
    o->CalcBoundRect();
    return o;
}

} // namespace libtest

using namespace libtest;

TEST(GarmentDetailTables, CodesAndPartNumbersNameTheirFolders) {
    EXPECT_EQ(GarmentKindFolder(1), QStringLiteral("coat"));
    EXPECT_EQ(GarmentKindFolder(9), QStringLiteral("onepiece"));
    EXPECT_EQ(GarmentKindFolder(13), QStringLiteral("rompers"));
    EXPECT_EQ(GarmentKindFolder(100), QStringLiteral("acc"));
    // These codes lie just outside the valid ones, 1 to 13 and 100, and must give an empty name
    // rather than a neighbour's folder.
    for (int none : {0, 14, 99, 101, -1}) EXPECT_TRUE(GarmentKindFolder(none).isEmpty()) << none;
    EXPECT_EQ(PartFolderName(1), QStringLiteral("sleeve"));
    EXPECT_EQ(PartFolderName(6), QStringLiteral("belt"));
    EXPECT_EQ(PartFolderName(7), QStringLiteral("etc"));
    for (int none : {0, 8, 9}) EXPECT_TRUE(PartFolderName(none).isEmpty()) << none;
    // Kind and part names are compared without regard to case. The accessory kind refuses even a
    // collar, and a garment kind refuses a part such as pocket that has no fit.
    EXPECT_TRUE(IsFitPart(QStringLiteral("coat"), QStringLiteral("Sleeve")));
    EXPECT_TRUE(IsFitPart(QStringLiteral("skirt"), QStringLiteral("BELT")));
    EXPECT_FALSE(IsFitPart(QStringLiteral("ACC"), QStringLiteral("collar")));
    EXPECT_FALSE(IsFitPart(QStringLiteral("coat"), QStringLiteral("pocket")));
    EXPECT_TRUE(IsStyleDetail(QStringLiteral("a.sty")));
    EXPECT_FALSE(IsStyleDetail(QStringLiteral("a.STY"))) << "read as a design, which refuses it";
}

TEST(GarmentDetailLibraryScan, OnlyStyleAndDesignFilesDirectlyInPartFoldersAreDetails) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("detail"));
    // The scan takes files exactly two folders below the source. top.sty and coat/loose.sty lie
    // too high and deeper/e.sty too low, while a.tex and notes.txt have the wrong ending. The
    // ending itself may be in capitals, as in D.TFC.
    for (const char* f : {"coat/sleeve/a.tex", "coat/sleeve/b.sty", "coat/sleeve/c.tfc", "coat/sleeve/D.TFC",
                          "coat/sleeve/notes.txt", "coat/sleeve/deeper/e.sty", "coat/loose.sty", "top.sty",
                          "coat/collar/f.sty", "skirt/belt/g.tfc"})
        Touch(QDir(source).filePath(QLatin1String(f)));
    TDetailLibrary library;
    library.Scan(source);
    ASSERT_EQ(library.Kinds.size(), 2u);
    EXPECT_EQ(library.Kinds[0].Name, QStringLiteral("coat"));
    ASSERT_EQ(library.Kinds[0].Parts.size(), 2u);
    // Parts are sorted by name, so collar is 0 and sleeve is 1, although the sleeve files were
    // created first.
    const TDetailPart& sleeve = library.Kinds[0].Parts[1];
    EXPECT_EQ(sleeve.Name, QStringLiteral("sleeve"));
    // A part's Path is relative to the source and leaves out its own name; FolderOf joins source,
    // Path and Name into the full folder.
    EXPECT_EQ(sleeve.Path, QStringLiteral("coat"));
    QStringList names;
    for (const auto& f : sleeve.Files) names << f.FileName;
    // The order is by character code, which puts the capital D before the small b. Files[1] below
    // relies on it to be b.sty.
    EXPECT_EQ(names, (QStringList{QStringLiteral("D.TFC"), QStringLiteral("b.sty"), QStringLiteral("c.tfc")}));
    EXPECT_EQ(library.PathOf(sleeve.Files[1]), QDir(source).filePath(QStringLiteral("coat/sleeve/b.sty")));
    EXPECT_EQ(library.FolderOf(sleeve), QDir(source).filePath(QStringLiteral("coat/sleeve")));
    // The lookup ignores case and returns a position in the list, or -1 when nothing matches or
    // the list is empty.
    EXPECT_EQ(FindFolder({QStringLiteral("collar"), QStringLiteral("Sleeve")}, QStringLiteral("SLEEVE")), 1);
    EXPECT_EQ(FindFolder({}, QStringLiteral("x")), -1);
}

TEST(GarmentDetailSources, TheBinFolderListsDetailFirstAndHidesItsOtherLibraries) {
    QTemporaryDir dir;
    for (const char* f : {"Style", "Texture", "GuideImage", "Detail", ".hidden", "stisample", "Drapesmith"})
        QDir(dir.path()).mkpath(QLatin1String(f));
    Touch(dir.filePath(QStringLiteral("plain-file")));
    // The second argument is the bin folder. When it equals the root, the program's own folders
    // drop out and Detail and Texture remain.
    EXPECT_EQ(SourceFolders(dir.path(), dir.path()), (QStringList{QStringLiteral("Detail"), QStringLiteral("Texture")}));
    // Under any other root those names are ordinary sources. Of the seven folders only .hidden is
    // left out, and plain-file does not count because it is no folder, which makes six.
    EXPECT_EQ(SourceFolders(dir.path(), QStringLiteral("/elsewhere")).size(), 6);
}

TEST(GarmentDetailSettings, AGoneRootFallsBackToBinAndAGoneSourceToNone) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Style.ini"));
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin + QStringLiteral("/mine"));
    // This root is never created, so reading the settings has to fall back to bin, where the
    // folder mine does exist.
    WriteDetailRoot(ini, dir.filePath(QStringLiteral("gone")));
    WriteDetailDirectory(ini, QStringLiteral("mine"));
    TDetailSettings s = ReadDetailSettings(ini, bin);
    EXPECT_EQ(s.RootPath, bin);
    EXPECT_EQ(s.Directory, QStringLiteral("mine")) << "the source exists under the new root";
    // The fallback is also written back to the settings file, so a later read starts from the
    // corrected root.
    EXPECT_EQ(platform::TIniFile(ini).ReadString(QStringLiteral("CombiDetail"), QStringLiteral("RootPath"), {}), bin);
    WriteDetailDirectory(ini, QStringLiteral("vanished"));
    s = ReadDetailSettings(ini, bin);
    EXPECT_TRUE(s.Directory.isEmpty());
    // The default x would come back if the key were absent, so an empty result shows that the
    // cleared directory was stored.
    EXPECT_TRUE(platform::TIniFile(ini).ReadString(QStringLiteral("CombiDetail"), QStringLiteral("Directory"),
                                                   QStringLiteral("x")).isEmpty());
}

TEST(GarmentDetailPlacement, MirrorFlipsPathsInsideTheExtentAndLeavesTextBoxes) {
    TVecDataList objects;
    // The first path alone sets the extent: the second path and the box lie inside it, so the
    // expected mirror axis depends on this one object.
    objects.push_back(Line(1, {100, 10}, {300, 50}));
    objects.push_back(Line(1, {120, 20}, {150, 30}));
    auto box = std::make_unique<TVecData>(1);
    box->Kind = 5;
    box->Points = {{110, 10}, {130, 10}, {130, 20}, {110, 20}, {110, 10}};
    box->Bounds = {110, 10, 130, 20};
    objects.push_back(std::move(box));
    TVecRect extent;
    ASSERT_TRUE(DetailExtent(objects, extent));
    EXPECT_EQ(extent, (TVecRect{100, 10, 300, 50}));
    // Mirroring maps x to left + right - x, here 400 - x: 120 becomes 280 and 150 becomes 250. The
    // path now runs from right to left, yet its bounds must keep left below right, so they are 250
    // to 280. The y values do not change.
    MirrorInExtent(objects, extent);
    // 120 is 20 right of the extent's left: mirrored 20 left of its right.
    EXPECT_DOUBLE_EQ(objects[1]->Points[0].x, 280.0);
    EXPECT_DOUBLE_EQ(objects[1]->Points[3].x, 250.0);
    EXPECT_EQ(objects[1]->Bounds, (TVecRect{250, 20, 280, 30}));
    // The Kind 5 box keeps both points and bounds. With the formula for paths its left corner
    // would have gone from 110 to 290.
    EXPECT_DOUBLE_EQ(objects[2]->Points[0].x, 110.0);
    EXPECT_EQ(objects[2]->Bounds, (TVecRect{110, 10, 130, 20}));
}

TEST(GarmentDetailSpread, CopiesStandEveryStepAlongTheLineAndNeverPastItsEnd) {
    struct Case { tagDPOINT end; double step; std::vector<tagDPOINT> expected; };
    // A copy stands at the start even if the line is shorter than a step, and none stands exactly
    // on the end: length 40 with step 40 gives one point. The slanted line is 100 long with
    // direction (0.6, 0.8), so a step of 40 moves by (24, 32); the third step, at 120, would pass
    // the end.
    const Case cases[] = {
        {{100, 0}, 40, {{0, 0}, {40, 0}, {80, 0}}},
        {{40, 0}, 40, {{0, 0}}},
        {{0, -30}, 40, {{0, 0}}},
        {{60, 80}, 40, {{0, 0}, {24, 32}, {48, 64}}},
        {{0, 81}, 40, {{0, 0}, {0, 40}, {0, 80}}},
    };
    for (const Case& c : cases) {
        const auto points = SpreadPoints({0, 0}, c.end, c.step);
        ASSERT_EQ(points.size(), c.expected.size()) << c.end.x << "," << c.end.y;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Slanted points come from a division by the length, so they are compared with a
            // tolerance.
            EXPECT_NEAR(points[i].x, c.expected[i].x, 1e-9);
            EXPECT_NEAR(points[i].y, c.expected[i].y, 1e-9);
        }
    }
}

TEST(GarmentDetailSpread, EveryCopyOfARowIsInOneGroupCentredOnItsPoint) {
    TVecDataList objects;
    objects.push_back(Line(0, {0, 0}, {10, 10}));
    objects.push_back(Line(0, {10, 10}, {20, 20}));
    auto text = std::make_unique<TVecData>(0);
    // The Kind 4 object has no copies: five points times the two paths give the ten expected
    // below, not fifteen.
    text->Kind = 4;
    objects.push_back(std::move(text));
    const std::vector<tagDPOINT> at{{100, 100}, {140, 100}, {180, 100}, {220, 100}, {260, 100}};
    // The extent's centre (10, 10) goes onto each point. Copies are listed point by point, with
    // the objects in their order inside a point.
    const TVecDataList copies = SpreadCopies(objects, {0, 0, 20, 20}, at, 70000, 3);
    ASSERT_EQ(copies.size(), 10u);
    for (const auto& c : copies) {
        EXPECT_EQ(c->GroupNumber, 70000);
        EXPECT_EQ(c->WindowNumber, 3);
    }
    // The first point moves the objects by 100 - 10 = 90, so x 0 becomes 90. The tenth copy is the
    // second path at the last point: 260 - 10 = 250, and its end x of 20 becomes 270.
    EXPECT_DOUBLE_EQ(copies[0]->Points[0].x, 90.0);
    EXPECT_DOUBLE_EQ(copies[9]->Points[3].x, 270.0);
}

// A path from (100, 50) to (300, 250) with pen 4: a 208 x 208 detail whose
// path spans (4, 4) to (204, 204).
TEST(GarmentDetailSave, TheSelectionIsWrittenAsADetailWithAPenMarginAndReadBack) {
    QTemporaryDir dir;
    TVecDataList layer;
    // Of the three objects this one alone is both selected and in window 5. If either of the two
    // large ones were taken along, the size would no longer be 208.
    layer.push_back(Line(5, {100, 50}, {300, 250}, 4));
    layer.back()->Selected = true;
    layer.push_back(Line(5, {0, 0}, {900, 900}));       // not selected
    layer.push_back(Line(6, {0, 0}, {900, 900}));       // another window's
    layer.back()->Selected = true;
    TPalette palette;
    TDetailSave how;
    how.path = dir.filePath(QStringLiteral("cuff.tfc"));
    how.selection = &layer;
    how.windowNumber = 5;
    how.palette = &palette;
    how.dpi = 150;
    TDetailSaved saved;
    ASSERT_EQ(SaveDetail(how, &saved), 0u);
    // The path is 200 wide and high, and the pen width of 4 is added on every side: 200 + 2 * 4 =
    // 208.
    EXPECT_EQ(saved.width, 208);
    EXPECT_EQ(saved.height, 208);
    // Moving the detail to its own origin must not reach the objects of the layer, which stay in
    // use after the save.
    EXPECT_DOUBLE_EQ(layer[0]->Points[0].x, 100.0) << "the design keeps its objects";

    TUnionBitmap image;
    TDesignTarget target;
    target.bitmap = &image;
    target.palette = &palette;
    target.wantedBits = 24;
    TDesignRead read;
    // The file is read first as an ordinary design, to check its header and that it has a vector
    // section, and then as a detail, to check the objects.
    ASSERT_EQ(ReadDesignFile(how.path, 2, target, read), 0u);
    EXPECT_EQ(read.header.Width, 208);
    EXPECT_EQ(read.header.Height, 208);
    EXPECT_EQ(read.header.BitsPerPixel, 24);
    EXPECT_TRUE(read.hadVectors);

    TVecDataList objects;
    ASSERT_EQ(ReadDesignDetail(how.path, 9, objects), 0u);
    ASSERT_EQ(objects.size(), 1u);
    // The reader gives the objects the window number it is passed, 9, in place of the 5 they were
    // saved from.
    EXPECT_EQ(objects[0]->WindowNumber, 9);
    // The shift is (4 - 100, 4 - 50) = (-96, -46), so the start lands at (4, 4) and the end (300,
    // 250) at (204, 204).
    EXPECT_DOUBLE_EQ(objects[0]->Points[0].x, 4.0);
    EXPECT_DOUBLE_EQ(objects[0]->Points[0].y, 4.0);
    EXPECT_DOUBLE_EQ(objects[0]->Points[3].x, 204.0);
    EXPECT_DOUBLE_EQ(objects[0]->Points[3].y, 204.0);
}

TEST(GarmentDetailSave, NothingSelectedWritesNothing) {
    QTemporaryDir dir;
    TVecDataList layer;
    layer.push_back(Line(5, {0, 0}, {10, 10}));
    TPalette palette;
    TDetailSave how{dir.filePath(QStringLiteral("none.tfc")), &layer, 5, &palette, 150};
    // The refusal must come before the file is created; otherwise an empty detail would be left in
    // the folder. The second argument is optional and is left out here.
    EXPECT_EQ(SaveDetail(how), SAVE_NOT_WRITTEN);
    EXPECT_FALSE(QFile::exists(how.path));
}

TEST(GarmentDetailRead, AFileThatIsNoDesignIsRefusedAndAddsNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.tfc"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(64, 'x'));
    // Closing writes out the buffered bytes, so the readers below see the full 64 and not an empty
    // file.
    f.close();
    TVecDataList objects;
    EXPECT_NE(ReadDesignDetail(path, 1, objects), 0u);
    EXPECT_TRUE(objects.empty());
    stylefile::TStyleDocument style;
    EXPECT_NE(ReadStyleDetail(path, style), 0u);
}

// A design put into the library by hand may carry layers: the layer block is
// read aside and the vector section behind it gives the detail.
TEST(GarmentDetailRead, ALayeredDesignGivesTheObjectsBehindItsLayers) {
    // A minimal source for the design writer: bitmap, composition and layers come from a layer
    // stack, the vectors from a separate list. It holds references, so stack, palette and list
    // must outlive it; the test declares them before it.
    class TLayeredDesign : public TDesignSource {
    public:
        TLayeredDesign(TLayerStack& s, TPalette& p, TVecDataList& o) : stack_(s), palette_(p), objects_(o) {}
        TUnionBitmap* CurrentBitmap() override { return stack_.CurrentBitmap; }
        const TPalette& DesignPalette() const override { return palette_; }
        // The canvas size has to agree with the 64 x 48 stack created below.
        TCanvasInfor DesignCanvas() const override { return TCanvasInfor{cstUser, 0, 100, 64, 48}; }
        int LayerCount() const override { return stack_.LayerCount(); }
        std::unique_ptr<TUnionBitmap> Composition() override { return stack_.Composition(); }
        bool SaveLayers(platform::TFile& f, std::uint16_t version) override { return stack_.SaveToLayerFile(f, version); }
        bool SaveVectors(platform::TFile& f, std::uint16_t version, const TSelvanRect*) override {
            // Objects that are not selected are skipped, which is why the drawn path is marked
            // Selected before the design is written.
            return SaveVectorBlock(f, objects_, vecfile::kSelectedOnly, version, 2, std::nullopt);
        }

    private:
        TLayerStack& stack_;
        TPalette& palette_;
        TVecDataList& objects_;
    };
    QTemporaryDir dir;
    TImageViewState view;
    TLayerStack stack(view);
    ASSERT_TRUE(stack.Create(64, 48, 24, 0xFFFFFF, nullptr));
    // With this layer on top of the base the file gets a layer block, which the reader has to get
    // past to reach the vectors.
    ASSERT_TRUE(stack.AddLayer(QStringLiteral("Trim"), 64, 48, 24, 0x0000FF, nullptr));
    TPalette palette;
    TVecDataList drawn;
    drawn.push_back(Line(2, {3, 4}, {30, 40}));
    drawn.back()->Selected = true;
    TLayeredDesign design(stack, palette, drawn);
    const QString path = dir.filePath(QStringLiteral("layered.tfc"));
    ASSERT_EQ(WriteDesignFile(design, path, 2, 0), 0u);

    TVecDataList objects;
    ASSERT_EQ(ReadDesignDetail(path, 8, objects), 0u);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->WindowNumber, 8);
    // The vectors were written without SaveDetail's move to the origin and pen margin, so the end
    // point comes back unchanged at (30, 40).
    EXPECT_DOUBLE_EQ(objects[0]->Points[3].x, 30.0);
    EXPECT_DOUBLE_EQ(objects[0]->Points[3].y, 40.0);
}
