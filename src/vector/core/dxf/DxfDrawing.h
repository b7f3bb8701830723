#pragma once
// The reader behind ReadDxf: the drawing's sections, its tables (line
// types, layers, text styles, blocks), the mapping onto the canvas and the
// entity readers. Entities are read by their group codes in whatever order
// a writer puts them, each up to the next group with code 0.
#include "vector/core/dxf/DxfColours.h"
#include "vector/core/dxf/DxfCurves.h"
#include "vector/core/dxf/DxfGroups.h"
#include "vector/core/dxf/DxfLineWeights.h"
#include "vector/core/dxf/DxfReader.h"
#include "vector/core/geometry/PathSink.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QRectF>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dxf {

struct TDxfLineType {
    std::string name;
    std::int32_t pen = -1;
};

struct TDxfLayer {
    std::string name;
    std::int32_t colour = 0;
    std::int32_t pen = -1;
    bool off = true;
    std::int32_t lineWeight = kLineWeightDefault;
};

struct TDxfTextStyle {
    std::string name;
    double height = -1, width = -1, oblique = -1;
    std::int32_t flags = -1;
};

struct TDxfBlock {
    std::string name;
    std::size_t first = 0, end = 0;  // the block's entities, groups [first, end)
    std::int32_t colour = -1;        // its layer's
    tagDPOINT base{0, 0};
};

// Where entities are read: at the top level, or inside a block that an
// insert places (its colour stands for "by block" and for no colour at all).
struct TDxfContext {
    TDxfAffine place;
    bool inBlock = false;
    std::int32_t insertColour = kBlackOrWhite;
    // The insert's lineweight, which "by block" stands for.
    std::int32_t insertLineWeight = kLineWeightDefault;
    int depth = 0;
};

// The groups every entity may carry: layer, line type, colour, thickness
// (a height of extrusion), the extrusion direction and the elevation that
// place a two-dimensional entity's own coordinates in the drawing.
struct TDxfAttributes {
    std::string_view layer = "0";
    std::optional<std::string_view> lineType;
    std::optional<std::int32_t> colour;
    std::optional<std::int32_t> lineWeight;
    std::optional<double> thickness;
    double normal[3] = {0, 0, 1};
    double elevation = 0;
};

// The text of a TEXT or MTEXT line as the entity readers make it: where its
// baseline starts, turned and sized, in drawing units before placing.
struct TDxfTextLine {
    QString text;
    tagDPOINT at{0, 0};   // the point the text is placed by
    double height = 0;
    double rotation = 0;  // degrees, anticlockwise
    // From the point to the baseline's start: back along the text by this
    // share of its width, up by `raise` (drawing units), and up by the
    // font's descent when the point is the text's bottom.
    double alongWidth = 0;
    double raise = 0;
    bool onBottom = false;
    // Aligned between two points: the span its width fills.
    std::optional<double> spanned;
};

// How a path entity draws.
struct TDxfPen {
    platform::COLORREF colour = 0;
    std::int32_t style = 1;
    double width = 1.0;
};

class TDxfReader {
public:
    TDxfReader(const TDxfGroups& groups, const TDxfReading& how);
    // Reads the whole drawing into Objects(); false with `why` when refused.
    bool Read(TDxfRefusal* why);
    TVecDataList& Objects() { return objects_; }
    // The reach of the drawing on the canvas (empty when it drew nothing).
    QRectF DrawnReach() const;
    // Canvas dots per drawing unit of the fit.
    double DotsPerUnit() const { return scale_; }
    // The millimetres of a drawing unit: the unit the header names, else one.
    double MillimetresPerUnit() const { return millimetresPerUnit_.value_or(1.0); }
    const TDxfLeftOut& LeftOut() const { return leftOut_; }

private:
    struct TSection {
        std::size_t first = 0, end = 0;
        bool found = false;
    };
    // Drawing.
    // Whether the group at `i` begins a section (0 SECTION, then its name).
    bool StartsSection(std::size_t i) const;
    void FindSections();
    void ReadHeader();
    bool ReadTables();
    bool ReadTableEntry(std::string_view kind, std::size_t first, std::size_t end);
    bool ReadBlocks();
    void FitToCanvas();
    bool ExtentsFromEntities(double& minX, double& minY, double& maxX, double& maxY) const;
    bool HeaderExtentsHold() const;
    bool RefitToReach();
    void StartReading();
    void TellEnlargement();
    void ReadAllEntities();
    // How far the objects made so far reach on the canvas: their curves
    // and their texts' boxes, not the handles of the curves.
    void Reach(tagDPOINT p);
    void ReachFigure(const std::vector<tagDPOINT>& points);
    bool Fail(TDxfRefusal why);
    // Whether the drawing may make `objects` objects more holding
    // `characters` characters of text; refused, false, when not.
    bool HasRoomFor(std::int64_t objects, std::int64_t characters);
    void Admit(std::unique_ptr<TVecData> o);
    bool NameFits(std::string_view name);

