#pragma once
// Per-user folders: configuration, data and the private temporary folder for
// swap, undo and layer files.
#include <QString>

namespace platform {

class TFile;

// $XDG_CONFIG_HOME, else ~/.config.
QString ConfigHome();
// $XDG_DATA_HOME, else ~/.local/share.
QString DataHome();

// This user's private temporary folder (mode 0700, owned by this user), and
// within it the folder of this process, where swap, undo and layer files go.
// Empty when the folder cannot be made safely.
QString PrivateTempRoot();
QString ProcessTempDir();

// Removes the folders of this user's earlier processes that are gone, with the
// swap, undo and layer files they left. Never touches a running instance's folder.
// Returns the number of folders removed.
int CleanStaleTempDirs();

// Creates a new file that must not exist yet (O_CREAT|O_EXCL, mode 0600).
bool CreateExclusiveFile(const QString& path, TFile& file);

} // namespace platform
