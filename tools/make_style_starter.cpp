// Writes the starter set of the style windows: a few garment parts, garment
// details, illustrations and library styles of our own drawing, so that each
// style window has something to show on a fresh install. Every file is
// written by the program's own writers from outlines made here.
//   make_style_starter <output folder>      (data/Bin/Drapesmith/StyleStarter)
// The tree it writes, which the program copies into its folders once:
//   Bin/Style/Man/Coat/{Silhouette,Sleeve,Collar}   parts the combination windows combine
//   Bin/Style/Woman/Skirt/{Silhouette,Belt}
//   Bin/Detail/coat/{collar,pocket}                 the garment detail library
//   Bin/stiSample                                   illustrations for the browser
//   Style/<category>/<column>                       bitmap styles of the style library
//   VStyle/<category>/<column>                      vector styles of the style library
#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "style/core/StylePlacement.h"
#include "vector/core/files/IllustFile.h"
#include "vector/core/files/StyleFile.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/files/VecRecordFormat.h"
#include "vector/core/render/VecRender.h"
#include "vector/core/render/VecTag.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// --- Outlines -------------------------------------------------------------

// A path under construction: anchor points joined by straight or curved
// segments, three points a segment after the first.
class TPath {
public:
    // Invariant: one starting anchor, then three points a segment, so every third entry (0, 3, 6,
    // ...) is an anchor and the two between are curve handles. Trait indices elsewhere in this
    // file count on this.
    explicit TPath(tagDPOINT start) { points_.push_back(start); }
    // Stores a straight segment as a curve whose handles lie at one and two thirds of the way, so
    // straight and curved segments take the same three entries. From (120, 36) to (120, 330) the
    // handles are (120, 134) and (120, 232).
    TPath& Line(tagDPOINT to) {
        const tagDPOINT from = points_.back();
        points_.push_back({from.x + (to.x - from.x) / 3, from.y + (to.y - from.y) / 3});
        points_.push_back({from.x + 2 * (to.x - from.x) / 3, from.y + 2 * (to.y - from.y) / 3});
        points_.push_back(to);
        return *this;
    }
    // The handles are absolute positions, not offsets from the last anchor. Like Line it returns
    // the path, so calls can be chained.
    TPath& Curve(tagDPOINT c1, tagDPOINT c2, tagDPOINT to) {
        points_.push_back(c1);
        points_.push_back(c2);
        points_.push_back(to);
        return *this;
    }
    // The index the next anchor will have.
    int Next() const { return int(points_.size()) - 1; }
    const std::vector<tagDPOINT>& Points() const { return points_; }

private:
    std::vector<tagDPOINT> points_;
};

// The same grey, 60 in each channel, is entered at palette index 2 in WriteBitmapStyle, so line
// pictures keep the colour the outlines are drawn in.
constexpr platform::COLORREF kInk = 0x3C3C3C;

// Turns a finished path into a drawable object. `traits` are numbers added to the object's
// StyleParts; the matching point indices go into the part's header through Trait, and the two have
// to agree. `owner` is 0 for front objects and 1 for back ones when parts are built.
std::unique_ptr<TVecData> Object(const TPath& path, std::int32_t owner, bool closed, platform::COLORREF fill,
                                 std::initializer_list<int> traits = {}) {
    auto o = std::make_unique<TVecData>(owner);
    o->Kind = 1;
    o->Points = path.Points();
    // Segments, not points: the coat body has 25 points, so (25 - 1) / 3 gives 8.
    o->Count = std::int32_t((o->Points.size() - 1) / 3);
    // One cleared flag set for the whole point array. Its size comes from the point count, so the
    // points have to be in place first.
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->PenWidth = 2;
    o->PenColor = kInk;
    o->Closed = closed;
    // Open paths such as seams and pleats stay unfilled, so the fill colour their callers pass as
    // 0 has no part in them.
    o->Fill = closed;
    o->FillColor = fill;
    for (const int t : traits) o->StyleParts.Add(t);
    // Comes after the points are set, because the box is worked out from them. Code that moves
    // points later has to call it again, as Dressed does.
    o->CalcBoundRect();
    return o;
}

// A small round button of four curves about (x, y).
std::unique_ptr<TVecData> Button(double x, double y, std::int32_t owner) {
    // 0.5523 of the radius is the usual handle length for drawing a quarter circle as one cubic
    // curve; with r = 4 the handles are about 2.21 long.
    const double r = 4, k = 0.5523 * r;
    TPath p({x + r, y});
    p.Curve({x + r, y + k}, {x + k, y + r}, {x, y + r});
    p.Curve({x - k, y + r}, {x - r, y + k}, {x - r, y});
    p.Curve({x - r, y - k}, {x - k, y - r}, {x, y - r});
    p.Curve({x + k, y - r}, {x + r, y - k}, {x + r, y});
    return Object(p, owner, true, 0xFFFFFF);
}

