#pragma once
// TVector2SVG: the text of one SVG export. Each operation appends the markup
// of one object to the caller's document text (the header replaces it):
// standard SVG that any viewer shows, plus our own groups (attribute "kind")
// with CDATA payloads that our reader uses to rebuild pattern fills and text
// boxes exactly. Nothing here touches a file.
#include "vector/core/objects/DPoint.h"
#include "vector/core/objects/VecData.h"

#include <QString>
#include <vector>

class TVector2SVG {
public:
    TVector2SVG(bool rectRelative, const TVecRect& exportRect);

    const std::int32_t PatternDataVersion = 100;
    const bool RectRelative;
    const TVecRect ExportRect;

    // The document's head: its size in millimetres at `dpi` dots to the
    // inch, its viewBox the `width` by `height` dots.
    void WriteHeader(QString& out, const QString& version, int width, int height, double dpi) const;
    // A polygon of `count` vertices, one M and no other command letter.
    void WritePolygon(QString& out, const std::vector<tagDPOINT>& points, int count, bool filled,
                      platform::COLORREF fill, platform::COLORREF pen, double penWidth) const;
    // A path (3 Count + 1 points), or a pattern group when the object has a
    // pattern fill whose picture encodes; `patternCounter` counts the groups.
    void WritePath(QString& out, const std::vector<tagDPOINT>& points, const TVecData& object, int index,
                   int& patternCounter) const;
    // A stored rectangle or ellipse (kinds 2 and 3) as the element of its
    // shape, in its box, with its pen and fill colour.
    void WriteShape(QString& out, const TVecData& object) const;
    // The pattern element of a pattern group; false when a picture cannot be encoded.
    bool WritePattern(QString& out, const TVecData& object, int patternCounter) const;
    QString GetPatternData(const TVecData& object) const;
    // The payload of a motif: "\t<![CDATA[" 170 | mode | gap | count | scale |
    // width | height | centre x | centre y | children | "]]>\n".
    QString GetMotifData(const TVecData& motif) const;
    // A single-line text (kind 4) at (x, y). This and the text boxes below
    // hold a text's first characters as SvgTextCut.h says; the cut of a box
    // throws std::bad_alloc when memory runs out.
    void WriteText(QString& out, int x, int y, platform::COLORREF colour, const TLogFontW& font,
                   const QString& text) const;

    // A text box (kind 5) without a path, its lines from (x, y): a group of
    // kind "text" with the visible text and the text payload.
    void WriteTextBox(QString& out, const TVecData& object, int x, int y) const;
    // A text box along its path: the path (id "myPath" + index), the text on
    // it and the payload.
    void WriteTextOnPath(QString& out, const TVecData& object, int index, int& patternCounter) const;
    // The payload of a text box: its geometry, and every line and character
    // with its face, size and gaps; the characters are read back by their
    // counts, so any character, "|" included, comes back as written.
    QString GetTextData(const TVecData& object, bool withLayout) const;

    // The face name written for a font: unchanged unless it is one of the
    // Korean system faces, which take their Latin names.
    static QString FontFamily(const QString& faceName);
    // The bytes of the pattern pictures' text written so far.
    std::int64_t PictureBytes() const { return pictureBytes_; }

private:
    // The gradients written so far, which number their ids.
    mutable int gradientCounter_ = 0;
    mutable std::int64_t pictureBytes_ = 0;
    int RelX(double x) const { return RectRelative ? int(x) - ExportRect.left : int(x); }
    int RelY(double y) const { return RectRelative ? int(y) - ExportRect.top : int(y); }
};

// Whether the export writes a text (plain, or a box, on a path too): every
// font height it has lies within what the program draws and reads back.
// Heights of either sign are written at their magnitude, the size the canvas
// draws them at; a text beyond is left out, which the save tells first.
bool SvgWritesText(const TVecData& text);

// The runs of one style (face, height, colour, gaps) in a text's lines, each
// of which the writer gives a run of its own.
std::int64_t SvgStyleRuns(const TWordList& lines);
// The points of a polygon or path as the writer takes them: moved so that
// the export rectangle's corner (with `relative`) is the origin, a closed
// solid outline ending exactly on its start.
std::vector<tagDPOINT> SvgExportPoints(const TVecData& object, bool relative, const TVecRect& rect);
