/*
 * Checks which style files become parts of a combination. The tests write fixture parts into a
 * temporary folder tree, mark types and files in a query, and gather through a file cache; what
 * was skipped, cut short or stopped comes back in the notes, beside the lists. The last test needs
 * no folders: it appends an illustration's own parts to lists that may already hold parts from
 * files.
 */
#include "CombiFixtures.h"
#include "platform/File.h"
#include "style/core/CombiResultParts.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace combiparts;

namespace {

using combi::cpTopSleeve;
using combi::cpTopCollar;
using combi::cpTopSilhouette;
using combi::cpBottomSilhouette;
using combi::cpBottomBelt;

// The type number is itself the bit: choosing type 4 sets bit 4 in the set of the part's slot.
void Choose(TPartQuery& q, combi::TCombiPart part, int type) {
    q.choice.PartTypeSets[std::size_t(combi::SlotOf(part))].set(std::size_t(type));
}

// The bit is the file's place among the files of its type, counted from 0 in the cache's order. A
// chosen type with no bit set takes all its files.
void ChooseFile(TPartQuery& q, combi::TCombiPart part, int type, int bit) {
    q.choice.FileSels[std::size_t(combi::SlotOf(part))][std::size_t(type)].set(std::size_t(bit));
}

// GoogleTest builds a new fixture object for each test, so folders, files and choices do not carry
// over from one test to the next.
class CombiResultParts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const char* f : {"style", "sil", "sleeve", "collar", "belt", "cache"}) QDir(root.path()).mkpath(f);
        query.category = 1;
        query.kind = 1;
        // The order counts: whole styles, silhouettes, sleeves, collars, belts. Top and bottom
        // silhouettes share the second folder.
        query.folders = {Folder("style"), Folder("sil"), Folder("sleeve"), Folder("collar"), Folder("belt")};
    }
    QString Folder(const char* name) const { return root.filePath(QString::fromLatin1(name)); }
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros can only be used in functions that
    // return void.
    QString Write(const char* folder, const QString& name, const combifix::TPart& part) {
        const QString path = QDir(Folder(folder)).filePath(name);
        EXPECT_TRUE(combifix::WritePart(path, part));
        return path;
    }
    // Each call opens a new cache object on the same cache folder and fills empty lists, so two
    // gathers in one test can be compared. The notes belong to the caller and may pass through
    // several gathers.
    combicompose::TCombiParts GatherTop(TGatherNotes& notes) {
        stylecache::TFileCache cache(Folder("cache"));
        combicompose::TCombiParts parts;
        GatherTopParts(cache, query, parts, notes, {});
        return parts;
    }
    QTemporaryDir root;
    TPartQuery query;
};

TEST_F(CombiResultParts, TypesChosenInTheGridAndFilesChosenOneByOne) {
    for (const char* n : {"a.sty", "b.sty", "c.sty"}) {
        auto s = combifix::Sleeve(4);
        Write("sleeve", n, std::move(s));
    }
    Write("sleeve", "other.sty", combifix::Sleeve(5));
    Choose(query, cpTopSleeve, 4);
    TGatherNotes notes;
    auto all = GatherTop(notes);
    EXPECT_EQ(all.sleeves.Count(), 3) << "no file chosen: every file of the type";
    // Bit 1: the second file of type 4 in the order the cache lists them.
    ChooseFile(query, cpTopSleeve, 4, 1);
    auto one = GatherTop(notes);
    ASSERT_EQ(one.sleeves.Count(), 1);
    // Compared with the full list and not with a file name, because the cache decides the order.
    EXPECT_EQ(one.sleeves.names[0], all.sleeves.names[1]);
    // The objects are numbered by the part's place in the gathered list, so the second file of the
    // type still gets 1 when it is the only one taken.
    for (const auto& o : one.sleeves.fronts) EXPECT_EQ(o->WindowNumber, 1);
    EXPECT_FALSE(notes.tooManyOfOneType || notes.stopped);
}

