#pragma once
// The writes of a whole group of the column walk, one list for each stroke:
// every pixel the strokes of a group of Width pixels down a column end on,
// once, with the colour it ends with (in each column of the stroke's shape
// the group's colours moved down, the last repeated). A group away from the
// band's and the design's edges is then a few copies in no particular order.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace scratch_walk {

struct TGroupWrite {
    std::ptrdiff_t at;      // bytes from the group's first pixel in the work buffer
    std::ptrdiff_t colour;  // bytes from the group's first colour
};

// Where a stroke's list lies among all the lists; `listed` false for a
// stroke written otherwise, `known` false until its list is made.
struct TGroupList {
    std::uint32_t first = 0;
    std::uint16_t count = 0;
    bool known = false, listed = false;
};

class TColumnGroupWrites {
public:
    explicit TColumnGroupWrites(int codes) : lists_(std::size_t(codes)) {}

    const TGroupList* Lists() const { return lists_.data(); }
    const TGroupWrite* Writes() const { return writes_.data(); }

    // A stroke that is written otherwise.
    void Unlist(int code) { lists_[std::size_t(code)] = {0, 0, true, false}; }

    // Starts the list of `code`, and adds to it the writes of a group of
    // `width` pixels for one shape column, which takes `extra` rows more
    // than the group has; `at` is the byte offset of the column's top pixel
    // from the group's first pixel, rows `stride` bytes apart, colours
    // `step` bytes apart.
    void List(int code) { lists_[std::size_t(code)] = {std::uint32_t(writes_.size()), 0, true, true}; }
    void AddColumn(int code, std::ptrdiff_t at, int extra, int width, std::size_t stride, std::size_t step) {
        for (int k = 0; k < width + extra; ++k)
            writes_.push_back({at + std::ptrdiff_t(k) * std::ptrdiff_t(stride),
                               std::ptrdiff_t(k < width ? k : width - 1) * std::ptrdiff_t(step)});
        lists_[std::size_t(code)].count = std::uint16_t(writes_.size() - lists_[std::size_t(code)].first);
    }

private:
    std::vector<TGroupList> lists_;
    std::vector<TGroupWrite> writes_;
};

} // namespace scratch_walk
