#pragma once
// The text payload of our own SVG markup read back into a text box (kind 5):
// fields separated by "|", characters taken by their counts, every count
// checked against what the payload can still hold.
#include "vector/core/objects/VecData.h"

#include <QString>
#include <QStringView>
#include <memory>

// The head of a payload whose face names and characters are escaped: a
// payload with a line break, a tab or a "|" in a face name cannot be written
// as it stands (XML reading turns a line break into a line feed, and the
// fields' separators and the CDATA's end would be read into the text).
// Every other payload is written unescaped under head 101.
constexpr int kEscapedTextPayload = 102;

// Whether a face name or a character's text needs the escaped payload.
bool NeedsTextPayloadEscapes(QStringView text);
// A face name or a character's text as the escaped payload writes it: "\",
// "|", "]", tab, line feed and carriage return as "\" and four hexadecimal
// digits of their code.
QString EscapedTextPayloadField(QStringView text);

// The text box, or null when the payload is damaged. With `charactersFromPayload`
// false (mode 100) the characters are left for the visible text to fill.
std::unique_ptr<TVecData> ReadSvgTextPayload(QStringView payload, std::int32_t windowNumber, bool& charactersFromPayload);
