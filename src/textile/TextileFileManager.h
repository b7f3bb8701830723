#pragma once
// The file manager window the textile windows read and save their files
// through: opened in read state on their one file type, with their callbacks.
#include "files/FileManagerForm.h"

#include <functional>

struct TTextileFileCalls {
    int mode = 0;     // the file manager's caller mode: 1 jacquard, 2 stripes
    QString filter;   // "Description (*.ext)|*.ext"
    std::function<std::uint32_t(const QString& folder, const QString& name)> read;
    std::function<QString(const QString& typed)> fileName;
    // None: the window offers no saving.
    std::function<std::uint32_t(const QString& folder, const QString& name, std::uint8_t compression)> save;
};

inline void RunTextileFileManager(QWidget* owner, const TTextileFileCalls& calls) {
    TFileManagerForm manager(owner);
    manager.CallerKind = calls.mode;
    manager.DesignOpen = true;
    manager.SetFilterList(calls.filter);
    manager.OnRead = [&calls](bool, TFMReadParameter file) { return calls.read(file.Path, file.FileName); };
    manager.OnFileName = [&calls](const QString& typed, int) { return calls.fileName(typed); };
    if (calls.save)
        manager.OnSave = [&calls](const QString& folder, const QString& name, int, std::uint8_t compression) {
            return calls.save(folder, name, compression);
        };
    manager.SetSaveEnabled(bool(calls.save));
    manager.SetFunction(TFileManagerForm::fnRead);
    manager.exec();
}
