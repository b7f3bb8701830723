#pragma once
// What of one text an SVG document of ours holds: its first
// svglimits::kMaxTextChars characters (code points, line breaks among them),
// all the import reads back of one text. The export writes a longer text cut
// there, which the save asks about first, so that the document holds what
// our open reads again.
#include "vector/core/objects/VecData.h"

#include <QStringView>
#include <memory>

// The UTF-16 units of the first kMaxTextChars characters of `text` (a
// surrogate pair is one character).
qsizetype SvgTextKeptUnits(QStringView text);
// Whether the export cuts a plain text or a text box: it holds more characters than that.
bool SvgCutsText(const TVecData& text);
// A copy of a text box cut after its first kMaxTextChars characters, its
// caret and selection within them; null when the box holds no more. Throws
// std::bad_alloc when memory runs out (the export's guard takes it).
std::unique_ptr<TVecData> SvgTextBoxCut(const TVecData& box);