// Gives the caller a separate object, so one drawing can go into several lists and have its points
// moved there without changing the part it came from.
std::unique_ptr<TVecData> Copy(const TVecData& o, std::int32_t owner) {
    auto c = std::make_unique<TVecData>(owner);
    c->Copy(o);
    return c;
}

// --- Garment parts --------------------------------------------------------

struct TPart {
    QString file;
    // Holds object counts and anchor indices that describe the two lists below; the part builders
    // fill in the counts once their last object is added.
    stylefile::TStyleDataFileHeader header;
    // Front and back views of the same part, in the same coordinates, so one placement works for
    // both.
    TVecDataList front, back;
};

// Starts a part from an initialised header and sets the fields shared by all of them. The codes
// are narrowed to 8 bits, so they must lie in 0 to 255. Here the part kinds are 2 for the coat
// body, 3 sleeve, 4 collar, 6 skirt, 7 belt and 0 for the detail pocket.
TPart NewPart(const QString& file, int category, int kind, int partKind) {
    TPart p;
    p.file = file;
    stylefile::InitStyleDataFileHeader(p.header);
    p.header.Division = std::uint8_t(category);
    p.header.GarmentKind = std::uint8_t(kind);
    p.header.PartKind = std::uint8_t(partKind);
    p.header.Year = 2025;
    p.header.Seasons = 0x0F;
    return p;
}

// Records at which point of the outline a trait lies, for front and back separately. The index
// counts handles too, so an anchor's index is a multiple of three: the second anchor is 3, not 1.
void Trait(TPart& p, int trait, int frontIndex, int backIndex) {
    p.header.FrontAnchors[std::size_t(trait)] = frontIndex;
    p.header.BackAnchors[std::size_t(trait)] = backIndex;
}

// Longer text is cut to one less than the field's size, and the last byte keeps what the header's
// initialisation put there.
void Comment(TPart& p, const char* text) { std::strncpy(p.header.Comment.data(), text, p.header.Comment.size() - 1); }

// The coat's body. Shoulders at (40, 30) and (200, 30), the neck from (95, 10)
// to (145, 10), the underarms at (35, 120) and (205, 120), the hem at y 330.
// Its traits: lower left 0, upper left 3, collar left 6, collar right 9,
// upper right 12, lower right 15.
TPath Body(double neckDepth) {
    // The path begins at the left underarm and runs over the shoulders to the right. Adding or
    // removing a segment before the right underarm shifts the later anchors, and BodyTraits must
    // then change with it.
    TPath p({35, 120});
    p.Curve({28, 90}, {32, 55}, {40, 30});      // left armhole, underarm to shoulder
    p.Line({95, 10});                           // left shoulder
    p.Curve({105, 10 + neckDepth}, {135, 10 + neckDepth}, {145, 10});  // neckline
    p.Line({200, 30});                          // right shoulder
    p.Curve({208, 55}, {212, 90}, {205, 120});  // right armhole, shoulder to underarm
    p.Line({200, 330});
    p.Line({40, 330});
    p.Line({35, 120});
    return p;
}

// Front and back take the same indices because both outlines come from Body and differ only in
// neck depth, which moves handles and leaves the anchors where they are.
void BodyTraits(TPart& p) {
    Trait(p, 3, 0, 0);
    Trait(p, 2, 3, 3);
    Trait(p, 6, 6, 6);
    Trait(p, 7, 9, 9);
    Trait(p, 4, 12, 12);
    Trait(p, 5, 15, 15);
}

// All pale on purpose of the line pictures: WriteBitmapStyle counts greys of 160 and above as
// paper, so these fills drop out and the ink lines remain.
constexpr platform::COLORREF kBodyFill = 0xE8EEF4, kSleeveFill = 0xDCE6F0, kCollarFill = 0xF4F4F4;

