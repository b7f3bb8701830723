#include "image/window/core/RepeatViewDesign.h"

#include "image/SelvanFile.h"

TRepeatViewDesign::TRepeatViewDesign(TDesignSource& window, TLayerStack& shown, const TRepeatHome& home)
    : window_(window), design_(shown, home) {}

TUnionBitmap* TRepeatViewDesign::CurrentBitmap() { return design_.Stack().CurrentBitmap; }

const TPalette& TRepeatViewDesign::DesignPalette() const { return window_.DesignPalette(); }

TCanvasInfor TRepeatViewDesign::DesignCanvas() const { return window_.DesignCanvas(); }

int TRepeatViewDesign::LayerCount() const { return design_.Stack().LayerCount(); }
bool TRepeatViewDesign::KeepsLayerBlock() const { return design_.Stack().KeepsLayerBlock(); }

std::unique_ptr<TUnionBitmap> TRepeatViewDesign::Composition() { return design_.Stack().Composition(); }

bool TRepeatViewDesign::SaveLayers(platform::TFile& file, std::uint16_t version) {
    return design_.Stack().SaveToLayerFile(file, version);
}

bool TRepeatViewDesign::SaveLayersIn(platform::TFile& file, std::uint16_t version, const TSelvanRect& rect) {
    return design_.Stack().SaveToLayerFile(file, TRect{rect.left, rect.top, rect.right, rect.bottom}, version);
}

bool TRepeatViewDesign::SaveVectors(platform::TFile& file, std::uint16_t version, const TSelvanRect* area) {
    return window_.SaveVectors(file, version, area);
}

void TRepeatViewDesign::DrawVectorsToTag(TSelvanBitmap& tag, const TSelvanRect& from) {
    window_.DrawVectorsToTag(tag, from);
}

std::uint32_t TRepeatViewDesign::Save3DFile(platform::TFile& file, const SelvanFileHeader& header,
                                            TSelvanBitmap& tag) {
    return window_.Save3DFile(file, header, tag);
}
