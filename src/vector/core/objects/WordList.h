#pragma once
// The text of a text box: lines of character records. Characters are
// addressed by a position counted over all lines in order, from 0.
#include "foundation/core/Fonts.h"

#include <cstdint>
#include <memory>
#include <vector>

class TVecData;

// One character of a text box with its font, colour, gaps and measured size.
struct TWordData {
    bool Selected = false;          // selected in the text editor
    std::int32_t Width = 0;         // measured size in pixels in its font
    std::int32_t HeightPx = 0;
    TLogFontW Font{};
    char16_t Char[2] = {0, 0};      // one code unit and 0, or a surrogate pair; 13 ends a line
    std::int32_t CharLength = 1;    // code units in Char
    std::uint32_t Color = 0;        // 0x00BBGGRR
    std::int32_t Advance = 0;       // 4 * Width / 5: the base of the gap after the character
    float CharGap = 0.0f;           // gap after the character, a fraction of Advance
    float LineGap = 0.0f;           // gap below the line
    bool FontMissing = false;       // the font is not installed and the user kept it
    bool OnPath = false;            // placed by the layout along a path
    double Place[6] = {0, 0, 0, 0, 0, 0};  // position, tangent and normal along the path
};

// The character a record holds, its code units as they stand: a U+FEFF
// (a zero-width no-break space) is a character of the text, not the
// byte-order mark that QString::fromUtf16 takes it for and drops.
QString CharacterText(const TWordData& w);

// One line of a text box.
class TLineTextBox {
public:
    std::int32_t Height = 0;  // line height in pixels, set by the text layout
    std::vector<std::unique_ptr<TWordData>> Items;
};

class TWordList {
public:
    TWordList() = default;
    TWordList(const TWordList&) = delete;
    TWordList& operator=(const TWordList&) = delete;
    ~TWordList();

    std::vector<std::unique_ptr<TLineTextBox>> LineList;
    // The path object a text runs along, or null. Not owned: it is an object
    // of the window's list whose TextLink points back to the text.
    TVecData* Path = nullptr;

    void AddLine(std::unique_ptr<TLineTextBox> line);
    // Before `index` (0 <= index <= line count).
    void InsertLine(int index, std::unique_ptr<TLineTextBox> line);
    // The line GetLine(index) names, deleted with its characters.
    void DeleteLine(int index);
    // The line at `index`; the last line when index is past the end; null
    // without lines.
    TLineTextBox* GetLine(int index) const;
    int GetLineCount() const { return int(LineList.size()); }
    int GetCharCount() const;
    // The character at `pos`; null without lines or outside 0 .. count - 1.
    TWordData* GetWordAt(int pos) const;
    // The column of `pos` within its line; past the end, counted from the
    // last line's first position; 0 without lines.
    int GetColumnOf(int pos) const;
    // Removes the character at `pos` (0 <= pos < count); its line stays.
    void DeleteWordAt(int pos);

    // A deep copy of the lines (characters unselected), without a path; null
    // when memory runs out.
    std::unique_ptr<TWordList> CopyLines() const;

    // The path made by TVecData::Copy for a copied text, held here until an
    // object list takes it (TakeCopiedPath). Path points at it meanwhile.
    std::unique_ptr<TVecData> CopiedPath;
    std::unique_ptr<TVecData> TakeCopiedPath();
};
