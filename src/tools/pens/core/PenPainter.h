#pragma once
// The free pen's painting engine: the state of the pen manager that the
// painters read (pen kind, colour spread, airbrush, bristle and water
// settings) and the painters of every pen kind, which write through the
// scan-line iterators. The stroke handlers (press, move, release) turn mouse
// input into painter calls. Widget-free: the design window is reached through
// TPenPaintHost, the pen manager window sets the settings.
#include "foundation/core/RandomTable.h"
#include "shell/core/PenServices.h"
#include "tools/pens/core/LineItr.h"
#include "tools/pens/core/PenObject.h"
#include "tools/pens/core/PenShapeTable.h"
#include "tools/pens/core/WaterBlend.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TPalette;

enum TPenKind : std::uint8_t {
    pkNormal = 0,
    pkAirBrush = 1,
    pkCrayon = 2,
    pkWater = 3,
    pkScratch = 4,
    pkMask = 5,
    pkKasuri = 6,
    pkSubScratch = 7,
};

// What the painters need of the active design window.
class TPenPaintHost : public TLineItrOwner, public TPenRepaint {
public:
    // Bits per pixel of the current bitmap (8 or 24).
    virtual int BitsPerPixel() = 0;
    virtual const TPalette* DesignPalette() = 0;
    virtual bool ProtectOn() = 0;
    virtual bool MaskMode() = 0;
    // Reflection on: the mirror point of (x, y); false when there is none.
    // Reflection off: true with the point unchanged.
    virtual bool Mirror(int& x, int& y) = 0;
    // The press point passes the reflection's rectangle (true without one).
    virtual bool ReflectionGate(int x, int y) = 0;
    // Colour select: the colour selector holds this palette index.
    virtual bool SelectorHolds(int index) = 0;
    virtual void SelectorPick(int index, bool remove) = 0;
    // The rubber band of a block colour pick (shown false: removed).
    virtual void SetFeedbackRect(const TTileRect& r, bool shown) = 0;
    // The merged picture under the current layer where its mask is empty
    // (water pens), null when the window has none.
    virtual TUnionBitmap* BackgroundComposite() = 0;
    // Drops the design's selection through the work-area tool's commands
    // (the Avg water stroke ends with it).
    virtual void ReleaseSelection() = 0;
    // The undo step of a stroke; false when it could not be opened.
    virtual bool UndoSave(int kind, const TTileRect& r) = 0;
    // The serial of the design's latest undo step, 0 with none: a stroke
    // draws on in its own step only while that is the latest.
    virtual std::uint64_t LatestStepSerial() = 0;
    // Whether the window's span writer paints the display mask (the mask
    // pen's own writers) rather than the layer (a tool's writer installed
    // over them): the stroke's step saves what its spans write.
    virtual bool SpansPaintTheMask() = 0;
    // The window's own pen line with its reflection twin; `changed` gets the area.
    virtual void DrawPenLine(int x1, int y1, int x2, int y2, std::uint32_t colour, TTileRect* changed) = 0;
    // The palette control's foreground index and its colour reference.
    virtual int ForegroundIndex() = 0;
    virtual std::uint32_t ForegroundColorRef() = 0;
    // Image coordinates of the visible part, widened by the pen width.
    virtual TTileRect VisibleRect(int width) = 0;
    // The whole image control and the navigator.
    virtual void RepaintAll() = 0;
    // The mask pen's fill at a press: the selection into the display mask
    // when the point lies in it, else a seed fill of the mask from the point.
    virtual void FillMask(int x, int y, bool erase) = 0;
};

struct TTilePoint {
    int x = 0, y = 0;
};

struct TAirColor {
    std::uint8_t ColorIndex = 0;
    std::int32_t Rate = 0;
    bool Fixed = false;
};

// The rows a water stamp covers, read once and put back once: the design's
// pixels (blue, green, red), and where they take part, the pixels the work
// area keeps, the layer's empty pixels and the picture under the layer.
struct TWaterBlock {
    int left = 0, top = 0, width = 0, height = 0;
    TUnionBitmap *image = nullptr, *area = nullptr, *layerMask = nullptr, *background = nullptr;
    std::vector<std::uint8_t> pixels, under, empty, kept;
};

class TPenPainter {
public:
    static constexpr int MaxAirColors = 18;

    TPenPainter(TPenPaintHost& host, TPenTablet* tablet);
    ~TPenPainter();  // closes row access a stroke still holds
    TPenPainter(const TPenPainter&) = delete;
    TPenPainter& operator=(const TPenPainter&) = delete;

