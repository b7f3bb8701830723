/*
 * Builds the palette manager dialog and turns its events into calls on manager_, which holds the
 * mode, the folder, the file list and the preview palette. A new folder from the tree or the path
 * box goes to the manager, whose list is then copied into ListBox. A click previews a file and
 * puts its name in FileEdit; a double click, or Enter in FileEdit, lets the manager act on the
 * current mode. Afterwards the list is filled again and the Read button is brought into line with
 * the manager. BuildLayout must run before FormCreate, which already uses the widgets and their
 * connections.
 */
#include "colour/PFMForm.h"
#include "foundation/FolderTreeView.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/Paths.h"
#include "foundation/FolderModelWatch.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Own entries of the section "PalFileManager" beside those of the manager.
enum { txtPath = 1, txtDirectory = 2, txtFirstButton = 17 };

} // namespace

namespace {
// Without a host of its own the manager works on what the palette window's grid
// shows, as when it is opened from there; the window exists for the whole run.
TPaletteFileHost* HostOrPaletteWindow(QWidget* owner, TPaletteFileHost* host) {
    if (host)
        return host;
    // The owner may be a child widget, so its top-level window is passed on. A null result is
    // allowed: the manager tests its host before use, and reading, merging and writing then return
    // false.
    TPaletteForm* palette = CreatePaletteWindow(owner ? owner->window() : nullptr);
    return palette ? palette->FileHost() : nullptr;
}
} // namespace

// StringTable is declared before manager_ in the class, so it is already constructed when it is
// handed over here; the two members must keep that order. Its texts are loaded in the body, before
// BuildLayout asks for captions.
TPFMForm::TPFMForm(QWidget* owner, TPaletteFileHost* host)
    : QDialog(owner), manager_(HostOrPaletteWindow(owner, host), StringTable) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("PFMForm"));
    StringTable.LoadSection(BinProductDir, LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName,
                            QStringLiteral("PalFileManager"));
    BuildLayout();
    ApplyDefaultFont(this);
    setWindowTitle(FormText(StringTable, 0, QStringLiteral("Palette File Manager (*.fcr)")));
    FormCreate();
}

// Members are destroyed before the QWidget base deletes its child widgets. Without this step the
// grid would still be alive, pointing at a palette that went with manager_.
TPFMForm::~TPFMForm() {
    // The preview grid shows the manager's palette; it must not outlive it.
    if (ReviewPalette)
        ReviewPalette->SetPalette(nullptr);
}

