#pragma once
// TVecDraw: the one vector engine of the application, made and owned by the
// main window. It works on the vector layer of the active design window,
// which the window hands over (SetNVector) and takes back when it goes
// (ForgetNVector); the objects belong to the windows, the engine owns only
// its working lists and bitmaps. Undo steps go to the vector undo of the
// window whose layer is current.
#include "foundation/core/StringTable.h"
#include "platform/PixelTypes.h"
#include "platform/Region.h"
#include "vector/core/geometry/CurveFit.h"
#include "vector/core/geometry/ObjectTests.h"
#include "vector/core/objects/VecData.h"
#include "vector/core/edit/MovingObjects.h"
#include "vector/core/edit/VecMotivePlacing.h"
#include "vector/core/edit/VecMoveCopyPlace.h"
#include "vector/core/edit/VecFiles.h"
#include "vector/core/edit/VecLayerRendering.h"
#include "vector/core/edit/VecPatternFillCommands.h"
#include "vector/core/edit/VecSelection.h"
#include "vector/core/edit/VecPenSettings.h"
#include "vector/core/edit/VecPointEdit.h"
#include "vector/core/edit/VecTextEditor.h"
#include "vector/core/edit/VecTransform.h"
#include "vector/core/edit/VecSpray.h"
#include "vector/core/edit/VecZigZag.h"
#include "vector/core/edit/VectorUndoKinds.h"

#include <QByteArray>
#include <QLine>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFont;
class QPainter;
struct TVecView;
class TGetVectorFontName;
class TNVector;
class TPalette;
struct SelvanFileHeader;
class TVecEditHost;
class TSelvanBitmap;
class TUnionBitmap;
namespace platform {
class TRegion;
class TDeviceContext;
class TFile;
}

class TVecMotive;

// Where a series of placements lies: `start`, then a step of `spacing`
// (at least 1) toward `end` while more than a step remains, at most `limit`
// places; `reachedEnd` tells that the series stopped on `end` itself.
std::vector<QPointF> PlacementSeries(QPointF start, QPointF end, std::int32_t spacing, std::size_t limit,
                                     bool* reachedEnd);

class TVecDraw : private TVecUndoEditor {
public:
    TVecDraw();
    TVecDraw(const TVecDraw&) = delete;
    TVecDraw& operator=(const TVecDraw&) = delete;
    virtual ~TVecDraw();

    // Links and platform.
    TStringTable Texts;     // section "VecDraw"
    // The curve fitter of free-hand drawing.
    BezierCurveApproximator Fitter;

