#pragma once
// TVecData: one object of a design's vector layer (a Bezier path, a text
// box, a single-line text, a stored rectangle, ellipse or polygon, or a motif
// that repeats its child objects along its own path). Every object carries
// the number of the design window that owns it.
//
// Kinds and their geometry:
//   0 polygon    Count + 1 points, drawn closed
//   1 path       3 * Count + 1 points: segment i runs from point 3i through
//                3i + 1 and 3i + 2 to 3i + 3 (every drawing command makes these)
//   2 rectangle  Bounds, rounded corners with Round
//   3 ellipse    inscribed in Bounds
//   4 text       Text in Font, Count characters, colour PenColor
//   5 text box   Lines; Points holds the four box corners and the first again
// Kinds 0, 2 and 3 come only from stored vector data.
#include "foundation/core/Fonts.h"
#include "platform/PixelTypes.h"
#include "platform/Region.h"
#include "vector/core/objects/ArrowCap.h"
#include "vector/core/objects/DPoint.h"
#include "vector/core/objects/GradientLayout.h"
#include "vector/core/objects/WordList.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TSelvanBitmap;
class TVecData;

// The miter limit of a pen, a miter's length over the line's width: SVG's
// default, so corners look as SVG documents draw them.
constexpr double kDefaultMiterLimit = 4;

// An owning list of objects in drawing order (first drawn first). A slot may
// be null while a command works on the list.
using TVecDataList = std::vector<std::unique_ptr<TVecData>>;

struct TVecRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TVecRect&) const = default;
};

// A set of the numbers 0..255: number v is bit v mod 8 of byte v div 8.
struct TSmallNumberSet {
    std::array<std::uint8_t, 32> Bits{};
    bool Contains(int v) const { return v >= 0 && v < 256 && (Bits[std::size_t(v / 8)] >> (v % 8)) & 1; }
    void Insert(int v) {
        if (v >= 0 && v < 256) Bits[std::size_t(v / 8)] |= std::uint8_t(1u << (v % 8));
    }
    bool operator==(const TSmallNumberSet&) const = default;
};

// The part numbers 1..250 given to an object in the style data window.
struct TStyleParts : TSmallNumberSet {
    // Numbers outside 1..250 are not added.
    void Add(int v) {
        if (v >= 1 && v <= 250) Insert(v);
    }
    bool operator==(const TStyleParts&) const = default;
};

// The property codes the engine reports for a list of objects: the kind plus
// one (1 line .. 6 text), 7 a text along a path, the dash and end styles, 61
// filled, 62 pattern-filled, 71 .. 75 the object's flags.
struct TVecPropertyCodes : TSmallNumberSet {
    enum : int { Text = 6, PathText = 7, PatternFill = 62 };
    bool operator==(const TVecPropertyCodes&) const = default;
};

class TVecData {
public:
    explicit TVecData(std::int32_t windowNumber);
    TVecData(const TVecData&) = delete;
    TVecData& operator=(const TVecData&) = delete;
    ~TVecData();

    std::int32_t WindowNumber;
    std::int32_t ArrowType[2] = {0, 0};  // start, end; set through SetArrowType
    std::int8_t Kind = 0;
    std::int8_t DashStyle = 0;           // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 user
    std::uint8_t Spare1 = 0, Spare2 = 0;
    // The user dash of DashStyle 5: [0] the number of lengths (2, 4 or 6),
    // then the dash and gap lengths in multiples of PenWidth.
    double UserDash[7] = {0, 0, 0, 0, 0, 0, 0};
    double PenWidth = 0.0;               // 0 draws no outline
    // How long a mitred corner may be, in widths, before it is bevelled:
    // SVG's default unless a drawing read in sets its own. The program's
    // own records do not hold it.
    double MiterLimit = kDefaultMiterLimit;
    bool Antialias = true;
    std::unique_ptr<TArrowCap> StartCap; // exactly when ArrowType[0] is 1 or 2
    // Paths and polygons: segments; kind 4: characters of Text; kind 5:
    // characters in Lines.
    std::int32_t Count = 0;
    bool Round = false;                  // round caps and joins; kind 2: round corners
    bool Fill = false;
    bool Winding = false;                // fill rule: non-zero winding, else even-odd
    bool Closed = false;
    bool Locked = false;
    // Group number * 10000 plus the membership bits 0..8 of the nine object sets.
    std::int32_t GroupNumber = 0;
    platform::COLORREF PenColor = 0;
    platform::COLORREF FillColor = 0xFFFFFF;
    TVecRect Bounds;
    std::vector<tagDPOINT> Points;
    QString Text;
    TLogFontW Font{};
    bool PatternFill = false;
    // The picture of a stored shape's pattern fill; not copied.
    std::unique_ptr<TSelvanBitmap> ObjectBitmap;
    // The pattern image (24 bits), the working image and the mask (1 bit) of
    // a pattern fill, the last two the size of Bounds.
    std::unique_ptr<TSelvanBitmap> PatternImage, PatternWork, PatternMask;
    std::int32_t PatternAngle = 0;
    std::int32_t PatternX = 0, PatternY = 0;
    std::int32_t PatternScaleX = 100, PatternScaleY = 100;
    bool Selected = false;
    // One bit per control point, (points + 7) / 8 bytes.
    std::vector<std::uint8_t> PointFlags;
    TStyleParts StyleParts;
    std::int32_t LinkNumber = 0;         // the placed style piece the object came from
    // The colour group and pattern group the style combination gives a
    // filled or pattern-filled part of a style.
    std::int32_t ColorGroupIndex = 0, PatternGroupIndex = 0;
    bool Modified = false;               // points edited: pattern bitmaps to rebuild
    bool Gradient = false;
    std::int32_t GradientKind = 0;       // 0 linear, 1 reflected, 2 rectangle, 3 radial
    std::int32_t GradientAngle = 0;
    std::int32_t GradientCount = 0;
    std::vector<platform::COLORREF> GradientColors;  // GradientCount colours
    // A linear (kind 0) or radial (kind 3) gradient laid as this says, in
    // place of the kind's own (GradientAngle then counts for nothing).
    std::optional<TGradientLayout> GradientLayout;
    // A line painted with a gradient in place of PenColor.
    std::optional<TPenGradient> PenGradient;
    std::unique_ptr<TWordList> Lines;    // kind 5
    TVecData* TextLink = nullptr;        // on a path: the text running along it; not owned
    std::int32_t CaretIndex = 0;         // kind 5
    std::int32_t TextIndex2 = 0;
    std::int32_t BoxLeft = 0, BoxTop = 0;
    double Angle = 0.0;                  // kind 5: degrees about (CentreX, CentreY)
    std::int32_t CentreX = 0, CentreY = 0;
    // Scratch of an interactive scaling or rotation; never copied or stored.
    tagDPOINT FrameA{0, 0}, FrameB{0, 0}, FrameC{0, 0}, FrameD{0, 0};
    std::vector<tagDPOINT> FrameSource, FrameTarget;
    bool IsMotive = false;
    std::unique_ptr<TVecDataList> Children;  // a motif's objects, made on demand
    std::int32_t MotiveItemCount = 0;
    std::int32_t MotiveMode = 0;         // 0 as many as fit, 1 a given count, 2 a given gap
    double MotiveGap = 0.0;
    std::int32_t MotiveCount = 0;
    double MotiveProportion = 1.0;
    double MotiveWidth = 0.0, MotiveHeight = 0.0;
    double MotiveCentreX = 0.0, MotiveCentreY = 0.0;
    bool StartOnAxis = false, EndOnAxis = false;

