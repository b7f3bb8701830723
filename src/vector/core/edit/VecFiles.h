#pragma once
// The engine's files: the vector block designs and library files carry
// (files/VecBlock), the SVG document of a layer's objects (svg/) and DXF
// drawings read into the layer (dxf/). The engine holds one
// (TVecDraw::Files); what needs no engine are the two block functions.
#include "vector/core/objects/VecData.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

class TPalette;
class TVecDraw;
struct SelvanFileHeader;
struct TDxfFit;
namespace platform { class TFile; }

// The vector block of a container (see VecBlock.h) written from `objects`:
// its flag byte and, when objects are chosen, their records (flags,
// container version, window number and the work area's clip as vecfile and
// TVecBlockWriting name them).
bool SaveVectorBlock(platform::TFile& file, const TVecDataList& objects, std::int32_t flags,
                     std::int32_t containerVersion, std::int32_t windowNumber, const std::optional<TVecRect>& clip);
// A vector block whose flag byte (1) the caller has read, appended to
// `objects` for the window; groups take new numbers from `groupCounter`. On
// failure the list is as it was and the damaged data are reported. The
// block of a vector file (`vectorFileForm`) gives every object as stored.
// `beyondLimits`, when given, counts the objects left out for their place or values.
bool LoadVectorBlock(platform::TFile& file, TVecDataList& objects, std::int32_t windowNumber,
                     std::int32_t* groupCounter, bool vectorFileForm = false, std::int64_t* beyondLimits = nullptr);

// Why Save As .svg wrote no document: the document would be larger than
// the import reads, its motifs place more copies than a document holds
// (svglimits::kMaxMotifUses), its objects weigh more than the import reads
// again quickly (svglimits::kMaxDocumentWeight), or another failure (a
// text's font height out of range, no memory).
enum class TSvgExportRefusal { None, TooLarge, TooManyMotifCopies, TooManyParts, Failed };

// The texts Save As .svg does not write whole: those it leaves out, of a
// font height beyond what the program reads back (SvgWritesText), and those
// it cuts, of more characters than the program reads back of one text
// (SvgTextCut.h).
struct TSvgTextLoss {
    std::int64_t leftOut = 0;
    std::int64_t cut = 0;
};

// What the user is told of a refusal to save `fileName` as SVG (section
// "SvgExport"); empty for the refusals told as a failure to write.
QString SvgExportRefusalText(TSvgExportRefusal refusal, const QString& fileName);

class TVecFiles {
public:
    explicit TVecFiles(TVecDraw& engine) : engine_(engine) {}
    TVecFiles(const TVecFiles&) = delete;
    TVecFiles& operator=(const TVecFiles&) = delete;

    // The vector block of `objects`, or with no list of the current
    // layer's; texts drawn in a replacement face ask which face to store.
    bool SaveToFile(platform::TFile& file, const TVecDataList* objects, std::int32_t flags,
                    std::int32_t containerVersion, std::int32_t windowNumber, const std::optional<TVecRect>& clip);
    // A block read into `objects` (or the current layer's), its fonts checked.
    bool LoadFromFile(platform::TFile& file, TVecDataList* objects, std::int32_t windowNumber,
                      std::int32_t* groupCounter, std::int64_t* beyondLimits = nullptr);
    // The SVG document of the objects of `windowNumber` in `objects`, UTF-8
    // (see SvgExport.cpp). With `exportRect` only the objects that `mode`
    // finds in it, moved so that its corner is the origin, on a document of
    // its size; else every object on a document of `imageSize`. Objects with a
    // coordinate that is not finite are left out (they stay in the design).
    // False, `why` saying why, when the document would be larger than the
    // import reads, or weigh more than it reads again quickly, its motifs'
    // copies included (told before anything is written, its pattern pictures
    // as they are made). Its size is written in millimetres at `dpi` dots to
    // the inch.
    bool SaveVectorToSVGFile(QByteArray& document, TVecDataList& objects, std::int32_t windowNumber,
                             const std::optional<TVecRect>& exportRect, QSize imageSize, int mode,
                             double dpi = 96, TSvgExportRefusal* why = nullptr);
    // The texts of `windowNumber` in `objects` (a motif's among them) that
    // SaveVectorToSVGFile, given the same area and mode, does not write whole.
    TSvgTextLoss TextsLostToSvg(TVecDataList& objects, std::int32_t windowNumber,
                                const std::optional<TVecRect>& exportRect, int mode);
    // Imports the DXF drawing at `fileName` (DxfReader.h), its larger extent
    // fitted to the canvas width of `header`, appending its objects for the
    // active window to `list` (with none, the current layer's). 0, or
    // ERR_FILE_READ when the file is refused, `why` then saying what; the
    // list is as it was. After a reading, `leftOut` tells what of the
    // drawing was not drawn (empty when nothing) and `fit` how it came onto
    // the canvas. The palette is not read; no undo step is recorded.
    std::uint32_t LoadExternalVector(const QString& fileName, const TPalette* palette, TVecDataList* list,
                                     const SelvanFileHeader& header, QString* why = nullptr,
                                     QString* leftOut = nullptr, TDxfFit* fit = nullptr);

private:
    // Whether the SVG export writes the object: one of the window's with a
    // segment or a character, inside the export's area when it has one.
    bool InSvgExport(TVecData* object, std::int32_t windowNumber, const std::optional<TVecRect>& exportRect, int mode);
    // SaveVectorToSVGFile without its guard against running out of memory.
    TSvgExportRefusal WriteSvgDocument(QByteArray& document, TVecDataList& objects, std::int32_t windowNumber,
                                       const std::optional<TVecRect>& exportRect, QSize imageSize, int mode,
                                       double dpi);

    TVecDraw& engine_;
};
