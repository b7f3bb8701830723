/*
 * Lets the user pick a root folder in a tree and hands it back through SelectedFolder. InitDialog
 * must run before the dialog is shown, since it sets the settings section, the starting folder and
 * the answer given if nothing is confirmed. Only OK replaces that answer with the tree's folder
 * and writes it to Style.ini; Default and Close return to the starting folder. SelectBaseDirectory
 * runs these steps in order.
 */
#include "style/RootFolderDialog.h"
#include "foundation/FolderTreeView.h"

#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "platform/IniFile.h"
#include "foundation/FolderModelWatch.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TBaseDirectoryDialog::TBaseDirectoryDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("BaseDirectoryDialog"));
    // With no BinDir set the texts come from the shipped data, and with no language set they are
    // the English ones.
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName,
                            QStringLiteral("BaseDirectoryDialog"));
    setWindowTitle(StringTable.GetString(0).isEmpty() ? QStringLiteral("Style Root Folder") : StringTable.GetString(0));
    folders_ = new QFileSystemModel(this);
    WatchFoldersWhileShown(*folders_, *this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    rzshelltreeFolderPath = new QTreeView(this);
    rzshelltreeFolderPath->setObjectName(QStringLiteral("rzshelltreeFolderPath"));
    rzshelltreeFolderPath->setModel(folders_);
    // Column 0 holds the folder names; the model's other columns are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column)
        rzshelltreeFolderPath->hideColumn(column);
    rzshelltreeFolderPath->header()->hide();
    rzshelltreeFolderPath->setMinimumSize(477, 150);
    lbCurrentDirectory = new QLabel(this);
    lbCurrentDirectory->setObjectName(QStringLiteral("lbCurrentDirectory"));
    lbCurrentDirectory->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* text, int hint) {
        auto* b = new QPushButton(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        // Without this, a focused button in a dialog would become the default one, and Enter could
        // press Default or Close instead of OK.
        b->setAutoDefault(false);
        b->setToolTip(StringTable.GetString(hint));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* ok = button("spdbtnOK", "OK", 3);
    // Enter takes the folder chosen in the tree.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { spdbtnOKClick(); });
    connect(button("spdbtnDefault", "Default", 4), &QPushButton::clicked, this, [this] { spdbtnDefaultClick(); });
    connect(button("spdbtnClose", "Close", 5), &QPushButton::clicked, this, [this] { spdbtnCloseClick(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rzshelltreeFolderPath);
    layout->addWidget(lbCurrentDirectory);
    layout->addLayout(buttons);
    // The tree has this selection model only since setModel, so the connection must come after
    // that call.
    connect(rzshelltreeFolderPath->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { lbCurrentDirectory->setText(TreeFolder()); });
}

void TBaseDirectoryDialog::InitDialog(const QString& section, const QString& folder) {
    SectionName = section;
    // An empty path, or one that is not an existing folder, is replaced by BinDir, which then
    // counts as the starting folder in every later comparison.
    InitialFolder = folder.isEmpty() || !QFileInfo(folder).isDir() ? BinDir : folder;
    // Set in advance, so leaving the dialog by Escape or the window frame still returns a usable
    // answer.
    SelectedFolder = InitialFolder;
    SelectInTree(InitialFolder);
}

void TBaseDirectoryDialog::SelectInTree(const QString& folder) {
    ShowFolderInTree(*rzshelltreeFolderPath, *folders_, folder);
    lbCurrentDirectory->setText(folder);
}

QString TBaseDirectoryDialog::TreeFolder() const {
    const QModelIndex current = rzshelltreeFolderPath->currentIndex();
    // With no current row in the tree, the starting folder stands in, so OK then changes nothing.
    return current.isValid() ? folders_->filePath(current) : InitialFolder;
}

void TBaseDirectoryDialog::spdbtnOKClick() {
    SelectedFolder = TreeFolder();
    // Case is ignored: going from "C:/Styles" to "c:/styles" writes nothing. Accepting BinDir
    // after it replaced a missing folder writes nothing either.
    if (InitialFolder.toLower() != SelectedFolder.toLower())
        platform::TIniFile(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")))
            .WriteString(SectionName, QStringLiteral("RootPath"), SelectedFolder);
    accept();
}

// Moves the tree back but leaves the dialog open; OK or Close still has to end it.
void TBaseDirectoryDialog::spdbtnDefaultClick() {
    SelectedFolder = InitialFolder;
    SelectInTree(InitialFolder);
}

void TBaseDirectoryDialog::spdbtnCloseClick() {
    SelectedFolder = InitialFolder;
    reject();
}

QString SelectBaseDirectory(const QString& section, const QString& folder) {
    TBaseDirectoryDialog dialog(QApplication::activeWindow());
    dialog.InitDialog(section, folder);
    // The result of exec is not needed, because SelectedFolder is right after both accept and
    // reject.
    dialog.exec();
    return dialog.SelectedFolder;
}
