#pragma once
// The DXF reader: the two-dimensional geometry of the model space of a DXF
// drawing, text or binary (any release from R12 on), as vector objects of a
// design. The drawing's larger extent is fitted to the canvas width, y turned
// to grow downwards; lines, points, circles, arcs, ellipses, polylines
// (light, 2D and 3D, bulges as arcs), solids and traces, splines, texts and
// the lines of multi-line texts become objects, each entity of an inserted
// block its own object, placed, scaled and turned by its insert; entities in
// a plane other than the drawing's are seen from above. Lines are drawn at
// their lineweights (DxfLineWeights.h).
// The limits are in DxfLimits.h.
#include "vector/core/objects/VecData.h"

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <map>
#include <string>

struct TDxfReading {
    std::int32_t windowNumber = 0;
    // The canvas width in dots that the drawing's larger extent spans.
    std::int32_t canvasWidth = 0;
    // The font of texts.
    QString faceName;
    // The design's resolution in dots to the inch: lineweights (group 370,
    // hundredths of a millimetre) become pen widths at it.
    double dpi = 96;
};

// Why a drawing was refused.
enum class TDxfRefusal {
    None,
    Unreadable,        // the file cannot be read
    TooLarge,          // larger than the reader holds in memory
    NotANumber,        // a group code or a value that must be a number is none
    CutOff,            // the file ends inside a group
    NoEntities,        // no ENTITIES section
    NameTooLong,
    TooManyLineTypes,
    TooManyLayers,
    TooManyTextStyles,
    TooManyBlocks,
    TooManyInserted,   // inserts stand for more entities than the reader takes
    TooManyObjects,    // it makes more objects than the reader takes
    TooManyCharacters, // its texts hold more characters than the reader takes
    OutOfMemory,       // reading it needs more memory than there is
};

// The message of a refusal, from the string table (section "DxfFile").
QString DxfRefusalText(TDxfRefusal refusal, const QString& fileName);

// What a drawing holds that the reader drew nothing of: entities by their
// names (kinds it does not read, or ones it could not draw), and, under the
// name kPaperSpace, the entities of paper space. Entities on layers that are
// switched off are not counted: the drawing itself hides them.
using TDxfLeftOut = std::map<std::string, std::int64_t>;
inline constexpr const char* kPaperSpace = "";
// Under these names, what is drawn otherwise than the drawing says: MTEXT
// whose lines run past its width or stand in columns (drawn unwrapped, in
// one column), MTEXT with colour, height or font codes (drawn in its own
// colour, height and font throughout), TEXT fitted between two points
// (drawn at its own width) and mirrored TEXT (drawn unmirrored).
inline constexpr const char* kMTextUnwrapped = "\x01unwrapped";
inline constexpr const char* kMTextUnformatted = "\x01unformatted";
inline constexpr const char* kTextUnfitted = "\x01unfitted";
inline constexpr const char* kTextUnmirrored = "\x01unmirrored";
// Under this name followed by the code page's name as the drawing writes
// it: TEXT and MTEXT whose characters beyond ASCII were read in the
// program's own code page, for the drawing's is one the program cannot read.
inline constexpr const char* kTextsInUnreadCodePage = "\x01codepage ";
// The same for a drawing whose header names a form of Unicode (UTF-7,
// UTF-8, UTF-16, by name or number) over 8-bit texts, which are in none:
// its texts of 8-bit characters that are not UTF-8 are read in the
// program's own code page; and for one naming an 8-bit page, its texts
// holding bytes that page does not.
inline constexpr const char* kTextsNotInTheirCodePage = "\x01notincodepage ";
// The same for a drawing naming an 8-bit page: its texts holding bytes that
// page lacks, read in it with each of those marked U+FFFD.
inline constexpr const char* kTextsMarkedInTheirCodePage = "\x01markedincodepage ";
// Under this name followed by the release as the header names it (AC1021
// on): TEXT and MTEXT of a drawing of a release that holds its texts in
// UTF-8 that are not valid UTF-8, read in the program's own code page.
inline constexpr const char* kTextsNotInUtf8OfTheirRelease = "\x01notutf8 ";
// Under this name, for a drawing that names no units ($INSUNITS, which R12
// drawings lack) and that the fit to the canvas enlarged beyond its size
// with a unit taken as a millimetre (at the design's resolution): how large
// it came, in per cent of that size, instead of a count.
inline constexpr const char* kEnlargedWithoutUnits = "\x01enlarged";
// The same for a drawing that names its units: how large the fit made it,
// in per cent of its own size in them.
inline constexpr const char* kEnlargedFromItsUnits = "\x01enlargedunits";
// Under this name, the sections of a damaged drawing that the next section
// began before their ENDSEC: each is read up to where the next begins.
inline constexpr const char* kSectionsWithoutEnd = "\x01noendsec";
// The message that tells the user what was left out; empty when nothing was.
QString DxfLeftOutText(const TDxfLeftOut& leftOut, const QString& fileName);

// How a drawing read came onto the canvas.
struct TDxfFit {
    // How far the objects reach on the canvas, their curves and texts as
    // drawn (empty when there are none).
    QRectF reach;
    // The canvas dots a drawing unit became in the fit.
    double dotsPerUnit = 0;
    // The length of a drawing unit, by which the drawing has a size of its
    // own: the unit its header names, else a millimetre.
    double millimetresPerUnit = 1;
};

// Appends the drawing's objects to `objects` in file order, none selected or
// grouped; a binary drawing reads as its text form. A file that is not a DXF
// drawing, is damaged, cut short or goes beyond a limit is refused as a
// whole: false, `why` says what, and the list is as it was.
bool ReadDxf(const QByteArray& bytes, const TDxfReading& how, TVecDataList& objects, TDxfRefusal* why = nullptr,
             TDxfLeftOut* leftOut = nullptr, TDxfFit* fit = nullptr);
// The same for a file; false too when it cannot be read or is too large.
bool ReadDxfFile(const QString& path, const TDxfReading& how, TVecDataList& objects, TDxfRefusal* why = nullptr,
                 TDxfLeftOut* leftOut = nullptr, TDxfFit* fit = nullptr);

// The question asked when a drawing reaches past the page (section "DxfFile").
QString DxfPastThePageText(const QString& fileName);
// The question asked when a drawing at its own size (of `widthMm` by
// `heightMm`) is larger than the page it would be fitted to.
QString DxfLargerThanThePageText(const QString& fileName, double widthMm, double heightMm);
// The notice of a drawing larger at its own size than the largest canvas,
// drawn at `percent` of that size to fit the page.
QString DxfBeyondTheLargestCanvasText(const QString& fileName, double widthMm, double heightMm, double percent);
