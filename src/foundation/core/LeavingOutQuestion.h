#pragma once
// The one question of a save into a kind of file that cannot hold all of
// what is saved: asked before anything is written, naming the file and what
// it leaves out.
#include <QString>
#include <QStringList>

// Asks `question` (its %1 the file's name, %2 what is left out, joined by
// commas) with OK and Cancel; true when the user saves all the same. Enter
// takes OK, as the question offers the save, or Cancel with `enterCancels`.
bool LeavingOutAgreed(const QString& question, const QString& fileName, const QStringList& leftOut,
                      bool enterCancels = false);
