#pragma once
// The window of one design: an MDI child of the main window holding the layer
// image control framed by rulers, the view buttons and scroll bars, and the
// design's own palette, selection, undo history and vector state. It
// dispatches the mouse to the tools, draws their rubber bands, and asks before
// a changed design is closed.
//
// Files: MainImageForm.cpp (life cycle), MainImageInput.cpp (mouse),
// MainImageView.cpp (view buttons, layout), MainImageFeedback.cpp (rubber
// bands and overlays), MainImageSetup.cpp (new documents),
// MainImageFiles.cpp (floating images, JPEG export, auto-save),
// MainImageOpen.cpp (opening by kind), MainImageSave.cpp (saving by kind,
// export, the Save command), MainImageCanvas.cpp (canvas resize and enlarge),
// MainImagePen.cpp (pen stamping).
#include "shell/core/CaptureList.h"
#include "colour/PaletteHost.h"
#include "controls/SvLayerImage.h"
#include "controls/core/RepeatDesign.h"
#include "foundation/core/CanvasInfor.h"
#include "foundation/core/StringTable.h"
#include "image/RunStep.h"
#include "image/TileCache.h"
#include "image/UndoHistory.h"
#include "image/window/core/DesignWriter.h"
#include "image/window/core/FeedbackBands.h"
#include "image/window/core/LineSpans.h"
#include "controls/NavigatorHost.h"
#include "image/window/core/BlendColour.h"
#include "image/window/core/RulerGuides.h"
#include "image/window/core/ViewArithmetic.h"
#include "tools/effects/core/Reflection.h"
#include "tools/repeat/core/RepeatLayout.h"
#include "tools/workarea/core/WorkArea.h"
#include "vector/core/objects/VecLayerHost.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QTimer;
class QToolButton;
class TN3D;
class TToolPaletteHooks;
class TSaveBackups;
class TData3D;
struct TDxfFit;
class TNVector;
class TPalette;
class TChoiceColor;
class TSvRuler2D;
class IWorkAreaImageHost;
class TSvVectorUndo;
class WarpinBitmap;

// The selection of a design window: the work-area model over the current layer.
using TWindowWorkArea = TSvWorkArea;

class TMainImageForm : public QWidget, public TDesignSource, public TUndoHost, public TNavigatorHost, public TVecLayerHost {
    Q_OBJECT
public:
    explicit TMainImageForm(QWidget* owner = nullptr);
    ~TMainImageForm() override;

    // Made, set up by `setup` and shown in the host's MDI area; null (the
    // window destroyed) when any part could not be made. Memory run out is
    // told here, once the window is gone; `failure` gets what is left for the
    // caller to tell: the setup's code, DESIGN_FAILURE_TOLD when told here.
    static TMainImageForm* Create(const std::function<std::uint32_t(TMainImageForm&)>& setup,
                                  std::uint32_t* failure = nullptr);
    // Creation faults for tests: called with "Undo", "Palette", "WorkArea",
    // and "3DPicture" when a resize makes a new 3D picture.
    static std::function<bool(const char* part)>& CreationFault();
    // The dialog that asks where to save (the close prompt, Save, Save As,
    // Export): folder, filter, default extension, the name it offers (may be
    // empty) -> chosen path or empty for Cancel. Replaceable for tests.
    using TSaveFileChooser = std::function<QString(const QString&, const QString&, const QString&, const QString&)>;
    static TSaveFileChooser& SaveFileChooser();
    // The "JPEG Option" question: false for Cancel, else the kind and level.
    static std::function<bool(int& kind, double& level)>& JpegOptionChooser();
    // The rasterize question before vector objects go into an exported
    // picture: 0 No, 1 Yes, 2 Yes with "Anti-Alias" (the box offered when
    // `antiAliasBox`). Installed by the shell; without it nothing is exported.
    static std::function<int(bool antiAliasBox)>& RasterizeQuestion();

    bool IsBuilt() const { return Built; }

    // --- life cycle (MainImageForm.cpp) ---
    void FormCreate();
    void FormActivate();
    // The current tool ended as a close goes on; false when it declined.
    bool EndToolBeforeClose();
    void FormCloseQuery(bool& CanClose);
    void FormClose();
    void FormDestroy();
    // Another design, not closing too, made current in this one's place.
    void HandOver();
    // The changed mark. True: a change no history can take back (the mark
    // stays until the next save); false: the design is as its file holds it,
    // and undo and redo back to this state clear the mark again.
    void SetModified(bool value);
    // A change recorded as a step of the raster or vector history: marked
    // until a step back to the saved state.
    void MarkChangedByStep();
    // A tool's change that joins the step it took (a run drawn on, a preview
    // drawn again over what the step saved), while that step is still the
    // raster history's latest: marked, and a save made since the step opened
    // is no state an undo or redo comes back to. False, and nothing joined,
    // once another step came between: the change takes a step of its own.
    bool GoOnInStep(const TRunStep& step);
    // A tool giving up the step it took (a preview not kept, the base of
    // styles all taken off again): taken back and dropped while it is the
    // latest; false, and nothing taken back, once another came between.
    bool TakeBackStep(TRunStep& step);
    // The palette step of the colour being chosen now past the used ones (a
    // tool's source or target picked in the palette window): taken back, and
    // the palette as the choice left it handed over, so the tool's own step
    // holds the choice with the change it makes (PutChosenPalette, within
    // that step). Null when the choice being told recorded no step.
    std::unique_ptr<TPalette> TakeBackChoiceStep();
    void PutChosenPalette(const TPalette& chosen);
    // After an undo or redo: marked unless both histories stand at the saved state.
    void FollowHistories();
    // After the canvas changed size: the records of the old canvas go, in
    // the raster history and the vector history.
    void DropUndoRecords();
    bool IsModified() const { return Modified; }
    void UpdateCaption();
    void ShowCanvasInfo();
    // Saves by file kind: 0, SAVE_NOT_WRITTEN (refused or cancelled, nothing
    // shown) or the error code (not shown). The window's name, kind and
    // modified flag change only on 0.
    std::uint32_t SaveToFile(const QString& folder, const QString& fileName, int fileKind, std::uint8_t mark);
    // Before a save: what the current tool holds on this design unconfirmed
    // (a text being typed) is kept as its O.K. keeps it, so the file holds
    // what the design shows and leaving the tool afterwards changes nothing.
    // The tools told, to be told again when the save is over; null when the
    // design is not the one they work on.
    TToolPaletteHooks* KeepUnconfirmedToolResult();
    // SaveToFile with its error shown; true only when written.
    bool SaveAndReport(const QString& folder, const QString& fileName, int fileKind, std::uint8_t mark);
    QString FullFileName() const;
    int BitsPerPixel() const;
    TUnionBitmap* Bitmap() const { return iMainImage ? iMainImage->CurrentBitmap : nullptr; }

