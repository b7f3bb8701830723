#pragma once
// The vector objects drawn onto a container's thumbnail tag, scaled from the
// image rectangle the tag shows as the tag maker scales it.
#include "vector/core/objects/VecData.h"

#include <cstdint>

class TSelvanBitmap;
struct TSelvanRect;

// Draws the objects of `windowNumber` (every object for 0) through the one
// renderer; an 8-bit tag takes the nearest entry of its colour table. With
// `asLines` they are drawn as a line drawing shows them: outlines in black.
void DrawObjectsOnTag(TSelvanBitmap& tag, TVecDataList& objects, std::int32_t windowNumber, const TSelvanRect& from,
                      bool asLines = false);
