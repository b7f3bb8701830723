/*
 * Runs a window of two pages: the illustration files of a folder, and the details of the one
 * opened. SetFolder leads to RefreshIllustList, which has the tags read on a thread pool and
 * posted back to EntryRead; after the last one EntriesRead fills entries_, which the grid's model
 * reads through a pointer. The number in listing_ lets results of an earlier listing be dropped.
 * OpenEntry loads a file into IllustHeader and Parts, on which the previews and the open, merge
 * and combination commands work. InitForm must follow construction, as it reads the settings and
 * starts the first listing.
 */
#include "style/IllustBrowserForm.h"

#include "foundation/FolderModelWatch.h"
#include "foundation/FolderTreeView.h"
#include "foundation/core/DesignsFolder.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/File.h"
#include "platform/IniFile.h"
#include "shell/core/PaletteCommands.h"
#include "style/CombiForm.h"
#include "style/EscapeCloses.h"
#include "style/IllustBrowserParts.h"
#include "style/ScreenPlace.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QStorageInfo>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

// Set by the constructor and given up in the destructor; ShowStyleIllustForm takes null to mean
// that the window has yet to be made.
TStyleIllustForm* StyleIllustForm = nullptr;

namespace {
// The source and root folder commands write the same section under a literal of their own, so the
// two spellings must stay equal.
constexpr char kSection[] = "StyleIllustForm";

QToolButton* BrowserButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
} // namespace

// Builds both pages before they go into the layout and before ShowPage, which uses both panels. No
// folder is read yet; that is left to InitForm.
TStyleIllustForm::TStyleIllustForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("StyleIllustForm"), QLatin1String(kSection), 0) {
    // Naming the hints one by one leaves the window a title, a system menu and a close button,
    // without minimize or maximize.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildListPage();
    BuildDetailPage();
    CloseOnEscape(*this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    ShowPage(false);
    StyleIllustForm = this;
}

TStyleIllustForm::~TStyleIllustForm() {
    ++listing_;  // tags still being read are dropped
    ForgetGlobal(StyleIllustForm, this);
}

void TStyleIllustForm::BuildListPage() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* grid = new QGridLayout(Panel1);
    DriveComboBox1 = new QComboBox(Panel1);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    // The folder in use, typed or chosen: the designer's folders, then the disks.
    DriveComboBox1->setEditable(true);
    // Enter on a typed path would otherwise add it to the list of designer's folders and disks.
    DriveComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // A long path scrolls in the box rather than widening the window.
    DriveComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DriveComboBox1->setMinimumContentsLength(16);
    DriveComboBox1->addItems(DesignerFolders());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && DriveComboBox1->findText(volume.rootPath()) < 0)
            DriveComboBox1->addItem(volume.rootPath());
    folders_ = new QFileSystemModel(this);
    WatchFoldersWhileShown(*folders_, *this);
    // Folders alone, without the dot entries, so illustration files do not show up in the tree.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    DirectoryListBox1 = new QTreeView(Panel1);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(folders_);
    // Column 0 is the name; the size, type and date columns after it are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column)
        DirectoryListBox1->hideColumn(column);
    DirectoryListBox1->header()->hide();
    tags_ = new TIllustTagModel(this);
    // The model gets the address of entries_, not its content. Whoever changes the vector must
    // call SetEntries again afterwards, as RefreshIllustList, EntriesRead and closeEvent do.
    tags_->SetEntries(&entries_);
    TagGrid = new QListView(Panel1);
    TagGrid->setObjectName(QStringLiteral("TagGrid"));
    TagGrid->setViewMode(QListView::IconMode);
    // Against the icon size of 126 x 156 the cell leaves 10 pixels in width and 32 in height for
    // the caption and spacing.
    const QSize cell(136, 188);
    TagGrid->setGridSize(cell);
    TagGrid->setIconSize(QSize(126, 156));
    TagGrid->setMovement(QListView::Static);
    TagGrid->setResizeMode(QListView::Adjust);
    // Lets the view measure one item and take its size for the rest, which keeps a long folder
    // quick to lay out.
    TagGrid->setUniformItemSizes(true);
    TagGrid->setModel(tags_);
    // Three cells across beside the scroll bar and three rows down, whole.
    const int frame = 2 * TagGrid->frameWidth();
    // With a frame 1 pixel wide this gives 3 x 136 + 2 = 410 pixels plus the scroll bar across,
    // and 3 x 188 + 2 = 566 down.
    TagGrid->setMinimumSize(3 * cell.width() + frame + TagGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                            3 * cell.height() + frame);
    GroupBoxInformations1 = new TIllustInfoPanel(Panel1, StringTable, QString());
    sbDelete = BrowserButton(Panel1, "sbDelete", QStringLiteral("Delete"));
    sbDelete->setToolTip(StringTable.GetString(17));
    grid->addWidget(DriveComboBox1, 0, 0);
    grid->addWidget(DirectoryListBox1, 1, 0);
    grid->addWidget(GroupBoxInformations1, 2, 0);
    grid->addWidget(sbDelete, 3, 0, Qt::AlignLeft);
    grid->addWidget(TagGrid, 0, 1, 4, 1);

    // textActivated is sent for a user's choice and not for setEditText, so SetFolder can write
    // the path into the box without coming back here.
    connect(DriveComboBox1, &QComboBox::textActivated, this, [this](const QString& folder) { GoToFolder(folder); });
    connect(DriveComboBox1->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { GoToFolder(DriveComboBox1->currentText()); });
    // This signal also comes when ShowFolderInTree moves the current item from code. driveSetting_
    // marks that case, where the caller sets the folder itself.
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && !driveSetting_)
                    SetFolder(folders_->filePath(current));
            });
    // The cell of the press is what a click, a double-click or Delete works on.
    connect(TagGrid, &QListView::pressed, this, [this](const QModelIndex& index) { pressedEntry_ = index.row(); });
    connect(TagGrid, &QListView::clicked, this, [this](const QModelIndex& index) { ShowEntryInformation(index.row()); });
    // A double-click begins with a click, so ShowEntryInformation has already run for the cell;
    // OpenEntry then replaces the header it read.
    connect(TagGrid, &QListView::doubleClicked, this, [this](const QModelIndex& index) { OpenEntry(index.row()); });
    connect(sbDelete, &QToolButton::clicked, this, [this] { sbDeleteClick(); });
}

