/*
 * Builds tool descriptors from a fixed table and supplies a host whose calls have no effect, so a
 * tool switch can run in a test without windows. A test passes a tool number and its own maker to
 * FakeToolDescriptor, which puts the matching row's values around that maker. TNullToolHost takes
 * the host's side of the switch: its void calls do nothing and its queries give fixed answers,
 * except the undo position, which a test may set.
 */
#pragma once
// For tests that run fake tools under the palette's real numbers: each
// number's descriptor as the palette's start table lays it out, and a tool
// host that does nothing.
#include "shell/core/ToolSwitch.h"

#include <initializer_list>
#include <utility>

namespace testsupport {

inline TToolDescriptor FakeToolDescriptor(int number, TToolMaker maker) {
    struct TRow {
        int number;
        const char* name;
        const char* button;
        TToolStart start;
        TToolInit init;
        int shownFlag, width, height;
        const char* hotKey;  // category and name in "MainMenu"
    };
    constexpr auto S = TToolStart::Standard, H = TToolStart::Short, O = TToolStart::Other;
    constexpr auto B = TToolInit::BeforeShow, A = TToolInit::AfterShow;
    // Numbers must stay unique, because the loop below does not stop at a match and a later
    // duplicate would overwrite an earlier row. Buttons and flags may repeat: 5 and 6 share both.
    static const TRow rows[] = {
        {1, "WorkArea", "sbWindow", S, B, sfSelection, 0, 0, "WorkArea"},
        {2, "MoveCopy", "sbMoveCopy", S, B, sfMoveCopy, 0, 0, "MoveCopy"},
        {3, "ColorChange", "sbColorChange", S, B, sfColorChange, 0, 0, "ColorChange"},
        {4, "Clear", "sbClear", S, B, sfClear, 0, 0, "Clear"},
        {5, "ColorGrouping", "sbGrouping", S, B, sfGrouping, 0, 0, "ColorGrouping"},
        {6, "GroupingWorkshop", "sbGrouping", O, B, sfGrouping, 0, 0, nullptr},
        {7, "AutoRepeat", "sbAutoRepeat", S, B, sfRepeat, 0, 0, "AutoRepeat"},
        {8, "ManualRepeat", "sbManualRepeat", S, B, sfRepeat, 210, 190, "ManualRepeat"},
        {9, "Draw", "sbDraw", S, B, sfDraw, 0, 0, "Draw"},
        {10, "Proportion", "sbRepro", S, B, sfRepro, 0, 0, "Proportion"},
        {11, "Fill", "sbFill", S, B, sfFill, 0, 0, "Fill"},
        {14, "Style", "sbStyle", H, B, -1, 0, 0, nullptr},
        {15, "Stripe", "sbStripe", H, B, -1, 0, 0, "Stripe"},
        {18, "Text", "sbText", S, A, sfText, 0, 185, "Text"},
        {23, "Undo", "sbUndo", S, B, sfUndo, 0, 0, nullptr},
        {26, "3DMapping", "sb3D", S, B, sf3D, 0, 0, nullptr},
        {31, "Vector", "sbVector", S, A, -1, 0, 0, "Vector"},
        {32, "FreeTransform", nullptr, O, B, -1, 0, 0, nullptr},
        {36, "StyleCombo", "sbCombo", O, B, -1, 0, 0, nullptr},
    };
    TToolDescriptor tool;
    // Number and maker are set before the lookup, so a number without a row, such as 12, still
    // comes back with both.
    tool.number = TToolNumber(number);
    tool.maker = std::move(maker);
    for (const TRow& row : rows)
        if (row.number == number) {
            // For number 18 this gives "Text" with AfterShow, width 0 and height 185.
            tool.name = row.name;
            tool.button = row.button;
            tool.start = row.start;
            tool.init = row.init;
            tool.shownFlag = row.shownFlag;
            tool.width = row.width;
            tool.height = row.height;
            tool.hotKeyCategory = tool.hotKeyName = row.hotKey;
        }
    return tool;
}

// A host for a tool switch whose starts and ends need no windows.
struct TNullToolHost : IToolHost {
    void ShowPalette() override {}
    void RestorePaletteWidth() override {}
    void SetButtonDown(const char*, bool) override {}
    void ToolRegistered(const TToolDescriptor&) override {}
    void PrepareWindow(ITool&, const TToolDescriptor&) override {}
    void PlaceWindow(ITool&, const TToolDescriptor&, bool) override {}
    void AttachPopup(const TToolDescriptor&) override {}
    void DetachPopup() override {}
    void BeforeExit() override {}
    void AfterExit() override {}
    void PenChange() override {}
    void NotAvailable(int) override {}
    void PostExit() override {}
    int ActiveBitsPerPixel() const override { return 8; }
    int UndoPosition() const override { return undoPosition; }
    // Public and writable, so a test can change what UndoPosition() reports between calls.
    int undoPosition = -1;
    void SetMainMenusEnabled(bool) override {}
    void PickColour(const TToolMouse&) override {}
    void UpdateItem() override {}
    void ClearWindowIn() override {}
    bool ActiveIsN3D() const override { return false; }
    // Answers true for each phase, independently of ActiveIsN3D(), which stays false.
    bool N3DManagerMouse(TMousePhase, const TToolMouse&) override { return true; }
    void N3DManagerPenKey() override {}
};

} // namespace testsupport
