#pragma once
// The text payload of our own SVG markup read back into a text box (kind 5):
// fields separated by "|", characters taken by their counts, every count
// checked against what the payload can still hold.
#include "vector/core/objects/VecData.h"

#include <QStringView>
#include <memory>

// The text box, or null when the payload is damaged. With `charactersFromPayload`
// false (mode 100) the characters are left for the visible text to fill.
std::unique_ptr<TVecData> ReadSvgTextPayload(QStringView payload, std::int32_t windowNumber, bool& charactersFromPayload);