    // --- new documents (MainImageSetup.cpp) ---
    std::uint32_t InitForm(TCanvasInfor* canvas, std::uint16_t bitsPerPixel, std::uint8_t kind);
    std::uint32_t InitFormWithImage(TCanvasInfor* canvas, std::uint16_t bitsPerPixel, std::uint8_t kind);
    std::uint32_t InitFormImage(TCanvasInfor* canvas, WarpinBitmap* image, std::uint16_t usedColours);
    bool ResizePattern(const TCanvasInfor* canvas, int bitsPerPixel, bool keep);
    // True when a canvas of this size fits in the memory free now, else asks
    // (Yes/No, No the default) naming its dots, centimetres and bytes
    // (MainImageCanvasMemory.cpp); No is kept as CanvasDeclined().
    // `heldBytes`: what the canvas will hold (a design read keeps only its
    // drawn tiles); -1, every pixel of it.
    bool CanvasMemoryAgreed(std::int64_t width, std::int64_t height, int bitsPerPixel, int dpi,
                            std::int64_t heldBytes = -1);
    bool CanvasDeclined() const { return canvasDeclined_; }
    void LoadDefaultPalette();

    // --- helpers (MainImageFiles.cpp) ---
    std::uint32_t LoadToSelectImage(const QString& fileName, int kind, TUnionBitmap* bitmap, TPalette* palette,
                                    TCanvasInfor& record);
    void SetProtect(bool value);
    void SetProtectBackGround();
    void SetMaskMode(bool value);
    bool AllocLineMem(int rows);
    void FreeLineMem();
    void RecordLineSpan(TLineSpanRecord& record, int y, int left, int right, bool track);
    // SAVE_NOT_WRITTEN when the "JPEG Option" question is cancelled.
    std::uint32_t SaveToJPEG(TUnionBitmap* bitmap, const QString& path);
    // 0 when saved; the write error when not (shown).
    std::uint32_t AutoSaveToFile(const QString& folder, const QString& fileName, int fileKind,
                                 std::uint8_t saveOption);

    // --- opening by kind (MainImageOpen.cpp) ---
    // Fills a fresh window from a file; kind 22 takes it from the extension.
    // 0 or the loader's code; on failure the caller destroys the window.
    std::uint32_t InitFormFile(const QString& folder, const QString& fileName, int kind, int bitsPerPixel,
                               bool asNative);
    std::uint32_t InitFormFile_ToN3D(const QString& fileName, int bitsPerPixel, bool layered, TCanvasInfor canvas);
    void FitWindowToImage();
    std::uint32_t LoadFromTEXTFC(const QString& path, int kind, int bitsPerPixel, bool& layersRead,
                                 TCanvasInfor& canvas);
    std::uint32_t LoadFromWeaveKnitPile(const QString& path, int kind, int bitsPerPixel, bool& layersRead,
                                        TCanvasInfor& canvas);
    std::uint32_t LoadFromAnotherFileFormat(const QString& path, TCanvasInfor& canvas, int bitsPerPixel,
                                            bool& layersRead);
    std::uint32_t LoadFromN3D(const QString& path, TCanvasInfor& canvas, int bitsPerPixel, bool& layersRead);
    std::uint32_t LoadFromT3D(const QString& folder, const QString& fileName, int kind);
    std::uint32_t LoadFromVST(const QString& folder, const QString& fileName, int kind);
    // The objects of a vector file behind its head, where they were drawn; false
    // when unreadable. `beyondLimits` counts the objects left out for their values.
    bool ReadVectorFileObjects(platform::TFile& file, std::int64_t* beyondLimits);
    // Adds to the open's notice that `objects` were left out of the file at `path`.
    void TellObjectsBeyondLimits(const QString& path, std::int64_t objects);
    // A vector block (its flag byte first) appended to the window's objects,
    // floated as a merge with `merge`; false when unreadable.
    bool ReadVectorBlockObjects(platform::TFile& file, bool merge);
    std::uint32_t LoadFromDXF(const QString& folder, const QString& fileName);
    bool TakeDrawingAtItsOwnSize(SelvanFileHeader header, TDxfFit& fit, std::size_t first, const QString& path);
    void OfferCanvasForDrawing(TCanvasInfor& canvas, const QRectF& reach, std::size_t first, const QString& path,
                               bool ask);
    std::uint32_t LoadFromSVG(const QString& folder, const QString& fileName);
    bool LoadVectorFromFile(const QString& path, bool flag);
    // Entry 1 of the palette as the background of a layer of that depth.
    COLORREF BackgroundOf(int bitsPerPixel) const;
    void TakeBitmapColors(platform::RGBQUAD* table, bool shift);
    std::uint32_t findUsedColor(bool shift);

