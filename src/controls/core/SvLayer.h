#pragma once
// One layer of a design: a named image bitmap, the mask that says which of its
// pixels cover the layers under it (none for the bottom layer), a 500 x 500
// reduced picture for the layer panel, and the bitmaps put aside while the
// repeat display shows enlarged ones.
#include "controls/core/PictureStamp.h"
#include "controls/core/ViewMath.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <QString>
#include <memory>

namespace platform { class TFile; }

// Size of the layer panel's reduced picture.
constexpr std::int32_t kLayerPreviewSize = 500;

// Transparent mask values: index 255 in 8-bit designs, white in full colour.
constexpr COLORREF kMaskTransparent8 = 0x010000FF;
constexpr COLORREF kMaskTransparent24 = 0xFFFFFF;
inline COLORREF TransparentMaskValue(int bitsPerPixel) {
    return bitsPerPixel == 8 ? kMaskTransparent8 : kMaskTransparent24;
}

// A fresh temporary file for a layer in the private temporary folder, created
// exclusively ("TSvL%05X.TMP", number 0 to 7FFF); empty when none can be made.
QString MakeLayerTempName();

class TSvLayer {
public:
    explicit TSvLayer(bool hasMask);
    TSvLayer(const QString& name, const QString& tempFileName, bool hasMask);
    ~TSvLayer();
    TSvLayer(const TSvLayer&) = delete;
    TSvLayer& operator=(const TSvLayer&) = delete;

    // Keeps Preview up to date after the layer changed: an empty rectangle
    // redraws the whole layer, any other only that image rectangle.
    void PaintLayerStretched(const RGBQUAD* colors, bool rebuild, const TRect& rect);
    // The layer number kept in the image bitmap, where undo records find it.
    void SetSerial(std::int32_t serial) { if (Image) Image->SetLayerNumber(serial); }

    // --- the layer record of design files ---
    // Largest sizes a record may claim; a record beyond them is a read failure.
    struct TLimits {
        std::int32_t maxWidth = 1 << 20;
        std::int32_t maxHeight = 1 << 20;
    };
    static constexpr std::uint32_t kMaxNameLength = 4096;
    bool LoadFromHandle(platform::TFile& file, int version, const RGBQUAD* colors);
    bool LoadFromHandle(platform::TFile& file, int version, const RGBQUAD* colors, const TLimits& limits);
    // One record; withMaskBlock says whether a mask block follows the image
    // (every record but the first), written opaque when the layer has no mask.
    bool SaveRecord(platform::TFile& file, bool keepInMemory, int version, const TRect* rect, bool withMaskBlock);
    bool SaveToHandle(platform::TFile& file, bool keepInMemory, int version);
    bool SaveRectToHandle(platform::TFile& file, bool keepInMemory, const TRect& rect, int version);
    bool LoadBitmapFromHandle(platform::TFile& file, const RGBQUAD* colors);
    bool LoadOldBitmapFromHandle(platform::TFile& file, const RGBQUAD* colors);
    bool SaveBitmapToHandle(platform::TFile& file, bool wholeBitmap);
    // Swaps the image's and the mask's tiles out of memory.
    void UnloadTiles();
    bool Unload() { UnloadTiles(); return true; }

    bool HasMask = false;
    QString Name;
    QString TempFileName;
    bool Visible = true;
    // The user's last showing or hiding of the layer, and how many there
    // were: a step taken back or given again leaves a choice made after it.
    struct TVisibleChoice {
        std::uint32_t count = 0;
        bool visible = true;
    } VisibleChoice;
    void ChooseVisible(bool visible) {
        Visible = VisibleChoice.visible = visible;
        ++VisibleChoice.count;
    }
    std::unique_ptr<TSelvanBitmap> Preview;
    std::unique_ptr<TUnionBitmap> Image;
    std::unique_ptr<TUnionBitmap> LayerMask;
    std::unique_ptr<TUnionBitmap> SavedImage;
    std::unique_ptr<TUnionBitmap> SavedMask;

private:
    // What Preview shows when it was drawn whole, so that it is drawn again only after a change.
    TPictureStamp previewStamp_;
    bool ReadBitmaps(platform::TFile& file, int version, const RGBQUAD* colors, const TLimits& limits);
};
