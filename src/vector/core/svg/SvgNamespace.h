#pragma once
// Documents that write SVG under a prefix of their own (<svg:svg
// xmlns:svg="http://www.w3.org/2000/svg">, <svg:rect>): the elements of the
// SVG namespace are named as the walk knows them, without the prefix; an
// element of another namespace (under a default namespace of its own) is
// named so that the walk draws nothing of it.
#include "vector/core/svg/SvgDom.h"

// Drops, from the names of the elements below `document`, every prefix
// that is bound to the SVG namespace where it is used; puts the namespace
// before the name ("{uri}rect") of an element without a prefix under a
// default namespace other than SVG's.
void UnprefixSvgNames(TSvgNode& document);
