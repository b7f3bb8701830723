/*
 * Builds the part lists a combination is composed from. A gather function asks the cache for each
 * list's paths, then ReadPartFiles puts every header of an accepted version to an admit test and
 * loads the whole file only when it passes. Headers and names are appended in step, while objects
 * go into flat front and back lists and refer to their header by a 1-based window number. The
 * tests count files as they go, so path order decides which file a choice bit means.
 */
#include "style/core/CombiResultParts.h"

#include "platform/File.h"

namespace combiparts {

using combicompose::TCombiPartList;

namespace {

// A part type byte of a header, read signed: 0 and bytes of 128 and more are never chosen.
bool TypeChosen(const combi::TCombiChoice& choice, combi::TCombiPart part, std::uint8_t byte) {
    // Signed reading turns 200 into -56, which the test below refuses, so the index into the type
    // set stays within 1 to 127.
    const int type = std::int8_t(byte);
    return type >= 1 && choice.PartTypeSets[std::size_t(combi::SlotOf(part))].test(std::size_t(type));
}

// The choice test of a part: counts the files of each type it is asked about.
class TTypeTest {
public:
    TTypeTest(const combi::TCombiChoice& choice, combi::TCombiPart part, TGatherNotes& notes)
        : choice_(choice), part_(part), notes_(notes) {}
    bool Admit(std::uint8_t byte) {
        if (!TypeChosen(choice_, part_, byte))
            return false;
        const int type = std::int8_t(byte);
        // Counted before the bits are looked at, so files not chosen use up a position too: the
        // third file of type 5 gets c = 2 and, once any bit is set, depends on bit 2 alone.
        const int c = counters_[std::size_t(type)]++;
        if (!combi::HasTypeRow(type))
            return true;
        const combi::TFileBits& bits = choice_.FileSels[std::size_t(combi::SlotOf(part_))][std::size_t(type)];
        // No bit set means no file was singled out, and the whole type is taken.
        if (bits.none())
            return true;
        if (c >= combi::kMaxListed) {
            notes_.tooManyOfOneType = true;
            return false;
        }
        return bits.test(std::size_t(c));
    }

private:
    const combi::TCombiChoice& choice_;
    combi::TCombiPart part_;
    TGatherNotes& notes_;
    std::array<int, 128> counters_{};
};

QStringList FindPaths(stylecache::TFileCache& cache, const TPartQuery& query, combi::TCombiPart part, bool top,
                      int group) {
    const int kind = combi::CacheKind(part, top);
    cache.Find(combi::PartFolder(query.folders, part),
               combi::CacheSearch(query.searches[std::size_t(group)], query.category, query.kind, kind));
    return cache.KindNames(kind);
}

void Step(const combicompose::TProgress& progress, int position) {
    if (progress)
        progress(position);
}

} // namespace

bool ReadPartFiles(const QStringList& paths, const TAdmit& admit, TCombiPartList& list, TGatherNotes& notes) {
    for (const QString& path : paths) {
        platform::TFile file(path, platform::TFileMode::Read);
        if (!file.IsOpen()) {
            // Ends the list here: parts already appended stay, and the gather functions skip the
            // lists still to come.
            notes.stopped = true;
            return false;
        }
        std::int32_t version = 0;
        const stylefile::TStyleDataFileHeader header = stylefile::ReadStyleDataFileHeader(file, version, true);
        file.Close();
        // The version is checked first so that a refused file never reaches admit and takes no
        // position in its counts.
        if (!stylefile::IsAcceptedVersion(version) || !admit(header))
            continue;
        stylefile::TStyleDocument style;
        // Admit has already counted this file, so skipping it does not shift the positions of
        // later ones.
        if (stylefile::ReadStyleFile(path, style) != 0) {
            notes.unreadable.push_back(path);
            continue;
        }
        list.headers.push_back(style.header);
        list.names.push_back(path);
        // Taken after the push, so the first part is number 1 and its header sits at index owner -
        // 1. Once the objects are merged into the flat lists, this number is what ties them to
        // their part.
        const auto owner = std::int32_t(list.headers.size());
        for (auto* side : {&style.front, &style.back}) {
            for (auto& o : *side)
                o->SetWindowNumber(owner);
        }
        for (auto& o : style.front) list.fronts.push_back(std::move(o));
        for (auto& o : style.back) list.backs.push_back(std::move(o));
    }
    return true;
}

void GatherTopParts(stylecache::TFileCache& cache, const TPartQuery& query, combicompose::TCombiParts& parts,
                    TGatherNotes& notes, const combicompose::TProgress& progress) {
    using namespace combi;
    const QStringList whole = FindPaths(cache, query, cpWhole, true, 0);
    const QStringList silhouettes = FindPaths(cache, query, cpTopSilhouette, true, 0);
    const QStringList sleeves = FindPaths(cache, query, cpTopSleeve, true, 1);
    const QStringList collars = FindPaths(cache, query, cpTopCollar, true, 2);
    Step(progress, 5);
    const TCombiChoice& choice = query.choice;
    // A whole top passes only when both its sleeve type and its collar type are chosen; files
    // picked one by one play no role, so no counter is needed.
    const auto wholeTop = [&](const stylefile::TStyleDataFileHeader& h) {
        return TypeChosen(choice, cpTopSleeve, h.Sleeve) && TypeChosen(choice, cpTopCollar, h.Collar);
    };
    if (!ReadPartFiles(whole, wholeTop, parts.whole, notes))
        return;
    Step(progress, 10);
    // Declared outside the lambdas and captured by reference, so the counts last through a whole
    // ReadPartFiles call even if std::function copies the lambda.
    TTypeTest sleeveTest(choice, cpTopSleeve, notes), collarTest(choice, cpTopCollar, notes),
        silhouetteTest(choice, cpTopSilhouette, notes);
    if (!ReadPartFiles(sleeves, [&](const auto& h) { return sleeveTest.Admit(h.Sleeve); }, parts.sleeves, notes))
        return;
    Step(progress, 15);
    if (!ReadPartFiles(collars, [&](const auto& h) { return collarTest.Admit(h.Collar); }, parts.collars, notes))
        return;
    int typeless = 0;
    const auto silhouette = [&](const stylefile::TStyleDataFileHeader& h) {
        if (h.Silhouette != 0)
            return silhouetteTest.Admit(h.Silhouette);
        // Silhouettes without a type have a count of their own, which grows for unselected files
        // too; the limit is tested before n is used as an index.
        const int n = typeless++;
        if (n >= kWholeStyles) {
            notes.tooManyTypeless = true;
            return false;
        }
        return choice.WholeStyleSels[std::size_t(n)];
    };
    ReadPartFiles(silhouettes, silhouette, parts.topSilhouettes, notes);
}

void GatherBottomParts(stylecache::TFileCache& cache, const TPartQuery& query, combicompose::TCombiParts& parts,
                       TGatherNotes& notes, const combicompose::TProgress& progress) {
    using namespace combi;
    const QStringList whole = FindPaths(cache, query, cpWhole, false, 0);
    const QStringList silhouettes = FindPaths(cache, query, cpBottomSilhouette, false, 0);
    const QStringList belts = FindPaths(cache, query, cpBottomBelt, false, 1);
    const TCombiChoice& choice = query.choice;
    const auto wholeBottom = [&](const stylefile::TStyleDataFileHeader& h) {
        return TypeChosen(choice, cpBottomSilhouette, h.BottomSilhouette) && TypeChosen(choice, cpBottomBelt, h.Belt);
    };
    if (!ReadPartFiles(whole, wholeBottom, parts.whole, notes))
        return;
    Step(progress, 10);
    TTypeTest beltTest(choice, cpBottomBelt, notes), silhouetteTest(choice, cpBottomSilhouette, notes);
    if (!ReadPartFiles(belts, [&](const auto& h) { return beltTest.Admit(h.Belt); }, parts.belts, notes))
        return;
    Step(progress, 15);
    ReadPartFiles(silhouettes, [&](const auto& h) { return silhouetteTest.Admit(h.BottomSilhouette); },
                  parts.bottomSilhouettes, notes);
}

TIllustParts CopyIllustParts(const TIllustParts& parts) {
    TIllustParts copies;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Empty slots stay empty, since a part is known by its position in the array.
        if (!parts[i])
            continue;
        stylefile::TIllustPart& copy = copies[i].emplace();
        copy.header = parts[i]->header;
        for (const auto* side : {&parts[i]->front, &parts[i]->back})
            for (const auto& o : *side) {
                // Created with the source's window number, whereas AddIllustPart numbers objects
                // by their part's place in the list. An object whose Copy fails is left out.
                auto c = std::make_unique<TVecData>(o->WindowNumber);
                if (c->Copy(*o))
                    (side == &parts[i]->front ? copy.front : copy.back).push_back(std::move(c));
            }
    }
    return copies;
}

