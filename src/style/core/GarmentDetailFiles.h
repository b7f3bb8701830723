#pragma once
// Reading and writing detail files. A style data detail (.sty) gives its
// header and both views' objects; a design detail (.tfc) is read with the
// design reader, which reads a layer block aside, so only its vector section
// is taken. A new detail is written as a design: a white image the size of
// the selection's copies plus a pen margin, the tag drawn from them, and the
// copies moved so that their extent starts at the margin.
#include "vector/core/files/StyleFile.h"
#include "vector/core/objects/VecData.h"

#include <QString>
#include <cstdint>

class TPalette;

namespace garmentdetail {

constexpr std::uint32_t kDetailNoMemory = 0x40000010;

// 0, stylefile::kNotAStyleFile for a version not taken, or another code.
std::uint32_t ReadStyleDetail(const QString& path, stylefile::TStyleDocument& detail);
// The objects of a design detail's vector section, for the window; 0 (an
// empty list when the design has no vector section) or the reader's code.
std::uint32_t ReadDesignDetail(const QString& path, std::int32_t windowNumber, TVecDataList& objects);

struct TDetailSave {
    QString path;
    const TVecDataList* selection = nullptr;  // the layer; its selected objects of the window are saved
    std::int32_t windowNumber = 0;
    const TPalette* palette = nullptr;
    std::uint16_t dpi = 0;
};
// What a save measured: the image size and the pen margin.
struct TDetailSaved {
    std::int32_t width = 0, height = 0;
    double margin = 0.0;
};
// Writes the detail through the atomic save. 0, SAVE_NOT_WRITTEN when
// nothing is selected (or nothing measurable), or the writer's code.
std::uint32_t SaveDetail(const TDetailSave& how, TDetailSaved* saved = nullptr);

} // namespace garmentdetail
