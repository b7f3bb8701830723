#pragma once
// The SVG import: a document in memory becomes vector objects of a design
// window. The first reader parses with QXmlStreamReader; only when it fails
// does the second, on TinyXML, read the document, after the first reader's
// objects have been taken back. Both feed one element walk (SvgWalk.cpp).
#include "vector/core/objects/VecData.h"
#include "vector/core/svg/SvgDom.h"
#include "vector/core/svg/SvgReadOtherwise.h"
#include "vector/core/svg/SvgStroke.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>

struct TSvgImport {
    // The document's size in the design's pixels (its width and height,
    // else its viewBox); 0 when it gives none or a relative one.
    double Width = 0.0, Height = 0.0;
    // The document's own size in the design's pixels when it is larger than
    // the largest canvas, which the design cannot keep (Width and Height are
    // 0 then); else 0.
    double OwnWidth = 0.0, OwnHeight = 0.0;
    // The width and height the document gives as written (empty for a side
    // it leaves out) when they make no size the canvas takes: the design
    // keeps its own canvas (Width and Height are 0 then).
    std::optional<std::pair<QString, QString>> UnreadSize;
    // The design's resolution, dots to the inch, of a document our export
    // wrote (its viewBox the design's dots, its size physical); else 0.
    double Resolution = 0.0;
    // Which reader read the document: 1 or 2; 0 when both failed.
    int Reader = 0;
    QString Error;
    TSvgRefusal Refusal = TSvgRefusal::None;
    // Uses left out of a document read, because they draw themselves again.
    std::int64_t RecursiveUses = 0;
    // The lines of the document whose ends or corners the pen draws otherwise.
    TSvgPenApproximations PenApproximations;
    // The elements the program reads otherwise than the document says.
    TSvgReadOtherwiseCounts ReadOtherwise;
    // Parts left out for their place or values beyond the limits, and our
    // own texts whose payload cannot be read.
    std::int64_t BeyondLimits = 0;
};

// Appends the objects of the document to `objects` for window
// `windowNumber`; pictures named by file are read only from inside `folder`
// (the document's own). A size in physical units (mm, cm, in, pt, pc) is
// taken at `dpi` pixels to the inch. A document with nothing to draw is
// refused, unless it is our own export (of an empty layer). On failure
// `objects` is as it was.
TSvgImport ImportSvgDocument(const QByteArray& bytes, const QString& folder, std::int32_t windowNumber,
                             TVecDataList& objects, double dpi = 96);

// What the user is told of a document whose own size (`width` by `height`
// pixels) is larger than the largest canvas, opened on a canvas of
// `canvasWidth` by `canvasHeight` (section "SvgFile").
QString SvgBeyondTheLargestCanvasText(const QString& fileName, double width, double height, int canvasWidth,
                                      int canvasHeight);
// What the user is told of a document whose width and height as written
// (`size`, empty for a side left out) make no size the canvas takes, opened
// on a canvas of `canvasWidth` by `canvasHeight` (section "SvgFile").
QString SvgUnreadSizeText(const QString& fileName, const std::pair<QString, QString>& size, int canvasWidth,
                          int canvasHeight);
// What the user is told of the uses left out (section "SvgFile").
QString SvgRecursiveUseText(const QString& fileName, std::int64_t uses);
// The message of a refusal, naming the file, from the string table (section "SvgFile").
QString SvgRefusalText(TSvgRefusal refusal, const QString& fileName, const QString& detail = {});

// What of an imported document's lines the pen draws otherwise, naming the
// file (section "SvgFile"); empty when it draws them all as the document says.
QString SvgApproximationText(const TSvgPenApproximations& approximations, const QString& fileName);
// What of it the program reads otherwise (section "SvgFile"); empty when nothing.
QString SvgReadOtherwiseText(const TSvgReadOtherwiseCounts& counts, const QString& fileName);
