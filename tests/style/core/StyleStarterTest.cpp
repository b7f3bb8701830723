// The style windows' starter set: put into the style folders once, never
// over what the user keeps; and the delivered set itself, read by the
// program's own readers: its parts combine into results whose sleeves and
// collars sit on the silhouette's armholes and neckline, its illustrations
// are listed and its library styles have their pictures.
#include "style/core/StyleStarter.h"

#include "colour/core/Palette.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "image/FileInfor.h"
#include "image/FileKind.h"
#include "platform/File.h"
#include "platform/IniFile.h"
#include "style/core/CombiCompose.h"
#include "style/core/CombiResultParts.h"
#include "style/core/CombiVocabulary.h"
#include "vector/core/files/IllustFile.h"
#include "vector/core/files/VecFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace stylestarter;

QString Delivered() { return qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + "/data/Bin/Drapesmith/StyleStarter"; }

QStringList FilesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

class StyleStarter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        starter = scratch.filePath("starter");
        for (const char* f : {"starter/Parts/Man/Coat", "starter/Library/Coats"}) QDir(scratch.path()).mkpath(f);
        Put(starter + "/Parts/Man/Coat/a.sty", "a");
        Put(starter + "/Parts/Man/Coat/b.sty", "b");
        Put(starter + "/Library/Coats/c.tex", "c");
        settings = scratch.filePath("Style.ini");
    }
    static void Put(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::vector<TTarget> Targets() const {
        return {{"Parts", scratch.filePath("home/Parts")}, {"Library", scratch.filePath("home/Library")}};
    }
    QTemporaryDir scratch;
    QString starter, settings;
};

// A fresh install gets every set; a folder that holds a file of the user's
// gets nothing (and none of its files is replaced); an empty folder counts
// as fresh.
TEST_F(StyleStarter, AFolderWithoutFilesGetsItsSetAndTheUsersFilesAreLeftAlone) {
    const std::vector<TTarget> targets = Targets();
    QDir().mkpath(targets[1].folder + "/Empty");
    EXPECT_EQ(Install(starter, targets, settings).size(), 3);
    EXPECT_EQ(FilesBelow(targets[0].folder), (QStringList{"Man/Coat/a.sty", "Man/Coat/b.sty"}));
    EXPECT_EQ(FilesBelow(targets[1].folder), QStringList{"Coats/c.tex"});

    QTemporaryDir other;
    const std::vector<TTarget> kept = {{"Parts", other.filePath("Parts")}};
    Put(kept[0].folder + "/Man/Coat/a.sty", "mine");
    EXPECT_TRUE(Install(starter, kept, other.filePath("Style.ini")).isEmpty());
    EXPECT_EQ(FilesBelow(kept[0].folder), QStringList{"Man/Coat/a.sty"});
    EXPECT_EQ(Bytes(kept[0].folder + "/Man/Coat/a.sty"), "mine");
}

// Once a folder was given its set, a starter file the user deleted stays
// deleted, and so does the whole set when the folder was emptied.
TEST_F(StyleStarter, ASetIsGivenOnceSoWhatTheUserDeletesStaysDeleted) {
    const std::vector<TTarget> targets = Targets();
    ASSERT_EQ(Install(starter, targets, settings).size(), 3);
    ASSERT_TRUE(QFile::remove(targets[0].folder + "/Man/Coat/a.sty"));
    ASSERT_TRUE(QDir(targets[1].folder).removeRecursively());
    EXPECT_TRUE(Install(starter, targets, settings).isEmpty());
    EXPECT_EQ(FilesBelow(targets[0].folder), QStringList{"Man/Coat/b.sty"});
    EXPECT_FALSE(QFileInfo::exists(targets[1].folder));
    EXPECT_TRUE(platform::TIniFile(settings).ReadBool("Starter", "Library", false));
}

// --- The delivered set ----------------------------------------------------

combiparts::TPartQuery Query(int category, int kind) {
    combiparts::TPartQuery q;
    q.category = category;
    q.kind = kind;
    EXPECT_TRUE(combi::SetCombiFolders(q.folders, Delivered() + "/Bin/Style", category, kind));
    for (auto& types : q.choice.PartTypeSets) types.set();
    return q;
}

const TVecData* WithFill(const TVecDataList& objects, platform::COLORREF fill, int nth = 0) {
    for (const auto& o : objects)
        if (o->Fill && o->FillColor == fill && nth-- == 0)
            return o.get();
    return nullptr;
}

void ExpectAt(const TVecData* o, std::size_t index, double x, double y, const char* what) {
    ASSERT_TRUE(o) << what;
    ASSERT_LT(index, o->Points.size()) << what;
    EXPECT_NEAR(o->Points[index].x, x, 1e-6) << what;
    EXPECT_NEAR(o->Points[index].y, y, 1e-6) << what;
}