// Creates the detail page's controls, lays them out and then connects them. They stay empty until
// OpenEntry fills them.
void TStyleIllustForm::BuildDetailPage() {
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* grid = new QGridLayout(Panel2);
    PaintBoxImage = new QLabel(Panel2);
    PaintBoxImage->setObjectName(QStringLiteral("PaintBoxImage"));
    PaintBoxImage->setFixedSize(280, 350);
    PaintBoxImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PaintBoxImage->setStyleSheet(QStringLiteral("background: white"));
    PaintBoxUpStyle = new TStylePreview(Panel2);
    PaintBoxUpStyle->setObjectName(QStringLiteral("PaintBoxUpStyle"));
    PaintBoxUpStyle->setFixedSize(210, 294);
    PaintBoxDownStyle = new TStylePreview(Panel2);
    PaintBoxDownStyle->setObjectName(QStringLiteral("PaintBoxDownStyle"));
    PaintBoxDownStyle->setFixedSize(210, 294);
    GroupBoxInformations2 = new TIllustInfoPanel(Panel2, StringTable, QStringLiteral("2"));

    auto* combination = new QGroupBox(StringTable.GetString(2), Panel2);
    combination->setObjectName(QStringLiteral("GroupBoxCombination"));
    auto* combinationRows = new QGridLayout(combination);
    sbUpStyleCombi = BrowserButton(combination, "sbUpStyleCombi", StringTable.GetString(3));
    sbDownStyleCombi = BrowserButton(combination, "sbDownStyleCombi", StringTable.GetString(4));
    sbChangeBaseDirectory = BrowserButton(combination, "sbChangeBaseDirectory", QStringLiteral("..."));
    sbChangeBaseDirectory->setToolTip(StringTable.GetString(21));
    comboSource = new QComboBox(combination);
    comboSource->setObjectName(QStringLiteral("comboSource"));
    cbOtherStyle = new QCheckBox(StringTable.GetString(5), combination);
    cbOtherStyle->setObjectName(QStringLiteral("cbOtherStyle"));
    // The two combinations on one row, the source of the other style's parts under them.
    combinationRows->addWidget(sbUpStyleCombi, 0, 0);
    combinationRows->addWidget(sbDownStyleCombi, 0, 1, 1, 2);
    combinationRows->addWidget(cbOtherStyle, 1, 0);
    combinationRows->addWidget(comboSource, 1, 1);
    combinationRows->addWidget(sbChangeBaseDirectory, 1, 2);
    combinationRows->setColumnStretch(1, 1);

    auto* load = new QGroupBox(StringTable.GetString(6), Panel2);
    load->setObjectName(QStringLiteral("GroupBoxLoad"));
    auto* loadRow = new QHBoxLayout(load);
    rbWholeStyle = new QRadioButton(StringTable.GetString(7), load);
    rbWholeStyle->setObjectName(QStringLiteral("rbWholeStyle"));
    // The three buttons share one parent, which makes them exclusive. One is checked from the
    // start, so sbRead and sbMerge have a choice to go by.
    rbWholeStyle->setChecked(true);
    rbTopStyle = new QRadioButton(StringTable.GetString(8), load);
    rbTopStyle->setObjectName(QStringLiteral("rbTopStyle"));
    rbBottomStyle = new QRadioButton(StringTable.GetString(9), load);
    rbBottomStyle->setObjectName(QStringLiteral("rbBottomStyle"));
    sbMerge = BrowserButton(load, "sbMerge", StringTable.GetString(10));
    sbRead = BrowserButton(load, "sbRead", StringTable.GetString(11));
    for (QWidget* w : std::initializer_list<QWidget*>{rbWholeStyle, rbTopStyle, rbBottomStyle, sbMerge, sbRead})
        loadRow->addWidget(w);

    auto* image = new QGroupBox(StringTable.GetString(12), Panel2);
    image->setObjectName(QStringLiteral("GroupBoxImage"));
    auto* imageRow = new QHBoxLayout(image);
    sbFrontStyle = BrowserButton(image, "sbFrontStyle", QStringLiteral("Front"));
    sbFrontStyle->setToolTip(StringTable.GetString(15));
    sbImageChange = BrowserButton(image, "sbImageChange", QStringLiteral("Image"));
    sbImageChange->setToolTip(StringTable.GetString(14));
    sbBackStyle = BrowserButton(image, "sbBackStyle", QStringLiteral("Back"));
    sbBackStyle->setToolTip(StringTable.GetString(16));
    for (QWidget* w : std::initializer_list<QWidget*>{sbFrontStyle, sbImageChange, sbBackStyle})
        imageRow->addWidget(w);
    progbarCombination = new QProgressBar(Panel2);
    progbarCombination->setObjectName(QStringLiteral("progbarCombination"));
    sbBack = BrowserButton(Panel2, "sbBack", QStringLiteral("<"));
    sbBack->setToolTip(StringTable.GetString(13));

    // The picture and the two styles side by side; under the picture what the
    // illustration holds, under the styles the commands.
    grid->addWidget(PaintBoxImage, 0, 0);
    grid->addWidget(PaintBoxUpStyle, 0, 1, Qt::AlignTop);
    grid->addWidget(PaintBoxDownStyle, 0, 2, Qt::AlignTop);
    // The information panel spans rows 1 and 2, as the column of commands beside it does; the
    // progress bar then takes row 3 across all three columns.
    grid->addWidget(GroupBoxInformations2, 1, 0, 2, 1);
    auto* commands = new QVBoxLayout;
    commands->addWidget(combination);
    commands->addWidget(load);
    auto* imageRow2 = new QHBoxLayout;
    imageRow2->addWidget(image, 1);
    imageRow2->addWidget(sbBack, 0, Qt::AlignBottom);
    commands->addLayout(imageRow2);
    commands->addStretch(1);
    grid->addLayout(commands, 1, 1, 2, 2);
    grid->addWidget(progbarCombination, 3, 0, 1, 3);

    connect(sbBack, &QToolButton::clicked, this, [this] { sbBackClick(); });
    connect(sbUpStyleCombi, &QToolButton::clicked, this, [this] { sbUpStyleCombiClick(); });
    connect(sbDownStyleCombi, &QToolButton::clicked, this, [this] { sbDownStyleCombiClick(); });
    connect(sbRead, &QToolButton::clicked, this, [this] { sbReadClick(); });
    connect(sbMerge, &QToolButton::clicked, this, [this] { sbMergeClick(); });
    connect(sbImageChange, &QToolButton::clicked, this, [this] { sbImageChangeClick(); });
    // Side 0 is the front and 1 the back. The same number later decides which side OpenStyle and
    // MergeStyle place.
    connect(sbFrontStyle, &QToolButton::clicked, this, [this] { SetStyleView(0); });
    connect(sbBackStyle, &QToolButton::clicked, this, [this] { SetStyleView(1); });
    // activated comes from the user alone. With currentIndexChanged, each refill of the combo from
    // code would write the setting.
    connect(comboSource, &QComboBox::activated, this, [this] { comboSourceChange(); });
    connect(sbChangeBaseDirectory, &QToolButton::clicked, this, [this] { sbChangeBaseDirectoryClick(); });
    // Gives a preview its own open and merge commands, which work on that half whatever the radio
    // buttons say. The choice is captured by value because the actions outlive this call.
    const auto previewMenu = [this](TStylePreview* preview, TStyleChoice which) {
        // Qt builds the popup from the widget's own actions, so adding them below is all the menu
        // needs.
        preview->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* open = new QAction(StringTable.GetString(25), preview);
        open->setObjectName(which == scTop ? QStringLiteral("PopupUpStyleOpen") : QStringLiteral("PopupDownStyleOpen"));
        auto* merge = new QAction(StringTable.GetString(26), preview);
        merge->setObjectName(which == scTop ? QStringLiteral("PopupUpStyleMerge") : QStringLiteral("PopupDownStyleMerge"));
        connect(open, &QAction::triggered, this, [this, which] { OpenStyle(which); });
        connect(merge, &QAction::triggered, this, [this, which] { MergeStyle(which); });
        preview->addAction(open);
        preview->addAction(merge);
    };
    PaintBoxImage->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* change = new QAction(StringTable.GetString(29), PaintBoxImage);
    change->setObjectName(QStringLiteral("PopupChange"));
    connect(change, &QAction::triggered, this, [this] { sbImageChangeClick(); });
    auto* bring = new QAction(StringTable.GetString(28), PaintBoxImage);
    bring->setObjectName(QStringLiteral("PopupBringToImage"));
    connect(bring, &QAction::triggered, this, [this] { BringImageToCanvas(); });
    // The change action is not yet among the label's actions, so Qt appends this one; adding
    // change next puts it below.
    PaintBoxImage->insertAction(change, bring);
    PaintBoxImage->addAction(change);
    previewMenu(PaintBoxUpStyle, scTop);
    previewMenu(PaintBoxDownStyle, scBottom);
}

