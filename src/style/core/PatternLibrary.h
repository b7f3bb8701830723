#pragma once
// The pattern library of the style-combo window, without its thumbnails: an
// ordered list of image patterns (24-bit pictures) and colour patterns (one
// COLORREF), the selection, the counts and the "changed" flag, and the
// library file "PatternLibrary.cpl": an int32 count, then per pattern
// BitsPerPixel (int16), Width, Height, Kind, Color (int32 each), Selected
// (uint8) and, for an image pattern, its rows as one compressed block.
#include "image/SelvanBitmap.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform { class TFile; }

struct TPatternItem {
    std::int16_t BitsPerPixel = 24;
    std::int32_t Width = 0, Height = 0;
    std::int32_t Kind = -1;   // 0 image pattern, 1 colour pattern
    std::int32_t Color = 0;   // 0x00BBGGRR of a colour pattern
    std::uint8_t Selected = 0;
    std::unique_ptr<TSelvanBitmap> Bitmap;  // the 24-bit picture of an image pattern
};

// Limits of the library file reader, beside what each stops.
struct TPatternLibraryLimits {
    static constexpr std::int64_t kMaxSide = 16384;             // one picture's width or height
    static constexpr std::int64_t kMaxPictureBytes = 64ll << 20;  // one picture's pixels (a fabric swatch)
    static constexpr std::int64_t kRecordBytes = 19;             // the fewest bytes a pattern takes
    static constexpr std::int64_t kMaxInflation = 1032;          // zlib's best ratio: a block's largest picture
};

class TPatternLibraryModel {
public:
    int Count() const { return int(items_.size()); }
    const TPatternItem& Item(int i) const { return items_[std::size_t(i)]; }
    int ColorCount() const { return colorCount_; }
    int ImageCount() const { return imageCount_; }
    bool Changed() const { return changed_; }
    void SetChanged() { changed_ = true; }
    // The library as it stands is what the cells were built from.
    void ClearChanged() { changed_ = false; }

    // Adds an image pattern holding a 24-bit copy of `picture`; false when it cannot be made.
    bool AddImagePattern(const TSelvanBitmap& picture);
    void AddColorPattern(std::int32_t colour);
    // -1 or an index outside does nothing.
    void DeletePattern(int i);
    void Clear();
    // An index outside selects nothing and unselects all.
    void SelectPattern(int i);
    int SelectedIndex() const;

    bool WriteToHandle(platform::TFile& file) const;
    // Reads patterns after the current ones; false at damage (what was read stays).
    bool ReadFromHandle(platform::TFile& file);
    // The patterns alone, without their count (a combination file keeps the count apart).
    bool WriteEntries(platform::TFile& file) const;
    bool ReadEntries(platform::TFile& file, std::int32_t count);
    // The library file through the atomic save; false when it could not be written.
    bool SaveLibraryFile(const QString& path) const;
    // False when the file cannot be opened (the library is then as it was);
    // otherwise the library is cleared and read.
    bool LoadLibraryFile(const QString& path);

private:
    std::vector<TPatternItem> items_;
    int colorCount_ = 0, imageCount_ = 0;
    bool changed_ = false;
};

// The library file's place: the folder "Drapesmith" of the Bin folder.
QString PatternLibraryPath(const QString& binDir);

// The whole-number zoom that fits a picture into a box: shrinking by `out`
// or enlarging by `in` (the other is 1). A picture without area keeps 1 and 1.
struct TFitZoom {
    int in = 1, out = 1, width = 0, height = 0;
};
TFitZoom FitZoom(int width, int height, int boxWidth, int boxHeight);
// Where pattern i's controls sit in the three-column grid: row height and
// column pitch from the template controls.
struct TPatternCell {
    int row = 0, column = 0;
};
inline TPatternCell CellOfPattern(int i) { return {i / 3, i % 3}; }
