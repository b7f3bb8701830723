#pragma once
// The vector block a container file carries after its own data: a flag byte
// (1 when objects follow, 0 alone for none), the record version, the record
// count and the records (see VecRecord.h). Designs, 3D mapping files,
// motif lists, library items and the style windows' files hold one.
#include "vector/core/objects/VecData.h"
#include "vector/core/files/VecRecord.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace platform { class TFile; }

struct TVecBlockWriting {
    // Block flags (vecfile::k...): which objects, and colourless records.
    std::int32_t flags = 0;
    // The version word of the container being written; it chooses the record
    // version (240: 120, 300: 160, others the current one).
    std::int32_t containerVersion = 0;
    // The window whose objects are written (unless every window's are).
    std::int32_t windowNumber = 0;
    // The work area's bounding rectangle (right and bottom exclusive) when
    // the design has one: without the flags 8 and 0x10 the block is clipped
    // to it, and coordinates are stored relative to its top-left.
    std::optional<TVecRect> clip;
    // Run once before the first record when fonts were replaced at loading
    // (the font check asks whether to keep the substitutes).
    std::function<void()> fontCheck;
    // Told once, after the last record, that a colourless block dropped colours.
    std::function<void()> colourlessNote;
    // The form of the vector files: flag byte 0, version and count always
    // written, objects without segments kept.
    bool vectorFileForm = false;
};

// Writes the block at the file's position. True when written, also when no
// object qualifies (then the block is the byte 0).
bool WriteVecBlock(platform::TFile& file, const TVecDataList& objects, const TVecBlockWriting& how);
// The record version the writer chooses for `how`.
std::int32_t VecBlockVersion(const TVecBlockWriting& how);

// Whether `object` lies in the clip rectangle as the mode asks (bit 2: one
// anchor inside, bit 4: every anchor inside; a text box by the corners of its
// bounds, a text on a path by its path's anchors). True without clipping.
bool InRectMethod(const TVecRect& clip, const TVecData& object, bool useRect, std::int32_t mode);

// The paths of more than `segments` segments that the older container
// cannot hold, counted and, with `select`, selected: the window's (every
// window's with flag 0x10), the selected ones only with flag 0x08, and, when
// `rect` is given and neither of those flags, the ones InRectMethod finds in
// it (with the flags as its mode).
int SelectLongObjects(TVecDataList& objects, std::int32_t windowNumber, const TVecRect* rect, std::int32_t flags,
                      std::int32_t segments, bool select);

struct TVecBlockReading {
    // The window the objects are read into.
    std::int32_t windowNumber = 0;
    // While a merge is under way the new objects end selected and their
    // creation is recorded (one step); when a design is opened, unselected.
    bool mergeMode = false;
    // The window's group code base: groups read get new numbers from it.
    std::int32_t* groupCounter = nullptr;
    // Records the creation of the object at `index` of the list.
    std::function<void(int index, bool newStep)> recordCreation;
    // Checks the fonts of the texts read and lays text boxes out again.
    std::function<void()> fontCheck;
    TMakePatternBitmap makePatternBitmap;
    // The form of the vector files: every object comes as it was stored, one
    // without segments too, and a pattern keeps the fill colour it has.
    bool vectorFileForm = false;
    // Counts the objects left out for their place or values beyond the limits,
    // and those that lost a laid-out gradient beyond them.
    std::int64_t* beyondLimits = nullptr;
};

// A pattern path whose pen and fill colours agree takes the mean of its
// pattern's pixels as fill colour, each pixel's colour value summed whole:
// the block reader's rule for every record, which a reader making pattern
// paths from elsewhere follows too, so that what it reads a block keeps.
void TakePatternColour(TVecData& object);

// Reads a block whose flag byte (1) the caller has read, appending the
// objects it keeps to the list. False when the block is short, of an
// unknown version or does not hold together: the list is then as it was.
bool ReadVecBlock(platform::TFile& file, TVecDataList& objects, const TVecBlockReading& how);