    // The number of control points that kinds 0 and 1 of `count` segments hold.
    static std::int64_t PathPointCount(std::int64_t count) { return 3 * count + 1; }
    static std::int64_t FlagBytes(std::int64_t points) { return (points + 7) / 8; }

    // Makes this object a deep copy of `source`, keeping its own window
    // number, selection and text link. False when memory could not be had:
    // then neither object has changed.
    bool Copy(const TVecData& source);

    bool BelongsTo(std::int32_t windowNumber) const { return WindowNumber == windowNumber; }
    std::int32_t GetWindowNumber() const { return WindowNumber; }
    void SetWindowNumber(std::int32_t windowNumber) { WindowNumber = windowNumber; }

    void ClearChildren() { Children.reset(); }
    // Whether the object is of a kind the program draws and writes: a path or
    // a polygon (0, 1), a rectangle or an ellipse (2, 3), a text (4) or a text box (5).
    bool OfKnownKind() const { return Kind >= 0 && Kind <= 5; }
    // Whether the object has anything to draw: a stored rectangle or ellipse
    // by its box (its record holds no count), any other kind by its segments
    // or characters.
    bool DrawsSomething() const { return Kind == 2 || Kind == 3 || Count > 0; }
    // A part read for a motif, kept as every reader keeps one: a part of a
    // kind the program does not know, or one that draws nothing, is left
    // out, and the list is made with the first part kept.
    void KeepMotifPart(std::unique_ptr<TVecData> part);
    // End 0 types 1 and 2 give the object a default cap (an existing one
    // stays); any other start type drops it. End 1 never touches the cap.
    void SetArrowType(int end, std::int32_t type);
    std::int32_t GetArrowType(int end) const { return end == 0 || end == 1 ? ArrowType[end] : 0; }

    // The box of the points (and of a text along the path); a motif grows
    // by its children unless `growByChildren` is false. BoundRect measures
    // it; CalcBoundRect makes it the object's box.
    TVecRect BoundRect(bool growByChildren = true) const;
    void CalcBoundRect(bool growByChildren = true) { Bounds = BoundRect(growByChildren); }
    // The box of what the object draws, for every picture that frames
    // objects: as BoundRect, but a path by its curves rather than its
    // handles, and from its own extremes on every side; a rectangle, an
    // ellipse, a single-line text, or an object without points by its box
    // put in order. A path's arrow heads are in it.
    TVecRect DrawnRect(bool growByChildren = true) const;
    // DrawnRect with room for the line: half the pen's width on every side
    // (none for a text, whose pen is its colour).
    TVecRect InkRect() const;
    void Move(double dx, double dy);
    // The pixels covered by the filled outline of a path (kinds 0 and 1), its
    // points truncated to whole pixels, even-odd rule.
    platform::TRegion GetPathRegion() const;

    // The points of a path or polygon that the control points hold (at most
    // 3 * Count + 1, never past the block).
    std::size_t PathPointsHeld() const;
};

// The joint box of what the objects draw (TVecData::DrawnRect of each), of
// the window `windowNumber` (every window's for -1): the one box by which
// every picture frames objects; none for no objects.
std::optional<TVecRect> DrawnExtent(const TVecDataList& objects, std::int32_t windowNumber = -1);

// The pixels covered by the filled figure of the control points of a path
// (3n + 1 of them), truncated to whole pixels, even-odd rule; a closed
// figure ends on its first point.
platform::TRegion PathAreaRegion(std::span<const tagDPOINT> points, bool closed);