    // Working lists and objects, owned. A path copy in MovingList owns the
    // text copy its TextLink names.
    TVecDataList MovingList;
    // Objects that follow the mouse until placed: 0 none, 1 following, 2 a
    // first click fixed the start and the next lays them; MovingDistance
    // (image pixels, never below 10) is the spacing the wheel and the plus
    // and minus keys change in state 2. Kept from one placing to the next.
    std::int32_t MovingState = 0;
    std::int32_t MovingDistance = 40;
    // One step of MovingDistance while the state is 2; false otherwise.
    bool StepMovingDistance(bool up);
    // The objects of the moving state, not owned: set from Start to End
    // (VecMovingObjects.cpp). MovingStart is where the first click fixed
    // them, MovingPointer the (image-bound) pointer they follow.
    TMovingObjects* MovingObjects = nullptr;
    QPoint MovingStart, MovingPointer;
    // The objects follow the mouse from the image's top-left (state 1).
    void StartMovingObjects(TMovingObjects& objects);
    // The state back to 0 when `objects` are the ones that run.
    void EndMovingObjects(const TMovingObjects& objects);
    void DrawMovingObjectList(QPainter& painter, const TVecView& view) const;
    // MovingList emptied, and copies of it appended to the layer, selected,
    // with new group identities (one creation step).
    void ClearMovingList();
    void AppendMovingCopies();
    TVecDataList StyleList1, StyleList2;  // front and back objects of the style data window
    TVecDataList MotiveList;              // the current motif's objects
    std::vector<tagDPOINT> DrawList;
    // Tool settings and states.
    platform::COLORREF FrameColor = 0xFFFF00;
    // The text editor: the text box being edited and its commands.
    TVecTextEditor TextEditor{*this};
    // The files: vector blocks, SVG export, DXF import.
    TVecFiles Files{*this};
    // The drawing of the layer: its rasterised copy, tiles and bitmaps.
    TVecLayerRendering Rendering{*this};
    // The spray: copies of the selection laid along a drawn path.
    TVecSpray Spray{*this};
    // The zigzag conversion of the selected paths.
    TVecZigZag ZigZag{*this};
    // The pattern fill command and its preview.
    TVecPatternFill PatternFill{*this};
    // The objects and the selection: hit testing, selecting, moving.
    TVecSelection Selection{*this};
    // The transform commands: proportion and rotation of the selection.
    TVecTransform Transform{*this};
    // The point-editing commands: the point tools, the knife, join and average.
    TVecPointEdit PointEdit{*this};
    // The move-copy tool's placement of the selection and its stamped copies.
    TVecMoveCopyPlace MoveCopyPlace{*this};
    // The window repaints an image rectangle, or the whole view for null.
    std::function<void(const TVecRect*)> RepaintRequest;
    bool UndoRecorded = false;
    std::int32_t MoveMode = 0, MoveRadius = 40;
    // Constrain, axis snap, drawing, Shift, Alt, a key state of the tool window, two spare.
    std::array<bool, 8> ModeFlags{};
    std::int32_t GradientKind = 0, GradientAngle = 0;
    std::int32_t MergeX = 0, MergeY = 0;
    std::array<double, 6> DashLengths{};

    // Kept for the style combination window.
    std::array<std::array<QString, 127>, 7> CombiNames;
    std::array<std::int32_t, 7> CombiNameCounts{};
    std::array<std::bitset<256>, 8> CombiSets;
    std::array<std::int32_t, 7> CombiChoice{};

    // The layer the engine works on: the active design window's.
    void SetNVector(TNVector* state) { current_ = state; }
    TNVector* CurrentNVector() const { return current_; }
    // The window of `state` goes: when it is the current layer, the engine
    // keeps none until the next window hands its own over.
    void ForgetNVector(const TNVector* state);
    // The points of a text box made anew for its frame (after it moved).
    void LayOutTextBox(TVecData& text) override;
    // The current layer's mode fields back to their start values.
    void InitNVector();
    // The number of the window whose layer is current; -1 without one.
    std::int32_t ActiveWindowNumber() const override;

    // Records a change of the object at `index` of the current layer's list
    // into its window's vector undo: deletions and changes before they are
    // made, creations right after; the first record of a command opens a step.
    void UndoSave(std::int32_t kind, std::int32_t index, bool newStep, std::int32_t second);
    // The objects changed within the vector step the history stands at
    // (floating objects put down in the step that floated them, letters
    // typed on in a text's step): the design reads as changed, and no undo
    // or redo as saved while the change stands.
    void ChangedWithinLatestStep();
    // Whether a change may still join the vector step the history stands at:
    // it is the design's latest, no step of either history (a colour chosen
    // past the used ones, a command's) having come since. Else the change
    // takes a step of its own.
    bool LatestStepIsTheDesignsLast() const;
    // The records of one command: the first opens its undo step, the rest join it.
    class TUndoStep {
    public:
        explicit TUndoStep(TVecDraw& engine) : engine_(engine) {}
        void Save(std::int32_t kind, std::int32_t index, std::int32_t second = 0) {
            engine_.UndoSave(kind, index, first_, second);
            first_ = false;
        }

    private:
        TVecDraw& engine_;
        bool first_ = true;
    };
    void UndoRead();
    void RedoRead();

