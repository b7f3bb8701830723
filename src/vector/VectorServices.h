#pragma once
// What the design window needs of the vector layer, until the vector engine
// is built: each window's object container, its vector undo, the one engine
// with the calls the window makes, and the raster tracer the progress dialog
// runs. The objects are kept, read and saved (the vector block); drawing and
// editing them come with the engine.
#include "foundation/core/ErrorLog.h"
#include "foundation/core/StringTable.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "vector/core/VecBlock.h"
#include "vector/core/VecData.h"

#include <optional>

namespace platform {
class TDeviceContext;
}

#include <QPoint>
#include <QRect>
#include <cstdint>

// The vector objects of one design window.
class TNVector {
public:
    virtual ~TNVector() = default;
    int ToolCode = 0;
    bool MirrorOn = false;
    int MirrorState = 0;       // 0 none, 1/2 axis placed, 3/4 axis following the mouse
    QPoint MirrorAxis;
    bool MirrorLocked = false;
    bool ViewChanged = false;
    // The window's vector objects in drawing order; owned.
    TVecDataList ObjectList;
    // Set: the objects are drawn into pictures without anti-aliasing.
    bool NoAntiAlias = false;
};

class TSvVectorUndo {
public:
    virtual ~TSvVectorUndo() = default;
};

// The vector engine of the application.
class TVecDraw {
public:
    virtual ~TVecDraw() = default;
    void SetNVector(TNVector* v) { current_ = v; }
    TNVector* CurrentNVector() const { return current_; }
    virtual void InitNVector() {}
    // The vector block of a container: its flag byte and, when objects are
    // chosen, their records (flags, container version, window number and the
    // work area's clip as vecfile and TVecBlockWriting name them). No list:
    // the current state's objects.
    virtual bool SaveToFile(platform::TFile& file, const TVecDataList* objects, std::int32_t flags,
                            std::int32_t containerVersion, std::int32_t windowNumber,
                            const std::optional<TVecRect>& clip);
    // A vector block whose flag byte (1) the caller has read, appended to the
    // list (no list: the current state's) for the window. Groups take new
    // numbers from `groupCounter`. On failure the list is as it was and the
    // damaged data are reported.
    virtual bool LoadFromFile(platform::TFile& file, TVecDataList* objects, std::int32_t windowNumber,
                              std::int32_t* groupCounter);
    // Vector documents (.vst, kinds 6 and 21), DXF (17) and SVG (18) drawings
    // are read and written by the vector files, which are not built: false
    // means "not available" and nothing was read or written.
    virtual bool CanReadVectorDocument(int kind) const { return false; }
    virtual bool CanWriteVectorDocument(int kind) const { return false; }
    // A design's vector section read as a floating merge.
    virtual bool InitMerge(platform::TFile& file) { return true; }
    virtual void RasterizeLayer() {}

    // Rasterizing the current window's objects into its current layer.
    // How many objects the current window holds.
    virtual int ObjectCount() const { return current_ ? int(current_->ObjectList.size()) : 0; }
    // Whether an object inside the image draws anti-aliased.
    virtual bool HasAntialiasedObject() { return false; }
    // Makes the renderer ignore the objects' own anti-alias setting.
    virtual void SetNoAntiAlias(bool on) {}
    // Draws the objects into one tile whose top-left is (x, y): as mask, or as
    // pixels; with `remove` the converted objects leave the vector layer after
    // the `last` tile, each removal recorded in the vector undo.
    virtual void ConvertLayerToBitmapMask(platform::TDeviceContext* dc, int x, int y) {}
    virtual void ConvertLayerToBitmap(platform::TDeviceContext* dc, int x, int y, bool remove, bool last) {}
    // Draws the objects that meet `rect` (image coordinates) into a device
    // context whose top-left is the rectangle's.
    virtual void ConvertRectToBitmap(platform::TDeviceContext* dc, const QRect& rect) {}

private:
    TNVector* current_ = nullptr;
};

inline bool TVecDraw::SaveToFile(platform::TFile& file, const TVecDataList* objects, std::int32_t flags,
                                 std::int32_t containerVersion, std::int32_t windowNumber,
                                 const std::optional<TVecRect>& clip) {
    static const TVecDataList none;
    const TVecDataList* list = objects ? objects : current_ ? &current_->ObjectList : &none;
    TVecBlockWriting how;
    how.flags = flags;
    how.containerVersion = containerVersion;
    how.windowNumber = windowNumber;
    how.clip = clip;
    return WriteVecBlock(file, *list, how);
}

inline bool TVecDraw::LoadFromFile(platform::TFile& file, TVecDataList* objects, std::int32_t windowNumber,
                                   std::int32_t* groupCounter) {
    TVecDataList* list = objects ? objects : current_ ? &current_->ObjectList : nullptr;
    if (!list) return false;
    TVecBlockReading how;
    how.windowNumber = windowNumber;
    how.groupCounter = groupCounter;
    if (ReadVecBlock(file, *list, how)) return true;
    platform::MessageDlg(MessageTable().GetString(100), platform::mtInformation, platform::mbOKOnly);
    return false;
}

// The one engine of the run: made by the main window's start-up, freed by
// its shut-down (null before and after).
inline TVecDraw*& VecDrawEngine() {
    static TVecDraw* engine = nullptr;
    return engine;
}

// The engine the design windows call. A window living without the main
// window (its tests), or torn down after the shut-down, gets an idle one.
inline TVecDraw& VecDraw() {
    if (TVecDraw* engine = VecDrawEngine())
        return *engine;
    static TVecDraw idle;
    return idle;
}

// The raster-to-vector tracer of the vectorizer window.
class ImageVectorizer {
public:
    virtual ~ImageVectorizer() = default;
    virtual void Thinning() {}
    virtual void MakeContour(int mode) {}
};
// The tracer the vectorizer window holds while a trace runs, or null.
inline ImageVectorizer*& ActiveImageVectorizer() {
    static ImageVectorizer* tracer = nullptr;
    return tracer;
}