// Two coat bodies, two sleeves and three collars give twelve coats; in each
// the sleeves start at the shoulders and end at the underarms, the left one
// mirrored, and the collar runs from neck point to neck point.
TEST(StyleStarterSet, TheCoatPartsCombineWithTheirSleevesAndCollarsInPlace) {
    QTemporaryDir cacheDir;
    stylecache::TFileCache cache(cacheDir.path());
    combicompose::TCombiParts parts;
    combiparts::TGatherNotes notes;
    combiparts::GatherTopParts(cache, Query(1, 1), parts, notes, {});
    EXPECT_TRUE(notes.unreadable.isEmpty() && !notes.stopped);
    ASSERT_EQ(parts.topSilhouettes.Count(), 2);
    ASSERT_EQ(parts.sleeves.Count(), 2);
    ASSERT_EQ(parts.collars.Count(), 3);
    combicompose::TPlanNotes planNotes;
    const auto plan = combicompose::TCombiPlan::Top(parts, {}, planNotes);
    EXPECT_TRUE(planNotes.refused.isEmpty()) << planNotes.refused.join(", ").toStdString();
    EXPECT_TRUE(planNotes.wrongData.isEmpty());
    ASSERT_EQ(plan.Count(), 12);
    for (int n = 1; n <= plan.Count(); ++n) {
        SCOPED_TRACE(n);
        combicompose::TComposedResult result;
        ASSERT_TRUE(plan.Compose(parts, n, result));
        for (const TVecDataList* side : {&result.front, &result.back}) {
            const TVecData* right = WithFill(*side, 0xDCE6F0, 0);
            const TVecData* left = WithFill(*side, 0xDCE6F0, 1);
            ExpectAt(right, 0, 200, 30, "right sleeve at the right shoulder");
            ExpectAt(right, 3, 205, 120, "right sleeve down to the right underarm");
            ExpectAt(left, 0, 40, 30, "left sleeve at the left shoulder");
            ExpectAt(left, 3, 35, 120, "left sleeve down to the left underarm");
            const TVecData* collar = WithFill(*side, 0xF4F4F4);
            ExpectAt(collar, 0, 95, 10, "collar from the left neck point");
            ASSERT_TRUE(collar);
            const std::size_t rightPoint = collar->Points.size() == 19 ? 6 : 3;
            ExpectAt(collar, rightPoint, 145, 10, "collar to the right neck point");
        }
    }
}

// Two skirts and two belts give four skirts, each belt on the waist line.
TEST(StyleStarterSet, TheSkirtPartsCombineWithTheBeltOnTheWaist) {
    QTemporaryDir cacheDir;
    stylecache::TFileCache cache(cacheDir.path());
    combicompose::TCombiParts parts;
    combiparts::TGatherNotes notes;
    combiparts::GatherBottomParts(cache, Query(2, 11), parts, notes, {});
    ASSERT_EQ(parts.bottomSilhouettes.Count(), 2);
    ASSERT_EQ(parts.belts.Count(), 2);
    combicompose::TPlanNotes planNotes;
    const auto plan = combicompose::TCombiPlan::Bottom(parts, {}, planNotes);
    EXPECT_TRUE(planNotes.refused.isEmpty());
    ASSERT_EQ(plan.Count(), 4);
    for (int n = 1; n <= plan.Count(); ++n) {
        SCOPED_TRACE(n);
        combicompose::TComposedResult result;
        ASSERT_TRUE(plan.Compose(parts, n, result));
        const TVecData* belt = WithFill(result.front, 0x5A6E8C) ? WithFill(result.front, 0x5A6E8C)
                                                                  : WithFill(result.front, 0xE6E0F0, 1);
        ExpectAt(belt, 0, 60, 0, "belt from the waist's left end");
        ExpectAt(belt, 3, 180, 0, "belt to the waist's right end");
    }
}

// The browser lists every illustration and reads its parts; every library
// style has the picture the library shows.
TEST(StyleStarterSet, IllustrationsAreListedAndLibraryStylesHaveTheirPictures) {
    const QStringList illustrations = FilesBelow(Delivered() + "/Bin/stiSample");
    ASSERT_EQ(illustrations.size(), 3);
    for (const QString& name : illustrations) {
        SCOPED_TRACE(name.toStdString());
        stylefile::TIllustDocument d;
        ASSERT_EQ(stylefile::ReadIllustFile(Delivered() + "/Bin/stiSample/" + name, d), 0u);
        EXPECT_TRUE(stylefile::IsListedIllustration(d.header));
        int present = 0;
        for (const auto& part : d.parts) present += part && !part->front.empty() ? 1 : 0;
        EXPECT_GE(present, 2);
        EXPECT_GT(d.imageWidth, 0);
    }
    for (const char* library : {"Style", "VStyle"}) {
        const QStringList styles = FilesBelow(Delivered() + "/" + library);
        EXPECT_EQ(styles.size(), 3) << library;
        for (const QString& name : styles) {
            SCOPED_TRACE(name.toStdString());
            platform::TFile file(Delivered() + "/" + library + "/" + name, platform::TFileMode::Read);
            ASSERT_TRUE(file.IsOpen());
            if (name.endsWith(".vst")) {
                TPalette palette;
                SelvanFileHeader header;
                TVecDataList objects;
                ASSERT_EQ(ReadVecFileHead(file, palette, header), 0u);
                ASSERT_TRUE(ReadVecFileBlock(file, objects, TVecBlockReading{}));
                EXPECT_GE(objects.size(), 5u);
            } else {
                TFileInfor info;
                ASSERT_EQ(LoadFromSelvanTag(file, info, GetFileKind(".tex")), 0u);
                ASSERT_TRUE(info.Picture);
                EXPECT_FALSE(info.Picture->isNull());
            }
        }
    }
}

} // namespace