namespace {

// One illustration part as the last part of its list, named for the messages.
void AddIllustPart(const stylefile::TIllustPart& part, const char* name, TCombiPartList& list) {
    list.headers.push_back(part.header);
    list.names.push_back(QString::fromLatin1(name));
    // Counted after the push as in ReadPartFiles, so illustration parts continue the numbering of
    // the files.
    const auto owner = std::int32_t(list.headers.size());
    for (const auto* side : {&part.front, &part.back})
        for (const auto& o : *side) {
            auto c = std::make_unique<TVecData>(owner);
            if (c->Copy(*o))
                (side == &part.front ? list.fronts : list.backs).push_back(std::move(c));
        }
}

} // namespace

// Slots 0 to 2 serve a top, 4 and 5 a bottom; 3 and 6, the wholes, are not read. Without a
// silhouette nothing is added, even when a sleeve or belt is present.
void AddIllustParts(const TIllustParts& illust, bool top, combicompose::TCombiParts& parts) {
    if (top) {
        const auto& silhouette = illust[0];
        if (!silhouette)
            return;
        AddIllustPart(*silhouette, "Style Illust Top Silhouette", parts.topSilhouettes);
        if (silhouette->header.WithSleeve && illust[1])
            AddIllustPart(*illust[1], "Style Illust Top Sleeve", parts.sleeves);
        if (silhouette->header.WithCollar && illust[2])
            AddIllustPart(*illust[2], "Style Illust Top Collar", parts.collars);
        return;
    }
    const auto& silhouette = illust[4];
    if (!silhouette)
        return;
    AddIllustPart(*silhouette, "Style Illust Bottom Silhouette", parts.bottomSilhouettes);
    if (silhouette->header.WithBelt && illust[5])
        AddIllustPart(*illust[5], "Style Illust Bottom Bend/Belt", parts.belts);
}

} // namespace combiparts