    // --- saving by kind, export, Save command (MainImageSave.cpp) ---
    std::uint32_t SaveToTEXTFC(const QString& folder, const QString& fileName, std::uint16_t version,
                               std::uint8_t mark);
    std::uint32_t SaveToVST(const QString& folder, const QString& fileName, std::uint16_t version, std::uint8_t mark);
    std::uint32_t SaveToT3D(const QString& folder, const QString& fileName, std::uint16_t version, std::uint8_t mark);
    std::uint32_t SaveToN3D(const QString& folder, const QString& fileName, std::uint8_t mark);
    std::uint32_t SaveToSVG(const QString& folder, const QString& fileName, int kind);
    std::uint32_t SaveToAnotherFileFormat(const QString& folder, const QString& fileName, int kind);
    std::uint32_t SaveJPEGCopy(const QString& path);
    void SaveToCurrentFile();
    // The name the save dialog offers for the design: its own, without its extension.
    QString OfferedFileName() const;
    // Save under a name chosen in the save dialog, keeping the kind of its extension.
    void SaveAsCommand();
    // A design opened from a kind the program does not write (a weave, knit
    // or pile file, a DXF drawing) cannot be saved under its own name: the
    // user is told and offered Save As (Yes, the default). True when it
    // saved the whole design.
    bool SavedUnderAnotherName();
    // Export a copy in a picture format; the document keeps its name and kind.
    void ExportCommand();
    // True when it wrote a backup (then at AutoSaveBackupPath).
    bool AutoSave();
    // True when there is no selection, else asks whether the selected part
    // alone may be written to `path` (OK/Cancel): every save path that
    // writes the selection asks it first. Over the design's own file (the
    // same file, however it is named) Cancel is the default and the text
    // names the backup copy; a file still to be named (an empty `path`)
    // takes OK.
    bool SelectedPartSaveAgreed(const QString& path);
    // True unless the selected part alone would be written over the
    // design's own file by a save to `path` as `fileKind` (the file or the
    // JPEG copy beside it), which is then asked as above: for a caller that
    // asked of the selection before the name was known, or in its own words.
    bool PartOverOwnFileAgreed(const QString& path, int fileKind);
    // The questions of a save to a file the user chose: the part over the
    // design's own file, then whether an existing file may be written over
    // (not asked again over the design's own file when the part's was).
    bool SaveToChosenFileAgreed(const QString& path, int fileKind);
    // Whether `path` is the design's own file: the same file on disk.
    bool IsOwnFile(const QString& path) const;
    // The JPEG copy a save to `path` as `fileKind` writes beside it; empty
    // when it writes none.
    QString JpegCopyPath(const QString& path, int fileKind) const;
    // The selection a save writes alone; empty when nothing is selected or
    // the selection holds the whole design.
    QRegion SavedPart() const;
    // True when nothing lies at `path`, else asks whether the file there may
    // be written over (string 87, Yes/No): every save to a name the save
    // dialog gave asks it, the dialog itself asks nothing.
    static bool ReplaceAgreed(const QString& path);
    // ReplaceAgreed, except that the design's own file is written without
    // asking, whichever command saves it: only a picture taken in under a
    // design's name has no file of that name of its own yet.
    bool WriteOverAgreed(const QString& path) const;
    // What a file of this kind cannot hold of the design, in words (`parts`,
    // empty when it holds all of it); `textsLost` when characters of texts
    // the kind holds otherwise are among them (a text left out or cut).
    struct TLeftOut {
        QStringList parts;
        bool textsLost = false;
    };
    TLeftOut LeftOutOfKind(int fileKind) const;
    // Asks (OK/Cancel) whether `fileName` may be written without what
    // `leftOut` names. Enter takes OK, as the copy of a kind that holds less
    // is what the user chose; Cancel where characters of texts would be lost,
    // which the design shows whole and a user does not foresee.
    bool LeavingOutAgreed(const QString& fileName, const TLeftOut& leftOut);
    // Removes the backup this window's auto-save wrote (saved whole, or closed).
    void RemoveAutoSaveBackup();
    void ReadWorkAreaUndoLimit();
    // After the settings dialog: the unit, the undo limit and the selection's undo limit again.
    void ApplyEnvironment();
    // A scan laid into the design: the area becomes the selection and the
    // view, palette and pen windows take the palette the scan may have changed.
    void ScanPlaced(const QRect& area);
    void EnableScrollBars(bool enabled);

    // --- canvas size (MainImageCanvas.cpp) ---
    // The design stretched to the new size and resolution; false, the design
    // as it was, when the scale was cancelled or refused (told in words).
    bool ResizeCanvas(std::uint16_t dpi, int width, int height);
    void EnlargeCanvas(int width, int height);
    // The canvas already has this size at this resolution: enlarging or
    // resizing it to them changes nothing, neither the size type nor the
    // change mark nor the history.
    bool CanvasHasSize(int width, int height, int dpi) const;
    // A new canvas size clears the design's undo history (its steps hold
    // tiles of the old canvas) and its vector history: with steps to lose in
    // either, the designer is asked first; false when they would rather keep
    // them (Cancel).
    bool AgreeToClearHistory();
    // Both questions of a change to a canvas of `width` x `height` at `dpi`:
    // its memory (CanvasMemoryAgreed), then the history it clears.
    bool CanvasChangeAgreed(int width, int height, int dpi);
    // The "EnlargeCanvas" hot key: the next click on the design sets the canvas's corner.
    void EnterEnlargeMode();
    QString EnlargeSizeText(int x, int y) const;
    void EnlargeCanvasInAutoRepeat();