// Exactly one page is visible and enabled at a time, and DetailShown and ShowEntryInformation read
// that visibility as the window's state. The size is adjusted after the switch, since a hidden
// page claims no room, and the window is placed last because its place depends on the new size.
void TStyleIllustForm::ShowPage(bool detail) {
    Panel1->setVisible(!detail);
    Panel1->setEnabled(!detail);
    Panel2->setVisible(detail);
    Panel2->setEnabled(detail);
    adjustSize();
    stylewindows::PlaceBesideTheWork(*this);
}

QString TStyleIllustForm::SettingsFile() const { return QDir(SettingsDir).filePath(QStringLiteral("Style.ini")); }

// Takes the folders from the settings, replaces those that no longer exist and writes the
// replacements back, then lists the files and fills the source combo.
void TStyleIllustForm::InitForm() {
    platform::TIniFile ini(SettingsFile());
    const QString section = QLatin1String(kSection);
    RootPath = ini.ReadString(section, QStringLiteral("RootPath"), BinDir);
    STIFullPath = ini.ReadString(section, QStringLiteral("STIFullPath"), QString());
    // An absent key and an empty value are treated alike: the sample folder under the root is
    // taken.
    if (STIFullPath.isEmpty())
        STIFullPath = RootPath + QStringLiteral("/stiSample");
    STYDirectory = ini.ReadString(section, QStringLiteral("STYDirectory"), STYDirectory);
    // The root is replaced only if it is gone itself. When just the source folder has vanished,
    // the root stays and the source name alone is cleared. An empty name makes this a test of the
    // root.
    if (!QFileInfo(RootPath + QLatin1Char('/') + STYDirectory).isDir()) {
        if (!QFileInfo(RootPath).isDir()) {
            RootPath = BinDir;
            ini.WriteString(section, QStringLiteral("RootPath"), RootPath);
        }
        STYDirectory.clear();
        ini.WriteString(section, QStringLiteral("STYDirectory"), STYDirectory);
    }
    // This fallback starts from BinDir rather than RootPath, and is saved without a test that the
    // folder exists.
    if (!QFileInfo(STIFullPath).isDir()) {
        STIFullPath = BinDir + QStringLiteral("/stiSample");
        ini.WriteString(section, QStringLiteral("STIFullPath"), STIFullPath);
    }
    // Without the flag the tree's handler would call SetFolder, and where the tree shows a folder
    // further up, that one would replace STIFullPath and be saved. The listing is started once,
    // further down.
    driveSetting_ = true;
    DriveComboBox1->setEditText(STIFullPath);
    // A sample folder not installed shows the nearest folder above it.
    ShowFolderInTree(*DirectoryListBox1, *folders_, STIFullPath);
    driveSetting_ = false;
    SelectedIllustPath.clear();
    StyleView = 0;
    RefreshIllustList();
    ResetInformation();
    ShowPage(false);
    FillSourceList(RootPath);
    const int at = comboSource->findText(STYDirectory, Qt::MatchFixedString);
    // An empty source list selects nothing and leaves the setting alone.
    if (comboSource->count() > 0) {
        // The saved name wins if the list has it; otherwise the first folder is chosen and saved
        // in its place. For saved names the match ignores case, and StyleSourceDir then takes the
        // spelling of the list.
        comboSource->setCurrentIndex(at >= 0 ? at : 0);
        if (at < 0)
            SaveSTYDirectory(comboSource->currentText());
        StyleSourceDir = RootPath + QLatin1Char('/') + comboSource->currentText();
    }
}