// Builds the body with its closing, pockets and back seam. `type` is the silhouette code stored in
// the header; `zipper` decides between a pull tab and four buttons, and the comment text.
TPart CoatSilhouette(const QString& file, int type, bool zipper) {
    TPart p = NewPart(file, 1, 1, 2);
    p.header.TopType = 1;
    p.header.Silhouette = std::uint8_t(type);
    p.header.WithSleeve = 1;
    p.header.WithCollar = 1;
    Comment(p, zipper ? "Zipper front" : "Single button front");
    BodyTraits(p);
    const std::initializer_list<int> traits = {2, 3, 4, 5, 6, 7};
    // The neckline's lowest point is three quarters of the depth below y 10: 10 + 0.75 * 35 =
    // 36.25 in front, where the closing starts at 36, and 10 + 0.75 * 8 = 16 at the back, where
    // the seam starts at 18.
    p.front.push_back(Object(Body(35), 0, true, kBodyFill, traits));
    p.back.push_back(Object(Body(8), 1, true, kBodyFill, traits));
    // The front's closing from the neckline to the hem.
    p.front.push_back(Object(TPath({120, 36}).Line({120, 330}), 0, false, 0));
    if (zipper) {
        TPath pull({116, 50});
        pull.Line({124, 50}).Line({124, 64}).Line({116, 64}).Line({116, 50});
        p.front.push_back(Object(pull, 0, true, 0xC8C8C8));
    } else {
        // The closing runs down x 120; with a radius of 4 the buttons at x 128 stand clear to its
        // right.
        for (const double y : {70.0, 130.0, 190.0, 250.0}) p.front.push_back(Button(128, y, 0));
    }
    // Pockets on the front, a back seam on the back.
    for (const double x : {60.0, 150.0}) {
        TPath pocket({x, 230});
        pocket.Line({x + 30, 230}).Line({x + 30, 270}).Line({x, 270}).Line({x, 230});
        p.front.push_back(Object(pocket, 0, true, kBodyFill));
    }
    p.back.push_back(Object(TPath({120, 18}).Line({120, 330}), 1, false, 0));
    // Set last, since the number of front objects depends on the closing chosen: a zipper front
    // has 5 (body, line, pull, two pockets), a buttoned one 8.
    p.header.FrontCount = std::int32_t(p.front.size());
    p.header.BackCount = std::int32_t(p.back.size());
    return p;
}

// The right sleeve, its seam from the shoulder (200, 30) to the underarm
// (205, 120): basis 0, adjust 3; `cuff` is where the sleeve ends.
TPart CoatSleeve(const QString& file, int type, tagDPOINT inner, tagDPOINT outer) {
    // `inner` is the cuff corner on the underarm side and `outer` the one on the shoulder side.
    // The sleeve is drawn in the body's own coordinates, so Dressed adds it without moving it.
    TPart p = NewPart(file, 1, 1, 3);
    p.header.Sleeve = std::uint8_t(type);
    Comment(p, type == 2 ? "Set-in sleeve" : "Half sleeve");
    Trait(p, 21, 0, 0);
    Trait(p, 22, 3, 3);
    const auto outline = [&] {
        TPath s({200, 30});
        // The same end points and handles as the right armhole in Body, so the two edges coincide.
        // Change one and the other must follow, or a gap or overlap appears.
        s.Curve({208, 55}, {212, 90}, {205, 120});
        s.Line(inner);
        s.Line(outer);
        // The first handle sits 10 units in from the cuff and halfway up to the shoulder: for the
        // set-in sleeve's outer corner (272, 292) it is (262, 161).
        s.Curve({outer.x - 10, (outer.y + 30) / 2}, {236, 40}, {200, 30});
        return s;
    };
    p.front.push_back(Object(outline(), 0, true, kSleeveFill, {21, 22}));
    p.back.push_back(Object(outline(), 1, true, kSleeveFill, {21, 22}));
    p.header.FrontCount = p.header.BackCount = 1;
    return p;
}