TEST_F(CombiResultParts, WholeTopsNeedTheirSleeveAndCollarTypesChosen) {
    auto whole = combifix::Silhouette(1, false, false);
    whole.header.PartKind = 1;
    whole.header.Sleeve = 2;
    whole.header.Collar = 3;
    Write("style", "whole.sty", whole);
    // Sleeve type 0 keeps this top out even once sleeve type 2 and collar type 3 are chosen; the
    // count of 1 at the end shows it.
    auto typeless = combifix::Clone(whole);
    typeless.header.Sleeve = 0;
    Write("style", "typeless.sty", typeless);
    auto high = combifix::Clone(whole);
    high.header.Collar = 200;  // a signed byte below 0: never a member
    Write("style", "high.sty", high);
    TGatherNotes notes;
    Choose(query, cpTopCollar, 3);
    // Choosing 200 makes sure that high.sty is left out because of how its type is read (200 as a
    // signed byte is -56) and not for want of a choice.
    Choose(query, cpTopCollar, 200);
    EXPECT_EQ(GatherTop(notes).whole.Count(), 0) << "no sleeve type chosen";
    Choose(query, cpTopSleeve, 2);
    auto parts = GatherTop(notes);
    ASSERT_EQ(parts.whole.Count(), 1);
    EXPECT_TRUE(parts.whole.names[0].endsWith("whole.sty"));
    EXPECT_EQ(parts.whole.fronts.size(), 1u);
    EXPECT_EQ(parts.whole.backs.size(), 1u);
}

TEST_F(CombiResultParts, FilesOfOtherVersionsAreSkippedAndDamagedOnesNamed) {
    Choose(query, cpTopSleeve, 1);
    struct { const char* name; std::int32_t version; bool taken; } table[] = {
        {"v209.sty", 209, true}, {"v210.sty", 210, false}, {"v499.sty", 499, false}, {"v99.sty", 99, false},
    };
    for (const auto& row : table) {
        const QString path = Write("sleeve", row.name, combifix::Sleeve(1));
        // Overwrites the version at the start of a file that is otherwise whole, so the version
        // alone decides whether it is taken. The file object ends with each pass, before anything
        // is gathered.
        platform::TFile f(path, platform::TFileMode::ReadWrite);
        ASSERT_TRUE(f.WriteI32(row.version));
    }
    const QString damaged = Write("sleeve", "damaged.sty", combifix::Sleeve(1));
    // Cut to 956 bytes, the file is still picked but cannot be read. It is named in the notes and
    // does not keep v209.sty from being taken.
    ASSERT_TRUE(QFile::resize(damaged, 936 + 20));
    TGatherNotes notes;
    auto parts = GatherTop(notes);
    ASSERT_EQ(parts.sleeves.Count(), 1);
    EXPECT_TRUE(parts.sleeves.names[0].endsWith("v209.sty"));
    // The whole list is compared, so this also shows that files of another version are skipped
    // without being named.
    EXPECT_EQ(notes.unreadable, QStringList{damaged});
}

TEST_F(CombiResultParts, ChoicesPastTheTablesAreToldNotOverrun) {
    for (int i = 0; i < 401; ++i) Write("sleeve", QStringLiteral("s%1.sty").arg(i), combifix::Sleeve(2));
    for (int i = 0; i < 101; ++i) {
        auto s = combifix::Silhouette();
        s.header.Silhouette = 0;
        Write("sil", QStringLiteral("t%1.sty").arg(i), std::move(s));
    }
    Choose(query, cpTopSleeve, 2);
    // Only one sleeve is wanted, yet 401 files of one type still raise tooManyOfOneType.
    ChooseFile(query, cpTopSleeve, 2, 0);
    // The silhouettes have type 0, so no type choice can pick them; they are picked through these
    // flags. All flags are set, and of the 101 files 100 are taken.
    query.choice.WholeStyleSels.fill(true);
    TGatherNotes notes;
    auto parts = GatherTop(notes);
    EXPECT_EQ(parts.sleeves.Count(), 1);
    EXPECT_EQ(parts.topSilhouettes.Count(), 100);
    EXPECT_TRUE(notes.tooManyOfOneType);
    EXPECT_TRUE(notes.tooManyTypeless);
}