// Takes a path typed or chosen in the box. One that is no folder is refused by putting the current
// folder back into the box.
void TStyleIllustForm::GoToFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir()) {
        DriveComboBox1->setEditText(STIFullPath);
        return;
    }
    // Moving the tree would otherwise set the folder through its handler, and the call below would
    // list it a second time.
    driveSetting_ = true;
    ShowFolderInTree(*DirectoryListBox1, *folders_, QDir::cleanPath(folder));
    driveSetting_ = false;
    SetFolder(QDir::cleanPath(folder));
}

// The common end of the tree and the box: remembers the folder, shows it, saves it and lists it.
// The pressed cell is forgotten, since its index belonged to the old folder and Delete would use
// it on the new one.
void TStyleIllustForm::SetFolder(const QString& folder) {
    STIFullPath = folder;
    DriveComboBox1->setEditText(folder);
    platform::TIniFile(SettingsFile()).WriteString(QLatin1String(kSection), QStringLiteral("STIFullPath"), folder);
    RefreshIllustList();
    ResetInformation();
    pressedEntry_ = -1;
}

void TStyleIllustForm::RefreshIllustList() {
    // Raised before anything else, so tags still on their way from the previous listing no longer
    // match and EntryRead drops them.
    ++listing_;
    entries_.clear();
    tags_->SetEntries(&entries_);
    IllustFileNames = illustlist::ListIllustFiles(STIFullPath);
    // One empty slot for each file. Results may arrive in any order, and their slots keep them in
    // the order of the file names.
    pending_.assign(std::size_t(IllustFileNames.size()), std::nullopt);
    waiting_ = int(IllustFileNames.size());
    // Without files no result would come to finish the listing, and the grid has been emptied
    // already.
    if (waiting_ == 0)
        return;
    // Tags are read off the user-interface thread; the grid fills once all are in.
    const int listing = listing_;
    // The reading may outlast the window, so the callback holds a guarded pointer instead of this,
    // and the listing's number as a copy.
    QPointer<TStyleIllustForm> self(this);
    illustlist::ReadIllustEntriesOnPool(IllustFileNames, [self, listing](int i, std::optional<illustlist::TIllustEntry> entry) {
        // The callback may run on a pool thread, so it just posts the entry to the user-interface
        // thread. The application is the receiver because the window may be gone by then; self is
        // tested where the window lives, so it cannot vanish between test and call.
        QMetaObject::invokeMethod(
            qApp, [self, listing, i, entry = std::move(entry)]() mutable {
                if (self)
                    self->EntryRead(listing, i, std::move(entry));
            },
            Qt::QueuedConnection);
    });
}

