#pragma once
// The zigzag conversion of the selected paths (VecZigZag.cpp), run by the
// zigzag dialog. The engine holds one (TVecDraw::ZigZag) and lends it its
// current layer, undo and repaints.
#include "vector/core/objects/VecData.h"

#include <cstdint>
#include <memory>

class TVecDraw;

class TVecZigZag {
public:
    explicit TVecZigZag(TVecDraw& engine) : engine_(engine) {}
    TVecZigZag(const TVecZigZag&) = delete;
    TVecZigZag& operator=(const TVecZigZag&) = delete;

    // The number of paths it can convert (0 with a text or a closed path 2
    // pixels or less across); copies kept and one undo step taken when it
    // opens (pathKind -1 none, 0 open, 1 closed, 2 both); each preview
    // converts again from the copies; Exit keeps the last preview or puts
    // the paths and the undo back.
    std::int32_t CheckZigZag() const;
    bool InitZigZag(std::int32_t& pathKind);
    bool RevertZigZag();
    void PreviewZigZag(std::int32_t segments, std::int32_t style, double size);
    void ExitZigZag(bool keep);
    // One path in `segments` pieces (one more when open; an even number when
    // closed) with anchors `size` pixels off it on alternate sides, joined by
    // style 0 smooth curves (handles `ratio` of the piece), 1 straight
    // lines, 2 loops. A path without length keeps its points.
    static void ConvertZigZag(TVecData& object, std::int32_t segments, double ratio, std::int32_t style, double size);
    std::unique_ptr<TVecDataList> ZigZagOriginals;
    TVecRect ZigZagRect;
    bool ZigZagFirstPreview = false;

private:
    // The kept copies deleted with their list.
    void DropOriginals();
    TVecDraw& engine_;
};
