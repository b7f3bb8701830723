#pragma once
// The part lists of a combination: the style files the style cache finds for
// the chosen category, garment kind and search, kept when the designer's
// choice admits them, each loaded with its header and its front and back
// objects. A part type must be chosen; within a type either every file is
// taken or the files chosen one by one (bit c of the type's 400-bit set for
// the c-th file of that type). Silhouettes without a part type are chosen
// one by one among the first 100. Files past those tables are never taken
// and the user is told.
#include "style/core/CombiChoice.h"
#include "style/core/CombiCompose.h"
#include "style/core/CombiSearch.h"
#include "style/core/StyleCache.h"
#include "vector/core/files/IllustFile.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace combiparts {

// What a build reads of the style combination window.
struct TPartQuery {
    int category = 0, kind = 0;
    // Search groups: 0 whole styles and silhouettes, 1 sleeves and belts, 2 collars.
    std::array<combi::TSearchCond, 3> searches;
    combi::TCombiChoice choice;
    combi::TCombiFolders folders;
};

// What the gathering tells the user.
struct TGatherNotes {
    bool tooManyOfOneType = false;      // files past the 400th of a type chosen one by one
    bool tooManyTypeless = false;       // type-less silhouettes past the 100th
    QStringList unreadable;             // files whose objects do not lie in them
    bool stopped = false;               // a file could not be opened: the lists as far as read
};

// The parts of a style illustration by their bit in the illustration
// (top silhouette, sleeve, collar, top whole, bottom silhouette, belt,
// bottom whole), as the illustration browser passes them.
using TIllustParts = std::array<std::optional<stylefile::TIllustPart>, stylefile::kIllustParts>;
TIllustParts CopyIllustParts(const TIllustParts& parts);
// Appends the illustration's parts after the files found, whatever the
// choice: a top's silhouette, its sleeve when the silhouette takes sleeves
// and its collar when it takes a collar; a bottom's silhouette and its belt
// when the silhouette takes belts.
void AddIllustParts(const TIllustParts& illust, bool top, combicompose::TCombiParts& parts);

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
