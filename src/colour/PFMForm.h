#pragma once
// The palette file manager window: browses a folder for palette files,
// previews a clicked file and reads, merges, saves, renames and deletes palette
// files for the active design. A toolbar chooses the mode; a double click on a
// file or Enter in the file-name edit carries it out.
#include "colour/PalFileManager.h"
#include "foundation/core/StringTable.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QStatusBar;
class QToolBar;
class QToolButton;
class QTreeView;
class TDIB256Palette;

class TPFMForm : public QDialog {
    Q_OBJECT
public:
    // host: the palette to work on; null takes the palette window's (made when
    // it does not exist yet).
    explicit TPFMForm(QWidget* owner, TPaletteFileHost* host = ActivePaletteHost());
    ~TPFMForm() override;

    TPalFileManager& Manager() { return manager_; }
    QString StatusText(int panel) const;
    // Shows the listed files of another folder, as a pick in the folder tree does.
    void SelectFolder(const QString& folder);

public slots:
    void FormShow();
    void rztbReadClick();
    void rztbMergeClick();
    void rztbSaveClick();
    void rztbSaveAsClick();
    void rztbDeleteClick();
    void rztbRenameClick();
    void rztbExitClick();
    void PFMDirectoryShellTreeChange();
    void ListBoxClick();
    void ListBoxDblClick();
    void FileEditKeyDown(int key);
    void ReviewPaletteMouseMove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void BuildLayout();
    void SetMode(int mode);
    void BackToRead();
    void Refresh_FileList();
    QString SelectedName() const;
    QString TreePath() const;
    void ShowFolderPath();

    TStringTable StringTable;
    TPalFileManager manager_;

    QToolBar* RzToolbar1 = nullptr;
    QButtonGroup* ModeGroup = nullptr;
    QToolButton* rztbRead = nullptr;
    QToolButton* rztbMerge = nullptr;
    QToolButton* rztbSave = nullptr;
    QToolButton* rztbSaveAs = nullptr;
    QToolButton* rztbDelete = nullptr;
    QToolButton* rztbRename = nullptr;
    QToolButton* rztbExit = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* RzShellCombo = nullptr;
    QLineEdit* FileEdit = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* dirLabel = nullptr;
    QFileSystemModel* FolderModel = nullptr;
    QTreeView* PFMDirectoryShellTree = nullptr;
    TDIB256Palette* ReviewPalette = nullptr;
    QListWidget* ListBox = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusPanels[3] = {};
};
