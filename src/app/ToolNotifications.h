#pragma once
// What the palette hands on between the current tool, the colour palette
// window, the pen manager and the active design: the chosen colour, an edited
// colour, the palette's cursor cell, the colour under the pointer, and the
// design's own modes that the end of a tool leaves.
struct TToolMouse;
class TToolSwitch;

// A colour was chosen in the colour palette window (its index, 0 to 255).
void ChoiceColorToTool(TToolSwitch& tools, int index);
// A colour of the palette was edited: the tool gets the chosen index.
void ColorChangeToTool(TToolSwitch& tools);
// The palette window's cursor cell moved: the tool gets the cursor index.
void CursorIndexChangeToTool(TToolSwitch& tools);
// A middle press, or Shift with the left button: the colour under the pointer
// becomes the colour palette window's choice.
void PickDesignColour(const TToolMouse& mouse, int currentTool);
// Before a tool ends: a guide drag's ruler pointer and a pending canvas
// enlargement of the active design are left.
void LeaveDesignModes();
