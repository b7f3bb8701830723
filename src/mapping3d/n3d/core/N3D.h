#pragma once
// An N3D mapping document: maps textile patterns onto a garment picture
// through its control-point sets. It lives on the design window's layer
// stack: layer 0 the picture, layer 1 "display" (the simulated result),
// layer 2 "colormask" (the colour map and the mask of the selected set).
//
// Tree positions as the manager window shows them: 0 the base, 1 the
// display, 2 the list of sets, 3 + k the set k.
#include "mapping3d/n3d/core/3CP.h"
#include "mapping3d/n3d/core/N3DSimulation.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform { class TFile; }
class TLayerStack;
class TPalette;
class TProgressSink;

// Kinds of tree positions.
enum : std::uint8_t { n3dNone = 0, n3dBase = 1, n3dDisplay = 2, n3dSetList = 3, n3dSet = 4 };

class TN3D {
public:
    static constexpr std::int32_t kLevel = 5;
    static constexpr int kDisplayLayer = 1;
    static constexpr int kColorMaskLayer = 2;
    static constexpr int kFirstSetPosition = 3;

    explicit TN3D(TLayerStack& layers);
    ~TN3D();
    TN3D(const TN3D&) = delete;
    TN3D& operator=(const TN3D&) = delete;

    bool SeekType(std::int32_t position, std::uint8_t& kind, T3CP** set = nullptr) const;
    std::int32_t GetSelected() const { return Selected; }
    // The selected set, null when the selection is no set.
    T3CP* SelectedSet() const;
    void SetAMI(std::int32_t position);
    void SetGridMode(std::uint8_t mode, std::int32_t option);
    // Image pointer events, for the selected set only; true when the image
    // needs repainting.
    bool MouseMove(Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y);
    bool MouseDown(std::uint8_t button, Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y);
    bool MouseUp(std::uint8_t button, Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y);
    // Every set leaves its pattern when its window is left.
    void DeactivatePatterns();
    // Resizes layers and sets; true: the layers are done.
    bool Resize(std::int32_t width, std::int32_t height, bool stretch);
    // The simulation: every included set rendered into the display layer
    // (TN3DSimulation's steps on the calling thread); nothing changes when
    // the sink asks to cancel.
    void Rendering(TProgressSink* progress = nullptr);
    // The selected set's colour map and mask brought in from the colour-mask
    // layer, as when the selection leaves it.
    void BringInSelectedSet();

    // The N3D block of .n3d files: 0 or an error code. The file stays open.
    std::uint32_t LoadFromFile(platform::TFile& file, TPalette& palette, SelvanFileHeader& header);
    std::uint32_t SaveToFile(platform::TFile& file, const TPalette& palette, const SelvanFileHeader& header);

    // Appends a set sized to the document (made by the caller or read from a .3d file).
    void AppendSet(std::unique_ptr<T3CP> set);
    // Removes set k; the selection goes to the set list.
    void DeleteSet(std::int32_t index);

    TLayerStack& Layers() const { return *LayerImage; }

    TLayerStack* LayerImage;
    std::uint32_t GridColor = 0x0000FFFF;
    std::uint32_t FocusColor = 0x00FFFF00;
    std::int32_t Level = kLevel;
    std::vector<std::unique_ptr<T3CP>> Sets;
    std::int32_t Selected = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

private:
    friend class TN3DSimulation;
    // Each set's plain images and the plain display of the last simulation, kept for the next.
    std::vector<std::unique_ptr<T3CPScratch>> RenderScratch;
    TSelvanBitmap RenderDisplay;
    TN3DLastRun LastRun;
    void ShowLayers(bool picture, bool display, bool colorMask, int current);
    void LeaveSelection();
};