    // Object tests (see ObjectTests.h); the motif rule of the rectangle test
    // measures the outline with OutlineDistance, as the files' clip does.
    bool InRectMethod(const TVecRect& rect, TVecData& object, int mode, bool test);
    void CalcMotiveBounds(TVecData& motif);
    QSize MeasureText(const QFont& font, const TWordData& record, int count) const;
    // The colour of the character of `text` under the point (x, y) of the
    // current window's view.
    platform::COLORREF GetCharacterColor(const TVecData& text, int x, int y) const;

    // ---- Drawing new objects with the line, curve and shape tools
    // (VecDrawCreate.cpp). The tool window sets Pen before each call;
    // coordinates are image pixels. A new object is one "created" undo step;
    // further segments of the object being drawn take none.
    TVecPenSettings Pen;
    // Appends the straight segment start-end to the object being drawn, or
    // starts a new object with it.
    void AddLinePoint(QPoint start, QPoint end);
    // Appends a curved segment ending at `anchor` whose handle the press at
    // `handle` gives; `start` is the first anchor of a new object.
    void AddCurvePoint(QPoint start, QPoint anchor, QPoint handle);
    // A closed rectangle (kind 2) or ellipse (kind 3) path in the box a-b.
    void MakeShapeObject(std::int8_t shape, QPoint a, QPoint b);
    // ---- Free-hand drawing (VecDrawCreate.cpp). The window adds every pointer
    // position of the stroke to Fitter; the layer's ExtendMode says the
    // stroke continues the open path at DrawingIndex (at its first anchor
    // with ExtendFromStart). AltDown asks the stroke to close the path when
    // it ends on its start; MirrorSnap marks ends on the mirror axis.
    std::int32_t DrawingIndex = -1;
    bool ExtendFromStart = false;
    bool AltDown = false;
    bool MirrorSnap = false;
    bool AxisSnapped = false;
    // The pointer (image pixels) lies on the start of the path being drawn:
    // within 3 pixels left and above, under 3 right and below.
    bool IsOnPathStart(std::int32_t x, std::int32_t y) const;
    // The press of a stroke: the fitter starts at the point, and a press on
    // an end of an open path of the window continues that path.
    void BeginFreeDrawing(std::int32_t x, std::int32_t y);
    // The stroke collected in Fitter becomes Bezier segments of a new path
    // (one creation step) or of the continued one (one change step); the
    // fitter is emptied whether or not anything was made.
    void FinishFreeDrawing();
    // Whether the last object cannot take the next segment (another pen,
    // another window): then the next segment starts a new object.
    bool CanContinueLastObject();
    // Shift on the first press of a line or curve over an end anchor of an
    // open path of the window (within the pen's width, at most 5 pixels):
    // that path (CurrentObject; ExtendFromStart for its first anchor) takes
    // the segments that follow, the first of them one undo step.
    bool ContinuePath = false;
    bool HitPathEndPoint(std::int32_t x, std::int32_t y);
    // The path the line and curve tools are drawing: the one a Shift press
    // continues, else the last of the list. Null while the next segment
    // starts a new object: the last one then belongs to no drawing.
    TVecData* DrawnPath();
    // Appends a straight (curve false) or curved segment from `start` to
    // `end` to the path CurrentObject, its handle mirrored from `handle`.
    void ExtendObject(bool curve, QPoint handle, QPoint end, QPoint start);
    // The back button while drawing: the last segment of the path being
    // drawn goes (a curve's placed end anchor only is taken back) and (x, y)
    // becomes its new last anchor; no undo step.
    void PointBack(std::int32_t& x, std::int32_t& y);

    // The gradient of the fill panel given to the selected objects of the
    // active window (VecGradientSet.cpp): kind 0 linear, 1 reflected, 2
    // rectangle, 3 radial; `angle` the direction index or the radial part
    // count. Each object is an undo step of its own; no repaint.
    void SetGradientData(std::int8_t kind, std::int32_t colourCount, const platform::COLORREF* colours,
                         std::int32_t angle);

