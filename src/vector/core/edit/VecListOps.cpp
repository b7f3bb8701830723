// Copying, moving and removing ranges of objects between object lists (the
// working lists the reflection mode and the zigzag conversion keep), and the
// widening of a repaint by its mirror image in the reflection mode.
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecListEdit.h"

using namespace vecedit;

namespace {

bool Filtered(const TVecData& o, bool selectedOnly, bool withPatterns, bool withText) {
    return (selectedOnly && !o.Selected) || (!withText && (o.Kind == 4 || o.Kind == 5)) ||
           (!withPatterns && o.PatternFill);
}

// The range [from, to) of `source` with the -1 defaults replaced, kept inside the list.
void Range(std::int32_t size, std::int32_t& from, std::int32_t& to) {
    from = from == -1 ? 0 : std::clamp(from, 0, size);
    to = to == -1 ? size : std::clamp(to, from, size);
}

} // namespace

bool TVecDraw::VecDataListCopy(TVecDataList& target, const TVecDataList& source, std::int32_t insertAt,
                               std::int32_t from, std::int32_t to, bool selectedOnly, bool withPatterns,
                               bool withText) {
    const bool append = from == -1 && insertAt == -1;
    Range(std::int32_t(source.size()), from, to);
    insertAt = std::clamp(insertAt, 0, std::int32_t(target.size()));
    for (std::int32_t i = from; i < to; ++i) {
        const TVecData* o = source[std::size_t(i)].get();
        if (!o || Filtered(*o, selectedOnly, withPatterns, withText)) continue;
        auto copy = CopyOf(o, o->WindowNumber);
        if (!copy) return false;
        copy->Selected = o->Selected;
        if (append) target.push_back(std::move(copy));
        else InsertAt(target, insertAt++, std::move(copy));
    }
    return true;
}

bool TVecDraw::VecDataListMove(TVecDataList& target, TVecDataList& source, std::int32_t insertAt, std::int32_t from,
                               std::int32_t to, bool selectedOnly, bool withPatterns, bool withText) {
    const bool append = from == -1 && insertAt == -1;
    Range(std::int32_t(source.size()), from, to);
    insertAt = std::clamp(insertAt, 0, std::int32_t(target.size()));
    for (std::int32_t i = from; i < to;) {
        TVecData* o = source[std::size_t(i)].get();
        if (!o || Filtered(*o, selectedOnly, withPatterns, withText)) {
            ++i;
            continue;
        }
        auto moved = std::move(source[std::size_t(i)]);
        source.erase(source.begin() + i);
        if (append) target.push_back(std::move(moved));
        else InsertAt(target, insertAt++, std::move(moved));
        --to;
    }
    return true;
}

// The range is checked at both ends before anything is removed. With
// `freeObjects` false the entries are released, not freed: the caller keeps
// the objects in another list.
bool TVecDraw::VecDataListDelete(TVecDataList& list, std::int32_t first, std::int32_t count, bool selectedOnly,
                                 bool freeObjects) {
    const std::int64_t size = std::int64_t(list.size());
    const std::int64_t start = first == -1 ? 0 : first;
    const std::int64_t n = count == -1 ? size : count;
    if (start < 0 || start >= size || n < 0 || start + n > size) return false;
    std::int64_t end = start + n;
    for (std::int64_t i = start; i < end;) {
        auto& entry = list[std::size_t(i)];
        if (selectedOnly && !(entry && entry->Selected)) {
            ++i;
            continue;
        }
        if (!freeObjects) (void)entry.release();
        list.erase(list.begin() + std::ptrdiff_t(i));
        --end;
    }
    return true;
}

void TVecDraw::ExtendRectForMirror(TVecRect& r) const {
    if (!current_ || !current_->LayerShown) return;
    if (current_->MirrorKind == 1)
        Join(r, {2 * current_->MirrorX - r.right, r.top, 2 * current_->MirrorX - r.left, r.bottom});
    else if (current_->MirrorKind == 2)
        Join(r, {r.left, 2 * current_->MirrorY - r.bottom, r.right, 2 * current_->MirrorY - r.top});
}