// The widgets and the model get a parent here or through the layout, so Qt deletes them with the
// dialog and the raw pointers in the class need no delete.
void TPFMForm::BuildLayout() {
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette bg = palette();
    bg.setColor(QPalette::Window, Qt::white);
    setPalette(bg);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    RzToolbar1 = new QToolBar(this);
    RzToolbar1->setObjectName(QStringLiteral("RzToolbar1"));
    RzToolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ModeGroup = new QButtonGroup(this);
    // Checking one mode button releases the one before, so BackToRead needs to check rztbRead and
    // nothing else.
    ModeGroup->setExclusive(true);
    // Captions from the shared table "Common", else the window's own entries.
    auto makeButton = [this](const char* name, int commonIndex, int ownIndex, const char* fallback, int mode) {
        auto* button = new QToolButton(RzToolbar1);
        button->setObjectName(QString::fromLatin1(name));
        // Two fallbacks are nested. For rztbSave the shared table is asked for entry 20, then
        // StringTable for 17 + 2 = 19, and "Save" is the last resort.
        button->setText(FormText(CommonStrings(), commonIndex,
                                 FormText(StringTable, txtFirstButton + ownIndex, QString::fromLatin1(fallback))));
        button->setMinimumSize(67, 40);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        RzToolbar1->addWidget(button);
        // Exit passes -1 and stays outside the group as a plain button, so pressing it does not
        // release the current mode's button.
        if (mode >= 0) {
            button->setCheckable(true);
            ModeGroup->addButton(button, mode);
        }
        return button;
    };
    rztbRead = makeButton("rztbRead", 19, 0, "Read", pfmRead);
    rztbMerge = makeButton("rztbMerge", 25, 1, "Merge", pfmMerge);
    rztbSave = makeButton("rztbSave", 20, 2, "Save", pfmSave);
    rztbSaveAs = makeButton("rztbSaveAs", 21, 3, "Save As", pfmSaveAs);
    rztbDelete = makeButton("rztbDelete", 22, 4, "Delete", pfmDelete);
    rztbRename = makeButton("rztbRename", 23, 5, "Rename", pfmRename);
    rztbExit = makeButton("rztbExit", 24, 6, "Exit", -1);
    rztbRead->setChecked(true);
    layout->addWidget(RzToolbar1);
    connect(rztbRead, &QToolButton::clicked, this, &TPFMForm::rztbReadClick);
    connect(rztbMerge, &QToolButton::clicked, this, &TPFMForm::rztbMergeClick);
    connect(rztbSave, &QToolButton::clicked, this, &TPFMForm::rztbSaveClick);
    connect(rztbSaveAs, &QToolButton::clicked, this, &TPFMForm::rztbSaveAsClick);
    connect(rztbDelete, &QToolButton::clicked, this, &TPFMForm::rztbDeleteClick);
    connect(rztbRename, &QToolButton::clicked, this, &TPFMForm::rztbRenameClick);
    connect(rztbExit, &QToolButton::clicked, this, &TPFMForm::rztbExitClick);

    auto* panel2 = new QHBoxLayout;
    Label1 = new QLabel(FormText(StringTable, txtPath, QStringLiteral("Path")), this);
    RzShellCombo = new QComboBox(this);
    RzShellCombo->setObjectName(QStringLiteral("RzShellCombo"));
    RzShellCombo->setEditable(true);
    // A long path scrolls in the box rather than widening the window.
    RzShellCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    RzShellCombo->setMinimumContentsLength(16);
    FileEdit = new QLineEdit(QStringLiteral("*.fcr"), this);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    FileEdit->installEventFilter(this);
    panel2->addWidget(Label1);
    panel2->addWidget(RzShellCombo, 2);
    panel2->addWidget(FileEdit, 1);
    layout->addLayout(panel2);
    // Qt emits activated for a user's choice, not for setCurrentText, so SelectFolder can set the
    // box's text without being called again.
    connect(RzShellCombo, &QComboBox::activated, this, [this](int) { SelectFolder(RzShellCombo->currentText()); });

    auto* panel3 = new QHBoxLayout;
    Label2 = new QLabel(FormText(StringTable, txtDirectory, QStringLiteral("Directory")), this);
    // A folder's path may be longer than the window is wide: read-only, it scrolls.
    dirLabel = new QLineEdit(this);
    dirLabel->setObjectName(QStringLiteral("dirLabel"));
    dirLabel->setReadOnly(true);
    dirLabel->setFrame(false);
    dirLabel->setFocusPolicy(Qt::ClickFocus);
    panel3->addWidget(Label2);
    panel3->addWidget(dirLabel, 1);
    layout->addLayout(panel3);

    auto* panel5 = new QHBoxLayout;
    FolderModel = new QFileSystemModel(this);
    WatchFoldersWhileShown(*FolderModel, *this);
    FolderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    FolderModel->setRootPath(QDir::rootPath());
    PFMDirectoryShellTree = new QTreeView(this);
    PFMDirectoryShellTree->setObjectName(QStringLiteral("PFMDirectoryShellTree"));
    PFMDirectoryShellTree->setModel(FolderModel);
    // Column 0 holds the folder name; the model's other columns are hidden.
    for (int column = 1; column < FolderModel->columnCount(); ++column)
        PFMDirectoryShellTree->hideColumn(column);
    PFMDirectoryShellTree->header()->hide();
    PFMDirectoryShellTree->setMinimumWidth(288);
    ReviewPalette = new TDIB256Palette(this);
    ReviewPalette->setObjectName(QStringLiteral("ReviewPalette"));
    // Ten by ten chips of 16 pixels and the scroll bar: the grid's size is its chips'.
    ReviewPalette->setFixedSize(180, 164);
    ReviewPalette->SetNumXSquares(10);
    ReviewPalette->SetNumYSquares(10);
    ReviewPalette->SetTab(2);
    // Without tracking, Qt delivers mouse moves to a widget only while a button is held, and the
    // status panels would not follow a plain hover.
    ReviewPalette->setMouseTracking(true);
    panel5->addWidget(PFMDirectoryShellTree, 1);
    panel5->addWidget(ReviewPalette, 0, Qt::AlignTop);
    layout->addLayout(panel5, 1);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(PFMDirectoryShellTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TPFMForm::PFMDirectoryShellTreeChange);
    ReviewPalette->OnMouseMove = [this](TDIB256Palette*, Qt::KeyboardModifiers, int, int) { ReviewPaletteMouseMove(); };

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setSortingEnabled(false);
    layout->addWidget(ListBox, 1);
    connect(ListBox, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ListBoxClick(); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { ListBoxDblClick(); });

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    const int widths[3] = {50, 100, 50};
    // Panel 0 takes the colour number, panel 1 the CMY values and panel 2 the mode text. The last
    // one has stretch 1 and fills the rest of the bar.
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(StatusBar);
        StatusPanels[i]->setMinimumWidth(widths[i]);
        if (i < 2)
            StatusPanels[i]->setAlignment(Qt::AlignCenter);
        StatusBar->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
    }
    layout->addWidget(StatusBar);
}