    // The object's pattern work image and mask made anew for its outline.
    void MakePatternBitmap(TVecData& object);
    // After a gesture: the pattern bitmaps of the window's objects whose
    // points were edited follow their outlines.
    void UpdateModifiedObject();

    // Motif objects (VecMotiveObjects.cpp). MotiveList is the current
    // motif: while it holds objects, each new path of the drawing tools
    // becomes a motif path with copies of them as its parts.
    void MotiveToChild(const TVecMotive& motif);
    // The object at `index` becomes a motif path of the current motif, one
    // undo step (its old parts go).
    void MakeMotiveObject(std::int32_t index, const TMotivePlacing& how);
    // Every selected object but a text box (told and left) takes the
    // motif's objects as its parts, each object an undo step of its own.
    void ChangeMotiveChild(const TVecMotive& motif);
    // Objects of the window without a segment go (text boxes stay), in a new
    // undo step; true when one went and the step was begun.
    bool DeleteEmptyObject();

    // How many objects the current window holds.
    virtual int ObjectCount() const;
    // Whether an object of the current window draws anti-aliased.
    virtual bool HasAntialiasedObject();

    // Rendering switches of the selected objects of the current window (see VecSwitches.cpp).
    // Smoothing of every selected object; no undo step.
    void SetObjectAntialiasing(bool on);
    // Whether an object (a selected one with `selectedOnly`) draws smoothed.
    bool HasAntialiasedObject(bool selectedOnly);
    // Round (true) or flat pen ends and joins: every selected object with
    // `all`, else only the selected object at `currentObject`; no undo step.
    void SetObjectPenShape(bool all, bool round, std::int32_t currentObject);
    // Whether a selected object holds a segment whose handles leave its anchors.
    bool HasCurveInSelectedObject() const;
    // Makes the renderer ignore the objects' own anti-alias setting.
    virtual void SetNoAntiAlias(bool on);

    // The vector block at the file's position (its flag byte read) floats as
    // a placement (VecMergeFile.cpp), ending a running one first: the
    // objects are the only selection, one creation step. `normalise` moves
    // them to the origin (the width of their box then replaces
    // `mirrorWidth`); `mirror` turns them left to right within `mirrorWidth`.
    // The block of a vector file (`vectorFile`) keeps every object as stored.
    // False when the block cannot be read: the user is told, nothing floats.
    bool InitMerge(platform::TFile& file, std::int32_t mirrorWidth, bool mirror, bool normalise, bool vectorFile);
    // The running placement came from InitMerge (until it ends).
    bool MergeFromFile = false;
    // The copy of the current layer is drawn anew at its next blit: called
    // when a window becomes active, the tool window opens or closes and after
    // the layer was rasterised.
    virtual void RasterizeLayer();
    // Draws the objects into one tile whose top-left is (x, y): as mask, or as
    // pixels (Rendering); with `remove` the converted objects leave the
    // vector layer after the `last` tile, each removal recorded in the vector undo.
    virtual void ConvertLayerToBitmapMask(platform::TDeviceContext* dc, int x, int y);
    virtual void ConvertLayerToBitmap(platform::TDeviceContext* dc, int x, int y, bool remove, bool last);
    // Draws the objects that meet `rect` (image coordinates) into a device
    // context whose top-left is the rectangle's.
    virtual void ConvertRectToBitmap(platform::TDeviceContext* dc, const QRect& rect);

    // ---- Editing commands of the object tools (VecArrange.cpp, VecGroups.cpp,
    // VecListOps.cpp, VecClipboard.cpp). Each user action is one undo step.
    // The vector tool window while it is open; null otherwise (no repaints).
    TVecEditHost* EditHost = nullptr;
    // What a drag does: 0 rubber band, 1 to 4 a corner handle, 5 move, 10 points.
    std::int32_t DragMode = 0;
    std::int32_t CurrentObject = -1;
    // The copies a copy or cut prepared for placing, and their box.
    TVecRect MovingRect, CopySourceRect;
    std::int32_t MovingMargin = 0;

