#pragma once
// The palette file manager's work, free of widgets: the list of palette files
// of one folder, the preview palette, the mode, and reading, merging, saving,
// renaming and deleting palette files for the active design.
#include "colour/core/Palette.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TStringTable;

// The active design as the palette file manager sees it. The design windows
// implement it; the manager never owns the palette.
class TPaletteFileHost {
public:
    virtual ~TPaletteFileHost() = default;
    // The design's palette (the one the palette window's grid shows); null when none.
    virtual TPalette* ActivePalette() = 0;
    // Records an undo step of the palette kind over the whole design.
    virtual void SaveUndoStep() = 0;
    // Repaints every window that shows the palette.
    virtual void RefreshAll() = 0;
};

class TPaletteDesign;

// The palette window's active design as the manager's host.
class TDesignPaletteFileHost : public TPaletteFileHost {
public:
    // paletteChanged: repaints the palette window's grid (may be empty).
    TDesignPaletteFileHost(TPaletteDesign* design, std::function<void()> paletteChanged = {});
    TPalette* ActivePalette() override;
    void SaveUndoStep() override;
    void RefreshAll() override;

private:
    TPaletteDesign* design_;
    std::function<void()> paletteChanged_;
};

// The host the design windows register while one of them is active (may be null).
TPaletteFileHost* ActivePaletteHost();
void SetActivePaletteHost(TPaletteFileHost* host);

enum TPalFileMode { pfmRead = 0, pfmMerge = 1, pfmSave = 2, pfmSaveAs = 3, pfmRename = 4, pfmDelete = 5 };

class TPalFileManager {
public:
    // texts: the window's section "PalFileManager" (not owned).
    TPalFileManager(TPaletteFileHost* host, const TStringTable& texts);

    TPaletteFileHost* Host() const { return host_; }
    TPalette& PreviewPalette() { return preview_; }

    // Preview = copy of the design palette; mode Read.
    void Open(const QString& folder);
    const QString& FolderPath() const { return folder_; }
    void SetFolderPath(const QString& folder);

    int Mode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }
    // Status text of a mode.
    QString ModeText(int mode) const;

    // The .fcr files of the folder (extension in any case), by name.
    const QStringList& FileList() const { return files_; }
    void Refresh_FileList();
    void Search_Files(const QString& folder, const QString& mask);
    void Clear_FileList() { files_.clear(); }

    // Single click: preview the file; answers false when it cannot be read.
    bool PreviewFile(const QString& name);

    // Double click on a listed name (empty: nothing selected) in the current mode.
    void DoubleClick(const QString& name, const QString& editText);
    // Enter in the file-name edit. editText may be changed (extension added);
    // selected is the selected list item, empty when none.
    void Apply_FileEdit(QString& editText, const QString& selected);

    // The operations; false when nothing was done.
    bool Read_File(const QString& name);
    bool Merge_File(const QString& name);
    bool Save_File(const QString& selected, const QString& name);
    bool SaveAs_File(QString& editText);
    bool Rename_File(const QString& selected, QString& editText);
    bool Delete_File(const QString& path);

    // Status panel texts of the preview entry under the pointer.
    QString ColorNumberText(int index) const;
    QString CmyText(int index) const;

private:
    QString Text(int index, const QString& fallback) const;
    bool ValidName(const QString& name) const;
    bool WritePalette(const QString& path);
    bool LoadNamed(const QString& name, TPalette& into) const;

    TPaletteFileHost* host_;
    const TStringTable& texts_;
    QString folder_;
    int mode_ = pfmRead;
    QStringList files_;
    TPalette preview_;
};
