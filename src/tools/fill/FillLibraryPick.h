#pragma once
// The fill window's side of the library window's pick: the item the designer
// double-clicked, read from its file, handed to the fill as its pattern.
#include "tools/fill/FillForm.h"

#include <memory>

class TLibraryForm;
namespace LibraryData { class LibData; }

class TFillLibraryPick final : public IFillLibraryPattern {
public:
    TFillLibraryPick();
    ~TFillLibraryPick() override;
    // Reads the item the library window recorded; false when it gives none.
    bool Take(const TLibraryForm& library);
    TUnionBitmap* PickedPattern() override;
    const TPalette* PickedPalette() override;

    std::unique_ptr<LibraryData::LibData> LibraryRecord;
};