// Runs on the user-interface thread, so pending_ and waiting_ need no lock. An outdated result
// must be dropped before its index is used: number 40 of an old listing would lie outside the
// slots of a new one with 10 files.
void TStyleIllustForm::EntryRead(int listing, int index, std::optional<illustlist::TIllustEntry> entry) {
    if (listing != listing_)
        return;
    pending_[std::size_t(index)] = std::move(entry);
    // A file that could not be read counts too, or the listing would not finish. Of 3 files with
    // one unreadable, the third call fills the grid with 2 entries.
    if (--waiting_ == 0)
        EntriesRead();
}

// Moves the entries that were read into entries_ and skips the empty slots. A grid row therefore
// indexes entries_, and may differ from the position in IllustFileNames.
void TStyleIllustForm::EntriesRead() {
    entries_.clear();
    for (auto& entry : pending_)
        if (entry)
            entries_.push_back(std::move(*entry));
    pending_.clear();
    tags_->SetEntries(&entries_);
}

void TStyleIllustForm::ResetInformation() {
    GroupBoxInformations1->Reset();
    GroupBoxInformations2->Reset();
}

// Reads the header of the clicked file and no more, and describes it on the list page. A cell out
// of range or a file that does not open leaves the panel blank.
void TStyleIllustForm::ShowEntryInformation(int entry) {
    if (!Panel1->isVisible())
        return;
    ResetInformation();
    if (entry < 0 || entry >= int(entries_.size()))
        return;
    platform::TFile file(entries_[std::size_t(entry)].fullPath, platform::TFileMode::Read);
    if (!file.IsOpen())
        return;
    std::int32_t version = 0;
    IllustHeader = stylefile::ReadIllustFileHeader(file, version);
    // Version 0 is taken as a header that could not be read.
    if (IllustHeader.Version == 0)
        return;
    GroupBoxInformations1->Show(illustinfo::Describe(IllustHeader, illustinfo::DefaultNames(), false));
}

