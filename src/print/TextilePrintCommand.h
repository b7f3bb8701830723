#pragma once
// File > Print of a design: the textile print dialog, then the sheet it
// describes (design in repeat, with its legend, the legend alone or the
// mosaic, the grid over it) through the page composer to the printer.
#include "print/TPrintForm.h"
#include "print/core/TextileSheet.h"

#include <QString>

class QPrinter;
class QWidget;
class TMainImageForm;
class TUnionBitmap;

// The design window's grid as the print draws it (the full view's settings).
TPrintGridSettings DesignGridSettings();

// Prints the design `bitmap` of `window` (null: a design without a window,
// so no selection, colour names or vector layer) at `dpi`; `fileName` names
// the job ("Drapesmith - " + it). False after a failure, which has been
// logged and shown; true when printed or when the user cancelled.
bool TextilePrintCommand(QWidget* owner, TUnionBitmap& bitmap, TMainImageForm* window, const QString& fileName, int dpi,
                         QPrinter& printer);

// Replaceable for tests: shows the dialog modally; true for OK.
std::function<bool(TTPrintForm& dialog)>& TextilePrintDialogRunner();
