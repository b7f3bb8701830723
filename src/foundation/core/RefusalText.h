#pragma once
// Texts that tell why a file was not opened, or what of it was left out:
// entries of a section of the language tables, each falling back to its
// English text when the tables lack it.
#include <QString>

// Entry `index` of `section`, else `fallback`.
QString LanguageText(const QString& section, int index, const char* fallback);
// The entry of reason `reason` in a section whose first reasons (up to
// `firstLater`) stand in the entries of their numbers and the later ones
// from entry `laterEntry` on, after the section's other texts.
constexpr int RefusalEntry(int reason, int firstLater, int laterEntry) {
    return reason < firstLater ? reason : laterEntry + reason - firstLater;
}
// Entry 0 of `section` ("... %1 cannot be opened: %2.") with the file's name
// and the reason, entry `reason`.
QString RefusalText(const QString& section, const QString& fileName, const char* message, int reason,
                    const char* reasonText);