// Loads a file completely and turns to the detail page. On any failure it returns false before
// ShowPage, so the list page stays up.
bool TStyleIllustForm::OpenEntry(int entry) {
    ResetInformation();
    for (auto& part : Parts)
        part.reset();
    // The previews point into Parts, which has just been emptied, so they are cleared here, ahead
    // of the early returns and of any repaint.
    PaintBoxUpStyle->SetObjects(nullptr);
    PaintBoxDownStyle->SetObjects(nullptr);
    if (entry < 0 || entry >= int(entries_.size()))
        return false;
    SelectedIllustPath = entries_[std::size_t(entry)].fullPath;
    stylefile::TIllustDocument illustration;
    if (const std::uint32_t code = stylefile::ReadIllustFile(SelectedIllustPath, illustration)) {
        // Only a part the program cannot take is told; other faults stop silently.
        if (code == stylefile::kRefusedPartVersion)
            ShowErrorMessage(code);
        return false;
    }
    IllustHeader = illustration.header;
    const illustinfo::TInformation info = illustinfo::Describe(IllustHeader, illustinfo::DefaultNames(), true);
    GroupBoxInformations2->Show(info);
    // The index is the part's bit in PartMask: 3 holds the whole top and 6 the whole bottom, as
    // TopWhole and BottomWhole expect.
    for (std::size_t bit = 0; bit < Parts.size(); ++bit)
        Parts[bit] = std::move(illustration.parts[bit]);
    const int w = illustration.imageWidth, h = illustration.imageHeight;
    QImage picture;
    // A picture of another depth or without a size is left null, and the illustration still opens.
    if (w > 0 && h > 0 && illustration.imageBits == 24) {
        // Each row is padded to a multiple of 4 bytes: a width of 101 gives 303 bytes of pixels
        // and a stride of 304, a width of 100 needs no padding.
        const int stride = (w * 3 + 3) & ~3;
        // This QImage merely wraps the buffer of illustration, which ends with this method; copy()
        // gives the picture pixels of its own.
        picture = QImage(illustration.image.data(), w, h, stride, QImage::Format_BGR888).copy();
    }
    ShowIllustImage(picture);
    // Files older than 205 keep their picture.
    sbImageChange->setEnabled(IllustHeader.Version >= 205);
    progbarCombination->setValue(0);
    // Needs the information panel filled and Parts in place, as it asks both. The side shown last
    // is kept from one illustration to the next.
    SetStyleView(StyleView);
    ShowPage(true);
    return true;
}

