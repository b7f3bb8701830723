#pragma once
// The message that tells why a file was not opened: entry 0 of a section of
// the language tables ("... %1 cannot be opened: %2.") with the file's name
// and the reason's entry, each falling back to its English text.
#include <QString>

QString RefusalText(const QString& section, const QString& fileName, const char* message, int reason,
                    const char* reasonText);
