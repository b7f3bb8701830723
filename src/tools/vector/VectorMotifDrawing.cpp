// Drawing with a motif: while the engine holds a chosen motif, the path the
// line, curve, shape or free-hand tool has just made becomes a motif path
// that lays the motif's objects along itself.
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

TVectorForm::TDrawnPathMark TVectorForm::MarkDrawnPath() const {
    const TNVector* layer = NVector();
    if (!layer || layer->ObjectList.empty() || !layer->ObjectList.back()) return {};
    return {layer->ObjectList.back().get(), layer->ObjectList.back()->Count};
}

void TVectorForm::MakeMotifOfDrawnPath(const TDrawnPathMark& before) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer || engine->MotiveList.empty() || layer->ObjectList.empty()) return;
    const TVecData* o = layer->ObjectList.back().get();
    const bool drawn = o && (o != before.last || o->Count > before.segments);
    // Once a motif path, further segments of it keep their parts.
    if (!drawn || o->IsMotive || o->Count == 0 || !o->BelongsTo(engine->ActiveWindowNumber()) ||
        (o->Kind != 0 && o->Kind != 1))
        return;
    engine->MakeMotiveObject(std::int32_t(layer->ObjectList.size()) - 1, MotiveSettings);
}
