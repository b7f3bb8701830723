/*
 * Writes a vector drawing to a file of its own, reads one back, and turns freshly read objects
 * into a floating merge. For writing, the header and the tag are made ready in memory before the
 * atomic save is opened, and WriteBody then sends everything through it in stored order. Reading
 * takes two calls on the same open file: ReadVecFileHead stops exactly where ReadVecFileBlock has
 * to start. FloatAsMerge works on the tail of the object list, so its caller needs the index at
 * which the newly read objects begin.
 */
#include "vector/core/files/VecFile.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "vector/core/objects/NVector.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Bytes the tag takes in the file: 80 x 100 gives 8000 at one byte a pixel and 24000 at three.
constexpr std::int64_t kTagBytes8 = std::int64_t(TAG_WIDTH) * TAG_HEIGHT;
constexpr std::int64_t kTagBytes24 = kTagBytes8 * 3;

// Passes the code through, so that a failure is logged and returned in one statement.
std::uint32_t Logged(std::uint32_t code, const char* function, int line) {
    WriteExceptionLog(code, __FILE__, function, line);
    return code;
}

bool WriteBody(platform::TFile& file, const TVecFileSaving& how, const SelvanFileHeader& header, TSelvanBitmap& tag,
               std::uint32_t& code) {
    // The failure code is set before the first write, so every early return below carries it; it
    // is cleared only once the block is written.
    code = vecfile::kWriteFailed;
    if (!SaveToSelvanFile(file, *how.palette, header, tag, nullptr)) return false;
    if (!file.WriteI32(vecfile::kVectorFileMark)) return false;
    TVecBlockWriting block;
    block.flags = how.flags;
    // The block is given the same version as the header in front of it, because the container
    // version decides the record version.
    block.containerVersion = header.Number;
    block.windowNumber = how.windowNumber;
    block.clip = how.clip;
    block.vectorFileForm = true;
    if (!WriteVecBlock(file, *how.objects, block)) return false;
    code = 0;
    return true;
}

} // namespace

std::uint32_t WriteVecFile(const QString& path, const TVecFileSaving& how) {
    LOG_SCOPE("");
    // WriteBody dereferences both pointers, so they are tested before the tag or the file is made.
    if (!how.palette || !how.objects) return Logged(vecfile::kWriteFailed, __func__, __LINE__);
    SelvanFileHeader header = how.header;
    header.Selvan = SELVAN_SIGNATURE;
    header.Method = SELVAN_METHOD;
    header.BitsPerPixel = 24;
    header.Reserved.fill(0);
    // The tag is finished before the save is opened: a failure here ends without touching the
    // target. Memory running out inside drawTag is caught too and ends as kNoTag.
    TSelvanBitmap tag;
    try {
        if (!tag.Create(TAG_WIDTH, TAG_HEIGHT, 24, nullptr)) return Logged(vecfile::kNoTag, __func__, __LINE__);
        tag.FillColor(0xFFFFFF, 0, 0, TAG_WIDTH, TAG_HEIGHT);
        if (how.drawTag) how.drawTag(tag);
    } catch (const std::bad_alloc&) {
        return Logged(vecfile::kNoTag, __func__, __LINE__);
    }
    platform::TAtomicSave save(path);
    if (!save.IsOpen()) return Logged(vecfile::kCannotCreate, __func__, __LINE__);
    std::uint32_t code = 0;
    // Commit runs only after a complete body. If Commit is what fails, code is already 0, and the
    // return below puts kWriteFailed in its place so that the failure cannot read as success.
    if (!WriteBody(save.File(), how, header, tag, code) || !save.Commit()) {
        save.Discard();
        return Logged(code ? code : vecfile::kWriteFailed, __func__, __LINE__);
    }
    return 0;
}

// Works on local copies and assigns both results at the very end, so the header too stays as it
// was on every failure.
std::uint32_t ReadVecFileHead(platform::TFile& file, TPalette& palette, SelvanFileHeader& header) {
    LOG_SCOPE("");
    std::uint8_t bytes[SELVAN_HEADER_SIZE];
    if (!file.Read(bytes, sizeof bytes)) return vecfile::kUnreadable;
    const SelvanFileHeader read = SelvanFileHeader::FromBytes(bytes);
    if (read.Selvan != SELVAN_SIGNATURE || read.Method != SELVAN_METHOD || read.Number < SELVAN_FIRST_VERSION)
        return vecfile::kNotAVectorFile;
    // Tested after the signature, so that only a real vector file can be reported as too new.
    if (read.Number > SELVAN_CURRENT_VERSION) return vecfile::kNewerVersion;
    std::uint16_t used = 0, depth = 0;
    TPalette loaded(palette);
    // The used-colour count stands before the palette in the file, so it is held back until the
    // colours are loaded.
    if (!file.ReadU16(used) || !loaded.LoadFromHandle(file, read.Number >= SELVAN_PALETTE2_VERSION ? 2 : 1))
        return vecfile::kUnreadable;
    loaded.SetUseColor(used);
    if (!file.ReadU16(depth)) return vecfile::kUnreadable;
    // Depth 8 skips 8000 bytes, every other depth 24000. The tag is passed over without decoding,
    // and the comparison with the bytes left finds a cut-off tag before the seek.
    const std::int64_t tagBytes = depth == 8 ? kTagBytes8 : kTagBytes24;
    if (file.Size() - file.Position() < tagBytes || !file.Seek(file.Position() + tagBytes)) return vecfile::kUnreadable;
    std::int32_t mark = 0;
    if (!file.ReadI32(mark)) return vecfile::kUnreadable;
    if (mark < vecfile::kVectorFileMark) return Logged(vecfile::kUnreadable, "TVecDraw::LoadVector", __LINE__);
    header = read;
    palette = loaded;
    return 0;
}

