#pragma once
// The editing commands' fixture: one design window's layer with objects of
// another window mixed in, a tool window that records what the engine asks
// of it, and a full description of the list to compare after undo and redo.
#include "vector/core/edit/FakeLayerHost.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/objects/VecObjects.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

class TFakeEditHost : public TVecEditHost {
public:
    void VecRepaint(const TVecRect& rect) override { Repaints.push_back(rect); }
    QSize VecImageSize() const override { return {1000, 800}; }
    void VecSetCursor(std::int32_t dragMode) override { Cursor = dragMode; }
    std::int32_t VecToolCode() const override { return Tool; }
    void VecObjectPicked(const TVecData& object) override { PickedWidth = object.PenWidth; }
    std::int32_t& VecGroupCounter() override { return Groups; }
    platform::COLORREF VecPenColor() const override { return Pen; }
    bool VecBackgroundChosen() const override { return Background; }
    double VecAngleEntry() const override { return Angle; }
    std::int32_t VecUnit() const override { return Unit; }
    double VecResolution() const override { return Dpi; }

    std::vector<TVecRect> Repaints;
    std::int32_t Cursor = -1, Tool = 31, Groups = 0, Unit = 0;
    double PickedWidth = -1, Angle = 0, Dpi = 300;
    platform::COLORREF Pen = 0x00AA00;
    bool Background = false;
};

// Everything the editing commands change of an object but its selection.
inline std::string Full(const TVecData& o) {
    std::ostringstream s;
    s << "w" << o.WindowNumber << " k" << int(o.Kind) << " b" << o.Bounds.left << "," << o.Bounds.top << ","
      << o.Bounds.right << "," << o.Bounds.bottom << " pen" << o.PenColor << " fill" << o.FillColor << "/" << o.Fill
      << o.Winding << o.PatternFill << o.Gradient << " lw" << o.PenWidth << " g" << o.GroupNumber << " l" << o.Locked
      << " a" << o.Angle << " f" << o.Font.lfHeight << " c" << o.CentreX << "," << o.CentreY << " p";
    for (const tagDPOINT& p : o.Points) s << "(" << p.x << "," << p.y << ")";
    if (o.Lines)
        for (const auto& line : o.Lines->LineList)
            for (const auto& w : line->Items) s << " '" << int(w->Char[0]) << ":" << w->Color << ":" << w->Font.lfHeight << ":" << w->Font.lfEscapement;
    return s.str();
}
inline std::vector<std::string> Full(const TVecDataList& list) {
    std::vector<std::string> out;
    for (const auto& o : list) out.push_back(o ? Full(*o) : "null");
    return out;
}

// A straight path through `points` (handles on their anchors).
inline std::unique_ptr<TVecData> Polyline(std::int32_t window, std::vector<tagDPOINT> anchors) {
    return vectest::StraightPath(window, anchors);
}

class VecEdit : public testing::Test {
public:
    static constexpr std::int32_t kWindow = 4, kOther = 9;
    VecEdit() {
        engine.SetNVector(&layer);
        engine.EditHost = &tools;
    }
    TVecDataList& List() { return layer.ObjectList; }
    TVecData& Add(std::unique_ptr<TVecData> o) {
        List().push_back(std::move(o));
        return *List().back();
    }
    // A horizontal line from (x, y) to (x + 100, y).
    TVecData& Line(double x, double y, std::int32_t window = kWindow) {
        return Add(Polyline(window, {{x, y}, {x + 100, y}}));
    }
    void Select(std::initializer_list<int> indices) {
        for (auto& o : List()) o->Selected = false;
        for (int i : indices) List()[std::size_t(i)]->Selected = true;
        layer.HasSelection = indices.size() > 0;
    }
    // The command is one undo step: undo gives the list before, redo the list after, twice.
    template <typename Command>
    void ExpectOneStep(Command&& command) {
        const auto before = Full(List());
        const auto steps = window.Undo.StepCount();
        command();
        const auto after = Full(List());
        ASSERT_EQ(window.Undo.StepCount(), steps + 1);
        for (int round = 0; round < 2; ++round) {
            engine.UndoRead();
            EXPECT_EQ(Full(List()), before);
            engine.RedoRead();
            EXPECT_EQ(Full(List()), after);
        }
    }

    TFakeLayerHost window{kWindow};
    TNVector layer{window};
    TVecDraw engine;
    TFakeEditHost tools;
};
