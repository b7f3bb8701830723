#pragma once
// The choice of the style combination window, widget-free: which part types
// and which listed files of each part are chosen, which whole styles, the
// paths of every chosen file, the working copies the detail panel restores
// on Close, the combination limit, and what Next hands to the result window.
#include "style/core/CombiVocabulary.h"

#include <QString>
#include <QStringList>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

namespace combi {

constexpr int kMaxListed = 400;      // files of one part type the detail panel lists
constexpr int kWholeStyles = 100;    // whole styles one grid can choose
// A choice giving more than this estimate (combinations + 50) is refused.
constexpr int kCombinationLimit = 1000;

using TFileBits = std::bitset<kMaxListed>;
using TTypeSet = std::bitset<256>;

// One search condition: a year range, a season range (season bits Spring 1,
// Summer 2, Fall 4, Winter 8; 0 and 15 mean any) and a comment.
struct TSearchCond {
    std::int32_t YearFrom = 0, YearTo = 9999;
    std::uint8_t SeasonFrom = 0, SeasonTo = 15;
    QString Comment;
    bool operator==(const TSearchCond&) const = default;
};

// A chosen file, with the part and part type it was chosen for (whole
// styles: cpWhole and their cell's number).
struct TChosenFile {
    QString path;
    TCombiPart part = cpWhole;
    int type = 0;
    bool operator==(const TChosenFile&) const = default;
};

// What Next hands to the result window.
struct TCombiSelection {
    int category = 0;   // 1 .. 4
    bool top = true;
    int kind = 0;       // 1 .. 13
    bool fromIllust = false;
    TCombiFolders folders;
    // Chosen paths by TCombiPart, in the order chosen; cpWhole: whole styles.
    std::array<QStringList, 6> files;
    // Part types with chosen files, by slot.
    std::array<TTypeSet, kPartSlots> partTypes;
    bool operator==(const TCombiSelection&) const = default;
};

// Whether a part type number has a row in the per-type tables.
constexpr bool HasTypeRow(int type) { return type >= 0 && type < kTypeCount; }

class TCombiChoice {
public:
    // Per slot and part type.
    std::array<std::array<TFileBits, kTypeCount>, kPartSlots> FileSels{};
    std::array<std::array<int, kTypeCount>, kPartSlots> CellSelCounts{};
    std::array<std::array<bool, kTypeCount>, kPartSlots> CellMarks{};
    std::array<TTypeSet, kPartSlots> PartTypeSets{};
    // Whole style k (minus its cell's number) chosen; per grid column: 0 never
    // shown inverted, 1 shown inverted, 2 shown normal again.
    std::array<bool, kWholeStyles> WholeStyleSels{};
    std::array<int, kWholeStyles> WholeStyleShown{};
    int WholeStyleCount = 0;
    // The choice changed since the result window last kept a copy.
    bool SelChanged = false;

    // The detail panel's part (slot, -1 none) and type, and what Close puts back.
    int OpenSlot = -1, OpenType = 0;
    int OpenSelCount = 0;
    TFileBits OpenFileSel;

    // Every chosen file, without duplicate paths.
    const std::vector<TChosenFile>& Chosen() const { return chosen_; }
    QStringList ChosenFiles() const;
    bool IsChosen(const QString& path) const;
    // Adds (once) or removes a path; true when the list changed.
    bool UpdateFileList(bool add, const QString& path, TCombiPart part = cpWhole, int type = 0);
    // Every chosen file of a part leaves the list (a grid reloaded with other
    // conditions chooses nothing of its parts any more).
    void DropPart(TCombiPart part);

    // Everything back to no choice (the detail state included).
    void ClearAll();
    // One slot's tables (types, marks, bits, counts).
    void ClearSlot(int slot);
    void ClearWholeStyles();
    int CountWholeStyles() const;
    int SlotTotal(int slot) const;

    // Opening the detail panel on a slot and type: keeps what Close restores.
    void BeginDetail(int slot, int type);
    // Close: the counts, bits and chosen files of the opening.
    void RestoreDetail();
    // The kept copy dropped (after Close or a deletion).
    void ForgetDetail();
    // The chosen files of the opening back (a deletion drops later choices).
    void RestoreSavedChosen() { chosen_ = saved_; }

    // The hand-over of Next.
    TCombiSelection Selection(int category, bool top, int kind, bool fromIllust,
                              const TCombiFolders& folders) const;
    // Called by Next after the window hid itself; the result window connects it.
    std::function<void()> NextRequested;

private:
    std::vector<TChosenFile> chosen_, saved_;
};

// The combination estimate of the choice with one more file of the grid
// `activeGrid` (1 .. 3; 4 after a whole-style toggle), plus 50. Parts of a
// driven illustration (top: silhouette, sleeve, collar; bottom: silhouette,
// belt) count as chosen when their flag is set.
int CombinationEstimate(const TCombiChoice& choice, int activeGrid, bool top,
                        const std::array<bool, 3>& illustParts = {});
inline bool WithinCombinationLimit(int estimate) { return estimate <= kCombinationLimit; }

} // namespace combi