    // --- pen stamping (MainImagePen.cpp) ---
    using TPenSpanEvent = std::function<void(int x, int y, int length, COLORREF colour)>;
    void DrawPenLine(int x1, int y1, int x2, int y2, COLORREF colour, TRect* rect);
    // A reflection canvas segment on the working half, into the working part.
    void DrawWorkingSideLine(int x1, int y1, int x2, int y2, COLORREF colour);
    void DrawPen(int x1, int y1, int x2, int y2, COLORREF colour, TRect* rect);
    void DrawPenDotted(int x, int y, int refX, int refY, COLORREF colour);
    void DrawPenAt(int x, int y, int length, COLORREF colour);
    void PenSpan8(int x, int y, int length, COLORREF colour);
    void PenSpan8Selected(int x, int y, int length, COLORREF colour);
    void PenSpan24(int x, int y, int length, COLORREF colour);
    void MaskSpan8(int x, int y, int length, COLORREF colour);
    void MaskSpan24Set(int x, int y, int length, COLORREF colour);
    void MaskSpan24Clear(int x, int y, int length, COLORREF colour);
    void PenChange();
    TPenSpanEvent OnPenSpan;
    // The span writer is one of the mask pen's: strokes change the display mask only.
    bool SpanWriterPaintsMask = false;

    // --- mirror reflection (MainImageReflection.cpp) ---
    enum class TReflectionResult { None, Applied, Floating, Failed };
    // Starts a reflection of `area` (image pixels): the preview, its axis and
    // the working area on the image control, the selection dropped, the layer
    // panel locked. False (shown) when it could not be made.
    bool StartReflection(int mode, bool getImage, int extensionSide, int side, const TRect& area);
    bool CreateReflection(int mode, bool getImage, int extensionSide, int side, const TRect& area);
    void FreeReflection();
    // Writes the mirror into the layer with an undo step when it lies on the
    // design; otherwise makes it the floating image (Floating).
    TReflectionResult ApplyReflection();
    // Puts the area back as it was when the reflection started.
    void RestoreReflectionSource();
    // Takes the preview down and frees the reflection; safe without one.
    void ResetReflection();
    // The navigator and the layer panel's picture follow the canvas the view
    // shows as the mirror drawing starts and ends.
    void ShowViewsOfTheCanvas();
    // The image control's reflection events.
    void ReflectionPaintHook(const TRect& range, TSelvanBitmap* screen, int positionX, int positionY, double zoom);
    void ReflectionRectHook(const TRect& range, HDC dc, int viewWidth, int viewHeight, int bitsPerPixel, double zoom,
                            const TRect& realRect, bool showOnly);
    void ReflectionPointHook(HDC dc, const TRect& range, int positionX, int positionY, double zoom);
    // The mirror reflection, while one is on.
    std::unique_ptr<TReflection> Reflection;
    TRect ReflectionArea{};
    // The first step drawn in the mirror (the history's position after its start, plus one).
    int ReflectionFirstStep = 0;
    // Steps were taken in the mirror drawing since its start (and not undone):
    // ending it otherwise than by Apply or Cancel asks what becomes of them.
    bool ReflectionDrawn() const;
    // Cancel's half: the steps drawn in the mirror taken back and dropped
    // (they would write the mirror's pixels again over the source put back),
    // no step from before the drawing with them (a selection made in the
    // drawing goes with it); then the source rectangle as it was at the start.
    void GiveUpReflection();

    // --- input (MainImageInput.cpp) ---
    void iMainImageMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void iMainImageMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void iMainImageMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // The free pen's stroke ends as a release of the left button at (X, Y) ends it.
    void EndPenStroke(TMouseButton Button, TShiftState Shift, int X, int Y);
    void iMainImageMouseEnter(QObject* Sender);
    void iMainImageMouseLeave(QObject* Sender);
    void iMainImagePositionChange(QObject* Sender);

    // --- view controls (MainImageView.cpp) ---
    void sbUnitClick();
    void sbZoomInClick();
    void sbZoomOutClick();
    void sbGridClick();
    void sbSnapGridClick();
    void sbRulerClick();
    void sbProtectClick();
    void sbMaskAreaClick();
    void sbMaskShowClick();
    void sbCrossLineClick();
    void sbAutoRepViewClick();
    void sbHorzScroll(int position);
    void sbVertScroll(int position);
    void FormResize();

    // --- rubber bands and overlays (MainImageFeedback.cpp) ---
    void SetFeedbackLines(QPoint p1, QPoint p2, int count) override;
    void SetFeedbackCurve(QPoint pt, int mode);
    void SetFeedbackRect(int x1, int y1, int x2, int y2, int show);
    void SetFeedbackEllipse(int x1, int y1, int x2, int y2, int show);
    void SetFeedbackArc(QPoint centre, double radius, double width, double startAngle, double endAngle,
                        bool concentric, bool closed, int show);
    int GetFeedbackPointCount() const { return Bands.PointCount(); }
    void ClearFeedback(bool repaint);
    void iMainImagePaintDirectly(HDC dcMemV, int px, int py, int vw, int vh);
    void PaintMoveOverlays(HDC dc);
    void PaintCrossLine(QObject* Sender, HDC dc);
    void PaintPenCursor(QObject* Sender, HDC dc, int x, int y);
    void iMainImagePaintVector(HDC dcMemV, int px, int py, int vw, int vh);
    TViewMapping ViewMapping() const;
    const TFeedbackBands& FeedbackBands() const { return Bands; }

