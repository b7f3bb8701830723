#pragma once
// TBaseDirectoryDialog: the style root-folder dialog the style windows share.
// The user picks a folder in the machine's folder tree; OK writes it as
// "RootPath" into the caller's section of Style.ini when it differs from the
// folder given, Default goes back to that folder, Close keeps it.
#include "foundation/core/StringTable.h"

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QTreeView;

class TBaseDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit TBaseDirectoryDialog(QWidget* owner);
    void InitDialog(const QString& section, const QString& folder);
    QString SelectedFolder;

    void spdbtnOKClick();
    void spdbtnDefaultClick();
    void spdbtnCloseClick();
    // Selects a folder in the tree, as a click of the user does.
    void SelectInTree(const QString& folder);

private:
    QString TreeFolder() const;

    TStringTable StringTable;
    QString SectionName, InitialFolder;
    QFileSystemModel* folders_ = nullptr;
    QTreeView* rzshelltreeFolderPath = nullptr;
    QLabel* lbCurrentDirectory = nullptr;
};

// Shows the dialog modally and returns the chosen folder (the given one, or
// the Bin folder when that is empty or missing, unless OK chose another).
QString SelectBaseDirectory(const QString& section, const QString& folder);
