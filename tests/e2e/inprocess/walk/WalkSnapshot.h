#pragma once
// The whole design of a window as the gesture walker compares it: every
// layer's pixels and mask, the image mask, the palette, the vector objects
// with every field a design keeps, read from the objects themselves, and the selection; while the repeat view
// runs, the layers' own pixels with the unit as painted in the view back
// where it came from (what a save writes, what the view's end leaves). Shots
// are cheap on the walker's small designs, so one is taken after every step.
#include "walk/WalkObjectFields.h"

#include <QRegion>
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class TMainImageForm;
class TVecData;
class TUnionBitmap;

namespace walk {

// A plane's pixels, shared by the copies of a shot until one of them is
// changed: the laws keep a copy of the whole design for every step.
class TPixels {
public:
    TPixels() = default;
    TPixels(std::initializer_list<std::uint32_t> values) : shared_(std::make_shared<std::vector<std::uint32_t>>(values)) {}
    std::size_t size() const { return Read().size(); }
    std::uint32_t operator[](std::size_t i) const { return Read()[i]; }
    std::vector<std::uint32_t>::const_iterator begin() const { return Read().begin(); }
    std::vector<std::uint32_t>::const_iterator end() const { return Read().end(); }
    bool operator==(const TPixels& o) const { return shared_ == o.shared_ || Read() == o.Read(); }
    void assign(std::size_t count, std::uint32_t value) {
        shared_ = std::make_shared<std::vector<std::uint32_t>>(count, value);
    }
    // This copy's own pixels, to change.
    std::vector<std::uint32_t>& Edit() {
        if (!shared_) shared_ = std::make_shared<std::vector<std::uint32_t>>();
        else if (shared_.use_count() > 1) shared_ = std::make_shared<std::vector<std::uint32_t>>(*shared_);
        return *shared_;
    }

private:
    const std::vector<std::uint32_t>& Read() const {
        static const std::vector<std::uint32_t> none;
        return shared_ ? *shared_ : none;
    }
    std::shared_ptr<std::vector<std::uint32_t>> shared_;
};

// One bitmap's pixels, one value a pixel (a bit, an index or 0xBBGGRR).
struct TPlane {
    int width = 0, height = 0, bits = 0;
    TPixels pixels;
    bool operator==(const TPlane&) const = default;
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

struct TLayerShot {
    QString name;
    bool visible = true;
    // The program's own number of the layer, which goes with it wherever it
    // stands: not part of the design (a file opened numbers its layers anew).
    std::int32_t number = 0;
    TPlane image;
    std::optional<TPlane> mask;
};

struct TObjectShot {
    std::vector<TField> fields;  // walk/WalkObjectFields.h
    std::int32_t textLink = -1;  // the place of the path a text runs along
    bool own = true;  // the object belongs to the design's window
    QString summary;  // kind, bounds and colours, for the report
    int place = -1;   // its position in the window's object list
    bool operator==(const TObjectShot& o) const { return fields == o.fields && own == o.own && textLink == o.textLink; }
};

struct TDesignShot {
    std::vector<TLayerShot> layers;
    std::optional<TPlane> imageMask;
    std::array<std::uint32_t, 256> palette{};  // 256-colour designs only, the used entries
    int usedColours = 0;
    std::array<std::uint32_t, 256> prepared{};  // the entries past the used ones
    std::vector<TObjectShot> objects;  // those with segments
    std::size_t listed = 0;            // the objects of the list, those without segments too
    QRegion selection;
    int currentLayer = -1;  // the layer drawn on
    bool maskMode = false;  // the image mask is drawn on (the pen manager's mask mode)
    int width() const { return layers.empty() ? 0 : layers.front().image.width; }
    int height() const { return layers.empty() ? 0 : layers.front().image.height; }
};

// The parts of a design a law compares.
enum TParts : unsigned {
    kPixels = 1,       // every layer's image and mask
    kLayerList = 2,    // the layers' names and visibility
    kPalette = 4,
    kObjects = 8,
    kSelection = 16,
    // The image mask (the pen manager's mask): a design file does not keep it.
    kImageMask = 32,
    // The layer drawn on: no history keeps it, but Ctrl+Z and Ctrl+Y make
    // the layer of the step they go over current, and a file keeps it.
    kCurrentLayer = 64,
    kRaster = kPixels | kLayerList | kPalette | kImageMask,
    kEverything = kRaster | kObjects | kSelection | kCurrentLayer,
    // The palette's entries past the used ones: no part of the design, but
    // what a tool shows in them (the colour change's adjusted copies) is
    // what its commit must keep.
    kPrepared = 128,
};

// The bitmap's pixels; where they are those of `like`, its pixels shared.
TPlane TakePlane(TUnionBitmap& bitmap, const TPlane* like = nullptr);
// Whether the objects of a design opened are those it was written with,
// field by field: the first difference in words, empty when they agree.
QString OpenedAsWritten(const std::vector<std::unique_ptr<TVecData>>& written, const TDesignShot& opened);
// The design as the window holds it; the planes that are those of `like`
// (the shot before) share its pixels, which compare at once.
TDesignShot TakeShot(TMainImageForm& window, const TDesignShot* like = nullptr);

// What differs between `want` and `got` in the parts asked for, in a few
// lines naming the first difference of each part; empty when they agree.
QString Differences(const TDesignShot& want, const TDesignShot& got, unsigned parts);
// The pixels of layers, masks and the image mask that changed outside
// `reach`, in a line naming how many and the first; empty when none did.
QString ChangedOutside(const TDesignShot& before, const TDesignShot& after, const QRegion& reach);
// The pixels that changed off what `before` drew on (its current layer with
// its mask, and the image mask in mask mode): of the other layers and their
// masks, of the image mask; in a line naming how many and the first, empty
// when none did.
QString ChangedOffLayer(const TDesignShot& before, const TDesignShot& after);
// The bounding box of every pixel that differs between the two shots' pixel parts.
QRect ChangedBounds(const TDesignShot& before, const TDesignShot& after);

} // namespace walk
