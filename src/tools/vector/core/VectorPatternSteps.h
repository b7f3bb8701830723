#pragma once
// The steps of placing a pattern fill: 1 the size is dragged, 2 waiting for
// the centre of the angle drag, 3 the angle is dragged, 4 the pattern follows
// the mouse until a click drops it into the objects; 0 no placing. The
// check boxes "Pattern Size" and "Pattern Angle", Enter in the entries, the
// two "last value" buttons and the presses move between the steps.
#include <cstdint>

enum class TPatternEvent {
    SizeBox,     // a click on "Pattern Size" (before the box changes)
    AngleBox,    // a click on "Pattern Angle"
    EnterX,      // Enter in the X entry
    EnterY,      // Enter in the Y entry
    EnterAngle,  // Enter in the angle entry
    LastSize,    // the last fill's size again
    LastAngle,   // the last fill's angle again
    Press,       // a press on the design
};

// With which values the pattern is made again.
enum class TPatternRebuild {
    None,
    Default,    // 100 %, 100 %, 0 degrees
    SizeOnly,   // the entries' sizes, 0 degrees
    AngleOnly,  // 100 %, 100 %, the entry's angle
    Full,       // the three entries
};

struct TPatternStepState {
    std::int32_t step = 0;
    bool sizeChecked = false, angleChecked = false;
};

struct TPatternOutcome {
    TPatternStepState state;
    TPatternRebuild rebuild = TPatternRebuild::None;
    bool sizesTo100 = false, angleTo0 = false;  // entries reset
    bool lastSize = false, lastAngle = false;   // entries take the last fill's values
    bool fill = false;                          // the press drops the pattern into the objects
    bool fixCentre = false;                     // the press is the centre of the angle drag
};

TPatternOutcome NextPatternStep(const TPatternStepState& now, TPatternEvent event);

// The size drag: the pointer's distance from the captured area's top-left
// in percent of its width and height (an empty side gives 100).
struct TPatternPercent {
    std::int32_t x = 100, y = 100;
};
TPatternPercent PatternDragSize(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                std::int32_t mouseX, std::int32_t mouseY);
// The angle drag about (cx, cy): degrees from straight up, clockwise on the
// screen, 1 to 360 (straight up is 360).
std::int32_t PatternDragAngle(std::int32_t cx, std::int32_t cy, std::int32_t mouseX, std::int32_t mouseY);
