#pragma once
// One run of the image vectorizer on the active design: the layer's rows
// copied, the trace run on a worker thread while the progress dialog shows
// how far it has come and takes Cancel, and the traced objects added to the
// design's vector layer as one undo step. The two depths differ only in how
// a pixel value becomes a colour.
#include "platform/PixelTypes.h"
#include "vector/VectorServices.h"

#include <array>
#include <memory>
#include <cstdint>
#include <vector>

class TMainImageForm;
class TVecData;
struct TTraceRaster;

class TVectorizerRun : public ImageVectorizer {
public:
    explicit TVectorizerRun(TMainImageForm& window);

    // The paper value of a line run.
    void SetBackgroundValue(std::int32_t value) { BackgroundValue = value; }
    // The values a surface run leaves untraced.
    void SetBgColors(std::vector<std::int32_t> values) {
        BgColors = std::move(values);
        HasBgColors = true;
    }

    void MakeContour(int minSize) override;
    void Thinning() override;

    // The COLORREF of a pixel value.
    virtual platform::COLORREF ValueToColor(std::int32_t value) const = 0;

    std::int32_t ObjectCount = 0;  // objects added by the run
    std::int32_t BackgroundValue = 1;
    std::vector<std::int32_t> BgColors;
    bool HasBgColors = false;

protected:
    // The layer's rows for the worker; false (reported) when they cannot be had.
    bool CopyLayer(TTraceRaster& raster) const;
    // The traced objects into the design's vector layer, one undo step.
    void AddObjects(std::vector<std::unique_ptr<TVecData>>& objects);

    TMainImageForm& window_;
};

class ImageVectorizer8 : public TVectorizerRun {
public:
    explicit ImageVectorizer8(TMainImageForm& window);
    platform::COLORREF ValueToColor(std::int32_t value) const override;

private:
    std::array<platform::COLORREF, 256> colours_{};
};

class ImageVectorizer24 : public TVectorizerRun {
public:
    using TVectorizerRun::TVectorizerRun;
    platform::COLORREF ValueToColor(std::int32_t value) const override {
        return platform::COLORREF((value << 16 & 0xFF0000) | (value & 0xFF00) | (value >> 16 & 0xFF));
    }
};
