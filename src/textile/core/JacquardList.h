#pragma once
// The jacquard tool's weave entries: each one weave of a texture of the
// texture table, found again by its texture's and weave's names, with the
// zoom and orientation it is laid at. Kept in Jacquard.ini between uses.
#include "textile/core/Texture.h"

#include <QString>
#include <cstdint>
#include <vector>

struct tagTexureData {
    std::uint8_t Kind = 0, Group = 0;
    QString Name, BitName;
    std::uint8_t Zoom = 1, BitIndex = 0, ItemIndex = 0, Orientation = 0, Used = 0;

    bool operator==(const tagTexureData&) const = default;
};

// The stored count of entries is one byte: the list holds at most this many.
constexpr int kJacquardMaxEntries = 255;

enum class TJacquardPick { Appended, Duplicate, ZoomUpdated, Full, Refused };

// A new pick joins the list: an entry equal in kind, group and both names
// takes the pick's zoom instead of gaining a twin; an equal one with the same
// zoom is a duplicate; a full list or a zoom of 0 refuses it. `at` is the
// index of the entry appended or updated.
TJacquardPick AddJacquardEntry(std::vector<tagTexureData>& list, const tagTexureData& pick, int& at);

// The name a found texture is shown and found by: "12 x 12".
QString FoundTextureName(const TTextureItem& texture);
// The weave an entry names in the texture table, null when none matches.
const TTexBitData* FindEntryWeave(const TTexture& table, const tagTexureData& entry, int* textureIndex = nullptr,
                                  int* weaveIndex = nullptr);

std::vector<tagTexureData> ReadJacquardSettings(const QString& path);
bool WriteJacquardSettings(const QString& path, const std::vector<tagTexureData>& list);
// After a normal end every entry is stored as not used.
bool ResetJacquardUse(const QString& path);
