#pragma once
// The starter set of the style windows: garment parts, details,
// illustrations and library styles delivered with the program, put into the
// style folders once, on a fresh install, so each style window has something
// to show. A folder the user already keeps, or one that was given its set
// before (and may have been emptied since), is left alone.
#include <QString>
#include <QStringList>
#include <vector>

namespace stylestarter {

struct TTarget {
    QString name;    // the folder of the set below the delivered starter folder, and its key in the settings
    QString folder;  // where the program keeps that kind of style data
};

// Copies each target's set into its folder when the folder holds no file yet
// and the settings file does not record the target; records every target it
// looked at. Files already there are never replaced. Returns the files written.
QStringList Install(const QString& starterFolder, const std::vector<TTarget>& targets, const QString& settingsFile);

// The program's own sets and folders: the starter folder the program's data
// brings (StyleStarter in the product's Bin folder), the parts, details and
// illustrations below the Bin folder, the bitmap and vector style libraries;
// recorded in Style.ini.
QStringList InstallIntoProgramFolders();

} // namespace stylestarter
