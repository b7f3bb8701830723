/*
 * Keeps the list of weave entries, finds an entry's weave in the texture table and stores the list
 * in an ini file. Entries refer to weaves by kind, group and two names, not by pointer, so each
 * use looks the weave up again. In the file, a count is followed by one section per entry, named
 * by its index; reading, writing and resetting all limit the stored count in the same way.
 */
#include "textile/core/JacquardList.h"

#include "platform/IniFile.h"

#include <algorithm>

// Zoom is not part of what makes entries equal: picking a listed weave at zoom 4 instead of 2
// changes that entry. Its orientation and used mark stay as they were.
TJacquardPick AddJacquardEntry(std::vector<tagTexureData>& list, const tagTexureData& pick, int& at) {
    at = -1;
    // A refused pick leaves the list unchanged and at is -1, as it is for a full list.
    if (pick.Zoom == 0) return TJacquardPick::Refused;
    for (int i = 0; i < int(list.size()); ++i) {
        tagTexureData& e = list[std::size_t(i)];
        if (e.Kind != pick.Kind || e.Group != pick.Group || e.Name != pick.Name || e.BitName != pick.BitName) continue;
        at = i;
        if (e.Zoom == pick.Zoom) return TJacquardPick::Duplicate;
        e.Zoom = pick.Zoom;
        return TJacquardPick::ZoomUpdated;
    }
    // Tested after the search, so a full list can still have an entry's zoom updated.
    if (int(list.size()) >= kJacquardMaxEntries) return TJacquardPick::Full;
    list.push_back(pick);
    at = int(list.size()) - 1;
    return TJacquardPick::Appended;
}

QString FoundTextureName(const TTextureItem& texture) {
    return QStringLiteral("%1 x %1").arg(texture.GetNumber());
}

const TTexBitData* FindEntryWeave(const TTexture& table, const tagTexureData& entry, int* textureIndex, int* weaveIndex) {
    const std::vector<TTextureItem>& list = table.List(entry.Kind, entry.Group);
    for (int t = 0; t < int(list.size()); ++t) {
        const TTextureItem& texture = list[std::size_t(t)];
        // Textures of kind 0 are compared by a name built from their number, the others by their
        // own name.
        if ((entry.Kind == 0 ? FoundTextureName(texture) : texture.Name) != entry.Name) continue;
        // The last weave of the name wins, as the entry was made from the grid.
        int found = -1;
        for (int w = 0; w < int(texture.BitList.size()); ++w)
            if (texture.BitList[std::size_t(w)].Name == entry.BitName) found = w;
        // The first texture with the name decides. If it lacks the weave, later textures of the
        // same name are not tried, and the index outputs stay unset.
        if (found < 0) return nullptr;
        if (textureIndex) *textureIndex = t;
        if (weaveIndex) *weaveIndex = found;
        return &texture.BitList[std::size_t(found)];
    }
    return nullptr;
}

namespace {

const QString kCount = QStringLiteral("Count");
const QString kCnt = QStringLiteral("cnt");

// The entries the file holds, as far as the list takes them: a damaged count
// of millions is read, cleared and reset no further.
int StoredCount(const platform::TIniFile& ini) { return std::clamp(ini.ReadInteger(kCount, kCnt, 0), 0, kJacquardMaxEntries); }

// A missing key reads as 0, and larger numbers keep only their low byte: 258 becomes 2.
std::uint8_t Low(const platform::TIniFile& ini, const QString& s, const char* key) {
    return std::uint8_t(ini.ReadInteger(s, QLatin1String(key), 0) & 0xFF);
}

} // namespace

std::vector<tagTexureData> ReadJacquardSettings(const QString& path) {
    const platform::TIniFile ini(path);
    const int count = StoredCount(ini);
    std::vector<tagTexureData> list;
    for (int i = 0; i < count; ++i) {
        const QString s = QString::number(i);
        tagTexureData e;
        e.Kind = std::min<std::uint8_t>(Low(ini, s, "Itm"), 2);
        e.Group = std::min<std::uint8_t>(Low(ini, s, "pts"), 2);
        e.Name = ini.ReadString(s, QStringLiteral("Name"), {});
        e.BitName = ini.ReadString(s, QStringLiteral("disName"), {});
        // A zoom of 0, stored or missing, becomes 1, as a weave can't be laid at zoom 0.
        e.Zoom = std::max<std::uint8_t>(Low(ini, s, "zoom"), 1);
        e.BitIndex = Low(ini, s, "num");
        e.ItemIndex = Low(ini, s, "Ind");
        e.Orientation = Low(ini, s, "Rot") & 3;
        e.Used = ini.ReadInteger(s, QStringLiteral("Use"), 0) != 0;
        list.push_back(e);
    }
    return list;
}

bool WriteJacquardSettings(const QString& path, const std::vector<tagTexureData>& list) {
    platform::TIniFile ini(path);
    // The old count must be read before the new one replaces it, as it tells which sections are
    // left over. Going from 5 entries to 3 erases sections 3 and 4.
    const int old = StoredCount(ini);
    for (int i = int(list.size()); i < old; ++i) ini.EraseSection(QString::number(i));
    bool ok = ini.WriteInteger(kCount, kCnt, int(list.size()));
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        const tagTexureData& e = list[std::size_t(i)];
        const QString s = QString::number(i);
        // A failed key skips the rest of its entry, but the other entries are still written and
        // the result is false.
        ok &= ini.WriteInteger(s, QStringLiteral("Itm"), e.Kind) && ini.WriteInteger(s, QStringLiteral("pts"), e.Group) &&
              ini.WriteString(s, QStringLiteral("Name"), e.Name) && ini.WriteString(s, QStringLiteral("disName"), e.BitName) &&
              ini.WriteInteger(s, QStringLiteral("zoom"), e.Zoom) && ini.WriteInteger(s, QStringLiteral("num"), e.BitIndex) &&
              ini.WriteInteger(s, QStringLiteral("Ind"), e.ItemIndex) && ini.WriteInteger(s, QStringLiteral("Rot"), e.Orientation) &&
              ini.WriteInteger(s, QStringLiteral("Use"), e.Used ? 1 : 0);
    }
    return ok;
}

// Changes the Use key alone, so the entries themselves stay stored for the next read.
bool ResetJacquardUse(const QString& path) {
    platform::TIniFile ini(path);
    bool ok = true;
    for (int i = StoredCount(ini) - 1; i >= 0; --i) ok &= ini.WriteInteger(QString::number(i), QStringLiteral("Use"), 0);
    return ok;
}