TEST_F(CombiResultParts, BottomPartsAndAFileThatCannotBeOpenedEndsTheLists) {
    Write("belt", "b.sty", combifix::Belt());
    Write("sil", "s.sty", combifix::BottomSilhouette());
    Choose(query, cpBottomBelt, 1);
    Choose(query, cpBottomSilhouette, 1);
    stylecache::TFileCache cache(Folder("cache"));
    combicompose::TCombiParts parts;
    TGatherNotes notes;
    std::vector<int> steps;
    // The callback records the progress values, which must arrive in rising order, 10 and then 15.
    GatherBottomParts(cache, query, parts, notes, [&](int p) { steps.push_back(p); });
    EXPECT_EQ(parts.belts.Count(), 1);
    EXPECT_EQ(parts.bottomSilhouettes.Count(), 1);
    EXPECT_EQ(steps, (std::vector<int>{10, 15}));

    combicompose::TCombiPartList list;
    // The third path can be read, so a count of 1 shows that the missing file ends the reading. A
    // damaged file, by contrast, is only skipped.
    const QStringList paths{QDir(Folder("belt")).filePath("b.sty"), root.filePath("gone.sty"),
                            QDir(Folder("belt")).filePath("b.sty")};
    EXPECT_FALSE(ReadPartFiles(paths, [](const auto&) { return true; }, list, notes));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(notes.stopped);
}

} // namespace

namespace {

TEST(CombiIllustParts, TheIllustrationsPartsComeLastAndFollowTheSilhouettesFlags) {
    const auto illustPart = [](combifix::TPart p) {
        stylefile::TIllustPart part;
        part.header = p.header;
        part.front = std::move(p.front);
        part.back = std::move(p.back);
        return part;
    };
    combiparts::TIllustParts illust;
    illust[0] = illustPart(combifix::Silhouette(1, false, true));
    illust[1] = illustPart(combifix::Sleeve());
    illust[2] = illustPart(combifix::Collar());
    // Clearing the objects leaves the header alone, so WithBelt still lets the illustration's belt
    // in.
    combifix::TPart empty = combifix::BottomSilhouette(true);
    empty.front.clear();
    empty.back.clear();
    illust[4] = illustPart(std::move(empty));
    illust[5] = illustPart(combifix::Belt());
    combicompose::TCombiParts parts;
    combifix::Add(parts.topSilhouettes, combifix::Silhouette(), "from the folder");
    // A copy goes in here because illust is used again for the bottom parts. The flag selects top
    // (true) or bottom (false).
    combiparts::AddIllustParts(combiparts::CopyIllustParts(illust), true, parts);
    ASSERT_EQ(parts.topSilhouettes.Count(), 2);
    EXPECT_EQ(parts.topSilhouettes.names[1], "Style Illust Top Silhouette");
    // The folder's silhouette keeps number 1 and the illustration's gets 2, its place in the list.
    for (const auto& o : parts.topSilhouettes.fronts) EXPECT_EQ(o->WindowNumber, o.get() == parts.topSilhouettes.fronts[0].get() ? 1 : 2);
    // The silhouette from the folder does take sleeves, so it is the illustration's own flag that
    // keeps its sleeve out.
    EXPECT_EQ(parts.sleeves.Count(), 0) << "the silhouette takes no sleeves";
    EXPECT_EQ(parts.collars.Count(), 1);
    combiparts::AddIllustParts(illust, false, parts);
    EXPECT_EQ(parts.bottomSilhouettes.Count(), 1) << "a silhouette without objects is still a part";
    EXPECT_TRUE(parts.bottomSilhouettes.fronts.empty());
    EXPECT_EQ(parts.belts.names, QStringList{"Style Illust Bottom Bend/Belt"});
}

} // namespace
