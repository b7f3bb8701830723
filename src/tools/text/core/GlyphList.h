#pragma once
// The glyph records of the typed text. A fresh list has one unrendered,
// uncoloured record per character; the list a preview builds after a change
// takes over the rendered bitmaps of the unchanged text in front of the
// caret and of the unchanged tail, so only the glyphs between are rendered
// again.
#include "tools/text/core/TextGlyph.h"

TGlyphList FreshGlyphList(const QString& text);
// `old` is the list of the previous preview; its records lose the bitmaps
// moved into the result. `oldCaret` and `caret` are the caret before and
// after the change.
TGlyphList ReuseGlyphList(const QString& text, TGlyphList& old, int oldCaret, int caret);
