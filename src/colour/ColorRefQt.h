#pragma once
// A colour word with red in the low byte (the form palettes and libraries keep)
// as a Qt colour for painting.
#include <QColor>
#include <cstdint>

inline QColor FromColorRef(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