// The folder is selected first, because Open takes its path from the tree. Open then fills the
// preview from the design's palette before the grid is attached to it. With an empty ColorDir
// nothing is selected, and TreePath falls back to the text of the path box.
void TPFMForm::FormCreate() {
    LOG_SCOPE("");
    SelectFolder(ColorDir);
    manager_.Open(TreePath());
    ShowFolderPath();
    ReviewPalette->SetPalette(&manager_.PreviewPalette());
    SetMode(pfmRead);
    Refresh_FileList();
    ReviewPalette->update();
}

void TPFMForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Reads the folder again at each show, so files that came or went while the dialog was hidden are
// listed correctly.
void TPFMForm::FormShow() {
    manager_.SetFolderPath(TreePath());
    Refresh_FileList();
    // Showing lays the preview grid out again, which leaves its scroll bar
    // without a range; every preview entry must stay reachable.
    ReviewPalette->UpdateScrollBar(true);
}

void TPFMForm::ShowFolderPath() {
    dirLabel->setText(manager_.FolderPath());
    dirLabel->setToolTip(manager_.FolderPath());
}

// The tree's current row wins; the path box counts only while the tree has none, as with a start
// folder the model does not know.
QString TPFMForm::TreePath() const {
    const QModelIndex index = PFMDirectoryShellTree->currentIndex();
    return index.isValid() ? FolderModel->filePath(index) : RzShellCombo->currentText();
}

// An empty folder changes nothing. A folder not yet in the path box is added to its list, so the
// box collects the folders visited through this method.
void TPFMForm::SelectFolder(const QString& folder) {
    if (folder.isEmpty())
        return;
    const QModelIndex index = FolderModel->index(folder);
    if (index.isValid())
        ShowFolderInTree(*PFMDirectoryShellTree, *FolderModel, folder);
    if (RzShellCombo->findText(folder) < 0)
        RzShellCombo->addItem(folder);
    RzShellCombo->setCurrentText(folder);
    // Without a valid index the tree does not move and sends no currentChanged, so its handler is
    // called by hand. The box's text is set before this because TreePath may read it.
    if (!index.isValid())
        PFMDirectoryShellTreeChange();
}

// Panels outside 0 to 2 give an empty string instead of an access beyond the array.
QString TPFMForm::StatusText(int panel) const {
    return panel >= 0 && panel < 3 ? StatusPanels[panel]->text() : QString();
}