// A collar on the neckline from (0, 0) to (50, 0): left 0, right at `right`.
TPart CoatCollar(const QString& file, int type, int category, int kind) {
    // The collar has its own origin at the left neck point; Dressed adds (95, 10) to bring (0, 0)
    // to (50, 0) onto the body's neck from (95, 10) to (145, 10).
    TPart p = NewPart(file, category, kind, 4);
    p.header.Collar = std::uint8_t(type);
    const auto round = [](double depth) {
        TPath c({0, 0});
        // With depth 35 and the shift of (95, 10) these handles become (105, 45) and (135, 45),
        // exactly those of Body(35), so the round collar follows the front neckline.
        c.Curve({10, depth}, {40, depth}, {50, 0});
        c.Line({58, -2});
        c.Curve({46, depth + 12}, {4, depth + 12}, {-8, -2});
        c.Line({0, 0});
        return c;
    };
    const auto vee = [](double depth) {
        TPath c({0, 0});
        c.Line({25, depth});
        c.Line({50, 0});
        c.Line({58, -2});
        c.Line({25, depth + 12});
        c.Line({-8, -2});
        c.Line({0, 0});
        return c;
    };
    const auto shirt = [](double) {
        TPath c({0, 0});
        c.Curve({15, 6}, {35, 6}, {50, 0});
        c.Line({62, -4});
        c.Line({42, 40});
        c.Line({25, 20});
        c.Line({8, 40});
        c.Line({-12, -4});
        c.Line({0, 0});
        return c;
    };
    // Point index of the right neck end (50, 0). Round and shirt collars reach it with their first
    // segment, at 3; the V needs two lines by way of its tip, so there it is 6.
    int right = 3;
    TPath front({0, 0}), back({0, 0});
    switch (type) {
    case 52:
        Comment(p, "V-neck");
        front = vee(35);
        back = vee(8);
        right = 6;
        break;
    case 3:
        Comment(p, "Shirt collar");
        front = shirt(0);
        back = shirt(0);
        break;
    // Takes type 51, the round collar, and also whatever code has no case of its own.
    default:
        Comment(p, "Round neck");
        front = round(35);
        back = round(8);
        break;
    }
    Trait(p, 31, 0, 0);
    Trait(p, 32, right, right);
    p.front.push_back(Object(front, 0, true, kCollarFill, {31, 32}));
    p.back.push_back(Object(back, 1, true, kCollarFill, {31, 32}));
    p.header.FrontCount = p.header.BackCount = 1;
    return p;
}

// The skirt from its waist (60, 0)-(180, 0), bend left 0 and right 3.
TPart Skirt(const QString& file, int type, double flare, bool pleats) {
    // `flare` is how far the hem goes out beyond the waist on each side: 30 makes the hem run from
    // x 30 to x 210 below a waist from 60 to 180.
    TPart p = NewPart(file, 2, 11, 6);
    p.header.BottomSilhouette = std::uint8_t(type);
    p.header.WithBelt = 1;
    Comment(p, pleats ? "Pleated skirt" : "Straight skirt");
    Trait(p, 8, 0, 0);
    Trait(p, 9, 3, 3);
    const auto outline = [flare] {
        TPath s({60, 0});
        s.Curve({100, 6}, {140, 6}, {180, 0});
        s.Line({180 + flare, 260});
        s.Curve({140, 270}, {100, 270}, {60 - flare, 260});
        s.Line({60, 0});
        return s;
    };
    p.front.push_back(Object(outline(), 0, true, 0xE6E0F0, {8, 9}));
    p.back.push_back(Object(outline(), 1, true, 0xE6E0F0, {8, 9}));
    if (pleats)
        for (int i = 1; i <= 5; ++i) {
            // Five pleats divide waist and hem into six equal parts each, so they fan out with the
            // flare. With flare 30 the first runs from x 80 to x 60 and the third straight down at
            // x 120.
            const double top = 60 + 20.0 * i, bottom = 60 - flare + (120 + 2 * flare) * i / 6.0;
            p.front.push_back(Object(TPath({top, 4}).Line({bottom, 262}), 0, false, 0));
            p.back.push_back(Object(TPath({top, 4}).Line({bottom, 262}), 1, false, 0));
        }
    p.header.FrontCount = std::int32_t(p.front.size());
    p.header.BackCount = std::int32_t(p.back.size());
    return p;
}

// A belt on the bend line from (0, 0) to (120, 0): left 0, right 3.
TPart SkirtBelt(const QString& file, int type, bool buckle) {
    // Drawn from its own origin. Its upper edge is the skirt's waist curve moved 60 to the left,
    // with the same bend, so it fits when its left end is put on the waist's.
    TPart p = NewPart(file, 2, 11, 7);
    p.header.Belt = std::uint8_t(type);
    Comment(p, buckle ? "Belt with a buckle" : "Waistband");
    Trait(p, 41, 0, 0);
    Trait(p, 42, 3, 3);
    const double h = buckle ? 16 : 10;
    const auto band = [h] {
        TPath b({0, 0});
        b.Curve({40, 6}, {80, 6}, {120, 0});
        b.Line({120, h});
        b.Curve({80, h + 6}, {40, h + 6}, {0, h});
        b.Line({0, 0});
        return b;
    };
    p.front.push_back(Object(band(), 0, true, buckle ? 0x5A6E8C : 0xE6E0F0, {41, 42}));
    p.back.push_back(Object(band(), 1, true, buckle ? 0x5A6E8C : 0xE6E0F0, {41, 42}));
    if (buckle) {
        // Centred on the 120 wide band, from x 52 to 68. The band's middle reaches from y 4.5 to
        // 20.5 because of its bend, so the buckle from 0 to 22 stands out above and below. The
        // back has none.
        TPath b({52, 0});
        b.Line({68, 0}).Line({68, 22}).Line({52, 22}).Line({52, 0});
        p.front.push_back(Object(b, 0, true, 0xC0C0C0));
    }
    p.header.FrontCount = std::int32_t(p.front.size());
    p.header.BackCount = std::int32_t(p.back.size());
    return p;
}

