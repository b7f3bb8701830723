#pragma once
// A 64-bit FNV-1a hash of bytes, to pin a picture or a region's data made by
// a known seeded run without storing the picture.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

inline std::uint64_t PictureHash(const std::uint8_t* p, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

inline std::uint64_t PictureHash(const QByteArray& bytes) {
    return PictureHash(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}
