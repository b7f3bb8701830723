#pragma once
// Weave textures: one weave (cells set or clear, and two plan blocks kept
// unchanged), a texture of several weaves in one .ttd file, and the texture
// table of the texture folder by kind (found, derived, special) and group
// (plain, twill, satin). Texture folders of the old layout (.inf index files
// with numbered data files) are converted before the folder is read.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace platform { class TFile; }

namespace texturefile {
constexpr std::uint32_t kCannotWrite = 0x40000100;
constexpr std::uint32_t kCannotRead = 0x40000101;
constexpr std::uint32_t kReadFailed = 0x40000104;
constexpr std::uint32_t kWriteFailed = 0x40000105;
constexpr std::uint32_t kMemory = 0x40000010;
// Names longer than this are refused (a name length the file cannot be meant to hold).
constexpr std::uint32_t kMaxNameLength = 4096;
} // namespace texturefile

inline const QString TextureFileExt = QStringLiteral(".ttd");
QString TextureKindFolder(int kind);
QString TextureGroupName(int group);
// The folder `parts` below `folder`, each part matched without regard to case
// (as the folders were named on the system the layout comes from).
QString TexturePath(const QString& folder, const QStringList& parts);

struct TTexBitData {
    QString Name;
    std::uint16_t HasPlans = 0;
    std::int16_t Width = 0, Height = 0, PlanSize = 0;
    std::vector<std::uint8_t> Bits, RowPlan, ColumnPlan;

    void Clear();
    // The cell at column x of row y (row 0 is the weave's first row).
    std::uint8_t Cell(int x, int y) const { return Bits[std::size_t(y) * std::size_t(Width) + std::size_t(x)]; }
    // One record of a texture file at the file's position: 0 or the error code.
    std::uint32_t LoadFromFile(platform::TFile& file);
    std::uint32_t SaveToFile(platform::TFile& file) const;
    // Old data files: a headless record named `name`, or a signed record with its own name.
    std::uint32_t LoadFromOldFile(platform::TFile& file, const QString& name);
    std::uint32_t LoadFromOldFile(platform::TFile& file);

    bool operator==(const TTexBitData&) const = default;
};

struct TTextureItem {
    QString FileName;
    QString Name;
    std::vector<TTexBitData> BitList;

    // `Name` as a whole decimal number, -1 when it is not one.
    int GetNumber() const;
    // 0 or the error code (logged, not shown).
    std::uint32_t LoadFromFile(const QString& path);
    // Writes the whole file anew; a failure keeps the old file.
    std::uint32_t SaveToFile() const;
};

class TTexture {
public:
    static constexpr int kLists = 7;
    // The list of a kind and group: found and derived by group, special whatever the group.
    std::vector<TTextureItem>& List(int kind, int group);
    const std::vector<TTextureItem>& List(int kind, int group) const;
    void Clear();
    // Converts an old layout first; textures that fail to load are left out
    // and their codes returned in `failures`.
    bool LoadFromFolder(const QString& folder, std::vector<std::uint32_t>* failures = nullptr);
    // 0, or the code that stopped the conversion.
    std::uint32_t CheckOldTextureFile(const QString& folder);
    // Appends the weave (when given) to the texture at `index` and saves it.
    std::uint32_t SaveItem(int kind, int group, int index, const TTexBitData* weave);

private:
    std::array<std::vector<TTextureItem>, kLists> lists_;
};