// A patch pocket for the detail library.
TPart Pocket(const QString& file, bool flap) {
    // Part kind 0 and no traits: a detail drawing with no anchor points for joining it to other
    // parts.
    TPart p = NewPart(file, 1, 1, 0);
    Comment(p, flap ? "Pocket with a flap" : "Patch pocket");
    TPath pocket({0, 0});
    pocket.Line({34, 0}).Line({34, 40}).Curve({34, 46}, {0, 46}, {0, 40}).Line({0, 0});
    p.front.push_back(Object(pocket, 0, true, kBodyFill));
    if (flap) {
        TPath f({-2, -2});
        f.Line({36, -2}).Line({36, 10}).Line({17, 16}).Line({-2, 10}).Line({-2, -2});
        p.front.push_back(Object(f, 0, true, kBodyFill));
    }
    // Made once the front is complete, so the back gets the flap too and one count serves both
    // sides.
    for (const auto& o : p.front) p.back.push_back(Copy(*o, 1));
    p.header.FrontCount = p.header.BackCount = std::int32_t(p.front.size());
    return p;
}

// Writes copies, so the part stays whole for further use; the round collar, for one, goes into two
// folders and an illustration. The writer's 0 means success. A folder that cannot be made is not
// reported here but shows up as a failed write.
bool WritePart(const QString& folder, const TPart& part) {
    QDir().mkpath(folder);
    stylefile::TStyleDocument style;
    style.header = part.header;
    for (const auto& o : part.front) style.front.push_back(Copy(*o, 0));
    for (const auto& o : part.back) style.back.push_back(Copy(*o, 1));
    return stylefile::WriteStyleFile(QDir(folder).filePath(part.file), style) == 0;
}

// --- Pictures -------------------------------------------------------------

// The objects drawn in ink on white, fitted into `size` with a margin.
QImage Drawing(const std::vector<const TVecData*>& objects, QSize size) {
    // Handles are measured along with anchors. A curve never leaves the hull of its four points,
    // so the box surely holds the drawing, though it may be a little larger than the lines.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const TVecData* o : objects)
        for (const tagDPOINT& p : o->Points) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (objects.empty())
        return image;
    // The view's offset is the image point at the picture's top-left corner:
    // the drawing's box centred, 8 pixels clear of each edge at least.
    TVecView view;
    // The tighter direction decides, which keeps the proportions. The buttoned coat is 304 by 322
    // units; on 400 by 500 pixels that gives min(384 / 304, 484 / 322), about 1.26.
    view.scale = std::min((size.width() - 16) / (right - left), (size.height() - 16) / (bottom - top));
    // Half of the spare width, in drawing units, goes on each side: for that coat 400 / 1.263 is
    // about 316.7, so 6.3 units are left beside the box and the offset is 8 - 6.3 = 1.7.
    view.offsetX = left - (size.width() / view.scale - (right - left)) / 2;
    view.offsetY = top - (size.height() / view.scale - (bottom - top)) / 2;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    TVecDataList copies;
    // The list owns its objects while the caller's pointers are borrowed, so the renderer is given
    // copies.
    for (const TVecData* o : objects) copies.push_back(Copy(*o, o->WindowNumber));
    TVecRenderer(painter, view, TVecRenderSwitches{}).DrawList(copies);
    return image;
}

