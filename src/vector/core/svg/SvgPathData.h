#pragma once
// SVG path data ("d") and point lists read into a path sink: every command
// of the SVG grammar (M, L, H, V, C, S, Q, T, A, Z, absolute and relative,
// implicit repeats), arcs as cubic segments. Numbers read as SvgNumber reads them.
#include "vector/core/geometry/PathSink.h"

#include <QString>
#include <QStringView>
#include <vector>

// Emits the path data into `sink`. SVG's error rule: the path is drawn up to
// the first error. False when there was an error.
bool ReadSvgPathData(QStringView d, TPathSink& sink);
// The numbers of a list such as "points" or "stroke-dasharray" (blanks and
// commas between them); reading stops at the first text that is no number.
std::vector<double> ReadSvgNumberList(QStringView text);
