/*
 * Makes design windows for styles and puts style objects into them. PlaceStyleObjects registers
 * the header, has the objects copied with a link to it, and hands the copies to
 * AppendStyleObjects, which moves them into the vector layer and records them for undo. Neither
 * repaints, so RepaintStyleDesign follows once the placing is done.
 */
#include "style/StyleDesignPlace.h"

#include "foundation/core/CanvasInfor.h"
#include "image/window/MainImageForm.h"
#include "style/DesignStyleHeaders.h"
#include "style/core/StylePlacing.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"

TMainImageForm* NewStyleDesign(std::int32_t width, std::int32_t height) {
    TCanvasInfor canvas;
    canvas.SizeType = 5;
    canvas.DPI = 160;
    canvas.Width = width;
    canvas.Height = height;
    return TMainImageForm::Create([&canvas](TMainImageForm& form) { return form.InitFormWithImage(&canvas, 24, 0); });
}

std::vector<TVecData*> PlaceStyleObjects(TMainImageForm& design, const stylefile::TStyleDataFileHeader& header,
                                         const TVecDataList& objects, int side, double dx, double dy,
                                         bool& firstObject) {
    std::vector<TVecData*> placed;
    std::vector<stylefile::TStyleDataFileHeader>& headers = StyleHeadersOf(design);
    headers.push_back(header);
    // Counted after the push, so links start at 1 and the sign can tell the sides apart: the third
    // header gives 3 for the front and -3 for the back.
    const auto n = std::int32_t(headers.size());
    TVecDataList copies = styleplace::PlacedCopies(objects, design.WindowNumber, side == 0 ? n : -n, dx, dy);
    for (const auto& copy : copies)
        placed.push_back(copy.get());
    // The plain pointers are collected before this call because it empties the list; the objects
    // themselves now belong to the design.
    AppendStyleObjects(design, copies, firstObject);
    return placed;
}

void AppendStyleObjects(TMainImageForm& design, TVecDataList& objects, bool& firstObject) {
    TVecDataList& list = design.NVector->ObjectList;
    TVecDraw* engine = VecDrawEngine();
    for (auto& object : objects) {
        list.push_back(std::move(object));
        // The history takes the object's index, so the object must already be in the list. Without
        // an engine the objects are still added, just not recorded.
        if (engine)
            engine->UndoSave(2, std::int32_t(list.size() - 1), firstObject, 0);
        firstObject = false;
    }
    objects.clear();
}

void RepaintStyleDesign(TMainImageForm& design) {
    design.VecLayerModified();
    TMainImageForm::RefreshImage();
}