// A top's parts put together as the combination puts them: the sleeve on
// the right armhole and mirrored on the left, the collar on the neckline.
std::vector<std::unique_ptr<TVecData>> Dressed(const TPart& body, const TPart& sleeve, const TPart& collar, bool front) {
    // Body first, then sleeves, then collar, so the list runs from the lowest layer to the
    // topmost. `front` picks the same side of all three parts.
    std::vector<std::unique_ptr<TVecData>> out;
    const auto& side = [front](const TPart& p) -> const TVecDataList& { return front ? p.front : p.back; };
    for (const auto& o : side(body)) out.push_back(Copy(*o, 0));
    for (const auto& o : side(sleeve)) {
        out.push_back(Copy(*o, 0));
        auto left = Copy(*o, 0);
        // The body is symmetrical about x 120, so x becomes 240 - x: the shoulder at 200 lands on
        // 40 and the underarm at 205 on 35. This has to come before the shift below, which would
        // move the axis.
        for (tagDPOINT& p : left->Points) p.x = 240 - p.x;
        left->CalcBoundRect();
        out.push_back(std::move(left));
    }
    for (const auto& o : side(collar)) {
        auto c = Copy(*o, 0);
        for (tagDPOINT& p : c->Points) p = {p.x + 95, p.y + 10};
        out.push_back(std::move(c));
    }
    // The left sleeve reaches left of the body: the whole moved onto the canvas.
    for (auto& o : out) {
        // The set-in sleeve's cuff at x 272 is mirrored to -32 and comes to 8 here.
        // WriteVectorStyle measures its canvas from 0, so points left of that would fall outside
        // it.
        for (tagDPOINT& p : o->Points) p = {p.x + 40, p.y + 10};
        o->CalcBoundRect();
    }
    return out;
}

// Borrowed pointers in list order: the list must outlive the result, which is why main keeps the
// dressed garments in variables.
std::vector<const TVecData*> View(const std::vector<std::unique_ptr<TVecData>>& list) {
    std::vector<const TVecData*> v;
    for (const auto& o : list) v.push_back(o.get());
    return v;
}

// Packs the picture as rows of 3-byte blue, green, red pixels from the top down, each row filled
// with zeros to a multiple of `padTo` bytes. A 5 pixel row is 15 bytes: 16 with padTo 4, 15 with
// padTo 1.
std::vector<std::uint8_t> Rows(const QImage& picture, int padTo) {
    const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    const int stride = (bgr.width() * 3 + padTo - 1) / padTo * padTo;
    std::vector<std::uint8_t> rows(std::size_t(stride) * std::size_t(bgr.height()), 0);
    // Row by row, because QImage pads its scan lines in its own way, which need not match the
    // stride wanted here.
    for (int y = 0; y < bgr.height(); ++y)
        std::memcpy(rows.data() + std::size_t(y) * std::size_t(stride), bgr.constScanLine(y), std::size_t(bgr.width()) * 3);
    return rows;
}

stylefile::TIllustPart IllustPart(const TPart& p) {
    stylefile::TIllustPart part;
    part.header = p.header;
    for (const auto& o : p.front) part.front.push_back(Copy(*o, 0));
    for (const auto& o : p.back) part.back.push_back(Copy(*o, 1));
    return part;
}

// An illustration of the parts given by their bit in the file's part mask.
bool WriteIllustration(const QString& path, const std::vector<std::pair<int, const TPart*>>& parts,
                       const std::vector<const TVecData*>& picture) {
    stylefile::TIllustDocument d;
    stylefile::InitIllustFileHeader(d.header);
    // The first number of each pair is used directly as the index into the document's parts. Main
    // passes 0 to 2 for body, sleeve and collar, 4 for the skirt and 5 for the belt.
    for (const auto& [bit, part] : parts) d.parts[std::size_t(bit)] = IllustPart(*part);
    // The list must not be empty; its first part sets the division for the whole illustration.
    const stylefile::TStyleDataFileHeader& first = parts.front().second->header;
    d.header.Division = first.Division;
    d.header.Year = 2025;
    d.header.Seasons = 0x0F;
    for (const auto& [bit, part] : parts) {
        const stylefile::TStyleDataFileHeader& h = part->header;
        if (bit <= 3) {
            d.header.TopGarmentKind = h.GarmentKind;
            d.header.TopType = std::max(d.header.TopType, h.TopType);
        } else {
            d.header.BottomGarmentKind = h.GarmentKind;
        }
        // Each part sets the code for its own role, so taking the larger value gathers them
        // without a later part wiping out an earlier one. Body 1, sleeve 2 and round collar 51 end
        // up side by side in one header.
        d.header.Silhouette = std::max(d.header.Silhouette, h.Silhouette);
        d.header.Sleeve = std::max(d.header.Sleeve, h.Sleeve);
        d.header.Collar = std::max(d.header.Collar, h.Collar);
        d.header.BottomSilhouette = std::max(d.header.BottomSilhouette, h.BottomSilhouette);
        d.header.Belt = std::max(d.header.Belt, h.Belt);
    }
    const QImage image = Drawing(picture, QSize(400, 500));
    d.imageWidth = image.width();
    d.imageHeight = image.height();
    d.imageBits = 24;
    d.image = Rows(image, 4);
    // Scaling keeps the proportions and may leave one side short; the copy then brings the picture
    // to the exact preview size. Its rows carry no padding, unlike those of the main image.
    d.preview = Rows(image.scaled(stylefile::kPreviewWidth, stylefile::kPreviewHeight, Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation)
                         .copy(0, 0, stylefile::kPreviewWidth, stylefile::kPreviewHeight),
                     1);
    QDir().mkpath(QFileInfo(path).path());
    return stylefile::WriteIllustFile(path, d) == 0;
}