    // --- TDesignSource ---
    TUnionBitmap* CurrentBitmap() override { return Bitmap(); }
    const TPalette& DesignPalette() const override { return *Palette; }
    TCanvasInfor DesignCanvas() const override { return CanvasInfor; }
    int LayerCount() const override;
    bool KeepsLayerBlock() const override;
    std::unique_ptr<TUnionBitmap> Composition() override;
    bool SaveLayers(platform::TFile& file, std::uint16_t version) override;
    bool SaveLayersIn(platform::TFile& file, std::uint16_t version, const TSelvanRect& rect) override;
    bool SaveVectors(platform::TFile& file, std::uint16_t version, const TSelvanRect* area) override;
    std::uint32_t Save3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag) override;

    // The vector layer's view of this window (see vector/core/objects/VecLayerHost.h).
    std::int32_t VecWindowNumber() const override { return WindowNumber; }
    TSvVectorUndo& VecUndoStore() override { return *VectorUndo; }
    void VecLayerModified() override;
    void VecStepRecorded() override;
    void VecUndoApplied() override;
    TVecViewMapping VecView() const override;

    // --- TUndoHost ---
    int LayerCount() override { return static_cast<const TMainImageForm*>(this)->LayerCount(); }
    TUnionBitmap* LayerImage(int index) override;
    TUnionBitmap* LayerMask(int index) override;
    TUnionBitmap* CurrentMask() override { return iMainImage ? iMainImage->CurrentMask : nullptr; }
    TUnionBitmap* DisplayMask() override { return iMainImage ? iMainImage->Mask.get() : nullptr; }
    TUnionBitmap* SavedDisplayMask() override { return iMainImage ? iMainImage->SavedDisplayMask.get() : nullptr; }
    void SetCurrentLayer(int index) override;
    TUnionBitmap* LayerSavedImage(int index) override;
    TUnionBitmap* LayerSavedMask(int index) override;
    void RearrangeColors(const RGBQUAD* palette) override { if (iMainImage) iMainImage->RearrangeColors(palette); }
    void MakeBeforeBitmap() override { if (iMainImage) iMainImage->MakeBeforeBitmap(); }
    // The automatic repeat view comes with the repeat tools; until then the window never shows it.
    bool AutoRepeatViewShown() override { return AutoRepeatMode; }
    void CloseAutoRepeatView() override;
    // The layers' own bitmaps back for good, the window at their size again.
    void EndAutoRepeat() override;
    // A step put the selection's region back (or dropped it): the work area follows.
    void UpdateSelection(const QRegion& region) override;
    void ReleaseSelection() override;
    // The pen manager's colour spread, kept with each step.
    bool GetPenSpread(std::uint8_t& first, std::uint8_t& second) override;
    void AddPenSpreadColorForUndo(std::uint8_t first, std::uint8_t second, int useCount) override;
    // The changed mark follows the raster history wherever it moved from.
    void HistoryMoved() override { FollowHistories(); }

    // --- floating image, unit, zoom and ticks (MainImageZoom.cpp) ---
    void SubBitmapPosition(int x, int y, bool redraw);
    static QString GetUnitName(int unit) { return UnitNameText(unit); }
    void SetUnit(int unit);
    // Zooms about screenPoint (global coordinates) when given.
    void SetZoom(int zoomIn, int zoomOut, const QPoint* screenPoint = nullptr);
    void ShowZoomStatus();
    void Timer50ms() {}
    void Timer200ms();
    void Timer1000ms();
    // Zoom keys 'A' (in) and 'S' (out), zoom codes, fitting, the wheel.
    void ZoomByKey(int key);
    void SetZoomCode(int code);
    void FullFittingImage();
    void FormMouseWheel(int wheelDelta);
    bool IsVectorTextEditing() const;
    void tmVectorMoveDrawTimer();
    QString GetSizeText(int w, int h) const { return DragSizeText(Unit, CanvasInfor.DPI, w, h); }
    void DrawPenCursor(HDC dc, int x, int y);
    void DrawRepeatFrame(TSvLayerImage* image, HDC dc, int dx, int dy);
    void DrawCrossLine(HDC dc, int x, int y);
    void MoveSubImageTo(int x, int y);

    // --- capture and blending (MainImageColours.cpp) ---
    std::unique_ptr<TCaptureData> MakeCapture(std::uint8_t kind);
    std::unique_ptr<TCaptureData> MakeCapture(TUnionBitmap& bitmap);
    bool AllocWorkBuffer() { return WorkBuffer.Alloc(BitsPerPixel()); }
    void FreeWorkBuffer() { WorkBuffer.Free(); }
    std::uint32_t BlendColor(std::uint32_t a, std::uint32_t b);
    // The used-colour count of the design's palette, and its rise after
    // mixes were added to the palette (the palette window and the bitmap's
    // colour table follow). The palette window only shows the palette: it
    // holds none while hidden, so tools never ask it for colours or counts.
    int UsedColourCount() const;
    void UsedColoursGrew(int used);
    // The foreground: the index the user chose in the palette window (kept
    // while the window is hidden), its colour taken from the design's palette.
    static int ForegroundIndex();
    // COLORREF of the foreground entry.
    std::uint32_t ForegroundColorRef() const;
    // The drawing colour for the design's depth: 0x01000000 + index on an
    // indexed design, the COLORREF on a full-colour one.
    std::uint32_t ForegroundDrawingColour() const;

    // --- undo hooks (MainImageUndo.cpp) ---
    bool UndoSave(int kind, const TBox& rect);
    bool UndoSave(int kind);
    void UndoBtnExec();
    void RedoBtnExec();
    // Ctrl+Z (Ctrl+Y): the designer's latest change taken back (the latest
    // taken back given again), whichever history holds it.
    void StepLatestChange(bool redo);
    // The history Ctrl+Z (Ctrl+Y) steps: the one whose step is the latest.
    TStepSide LatestChangeSide(bool redo) const;
    // The current layer and its mask back to the before-images of the step a
    // tool took, the base its preview or placed pieces are drawn over, a
    // change within that step; false when that step is not the latest any
    // more (another came between) or the layer keeps no undo store.
    bool RevertToStep(const TRunStep& step);
    // A gesture whose tiles could not all be had since its undo step began
    // (memory or the temporary folder's disk ran out) is taken back whole and
    // told: the design stays as it was before it. False when all came.
    bool RefuseEditShortOfTiles();

    // --- colour searches (MainImageColours.cpp) ---
    bool SearchWholeColor(TChoiceColor& list);
    bool SearchWorkAreaColor(TChoiceColor& list);
    bool SearchWholeBackGroundColor(TChoiceColor& list);
    bool SearchWorkAreaBackGroundColor(TChoiceColor& list);
    bool CorrectPaletteIndex();
    int FindBlackColorIndex();
    void NotifyImageChanged() override;
    void NotifyWorkAreaChanged();
    void ClearWorkArea(bool clearUndo);

    // --- view services (MainImageViewServices.cpp) ---
    // Both act on the active window.
    static void RefreshImage();
    static void RefreshAll();
    void ApplyPalette();
    void ApplyPaletteEntry(int index);
    void SetMaskShow(bool value);
    void UpdateScrollRange();
    TBox UnionPenRect(const TBox& r) const;
    void ChangeLayer();
    void RenewBackGround();
    // Tells the palette the automatic repeat view begins (false) or ends (true).
    void UpdateAutoRepeatMenu(bool leave);
    void CloseAutoRepView();
    void LeavePreviousRepeat(TMainImageForm& previous);
    void SetMergeState(int count) { MergeUseColor = count; }
    void UpdateFonts();

    // --- repeat display (MainImageRepeat.cpp) ---
    // The one entry a tool calls when its edit is written and its undo step
    // pushed: while this window shows its repeat on the current layer, the
    // changed pixels reach every copy of the unit inside that step, and the
    // window is repainted; the navigator and the layer panel show the edited
    // design. `mask`: the edit went into the image mask.
    void EditDone(bool mask);
    // The repeat is shown and the current layer is the one it was made on.
    bool RepeatShown() const { return AutoRepeatMode && LayerNumber == RepeatLayerNumber; }
    // The repeat state as the repeat engines read it.
    TRepeatLayout RepeatLayout() const;
    // Where the running view's unit goes back in the design: the repeat
    // layer (the current one when that went), the unit and its place, the selection it came from.
    TRepeatHome RepeatHome() const;
    // The repeat display: `redraw` carries the latest step's changes to the
    // copies (within the image mask when `mask`, or when that step recorded
    // the image mask alone), `repaint` repaints the image control at once.
    void RedrawingRepeat(bool mask, bool repaint, bool redraw);

    // --- region transform (MainImageRegion.cpp) ---
    int RegionHitTest(int x, int y) const;
    void RegionMouseDown(int x, int y);
    void RegionMouseMove(int x, int y);
    void RegionMouseUp(int x, int y);
    void EndRegionMode();

    // --- ruler guides and mirror axis (MainImageGuides.cpp) ---
    void RulerMouseDown(Qt::MouseButton button, int x, int y);
    void Visible1Click();
    void IndexLock1Click();
    void N2Click();
    void N1Click();
    void sbVerticalClick();
    void sbHorizontalClick();
    void sbLockClick();
    void PaintGuides(HDC dc);
    void PaintMirrorAxis(HDC dc);
    // The guide being dragged follows the image point p.
    void DrawGuideDragLine(QPoint p);
    // The image is pressed while a guide is dragged: the guide is dropped there.
    bool DropGuide(int x, int y);
    // Ends a guide drag out of the ruler without a guide (the palette ending
    // its guide-drag tool); nothing without a drag.
    void CancelIndexDrag();
    // The guide colour dialog; replaceable for tests (false: cancelled).
    static std::function<bool(std::uint32_t& colour)>& GuideColourChooser();
    // The three mirror buttons show MirrorButtons.
    void ApplyMirrorButtons();
    // While the vector tool is open only one design at a time is in the
    // mirror mode: every other design's mirror buttons are disabled, and this
    // one's are offered only while no other design holds the mode.
    void OfferMirrorButtons();
    // The one place the mirror buttons are set from outside their own clicks:
    // `reset` starts them afresh (no axis, lock up); offered, the two axes
    // are enabled unless the design's objects hold what the mirror mode
    // cannot take (the lock keeps its state); withdrawn, all three are off.
    void SetMirrorButtons(bool offered, bool reset = false);
    // A text, a text along a path or a pattern fill among the design's vector objects.
    bool HoldsUnmirrorableObjects() const;
    // The objects changed: once the change is done, the offered axes follow
    // what the objects hold now (an axis that is on stays to be clicked off).
    void RecheckMirrorAxesLater();
    void RecheckMirrorAxes();
    // The vector mirror axis being placed (mirror kinds 3 and 4) follows
    // the pointer; a left press fixes it there (kinds 1 and 2). While the
    // axis is not locked, a press on it takes it up again. True when the
    // press went to the axis.
    void FollowMirrorAxis(int x, int y);
    void ShowIndexUnderPointer(int x, int y);
    void MoveOverImage(TToolPaletteHooks* tools, TShiftState Shift, int x, int y);
    bool PlaceMirrorAxis(int x, int y);
    // The pointer's axis position while an axis is placed; -1 before the first move.
    int MirrorAxisPointer = -1;
    // The layer and its mask as they were when the vector mirror mode began.
    std::unique_ptr<TUnionBitmap> MirrorBackup, MirrorMaskBackup;

    // --- TNavigatorHost (MainImageNavigator.cpp) ---
    TSvLayerImage* HostLayerImage() override { return iMainImage; }
    int HostDPI() override { return CanvasInfor.DPI; }
    int HostUnit() override { return Unit; }
    void HostSetZoom(int zoomIn, int zoomOut) override { SetZoom(zoomIn, zoomOut); }
    void UpdateVectorView() override;
    void SetVectorViewMoving(bool moving) override;
    bool SnapGridDown() override;
    bool HasSelection() override { return WorkArea && WorkArea->HasSelection(); }
    QLabel* MeasureLabel() override { return TempLabel; }
    // The navigator's measured angle turns the selection with the move and
    // copy tool's rotation, which the app installs (SelectionTurner).
    void RotateSelectionBy(double degrees) override;
    static std::function<void(TMainImageForm&, double degrees)>& SelectionTurner();
    TOverlapBitmaps& Overlap() override { return OverlapBitmaps; }
    void OverlapChange() override;
    // Ends what the last Overlap placement kept for a level change: a later
    // step would be overwritten by mixing the placement again.
    void DropOverlapBitmaps();
    // The re-blend of the last Overlap placement at a new level, installed by
    // the layer services; unset, a level change only repaints.
    struct TOverlapHooks {
        std::function<void(TMainImageForm&)> Reblend;
    };
    static TOverlapHooks& OverlapHooks();
    std::optional<TMirroredRect> ReflectedRect(const TRect& r) override;
    // The navigator follows this window's design and view.
    void ShowInNavigator();
    // The selection as a region of the design (empty without one), and the
    // selection limited to a canvas of that size.
    QRegion SelectionRegion() const;
    // Replaces the selection (an empty region drops it; the selection's own undo list stays).
    void SetSelectionRegion(const QRegion& region);
    void ClipSelection(int width, int height);

    // Identity and file.
    int WindowNumber = 0;
    // The group code base given out last in this window (a multiple of
    // 10000): groups made or read get the next ones.
    std::int32_t GroupCounter = 0;
    QString Directory;
    QString FileName;
    std::uint8_t FileKind = 0;
    // The reader's own words for a file it refused (a Photoshop mode it does
    // not read, a drawing cut short), shown in place of the plain read error;
    // and for what of a file it opened it left out, told once the window shows.
    QString LoadRefusal;
    QString LoadNotice;
    // The first auto-save of a window asks for its file name.
    bool AskAutoSaveName = true;
    // The colour table the loaders hand to the bitmaps and the full view.
    std::array<platform::RGBQUAD, 256> ColorTable{};
    TCanvasInfor CanvasInfor;
    std::uint8_t Unit = 0;

    // Owned objects.
    TStringTable StringTable;
    // The order of the steps of both histories, stamped on each.
    TStepOrder StepOrder;
    std::unique_ptr<TUndo> Undo;
    std::unique_ptr<TSvVectorUndo> VectorUndo;
    std::unique_ptr<TNVector> NVector;
    std::unique_ptr<TWindowWorkArea> WorkArea;
    std::unique_ptr<TPalette> Palette;
    std::unique_ptr<TN3D> N3D;
    // The 3D grid-mapping data, when the design carries some.
    std::unique_ptr<TData3D> Data3D;
    // The Yes/No question of a resize over 3D data, and the design copied in as
    // the new 3D picture (false, reported, when it could not be made).
    static bool AskTakeDesignAs3DPicture();
    bool CopyDesignInto3DPicture();
    TLineSpans LineSpans;
    TWorkBuffer WorkBuffer;
    TOverlapBitmaps OverlapBitmaps;
    std::unique_ptr<TUnionBitmap> StampBitmap;  // while a library window stamps items
    std::shared_ptr<IWorkAreaImageHost> WorkAreaHost;  // the selection tools' view of the window

    // View state.
    int GridState = 0;
    bool Protect = false;
    bool MaskMode = false;
    // The repeat state, set by the repeat tools: the unit (RepeatTile, its
    // size and odd flags below), the kind (TRepeatKind), the drops of the
    // half-drops, and the layer it was made on.
    bool AutoRepeatMode = false;
    int LayerNumber = 1;
    int RepeatLayerNumber = 1;
    std::int8_t RepeatKind = rkNormal;
    int HorzDivide = 0;
    int VertDivide = 0;
    bool RepeatLayerHasMask = false;
    // The selection the automatic repeat view started from: the unit goes back there.
    QRegion RepeatSelection;
    bool EnlargePending = false;
    bool PenEnabled = true;
    // The free pen follows the moves (PenStroke) from the press until the
    // pointer leaves the design or is let go; the stroke it began stays open
    // (PenStrokeOpen) until the release, which ends it for every view.
    bool PenStroke = false;
    bool PenStrokeOpen = false;
    // The history's latest step when the stroke began: a stroke that took
    // no step of its own (a pen that paints nothing on a press) has no edit
    // for the repeat display to carry to the copies.
    std::uint64_t PenStrokeStepBefore = 0;
    // The latest undo step and the tile shortfalls when the mouse went down
    // on the design, while the button is held.
    std::uint64_t gestureStepBefore_ = 0;
    tilecache::TShortfalls gestureShortfalls_;
    bool inGesture_ = false;
    // The pointer number the image control shows (platform/ScreenCursors.h);
    // while it is the pen pointer the pen's outline follows the mouse.
    int ImageCursor = 0;
    void SetImageCursor(int cursor);
    bool NoCrossLine = false;
    bool MouseOutside = true;
    bool InputBusy = false;
    bool MouseInImage = false;
    bool MouseDownInImage = false;
    int PanMode = 0;
    QPoint PanStart, PanCurrent;
    int CursorX = 0, CursorY = 0;
    int CursorImageX = 0, CursorImageY = 0;
    std::array<int, 21> VertIndexX{};
    std::array<int, 21> HorzIndexY{};
    int VertIndexCount = 0, HorzIndexCount = 0;
    int DragVertIndex = 0, DragHorzIndex = 0;
    bool AutoSaveArmed = false;
    // The backup the last auto-save wrote; empty when there is none.
    QString AutoSaveBackupPath;
    bool LastWindowClosing = false;
    bool ClosePromptOpen = false;
    bool Destroying = false;
    std::uint8_t MaskFillValue = 0;

    // Floating image, repeat display, region transform, guides.
    QPoint SubGrab;              // where the floating image was taken
    TBox PrevSubRect;
    TBox MergeRect;
    TBox SubChangedRect;
    int MergeUseColor = 0;
    TBox RepeatTile;
    int RepeatWidth = 0, RepeatHeight = 0;
    int RepeatOddWidth = 0, RepeatOddHeight = 0;
    int RegionHit = 0;
    bool RegionDragging = false;
    bool RegionShown = false;
    TBox RegionRect;
    TRulerGuides Guides;
    TMirrorButtons MirrorButtons;
    bool MirrorAxesOffered = false;
    bool MirrorRecheckPending = false;

    // Controls.
    TSvRuler2D* Ruler = nullptr;
    QMenu* PopupIndex = nullptr;
    QAction* N1 = nullptr;
    QAction* Visible1 = nullptr;
    QAction* N2 = nullptr;
    QAction* IndexLock1 = nullptr;
    QToolButton* sbVertical = nullptr;
    QToolButton* sbHorizontal = nullptr;
    QToolButton* sbLock = nullptr;
    QWidget* Panel = nullptr;
    QLabel* TempLabel = nullptr;
    TSvLayerImage* iMainImage = nullptr;
    QWidget* PanelVert = nullptr;
    QToolButton* sbSnapGrid = nullptr;
    QToolButton* sbGrid = nullptr;
    QToolButton* sbZoomIn = nullptr;
    QToolButton* sbZoomOut = nullptr;
    QToolButton* sbRuler = nullptr;
    QToolButton* sbProtect = nullptr;
    QToolButton* sbMaskArea = nullptr;
    QToolButton* sbMaskShow = nullptr;
    QToolButton* sbAutoRepView = nullptr;
    QToolButton* sbCrossLine = nullptr;
    QScrollBar* sbVert = nullptr;
    QWidget* PanelHorz = nullptr;
    QToolButton* sbUnit = nullptr;
    QScrollBar* sbHorz = nullptr;
    QTimer* AutoSavebackup = nullptr;
    QTimer* tmVectorMoveDraw = nullptr;
    QTimer* TimerForSK = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A change joining the raster history's latest step: marked, as GoOnInStep says.
    void ChangedWithinLatestStep();
    enum class TPaletteStep { None, Default };
    // The colour finishing of the raster loaders and the navigator picture.
    std::uint32_t FinishLoadedImage(int bitsPerPixel, bool layersRead, TPaletteStep paletteStep);
    void InitFullView(int bitsPerPixel, const platform::RGBQUAD* table);
    // The image of a save: the composition of the layers or the current one.
    std::unique_ptr<TUnionBitmap> ImageToSave(bool currentLayerOnly, TUnionBitmap*& image);
    bool ImportedUnderNewName = false;
    // The reader's question of a design file's canvas (CanvasMemoryAgreed).
    std::function<bool(const SelvanFileHeader&, std::int64_t)> CanvasOfHeaderAgreed();
    // A mapping file's header checked, then its canvas asked about: 0, the
    // header's failure or CANVAS_DECLINED.
    std::uint32_t MappingCanvasAgreed(const QString& path, int kind, const char* function);
    // Runs the setup of Create; memory run out in it is its ERR_MEMORY.
    std::uint32_t SetUp(const std::function<std::uint32_t(TMainImageForm&)>& setup);
    // Whether a save to `path` as `fileKind` writes over the design's own
    // file: the file itself or the JPEG copy beside it.
    bool WritesOverOwnFile(const QString& path, int fileKind) const;
    // The question of the selected part written over the design's own file.
    bool AskPartOverOwnFile();
    // A copy of what a save to a chosen file replaces goes to the Backup folder.
    void BackUpReplacedFiles(const QString& path, int fileKind, TSaveBackups& backups);
    // Navigator, scroll ranges, line memory and status after a canvas change.
    void AfterCanvasChange();

    void BuildControls();
    void LayOutControls();
    // The rulers shown or hidden as their button says, the view laid out for them.
    void ShowRulers();
    QToolButton* MakeButton(const char* name, const QString& hint, bool checkable);
    void BindImageEvents();
    void DrawOverlays(bool moveVariant);
    // Something DrawOverlays would draw: without it the view is left as it is.
    bool OverlaysToDraw(bool moveVariant) const;
    void InvalidateBand(const std::optional<TLTRB>& area);
    void ApplyGridButtons();
    void BuildViewServiceControls();
    TBox WorkAreaBounds() const;
    bool CollectColours(TChoiceColor& list, bool composite, bool selection);
    void ScrollTo(int x, int y);
    bool InsideImage(int x, int y) const;
    bool MeasuringOn() const;
    // Canvas enlargement by mouse: the frame and size a click would give, and the click.
    void ShowEnlargeFrame(int X, int Y);
    void EnlargeCanvasToPoint(int X, int Y);
    // ResizeCanvas's layers and display mask scaled in pieces, or why not told.
    bool ScaleLayersInPieces(int width, int height);
    // The palette window and the undo history follow this window.
    void ShareWithToolWindows();
    // The changed mark set and shown in the title and the tab.
    void ShowMark(bool modified);

    bool Built = false;
    bool Modified = false;
    bool canvasDeclined_ = false;  // the last canvas asked about was declined
    // Making the design ran out of memory: Create tells it once the design is gone.
    bool memoryRanOut_ = false;
    // Why the design could not be made was told while it was made.
    bool failureTold_ = false;
    bool savedStateInHistories_ = true;  // no change outside the histories since the last save
    // The tile shortfalls counted when the latest undo step began, and that step.
    tilecache::TShortfalls stepShortfalls_;
    TRunStep shortStep_;
    bool closing_ = false;
    // A window whose file could not be read never served the current tool: its
    // end leaves the tool (which may be the one that asked for the file) alone.
    bool notOpened_ = false;
    // The design current when this window was made: current again when it was not opened.
    QPointer<TMainImageForm> windowBefore_;
    TFeedbackBands Bands;
    std::unique_ptr<TPaletteDesign> paletteDesign_;
};

// The navigator and the selection tools follow the active window (active
// true) and let go of a window that goes (false).
void ShareWindowWithNavigator(TMainImageForm& w, bool active);

// The active design window, or null.
extern TMainImageForm* MainImageForm;
// The active design window once it holds its image, the one a tool works
// on; null while none is active or the active one is still being built.
TMainImageForm* ActiveDesignWindow();
// Numbers the design windows of the run; never reused.
extern int MainImageCount;
