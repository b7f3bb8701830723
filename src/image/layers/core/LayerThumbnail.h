#pragma once
// A small picture of a layer for the layer panel: the layer image scaled down
// (nearest pixel, whole rows read), its transparent pixels shown as a light
// chequer.
#include "platform/PixelTypes.h"

#include <QImage>

class TUnionBitmap;

QImage LayerThumbnail(TUnionBitmap& image, TUnionBitmap* mask, const platform::RGBQUAD* colours, int size);
