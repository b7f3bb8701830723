#pragma once
// Photoshop files built byte by byte for the picture reader's tests.
#include "support/TestSupport.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

// An uncompressed 2 x 1 Photoshop file: mode, depth, channel planes (each
// row's bytes as stored) and the 16.16 resolution.
inline QByteArray RawPsd(std::uint16_t mode, std::uint16_t depth, const std::vector<QByteArray>& planes,
                         std::uint32_t fixedResolution = 72u << 16) {
    testsupport::TBytes psd;
    auto be16 = [&](std::uint32_t v) { psd.bytes({std::uint8_t(v >> 8), std::uint8_t(v)}); };
    auto be32 = [&](std::uint32_t v) { be16(v >> 16); be16(v & 0xFFFF); };
    psd.ascii("8BPS");
    be16(1);
    psd.fill(0, 6);
    be16(std::uint32_t(planes.size()));
    be32(1);  // height
    be32(2);  // width
    be16(depth);
    be16(mode);
    be32(mode == 8 ? 4 : 0);  // length of the duotone settings block; the pixels do not use it
    if (mode == 8) psd.fill(0, 4);
    be32(28);
    psd.ascii("8BIM");
    be16(0x03ED);
    be16(0);
    be32(16);
    for (int axis = 0; axis < 2; ++axis) {
        be32(fixedResolution);
        be16(1);
        be16(1);
    }
    be32(0);  // layers
    be16(0);  // raw
    for (const QByteArray& p : planes) psd.raw(p);
    return psd.data;
}
