#pragma once
// Binary DXF: the same groups as a text drawing, each code in one byte
// (release 12, 255 announcing a two-byte code) or two, each value in the
// binary form its code's range gives. The reader takes it as the text it
// stands for.
#include "vector/core/dxf/DxfReader.h"

#include <QByteArray>

namespace dxf {

// Whether the bytes begin with the binary form's sentinel.
bool IsBinaryDxf(const QByteArray& bytes);
// The text form of a binary drawing: a code line and a value line per
// group, reals in their shortest exact form, binary chunks in hexadecimal.
// False, with `why`, when a group is cut off or the text would be larger
// than the reader holds.
bool BinaryDxfAsText(const QByteArray& bytes, QByteArray& text, TDxfRefusal* why);

} // namespace dxf
