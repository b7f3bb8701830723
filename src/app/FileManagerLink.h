#pragma once
// What File > File Manager hands to the file manager window: the bit depth it
// opens designs with, the compress switch, the type filter and the main
// window's callbacks. The file manager window registers a runner; until it
// does, the command says the window is not available yet.
#include <QString>
#include <cstdint>
#include <functional>

struct TFileManagerRequest {
    int BitDepth = 9;            // 9 with no design or an 8-bit one, else the design's depth
    bool Compress = true;        // the main window's file mark is set
    QString Filter;
    bool DesignOpen = false;
    int DesignBits = 0;          // the active design's depth, which the filter follows; 0 none
    // Opens a picked file in a new design window: 0 or the failure's code,
    // and in `refusal` (when given) the reader's own words for a file it refused.
    std::function<std::uint32_t(bool native, const QString& folder, const QString& name, int fileKind,
                                int bitCount, QString* refusal)>
        OnRead;
    // The typed name with the kind's extension when it lacks one.
    std::function<QString(const QString& typedName, int fileKind)> OnFileName;
    // Only while a design is active: save it, merge a file into it.
    std::function<std::uint32_t(const QString& folder, const QString& name, int fileKind, std::uint8_t compression)>
        OnSave;
    std::function<bool(const QString& path, int fileKind)> OnMerge;
    bool SaveEnabled = false;    // the Save and Save As buttons
    bool ForcedRead = false;     // starts in Read whatever the registry's choice
};

// The file-type list of the file manager.
extern const char* const kFileManagerFilter;

using TFileManagerRunner = std::function<void(TFileManagerRequest&)>;
// Set by the file manager window; shows it modally for one request.
void SetFileManagerRunner(TFileManagerRunner runner);
const TFileManagerRunner& FileManagerRunner();

class TMainForm;
// Registers the file manager window as the runner and the main window's merges.
void InstallFileManagerWindow(TMainForm& main);
