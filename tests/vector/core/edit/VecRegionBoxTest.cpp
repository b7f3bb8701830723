// The box of what a list of objects draws, as the engine answers it: the
// curves rather than their control points, the arrow heads at a line's ends
// and half the line's width past them, the window and selection filters,
// and (0, 0, 0, 0) for nothing.
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecObjects.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

std::unique_ptr<TVecData> Segment(std::int32_t window, std::vector<tagDPOINT> points, double width,
                                  bool selected = false) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = 1;
    o->Points = std::move(points);
    o->PointFlags.assign(1, 0);
    o->PenWidth = width;
    o->Selected = selected;
    o->CalcBoundRect();
    return o;
}

TEST(VecRegionBox, WhatTheObjectsDrawWithTheirLinesAndTheFilters) {
    TVecDataList objects;
    // An arch from (0, 100) to (100, 100) whose handles reach up to y 0: the
    // curve tops out at 25; its line of 4 reaches 2 further.
    objects.push_back(Segment(0, {{0, 100}, {0, 0}, {100, 0}, {100, 100}}, 4));
    const TVecRect arch = TVecDraw::GetObjectsRegionBox(objects, 0, false);
    EXPECT_EQ(arch, (TVecRect{-2, 23, 102, 102}));

    // A straight line of another window, selected, its line a hairline; then
    // arrow heads at both its ends, 5 widths of the pen (at least a pixel)
    // deep and across: 2.5 pixels above and below it.
    objects.push_back(Segment(1, {{200, 10}, {200, 10}, {300, 10}, {300, 10}}, 0, true));
    EXPECT_EQ(TVecDraw::GetObjectsRegionBox(objects, 0, false), arch) << "another window's line counted";
    EXPECT_EQ(TVecDraw::GetObjectsRegionBox(objects, 1, false), (TVecRect{200, 10, 300, 10}));
    objects[1]->SetArrowType(0, 1);
    objects[1]->StartCap->Both = true;
    const TVecRect line = TVecDraw::GetObjectsRegionBox(objects, 1, false);
    EXPECT_EQ(line, (TVecRect{200, 7, 300, 13}));
    EXPECT_EQ(objects[1]->DrawnRect(), line) << "the drawn box leaves out the heads";
    EXPECT_EQ(TVecDraw::GetObjectsRegionBox(objects, -1, false), (TVecRect{-2, 7, 300, 102}));
    EXPECT_EQ(TVecDraw::GetObjectsRegionBox(objects, -1, true), line) << "the unselected arch counted";
    // Turned upright, and its handles on its anchors: the heads stand
    // across it, 2.5 pixels left and right, whichever way it runs.
    for (const double top : {10.0, 110.0}) {
        objects[1]->Points = {{250, top}, {250, top}, {250, 120 - top}, {250, 120 - top}};
        EXPECT_EQ(TVecDraw::GetObjectsRegionBox(objects, 1, false), (TVecRect{247, 10, 253, 110})) << top;
    }

    // A stored rectangle's box in either order, its line's half width past it;
    // a text's pen is its colour, and a damaged width reaches nowhere.
    auto rectangle = std::make_unique<TVecData>(2);
    rectangle->Kind = 2;
    rectangle->Bounds = {60, 40, 20, 10};
    rectangle->PenWidth = 3;
    objects.push_back(std::move(rectangle));
    EXPECT_EQ(TVecDraw::GetObjectsRegionBox(objects, 2, false), (TVecRect{18, 8, 62, 42}));
    objects[2]->Kind = 4;
    EXPECT_EQ(TVecDraw::GetObjectsRegionBox(objects, 2, false), (TVecRect{20, 10, 60, 40}));
    objects[2]->Kind = 2;
    objects[2]->PenWidth = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TVecDraw::GetObjectsRegionBox(objects, 2, false), (TVecRect{20, 10, 60, 40}));

    objects.push_back(nullptr);
    EXPECT_EQ(TVecDraw::GetObjectsRegionBox(objects, 3, false), (TVecRect{0, 0, 0, 0})) << "a window of none";
    EXPECT_EQ(TVecDraw::GetObjectsRegionBox({}, -1, false), (TVecRect{0, 0, 0, 0}));
}

} // namespace
