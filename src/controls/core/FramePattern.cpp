/*
 * Fills the picture pixel by pixel from FramePatternWhite, as opaque white or black.
 */
#include "controls/core/FramePattern.h"

QImage MakeFramePattern(int k)
{
    QImage image(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image.setPixel(x, y, FramePatternWhite(k, x, y) ? 0xFFFFFFFFu : 0xFF000000u);
    return image;
}
