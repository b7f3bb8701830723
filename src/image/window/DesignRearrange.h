#pragma once
// The palette rearrangement by colour use run on a design window: the
// rearrangement's view of the window's layers, palette and undo history.
class TMainImageForm;

// Rearranges the window's palette by use; with `withUndo` a step of the
// whole image is recorded first (and dropped again when it fails or the
// palette was in order of use already).
void RearrangeDesign(TMainImageForm& window, bool withUndo);