    // A press in a view of the style data editor at (x, y) view pixels: the
    // objects of `list` whose box widened by their line width holds the point
    // (for paths: whose outline HitTestObject reaches) are candidates, their
    // point marks cleared; the one whose widened box has the nearest centre
    // becomes the list's only selected object. Its index, -1 for none (a
    // scale of 0 or less picks nothing).
    std::int32_t StyleListMouseDown(TVecDataList& list, std::int32_t x, std::int32_t y, std::int32_t offsetX,
                                    std::int32_t offsetY, double scale);
    // The pointer over such a view: true when an anchor (points 0, 3, ...)
    // of a selected object of `list` lies within min(line width, 3) list
    // pixels of the point, left and top edges in, right and bottom out.
    static bool StyleListMouseMove(const TVecDataList& list, std::int32_t x, std::int32_t y, std::int32_t offsetX,
                                   std::int32_t offsetY, double scale);
    // A press there ties a trait: the first such anchor in list order gives
    // its point index, and its object records `number` among its style parts
    // (1 to 127; others are not recorded). -1 for none, or a scale of 0 or less.
    static std::int32_t StyleListHitHandle(TVecDataList& list, std::int32_t x, std::int32_t y, std::int8_t number,
                                           std::int32_t offsetX, std::int32_t offsetY, double scale);
    // The colour pick (VecColourPick.cpp): the colour of the topmost object
    // of the window under (x, y), or of the character there; false when none
    // answers. In an 8-bit design a pattern fill answers nothing: the
    // design's pixel under the click is its colour.
    bool GetVectorColor(std::int32_t x, std::int32_t y, platform::COLORREF& colour, bool eightBit) const;

    // Over the drawn layer of the engine's window: the shape tools' preview,
    // the placements' objects, and while a proportion or rotation drag runs
    // the pending change (Transform).
    void DrawEditMarks(QPainter& painter, const TVecView& view);
    // The shape tools' preview: what the next press makes from the points
    // so far and the mouse, drawn with the current pen (and mirrored in the
    // reflection mode) over the layer while the vector tool window is open.
    // A curve's second handle shows as a line from the mouse to its mirror.
    void SetLinePreview(QPoint start, QPoint end);
    void SetCurvePreview(QPoint start, QPoint end, QPoint handle);
    void SetShapePreview(std::int8_t kind, QRect box);  // 2 rectangle, 3 ellipse
    void ClearShapePreview();
    void DrawShapePreview(QPainter& painter, const TVecView& view);
    // Whether the next press of the line (or curve) tool at `at` closes the
    // path being drawn: Alt held with `at` on its first point. Sets the
    // layer's close flag, which that press reads.
    bool TestCloseAt(QPoint at, bool alt, bool lineTool);
    // A path of the active window with the current pen, no points yet; null without memory.
    std::unique_ptr<TVecData> NewPenPath() const;
    std::unique_ptr<TVecData> ShapePreview;
    std::optional<QLine> ShapePreviewHandle;

    // Colour, order and delete of the selection.
    void ChangeObjectColor(bool fill);
    void ChangeObjectOrder(bool front, bool oneStep);
    void DeleteVectorObject(bool withUndo);

    // Line attributes of the selection (VecLineAttributes.cpp). Width: a
    // width, or -1 one step thinner, -2 one step thicker; with `selected`
    // false the width of CurrentObject. Style: 0 to 4 the dash kinds, 5 an
    // arrowed line with the settings `arrow`, 7 custom caps at both ends.
    void ChangeObjectThick(bool selected, double width);
    void ChangeObjectPenStyle(std::int32_t style, const TArrowCap& arrow);
    void ChangeObjectPenCapStyle(const TArrowCap& cap);
    // DashLengths from the object's dash (nothing for a solid line).
    void MakeDashPattern(const TVecData& object);


