#pragma once
// A vector object as the walker compares it: every field a design keeps of
// it, read from the object in memory, one named value each. The program's
// own record writer is not asked: a field it drops would then be dropped
// on both sides of a save and reopen alike.
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

class TVecData;

namespace walk {

struct TField {
    QString name, value;
    bool operator==(const TField&) const = default;
};

// The fields of `object`: kind, bounds, the pen (dash style and user dash,
// width, caps, colours), the fill (colour, pattern, gradient), the points,
// closed, the arrow caps, a motif's settings and children, a text's
// characters and fonts, the group (numbered by first appearance in
// `groups`), the link and the lock. The marks a text's characters carry
// while it is edited (selected, drawn in the stand-in face) are no part of
// the design and are left out.
std::vector<TField> ObjectFields(const TVecData& object, std::map<std::int32_t, std::int32_t>& groups);

// Group numbers are given out afresh when a design is read: the groups in
// their order of first appearance, with the membership bits.
std::int32_t NormalisedGroup(std::int32_t group, std::map<std::int32_t, std::int32_t>& seen);

// "name value, not wanted" of the first field that differs; empty when none.
QString FirstFieldDifference(const std::vector<TField>& want, const std::vector<TField>& got);

} // namespace walk
