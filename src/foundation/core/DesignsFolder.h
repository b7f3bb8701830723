#pragma once
// The folders a designer works in, where the program's folder windows start
// and their trees are shown from.
#include <QString>
#include <QStringList>

// The designs' folder: the last folder a design was opened from or saved
// into, or the file manager worked in (Main.ini), else the registry's open
// folder, else the home folder; the first of them that exists.
QString DesignsFolder();
// Keeps `folder` as the designs' folder: a design was opened from it or saved into it.
void KeepDesignsFolder(const QString& folder);

// The designer's folders: the home folder, the data root and the designs'
// folder, those that exist, each once.
QStringList DesignerFolders();
