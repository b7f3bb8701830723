#pragma once
// The edits the vector undo makes to an object list: by position, with the
// positions of the list as it stands at each edit, and whole runs of
// insertions or removals made in one pass over the list.
#include "vector/core/objects/VecData.h"

#include <cstdint>
#include <memory>
#include <vector>

bool InList(const TVecDataList& list, std::int32_t i);
TVecData* At(const TVecDataList& list, std::int32_t i);
// The position of `object` in the list (by identity), -1 when it is not there.
std::int32_t IndexOf(const TVecDataList& list, const TVecData* object);
// A fresh deep copy for window `windowNumber`; null when memory runs out.
std::unique_ptr<TVecData> CopyOf(const TVecData* source, std::int32_t windowNumber);
// Puts an object at `index`; a position past the end (the list changed
// since it was recorded) appends it.
TVecData* InsertAt(TVecDataList& list, std::int32_t index, std::unique_ptr<TVecData> object);
// Takes the entry out. The links between it and a text or path that stays
// in the list are cut, so nothing points at it once it is freed.
std::unique_ptr<TVecData> TakeAt(TVecDataList& list, std::int32_t index);
// The text at `index` leaves the list and is freed, with the path it runs
// along when that is in the list (looked for at `pathIndex` first).
void TakeTextOut(TVecDataList& list, std::int32_t index, std::int32_t pathIndex);
// The entry at `from` moves to `to`, the others closing up behind it.
void MoveEntry(TVecDataList& list, std::int32_t from, std::int32_t to);

// One insertion of a run: `object` put at `index` of the list as it stands
// after the insertions before it.
struct TVecInsertion {
    std::int32_t index;
    std::unique_ptr<TVecData> object;
};
// The same as InsertAt for each in order, in one pass over the list.
void InsertAll(TVecDataList& list, std::vector<TVecInsertion> insertions);
// The same as TakeAt for each position in order (each of the list as it
// stands after the removals before it), the objects freed, in one pass;
// which positions named an entry.
std::vector<bool> RemoveAll(TVecDataList& list, const std::vector<std::int32_t>& positions);