bool ReadVecFileBlock(platform::TFile& file, TVecDataList& objects, const TVecBlockReading& how) {
    std::uint8_t flag = 0;
    // The flag byte is read only to step past it; its value does not decide whether objects
    // follow.
    if (!file.ReadU8(flag)) return false;
    TVecBlockReading reading = how;
    reading.vectorFileForm = true;
    return ReadVecBlock(file, objects, reading);
}

namespace {

// Starts inside out, so that the first added box sets the edges. Left and top never exceed 50000,
// and right and bottom never fall below 0.
struct TRecordBox {
    double left = 50000, top = 50000, right = 0, bottom = 0;
    void Add(double l, double t, double r, double b) {
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    }
};

bool OnPath(const TVecData& o) { return o.Kind == 5 && o.Lines && o.Lines->Path; }

// The box an object adds to the merge: a free text box by its outline, every
// other object by its bounds widened by twice its pen.
void AddToBox(TRecordBox& box, const TVecData& o) {
    if (OnPath(o)) return;
    if (o.Kind == 5) {
        for (const tagDPOINT& p : o.Points) box.Add(p.x, p.y, p.x, p.y);
        return;
    }
    // Bounds may be stored with their sides swapped, hence the min and max. For sides 10 and 20
    // with a pen of 1.2 the margin is 2.4, and 7.6 to 22.4 is cut to 7 to 22.
    const double w = 2 * o.PenWidth;
    box.Add(std::trunc(std::min(o.Bounds.left, o.Bounds.right) - w), std::trunc(std::min(o.Bounds.top, o.Bounds.bottom) - w),
            std::trunc(std::max(o.Bounds.left, o.Bounds.right) + w), std::trunc(std::max(o.Bounds.top, o.Bounds.bottom) + w));
}


TVecRect ToRect(const TRecordBox& b) {
    return {std::int32_t(b.left), std::int32_t(b.top), std::int32_t(b.right), std::int32_t(b.bottom)};
}

} // namespace

void vecfile::MoveBy(TVecData& o, std::int32_t dx, std::int32_t dy) {
    o.Bounds = {o.Bounds.left + dx, o.Bounds.top + dy, o.Bounds.right + dx, o.Bounds.bottom + dy};
    // Only these kinds have their points moved; the record reader fills none for the others, whose
    // place is in Bounds alone.
    if (o.Kind == 1 || o.Kind == 0 || o.Kind == 5)
        for (tagDPOINT& p : o.Points) p = {p.x + dx, p.y + dy};
    if (o.Kind == 5) {
        o.BoxLeft += dx;
        o.BoxTop += dy;
        // Taken from the bounds already moved above, so Bounds has to change first.
        o.CentreX = (o.Bounds.left + o.Bounds.right) / 2;
        o.CentreY = (o.Bounds.top + o.Bounds.bottom) / 2;
    }
}

void FloatAsMerge(TNVector& state, std::size_t first, std::int32_t windowNumber) {
    TVecDataList& list = state.ObjectList;
    if (first >= list.size()) return;
    for (auto& o : list)
        if (o && o->BelongsTo(windowNumber)) o->Selected = false;
    TRecordBox box;
    // First pass: selects and measures the new objects, which must not be null here. Nothing moves
    // until the joint box is known.
    for (std::size_t i = first; i < list.size(); ++i) {
        TVecData& o = *list[i];
        if (!o.BelongsTo(windowNumber) || OnPath(o)) continue;
        o.Selected = true;
        AddToBox(box, o);
    }
    const TVecRect moved = ToRect(box);
    // The box is measured afresh after the move. Bounds 100 to 200 with a pen of 1 give 98 to 202;
    // moved by -98 they are 2 to 102, and the new box is 0 to 104.
    TRecordBox again;
    for (auto& o : list)
        if (o && o->Selected) {
            vecfile::MoveBy(*o, -moved.left, -moved.top);
            AddToBox(again, *o);
        }
    state.HasSelection = true;
    state.MergeRect = ToRect(again);
    state.MergeActive = true;
    // Its objects were recorded before they floated: the steps to come on
    // them are its own, not those of a placement floating before it.
    state.FloatingStepsBase.reset();
}
