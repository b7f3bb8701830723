#pragma once
// The element walk's own parts, shared by SvgWalk.cpp (the tree, uses,
// viewports and shapes) and SvgOwnMarkup.cpp (the markup of our own export:
// text groups, motif groups and pattern pictures).
#include "vector/core/geometry/PathSink.h"
#include "vector/core/objects/VecData.h"
#include "vector/core/svg/SvgDom.h"
#include "vector/core/svg/SvgGradient.h"
#include "vector/core/svg/SvgPaint.h"
#include "vector/core/svg/SvgReadOtherwise.h"
#include "vector/core/svg/SvgStroke.h"
#include "vector/core/svg/SvgStyleSheet.h"

#include <QHash>
#include <optional>
#include <utility>
#include <QSet>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <optional>
#include <vector>

namespace svgwalk {

// A nested viewport's rectangle, which cuts off what its content draws
// outside it, in the coordinates `toPage` maps onto the design; the clip of
// the viewport around it, if any, follows.
struct TClip {
    QRectF rect;
    QTransform toPage;
    const TClip* outer = nullptr;
};

// Where the walk stands: how the element's user units map onto the design,
// what it inherits, the viewport its percentages refer to, the clips around
// it, and how deep it lies (uses included).
struct TState {
    QTransform t;
    TSvgPaint paint;
    TSvgViewport viewport;
    const TClip* clip = nullptr;
    int depth = 0;
    // Drawn through a use: definitions draw.
    bool referenced = false;
    // The width and height a use gives the symbol or svg it names.
    std::optional<double> useWidth, useHeight;
    bool useTarget = false;
};

struct TPatternDef {
    QString id;
    QImage picture;
    std::int32_t values[5] = {0, 0, 0, 100, 100};  // angle, x, y, scale x, scale y
};

class TWalk {
public:
    TWalk(const QString& folder, std::int32_t window, double dpi, bool ourExport, TVecDataList& out)
        : folder_(folder), window_(window), dpi_(dpi), ourExport_(ourExport), out_(out) {}

    bool Root(const TSvgNode& svg, double& width, double& height);
    // The uses left out because they draw themselves again.
    std::int64_t RecursiveUses() const { return recursiveUses_.size(); }
    // The lines drawn otherwise than the document says, by how.
    const TSvgPenApproximations& PenApproximations() const { return penApproximations_; }
    // The parts left out for their place or values beyond the limits, and
    // our own texts whose payload cannot be read.
    std::int64_t BeyondLimits() const { return beyondLimits_; }
    // The elements read otherwise than the document says.
    TSvgReadOtherwiseCounts ReadOtherwise() const;
    QString error;
    TSvgRefusal refusal = TSvgRefusal::None;
    // The resolution our own export wrote the document at; 0 for any other.
    double resolution = 0;
    // The size of a document larger than the largest canvas, which the
    // design cannot keep; 0 for any other.
    double ownWidth = 0, ownHeight = 0;
    // The root's width and height as written, when it gives one of them and
    // the two make no size the canvas takes (a side left out without a
    // viewBox, a length of no number or none the reader reads); else empty.
    std::optional<std::pair<QString, QString>> unreadSize;

private:
    void Survey(const TSvgNode& n, std::int64_t& elements);
    void Children(const TSvgNode& e, const TState& s);
    void Element(const TSvgNode& e, const TState& parent);
    void Use(const TSvgNode& e, const TState& s);
    void UseWithoutRecursion(const TSvgNode& use, const TSvgNode& target, const TState& inner);
    void Viewport(const TSvgNode& e, const TState& s);
    void Shape(const TSvgNode& e, const TState& s);
    void NoteUnread(const TSvgNode& e, const TState& parent);
    void NoteTextUnread(const TSvgNode& text, const TState& s);
    void NotePatterns(const TSvgPaint& p, bool filled, bool stroked, bool asOutline);
    const TSvgNode* PatternNamed(const QString& server) const;
    const TPatternDef* PatternPicture(const QString& server) const;
    // A text element's runs (SvgTextRuns.cpp).
    void Text(const TSvgNode& e, const TState& s);
    void OwnPlainText(const TSvgNode& e, const TState& s);
    void AddTextRun(const TSvgNode& text, const TState& s, const TSvgPaint& p, QString run, bool kept,
                    QPointF local);
    bool RoomFor(std::int64_t objects, std::int64_t characters);
    void AddOutlines(std::vector<TSinkSubpath> figures, const TState& s, bool fillable);
    bool Keep(std::unique_ptr<TVecData> o);
    void Fill(TVecData& o, const TSvgPaint& p, const TSvgGradientFrame& frame) const;
    bool ServerMissing(const QString& server) const;
    void PenPaint(TVecData& o, const TSvgPaint& p, const TSvgGradientFrame& frame) const;
    std::optional<TSvgGradientPaint> GradientPaint(const QString& server, const TSvgGradientFrame& frame,
                                                   const TVecData& o, double cover) const;
    TSvgGradientFrame GradientFrame(const std::vector<TSinkSubpath>& figures, const TState& s) const;
    // Our own markup (SvgOwnMarkup.cpp).
    void Pattern(const TSvgNode& e);
    void TextGroup(const TSvgNode& g, const TState& s);
    void MotifGroup(const TSvgNode& g, const TState& s);
    void ApplyRuns(const TSvgNode& text, TVecData& box, bool characters) const;
    QImage PictureOf(const TSvgNode& image) const;
    bool Fail(TSvgRefusal why, const QString& text) {
        if (refusal == TSvgRefusal::None) refusal = why, error = text;
        return false;
    }
    bool Failed() const { return refusal != TSvgRefusal::None; }

    QString folder_;
    std::int32_t window_;
    double dpi_;
    // Written by our export: plain texts without the baseline mark hold their top as y.
    bool ourExport_;
    TVecDataList& out_;
    TSvgStyleSheet sheet_;
    // Elements by id, the first of each.
    QHash<QString, const TSvgNode*> ids_;
    std::vector<TPatternDef> patterns_;
    // Path ids and the object each last made, for texts along a path.
    std::vector<std::pair<QString, TVecData*>> pathIds_;
    std::int64_t points_ = 0;
    // The objects made and the characters of their texts, against their limits.
    std::int64_t objectsMade_ = 0, charactersMade_ = 0;
    TSvgPenApproximations penApproximations_;
    TSvgReadOtherwiseCounts readOtherwise_;
    // The gradients painted whose stops take their colour from where they are used.
    mutable QSet<const TSvgNode*> contextStops_;
    std::int64_t beyondLimits_ = 0;
    // Elements walked, and of them those drawn again through uses, against their limits.
    std::int64_t walked_ = 0, expanded_ = 0, expansionBudget_ = 0;
    // The uses being drawn, outermost first, and those found to draw themselves.
    std::vector<const TSvgNode*> useChain_;
    QSet<const TSvgNode*> recursiveUses_;
};

} // namespace svgwalk
