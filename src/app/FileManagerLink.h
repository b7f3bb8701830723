#pragma once
// What File > File Manager hands to the file manager window: the bit depth it
// opens designs with, the compress switch, the type filter and the main
// window's callbacks. The file manager window registers a runner; until it
// does, the command says the window is not available yet.
#include <QString>
#include <functional>

struct TFileManagerRequest {
    int BitDepth = 9;            // 9 with no design or an 8-bit one, else the design's depth
    bool Compress = true;        // the main window's file mark is set
    QString Filter;
    // Opens a picked file in a new design window.
    std::function<bool(const QString& folder, const QString& name, int fileKind)> OnRead;
    std::function<int(const QString& fileName)> FileKindByExtension;
    // Only while a design is active: save it, merge a file into it.
    std::function<void()> OnSave;
    std::function<bool(const QString& folder, const QString& name, int fileKind)> OnMerge;
    bool SaveEnabled = false;    // the Save and Save As buttons
};

// The file-type list of the file manager.
extern const char* const kFileManagerFilter;

using TFileManagerRunner = std::function<void(TFileManagerRequest&)>;
// Set by the file manager window; shows it modally for one request.
void SetFileManagerRunner(TFileManagerRunner runner);
const TFileManagerRunner& FileManagerRunner();
