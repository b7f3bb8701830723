/*
 * Keeps the marks and gaps of a grade and turns them into a ramp, either as colours or as entries
 * appended to a palette. RampColours does the blending for BuildRamp and also for EntriesHeld,
 * which compares its result with the palette. Edits through the methods set PaletteDirty, and
 * MakePaletteEntries clears it after writing. SpreadPreview stands apart and needs only the ramp's
 * length.
 */
#include "tools/fill/core/SpreadGrade.h"

#include "colour/core/Palette.h"

#include <algorithm>
#include <cmath>

int TSpreadGrade::GapSum() const
{
    // Only the first Marks - 1 gaps count; later ones keep their values for marks added again.
    int sum = 0;
    for (int i = 0; i < Marks - 1; ++i) sum += Gap[std::size_t(i)];
    return sum;
}

void TSpreadGrade::BuildRamp(const TPalette& palette) { Ramp = RampColours(palette); }

std::vector<std::uint32_t> TSpreadGrade::RampColours(const TPalette& palette) const
{
    std::vector<std::uint32_t> ramp(std::size_t(RampCount()), 0);
    std::size_t k = 0;
    for (int i = 0; i < Marks - 1; ++i) {
        const std::uint32_t a = palette.GetColor(Colour[std::size_t(i)]) & 0xFFFFFF;
        const std::uint32_t b = palette.GetColor(Colour[std::size_t(i) + 1]) & 0xFFFFFF;
        const int g = Gap[std::size_t(i)];
        // Each segment leaves out its right-hand colour, which starts the next one; the last mark
        // is added after the loop. A channel going from 10 to 20 with g = 4 gives 10, 12, 15, 17.
        for (int j = 0; j < g; ++j) {
            std::uint32_t c = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int c1 = int((a >> shift) & 0xFF), c2 = int((b >> shift) & 0xFF);
                c |= std::uint32_t(c1 + (c2 - c1) * j / g) << shift;
            }
            ramp[k++] = c;
        }
    }
    ramp[k] = palette.GetColor(Colour[std::size_t(Marks - 1)]) & 0xFFFFFF;
    return ramp;
}

bool TSpreadGrade::CheckPaletteRoom(bool fullColour, int usedColours) const
{
    return fullColour || usedColours + GapSum() <= kSpreadLastEntry;
}

bool TSpreadGrade::RampFits(bool fullColour, int usedColours) const
{
    return fullColour || usedColours + 1 + RampCount() <= kSpreadLastEntry;
}

// The room test comes before the first change, so a refusal leaves the palette as it was.
std::uint32_t TSpreadGrade::MakePaletteEntries(TPalette& palette, bool* written)
{
    if (written) *written = false;
    if (!PaletteDirty && EntriesHeld(palette)) return 0;
    const int before = palette.GetUseColor();
    int used = before;
    // No mark colour may lie where the entries are about to go.
    const int highest = *std::max_element(Colour.begin(), Colour.begin() + Marks);
    if (used < highest) used = highest;
    int steps = 0;
    // One more is counted per segment. With two marks and a gap of 10, steps is 11: 238 used
    // colours still pass the test below, 239 do not.
    for (int i = 0; i < Marks - 1; ++i) steps += Gap[std::size_t(i)] + 1;
    if (steps + used + 1 + 1 >= kSpreadLastEntry + 1) return kSpreadPaletteFull;
    if (used != before) palette.SetUseColor(std::uint16_t(used));
    SpreadBase = used + 1;
    palette.MakeSpread(Marks - 1, Colour.data(), Gap.data());
    PaletteDirty = false;
    if (written) *written = true;
    return 0;
}

bool TSpreadGrade::EntriesHeld(const TPalette& palette) const
{
    // Entries past the used count no longer belong to the ramp, even if their colours still match.
    // A base of 0 means none were written yet.
    if (SpreadBase <= 0 || SpreadBase + RampCount() - 1 > palette.GetUseColor()) return false;
    const std::vector<std::uint32_t> ramp = RampColours(palette);
    for (std::size_t k = 0; k < ramp.size(); ++k)
        if ((palette.GetColor(SpreadBase + int(k)) & 0xFFFFFF) != ramp[k]) return false;
    return true;
}

void TSpreadGrade::TakeColour(std::uint8_t index)
{
    if (Position < Marks) {
        Colour[std::size_t(Position)] = index;
        ++Position;
    } else if (Marks < kMaxMarks) {
        Colour[std::size_t(Position)] = index;
        ++Marks;
        ++Position;
    } else {
        // With five marks and the position at the end, the colour is not stored; the call only
        // wraps the position.
        Position = 0;
    }
    PaletteDirty = true;
}

int TSpreadGrade::MarkAt(int x, int width) const
{
    const int w = width / Marks;
    // A bar narrower than the number of marks gives w = 0, which must not reach the division.
    if (x <= 0 || w <= 0) return 0;
    // Pixels left over by the division go to the last mark: width 103 with five marks gives w =
    // 20, and x = 102 gives 5, cut to 4.
    return std::min(x / w, Marks - 1);
}

bool TSpreadGrade::DeleteMark(int mark)
{
    if (Marks <= 2 || mark < 0 || mark >= Marks) return false;
    for (int i = mark; i < Marks - 1; ++i) Colour[std::size_t(i)] = Colour[std::size_t(i) + 1];
    --Marks;
    Position = std::min(Position, Marks);
    PaletteDirty = true;
    return true;
}

void TSpreadGrade::DeleteAll()
{
    Marks = 2;
    Colour[0] = Colour[1] = 1;
    Position = 0;
    PaletteDirty = true;
}

bool TSpreadGrade::SetGapField(int value)
{
    if (Position <= 0 || Position >= Marks) return false;
    // The gap is one less than the field, and at least 1: a field of 1 is stored as 1 and reads
    // back as 2, while 300 is stored as 255.
    Gap[std::size_t(Position - 1)] = std::uint8_t(std::clamp(value - 1, 1, 255));
    PaletteDirty = true;
    return true;
}

int TSpreadGrade::GapField() const
{
    if (Position <= 0 || Position >= Marks) return -1;
    return Gap[std::size_t(Position - 1)] + 1;
}

std::vector<std::uint16_t> SpreadPreview(int width, int height, int rampCount, bool circular, TSpreadRandom& random)
{
    std::vector<std::uint16_t> entries(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)));
    // A ramp of one entry would make `last` 0, a divisor below; the picture then stays all entry
    // 0.
    if (entries.empty() || rampCount < 2) return entries;
    const int last = rampCount - 1;
    auto pick = [&](int d, int step) {
        // The further into a band, the likelier the next entry: d = 9 with step 4 gives q = 2, r =
        // 1, so random places 0 and 1 pick entry 3, and 2 and 3 pick entry 2.
        const int q = d / step, r = d % step;
        return std::uint16_t(std::min(random.Next() % step > r ? q : q + 1, last));
    };
    if (!circular) {
        const int step = (width - 1) / last + 1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) entries[std::size_t(y) * std::size_t(width) + std::size_t(x)] = pick(x, step);
        return entries;
    }
    const int h = width / 2, v = height / 2;
    // The top-left corner is the farthest pixel from the centre, so its distance sets the step.
    const int radius = int(std::sqrt(double(h * h + v * v)));
    const int step = radius / last + 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int dx = x - h, dy = y - v;
            entries[std::size_t(y) * std::size_t(width) + std::size_t(x)] = pick(int(std::sqrt(double(dx * dx + dy * dy))), step);
        }
    return entries;
}