void TPFMForm::SetMode(int mode) {
    manager_.SetMode(mode);
    StatusPanels[2]->setText(manager_.ModeText(mode));
}

// Brings button and manager together after an action. setChecked does not emit clicked, so
// rztbReadClick, which would also change the status text, is not run.
void TPFMForm::BackToRead() {
    // Only the button and the mode: the status text stays.
    rztbRead->setChecked(true);
    manager_.SetMode(pfmRead);
}

void TPFMForm::rztbReadClick() { SetMode(pfmRead); }
void TPFMForm::rztbMergeClick() { SetMode(pfmMerge); }
void TPFMForm::rztbSaveClick() { SetMode(pfmSave); }
void TPFMForm::rztbDeleteClick() { SetMode(pfmDelete); }
void TPFMForm::rztbRenameClick() { SetMode(pfmRename); }

// Starts with an empty name and the cursor in the edit. Nothing is written until Enter there leads
// through FileEditKeyDown to the manager.
void TPFMForm::rztbSaveAsClick() {
    SetMode(pfmSaveAs);
    FileEdit->clear();
    FileEdit->setFocus();
}

void TPFMForm::rztbExitClick() { done(QDialog::Accepted); }

// SetFolderPath must come first: it makes the manager search the folder, and both the list and the
// path label are then read back from the manager.
void TPFMForm::PFMDirectoryShellTreeChange() {
    manager_.SetFolderPath(TreePath());
    Refresh_FileList();
    ShowFolderPath();
}

// Copies the manager's list without searching the disk. Clearing the box also drops its selection,
// so a caller that needs the selected name must take it beforehand.
void TPFMForm::Refresh_FileList() {
    ListBox->clear();
    ListBox->addItems(manager_.FileList());
}

// A list can have a current item that is not selected; that counts as no file and gives an empty
// string.
QString TPFMForm::SelectedName() const {
    const QListWidgetItem* item = ListBox->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TPFMForm::ListBoxClick() {
    const QString name = SelectedName();
    if (!name.isEmpty()) {
        // Through the grid, so its scroll range and events follow the file.
        ReviewPalette->LoadFromFile(platform::JoinPath(manager_.FolderPath(), name));
        FileEdit->setText(name);
    }
    ReviewPalette->update();
}

// The first click of the pair normally runs ListBoxClick, so in Save mode the text handed on is
// the clicked file's own name unless it was edited since.
void TPFMForm::ListBoxDblClick() {
    LOG_SCOPE("");
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    manager_.DoubleClick(name, FileEdit->text());
    // The manager returns to Read after merge, save and delete. In Save As and Rename its mode
    // stays, as those wait for Enter in the edit, and their button must stay down too.
    if (manager_.Mode() == pfmRead)
        BackToRead();
    // Save and Delete change the folder; the same file stays selected when it is still there.
    Refresh_FileList();
    // Selecting from code does not emit itemClicked, so the preview is not loaded again and
    // FileEdit keeps its text. After a delete the name is usually not found and nothing is
    // selected.
    const auto found = ListBox->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        ListBox->setCurrentItem(found.first());
    ReviewPalette->update();
}

// Returning true ends the key press here, so neither the line edit nor the dialog acts on Enter as
// well. Other keys take the normal way.
bool TPFMForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FileEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FileEditKeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPFMForm::FileEditKeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    LOG_SCOPE("");
    QString text = FileEdit->text();
    // The text goes in by reference because the manager may add the extension, and the edit then
    // shows the name really used. The selected name is read here, before Refresh_FileList clears
    // the selection.
    manager_.Apply_FileEdit(text, SelectedName());
    FileEdit->setText(text);
    Refresh_FileList();
    BackToRead();
}

// Both texts come from the same grid index, so the number and the values shown belong to one entry
// of the preview.
void TPFMForm::ReviewPaletteMouseMove() {
    const int index = ReviewPalette->GetCursorIndex();
    StatusPanels[0]->setText(manager_.ColorNumberText(index));
    StatusPanels[1]->setText(manager_.CmyText(index));
}
