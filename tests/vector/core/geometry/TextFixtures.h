#pragma once
// Text boxes of hand-made characters: every advance, gap and line height
// given, so layout positions can be computed by hand.
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/objects/VecData.h"

#include <memory>
#include <string>

namespace texttest {

// One record: `advance` wide at gap 1, in a 20-pixel face of the test font.
inline std::unique_ptr<TWordData> Char(char16_t c, int advance = 10, float charGap = 1.0f, float lineGap = 1.0f) {
    auto w = std::make_unique<TWordData>();
    w->Char[0] = c;
    w->Advance = advance;
    w->Width = advance * 5 / 4;
    w->HeightPx = 20;
    w->CharGap = charGap;
    w->LineGap = lineGap;
    w->Font.lfHeight = -20;
    w->Font.lfWeight = 400;
    const char16_t face[] = u"DejaVu Sans";
    for (int i = 0; face[i]; ++i) w->Font.lfFaceName[i] = face[i];
    return w;
}

// A box at (left, base) whose lines break at '\r' (13); every line `height` high.
inline std::unique_ptr<TVecData> Box(const std::u16string& text, int left = 10, int base = 50, int height = 20,
                                     int advance = 10) {
    auto o = std::make_unique<TVecData>(1);
    o->Kind = 5;
    o->Lines = std::make_unique<TWordList>();
    o->BoxLeft = left;
    o->BoxTop = base;
    auto line = std::make_unique<TLineTextBox>();
    line->Height = height;
    for (char16_t c : text) {
        line->Items.push_back(Char(c, advance));
        if (c == 13) {
            o->Lines->AddLine(std::move(line));
            line = std::make_unique<TLineTextBox>();
            line->Height = height;
        }
    }
    o->Lines->AddLine(std::move(line));
    o->Count = o->Lines->GetCharCount();
    o->Bounds = {left, base - height, left + 1, base - height + 1};
    o->PointFlags.assign(1, 0);
    FitTextBoxBounds(*o);
    MakeTextBoxPointList(*o);
    return o;
}

// A straight path from (x0, y0) to (x1, y1) as one cubic, its handles on the line.
inline std::unique_ptr<TVecData> Line(double x0, double y0, double x1, double y1) {
    auto o = std::make_unique<TVecData>(1);
    o->Kind = 1;
    o->Count = 1;
    const double dx = (x1 - x0) / 3, dy = (y1 - y0) / 3;
    o->Points = {{x0, y0}, {x0 + dx, y0 + dy}, {x0 + 2 * dx, y0 + 2 * dy}, {x1, y1}};
    o->PointFlags.assign(1, 0);
    o->CalcBoundRect();
    return o;
}

} // namespace texttest
