#pragma once
// The part lists of a combination: the style files the style cache finds for
// the chosen category, garment kind and search, kept when the designer's
// choice admits them, each loaded with its header and its front and back
// objects. A part type must be chosen; within a type either every file is
// taken or the files chosen one by one (bit c of the type's 400-bit set for
// the c-th file of that type). Silhouettes without a part type are chosen
// one by one among the first 100.
#include "style/core/CombiCompose.h"
#include "style/core/StyleCache.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace combiparts {

constexpr int kFilesPerType = 400;
constexpr int kTypelessSilhouettes = 100;
using TFileBits = std::array<std::uint8_t, kFilesPerType / 8>;

// The choice of one part slot: the part types chosen (members 1 to 250)
// and, by type number, the files chosen one by one (no bit: every file).
struct TSlotChoice {
    stylefile::TSet256 types{};
    std::vector<TFileBits> files;
    bool TypeChosen(int type) const;
    bool AnyFileChosen(int type) const;
    bool FileChosen(int type, int counter) const;
};

enum TSlot { slTopSilhouette = 0, slSleeve, slCollar, slBottomSilhouette, slBelt, kSlotCount };

// What a build reads of the style combination window.
struct TPartQuery {
    int mainItem = 0, subItem = 0;
    std::array<stylecache::TStyleSearch, 3> searches;  // groups 0 (whole, silhouettes), 1, 2
    std::array<TSlotChoice, kSlotCount> partChoices;
    std::array<bool, kTypelessSilhouettes> typelessSilhouettes{};
    QString styleFolder, silhouetteFolder, sleeveFolder, collarFolder, beltFolder;
};

// What the gathering tells the user.
struct TGatherNotes {
    bool tooManyOfOneType = false;      // files past the 400th of a type chosen one by one
    bool tooManyTypeless = false;       // type-less silhouettes past the 100th
    QStringList unreadable;             // files whose objects do not lie in them
    bool stopped = false;               // a file could not be opened: the lists as far as read
};

// Fills the top kinds (whole tops, sleeves, collars, top silhouettes) or the
// bottom kinds (whole bottoms, belts, bottom silhouettes) of `parts`, which
// should be empty.
void GatherTopParts(stylecache::TFileCache& cache, const TPartQuery& query, combicompose::TCombiParts& parts,
                    TGatherNotes& notes, const combicompose::TProgress& progress);
void GatherBottomParts(stylecache::TFileCache& cache, const TPartQuery& query, combicompose::TCombiParts& parts,
                       TGatherNotes& notes, const combicompose::TProgress& progress);

// One list: the files of `paths` that `admit` takes (asked in path order, for
// files of an accepted version only). False when a file could not be opened.
using TAdmit = std::function<bool(const stylefile::TStyleDataFileHeader&)>;
bool ReadPartFiles(const QStringList& paths, const TAdmit& admit, combicompose::TCombiPartList& list,
                   TGatherNotes& notes);

} // namespace combiparts