// Drops the picture, while the header and Parts stay until the next OpenEntry. The folder is
// listed again, so files added or removed in the meantime are reflected.
void TStyleIllustForm::sbBackClick() {
    ShowPage(false);
    IllustImage = QImage();
    PaintBoxImage->clear();
    RefreshIllustList();
    ResetInformation();
}

// Points the previews at one side of the opened illustration; nothing is copied, so the lists must
// stay in place while they are shown.
void TStyleIllustForm::SetStyleView(int side) {
    StyleView = side;
    // Gives null for a part that was not read, so a preview stays empty even if the information
    // names the style.
    const auto objectsOf = [side](std::optional<stylefile::TIllustPart>& part) -> TVecDataList* {
        return part ? &(side == 0 ? part->front : part->back) : nullptr;
    };
    // A preview shows only a style the opened illustration has.
    PaintBoxUpStyle->SetObjects(GroupBoxInformations2->Present(illustinfo::irTopWhole) ? objectsOf(Parts[3]) : nullptr);
    PaintBoxDownStyle->SetObjects(GroupBoxInformations2->Present(illustinfo::irBottomWhole) ? objectsOf(Parts[6])
                                                                                             : nullptr);
}

// Hides the window and lets go of its list, with the side back at the front. The new listing
// number makes tags still being read arrive as outdated, so they cannot refill the grid.
void TStyleIllustForm::closeEvent(QCloseEvent* event) {
    StyleView = 0;
    ++listing_;
    entries_.clear();
    tags_->SetEntries(&entries_);
    waiting_ = 0;
    event->accept();
    hide();
}

// The first call makes the window and initializes it; later calls keep its folder and just list
// the files again.
void ShowStyleIllustForm(QWidget* mainWindow) {
    if (!StyleIllustForm) {
        // The pointer is not stored here because the constructor sets StyleIllustForm itself,
        // which the next line relies on.
        new TStyleIllustForm(mainWindow);
        StyleIllustForm->InitForm();
    } else {
        StyleIllustForm->RefreshIllustList();
    }
    // The window may have been left on the detail page, so each call turns it to the list before
    // showing it.
    StyleIllustForm->ShowPage(false);
    StyleIllustForm->show();
    StyleIllustForm->raise();
}

void RegisterStyleLibraryCommands(QWidget* mainWindow) {
    // The command outlives this call and may outlive the main window; the guarded pointer then
    // gives null instead of a dangling owner.
    QPointer<QWidget> main(mainWindow);
    RegisterPaletteCommand(QStringLiteral("sbPicture"), [main] { ShowStyleIllustForm(main); });
    // CombiForm is looked up when the command runs, so the window may be created after this
    // registration; until then the command does nothing.
    RegisterPaletteCommand(QStringLiteral("sbCombination"), [] {
        if (CombiForm) CombiForm->ShowCombiForm();
    });
}
