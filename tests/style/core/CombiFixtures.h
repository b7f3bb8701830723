#pragma once
// Hand-made garment parts for the combination tests: outlines with traits on
// chosen points and the trait tables of their headers, and .sty files of
// them written by our own writer.
#include "style/core/CombiCompose.h"
#include "vector/core/files/StyleFile.h"

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

namespace combifix {

// A path of the given points (3n + 1 of them) carrying `traits`.
inline std::unique_ptr<TVecData> Outline(std::int32_t owner, std::vector<tagDPOINT> points,
                                         std::initializer_list<int> traits, std::int32_t group = 0) {
    auto o = std::make_unique<TVecData>(owner);
    o->Kind = 1;
    o->Count = std::int32_t((points.size() - 1) / 3);
    o->Points = std::move(points);
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->PenWidth = 1;
    o->GroupNumber = group;
    for (const int t : traits) o->StyleParts.Add(t);
    o->CalcBoundRect();
    return o;
}

// Points along a line from (x0, y0) by (dx, dy) per point.
inline std::vector<tagDPOINT> Line(int count, double x0, double y0, double dx, double dy) {
    std::vector<tagDPOINT> p;
    for (int i = 0; i < count; ++i) p.push_back({x0 + dx * i, y0 + dy * i});
    return p;
}

struct TPart {
    stylefile::TStyleDataFileHeader header;
    TVecDataList front, back;
};

inline TPart NewPart(int partKind) {
    TPart p;
    stylefile::InitStyleDataFileHeader(p.header);
    p.header.Division = 1;
    p.header.GarmentKind = 1;
    p.header.PartKind = std::uint8_t(partKind);
    return p;
}

// Trait t at point index i on both drawings.
inline void Trait(TPart& p, int t, int frontIndex, int backIndex) {
    p.header.FrontAnchors[std::size_t(t)] = frontIndex;
    p.header.BackAnchors[std::size_t(t)] = backIndex;
}

// A silhouette of one closed outline of four segments, every key point on
// a point of its own.
inline TPart Silhouette(int type = 1, bool sleeves = true, bool collar = true, std::int32_t group = 0) {
    TPart p = NewPart(2);
    p.header.TopType = std::uint8_t(type);
    p.header.WithSleeve = sleeves;
    p.header.WithCollar = collar;
    // Left armhole upper 3, lower 0; right armhole upper 6, lower 9; neck 4 and 5;
    // middles 1 (left) and 8 (right) only matter for 3POINTS and RAGLAN.
    std::vector<tagDPOINT> outline = {{0, 300},   {-5, 250}, {-5, 200}, {0, 100},  {40, 60},  {60, 60}, {100, 100},
                                      {105, 200}, {105, 250}, {100, 300}, {70, 320}, {30, 320}, {0, 300}};
    Trait(p, 2, 3, 3);   // upper left
    Trait(p, 3, 0, 0);   // lower left
    Trait(p, 4, 6, 6);   // upper right
    Trait(p, 5, 9, 9);   // lower right
    Trait(p, 6, 4, 4);
    Trait(p, 7, 5, 5);
    Trait(p, 11, 1, 1);
    Trait(p, 12, 8, 8);
    p.front.push_back(Outline(0, outline, {2, 3, 4, 5, 6, 7, 11, 12}, group));
    p.back.push_back(Outline(1, outline, {2, 3, 4, 5, 6, 7, 11, 12}, group));
    p.header.FrontCount = p.header.BackCount = 1;
    return p;
}

// A sleeve of one path with its basis at 0 and its adjust point at 3.
inline TPart Sleeve(int sleeveKind = 1) {
    TPart p = NewPart(3);
    p.header.Sleeve = std::uint8_t(sleeveKind);
    const std::vector<tagDPOINT> outline = {{200, 0}, {210, 40}, {210, 80}, {200, 120}, {300, 120}, {320, 60}, {200, 0}};
    Trait(p, 21, 0, 0);
    Trait(p, 22, 3, 3);
    Trait(p, 23, 5, 5);
    p.front.push_back(Outline(0, outline, {21, 22, 23}));
    p.back.push_back(Outline(1, outline, {21, 22, 23}));
    p.header.FrontCount = p.header.BackCount = 1;
    return p;
}

// A collar from (0, 0) to (width, 0).
inline TPart Collar(double width = 50) {
    TPart p = NewPart(4);
    p.header.Collar = 1;
    const std::vector<tagDPOINT> outline = {{0, 0}, {width / 3, 10}, {2 * width / 3, 10}, {width, 0}};
    Trait(p, 31, 0, 0);
    Trait(p, 32, 3, 3);
    p.front.push_back(Outline(0, outline, {31, 32}));
    p.back.push_back(Outline(1, outline, {31, 32}));
    p.header.FrontCount = p.header.BackCount = 1;
    return p;
}

inline TPart BottomSilhouette(bool belt = true, std::int32_t group = 0) {
    TPart p = NewPart(6);
    p.header.BottomSilhouette = 1;
    p.header.WithBelt = belt;
    const std::vector<tagDPOINT> outline = {{100, 200}, {200, 210}, {250, 210}, {300, 200}, {320, 500},
                                            {200, 520}, {100, 200}};
    Trait(p, 8, 0, 0);
    Trait(p, 9, 3, 3);
    p.front.push_back(Outline(0, outline, {8, 9}, group));
    p.back.push_back(Outline(1, outline, {8, 9}, group));
    p.header.FrontCount = p.header.BackCount = 1;
    return p;
}

inline TPart Belt(double width = 100) {
    TPart p = NewPart(7);
    p.header.Belt = 1;
    const std::vector<tagDPOINT> outline = {{0, 0}, {width / 3, 10}, {2 * width / 3, 10}, {width, 0}};
    Trait(p, 41, 0, 0);
    Trait(p, 42, 3, 3);
    p.front.push_back(Outline(0, outline, {41, 42}));
    p.back.push_back(Outline(1, outline, {41, 42}));
    p.header.FrontCount = p.header.BackCount = 1;
    return p;
}

inline TPart Clone(const TPart& p) {
    TPart c;
    c.header = p.header;
    for (const auto* side : {&p.front, &p.back})
        for (const auto& o : *side) {
            auto copy = std::make_unique<TVecData>(o->WindowNumber);
            copy->Copy(*o);
            (side == &p.front ? c.front : c.back).push_back(std::move(copy));
        }
    return c;
}

// The part appended to a list as its next file.
inline void Add(combicompose::TCombiPartList& list, const TPart& part, const QString& name) {
    list.headers.push_back(part.header);
    list.names.push_back(name);
    const auto owner = std::int32_t(list.headers.size());
    for (const auto& o : part.front) {
        auto c = std::make_unique<TVecData>(owner);
        c->Copy(*o);
        list.fronts.push_back(std::move(c));
    }
    for (const auto& o : part.back) {
        auto c = std::make_unique<TVecData>(owner);
        c->Copy(*o);
        list.backs.push_back(std::move(c));
    }
}

inline bool WritePart(const QString& path, const TPart& part) {
    stylefile::TStyleDocument style;
    style.header = part.header;
    for (const auto& o : part.front) {
        auto c = std::make_unique<TVecData>(0);
        c->Copy(*o);
        style.front.push_back(std::move(c));
    }
    for (const auto& o : part.back) {
        auto c = std::make_unique<TVecData>(1);
        c->Copy(*o);
        style.back.push_back(std::move(c));
    }
    return stylefile::WriteStyleFile(path, style) == 0;
}

} // namespace combifix
