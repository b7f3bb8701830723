/*
 * Stores a list of vector objects as a block and reads it back: a leading byte, the version, the
 * number of records and the records. Writing chooses the objects first, because version, count and
 * the links from text to path depend on the whole choice. Reading appends to the caller's list and
 * takes its additions off again on failure; groups and selection are settled after success.
 * ReadVecBlock starts at the version, so the leading byte must already have been passed.
 */
#include "vector/core/files/VecBlock.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "platform/BgrPixel.h"
#include "platform/File.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/objects/VecByteStream.h"
#include "vector/core/files/GradientLayoutRecord.h"
#include "vector/core/files/VecRecordFormat.h"
#include "vector/core/geometry/ObjectTests.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <new>
#include <unordered_map>


bool InRectMethod(const TVecRect& clip, const TVecData& object, bool useRect, std::int32_t mode) {
    return ObjectInRect(clip, object, mode, useRect, OutlineDistance);
}

// Counts objects of kinds 0 and 1 with more than `segments` segments: at a limit of 10, a Count of
// 10 is left out and 11 is taken. With `select` they are also marked, and objects that do not
// match keep the selection they had.
int SelectLongObjects(TVecDataList& objects, std::int32_t windowNumber, const TVecRect* rect, std::int32_t flags,
                      std::int32_t segments, bool select) {
    const bool every = flags & vecfile::kEveryWindow, selectedOnly = flags & vecfile::kSelectedOnly;
    // The rectangle has no say when all windows or just the selected objects are asked for; an
    // empty one is then passed in its place.
    const bool useRect = rect && !every && !selectedOnly;
    int count = 0;
    for (const auto& o : objects) {
        if (!o || (o->Kind != 0 && o->Kind != 1) || (!every && !o->BelongsTo(windowNumber)) || (selectedOnly && !o->Selected))
            continue;
        if (!InRectMethod(useRect ? *rect : TVecRect{}, *o, useRect, flags) || o->Count <= segments) continue;
        ++count;
        if (select) o->Selected = true;
    }
    return count;
}

std::int32_t VecBlockVersion(const TVecBlockWriting& how) { return vecfile::VersionForContainer(how.containerVersion); }

namespace {

bool Chosen(const TVecData& o, const TVecBlockWriting& how, std::int32_t version, bool clipped) {
    // The vector file form keeps objects that draw nothing, so they pass this test there and go on
    // to the others.
    if (!o.DrawsSomething() && !how.vectorFileForm) return false;
    if (!(how.flags & vecfile::kEveryWindow) && !o.BelongsTo(how.windowNumber)) return false;
    if ((how.flags & vecfile::kSelectedOnly) && !o.Selected) return false;
    if (clipped && !InRectMethod(*how.clip, o, true, how.flags)) return false;
    // Blocks below 170 have no place for motifs, so these are left out whole.
    return version >= 170 || !o.IsMotive;
}

// The container's version, or the one that holds laid-out gradients when
// the current version is chosen and an object has one.
std::int32_t VersionFor(const std::vector<const TVecData*>& chosen, const TVecBlockWriting& how) {
    const std::int32_t version = VecBlockVersion(how);
    // Colourless writing keeps the container's version even when a chosen object has a laid-out
    // gradient.
    if (version != vecfile::kVersionCurrent || (how.flags & vecfile::kColourless)) return version;
    for (const TVecData* o : chosen)
        if (gradientrecord::HasLaidGradient(*o)) return vecfile::kVersionGradientLayouts;
    return version;
}

bool HasColour(const TVecData& o) {
    // Black is 0, so black lines without any fill count as having no colour, while a plain black
    // fill counts as colour.
    return o.PenColor != 0 || o.FillColor != 0 || o.Fill || o.PatternFill || o.Gradient;
}

} // namespace

