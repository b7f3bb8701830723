#pragma once
// What the palette window needs of the windows around it, as small interfaces
// the image window, the tool palette and the colour-library windows implement.
// Each default does nothing or answers "absent", so the palette window works
// with whatever exists so far.
#include "colour/core/LibrarySheets.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QObject;

class TChoiceColor;
class TColorData;
class TPalette;

// Drag data of a palette index dragged off the palette grid (decimal text).
inline constexpr const char* PaletteIndexMimeType = "application/x-drapesmith-palette-index";

// Undo kind of a palette change in the design's undo history.
constexpr int UNDO_KIND_PALETTE = 8;

// The active design window as the palette window uses it.
class TPaletteDesign {
public:
    virtual ~TPaletteDesign() = default;
    // The design's own palette; the palette window shows it by pointer.
    virtual TPalette* Palette() = 0;
    // Of the current bitmap: 8 or 24.
    virtual int BitsPerPixel() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // One undo step of that kind for the rectangle (palette changes pass an empty one).
    virtual void UndoSave(int kind, const QRect& rect) = 0;
    // The serial of the step the design's history stands at, 0 with none.
    virtual std::uint64_t LatestUndoSerial() const = 0;
    // Gives the palette to the image and its vector layer.
    virtual void ApplyPalette() = 0;
    // Applies one changed entry to every layer.
    virtual void ApplyPaletteColor(int index) = 0;
    virtual void RefreshImage() = 0;
    virtual void RefreshAll() = 0;
    // Repeat display: redraw when shown (the image window's own test).
    virtual void RedrawRepeatIfShown() = 0;
    virtual bool HasAutoRepeat() const = 0;
    virtual void SetProtect(bool on) = 0;
    // Rubber band in design coordinates; show false removes it.
    virtual void SetFeedbackRect(int x1, int y1, int x2, int y2, bool show) = 0;
    virtual void ClearFeedbackPainter() = 0;
    virtual void SetFreePenEnabled(bool on) = 0;
    // Adds every palette index used in the design to the list.
    virtual void SearchWholeColor(TChoiceColor& list) = 0;
    virtual std::uint32_t GetPixel(int x, int y) = 0;
    // Row access of the current bitmap: open (may fail), rows, close.
    virtual bool BeginScanLine() = 0;
    virtual const std::uint8_t* GetScanLine(int y) = 0;
    virtual void EndScanLine() = 0;
    // Mirror reflection shown on the design.
    virtual bool HasReflection() const = 0;
    virtual QPoint MirrorPoint(int x, int y) const = 0;
    // Left, top, right, bottom, all inclusive.
    virtual QRect ReflectionRect() const = 0;
};

// The tool palette, pen manager and tool windows, as callbacks (empty: absent).
struct TPaletteServices {
    std::function<int()> CurrentTool;                       // 0 none; 18 text, 19 colourway, 26 3D, 31 vector, 36 style
    std::function<void()> ExitTool;
    std::function<bool()> ColorWayExists;
    std::function<void(int index, const std::uint32_t* table)> ColorWayColorChange;
    std::function<int()> PenKind;                           // -1 without a pen manager window
    std::function<void()> PenShowColorBar;
    std::function<void(int index)> PenSetColor;
    std::function<void(const TPalette&)> PenSetColorsFromPalette;
    std::function<void()> KasuriGetImage;
    std::function<void()> FocusTextTool;
    std::function<bool()> HotKeysSuspended;
    std::function<void()> TextColorChangeInEdit;
    std::function<int()> VectorCommand;                     // 0 without a vector tool window
    std::function<bool()> VectorMergeRunning;
    std::function<void()> VectorExitMerge;
    std::function<bool()> VectorHasSelection;
    std::function<void(bool second)> VectorChangeObjectColor;
    std::function<bool()> OneColorPatternWanted;            // 3D fabric window with its button down
    std::function<void(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t reserved)> MakeOneColorPattern;
    std::function<void()> StyleComboPaletteClosed;
    std::function<void()> PatternLibraryAddColorPattern;
    // Rearranges the active design's palette by use; false when it failed.
    std::function<bool(bool recordUndo, int* table, int* secondTable)> RunRearrange;
    std::function<void()> ShowPaletteFileManager;
    std::function<void(bool show)> ShowColorChart;
    std::function<void(int index)> ColorChartSelect;
};

