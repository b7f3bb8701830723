/*
 * Maps between the numberings used for garment parts: the part enum, table slots, grid positions,
 * style-cache kinds and name lists. A value outside the range of a conversion yields a neutral
 * answer (-1, 0, cpWhole or an empty name) instead of an error. The tables behind NamedTypes feed
 * the name lookups, the counts and the copy WritePartNames puts into the vector engine.
 * SetCombiFolders fills a folder set for an offered category and kind, and PartFolder reads one
 * folder back from it, so the set has to be filled first.
 */
#include "style/core/CombiVocabulary.h"

#include "style/core/StyleFolders.h"
#include "style/core/StyleGarments.h"
#include "vector/core/edit/VecDraw.h"

#include <algorithm>
#include <utility>

combi::TCombiFolders CombiFolders;

namespace combi {

namespace {

using TNamed = std::pair<int, const char*>;

// Gives the (type number, name) pairs of one list. The tables are built once on first use and live
// until the program ends, so the returned reference stays valid. Pairs must stay in ascending
// order, because NameCount takes the last one as the highest; numbers between pairs are gaps
// without a name.
const std::vector<TNamed>& NamedTypes(int list) {
    static const std::vector<TNamed> silhouettes = [] {
        std::vector<TNamed> v = {
            {1, "Single Button"}, {2, "Double Button"}, {3, "Zipper"}, {4, "Long Zipper"}, {5, "Short Zipper"},
            {6, "Button"}, {7, "Knit"}, {8, "Long Placket"}, {9, "Short Placket"}, {10, "Tube"}, {11, "Unbalance"},
            {12, "Camisole"}, {13, "Normal"}, {14, "Plain"}, {15, "Full Style"}, {16, "Sleeveless"}, {17, "Raglan"},
            {18, "H-Line"}, {19, "A-Line"}, {20, "High Waist"}, {21, "Princess Line"}, {22, "Pleats"},
            {23, "Half Shirts"}, {24, "Drop Shoulder"}, {25, "Flare"}, {26, "Tiered"}, {27, "Hidden Button"},
            {28, "Hook"}, {29, "Fur"}, {30, "Cape"}, {31, "Swim Wear"}, {32, "Cardigan"}, {33, "Body Suit"},
            {34, "All-In-One"}, {81, "Including Collar"}, {82, "Including Sleeve"},
            {83, "Including Collar & Sleeve"}};
        static const char* const users[10] = {"User01", "User02", "User03", "User04", "User05",
                                              "User06", "User07", "User08", "User09", "User10"};
        // Adds the user names as types 91 to 100, which makes 100 the highest silhouette number
        // and NameCount 101.
        for (int i = 0; i < 10; ++i) v.push_back({91 + i, users[i]});
        return v;
    }();
    static const std::vector<TNamed> sleeves = {
        {1, "Sleeveless"}, {2, "Set in"}, {3, "Raglan"}, {4, "Yoke"}, {5, "Cap"}, {6, "Dolman"}, {7, "Puff"},
        {8, "Bishop"}, {9, "Draped"}, {10, "Half"}, {11, "Shirts"}, {12, "Tight"}, {13, "Full"},
        {14, "Half Shirts"}, {15, "Half Bishop"}, {16, "Tuck"}, {17, "Frill"}, {18, "Tiered"}, {19, "Ruffled"},
        {20, "Drop Shoulder"}, {21, "Trumpet"}, {22, "Slit"}, {23, "Fur"}, {24, "Unbalance"}};
    static const std::vector<TNamed> collars = {
        {1, "Ruffled"}, {2, "Mandarin"}, {3, "Shirts"}, {4, "Cross"}, {5, "Italian"}, {6, "Showl"}, {7, "Sports"},
        {8, "Soutien"}, {9, "Tailored"}, {10, "Napoleon"}, {11, "Reefer"}, {12, "Convertible"},
        {13, "Button Down"}, {14, "Hight Neck"}, {15, "Chin"}, {16, "Sailor"}, {17, "Cape"}, {18, "Peaked"},
        {19, "Ribbon"}, {20, "Hood"}, {21, "Eton"}, {22, "Side way"}, {23, "Frill"}, {24, "Fur"},
        {51, "Round"}, {52, "V-Neck"}, {53, "Square"}, {54, "U-Neck"}, {55, "Boat"}, {56, "High"}, {57, "Cowl"},
        {58, "Halter"}, {59, "Slit"}, {60, "Surplice"}, {61, "Low"}, {62, "Camisole"}, {63, "Funnel"},
        {64, "Turtle"}, {65, "Scoop"}};
    static const std::vector<TNamed> bottoms = {
        {1, "Boxer"}, {2, "Shorts"}, {3, "Capri"}, {4, "Bell Bottom"}, {5, "Flare"}, {6, "Trousers"},
        {7, "Training"}, {8, "Over Alls"}, {9, "Culottes"}, {10, "Jeans"}, {11, "Half Pants"}, {12, "Cargo"},
        {13, "Bloomer"}, {51, "Gather"}, {52, "Divided"}, {53, "Wrap"}, {54, "Mini"}, {55, "Tight"},
        {56, "SemiTight"}, {57, "Flare"}, {58, "Pleated"}, {59, "Trumpet"}};
    static const std::vector<TNamed> belts = {{1, "Belt"},  {2, "Bend"},  {3, "No-Belt"}, {6, "Belt1"},
                                              {7, "Belt2"}, {8, "Belt3"}, {9, "Belt4"},   {10, "Belt5"}};
    static const std::vector<TNamed> none;
    switch (list) {
    case 0: return silhouettes;
    case 1: return sleeves;
    case 2: return collars;
    case 4: return bottoms;
    case 5: return belts;
    default: return none;
    }
}

} // namespace

int SlotOf(TCombiPart part) { return part >= cpTopSilhouette && part <= cpBottomBelt ? int(part) - 1 : -1; }

TCombiPart PartOfSlot(int slot) { return slot >= 0 && slot < kPartSlots ? TCombiPart(slot + 1) : cpWhole; }

// Only cpWhole looks at top; the other parts belong to one side already. A number outside the enum
// falls through the switch to 0.
int CacheKind(TCombiPart part, bool top) {
    switch (part) {
    case cpWhole: return top ? 1 : 5;
    case cpTopSilhouette: return 2;
    case cpTopSleeve: return 3;
    case cpTopCollar: return 4;
    case cpBottomSilhouette: return 6;
    case cpBottomBelt: return 7;
    }
    return 0;
}

TCombiPart PartOfCacheKind(int kind) {
    switch (kind) {
    case 2: return cpTopSilhouette;
    case 3: return cpTopSleeve;
    case 4: return cpTopCollar;
    case 6: return cpBottomSilhouette;
    case 7: return cpBottomBelt;
    default: return cpWhole;
    }
}

TCombiPart GridPart(int grid, bool top) {
    if (grid == 1) return top ? cpTopSilhouette : cpBottomSilhouette;
    if (grid == 2) return top ? cpTopSleeve : cpBottomBelt;
    if (grid == 3 && top) return cpTopCollar;
    return cpWhole;
}

// Defined as what is left of 1 to kKindCount once the bottoms are taken out, so 0 and 14 are
// neither top nor bottom, and a number added to IsBottomKind stops being a top by itself.
bool IsTopKind(int kind) { return kind >= 1 && kind <= kKindCount && !IsBottomKind(kind); }

bool IsBottomKind(int kind) { return kind == 5 || kind == 11; }

std::vector<int> OfferedKinds(int category, bool top) { return stylegarments::GarmentKinds(category, top ? 0 : 1); }

// Searches the side the kind itself belongs to, so callers pass no top flag; a number that is no
// kind at all is looked for among the tops.
bool IsOffered(int category, int kind) {
    const std::vector<int> kinds = OfferedKinds(category, !IsBottomKind(kind));
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

int NameListOf(TCombiPart part) {
    static const int lists[kPartSlots] = {0, 1, 2, 4, 5};
    const int slot = SlotOf(part);
    return slot < 0 ? -1 : lists[slot];
}

// Counts up to the highest number, gaps and type 0 included: belts hold 8 names but end at type
// 10, so the result is 11. Loops over types can therefore run below this count.
int NameCount(int list) {
    const std::vector<TNamed>& named = NamedTypes(list);
    return named.empty() ? 0 : named.back().first + 1;
}

QString PartTypeName(int list, int type) {
    for (const TNamed& n : NamedTypes(list))
        if (n.first == type) return QString::fromLatin1(n.second);
    return {};
}

QString PartTypeName(TCombiPart part, int type) { return PartTypeName(NameListOf(part), type); }

// Only named entries are written, so a gap keeps whatever the engine holds there. Lists 3 and 6
// have no names and get a count of 0.
void WritePartNames(TVecDraw& engine) {
    for (int list = 0; list < kNameLists; ++list) {
        for (const TNamed& n : NamedTypes(list))
            engine.CombiNames[std::size_t(list)][std::size_t(n.first)] = QString::fromLatin1(n.second);
        engine.CombiNameCounts[std::size_t(list)] = NameCount(list);
    }
}

bool SetCombiFolders(TCombiFolders& folders, const QString& stylePath, int category, int kind) {
    using namespace stylegarments;
    if (category < 1 || category > kCategoryCount || !IsOffered(category, kind))
        return false;
    // The same folders the style data editor saves parts into.
    const int division = category - 1;
    // Divisions count from 0 where categories count from 1, so category 4 passes 3. The style and
    // silhouette folders are set for both sides, with the garment kind passed along.
    folders.style = stylefolders::CategoryFolder(stylePath, division, kind, spTopWhole);
    folders.silhouette = stylefolders::CategoryFolder(stylePath, division, kind, spTopSilhouette);
    if (IsBottomKind(kind)) {
        folders.belt = stylefolders::CategoryFolder(stylePath, division, kind, spBottomBelt);
    } else {
        folders.sleeve = stylefolders::CategoryFolder(stylePath, division, kind, spTopSleeve);
        folders.collar = stylefolders::CategoryFolder(stylePath, division, kind, spTopCollar);
    }
    return true;
}

// Returns what SetCombiFolders last stored: with a bottom chosen, cpTopSleeve still gives the
// folder of the last top, or an empty string if no top was set. Both silhouettes share one field,
// filled for whichever side was set last.
QString PartFolder(const TCombiFolders& folders, TCombiPart part) {
    switch (part) {
    case cpWhole: return folders.style;
    case cpTopSilhouette:
    case cpBottomSilhouette: return folders.silhouette;
    case cpTopSleeve: return folders.sleeve;
    case cpTopCollar: return folders.collar;
    case cpBottomBelt: return folders.belt;
    }
    return {};
}

} // namespace combi
