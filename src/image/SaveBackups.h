#pragma once
// The backup copies a save makes of the files it is about to replace. The
// copy an earlier save left under the same name is moved aside meanwhile:
// Keep() once the save is done drops it; a save that failed (no Keep) takes
// the new copies away and puts the earlier ones back, so the Backup folder
// stays as it was with the file itself.
#include <QString>
#include <vector>

class TSaveBackups {
public:
    TSaveBackups() = default;
    ~TSaveBackups();
    TSaveBackups(const TSaveBackups&) = delete;
    TSaveBackups& operator=(const TSaveBackups&) = delete;

    // Backs up folder/name (MakeBackupFile); false when no copy was made.
    bool Add(const QString& folder, const QString& name);
    void Keep() { kept_ = true; }

private:
    struct TCopy {
        QString backup, aside;  // the copy, and the earlier one moved aside (empty: there was none)
        bool made = false;
    };
    std::vector<TCopy> copies_;
    bool kept_ = false;
};
