#pragma once
// How a design file that could not be opened is told, wherever the opening
// was asked for (File > Open, the file manager, the 3D tool's File item): a
// kind this version does not open says so, a reader that gave its own words
// for the refusal shows them, and any other failure shows its code's text
// with the file's path.
#include <QString>
#include <cstdint>

void ShowDesignReadFailure(std::uint32_t code, const QString& folder, const QString& name,
                           const QString& refusal = QString());
