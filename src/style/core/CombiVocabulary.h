#pragma once
// The words both combination windows speak: garment categories (main items
// 1 Man .. 4 Baby), top or bottom, garment kinds 1 .. 13, the parts of a
// garment (TCombiPart) with their style-cache kind numbers, folders and
// part-name lists, and the five folders of the chosen category and kind.
// These numbers are stored in style headers, so they never change.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class TVecDraw;

namespace combi {

// The parts of a garment. The per-part tables of the windows have five
// entries, indexed by the part minus one (cpTopSilhouette first).
enum TCombiPart : int { cpWhole = 0, cpTopSilhouette, cpTopSleeve, cpTopCollar, cpBottomSilhouette, cpBottomBelt };
constexpr int kPartSlots = 5;
// Part type numbers 0 .. 100 have a row in the per-type tables: the silhouette
// names run to 100, so 100 entries (0 .. 99) would leave the last one out.
constexpr int kTypeCount = 101;
constexpr int kCategoryCount = 4;
constexpr int kKindCount = 13;

// Slot of a part (0 .. 4), -1 for cpWhole or a value outside.
int SlotOf(TCombiPart part);
TCombiPart PartOfSlot(int slot);
// The style-cache kind of a part: 1 whole top, 2 top silhouette, 3 sleeve,
// 4 collar, 5 whole bottom, 6 bottom silhouette, 7 belt.
int CacheKind(TCombiPart part, bool top);
// The part of a cache kind 2, 3, 4, 6, 7 (the kinds a detail panel opens on);
// cpWhole for every other number.
TCombiPart PartOfCacheKind(int kind);
// The part a part grid (1 .. 3) shows in top or bottom mode; cpWhole when the
// grid shows nothing (grid 3 of a bottom).
TCombiPart GridPart(int grid, bool top);

// Garment kinds of tops and of bottoms.
bool IsTopKind(int kind);
bool IsBottomKind(int kind);
// The kinds offered for a category and top (true) or bottom, ascending.
std::vector<int> OfferedKinds(int category, bool top);
bool IsOffered(int category, int kind);

// Part-name lists: 0 silhouettes, 1 sleeves, 2 collars and necklines,
// 3 reserved, 4 bottoms, 5 belts, 6 reserved; 127 entries each.
constexpr int kNameLists = 7;
constexpr int kNamesPerList = 127;
int NameListOf(TCombiPart part);
// Entries in use (the highest named type plus one).
int NameCount(int list);
// The name of a type; empty for a gap, type 0 or a number outside the list.
QString PartTypeName(int list, int type);
QString PartTypeName(TCombiPart part, int type);
// Writes every named entry and the counts into the vector engine, which
// the result window, the style data editor and the browser read.
void WritePartNames(TVecDraw& engine);

// The folders of one category and kind under the working folder.
struct TCombiFolders {
    QString style, silhouette, sleeve, collar, belt;
    bool operator==(const TCombiFolders&) const = default;
};
// Sets the folders of an offered pair: every folder for a top kind but the
// belt's, every folder for a bottom kind but sleeve and collar (the others
// keep the last top's or bottom's). False, nothing changed, for a pair that
// is not offered.
bool SetCombiFolders(TCombiFolders& folders, const QString& stylePath, int category, int kind);
// The folder of a part (cpWhole: the style folder).
QString PartFolder(const TCombiFolders& folders, TCombiPart part);

} // namespace combi

// The folders of the current category and kind, set by the combination
// window and read by both combination windows; empty at start.
extern combi::TCombiFolders CombiFolders;