// --- Library styles -------------------------------------------------------

// A bitmap style: the drawing as an 8-bit line picture (paper index 1 white,
// lines index 2), its thumbnail drawn in ink, as the style library saves one.
bool WriteBitmapStyle(const QString& path, const std::vector<const TVecData*>& objects) {
    const QImage drawing = Drawing(objects, QSize(240, 300));
    TUnionBitmap image;
    // Eight bits a pixel, to match the header's BitsPerPixel below; the pixels hold palette
    // indices, not colours.
    if (!image.Create(drawing.width(), drawing.height(), 8, nullptr))
        return false;
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            image.SetPixel(x, y, qGray(drawing.pixel(x, y)) < 160 ? 2 : 1);
    SelvanFileHeader header;
    header.Number = 303;
    header.CanvasType = 5;
    header.Resolution = 100;
    header.Width = drawing.width();
    header.Height = drawing.height();
    header.BitsPerPixel = 8;
    header.Mode = 2;
    TPalette palette;
    palette.SetNormal(1, 255, 255, 255);
    palette.SetNormal(2, 60, 60, 60);
    const TSelvanRect rect{0, 0, drawing.width(), drawing.height()};
    TSelvanBitmap tag;
    // The thumbnail is made from the finished indexed picture, so it comes after the pixel loop,
    // and a failed allocation stops the work before a file is begun.
    MakeSelvanTag(image, tag, TAG_MODE_INK, rect);
    if (!tag.IsAllocated())
        return false;
    QDir().mkpath(QFileInfo(path).path());
    return platform::SaveFileAtomically(path, [&](platform::TFile& file) {
        // The tail follows the picture data in the same file and is tried only if that was
        // written; failure of either is returned as failure of the save.
        return SaveToSelvanFile(file, palette, header, tag, &image, &rect) && WriteBitmapStyleTail(file, header.Number, nullptr);
    });
}

