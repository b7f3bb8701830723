// The vector tool window's control state as one table: for a tool and a
// selection, the panel shown, the tool it ends on and the controls enabled;
// and the box a shape tool makes of its two presses.
#include "tools/vector/core/VectorShapeBox.h"
#include "tools/vector/core/VectorToolCodes.h"

#include <gtest/gtest.h>

namespace {

// The code, selected and text fields are the input of a row and the rest is what it must give. A
// row's controls name just those it checks, so an empty list leaves the panel and the tool as its
// only checks.
struct TStateCase {
    int code;
    int selected;
    bool text;
    TVectorPanel panel;
    int toolAfter;
    std::vector<std::pair<std::string, bool>> controls;
};

TEST(VectorControlState, FollowsTheToolAndTheSelection) {
    using P = TVectorPanel;
    // The two vtColor rows differ in the text flag alone: with two objects the tool falls back to
    // vtObjectEdit both times, but EditPenComboBox turns from enabled to disabled once text is
    // selected.
    const TStateCase cases[] = {
        {vtLine, 0, false, P::Draw, vtLine, {{"eData2", true}, {"sbColor", false}, {"sbCutting", false}}},
        {vtCurve, 0, false, P::Draw, vtCurve, {{"eData2", false}, {"lbData2", false}}},
        {vtSquare, 0, false, P::Draw, vtSquare, {{"eData2", false}}},
        {vtRectangle, 1, false, P::Draw, vtRectangle, {{"eData2", true}, {"sbColor", true}}},
        {vtCircle, 0, false, P::Draw, vtCircle, {{"eData2", false}}},
        {vtEllipse, 0, false, P::Draw, vtEllipse, {{"eData2", true}}},
        {vtText, 0, false, P::NewText, vtText, {}},
        // Object tools with one object keep their tool; with none or several
        // they come back to object edit.
        {vtRotation, 1, false, P::Edit, vtRotation, {{"sbRotation", true}, {"EditPenComboBox", true}}},
        {vtRotation, 0, false, P::Edit, vtObjectEdit, {{"sbRotation", false}, {"PopupGroup", false}}},
        {vtColor, 2, false, P::Edit, vtObjectEdit, {{"sbColor", true}, {"EditPenComboBox", true}}},
        {vtColor, 2, true, P::Edit, vtObjectEdit, {{"EditPenComboBox", false}, {"sbFill", false}, {"sbRatio", false}}},
        // The move-copy tool keeps its own panel while it stays chosen.
        {vtMoveCopy, 1, false, P::MoveCopy, vtMoveCopy, {}},
        {vtMoveCopy, 0, false, P::Edit, vtObjectEdit, {}},
        {vtUndoRedo, 0, false, P::UndoRedo, vtUndoRedo, {}},
        {vtKnife, 1, false, P::None, vtKnife, {{"sbKnife", true}}},
        {vtLasso, 0, false, P::None, vtLasso, {{"sbKnife", false}}},
    };
    for (const TStateCase& c : cases) {
        // The assertions below share their source lines between all rows, so the trace is what
        // tells which tool and count failed.
        SCOPED_TRACE(testing::Message() << "tool " << c.code << ", " << c.selected << " selected");
        TVectorSelection sel;
        sel.selectedCount = c.selected;
        sel.textSelected = c.text;
        const TVectorControlState s = VectorControlState(c.code, sel);
        EXPECT_EQ(s.panel, c.panel);
        EXPECT_EQ(s.toolCode, c.toolAfter);
        for (const auto& [name, on] : c.controls) {
            // Being listed is checked apart from being enabled. A row that expects false therefore
            // cannot pass on a control the state does not list at all.
            EXPECT_TRUE(s.Listed(name)) << name;
            EXPECT_EQ(s.Enabled(name), on) << name;
        }
    }
}

TEST(VectorControlState, UndoRedoPatternFillAndTextFollowTheirOwnConditions) {
    TVectorSelection sel;
    sel.selectedCount = 1;
    sel.canUndo = true;
    TVectorControlState s = VectorControlState(vtObjectEdit, sel);
    EXPECT_TRUE(s.Enabled("btUndo"));
    EXPECT_FALSE(s.Enabled("btRedo"));
    EXPECT_FALSE(s.Enabled("sbPatternFill"));  // no part of the design selected
    sel.workAreaMask = true;
    EXPECT_TRUE(VectorControlState(vtObjectEdit, sel).Enabled("sbPatternFill"));
    // workAreaMask is still set from the step before, so the mirror alone must turn sbPatternFill
    // off again. The state is computed anew after the change, as s holds the answer for the
    // earlier selection.
    sel.mirrorActive = true;
    s = VectorControlState(vtObjectEdit, sel);
    EXPECT_FALSE(s.Enabled("sbPatternFill"));
    EXPECT_FALSE(s.Enabled("sbNewTextEdit"));
    EXPECT_FALSE(s.Enabled("PopupMakeGroup"));
    EXPECT_FALSE(s.Enabled("PopupSelectGroup"));
    // The reset drops the undo, mask and mirror flags, so PopupLock has to be enabled by
    // lockedObjects without a selected count being set.
    sel = {};
    sel.lockedObjects = true;
    EXPECT_TRUE(VectorControlState(vtObjectEdit, sel).Enabled("PopupLock"));
}

// The spray panel's tools work on any selection, several objects included:
// they keep their code and the spray panel.
TEST(VectorToolCodes, TheSprayToolsKeepTheirPanelWhateverIsSelected) {
    for (const int code : {int(vtSprayOutline), int(vtSprayImage), int(vtMotifSpray)})
        for (const int selected : {0, 1, 3}) {
            // The counts 0 and 3 matter most here, since none or several objects are what send the
            // object tools back to vtObjectEdit.
            TVectorSelection sel;
            sel.selectedCount = selected;
            const TVectorControlState s = VectorControlState(code, sel);
            EXPECT_EQ(s.toolCode, code) << code << " " << selected;
            EXPECT_EQ(s.panel, TVectorPanel::Spray) << code << " " << selected;
        }
    // The counter-check: vtRotation with two objects does fall back, so the loop above cannot pass
    // merely because every tool keeps its code.
    TVectorSelection two;
    two.selectedCount = 2;
    EXPECT_EQ(VectorControlState(vtRotation, two).toolCode, vtObjectEdit);
}

TEST(VectorToolCodes, GroupsAndPanels) {
    // The last row of the table holds codes outside the three groups, which must give group 0.
    const std::pair<int, int> groups[] = {{vtLine, 1},      {vtFreeDraw, 1},  {vtPathColor, 1}, {vtObjectEdit, 2},
                                          {vtVectorRepeat, 2}, {vtDirectSelect, 3}, {vtLasso, 3},   {vtUndoRedo, 3},
                                          {0, 0},           {43, 0},          {57, 0}};
    for (const auto& [code, group] : groups) EXPECT_EQ(VectorToolGroup(code), group) << code;
    EXPECT_EQ(VectorToolPanel(vtPathColor), TVectorPanel::Keep);
    // VectorControlState reports the Spray panel for this same tool, so Keep is not what the
    // control state finally shows for it.
    EXPECT_EQ(VectorToolPanel(vtSprayImage), TVectorPanel::Keep);
    EXPECT_EQ(VectorToolPanel(vtFill), TVectorPanel::Pattern);
    EXPECT_STREQ(VectorPanelName(TVectorPanel::Cutting), "CuttingPanel");
}

TEST(VectorShapeBox, TwoPressesMakeTheBoxOfEachShape) {
    struct TCase {
        int code;
        QPoint a, p;
        QRect box;
    };
    // The points a and p are the first and second press. For the circle a is the centre and the
    // distance to p the radius: offsets 3 and 4 give 5, so 95 to 105. The ellipse also has its
    // centre at a, with half axes 30 and 15. The squares take the shorter offset, 20 and then 10,
    // on the side where p lies. A QRect made of two points includes both corners.
    const TCase cases[] = {
        {vtRectangle, {110, 70}, {10, 20}, QRect(QPoint(10, 20), QPoint(110, 70))},
        {vtSquare, {10, 10}, {40, 30}, QRect(QPoint(10, 10), QPoint(30, 30))},   // the shorter side
        {vtSquare, {50, 50}, {10, 40}, QRect(QPoint(40, 40), QPoint(50, 50))},   // towards the top left
        {vtCircle, {100, 100}, {103, 104}, QRect(QPoint(95, 95), QPoint(105, 105))},
        {vtEllipse, {80, 130}, {110, 145}, QRect(QPoint(50, 115), QPoint(110, 145))},
    };
    for (const TCase& c : cases) EXPECT_EQ(VectorShapeBox(c.code, c.a, c.p), c.box) << c.code;
}

} // namespace
