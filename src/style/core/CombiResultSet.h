#pragma once
// The three result sets of the combination result window as the grid and the
// previews read them. The top and bottom results are composed when asked
// and only the most recently asked are kept with their thumbnails, so the
// memory a build holds follows the pages shown, not the number of results.
// The check list keeps its own copies, numbered 1 to Count() without gaps.
#include "style/core/CombiCompose.h"

#include <QImage>
#include <list>
#include <map>

namespace combiresult {

// What the grid, the previews and the commands read of a set.
class TResultSource {
public:
    virtual ~TResultSource() = default;
    virtual int Count() const = 0;
    // Result `number` (1 to Count()); null when it is none.
    virtual const combicompose::TComposedResult* Result(int number) = 0;
    // Its 80 x 100 thumbnail of the front drawing; null when it is none.
    virtual const QImage* Thumbnail(int number) = 0;
};

class TComposedSet final : public TResultSource {
public:
    // `keep`: results held at once (the grid's visible pages and the selection).
    explicit TComposedSet(std::size_t keep = 48) : keep_(keep) {}
    void Reset(combicompose::TCombiParts parts, combicompose::TCombiPlan plan);
    void Clear();
    int Count() const override { return plan_.Count(); }
    const combicompose::TComposedResult* Result(int number) override;
    const QImage* Thumbnail(int number) override;
    std::size_t Kept() const { return kept_.size(); }

private:
    struct TKept {
        combicompose::TComposedResult result;
        QImage thumbnail;
    };
    TKept* Find(int number);

    std::size_t keep_;
    combicompose::TCombiParts parts_;
    combicompose::TCombiPlan plan_;
    std::map<int, TKept> kept_;
    std::list<int> recent_;  // most recent first
};

class TCheckList final : public TResultSource {
public:
    int Count() const override { return int(entries_.size()); }
    const combicompose::TComposedResult* Result(int number) override;
    const QImage* Thumbnail(int number) override;
    // A deep copy of `result` as the next entry; false when it has no front
    // objects (nothing that could show in the list) or memory ran out.
    bool Add(const combicompose::TComposedResult& result);
    // Removes entry `number`; the later entries move down one.
    bool Delete(int number);

private:
    struct TEntry {
        combicompose::TComposedResult result;
        QImage thumbnail;
    };
    std::vector<TEntry> entries_;
};

// The result's front thumbnail on white.
QImage ResultThumbnail(const combicompose::TComposedResult& result);

} // namespace combiresult
