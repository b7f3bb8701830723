#pragma once
// Documents that write SVG under a prefix of their own (<svg:svg
// xmlns:svg="http://www.w3.org/2000/svg">, <svg:rect>): the elements of the
// SVG namespace are named as the walk knows them, without the prefix.
#include "vector/core/svg/SvgDom.h"

// Drops, from the names of the elements below `document`, every prefix
// that is bound to the SVG namespace where it is used.
void UnprefixSvgNames(TSvgNode& document);
