#pragma once
// The spread fill's grade: two to five marks, each a palette colour, and
// for each segment between two neighbouring marks its number of steps. From
// them comes the ramp the multi-colour spreads paint: the colours of a
// full-colour design, or palette entries appended after the used colours of
// a 256-colour design (written once per change of the grade, just before a
// spread needs them).
#include "tools/fill/core/SpreadGeometry.h"

#include <array>
#include <cstdint>
#include <vector>

class TPalette;

// The information message of a ramp that does not fit the palette.
constexpr std::uint32_t kSpreadPaletteFull = 0xC0000001;

// The last palette entry a ramp may use is 251 (252 to 255 are the program's).
constexpr int kSpreadLastEntry = 251;

class TSpreadGrade {
public:
    static constexpr int kMaxMarks = 5;

    int Marks = 2;                                  // 2 to 5
    std::array<std::uint8_t, kMaxMarks> Colour{1, 1, 1, 1, 1};
    std::array<std::uint8_t, kMaxMarks - 1> Gap{1, 1, 1, 1};  // at least 1
    int Position = 0;                               // the track bar: 0 to Marks
    bool PaletteDirty = true;                       // the entries written last no longer match
    int SpreadBase = 0;                             // first palette entry of the ramp (256 colours)
    std::vector<std::uint32_t> Ramp;                // COLORREF (red low), built by BuildRamp

    int GapSum() const;
    int RampCount() const { return 1 + GapSum(); }

    // The ramp from the marks' colours in `palette`.
    void BuildRamp(const TPalette& palette);
    std::vector<std::uint32_t> RampColours(const TPalette& palette) const;
    // Whether a 256-colour palette has room for the gaps (a full-colour
    // design always has).
    bool CheckPaletteRoom(bool fullColour, int usedColours) const;
    // Whether the whole ramp fits after the used colours (the preview's test).
    bool RampFits(bool fullColour, int usedColours) const;
    // The ramp's palette entries from SpreadBase on, unless the entries
    // written last are still there (an undo may have taken them back);
    // 0 or kSpreadPaletteFull (palette unchanged). `written` tells whether
    // entries were appended.
    std::uint32_t MakePaletteEntries(TPalette& palette, bool* written = nullptr);

    // A colour chosen for the mark at the track bar's position: it goes into
    // that mark (a mark is appended at the right end, up to five) and the
    // position moves on; at the end of five marks the position returns to 0.
    void TakeColour(std::uint8_t index);
    // The mark under x of a grade bar `width` pixels wide.
    int MarkAt(int x, int width) const;
    // Removes a mark (the marks after it move left, the gaps stay); needs three marks or more.
    bool DeleteMark(int mark);
    // Back to two marks of entry 1; the gaps stay.
    void DeleteAll();
    // The gap field's value (the colours of the segment, both ends counted)
    // for the segment left of the position; false when no segment is selected.
    bool SetGapField(int value);
    // The field's value for the segment left of the position, or -1 when the
    // position selects none.
    int GapField() const;

private:
    bool EntriesHeld(const TPalette& palette) const;
};

// The preview of the ramp: for each pixel of a width x height picture the
// ramp entry it shows, dithered between neighbouring entries as a spread does;
// `circular` measures from the centre, otherwise from the left edge.
std::vector<std::uint16_t> SpreadPreview(int width, int height, int rampCount, bool circular, TSpreadRandom& random);
