#pragma once
// The composers of the combination results: whole styles as they are, every
// top silhouette with every fitting sleeve and collar, every bottom
// silhouette with every belt. Results are numbered from 1 in the order they
// are begun. A plan counts them from the part lists (sleeves skipped by the
// raglan rule, parts refused for traits that do not lie on their points, a
// zero-width collar or belt ending the results); any result is then
// composed from its number alone, so a build keeps no copy of results that
// are not shown. Group codes are those a build composing every result in
// turn would hand out.
#include "vector/core/files/StyleFile.h"
#include "vector/core/objects/VecData.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace combicompose {

// The files of one part kind: one header per file taken and the objects of
// all of them, each owned by the 1-based place of its file's header.
struct TCombiPartList {
    std::vector<stylefile::TStyleDataFileHeader> headers;
    QStringList names;  // the file of each header, for messages
    TVecDataList fronts, backs;
    int Count() const { return int(headers.size()); }
    void Clear();
};

// The part lists of a build by part kind.
struct TCombiParts {
    TCombiPartList whole, topSilhouettes, sleeves, collars, bottomSilhouettes, belts;
    void Clear();
};

// One composed result: its front and back objects (owned by its number) and its header.
struct TComposedResult {
    TVecDataList front, back;
    stylefile::TStyleDataFileHeader header;
};

// What a plan tells the user.
struct TPlanNotes {
    QStringList refused;   // parts whose traits do not lie on their points
    QString wrongData;     // the collar or belt of no width that ended the results
    bool raglanOnly = false;  // sleeves skipped by the raglan rule and no result at all
};

using TProgress = std::function<void(int)>;

class TCombiPlan {
public:
    // Plans the results; `progress` hears the positions 20 to 80 of the build.
    static TCombiPlan Top(const TCombiParts& parts, const TProgress& progress, TPlanNotes& notes);
    static TCombiPlan Bottom(const TCombiParts& parts, const TProgress& progress, TPlanNotes& notes);

    int Count() const { return count_; }
    bool IsTop() const { return top_; }
    // Result `number` (1 to Count()) composed from `parts`, the plan's parts;
    // false when the number is not a result or memory ran out.
    bool Compose(const TCombiParts& parts, int number, TComposedResult& out) const;

private:
    struct TSilhouettePlan {
        int silhouette = 0;
        int first = 0;        // 0-based index of its first result
        int results = 0;
        int codesPerResult = 0;
        std::int32_t codeBase = 0;  // the group counter after copying the silhouette into its first result
        std::vector<int> partners;  // sleeves (top) or belts (bottom) used, in list order
        bool collars = false;       // top: each partner (or the silhouette alone) with every collar
    };
    bool ComposeTop(const TCombiParts& parts, const TSilhouettePlan& plan, int local, int number,
                    TComposedResult& out) const;
    bool ComposeBottom(const TCombiParts& parts, const TSilhouettePlan& plan, int local, int number,
                       TComposedResult& out) const;
    void Append(TSilhouettePlan plan, std::int32_t silhouetteMaxCode, std::int32_t& counter);

    bool top_ = true;
    int wholeCount_ = 0;
    int count_ = 0;
    std::vector<int> collars_;  // the collars every collar result runs through
    std::vector<TSilhouettePlan> silhouettes_;
};

// Copies of the objects of `owner` in `source` appended to `target` with
// owner `number`; false when memory ran out.
bool CopyOwned(const TVecDataList& source, std::int32_t owner, std::int32_t number, TVecDataList& target);

} // namespace combicompose
