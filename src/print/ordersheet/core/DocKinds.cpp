/*
 * Builds elements from their kind number and reads or writes the nested records that containers
 * hold. Reading goes from the kind byte and rectangle through MakeLoadElement, which checks the
 * caller's list of kinds, to the new element's own ReadFrom. That call can come back here when the
 * element is itself a container. WriteInnerElement puts out the same sequence, so both sides must
 * change together.
 */
#include "print/ordersheet/core/DocKinds.h"

#include "print/ordersheet/core/DocArrow.h"
#include "print/ordersheet/core/DocChart.h"
#include "print/ordersheet/core/DocInput.h"
#include "print/ordersheet/core/DocPictures.h"
#include "print/ordersheet/core/DocShapes.h"
#include "print/ordersheet/core/DocStream.h"
#include "print/ordersheet/core/DocValues.h"
#include "print/ordersheet/core/DocWords.h"

#include <algorithm>

namespace ordersheet {

namespace {

// Reading stops at the first failure, which can leave the rectangle partly filled; the caller then
// gives up the whole record.
bool ReadRect(TDocReader& in, TDocRect& r) { return in.I32(r.left) && in.I32(r.top) && in.I32(r.right) && in.I32(r.bottom); }

// The concrete class must match the kind, because other code casts by Kind alone. The values
// passed are only starting points for ReadFrom; the edit field a new input makes for itself, for
// instance, is dropped there. A new kind needs a case here as well as a place in the callers'
// lists.
std::unique_ptr<TSvDocElement> Make(std::int8_t kind, TSvDocObject* p, TDocRect r) {
    const QByteArray none;
    switch (kind) {
    case dkLine: return std::make_unique<TSvDocLine>(p, 0, r, 0, 1);
    case dkBox: return std::make_unique<TSvDocBox>(p, 0, r, 1);
    case dkColorChip: return std::make_unique<TSvDocColorChip>(p, 0, r, none, 0xFFFFFF);
    case dkSignature: return std::make_unique<TSvDocSignature>(p, r);
    case dkNumber: return std::make_unique<TSvDocNumber>(p, 5, r, 0, false, none);
    case dkFormula: return std::make_unique<TSvDocFormula>(p, 5, r, 0, false, none, none);
    case dkDate: return std::make_unique<TSvDocDate>(p, 4, r, none);
    case dkLabel: return std::make_unique<TSvDocLabel>(p, 4, r, "Label");
    case dkEdit: return std::make_unique<TSvDocEdit>(p, 4, r, none);
    case dkMemo: return std::make_unique<TSvDocMemo>(p, 0, r, none);
    case dkImage: return std::make_unique<TSvDocImage>(p, 0, r, none);
    case dkInput: return std::make_unique<TSvDocInput>(p, 4, r, 0, 0, none, 0, 0);
    case dkChart: return std::make_unique<TSvDocChart>(p, 4, r, 1, 1, 0, false, 5);
    case dkArrow: return std::make_unique<TSvDocArrow>(p, 0, r, QPoint(), QPoint(), QPoint(), 4, none, 0);
    case dkSheafImage: return std::make_unique<TSvDocSheafImage>(p, r);
    case dkSheafLabel: return std::make_unique<TSvDocSheafLabel>(p, 4, r, none);
    case dkTextImage: return std::make_unique<TSvDocTextImage>(p, r);
    case dkSheafLine: return std::make_unique<TSvDocSheafLine>(p, 0, r, QPoint(), QPoint(), 0);
    default: return nullptr;
    }
}

} // namespace

std::unique_ptr<TSvDocElement> MakeLoadElement(std::int8_t kind, TSvDocObject* parent, TDocRect rect,
                                               std::initializer_list<std::int8_t> allowed) {
    // The list is checked before anything is built, so a kind that is known but not permitted in
    // this container also yields null.
    if (std::find(allowed.begin(), allowed.end(), kind) == allowed.end())
        return nullptr;
    return Make(kind, parent, rect);
}

std::unique_ptr<TSvDocElement> ReadInnerElement(TDocReader& in, std::int32_t version, TSvDocObject* parent,
                                                std::initializer_list<std::int8_t> allowed) {
    std::uint8_t kind = 0;
    TDocRect rect;
    if (!in.U8(kind) || !ReadRect(in, rect))
        return nullptr;
    // A byte above 127 turns negative in the cast and matches no TDocKind value. The parent is
    // handed over at construction, so it is already known while the body is read.
    auto element = MakeLoadElement(std::int8_t(kind), parent, rect, allowed);
    // On failure the half-read element is destroyed with its pointer, but the reader stays where
    // it stopped, so the caller cannot carry on with the next record.
    if (!element || !element->ReadFrom(in, version))
        return nullptr;
    return element;
}

// Kind is written from the element itself, and WriteTo adds only the body that ReadFrom expects
// after the rectangle.
bool WriteInnerElement(TDocWriter& out, const TSvDocElement& e) {
    return out.U8(std::uint8_t(e.Kind)) && out.I32(e.Rect.left) && out.I32(e.Rect.top) && out.I32(e.Rect.right) &&
           out.I32(e.Rect.bottom) && e.WriteTo(out);
}

} // namespace ordersheet