bool WriteVecBlock(platform::TFile& file, const TVecDataList& objects, const TVecBlockWriting& how) {
    LOG_SCOPE("");
    const std::int32_t version = VecBlockVersion(how);
    const bool clipped = how.clip && !(how.flags & (vecfile::kSelectedOnly | vecfile::kEveryWindow));
    std::vector<const TVecData*> chosen;
    // Maps each chosen object to its record number, since a pointer means nothing in a file. It is
    // complete before the first record is written.
    std::unordered_map<const TVecData*, std::int32_t> position;
    for (const auto& o : objects)
        if (o && Chosen(*o, how, version, clipped)) {
            position[o.get()] = std::int32_t(chosen.size());
            chosen.push_back(o.get());
        }
    // Without objects the ordinary form is the single byte 0. The vector file form goes on and
    // writes its version and a count of 0.
    if (chosen.empty() && !how.vectorFileForm) return file.WriteU8(0);
    // Objects were chosen by the container's version, but the records and the stored number use
    // this one, which may be raised for gradients.
    const std::int32_t written = VersionFor(chosen, how);
    if (!(file.WriteU8(how.vectorFileForm ? 0 : 1) && file.WriteI32(written) && file.WriteI32(std::int32_t(chosen.size())))) return false;
    if (how.fontCheck) how.fontCheck();
    TVecRecordWriting records{written, how.flags, clipped, clipped ? how.clip->left : 0, clipped ? how.clip->top : 0};
    TVecByteSink sink;
    bool coloured = false;
    for (const TVecData* o : chosen) {
        // Stays -1 when the text has no path or its path is not among the chosen objects.
        std::int32_t link = -1;
        if (o->Kind == 5 && o->Lines && o->Lines->Path) {
            const auto at = position.find(o->Lines->Path);
            if (at != position.end()) link = at->second;
        }
        try {
            if (!WriteVecRecord(sink, *o, records, link, true)) return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
        // Records go out one after another, so a failure further on returns false with part of the
        // block already in the file.
        if (!sink.Flush(file)) return false;
        coloured = coloured || HasColour(*o);
    }
    // Told once for the whole block, after everything has been written.
    if ((how.flags & vecfile::kColourless) && coloured && how.colourlessNote) how.colourlessNote();
    return true;
}

void TakePatternColour(TVecData& o) {
    if ((o.Kind != 0 && o.Kind != 1) || !o.PatternFill || !o.PatternImage || o.PenColor != o.FillColor) return;
    const TBitmapHandle& h = o.PatternImage->Handle;
    if (!h.Allocated || h.BitsPerPixel != 24 || h.Width <= 0 || h.Height <= 0) return;
    // 64 bits wide because 257 white pixels already exceed a 32-bit sum. Width and height were
    // found positive above, so the division below has a divisor.
    std::uint64_t sum = 0;
    for (int y = 0; y < h.Height; ++y) {
        const std::uint8_t* p = h.Row(y);
        for (int x = 0; x < h.Width; ++x, p += 3) sum += platform::BgrToColorRef(p);
    }
    o.FillColor = platform::COLORREF(sum / (std::uint64_t(h.Width) * std::uint64_t(h.Height)));
}

namespace {

// An object that draws nothing, or whose first point is no number; a
// stored rectangle or ellipse is kept by its box, as the style files and
// vector files that hold them keep it.
bool Unusable(const TVecData& o, bool keepEmpty) {
    // With keepEmpty, an object that draws nothing is kept without a look at its points.
    if (!o.DrawsSomething()) return !keepEmpty;
    return !o.Points.empty() && !(std::isfinite(o.Points[0].x) && std::isfinite(o.Points[0].y));
}

// Groups read get new numbers in the window, in the order of their old ones.
void RenumberGroups(TVecDataList& objects, std::size_t first, const TVecBlockReading& how) {
    if (!how.groupCounter) return;
    std::map<std::int32_t, std::vector<TVecData*>> groups;
    for (std::size_t i = first; i < objects.size(); ++i) {
        TVecData* o = objects[i].get();
        if (!o || !o->BelongsTo(how.windowNumber)) continue;
        // A group number is 10000 times the group plus membership bits, so 30005 is group 3 with
        // bits 5. Values below 10000 belong to no group and stay as they are.
        const std::int32_t g = o->GroupNumber / 10000;
        if (g >= 1) groups[g].push_back(o);
    }
    for (auto& [g, members] : groups) {
        const std::int64_t base = std::int64_t(*how.groupCounter) + 10000;
        // Room is kept for the 511 the membership bits can add. Once the counter would go beyond
        // that, the remaining groups keep their old numbers.
        if (base > INT32_MAX - 0x1FF) break;
        *how.groupCounter = std::int32_t(base);
        // With the counter raised from 70000 to 80000, 30005 becomes 80005: a new group, the same
        // membership bits.
        for (TVecData* o : members) o->GroupNumber = ((o->GroupNumber % 10000) & 0x1FF) + *how.groupCounter;
    }
}

bool ReadRecords(TVecByteSource& in, TVecDataList& objects, const TVecBlockReading& how, std::int32_t version,
                 std::int32_t count) {
    const TVecRecordReading records{version, how.makePatternBitmap};
    // Indexed by record number, not by place in the list, because links count records that were
    // left out too. Such a record stays null here.
    std::vector<TVecData*> kept(std::size_t(count), nullptr);
    for (std::int32_t r = 0; r < count; ++r) {
        auto object = std::make_unique<TVecData>(how.windowNumber);
        std::int32_t link = -1;
        if (!ReadVecRecord(in, *object, records, true, &link)) return false;
        // An object beyond the coordinate or value limits is left out before
        // anything is made from its size; one that keeps its place without
        // its laid-out gradient is told of too.
        bool gradientDropped = false;
        if (!ObjectWithinCoordinateLimit(*object) || !HoldObjectToValueLimits(*object, &gradientDropped)) {
            if (how.beyondLimits) ++*how.beyondLimits;
            continue;
        }
        if (gradientDropped && how.beyondLimits) ++*how.beyondLimits;
        if (!how.vectorFileForm) TakePatternColour(*object);
        if (how.makePatternBitmap && object->PatternFill && object->PatternImage) how.makePatternBitmap(*object);
        if (Unusable(*object, how.vectorFileForm)) continue;
        // A link is followed only to an earlier record that was kept; otherwise the text stays
        // without a path. The pointers are set both ways and remain good when ownership moves into
        // the list, as the objects themselves do not move.
        if (object->Kind == 5 && link >= 0 && link < r && kept[std::size_t(link)] && object->Lines) {
            TVecData* path = kept[std::size_t(link)];
            object->Lines->Path = path;
            path->TextLink = object.get();
        }
        kept[std::size_t(r)] = object.get();
        objects.push_back(std::move(object));
    }
    return true;
}

} // namespace

bool ReadVecBlock(platform::TFile& file, TVecDataList& objects, const TVecBlockReading& how) {
    LOG_SCOPE("");
    const std::size_t first = objects.size();
    bool ok = false;
    {
        TVecByteSource in(file);
        std::int32_t version = 0, count = 0;
        try {
            // The order matters: the version is accepted before the count is read, and the count
            // is held against the bytes left before ReadRecords sizes a list by it.
            ok = in.I32(version) && vecfile::IsAcceptedVersion(version) && in.I32(count) &&
                 in.Holds(count, vecfile::kMinRecordBytes) && ReadRecords(in, objects, how, version, count);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    if (!ok) {
        // Links run only between the objects of one block: those go together.
        objects.resize(first);
        return false;
    }
    if (how.fontCheck) how.fontCheck();
    // Runs only after a whole block was read, so a failed one does not advance the group counter.
    RenumberGroups(objects, first, how);
    for (std::size_t i = first; i < objects.size(); ++i) {
        // Merged objects come in selected; otherwise the selection is cleared. The second argument
        // of recordCreation is true for the first new object alone.
        objects[i]->Selected = how.mergeMode;
        if (how.mergeMode && how.recordCreation) how.recordCreation(int(i), i == first);
    }
    return true;
}
