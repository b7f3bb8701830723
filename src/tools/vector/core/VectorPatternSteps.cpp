/*
 * Decides what a click, an entry or a press does while a pattern fill is placed. NextPatternStep
 * leaves the given state alone and returns the next one, along with flags telling the caller which
 * entries to reset and how to rebuild the pattern. With both boxes checked, presses lead through
 * steps 1, 2, 3 and 4, and the press at 4 fills and clears the state.
 */
#include "tools/vector/core/VectorPatternSteps.h"

#include <cmath>
#include <cstdlib>

namespace {

TPatternOutcome BoxClicked(const TPatternStepState& s, bool sizeBox) {
    TPatternOutcome r{s};
    // `s` holds the box as it was before the click; the flip is made in `r`, and the tests below
    // keep reading the old values.
    const bool wasChecked = sizeBox ? s.sizeChecked : s.angleChecked;
    (sizeBox ? r.state.sizeChecked : r.state.angleChecked) = !wasChecked;
    if (sizeBox && !wasChecked) {
        r.state.step = 1, r.angleTo0 = true;
    } else if (sizeBox) {
        // A checked angle box still needs its centre, hence step 2; a click during the angle drag
        // ends that drag and goes to 4.
        r.state.step = s.angleChecked && s.step != 3 ? 2 : 4;
        r.sizesTo100 = true, r.rebuild = TPatternRebuild::Default;
    } else if (!wasChecked) {
        // The size is settled before the angle, so a checked size box leads to step 1 first.
        r.state.step = s.sizeChecked && s.step != 3 ? 1 : 2;
    } else {
        r.state.step = s.sizeChecked ? 1 : 4;
        r.angleTo0 = true, r.rebuild = TPatternRebuild::SizeOnly;
    }
    return r;
}

TPatternOutcome LastValues(const TPatternStepState& s, bool size) {
    TPatternOutcome r{s};
    if (size) {
        r.lastSize = true, r.state.sizeChecked = false;
        if (s.step == 1) r.state.step = s.angleChecked ? 2 : 4;
        else if (s.step == 2) r.state.step = 4;
        // At step 3 the angle is still being dragged, so the step stays and the pattern is made at
        // 0 degrees.
        r.rebuild = s.step == 3 ? TPatternRebuild::SizeOnly : TPatternRebuild::Full;
    } else {
        r.lastAngle = true, r.state.angleChecked = false;
        if (s.step == 2 || s.step == 3) r.state.step = 4;
        r.rebuild = s.step == 1 ? TPatternRebuild::AngleOnly : TPatternRebuild::Full;
    }
    return r;
}

TPatternOutcome Pressed(const TPatternStepState& s) {
    TPatternOutcome r{s};
    switch (s.step) {
    case 1: r.state.step = s.angleChecked ? 2 : 4, r.rebuild = TPatternRebuild::Full; break;
    case 2: r.state.step = 3, r.fixCentre = true; break;
    case 3: r.state.step = 4, r.rebuild = TPatternRebuild::Full; break;
    case 4: r.state = {}, r.fill = true; break;
    default: break;
    }
    return r;
}

} // namespace

TPatternOutcome NextPatternStep(const TPatternStepState& now, TPatternEvent event) {
    TPatternOutcome r{now};
    switch (event) {
    case TPatternEvent::SizeBox: r = BoxClicked(now, true); break;
    case TPatternEvent::AngleBox: r = BoxClicked(now, false); break;
    // Enter in X changes nothing by itself; Enter in Y settles both sizes.
    case TPatternEvent::EnterX: break;
    case TPatternEvent::EnterY:
        r.state.step = now.angleChecked ? 2 : 4, r.state.sizeChecked = false, r.rebuild = TPatternRebuild::Full;
        break;
    case TPatternEvent::EnterAngle:
        r.state.step = 4, r.state.angleChecked = false, r.rebuild = TPatternRebuild::Full;
        break;
    case TPatternEvent::LastSize: r = LastValues(now, true); break;
    case TPatternEvent::LastAngle: r = LastValues(now, false); break;
    case TPatternEvent::Press: r = Pressed(now); break;
    }
    // Without a placing the entries and boxes change, the steps do not.
    if (now.step == 0) r.state.step = 0, r.rebuild = TPatternRebuild::None, r.fill = r.fixCentre = false;
    return r;
}

TPatternPercent PatternDragSize(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                std::int32_t mouseX, std::int32_t mouseY) {
    const auto percent = [](std::int64_t from, std::int64_t to, std::int64_t mouse) {
        // From 100 to 300 with the mouse at 150 this gives 25. The distance has no sign, so 50
        // gives 25 as well.
        return to == from ? 100 : std::int32_t(std::llabs(from - mouse) * 100 / (to - from));
    };
    return {percent(left, right, mouseX), percent(top, bottom, mouseY)};
}

std::int32_t PatternDragAngle(std::int32_t cx, std::int32_t cy, std::int32_t mouseX, std::int32_t mouseY) {
    // Passing x first and y reversed measures from straight up, clockwise: right is 90, left is
    // -90 and becomes 270 below.
    const double a = std::atan2(double(mouseX) - cx, double(cy) - mouseY);
    const double degrees = a * 180 * 0.3183098861837907;
    return std::int32_t(a > 0 ? degrees : degrees + 360);
}
