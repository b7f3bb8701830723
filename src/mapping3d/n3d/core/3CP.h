#pragma once
// A control-point set (a piece of the garment): its surface grids, the
// pattern groups they draw from, the colour map of its region, its
// protection mask, its blend percentage and its last rendering. The set
// block of .n3d files is also the whole of a .3d file.
#include "image/SelvanBitmap.h"
#include "image/SelvanFileHeader.h"
#include "image/UnionBitmap.h"
#include "mapping3d/n3d/core/Data3D2.h"
#include "mapping3d/n3d/core/DrawnSet.h"
#include "mapping3d/n3d/core/PatternGroup.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>
#include <memory>
#include <vector>

namespace platform { class TFile; }
class TN3DProgress;

// The plain images a set's grids render through: the document keeps one
// pair for all its sets, so that a rendering neither allocates nor clears
// two pictures' worth of memory per set.
struct T3CPScratch {
    TSelvanBitmap work;
    TSelvanBitmap mask;
    // What `work` holds the rendering of, when it holds one.
    T3CPDrawn drawn;
    // The pixels of `work` the last RenderGrids drew (all of them when it drew it whole).
    QRect drawnArea;
};

class T3CP {
public:
    static constexpr std::int32_t kLevel = 2;

    T3CP();
    ~T3CP();
    T3CP(const T3CP&) = delete;
    T3CP& operator=(const T3CP&) = delete;

    // Sizes the three images, keeping their content at the origin; a new
    // size protects the whole picture again.
    void Create(std::int32_t width, std::int32_t height);
    void SetEditMode(std::uint8_t mode) {
        EditState = 0;
        EditMode = mode;
    }
    void SetCurrentGrid(std::int32_t index) {
        EditState = 0;
        CurrentGrid = index;
    }
    void ActivatePattern() { Active = 1; }
    void DeactivatePattern() { Active = 0; }
    const PatternGroup* GroupOf(const TData3D2& grid) const {
        return grid.PatternIndex >= 0 && grid.PatternIndex < std::int32_t(Groups.size())
                   ? Groups[std::size_t(grid.PatternIndex)].get()
                   : nullptr;
    }
    // Removes group `index`; grids that pointed at it lose their group and
    // grids pointing past it follow it down, so none shows another group.
    void DeleteGroup(std::int32_t index);

    // Renders the grids into WorkImage (unless mergeOnly) and blends it over
    // `target` (the display layer holding the picture) by the set's mask, in
    // one call on the calling thread.
    void Rendering(TUnionBitmap& target, bool mergeOnly, TN3DProgress* progress);
    // Blends `source` into `target` where `mask` leaves a pixel free, by a
    // density clamped to 0..100.
    static void Merge(TUnionBitmap& target, TUnionBitmap& source, TUnionBitmap& mask, std::int32_t density);

    // The set's rendering, in steps (the document's simulation runs them)
    // so that the drawing runs off the interface thread on plain images and
    // the set changes only when the result is taken. ReadForRendering (interface thread) sizes `plain` and
    // copies the mask into it, and the last rendering too when mergeOnly;
    // false when memory ran out. RenderGrids (any thread; reads the grids,
    // the groups and the colour map, writes only `plain`) renders the grids
    // into plain.work; false when the progress's sink asked to cancel. When
    // plain.work holds the set's last rendering and only points have moved
    // since, only the cells with a moved corner are drawn again.
    // MergePlain blends a rendering over a plain target by its mask.
    bool ReadForRendering(T3CPScratch& plain, bool mergeOnly);
    bool RenderGrids(T3CPScratch& plain, TN3DProgress* progress) const;
    // The pixels RenderGrids would draw now: the moved cells' area over the
    // last rendering, else the whole of plain.work.
    QRect AreaToDraw(const T3CPScratch& plain) const;
    static void MergePlain(TSelvanBitmap& target, const TSelvanBitmap& source, const TSelvanBitmap& mask,
                           std::int32_t density);
    // The same inside `area` only.
    static void MergePlain(TSelvanBitmap& target, const TSelvanBitmap& source, const TSelvanBitmap& mask,
                           std::int32_t density, const QRect& area);
    // Progress units of one rendering.
    static constexpr int kReadUnits = 40, kGridUnits = 100, kMergeUnits = 60, kMergeOnlyUnits = 100;

    // Editing the current grid on the image (image pixels); only Alt of
    // the modifiers is read. True when the image needs repainting.
    bool MouseMove(Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y);
    bool MouseDown(std::uint8_t button, Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y);
    bool MouseUp(std::uint8_t button, Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y);
    // The grid the handlers edit: CurrentGrid modulo the number of grids.
    TData3D2* EditedGrid();

    // Tells the set's renderings apart from those of any other set.
    std::uint64_t Serial() const { return Serial_; }
    // Moves on whenever ColorImage or MaskImage change; who writes either
    // calls ImagesChanged.
    std::uint64_t ImagesStamp() const { return ImagesStamp_; }
    void ImagesChanged() { ++ImagesStamp_; }

    bool SaveToFile(platform::TFile& file, const SelvanFileHeader& header);
    bool ReadFromFile(platform::TFile& file, const SelvanFileHeader& header);
    bool SaveData3D2File(platform::TFile& file) const;
    bool ReadData3D2File(platform::TFile& file);

    std::uint8_t EditMode = 0;
    std::int32_t CurrentGrid = 0;
    QPoint MarkFrom{0, 0};
    QPoint MarkTo{0, 0};
    double LastAngle = 0;
    double Angle = 0;
    std::uint8_t Active = 1;
    std::int32_t EditState = 0;
    std::int32_t ModeOption = 0;
    std::int32_t Level = kLevel;
    std::int32_t Width = 1;
    std::int32_t Height = 1;
    std::uint8_t Excluded = 0;
    QString Name = QStringLiteral("noname");
    std::int32_t Density = 100;
    TUnionBitmap WorkImage;
    TUnionBitmap MaskImage;
    TSelvanBitmap ColorImage;
    std::vector<std::unique_ptr<TData3D2>> Grids;
    std::vector<std::unique_ptr<PatternGroup>> Groups;

private:
    std::uint64_t Serial_;
    std::uint64_t ImagesStamp_ = 0;
};