// The colour library, user colour library and colour-book windows.
class TColorLibraryWindows {
public:
    virtual ~TColorLibraryWindows() = default;
    // Colour library window (printer guide, standard and textile tables).
    virtual void ShowColorLibrary(bool visible) = 0;
    virtual void ChangeItem(int kind, TPaletteDesign* design) = 0;
    virtual void InitForm(TPaletteDesign* design) = 0;
    virtual void DestroyBlock() = 0;
    virtual void SetPage(int pageIndex) = 0;
    // The page the colour library window shows (a page index).
    virtual int CurrentPage() const = 0;
    virtual void SetPageScroll(int pageIndex) = 0;
    virtual void SetGridCell(int row, int column) = 0;
    virtual void View() = 0;
    // User colour library window.
    virtual void ShowUserColorLib(bool visible) = 0;
    virtual bool FindColorInLibraries(const QString& name, const QString& folder, bool subFolders) = 0;
    virtual bool FindNearestInLibraries(std::uint32_t quad, const QString& folder, bool subFolders, TColorData& out) = 0;
    virtual bool CopySelectedColor(TColorData& out) = 0;
    // Dragging user colours onto the palette grid: the drag source, the colours
    // of its selected cells (rows top to bottom, columns left to right, up to the
    // end of the library's list) and the end of its multiple selection.
    virtual bool IsUserColorGrid(const QObject* source) const = 0;
    virtual std::vector<const TColorData*> UserDragColors() = 0;
    virtual void ClearUserMultiSelect() = 0;
    // Colour-book window (made on first use).
    virtual bool ColorBookExists() const = 0;
    virtual void CreateColorBook() = 0;
    virtual void ColorBookOpenChosen() = 0;
    virtual void ShowColorBook(bool visible) = 0;
    virtual bool IsColorCodeExist(const QString& code, TColorData& out, bool onward, bool backward) = 0;
    // Selects the chip nearest to the colour; false when nothing was found.
    virtual bool FindNearestChip(std::uint32_t quad, std::uint32_t& colorRef, TColorData* out, QString& name) = 0;
    // Chip sheets of the library at `path` printed on `printer`; false when
    // nothing could be printed.
    virtual bool PrintUserColor(const QString& path, int sizeIndex, QPrinter& printer, int copies, bool method) = 0;
    // Chip sheets of the open colour book, printed or saved as a picture.
    virtual bool PrintDTPColor(int sizeIndex, const QString& start, const QString& count, const TSheetOutput& output) = 0;
};

// The colour tables and the printer colour guide, as the library panel asks them.
class TLibraryTables {
public:
    virtual ~TLibraryTables() = default;
    // Printer colour guide: codes "37-01:01"; page 1..73, light 1..36, column 1..15.
    virtual bool PrinterFindCode(const QString& code, int& page, int& light, int& column) = 0;
    // Nearest guide colour: 0-based page, light, column.
    virtual bool PrinterFindColor(std::uint32_t quad, int& page, int& light, int& column) = 0;
    // Sets the guide's current code (0-based) and answers its colour, number and light.
    virtual bool PrinterColorAt(int page, int light, int column, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b,
                                int& number, int& lightCode) = 0;
    virtual QString PrinterCodeText(int page, int number) = 0;
    // Tables: 2 standard, 3 textile.
    virtual bool TableFindCode(int table, const QString& code, int& pageIndex, int& position) = 0;
    virtual bool TableFindColor(int table, std::uint32_t quad, int& pageIndex, int& position) = 0;
    virtual int TablePageCount(int table) = 0;
    // The entry and the page number it lies on.
    virtual bool TablePageColor(int table, int pageIndex, int position, TColorData& out, int& pageNumber) = 0;
    virtual QString TableCodeText(int table, int pageIndex, int position) = 0;
    // Names by colour kind: 1 Pantone 1000, 2 and 5 Pantone textile, 3 standard, 4 textile.
    virtual QString ColorName(int kind, int page, int number) = 0;
};
