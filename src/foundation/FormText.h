#pragma once
// Texts and font of a dialog: entries of its language table, with the form's
// built-in English text when the table lacks one.
#include "foundation/core/StringTable.h"

#include <QString>

class QWidget;

inline QString FormText(const TStringTable& table, int index, const QString& fallback) {
    const QString text = table.GetString(index);
    return text.isEmpty() ? fallback : text;
}

// The application font at the dialogs' size (SetDefaultFont).
void ApplyDefaultFont(QWidget* form);

// A click into the control focuses it and selects all its text (the spin and
// number edits of the dialogs).
void SelectAllOnClick(QWidget* control);
