#pragma once
// Counts the palette window's colour backups, of every design (the undo button
// shows only whether the active design has one), and puts stand-in library
// tables in place of the program's, which read the colour folder.
#include "colour/PaletteForm.h"

struct TPaletteFormSeam {
    static int BackupCount(const TPaletteForm& form) { return int(form.ColorBackupList.size()); }
    static void SetLibraryTables(TPaletteForm& form, TLibraryTables* tables) { form.LibraryTables = tables; }
};
