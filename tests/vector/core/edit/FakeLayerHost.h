#pragma once
// A design window as the vector engine sees it, for the engine's own tests:
// it counts what the engine tells it.
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecLayerHost.h"
#include "vector/core/edit/VectorUndo.h"

#include <memory>
#include <string>
#include <vector>

class TFakeLayerHost : public TVecLayerHost {
public:
    explicit TFakeLayerHost(std::int32_t number) : number_(number) {}
    std::int32_t VecWindowNumber() const override { return number_; }
    TSvVectorUndo& VecUndoStore() override { return Undo; }
    void VecLayerModified() override { ++Modified; }
    void VecStepRecorded() override { ++Modified; }
    void VecUndoApplied() override { ++Repaints; }
    TVecViewMapping VecView() const override { return View; }

    TSvVectorUndo Undo;
    int Modified = 0, Repaints = 0;
    TVecViewMapping View;

private:
    std::int32_t number_;
};

// A path of one straight segment from (x, y), in colour `colour`.
inline std::unique_ptr<TVecData> SegmentPath(std::int32_t window, double x, double y, platform::COLORREF colour = 0) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = 1;
    o->Points = {{x, y}, {x + 1, y}, {x + 2, y}, {x + 3, y}};
    o->PointFlags.assign(1, 0);
    o->PenColor = colour;
    return o;
}

// A text box of the characters of `text`, each in `colour`, one line.
inline std::unique_ptr<TVecData> TextBox(std::int32_t window, const std::u16string& text, platform::COLORREF colour = 0) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 5;
    o->Lines = std::make_unique<TWordList>();
    auto line = std::make_unique<TLineTextBox>();
    for (char16_t c : text) {
        auto w = std::make_unique<TWordData>();
        w->Char[0] = c;
        w->Color = colour;
        line->Items.push_back(std::move(w));
    }
    o->Lines->AddLine(std::move(line));
    o->Count = std::int32_t(text.size());
    return o;
}

// What the tests compare of an object: its kind, colour, first point,
// characters and children, and where in `list` its path and text links point.
std::string Describe(const TVecData& o, const TVecDataList& list);
std::vector<std::string> Describe(const TVecDataList& list);