    // --- the stroke (press, move, release) ---
    void SpecialMouseDown(int button, bool shift, int x, int y);
    void SpecialMouseMove(int x, int y);
    void SpecialMouseUp(int x, int y);

    // --- dabs of the normal, crayon and mask pens ---
    void set_brush_spread_pen(int x, int y, int width, std::uint32_t value);
    void set_crayon_brush_spread_pen(int x, int y, int width, std::uint32_t value);
    void set_brush_mask_pen(int x, int y, int width);
    // --- pressure line, spread and taper ---
    void point_pressure_pen(int x, int y, int width, std::uint32_t value);
    // The dab of the point hook while a tool holds it, else point_pressure_pen.
    void PointPressure(int x, int y, int width, std::uint32_t value);
    void line_pressure_pen(int endWidth, std::uint32_t endValue);
    void DrawTaperLine(int x1, int y1, int x2, int y2, int startSize, int endSize, double t1, double t2, int colour);
    // Builds the gradation between the spread's ends into the palette; false
    // when the palette had no room for all the steps (message 0xC0000001).
    bool make_spread(TPalette& palette);
    void ResetSpread(const TPalette& palette);
    // Puts the spread back after an undo or redo restored a palette.
    void AddPenSpreadColorForUndo(TPalette& palette, std::uint8_t first, std::uint8_t second, int last,
                                  std::uint32_t firstColour, std::uint32_t secondColour);
    // --- airbrush ---
    void line_airbrush_pen();
    void set_airbrush_pen();
    void drawAirbrushImage(int spray, double density, int drop, int concentration, int irregularity,
                           std::uint32_t value);
    double NormalRandom();
    void AddAirBrushColor(int index);
    void DeleteAirColorPalette(int position);
    void ChangeAirColorPalette(int position, bool afterDelete);
    void InputPercent(int position, int percent);
    std::uint32_t GetAirColorValue(const TAirColor& colour);
    // Copies a rectangle of the current bitmap as the pattern; false when it
    // is empty or too large.
    bool CapturePattern(const TTileRect& bounds);
    static int WrapCoordinate(int v, int lo, int hi);
    // --- bristle brush ---
    void scrape_pen(int width, std::uint32_t value);
    void scrape_offset(int width, int i, int& x1, int& y1, int& x2, int& y2) const;
    // --- water pens ---
    void SetWaterPainter();
    void spatter(int x, int y);
    // Paints one stamp of a water function (0 to 3) on the design.
    void WaterStamp(TDabContext& dab, int function, bool masked);
    // The Avg water stroke: start, one outline sample, and the averaging at the release.
    void AvgStart(int x, int y);
    void AvgSample(int x, int y);
    void AvgPaint();

    // Ends a stroke's hold on the design's rows (the stroke's design is going).
    void ReleaseRows();

    // Pseudo-random 0 .. 32767; a test fixes the sequence with the seed.
    int Rand();
    void Seed(std::uint32_t seed) { randState_ = seed; }

    TPenObject PenObject;
    TPenStrokeData Stroke;
    // A tool's routine for the Normal, Crayon and Mask dabs (the pattern
    // pens); null: the pen's own painters.
    TPointPressureHook* OnPointPressure = nullptr;
    TSelvanRandom Random{360};

    std::uint8_t PenKind = pkNormal;
    bool Drawing = false;
    int CurX = 0, CurY = 0, PrevX = 0, PrevY = 0;
    int LastWidth = 0;
    std::uint32_t LastValue = 0;
    bool RepaintEachDab = true;
    int ColorSelectMode = 0;
    bool ColorSelectChecked = false;  // rzckColorSelect
    bool DeleteChecked = false;       // rzckDelete: the mask pen clears
    bool MaskFill = false;            // rzrbFill: the mask pen fills
    int CrayonDensity = 3;

    // Colour spread.
    bool ColorOptionOn = false;  // a colour option (the spread) is in force
    bool SpreadOn = false;
    bool SpreadBuilt = false;
    std::uint8_t SpreadShape = 0;
    std::uint8_t SpreadFirst = 0, SpreadSecond = 0;
    int SpreadGrade = 2;
    int SpreadGradeMax = 70;

    // Block colour pick.
    int BlockState = 0;
    bool BlockMode = false;    // sbBlock down
    bool BlockRemove = false;  // sbDelete down
    bool BlockFeedback = false;
    TTileRect BlockRect{};

    // Airbrush.
    std::uint8_t AirBrushMode = 0;
    std::vector<TAirColor> AirColors;
    TAirColor AirColorSingle{1, 100, false};
    int AirColorMaxIndex = 1;
    int SpraySize = 50, SprayDensity = 20, Concentration = 3, Irregularity = 1, DropSize = 1;
    std::vector<std::uint32_t> Pattern;  // pen values, PatternBounds' size
    TTileRect PatternBounds{};

