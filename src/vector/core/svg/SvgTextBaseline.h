#pragma once
// Where a plain text (kind 4) stands in an SVG document. SVG's y is the
// baseline, and the renderer stands a text's baseline its font's descent
// above the object's top. Our export writes the baseline and marks each
// plain text so; files of the older export held the object's top as y and
// are known by their Generator comment and texts without the mark.
#include "vector/core/objects/VecData.h"

#include <QByteArray>

// The start of the Generator comment of every document our export writes.
inline constexpr char kSvgGeneratorComment[] = "<!-- Generator: Drapesmith ";
// The attribute our export gives a plain text whose y is its baseline
// (what SVG means anyway, so viewers draw it unchanged).
inline constexpr char kSvgBaselineMark[] = "dominant-baseline";
inline constexpr char kSvgBaselineMarkValue[] = "alphabetic";

// How far a plain text's baseline stands above its object's top, in whole
// dots, for the font as the document gives it (face, size, weight, slant):
// the writer and the reader take the same, so a text reads back where it was.
int SvgBaselineRise(const TLogFontW& font);
// Whether the document comes from our export: its Generator comment stands
// before the root element.
bool IsOurSvgExport(const QByteArray& document);