// A vector style: the objects on a canvas of their size, as the vector library saves one.
bool WriteVectorStyle(const QString& path, const std::vector<const TVecData*>& objects) {
    TVecDataList list;
    std::int32_t width = 0, height = 0;
    for (const TVecData* o : objects) {
        // The owner number 1 has to be the same as windowNumber and the number given to
        // DrawObjectsOnTag below, as all three name the same set of objects.
        list.push_back(Copy(*o, 1));
        for (const tagDPOINT& p : o->Points) {
            // The canvas starts at 0 and reaches 10 units past the farthest point: the dressed
            // coat goes to x 312 and y 340, which gives 322 by 350.
            width = std::max(width, std::int32_t(std::ceil(p.x)) + 10);
            height = std::max(height, std::int32_t(std::ceil(p.y)) + 10);
        }
    }
    TVecFileSaving how;
    how.header.Number = 303;
    how.header.CanvasType = 5;
    how.header.Resolution = 100;
    how.header.Width = width;
    how.header.Height = height;
    how.header.Mode = 2;
    TPalette palette;
    // Palette and objects are passed by address and the thumbnail callback refers to the list, so
    // these locals have to live until WriteVecFile returns.
    how.palette = &palette;
    how.objects = &list;
    how.windowNumber = 1;
    how.drawTag = [&list, width, height](TSelvanBitmap& tag) {
        DrawObjectsOnTag(tag, list, 1, TSelvanRect{0, 0, width, height}, true);
    };
    QDir().mkpath(QFileInfo(path).path());
    return WriteVecFile(path, how) == 0;
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is made, as Qt picks its platform plugin then.
    // With the offscreen one the tool can draw on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_style_starter <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    // The write stands before `&& ok`, so it is carried out even after an earlier failure; turned
    // round, the first failure would skip all later files. The calls further down keep the same
    // order.
    const auto part = [&](const QString& folder, const TPart& p) { ok = WritePart(out.filePath(folder), p) && ok; };

    // The parts stay in named variables because they are used again below: in the detail library,
    // in the dressed garments and, by address, in the illustrations.
    const TPart buttoned = CoatSilhouette(QStringLiteral("single-button.sty"), 1, false);
    const TPart zipped = CoatSilhouette(QStringLiteral("zipper.sty"), 3, true);
    const TPart setIn = CoatSleeve(QStringLiteral("set-in.sty"), 2, {238, 300}, {272, 292});
    const TPart half = CoatSleeve(QStringLiteral("half.sty"), 10, {222, 190}, {258, 176});
    const TPart round = CoatCollar(QStringLiteral("round.sty"), 51, 1, 1);
    const TPart vee = CoatCollar(QStringLiteral("v-neck.sty"), 52, 1, 1);
    const TPart shirt = CoatCollar(QStringLiteral("shirt.sty"), 3, 1, 1);
    const QString coat = QStringLiteral("Bin/Style/Man/Coat/");
    // The loop goes over addresses, which spares copying parts together with the objects they own.
    for (const TPart* p : {&buttoned, &zipped}) part(coat + QStringLiteral("Silhouette"), *p);
    for (const TPart* p : {&setIn, &half}) part(coat + QStringLiteral("Sleeve"), *p);
    for (const TPart* p : {&round, &vee, &shirt}) part(coat + QStringLiteral("Collar"), *p);

    const TPart pleated = Skirt(QStringLiteral("pleated.sty"), 58, 30, true);
    const TPart straight = Skirt(QStringLiteral("tight.sty"), 55, 6, false);
    const TPart belt = SkirtBelt(QStringLiteral("belt.sty"), 1, true);
    const TPart band = SkirtBelt(QStringLiteral("waistband.sty"), 2, false);
    const QString skirt = QStringLiteral("Bin/Style/Woman/Skirt/");
    for (const TPart* p : {&pleated, &straight}) part(skirt + QStringLiteral("Silhouette"), *p);
    for (const TPart* p : {&belt, &band}) part(skirt + QStringLiteral("Belt"), *p);

    const QString detail = QStringLiteral("Bin/Detail/coat/");
    for (const TPart* p : {&round, &shirt}) part(detail + QStringLiteral("collar"), *p);
    part(detail + QStringLiteral("pocket"), Pocket(QStringLiteral("patch.sty"), false));
    part(detail + QStringLiteral("pocket"), Pocket(QStringLiteral("flap.sty"), true));

    const auto coatFront = Dressed(buttoned, setIn, round, true);
    const auto jacketFront = Dressed(zipped, half, shirt, true);
    ok = WriteIllustration(out.filePath(QStringLiteral("Bin/stiSample/buttoned-coat.sti")),
                           {{0, &buttoned}, {1, &setIn}, {2, &round}}, View(coatFront)) && ok;
    ok = WriteIllustration(out.filePath(QStringLiteral("Bin/stiSample/zipped-jacket.sti")),
                           {{0, &zipped}, {1, &half}, {2, &shirt}}, View(jacketFront)) && ok;
    std::vector<const TVecData*> skirtFront;
    // The skirt needs no assembling, so its own objects are lent out directly; they belong to
    // `pleated`, which lives to the end of main.
    for (const auto& o : pleated.front) skirtFront.push_back(o.get());
    ok = WriteIllustration(out.filePath(QStringLiteral("Bin/stiSample/pleated-skirt.sti")), {{4, &pleated}, {5, &belt}},
                           skirtFront) && ok;

    const auto veeFront = Dressed(buttoned, half, vee, true);
    ok = WriteBitmapStyle(out.filePath(QStringLiteral("Style/Coats/Basic/buttoned-coat.tex")), View(coatFront)) && ok;
    ok = WriteBitmapStyle(out.filePath(QStringLiteral("Style/Coats/Basic/zipped-jacket.tex")), View(jacketFront)) && ok;
    ok = WriteBitmapStyle(out.filePath(QStringLiteral("Style/Skirts/Basic/pleated-skirt.tex")), skirtFront) && ok;
    ok = WriteVectorStyle(out.filePath(QStringLiteral("VStyle/Coats/Basic/buttoned-coat.vst")), View(coatFront)) && ok;
    ok = WriteVectorStyle(out.filePath(QStringLiteral("VStyle/Coats/Basic/v-neck-coat.vst")), View(veeFront)) && ok;
    ok = WriteVectorStyle(out.filePath(QStringLiteral("VStyle/Skirts/Basic/pleated-skirt.vst")), skirtFront) && ok;
    // One message for the whole run, after all files have been tried. Exit code 1 means at least
    // one write failed; 2 is kept for wrong arguments.
    if (!ok) {
        std::fprintf(stderr, "make_style_starter: a file could not be written\n");
        return 1;
    }
    return 0;
}
