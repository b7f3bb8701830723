#pragma once
// Palette rearrangement by colour use: the colours in use are packed into
// indices 2, 3, 4 ... most used first, and every pixel is rewritten to match.
// Indices 0 and 1 keep their fixed purposes; 252 to 255 are left as they are.
#include "platform/PixelTypes.h"

#include <cstdint>
#include <vector>

class TPalette;
class TUnionBitmap;

// One work-list item: the old index, its group and its pixel count.
struct TRearrangeItem {
    std::uint8_t index = 0;
    std::uint8_t group = 0;
    std::uint32_t count = 0;
};

// Where an item of that count goes in a list sorted by (group) weight,
// highest first; equal counts go after the existing ones.
int FindRearrangeSlot(std::uint32_t count, const std::vector<TRearrangeItem>& list);

// What the rearrangement needs of the active design window.
class TRearrangeDocument {
public:
    virtual ~TRearrangeDocument() = default;
    virtual int LayerCount() = 0;
    virtual TUnionBitmap* CurrentBitmap() = 0;
    virtual TUnionBitmap* LayerBitmap(int index) = 0;
    virtual void ShowLayer(int index) = 0;              // the layer's rows were rewritten
    virtual TPalette& Palette() = 0;
    virtual bool UndoSave(int kind) = 0;                // a step over the whole image
    virtual void RevertAndDropLastUndo() = 0;           // puts the step back, then drops it
    virtual void MakeBeforeBitmap() = 0;
    virtual void RearrangeColors(const platform::RGBQUAD* table) = 0;  // all layers take the table
    virtual void SetChoiceIndex(int index) = 0;         // chosen drawing colour of the palette grid
};

// map (256 entries or null) receives new index - 1 per rearranged old index,
// -1 elsewhere; alias (256 or null) receives the merged duplicates. With
// `withUndo` a step is recorded first, and put back and dropped when the run
// fails or changes nothing (the palette in order of use already).
void RunRearrange(TRearrangeDocument& document, bool withUndo, std::int32_t* map, std::int32_t* alias);
// `changed` (when given) says whether a pixel or the used part of the palette changed.
bool RunRearrange_none(TRearrangeDocument& document, std::int32_t* map, bool* changed = nullptr);
bool RunRearrange_layer(TRearrangeDocument& document, std::int32_t* map, std::int32_t* alias, bool* changed = nullptr);
// One stand-alone bitmap with its palette (library bitmaps).
bool RunRearrange(TUnionBitmap& bitmap, TPalette& palette);