    // Groups and locks. The grouping of the selection is a step of its own,
    // or part of the command's `step`.
    void MakeGroup();
    void MakeGroup(TUndoStep& step);
    void UnGroup();
    void ModifyGroup(const TVecData& object, bool select);
    bool GroupUpdate() const;
    void SetGroupNumber(std::int32_t k);
    void SelectGroupNumber(std::int32_t k);
    void ObjectLock(bool unlock);
    // A repaint through the tool window (mirror image joined while the
    // reflection mode is on).
    void RepaintRect(TVecRect rect);
    // The group counter of the active window (the engine's own without a
    // tool window): groups made take their numbers from it.
    std::int32_t& GroupCounter();

    // Object list operations; -1 stands for the default of an index.
    bool VecDataListCopy(TVecDataList& target, const TVecDataList& source, std::int32_t insertAt, std::int32_t from,
                         std::int32_t to, bool selectedOnly, bool withPatterns, bool withText);
    bool VecDataListMove(TVecDataList& target, TVecDataList& source, std::int32_t insertAt, std::int32_t from,
                         std::int32_t to, bool selectedOnly, bool withPatterns, bool withText);
    bool VecDataListDelete(TVecDataList& list, std::int32_t first, std::int32_t count, bool selectedOnly,
                           bool freeObjects);
    // Widens `rect` by its mirror image while the reflection mode is on.
    void ExtendRectForMirror(TVecRect& rect) const;
    // The mirror images of the reflection mode made real (VecReflection.cpp),
    // kind 1 about x = axis, 2 about y = axis: the paths of `target` (the
    // caller's copies of `source`) whose flagged ends lie on the window's
    // axis are joined with their mirror images; every other object of
    // `source` gets a mirrored copy in `target`, each source group one new
    // group. No undo step; false for another kind or when memory runs out.
    bool VecDataListReflection(TVecDataList& target, TVecDataList& source, std::int32_t insertAt,
                               std::int32_t count, bool withPatterns, bool withText, std::int32_t kind,
                               std::int32_t axis);
    // The gradient of an object mirrored by mirror kind 1 or 2.
    static void GradientVecDataReflection(TVecData& object, std::int32_t kind);

    // The vector clipboard (VecClipBlock.h) under its private MIME type: the
    // selected objects relative to their box's top-left; a cut deletes them
    // as one undo step. A paste adds the block's objects at the image's
    // top-left, selected, as one undo step; a block that does not hold
    // together is refused with a message and adds nothing.
    bool ClipFillClosed = false;

