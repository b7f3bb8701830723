#include "style/core/CombiResultParts.h"

#include "platform/File.h"

namespace combiparts {

using combicompose::TCombiPartList;

bool TSlotChoice::TypeChosen(int type) const {
    return type >= 1 && type <= 250 && (types[std::size_t(type / 8)] >> (type % 8) & 1);
}

bool TSlotChoice::AnyFileChosen(int type) const {
    if (type < 0 || std::size_t(type) >= files.size())
        return false;
    for (const std::uint8_t byte : files[std::size_t(type)])
        if (byte)
            return true;
    return false;
}

bool TSlotChoice::FileChosen(int type, int counter) const {
    if (!AnyFileChosen(type) || counter < 0 || counter >= kFilesPerType)
        return false;
    return files[std::size_t(type)][std::size_t(counter / 8)] >> (counter % 8) & 1;
}

namespace {

// The choice test of a slot: counts the files of each type it is asked about.
class TTypeTest {
public:
    TTypeTest(const TSlotChoice& slot, TGatherNotes& notes) : slot_(slot), notes_(notes) {}
    bool Admit(std::int8_t type) {
        if (!slot_.TypeChosen(type))
            return false;
        const int c = counters_[std::size_t(type)]++;
        if (!slot_.AnyFileChosen(type))
            return true;
        if (c >= kFilesPerType)
            notes_.tooManyOfOneType = true;
        return slot_.FileChosen(type, c);
    }

private:
    const TSlotChoice& slot_;
    TGatherNotes& notes_;
    std::array<int, 256> counters_{};
};

QStringList FindPaths(stylecache::TFileCache& cache, const TPartQuery& query, const QString& folder, int kind,
                      int group) {
    stylecache::TStyleSearch search = query.searches[std::size_t(group)];
    search.mainItem = std::int8_t(query.mainItem);
    search.itemCode = std::int8_t(query.subItem);
    search.kind = std::int8_t(kind);
    search.partCodes.fill(-1);
    cache.Find(folder, search);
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
            notes.stopped = true;
            return false;
        }
        std::int32_t version = 0;
        const stylefile::TStyleDataFileHeader header = stylefile::ReadStyleDataFileHeader(file, version, true);
        file.Close();
        if (!stylefile::IsAcceptedVersion(version) || !admit(header))
            continue;
        stylefile::TStyleDocument style;
        if (stylefile::ReadStyleFile(path, style) != 0) {
            notes.unreadable.push_back(path);
            continue;
        }
        list.headers.push_back(style.header);
        list.names.push_back(path);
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
    const QStringList whole = FindPaths(cache, query, query.styleFolder, 1, 0);
    const QStringList silhouettes = FindPaths(cache, query, query.silhouetteFolder, 2, 0);
    const QStringList sleeves = FindPaths(cache, query, query.sleeveFolder, 3, 1);
    const QStringList collars = FindPaths(cache, query, query.collarFolder, 4, 2);
    Step(progress, 5);
    const TSlotChoice& sleeveSlot = query.partChoices[slSleeve];
    const TSlotChoice& collarSlot = query.partChoices[slCollar];
    const auto wholeTop = [&](const stylefile::TStyleDataFileHeader& h) {
        return sleeveSlot.TypeChosen(std::int8_t(h.Sleeve)) && collarSlot.TypeChosen(std::int8_t(h.Collar));
    };
    if (!ReadPartFiles(whole, wholeTop, parts.whole, notes))
        return;
    Step(progress, 10);
    TTypeTest sleeveTest(sleeveSlot, notes), collarTest(collarSlot, notes),
        silhouetteTest(query.partChoices[slTopSilhouette], notes);
    if (!ReadPartFiles(sleeves, [&](const auto& h) { return sleeveTest.Admit(std::int8_t(h.Sleeve)); }, parts.sleeves,
                       notes))
        return;
    Step(progress, 15);
    if (!ReadPartFiles(collars, [&](const auto& h) { return collarTest.Admit(std::int8_t(h.Collar)); }, parts.collars,
                       notes))
        return;
    int typeless = 0;
    const auto silhouette = [&](const stylefile::TStyleDataFileHeader& h) {
        if (h.Silhouette != 0)
            return silhouetteTest.Admit(std::int8_t(h.Silhouette));
        const int n = typeless++;
        if (n >= kTypelessSilhouettes) {
            notes.tooManyTypeless = true;
            return false;
        }
        return query.typelessSilhouettes[std::size_t(n)];
    };
    ReadPartFiles(silhouettes, silhouette, parts.topSilhouettes, notes);
}

void GatherBottomParts(stylecache::TFileCache& cache, const TPartQuery& query, combicompose::TCombiParts& parts,
                       TGatherNotes& notes, const combicompose::TProgress& progress) {
    const QStringList whole = FindPaths(cache, query, query.styleFolder, 5, 0);
    const QStringList silhouettes = FindPaths(cache, query, query.silhouetteFolder, 6, 0);
    const QStringList belts = FindPaths(cache, query, query.beltFolder, 7, 1);
    const TSlotChoice& silhouetteSlot = query.partChoices[slBottomSilhouette];
    const TSlotChoice& beltSlot = query.partChoices[slBelt];
    const auto wholeBottom = [&](const stylefile::TStyleDataFileHeader& h) {
        return silhouetteSlot.TypeChosen(std::int8_t(h.BottomSilhouette)) && beltSlot.TypeChosen(std::int8_t(h.Belt));
    };
    if (!ReadPartFiles(whole, wholeBottom, parts.whole, notes))
        return;
    Step(progress, 10);
    TTypeTest beltTest(beltSlot, notes), silhouetteTest(silhouetteSlot, notes);
    if (!ReadPartFiles(belts, [&](const auto& h) { return beltTest.Admit(std::int8_t(h.Belt)); }, parts.belts, notes))
        return;
    Step(progress, 15);
    ReadPartFiles(silhouettes, [&](const auto& h) { return silhouetteTest.Admit(std::int8_t(h.BottomSilhouette)); },
                  parts.bottomSilhouettes, notes);
}

} // namespace combiparts
