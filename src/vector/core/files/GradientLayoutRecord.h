#pragma once
// The stored form of an object's laid-out gradients (objects/GradientLayout.h),
// one for the vector block's records and the clipboard's: a flag byte and
// the fill's layout (a place for each of the gradient's colours, the six
// numbers of its matrix, its focus, its spread), then a flag byte and the
// line's gradient (kind, colour count, colours, layout). Little-endian.
// `Out` and `In` are the byte streams of the two formats.
#include "vector/core/objects/VecData.h"

#include <cmath>
#include <cstdint>

namespace gradientrecord {

template <class Out>
void WriteLayout(Out& out, const TGradientLayout& l, std::size_t colours) {
    for (std::size_t i = 0; i < colours; ++i) out.F64(i < l.Offsets.size() ? l.Offsets[i] : 0.0);
    for (const double m : l.Matrix) out.F64(m);
    out.F64(l.FocusX);
    out.F64(l.FocusY);
    out.I32(l.Spread);
}

// Without colours (a colourless block) both flags are 0.
template <class Out>
void Write(Out& out, const TVecData& o, bool colourless) {
    const bool fill = o.Gradient && o.GradientLayout && !colourless;
    out.U8(fill ? 1 : 0);
    if (fill) WriteLayout(out, *o.GradientLayout, o.GradientColors.size());
    const bool pen = o.PenGradient && !colourless;
    out.U8(pen ? 1 : 0);
    if (!pen) return;
    out.I32(o.PenGradient->Kind);
    out.I32(std::int32_t(o.PenGradient->Colors.size()));
    for (const platform::COLORREF c : o.PenGradient->Colors) out.U32(c);
    WriteLayout(out, o.PenGradient->Layout, o.PenGradient->Colors.size());
}

// Every number finite: a layout of others does not hold together.
template <class In>
bool ReadLayout(In& in, TGradientLayout& l, std::size_t colours) {
    if (!in.Holds(std::int64_t(colours), 8)) return false;
    l.Offsets.resize(colours);
    const auto number = [&](double& d) { return in.F64(d) && std::isfinite(d); };
    for (double& d : l.Offsets)
        if (!number(d)) return false;
    for (double& m : l.Matrix)
        if (!number(m)) return false;
    return number(l.FocusX) && number(l.FocusY) && in.I32(l.Spread);
}

// Every count is checked against the bytes left before anything is made;
// a layout without a gradient to lay out is no record of ours.
template <class In>
bool Read(In& in, TVecData& o) {
    std::uint8_t flag = 0;
    if (!in.U8(flag)) return false;
    if (flag != 0) {
        if (!o.Gradient) return false;
        TGradientLayout layout;
        if (!ReadLayout(in, layout, o.GradientColors.size())) return false;
        o.GradientLayout = std::move(layout);
    }
    if (!in.U8(flag)) return false;
    if (flag == 0) return true;
    TPenGradient pen;
    std::int32_t count = 0;
    if (!(in.I32(pen.Kind) && in.I32(count)) || !in.Holds(count, 4)) return false;
    pen.Colors.resize(std::size_t(count));
    for (platform::COLORREF& c : pen.Colors)
        if (!in.U32(c)) return false;
    if (!ReadLayout(in, pen.Layout, pen.Colors.size())) return false;
    o.PenGradient = std::move(pen);
    return true;
}

// Whether the object or one of its children has a laid-out gradient.
bool HasLaidGradient(const TVecData& o);

} // namespace gradientrecord