    // The placement of objects that enter the window (VecMerge.cpp): they
    // float, selected, at the layer's merge offset; (x, y) becomes the centre
    // of `rect` moved by the offset (kept inside the image unless `free`);
    // without `moving` they are put down for good. The result is the
    // rectangle to repaint. ExitMerge gives the placement up: its objects go
    // with their records, and every step recorded while they floated is taken
    // back and dropped. The Z key locks the placement to an axis.
    bool AxisLockKey = false;
    TVecRect SetMergePosition(std::int32_t& x, std::int32_t& y, const TVecRect& rect, bool moving, bool free);
    void ExitMerge();
    // MovingRect and MovingMargin of the selection a placement floats: its
    // boxes widened by twice their pens. With `fitBounds` the floating
    // objects' boxes are fitted to their points first; without it (a paste
    // that found nothing to paste) the selected objects stay as they are.
    void MeasureMovingSelection(bool fitBounds = true);
    // `objects` (of the active window, relative to the image's top-left)
    // enter as a floating placement: the only selection, fresh group
    // numbers, one creation step.
    void FloatPlacement(TVecDataList objects);
    void InitCopy(bool cut);
    // Mirrored copies of the selected paths (VecReverseCopy.cpp), left to
    // right about the middle of their widened box, float as a merge; one
    // undo step removes them.
    void InitReverse();
    void InitPaste();
    // ---- Path geometry: regions and crossings of objects (VecRegions.cpp,
    // VecCrossings.cpp), combining two closed objects (VecCombineJoin.cpp,
    // VecCombineCut.cpp, VecCombine.cpp), repeat cuts (VecRepeatCut.cpp),
    // closing, dashes, outline copies and spray placement (VecPathCommands.cpp);
    // splitting one path is PointEdit's. Regions are whole pixels in the
    // objects' own coordinates; crossing points are appended to the caller's list.
    using TPointVector = std::vector<tagDPOINT>;
    // The box of the points, a text along the path widening it; a motif does
    // not grow by its children.
    static void CalcObjectRect(TVecData& object);
    // The area (outline false) or the 1-pixel outline band of a path; a
    // single straight segment is given a sliver of area.
    static platform::TRegion GetRegion(const TVecData& object, bool outline);
    // Mode 0 area, 1 band, 2 area without band, 3 area with band; false for
    // any other mode (then `out` is untouched).
    static bool GetRegion(const TVecData& object, platform::TRegion& out, int mode);
    // The box of what the objects draw, their lines' width included
    // (TVecData::InkRect: a path by its curve and arrow heads), of
    // `windowNumber` (every window's for -1), the selected ones only when
    // asked; (0, 0, 0, 0) for none.
    static TVecRect GetObjectsRegionBox(const TVecDataList& objects, std::int32_t windowNumber, bool selectedOnly);
    static bool TestIntersection(const TVecData& a, const TVecData& b);
    // Where the curve of `b` meets the outline of `a`, in the order of b.
    static void FindBezierIntersection(const TVecData& a, const TVecData& b, TPointVector& points);
    static bool TouchesEnd(const tagDPOINT& p, const TVecData& piece);
    static bool MidpointInRegion(const TVecData& piece, const platform::TRegion& region);
    static bool AllStartsInside(const TVecData& a, const TVecData& piece);
    static double ApproxPathLength(const TVecData& piece, int steps);
    // The coarse test of two segments (four control points each): false only
    // when they cannot come within reach of each other.
    static bool SegmentsMayCross(const tagDPOINT* a, const tagDPOINT* b);
    static bool NearOpenPathEnd(const TVecData& object, double x, double y);
    // One point per place where the outlines of `a` and `b` cross.
    static void FindCrossingPoints(const TVecData& a, const TVecData& b, TPointVector& points);

    // Combining two closed objects. Modes: 0 merge, 1 cut the front object
    // out of the back one, 2 the back out of the front, 3 intersection.
    enum class TCombineOutcome { Done, NotTwoClosed, TooFewCrossings, NoOutline };
    struct TCombineResult {
        TCombineOutcome outcome = TCombineOutcome::NotTwoClosed;
        TVecRect repaint;  // image pixels, when done
    };
    static bool JoinPieces(TVecData& target, const TVecData& added, double x, double y);
    // Removes and deletes every object of the list, the last first.
    static void FreeObjectList(TVecDataList& list);
    void JoinSegments(TVecDataList& results, const TPointVector& points, TVecDataList& listA, TVecDataList& listB,
                      TVecDataList& shared, int mode);
    bool AddPointObjects(TVecData& first, TVecData& second, const TPointVector& points,
                         std::vector<std::int32_t>& nodes1, std::vector<std::int32_t>& nodes2);
    // The copies become pieces: they end in the lists (or are freed).
    bool MakeSegments(std::unique_ptr<TVecData> first, std::unique_ptr<TVecData> second, std::int32_t count,
                      std::vector<std::int32_t>& nodes1, std::vector<std::int32_t>& nodes2,
                      const platform::TRegion& area1, const platform::TRegion& area2,
                      const platform::TRegion& overlap, TVecDataList& inner1, TVecDataList& outer1,
                      TVecDataList& inner2, TVecDataList& outer2, TVecDataList& shared, bool closed1, bool closed2);
    // The command of the four combine buttons; messages tell why nothing changed.
    TCombineResult CuttingObjects(std::int32_t mode);
    TCombineOutcome CombinePair(std::int32_t mode, std::int32_t firstIndex, std::int32_t secondIndex);
    bool Cutting(TVecDataList& results, const TPointVector& points, const TVecData& first, const TVecData& second,
                 std::int32_t mode);
    // The merge of a pair whose outlines coincide in part (identical, or
    // sharing an edge), from the painter-path union (VecCombineCoincident.cpp):
    // false, nothing added, unless it is one outline neither shape holds alone.
    bool CoincidentUnion(TVecDataList& results, const TVecData& first, const TVecData& second);
    // Closes the outlines and, when they cover what the mode asks for,
    // changes the sources and inserts them (emptying `results`) as one undo step.
    void MakeResult(TVecDataList& results, std::int32_t firstIndex, std::int32_t secondIndex, std::int32_t mode);