    // Bristle brush.
    int Bristles = 4;
    int Scale = 150;

    // Water pens.
    std::uint8_t WaterFunction = 0;
    std::array<double, 4> WaterColor{0.14, 0.93, 0.66, 0.3};
    std::array<double, 4> WaterEffect{0.9, 0.0, 0.93, 0.08};
    std::uint32_t WaterRGB = 0;  // colour reference
    TDabContext DabContext;
    int WaterDensity = 3;  // spEditDensity: spatter density, Avg filter size - 1
    static constexpr int MaxWaterPoints = 200;
    int WaterStartX = 0, WaterStartY = 0, WaterPointCount = 0;
    std::array<TTilePoint, MaxWaterPoints> WaterLeft{}, WaterRight{};

private:
    // A new iterator for the design: the pen manager keeps one at a time.
    LineItr* BeginIterator(std::uint32_t value);
    void EndIterator();
    int PressureWidth();
    std::uint32_t SpreadValue();
    bool HasTablet() const;
    void RepaintVisible();
    void Repaint(const TTileRect& r);
    void FirstDab(int x, int y);
    void NormalSegment();
    void ScratchSegment();
    std::uint32_t ScratchColour();
    void PickColours(int x, int y);
    void PickPixel(int x, int y);
    void WaterPress(int x, int y);
    // Opens the stroke's undo step (the error shown when it cannot be).
    bool OpenStrokeStep(const TTileRect& area);
    // The stroke paints no more until the next press.
    void StopDrawing();
    void PaintDrop(int x, int y, int size, bool pattern);
    void PaintBlock(int x, int y, int w, int h, bool pattern);
    void PaintDisc(int x, int y, int r, bool pattern);
    void PatternRun(int y, int x0, int x1);
    void set_pen(int x, int y, int width, std::uint32_t value);
    // The pixel value of a pen value at the design's depth; false without a palette at 24 bits.
    bool PenPixelValue(std::uint32_t value, std::uint32_t& pen);
    // A normal dab of a segment gathered into the sweep; the sweep written out.
    void SweepDab(int x, int y, int width, std::uint32_t value);
    void FlushSweep();
    // The rows of a table dab inside columns x rows: paint(row, first, last) per run.
    template <typename Paint>
    void DabRows(int x, int y, int width, int columns, int rows, const Paint& paint);
    // The pen into columns x0 .. x1 of a row (with colour select, over chosen colours only).
    void PutRow(int row, int x0, int x1);
    std::uint32_t point_spread_colour(const TPalette& palette);
    std::uint32_t ForegroundRgb();
    void HoldRows();
    // Averages the pixels of a rectangle, inside the polygon when one is given.
    void AverageRect(TTileRect r, const std::vector<TTilePoint>* polygon);
    bool LoadWaterBlock(const TDabContext& dab, bool masked);
    // Simple's blend towards the water colour, made again when the colour or strength changed.
    const TWaterBlend& SimpleBlend(int blue, int green, int red);
    // Half the width of each row of a water stamp's disc of this size (radius),
    // by the row's distance from the centre, 0 .. size.
    const std::vector<int>& WaterDisc(int size);
    // A Simple stamp on a design with neither a work area to keep nor a layer
    // mask, blended in place in the design's tiles; false when the stamp needs the block.
    bool SimpleStampInRows(const TDabContext& dab, bool masked);
    void StoreWaterBlock(const TDabContext& dab);
    // Closes the row access of the first `opened` bitmaps of the block.
    void EndWaterRows(int opened);

    TPenPaintHost& host_;
    TPenShapeTable shapes_;
    std::unique_ptr<LineItr> iterator_;
    int iteratorHeld_ = 0;  // openings of iterator_ not yet ended
    std::uint64_t strokeStep_ = 0;  // the serial of the stroke's undo step
    TWaterBlock waterBlock_;
    std::optional<TWaterBlend> simpleBlend_;
    std::vector<int> waterDisc_;  // WaterDisc(waterDiscSize_)
    int waterDiscSize_ = -1;
    std::vector<TUnionBitmap*> heldRows_;  // row access held open by a stroke
    std::uint32_t randState_ = 1;
    bool normalHeld_ = false;
    // The runs a segment's normal dabs cover, per row of the design (lo > hi: none).
    struct TSweep {
        bool used = false;
        std::uint32_t value = 0;
        int top = 0, bottom = -1;
        std::vector<int> lo, hi;
    } sweep_;
    double normalKept_ = 0.0;
};
