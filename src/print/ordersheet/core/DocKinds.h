#pragma once
// Making elements of a kind with the defaults the readers start from.
#include "print/ordersheet/core/DocElement.h"

#include <initializer_list>
#include <memory>

namespace ordersheet {
// The element of `kind` with its load defaults, or null when the kind is
// not one of `allowed` (an unknown kind has a body no reader can skip).
std::unique_ptr<TSvDocElement> MakeLoadElement(std::int8_t kind, TSvDocObject* parent, TDocRect rect,
                                               std::initializer_list<std::int8_t> allowed);
// An inner element record (kind, rectangle, body) of an input or a chart.
std::unique_ptr<TSvDocElement> ReadInnerElement(TDocReader& in, std::int32_t version, TSvDocObject* parent,
                                                std::initializer_list<std::int8_t> allowed);
bool WriteInnerElement(TDocWriter& out, const TSvDocElement& element);
}