    // Closing paths. The first-point button while drawing: closes the last
    // object (filled with `fillColour` when the fill box is on, else
    // unfilled) and ends the drawing; false when nothing was done (no
    // object, or the Curve tool, code 2, halfway through a segment).
    bool JoinFirstPoint(std::int32_t toolCode, std::optional<platform::COLORREF> fillColour);
    // The join of a path's own two ends.
    static void JoinItself(TVecData& object);
    // The user dash of the first `count` DashLengths on the selected objects.
    void ApplyUserDashPattern(std::int32_t count);
    // `count` copies of the first selected object, each `margin` pixels
    // further out (in when negative) than the one before, behind it and
    // selected; proportional with `keepProportions`. False when nothing was
    // made (then a too large inward margin has been told).
    bool MakeOutlineByMarginFromCenter(std::int32_t count, std::int32_t margin, bool keepProportions);

    // Cutting at repeat borders. The first selected path of `list` is the
    // cutter; every further one is cut at its edges into pieces inside it
    // (or copied whole) at the end of the list, its slot left null.
    void ManualRepeatCuttingObjects(TVecDataList& list, const std::function<void(double)>& progress = {});
    void CutAtCutterEdges(const TVecData& cutter, TVecData& path, std::vector<std::int32_t>& nodes);
    // 0 inside the segment, 1 within 3 pixels of its start p0, 2 of its end p3.
    static int ClassifyNearSegmentEnds(const tagDPOINT& p, const tagDPOINT& p3, const tagDPOINT& p0);
    // Whether the object reaches the axis-parallel tile edge (x1, y1)-(x2, y2).
    static bool CrossesBorderLine(const TVecData& object, double x1, double y1, double x2, double y2);


    // ---- A motif placed on the canvas (VecMotiveSpray.cpp). Copies of the paths of `objects` (texts and paths with a text left out)
    // enter the window as a floating merge selection, one undo step.
    void PlaceMotiveToCanvas(const TVecDataList& objects);

private:
    // What the undo records change of the text editor.
    std::int32_t EditCaret() const override { return TextEditor.CaretPos; }
    void ResumeTextEditing(std::int32_t index, std::int32_t caret) override { TextEditor.ResumeTextEditing(index, caret); }
    void EndTextEditing() override { TextEditor.TextEditing = false; }
    // Ctrl+Z or Ctrl+Y ends a floating move or copy.
    void EndFloatingForUndo();
    // The steps recorded since the placement began to float (its own, when
    // its objects floated before they were recorded, and the changes made to
    // them while they floated) are taken back and dropped.
    void TakeBackFloatingSteps();
    // Steps were recorded on the floating objects since the placement's own
    // (a width given them, a nudge): putting them down is a step of its own.
    bool StepsMadeWhileFloating() const;

    std::int32_t ownGroupCounter_ = 0;

    TNVector* current_ = nullptr;
};
