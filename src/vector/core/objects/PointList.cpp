/*
 * Stores curve points in order and walks them with a cursor kept apart from the records, so adding
 * points never moves it.
 */
#include "vector/core/objects/PointList.h"

#include "foundation/core/CallTrace.h"

#include <limits>

void TPointList::Add(int segment, double t, double x, double y, double tangentX, double tangentY,
                     double normalX, double normalY) {
    records_.push_back(TCurvePoint{segment, t, x, y, tangentX, tangentY, normalX, normalY});
}

void TPointList::Reserve(int count) {
    // A negative count would turn into a huge size_t and make reserve throw.
    if (count > 0)
        records_.reserve(std::size_t(count));
}

void TPointList::Clear() {
    records_.clear();
    cursor_ = 0;
}

void TPointList::Next() {
    // Stopping at the largest int keeps the increment from overflowing.
    if (cursor_ < std::numeric_limits<int>::max())
        ++cursor_;
}

double TPointList::CurrentDouble() const {
    LOG_SCOPE("");
    return records_.at(std::size_t(cursor_)).T;
}

const TCurvePoint* TPointList::CurrentPt() const {
    LOG_SCOPE("");
    return &records_.at(std::size_t(cursor_));
}

const TCurvePoint* TPointList::NextPt() {
    LOG_SCOPE("");
    // Fetched before the cursor moves, so a throw from at() leaves the cursor unchanged.
    const TCurvePoint* record = &records_.at(std::size_t(cursor_));
    Next();
    return record;
}