    // Entities (DxfEntities.cpp).
    void ReadEntities(std::size_t first, std::size_t end, const TDxfContext& context);
    std::size_t ReadEntity(std::string_view name, std::size_t first, std::size_t end, const TDxfContext& context);
    bool Take(const TDxfGroup& group, TDxfAttributes& attributes);
    const TDxfLayer* LayerOf(std::string_view name, bool* found) const;
    bool LayerIsOff(const TDxfAttributes& attributes) const;
    TDxfPen PenOf(const TDxfAttributes& attributes, const TDxfContext& context) const;
    std::int32_t ColourNumberOf(const TDxfAttributes& attributes, const TDxfContext& context) const;
    std::int32_t LineWeightOf(const TDxfAttributes& attributes, const TDxfContext& context) const;
    // Object coordinates of a two-dimensional entity to the canvas.
    TDxfAffine PlacementOf(const TDxfAttributes& attributes, const TDxfContext& context) const;
    bool InPaperSpace(std::size_t first, std::size_t end) const;
    void LeaveOut(std::string_view name) { ++leftOut_[std::string(name)]; }
    // A text read in the program's own code page for want of the drawing's.
    void TellMisread() { LeaveOut(groups_.MisreadName()); }
    void AddPath(TSubpathCollector& path, const TDxfPen& pen);
    void ReadPoint(std::size_t first, std::size_t end, const TDxfContext& context);
    void ReadLine(std::size_t first, std::size_t end, const TDxfContext& context);
    void ReadCircleOrArc(std::size_t first, std::size_t end, const TDxfContext& context, bool arc);
    void ReadEllipse(std::size_t first, std::size_t end, const TDxfContext& context);
    std::size_t ReadPolyline(std::size_t first, std::size_t end, std::size_t limit, const TDxfContext& context);
    void ReadLwPolyline(std::size_t first, std::size_t end, const TDxfContext& context);
    void ReadSolid(std::size_t first, std::size_t end, const TDxfContext& context);
    void ReadSpline(std::size_t first, std::size_t end, const TDxfContext& context);
    void ReadText(std::size_t first, std::size_t end, const TDxfContext& context);
    void ReadMText(std::size_t first, std::size_t end, const TDxfContext& context);
    // `place`: from the entity's own coordinates to the canvas.
    void AddText(const TDxfTextLine& line, const TDxfAttributes& a, const TDxfContext& context,
                 const TDxfAffine& place);
    double TextWidth(const TLogFontW& record, const QString& text);
    bool WrapsAtWidth(const QStringList& lines, double height, double width);
    double TextDescent(const TLogFontW& record);
    void ReadInsert(std::size_t first, std::size_t end, const TDxfContext& context);
    double Real(const TDxfGroup& group);
    std::int32_t Integer(const TDxfGroup& group);

    const TDxfGroups& groups_;
    TDxfReading how_;
    TSection header_, tables_, blocks_;
    // A damaged file may hold several ENTITIES sections: each is read in turn.
    std::vector<TSection> entities_;
    // Sections that the next one began before their ENDSEC.
    std::int64_t sectionsWithoutEnd_ = 0;
    std::vector<TDxfLineType> lineTypes_;
    std::vector<TDxfLayer> layers_;
    std::vector<TDxfTextStyle> textStyles_;
    std::vector<TDxfBlock> blockTable_;
    std::unordered_map<std::string_view, std::size_t> layerIndex_, lineTypeIndex_, styleIndex_, blockIndex_;
    std::optional<tagDPOINT> extMin_, extMax_;
    // The millimetres of the unit the header names ($INSUNITS); none when it names none.
    std::optional<double> millimetresPerUnit_;
    double minX_ = 0, maxY_ = 0, scale_ = 1;
    TDxfAffine canvas_;
    std::int64_t insertBudget_ = 0;
    // The characters of the texts made so far.
    std::int64_t textCharacters_ = 0;
    TDxfRefusal failure_ = TDxfRefusal::None;
    bool failed_ = false;
    TVecDataList objects_;
    std::map<std::int32_t, std::unique_ptr<QFontMetricsF>> textMetrics_;  // by weight
    TDxfLeftOut leftOut_;
    // A box of canvas points, empty until the first.
    struct TReachBox {
        double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
        void Add(tagDPOINT p);
        QRectF Rect() const;
    };
    // What all the objects reach, and what the figures alone (texts aside) reach.
    TReachBox reach_, figureReach_;
};

} // namespace dxf
