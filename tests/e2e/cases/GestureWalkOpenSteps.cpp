// Changes made within a step a tool holds open, and the saved mark, as the
// walker holds them (walk/WalkSavedMark.cpp): a design reads as saved only
// while it is the one last saved. Each case saves while a tool holds its
// step open and then changes the design within that step (a run drawn on,
// a style put down beside the others or lifted again, a preview drawn
// again, floating objects put down, a preview taken back), or changes what
// no step holds (a layer hidden, two exchanged); the design must read as
// changed, and Ctrl+Z and Ctrl+Y over the open step must not make it read as
// saved again.
//
// The style placement's step: the bitmap styles put down share one step
// until Fix, and only then (walk/WalkToolsWindows.cpp): after Fix the next
// style takes a step of its own, a style chosen in the grid lifts nothing
// the step below holds, and the last drawn style deleted takes the step,
// left without a change, with it.
#include "walk/WalkRunner.h"

#include <string>

namespace {

using namespace walk;

struct TOpenStepCase {
    const char* name;
    const char* tool;
    int depth;
    std::string lines;
    bool large = false;
};

// Two segments of a run, a save, a third segment going on in the run's step.
const std::string kRunGoingOn = R"(
click 10,10
click 40,20
save
click 60,50
undo
redo
)";
void PrintTo(const TOpenStepCase& c, std::ostream* os) { *os << c.name; }

class GestureWalkOpenSteps : public TWalker, public ::testing::WithParamInterface<TOpenStepCase> {};

TEST_P(GestureWalkOpenSteps, LawsHold) {
    const TOpenStepCase& c = GetParam();
    ExpectLawsHold(QLatin1String(c.tool), c.depth, QString::fromStdString(c.lines), c.large ? kLargeDesign : kSmallDesign);
}

const TOpenStepCase kSavedMark[] = {
    {"AStylePutDownBesideASavedOne", "Style", 8, R"(
tool
set StringGrid 7
click 200,150
save
set StringGrid 7
click 500,400
undo
redo
)", true},
    {"AStyleLiftedAfterASave", "Style", 24, R"(
tool
set StringGrid 7
click 200,150
save
click 200,150
)", true},
    // The continuous line type, the first entry past the separate lines.
    {"ALineOfARunGoingOn", "Draw", 8, "tool\npush rzbtnLType 1" + kRunGoingOn},
    {"AStitchOfAChainGoingOn", "Stitch", 24, "tool" + kRunGoingOn},
    {"ATextPreviewDrawnAgain", "Text", 24, R"(
tool
set Edit AB
click 10,30
click 80,30
save
set seHeight 3
)"},
    {"TheTargetOfAColourMarkedBefore", "ColorChange", 8, R"(
tool
click 66,36 middle
save
colour 9
)"},
    {"AMarkedColourTakenBackAtTheEnd", "ColorChange", 8, R"(
tool
press 447,475 middle shift
save
end
)", true},
    {"CopiedObjectsPutDown", "VectorMoveCopy", 24, R"(
tool sbObjectEdit
drag 0,0 95,71
tool
push btCopy ok 376878
save
press 94,388 shift
undo
redo
)", true},
    {"ALayerHidden", "Fill", 24, R"(
tool
layer 1 hidden
)"},
    {"TwoLayersExchanged", "FreePen", 24, R"(
tool
layer new
layer new
save
layer 2 swap 3
)"},
};

INSTANTIATE_TEST_SUITE_P(SavedMark, GestureWalkOpenSteps, ::testing::ValuesIn(kSavedMark),
                         [](const auto& info) { return std::string(info.param.name); });

const TOpenStepCase kStylePlacement[] = {

    // After Fix the style lifted is the one put down since: the fixed one stays.
    {"AStyleAfterFixIsLiftedAlone", "Style", 8, R"(
tool
set StringGrid 7
click 200,150
push rztbFixStyle
set StringGrid 7
click 500,400
click 500,400
)", true},
    // Chosen while another floats, a style takes its place; with none drawn
    // since Fix there is nothing to take off the design.
    {"AStyleChosenOverAFloatingOneAfterFix", "Style", 8, R"(
tool
set StringGrid 7
click 200,150
push rztbFixStyle
set StringGrid 7
set StringGrid 7
)", true},
    {"TheLastStyleDeletedTakesItsStep", "Style", 8, R"(
tool
set StringGrid 7
click 200,150
push rztbDeleteStyle
click 200,150
set StringGrid 7
click 500,400
undo
undo
)", true},
};

INSTANTIATE_TEST_SUITE_P(StylePlacement, GestureWalkOpenSteps, ::testing::ValuesIn(kStylePlacement),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
