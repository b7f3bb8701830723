/*
 * Lets the user browse folders and read, merge, save, delete or rename design files, while
 * callbacks set by the owner do the reading, merging and saving. The current function decides what
 * a double-click or Enter does. InitData lists the folder into Rows and FillItems turns Rows into
 * the model both views show, so row numbers in Rows and Items must agree. Thumbnails partly come
 * from a worker pool and are matched by generation and name. Opening runs in stages: the
 * constructor reads the settings, showEvent picks filter and function, and a queued FormActivate
 * makes the first listing.
 */
#include "files/FileManagerForm.h"

#include "colour/PaletteForm.h"
#include "files/FileOperations.h"
#include "files/core/Thumbnails.h"
#include "image/FileInfor.h"
#include "image/ThumbnailTag.h"
#include "image/window/MainImageForm.h"
#include "image/window/ReadFailure.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "foundation/FolderTreeView.h"
#include "foundation/core/DesignsFolder.h"
#include "foundation/FormText.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/FileKind.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "foundation/FolderModelWatch.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <utility>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Codes this window raises itself and shows through the same error messages as the callbacks'
// results. SaveOnSelvanFile puts the first into its result as if OnSave had returned it.
constexpr std::uint32_t kFullColourAs256 = 0x80000003;
constexpr std::uint32_t kNameTaken = 0x80000004;
constexpr std::uint32_t kNothingToRename = 0xC0000013;
const QString kSection = QStringLiteral("FileManager");

// The hourglass while the window works on files; back on every way out.
struct TFmBusyCursor {
    // Qt keeps override cursors on a stack, so nested scopes work, but each one set needs exactly
    // one restore. A copy of this struct would restore once too often.
    TFmBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TFmBusyCursor() { QApplication::restoreOverrideCursor(); }
};

QString MainIni() { return SettingsDir + QStringLiteral("/Main.ini"); }

// One pointer shared by all file managers, returned by reference so that SetSurroundings can
// assign it. It is null until then, which is why its users test it first. The object is not owned
// here and has to stay alive while it is set.
IFileManagerSurroundings*& Surroundings() {
    static IFileManagerSurroundings* surroundings = nullptr;
    return surroundings;
}
// With no surroundings the 3D switch counts as on, while JacquardAwaitsTexture below counts as
// off, so neither takes a function away from the window.
bool Grid3DOn() { return !Surroundings() || Surroundings()->Grid3DEnabled(); }
// A picture read into a full-colour design brings back the default palette
// (the design's own colours are in its pixels); true when it was loaded.
bool ReloadDefaultPalette(int kind, std::initializer_list<int> pictureKinds) {
    // A true result also tells the caller that MainImageForm and the palette window exist. DoRead
    // relies on that when it uses both without a test of its own.
    if (std::find(pictureKinds.begin(), pictureKinds.end(), kind) == pictureKinds.end()) return false;
    const TMainImageForm* window = MainImageForm;
    TPaletteForm* palette = PaletteForm();
    if (!window || !window->Bitmap() || window->Bitmap()->BitsPerPixel != 24 || !palette) return false;
    return palette->LoadDefaultPalette(platform::JoinPath(ColorDir, QStringLiteral("Textile.fcr")));
}

bool JacquardAwaitsTexture() { return Surroundings() && Surroundings()->JacquardAwaitsTexture(); }

// The sort key of a listed date: YYYYMMDDHHMM.
qint64 DateKey(const TFileRow& row) {
    if (!row.modified.isValid()) return 0;
    const QDateTime& t = row.modified;
    // Each unit gets its own decimal places, so a later time is a larger number. Seconds are
    // dropped: files changed within the same minute compare equal. An invalid time has the key 0
    // and sorts before the valid ones.
    return qint64(t.date().year()) * 100000000 + t.date().month() * 1000000 + t.date().day() * 10000 +
           t.time().hour() * 100 + t.time().minute();
}

// By the whole 64-bit size: a strict order, so the sort is well defined.
int SizeOrder(const TFileRow& a, const TFileRow& b) { return a.size < b.size ? -1 : a.size > b.size ? 1 : 0; }

// The picture kinds a full-colour read brings the default palette back for.
constexpr std::initializer_list<int> kReadPictureKinds = {fmkind::Bmp, fmkind::Jpg, fmkind::Png, fmkind::Psd,
                                                          fmkind::Ras, fmkind::Tga, fmkind::Tif, fmkind::Dxf};
// The list for the popup menu's full-colour load. Tif and Dxf are in the double-click list above
// but not in this one.
constexpr std::initializer_list<int> kLoadPictureKinds = {fmkind::Bmp, fmkind::Jpg, fmkind::Png,
                                                          fmkind::Psd, fmkind::Ras, fmkind::Tga};

// After a double-click or a load: the automatic repeat view is left.
void LeaveAutoRepeat() {
    if (Surroundings()) Surroundings()->LeaveAutoRepeatView();
    if (TPaletteForm* palette = PaletteForm()) palette->PaletteUntouched = false;
}

} // namespace

// The order matters: the strings are loaded before BuildControls puts them on the controls, and
// SetViewType comes last because it works on the views and on the menu. Nothing is listed yet, as
// SetViewType skips FillItems while creating_ is set.
TFileManagerForm::TFileManagerForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("FileManagerForm"));
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, kSection);
    setWindowTitle(T(13, "File Manager"));
    BuildControls();
    ApplyDefaultFont(this);
    // The size for a first run: ReadSettings takes the current width and height as its defaults,
    // so this has to come before it.
    resize(834, 560);
    ReadSettings();
    SetFunction(fnRead);
    SetViewType(ViewType);
}

TFileManagerForm::~TFileManagerForm() {
    // No picture job may outlive the window it reports to.
    pool_->clear();
    // clear() drops the jobs not yet begun, and this waits for the running ones. Results they have
    // already queued to the window are discarded by Qt when the window is destroyed.
    pool_->waitForDone();
}

// Returned by reference so the bound can be changed by assignment. The value is static and holds
// for every file manager of the run.
std::uint64_t& TFileManagerForm::ThumbnailCacheBound() {
    static std::uint64_t bound = kThumbnailCacheBound;
    return bound;
}

// Static as well, so a change made through "All View" also applies to windows opened later. Jobs
// do not read it: RequestThumbnail copies the value on the window's thread.
std::uint64_t& TFileManagerForm::LargeFileLimit() {
    static std::uint64_t limit = 25000000;
    return limit;
}

// The limit is set before the listing is made again, because each thumbnail request copies it.
// InitData gets false since folder and filter are unchanged and the call would otherwise return at
// once.
void TFileManagerForm::miAllViewClick(bool checked) {
    LargeFileLimit() = checked ? 3525163520ull : 50000000ull;
    if (ViewType != vtLarge) SetViewType(vtLarge);
    InitData(false, QString());
}

// T, Common and Message read three different tables, so an index means nothing without its
// function: 20 is "Copy" in T but "Save" in Common. The fallback text is passed along with the
// index.
QString TFileManagerForm::T(int index, const char* fallback) const {
    return FormText(StringTable, index, QString::fromUtf8(fallback));
}
QString TFileManagerForm::Common(int index, const char* fallback) const {
    return FormText(CommonStrings(), index, QString::fromUtf8(fallback));
}
QString TFileManagerForm::Message(int index, const char* fallback) const {
    return FormText(MessageTable(), index, QString::fromUtf8(fallback));
}

void TFileManagerForm::Inform(const QString& text) const {
    platform::TMessageRequest request;
    request.type = platform::mtInformation;
    request.text = text;
    platform::PresentMessage(request);
}

// Creates the widgets, connects them and puts them in place. Most are made without a parent and
// get their owner when they enter a layout, the splitter or the stack. Both file views show the
// same Items and share one selection model, so a selection survives a change between them.
void TFileManagerForm::BuildControls() {
    pool_ = new QThreadPool(this);
    // At least two threads, so that one slow picture does not hold up the others on a machine with
    // a single core.
    pool_->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    WatchFoldersWhileShown(*folders_, *this);
    folders_->setRootPath(QDir::rootPath());
    // Folder names are edited in the tree (a new folder is named there).
    folders_->setReadOnly(false);
    connect(folders_, &QFileSystemModel::fileRenamed, this,
            [this](const QString& path, const QString& oldName, const QString& newName) {
                // When the listed folder itself is renamed in the tree, CurrentDir names a path
                // that is gone, so the window moves on to the new name. The path is cleaned before
                // the comparison because ChangeFolder keeps CurrentDir in cleaned form.
                if (QDir::cleanPath(QDir(path).filePath(oldName)) == CurrentDir)
                    ChangeFolder(QDir(path).filePath(newName));
            });
    DirectoryListBox = new QTreeView;
    DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    DirectoryListBox->setModel(folders_);
    for (int column = 1; column < folders_->columnCount(); ++column) DirectoryListBox->hideColumn(column);
    DirectoryListBox->setHeaderHidden(true);
    // A click only chooses a folder. Editing a name starts with the edit key, or with the explicit
    // edit() call for a new folder.
    DirectoryListBox->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // Mouse, keyboard and ShowFolderInTree all end up here. ChangeFolder then finds the tree
    // already on the folder and goes on to list it.
    connect(DirectoryListBox->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { ChangeFolder(folders_->filePath(index)); });

    rzShellCombo = new QLineEdit;
    rzShellCombo->setObjectName(QStringLiteral("rzShellCombo"));
    connect(rzShellCombo, &QLineEdit::returnPressed, this, [this] { ChangeFolder(rzShellCombo->text()); });

    Items = new QStandardItemModel(this);
    ListView = new QListView;
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setModel(Items);
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setResizeMode(QListView::Adjust);
    // Taken after setModel, since that call gives the view a new selection model. ReportView gets
    // the same one below.
    selection_ = ListView->selectionModel();
    // Without mouse tracking the view reports an entered item only while a button is held, and the
    // version hint would not follow the pointer.
    ListView->setMouseTracking(true);
    connect(ListView, &QAbstractItemView::entered, this, [this](const QModelIndex& index) { ShowVersionHint(index); });
    // Thumbnails are requested only for rows in sight, so scrolling has to ask for those that come
    // into view.
    connect(ListView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { RequestVisibleThumbnails(); });
    ReportView = new QTreeView;
    ReportView->setObjectName(QStringLiteral("ReportView"));
    ReportView->setModel(Items);
    // After setModel for the same reason as above: the order reversed, the shared selection would
    // be replaced by a private one.
    ReportView->setSelectionModel(selection_);
    ReportView->setRootIsDecorated(false);
    ReportView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ReportView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ReportView->header()->setSectionsClickable(true);
    connect(selection_, &QItemSelectionModel::selectionChanged, this, [this] { ListViewChange(); });
    connect(ReportView->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(ListView), static_cast<QAbstractItemView*>(ReportView)}) {
        // The filter sees key presses before the view does, so Delete, Enter and the clipboard
        // keys reach ListViewKeyDown first.
        view->installEventFilter(this);
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { ListViewDblClick(); });
        connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { ItemClicked(index); });
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            const QModelIndex index = view->indexAt(at);
            // A right click on empty space drops the selection. PopupMenuTexFilePopup, called
            // next, then finds no name and disables the items that need a file.
            if (!index.isValid()) selection_->clearSelection();
            PopupMenuTexFilePopup();
            PopupMenuTexFile->popup(view->viewport()->mapToGlobal(at));
        });
    }
    views_ = new QStackedWidget;
    views_->addWidget(ListView);
    views_->addWidget(ReportView);

    FilterComboBox = new QComboBox;
    FilterComboBox->setObjectName(QStringLiteral("FilterComboBox"));
    // activated comes from choices of the user, not from setCurrentIndex, so the window can set
    // the entry itself without starting a new listing.
    connect(FilterComboBox, &QComboBox::activated, this, [this] { FilterComboBoxChange(); });
    Input = new QLineEdit;
    Input->setObjectName(QStringLiteral("Input"));
    connect(Input, &QLineEdit::returnPressed, this, [this] { InputEnter(); });
    SearchSpeedBtn = new QToolButton;
    SearchSpeedBtn->setObjectName(QStringLiteral("SearchSpeedBtn"));
    SearchSpeedBtn->setText(T(3, "Search"));
    SearchSpeedBtn->setToolTip(T(3, "Search"));
    SearchSpeedBtn->setCheckable(true);
    connect(SearchSpeedBtn, &QToolButton::clicked, this, [this] { SearchSpeedBtnClick(); });
    CompressCheckBox = new QCheckBox(T(14, " Compression"));
    CompressCheckBox->setObjectName(QStringLiteral("CompressCheckBox"));

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(T(36, "Path")));
    pathRow->addWidget(rzShellCombo, 1);
    rightLayout->addLayout(pathRow);
    PreviewBox = new QWidget;
    PreviewBox->setObjectName(QStringLiteral("PreviewBox"));
    auto* previewLayout = new QVBoxLayout(PreviewBox);
    previewLayout->addWidget(new QLabel(T(17, "Preview")), 0, Qt::AlignHCenter);
    PreviewImage = new QLabel;
    PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
    PreviewImage->setMinimumSize(120, 140);
    PreviewImage->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    previewLayout->addWidget(PreviewImage, 0, Qt::AlignHCenter);
    previewLayout->addStretch(1);
    PreviewBox->hide();
    FilePreferBox = BuildPropertiesBox();
    auto* viewRow = new QHBoxLayout;
    viewRow->addWidget(views_, 1);
    viewRow->addWidget(PreviewBox);
    viewRow->addWidget(FilePreferBox);
    rightLayout->addLayout(viewRow, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(T(1, "File type")));
    // The type's whole description shows; the name box takes what is left.
    FilterComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    nameRow->addWidget(FilterComboBox);
    nameRow->addWidget(Input, 1);
    nameRow->addWidget(SearchSpeedBtn);
    nameRow->addWidget(CompressCheckBox);
    rightLayout->addLayout(nameRow);

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(DirectoryListBox);
    split->addWidget(right);
    split->setSizes({220, 600});

    StatusBar = new QStatusBar;
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    const std::vector<QLabel*> panels = CreateStatusPanels(StatusBar, {90, 430, 0, 0});
    // Panel 0 shows the file count, panel 1 the disk space or the position of a search hit, panel
    // 2 the listing's progress and panel 3 the version hint.
    for (std::size_t i = 0; i < panels.size() && i < 4; ++i) StatusPanels[i] = panels[i];
    StatusPanels[0]->setObjectName(QStringLiteral("StatusCount"));
    StatusPanels[1]->setObjectName(QStringLiteral("StatusDisk"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(BuildToolbar());
    layout->addWidget(split, 1);
    layout->addWidget(StatusBar);
    // The listing's progress in panel 2 (found by its name, so named after the others).
    StatusPanels[2]->setObjectName(QStringLiteral("Panel2"));
    Progress = new TStatusProgress(StatusBar, 2);
    BuildPopup();
}

// Builds the function buttons and the view menu. A button's group id is its function number, which
// is how SetFunction finds the button to check.
QWidget* TFileManagerForm::BuildToolbar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    functions_ = new QButtonGroup(this);
    functions_->setExclusive(true);
    const auto make = [&](QToolButton*& button, const char* name, const QString& text, int function) {
        button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        row->addWidget(button);
        // Buttons with a function are checkable and exclude one another. Those made with -1 are
        // plain commands and get their own connections below.
        if (function >= 0) {
            button->setCheckable(true);
            functions_->addButton(button, function);
            // Code that checks a button, as SetFunction does, emits no clicked, so this runs for
            // the user's clicks alone and does not call itself.
            connect(button, &QToolButton::clicked, this, [this, function] {
                if (function == fnSaveAs) Input->setFocus();
                SetFunction(function);
                // Delete with files selected deletes them (after the question)
                // rather than waiting for a double-click.
                if (function == fnDelete && !SelectedNames().isEmpty()) {
                    PopupDeleteClick();
                    // Leaves Delete at once, so that the next double-click reads a file instead of
                    // deleting it.
                    BackToRead();
                }
            });
        }
    };
    make(rztbRead, "rztbRead", Common(19, "Read"), fnRead);
    make(rztbMerge, "rztbMerge", Common(25, "Merge"), fnMerge);
    make(rztbSave, "rztbSave", Common(20, "Save"), fnSave);
    make(rztbSaveAs, "rztbSaveAs", Common(21, "Save As"), fnSaveAs);
    make(rztbDelete, "rztbDelete", Common(22, "Delete"), fnDelete);
    make(rztbRename, "rztbRename", Common(23, "Rename"), fnRename);
    make(rztbNewFolder, "rztbNewFolder", T(0, "New Folder"), -1);
    make(rztbView, "rztbView", T(35, "View"), -1);
    make(rztbExit, "rztbExit", Common(24, "Exit"), -1);
    rztbRead->setChecked(true);
    connect(rztbExit, &QToolButton::clicked, this, [this] { reject(); });
    connect(rztbNewFolder, &QToolButton::clicked, this, [this] { rztbNewFolderClick(); });
    ViewDropDownMenu = new QMenu(this);
    ViewDropDownMenu->setObjectName(QStringLiteral("ViewDropDownMenu"));
    // The position in this table is the view type passed to SetViewType. SetViewType also marks
    // the menu's first four actions by that number, so these entries must stay first in the menu
    // and in this order.
    const std::pair<const char*, std::pair<int, const char*>> views[] = {
        {"miLargeView", {6, "Large Icons"}},
        {"miSmallView", {7, "Small Icons"}},
        {"miListView", {8, "List"}},
        {"miReportView", {9, "Details"}}};
    for (int type = 0; type < 4; ++type) {
        QAction* item = ViewDropDownMenu->addAction(T(views[type].second.first, views[type].second.second));
        item->setObjectName(QString::fromLatin1(views[type].first));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, type] { SetViewType(type); });
    }
    ViewDropDownMenu->addSeparator();
    QAction* preview = ViewDropDownMenu->addAction(T(16, "Preview"));
    preview->setObjectName(QStringLiteral("miPreview"));
    preview->setCheckable(true);
    connect(preview, &QAction::triggered, this, [this](bool on) {
        PreviewBox->setVisible(on);
        // Shows the file selected now, without waiting for the next change of selection.
        if (on) ListViewChange();
    });
    QAction* all = ViewDropDownMenu->addAction(T(34, "All View"));
    all->setObjectName(QStringLiteral("miAllView"));
    all->setCheckable(true);
    connect(all, &QAction::triggered, this, [this](bool checked) { miAllViewClick(checked); });
    rztbView->setMenu(ViewDropDownMenu);
    rztbView->setPopupMode(QToolButton::InstantPopup);
    row->addStretch(1);
    return bar;
}

void TFileManagerForm::BuildPopup() {
    PopupMenuTexFile = new QMenu(this);
    PopupMenuTexFile->setObjectName(QStringLiteral("PopupMenuTexFile"));
    // The object name is the key by which PopupMenuTexFilePopup and CopySelected find an item
    // again, so a name changed here must be changed there too. The action is returned so that
    // Paste can start disabled; CopySelected enables it.
    const auto add = [this](const char* name, const QString& text, std::function<void()> action) {
        QAction* item = PopupMenuTexFile->addAction(text);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, std::move(action));
        return item;
    };
    add("Load256Colors1", T(18, "Load (256 Colors)"), [this] { LoadSelected(8); });
    add("LoadFullColors1", T(19, "Load (Full Colors)"), [this] { LoadSelected(24); });
    PopupMenuTexFile->addSeparator()->setObjectName(QStringLiteral("LoadSeparator"));
    add("Save1", Common(20, "Save"), [this] { PopupSaveClick(); });
    PopupMenuTexFile->addSeparator();
    add("Copy1", T(20, "Copy"), [this] { CopySelected(false); });
    add("Cut1", T(21, "Cut"), [this] { CopySelected(true); });
    add("Paste1", T(22, "Paste"), [this] { PasteClick(); })->setEnabled(false);
    add("Delete1", T(24, "Delete"), [this] { PopupDeleteClick(); });
    add("Rename1", T(25, "Rename"), [this] { StartRename(); });
    add("Preference1", T(49, "Preference"), [this] { ShowProperties(); });
}

// Reads the start folder, the window's place and size, the filter entry and the view type. Whether
// the folder still exists is checked later, in FormActivate.
void TFileManagerForm::ReadSettings() {
    const platform::TIniFile ini(MainIni());
    directoryName_ = ini.ReadString(kSection, QStringLiteral("DirectoryName"), QDir::homePath());
    // Only the first file manager of a run starts in the registry's open
    // folder, and only when the registry names one: else in the folder kept
    // last (a design opened or saved, or the file manager's own last folder).
    if (const QString first = std::exchange(FirstFileManagerDir, QString()); !first.isEmpty()) directoryName_ = first;
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect();
    // The kept place and size, within the screen the window opens on (a
    // place kept on a larger screen would put it out of reach).
    const QSize least = minimumSizeHint().expandedTo(QSize(320, 240));
    // The upper bound is raised to the least size because std::clamp needs its bounds in order. On
    // a screen 1920 wide a kept width of 2500 becomes 1920; with no screen known the window gets
    // its least size.
    const int width = std::clamp(ini.ReadInteger(kSection, QStringLiteral("FormWidth"), this->width()), least.width(),
                                 std::max(least.width(), screen.width()));
    const int height = std::clamp(ini.ReadInteger(kSection, QStringLiteral("FormHeight"), this->height()),
                                  least.height(), std::max(least.height(), screen.height()));
    const int left = ini.ReadInteger(kSection, QStringLiteral("FormLeft"), screen.left() + (screen.width() - width) / 2);
    const int top = ini.ReadInteger(kSection, QStringLiteral("FormTop"), screen.top() + (screen.height() - height) / 2);
    resize(width, height);
    // QRect::right() is the last pixel inside, hence the + 1. With a screen from 0 to 1919 and a
    // width of 834 the left edge is at most 1920 - 834 = 1086. The std::max keeps a window wider
    // than the screen at its left edge.
    move(std::clamp(left, screen.left(), std::max(screen.left(), screen.right() + 1 - width)),
         std::clamp(top, screen.top(), std::max(screen.top(), screen.bottom() + 1 - height)));
    // Only remembered here. showEvent applies it once the filter box has its entries, and checks
    // it against their number.
    filterIndexRead_ = ini.ReadInteger(kSection, QStringLiteral("Filter"), 0);
    ViewType = ini.ReadInteger(kSection, QStringLiteral("ViewType"), vtLarge);
}

// Called from done(), so the settings are kept both when a file was chosen and when the window was
// cancelled.
void TFileManagerForm::WriteSettings() {
    platform::TIniFile ini(MainIni());
    ini.WriteString(kSection, QStringLiteral("DirectoryName"), CurrentDir);
    ini.WriteInteger(kSection, QStringLiteral("FormLeft"), x());
    ini.WriteInteger(kSection, QStringLiteral("FormTop"), y());
    ini.WriteInteger(kSection, QStringLiteral("FormWidth"), width());
    ini.WriteInteger(kSection, QStringLiteral("FormHeight"), height());
    ini.WriteInteger(kSection, QStringLiteral("Filter"), FilterComboBox->currentIndex());
    ini.WriteInteger(kSection, QStringLiteral("ViewType"), ViewType);
}

// Box entries and filters_ have the same order, so one index serves both. The mask travels as the
// entry's data, which FilterMask reads back.
void TFileManagerForm::SetFilterList(const QString& text) {
    filters_ = ParseFilterList(text);
    FilterComboBox->clear();
    for (const TFilterEntry& entry : filters_) FilterComboBox->addItem(entry.description, entry.mask);
}

// The state is remembered as well as applied, because ChangeFunction works out the two buttons
// again at each change of filter.
void TFileManagerForm::SetSaveEnabled(bool enabled) {
    saveEnabled_ = enabled;
    rztbSave->setEnabled(enabled);
    rztbSaveAs->setEnabled(enabled);
}

void TFileManagerForm::SetCompress(bool on) { CompressCheckBox->setChecked(on); }

QString TFileManagerForm::FilterMask() const { return FilterComboBox->currentData().toString(); }

// Save starts with an empty name box, so that Run takes the selected file unless a name is typed
// afterwards. The button is checked here too, for the calls that do not come from a click.
void TFileManagerForm::SetFunction(int function) {
    CurrentFunction = function;
    if (function == fnSave) Input->clear();
    if (QAbstractButton* button = functions_->button(function)) button->setChecked(true);
}

void TFileManagerForm::SetSurroundings(IFileManagerSurroundings* surroundings) {
    Surroundings() = surroundings;
}

void TFileManagerForm::SetFileKind(const QString& extension) { FileKind = FileManagerKind(extension); }

void TFileManagerForm::BackToRead() {
    rztbRead->setChecked(true);
    SetFunction(fnRead);
}

// Works out which functions the buttons offer, from the callbacks that are set, the filter's file
// kind, the caller and the surroundings. The blocks run in order and a later one overrides an
// earlier one, so their sequence is part of the rule.
void TFileManagerForm::ChangeFunction() {
    rztbRead->setEnabled(bool(OnRead));
    rztbMerge->setEnabled(bool(OnMerge));
    rztbSave->setEnabled(OnFileName && OnSave && saveEnabled_);
    // Taken from the filter again, which also undoes the kind DoRead may have set from a single
    // file's extension.
    SetFileKind(MaskExtension(FilterPattern));
    if (!Grid3DOn() && FileKind == fmkind::T3d) {
        // Without the 3D switch there is nothing to do on .t3d files.
        if (FilterComboBox->currentIndex() != 0) FilterComboBox->setCurrentIndex(0);
        // Queued, so that the caller finishes its own work on the controls before the window
        // closes.
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
    }
    const bool filterEnabled = FilterComboBox->isEnabled();
    if (FileKind == fmkind::T3d || FileKind == fmkind::Wea || FileKind == fmkind::Wav || FileKind == fmkind::Knt ||
        FileKind == fmkind::Dxf) {
        // These kinds can be read but not merged, and are saved only as .t3d by a caller of kind
        // 3. With the filter box disabled and any other caller the branch changes nothing, and the
        // state set at the top stands.
        const bool ownT3d = CallerKind == 3 && FileKind == fmkind::T3d;
        if (ownT3d || filterEnabled) {
            rztbMerge->setEnabled(false);
            BackToRead();
            rztbSave->setEnabled(ownT3d);
            rztbSaveAs->setEnabled(ownT3d);
        }
    } else if (FileKind == fmkind::Svg && filterEnabled) {
        rztbMerge->setEnabled(false);
        rztbRead->setEnabled(true);
        BackToRead();
        rztbSave->setEnabled(saveEnabled_);
        rztbSaveAs->setEnabled(saveEnabled_);
    } else {
        rztbMerge->setEnabled(bool(OnMerge));
        rztbSave->setEnabled(bool(OnSave) && saveEnabled_);
        rztbSaveAs->setEnabled(saveEnabled_);
    }
    // While a texture is awaited nothing may be saved, whatever the branches above allowed.
    if (JacquardAwaitsTexture()) {
        rztbSave->setEnabled(false);
        rztbSaveAs->setEnabled(false);
    }
    if (FileKind == fmkind::N3d) {
        // Only an N3D document is saved as one.
        const bool n3d = MainImageForm && MainImageForm->N3D && saveEnabled_;
        rztbMerge->setEnabled(false);
        BackToRead();
        rztbSave->setEnabled(n3d);
        rztbSaveAs->setEnabled(n3d);
    }
}

// Prepares the first showing; once FormActivate has cleared creating_, later shows pass straight
// through. The owner must have set the callbacks and the filter list by now, as the first function
// and the buttons depend on them.
void TFileManagerForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!creating_) return;
    // The filter entry kept from the last opening; the pattern is always the
    // shown entry's own mask, so pattern and kind name the same type.
    if (filterIndexRead_ >= 0 && filterIndexRead_ < FilterComboBox->count())
        FilterComboBox->setCurrentIndex(FilterForDesign(filters_, filterIndexRead_, DesignBits));
    // Read after the entry has been chosen. The kind below comes from this pattern, so the three
    // lines keep their order.
    FilterPattern = FilterMask();
    SetFileKind(MaskExtension(FilterPattern));
    AcceptedFilterIndex = FilterComboBox->currentIndex();
    // The first function: Merge when the registry asks for it and a design is open.
    const bool merge = !ForcedRead && DesignOpen && OnMerge && FileSelectMode.compare(QLatin1String("MERGE")) == 0;
    if (merge) {
        rztbMerge->setChecked(true);
        SetFunction(fnMerge);
    } else {
        BackToRead();
    }
    // Queued so that the show event completes before the folder is read, which can take a while.
    QMetaObject::invokeMethod(this, [this] { FormActivate(); }, Qt::QueuedConnection);
}

// The last stage of opening: falls back to the designs folder when the remembered one is gone,
// sets the buttons and makes the first listing.
void TFileManagerForm::FormActivate() {
    LOG_SCOPE("");
    const QString start = QDir(directoryName_).exists() ? directoryName_ : DesignsFolder();
    ChangeFunction();
    // Cleared before ChangeFolder, which does not list anything while it is set.
    creating_ = false;
    ChangeFolder(start);
}

// Works in two passes. If the tree stands elsewhere, the first call only moves it, and the tree's
// change calls here again with the folder now current; that second call takes the folder over and
// lists it. Tree and listing so agree wherever the change began. An empty or missing folder is
// ignored.
void TFileManagerForm::ChangeFolder(const QString& folder) {
    if (folder.isEmpty() || !QDir(folder).exists()) return;
    const QString clean = QDir::cleanPath(folder);
    if (DirectoryListBox->currentIndex() != folders_->index(clean)) {
        ShowFolderInTree(*DirectoryListBox, *folders_, clean);  // comes back here through the tree's change
        return;
    }
    CurrentDir = clean;
    rzShellCombo->setText(clean);
    Input->clear();
    // With true, coming back to the folder and filter already listed does not read the disk again.
    if (!creating_) InitData(true, QString());
}

void TFileManagerForm::FilterComboBoxChange() {
    // Set before ChangeFunction, which derives the file kind from the pattern.
    FilterPattern = FilterMask();
    ChangeFunction();
    Input->clear();
    if (FileKind == fmkind::AllFiles && ViewType == vtLarge) {
        Inform(Message(75, "All files cannot be shown as large icons."));
        FilterComboBox->setCurrentIndex(AcceptedFilterIndex);
        return;
    }
    AcceptedFilterIndex = FilterComboBox->currentIndex();
    if (!creating_) InitData(true, QString());
}

// Reads the folder anew: names into FileList, their details into Rows, then the model. Callers
// that have changed files pass false, because the folder and filter alone would look unchanged. A
// search text narrows the names that are listed.
void TFileManagerForm::InitData(bool skipUnchanged, const QString& search) {
    LOG_SCOPE("");
    const QString mask = FilterMask();
    const int position = FilterComboBox->currentIndex();
    // The entry's position counts besides its mask: two entries may share a mask, and the position
    // is also given to SaveKind when a file is saved.
    if (skipUnchanged && listedDir_ == CurrentDir && listedMask_ == mask && listedIndex_ == position) return;
    listedDir_ = CurrentDir;
    listedMask_ = mask;
    listedIndex_ = position;
    Progress->Start(100.0);
    FileList = ListFolderNames(CurrentDir, mask, search);
    const int count = int(FileList.size());
    // Progress runs from 0 to 100: file 50 of 200 reports 25.
    Rows = MakeFileRows(CurrentDir, FileList, [this, count](int done) { Progress->Progress(100.0 * done / count); });
    FillItems();
    AcceptedFilterIndex = position;
    ShowCounts();
    Progress->Finish();
}

// Rebuilds the model from Rows without reading the folder, so a new view type or sort order needs
// only this. The raised generation makes TakeThumbnail drop pictures still on their way for the
// old rows, and thumbnailAsked is reset because the new items start without their pictures.
void TFileManagerForm::FillItems() {
    ++generation_;
    pool_->clear();
    for (TFileRow& row : Rows) row.thumbnailAsked = false;
    // clear() takes the header labels away too, so they are set again each time.
    Items->clear();
    Items->setHorizontalHeaderLabels({T(10, "Name"), Common(31, "Size"), Common(91, "Type"), T(11, "Date")});
    // A white picture of full thumbnail size stands in until the real one arrives, and stays for
    // files that yield none.
    QPixmap blank(kThumbnailSide, kThumbnailSide);
    blank.fill(Qt::white);
    const QIcon icon = ViewType == vtLarge ? QIcon(blank) : style()->standardIcon(QStyle::SP_FileIcon);
    const bool allFiles = FileKind == fmkind::AllFiles;
    for (const TFileRow& row : Rows) {
        // Under "*.*" a file of no known kind shows no icon.
        auto* name = allFiles && ViewType != vtLarge && RowKindOfName(row.name) == 0 ? new QStandardItem(row.name)
                                                                                     : new QStandardItem(icon, row.name);
        Items->appendRow({name, new QStandardItem(row.sizeText), new QStandardItem(row.typeText),
                          new QStandardItem(row.dateText)});
    }
    // Clearing the model removed its columns, so the name column gets its width anew.
    ReportView->setColumnWidth(0, 300);
    // Deferred to the event loop so that the list can lay out the new items; the request goes by
    // their rectangles.
    if (ViewType == vtLarge) QTimer::singleShot(0, this, [this] { RequestVisibleThumbnails(); });
}

// Asks for the pictures of the rows in sight. Runs after each fill in the large view and at each
// scroll step, so it must be cheap when there is nothing new to ask for.
void TFileManagerForm::RequestVisibleThumbnails() {
    if (ViewType != vtLarge || !ListView->isVisible()) return;
    const QRect sight = ListView->viewport()->rect();
    for (int row = 0; row < int(Rows.size()) && row < Items->rowCount(); ++row) {
        const QRect at = ListView->visualRect(Items->index(row, 0));
        if (at.top() > sight.bottom()) break;  // rows run top to bottom: the rest is out of sight
        // The mark keeps a picture from being requested again while its job is still running, or
        // after it has failed.
        if (at.intersects(sight) && !Rows[std::size_t(row)].thumbnailAsked) RequestThumbnail(row);
    }
}

namespace {

// Tests by ranges and so depends on the order of the fmkind constants: a kind added between Tex
// and Vst, or between N3d and Mcw, counts as native.
bool IsNativeKind(int kind) {
    return (kind >= fmkind::Tex && kind <= fmkind::Vst) || kind == fmkind::T3d || (kind >= fmkind::N3d && kind <= fmkind::Mcw);
}

// A white picture with a word on it: a newer file, a picture too large to read.
QImage MarkedPicture(const QString& word) {
    QImage picture(80, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!word.isEmpty()) {
        QPainter painter(&picture);
        painter.setPen(Qt::darkGray);
        // drawRect with this pen reaches one pixel past the rectangle's width and height, so it is
        // made one smaller to keep the right and bottom lines inside the 80 x 100 picture.
        painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
        painter.drawText(picture.rect(), Qt::AlignCenter | Qt::TextWordWrap, word);
    }
    return picture;
}

} // namespace

// Gets one row's picture by its kind: tags of native files and work area libraries are read here,
// Dxf and Svg keep the blank, and everything else goes to the pool. Each result passes through
// TakeThumbnail, which may run within this call. The row must be a valid index into Rows.
void TFileManagerForm::RequestThumbnail(int row) {
    TFileRow& entry = Rows[std::size_t(row)];
    // Set before any of the returns, so a file that cannot be read is not opened again at every
    // scroll.
    entry.thumbnailAsked = true;
    const QString path = PathInFolder(CurrentDir, entry.name);
    const int kind = FileManagerKind(QStringLiteral(".") + QFileInfo(entry.name).suffix().toLower());
    const bool library = kind == fmkind::Mtl || kind == fmkind::Wal;
    QByteArray head;
    {
        QFile file(path);
        // Enough for the checks made on the head below. It stays empty when the file cannot be
        // opened, and the kind alone then decides.
        if (file.open(QIODevice::ReadOnly)) head = file.read(32);
    }
    // A library file in the native container form is listed as a native file.
    const bool container = library && IsNativeContainerHead(head);
    if (IsNativeKind(kind) || container) {
        // The stored tag is small: read here, with the version mark of the row.
        entry.version = NativeFileVersion(path);
        platform::TFile file;
        if (!file.Open(path, platform::TFileMode::Read)) return;
        TFileInfor info;
        const std::uint32_t status = LoadFromSelvanTag(file, info, std::int8_t(container ? fmkind::Tex : ReadKind(entry.name)));
        if (status == 0 && info.Picture) {
            // An indexed tag stands for 8 bits, any other format for 24. ShowVersionHint uses this
            // depth for stripe files.
            if (kind == fmkind::Stp) entry.tagDepth = info.Picture->format() == QImage::Format_Indexed8 ? 8 : 24;
            // A design's tag shows the design fitted in; a stripe file's fills the tag.
            const bool design = !container && kind >= fmkind::Tex && kind <= fmkind::Knt;
            // The current generation is passed, so a picture read here passes the check for
            // outdated ones.
            TakeThumbnail(generation_, entry.name, design ? DesignPartOfTag(*info.Picture, head) : *info.Picture, false);
        } else if (status == ERR_NEWER_VERSION) {
            TakeThumbnail(generation_, entry.name, MarkedPicture(T(37, "Newer version")), false);
        }
        return;
    }
    // A library with this head and a version above 303 gets the mark instead of an attempt to read
    // its picture.
    if (library && head.startsWith("SV") && NativeFileVersion(path) > 303) {
        TakeThumbnail(generation_, entry.name, MarkedPicture(T(37, "Newer version")), false);
        return;
    }
    if (kind == fmkind::Dxf || kind == fmkind::Svg) return;  // the blank picture stays
    if (kind == fmkind::Wal) {
        const QImage tag = WorkAreaLibraryTag(path);
        if (!tag.isNull()) TakeThumbnail(generation_, entry.name, tag, false);
        return;
    }
    // From here on the job works with copies and does not touch Rows or Items, which belong to the
    // window's thread and may be rebuilt while it runs. Generation and name lead its result back
    // to the right item.
    QPointer<TFileManagerForm> window(this);
    const int generation = generation_;
    const QString name = entry.name;
    const std::uint64_t limit = LargeFileLimit();
    const bool motifs = kind == fmkind::Mtl;
    pool_->start([window, generation, name, path, limit, motifs] {
        TThumbnail made;
        made.picture = CachedThumbnail(path);
        // A picture in the cache saves opening the file. A new one is stored only when it is not
        // null, so a failed file is tried again at the next listing.
        if (made.picture.isNull()) {
            if (motifs) made.picture = MotifLibraryTag(path);
            else made = MakePictureThumbnail(path, limit);
            if (!made.picture.isNull()) StoreThumbnail(path, made.picture);
        }
        // The window waits for every job before it goes, so it is alive here.
        QMetaObject::invokeMethod(window.data(), [window, generation, name, made] {
            if (window) window->TakeThumbnail(generation, name, made.picture, made.tooLarge);
        }, Qt::QueuedConnection);
    });
}

// Takes every finished picture, from RequestThumbnail directly or from a pool job through the
// event queue. It goes by name, not by row number.
void TFileManagerForm::TakeThumbnail(int generation, const QString& name, const QImage& picture, bool tooLarge) {
    if (generation != generation_) return;  // a picture of an earlier listing
    QImage shown = tooLarge ? MarkedPicture(T(38, "Too large to show")) : picture;
    if (shown.isNull()) return;  // the preview keeps its last picture
    // The preview waits for one named file, and clearing the name ends the wait, so pictures
    // arriving for other files leave the preview alone.
    if (name == previewName_) {
        previewName_.clear();
        ShowPreview(shown);
    }
    // findItems compares the whole name in column 0, so size, type and date cells cannot match.
    const QList<QStandardItem*> found = Items->findItems(name);
    // A picture requested for the preview arrives in the other views too, where the items keep
    // their small icons.
    if (ViewType == vtLarge && !found.isEmpty()) found.first()->setIcon(QIcon(QPixmap::fromImage(shown)));
}

// In the large view the preview counts as off even while its menu item is checked. The check is
// kept, so the preview returns with the next view that offers it.
bool TFileManagerForm::PreviewOn() const {
    const QAction* preview = ViewDropDownMenu->findChild<QAction*>(QStringLiteral("miPreview"));
    return ViewType != vtLarge && preview && preview->isChecked();
}

// Reacts to exactly one selected file; with none or several the preview stays as it was. Row -1
// hides the picture when the preview is off.
void TFileManagerForm::ListViewChange() {
    const QStringList names = SelectedNames();
    if (names.size() != 1) return;
    const QList<QStandardItem*> found = Items->findItems(names.first());
    ImagePreview(PreviewOn() && !found.isEmpty() ? found.first()->row() : -1);
}

void TFileManagerForm::ShowPreview(const QImage& picture) {
    // Stretched to the label's 120 x 140 without regard to the picture's proportions.
    PreviewImage->setPixmap(QPixmap::fromImage(
        picture.scaled(PreviewImage->minimumSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    PreviewImage->show();
}

// Starts the preview of one row, or hides it for a row out of range. The picture itself arrives
// through TakeThumbnail, at once or later; until then the previous one stays visible.
void TFileManagerForm::ImagePreview(int row) {
    if (row < 0 || row >= int(Rows.size())) {
        PreviewImage->hide();
        return;
    }
    PreviewImage->show();
    const QString& name = Rows[std::size_t(row)].name;
    if (GetFileKind(QStringLiteral(".") + QFileInfo(name).suffix().toLower()) == 0) {
        PreviewImage->hide();
        Inform(Message(78, "The file kind is unknown."));
        return;
    }
    // The same pictures as the large icons: the stored tag, or the picture
    // made on the worker pool (never a whole huge picture here).
    previewName_ = name;
    Rows[std::size_t(row)].thumbnailAsked = false;
    // previewName_ has to be set by now: for a native file TakeThumbnail already runs inside this
    // call.
    RequestThumbnail(row);
}

// The version is 0 until RequestThumbnail has read it from the file, so rows that were not in
// sight yet, and files without a version, clear the hint.
void TFileManagerForm::ShowVersionHint(const QModelIndex& index) {
    const std::size_t row = std::size_t(index.row());
    if (ViewType != vtLarge || !index.isValid() || row >= Rows.size() || Rows[row].version == 0) {
        StatusPanels[3]->clear();
        return;
    }
    const TFileRow& entry = Rows[row];
    StatusPanels[3]->setText(CallerKind == 2 ? StripeVersionHint(entry.version, entry.tagDepth) : VersionHint(entry.version));
}

void TFileManagerForm::ShowCounts() {
    StatusPanels[0]->setText(QStringLiteral(" %1  Patterns").arg(Items->rowCount()));
    // This panel is shared: IncludeSearchData writes its hit position here, and the next listing
    // puts the disk space back.
    StatusPanels[1]->setText(DiskSpaceText(CurrentDir));
}

// Applies a view type to the stack, the list, the menu and the preview. The large view is refused
// under all files. Details uses the tree view; the other three are settings of the one list view.
void TFileManagerForm::SetViewType(int viewType) {
    if (viewType < vtLarge || viewType > vtReport) return;  // an unknown kept value leaves the layout's view
    if (viewType == vtLarge && FileKind == fmkind::AllFiles) {
        Inform(Message(76, "This view is not available for the chosen files."));
        return;
    }
    ViewType = viewType;
    views_->setCurrentWidget(viewType == vtReport ? static_cast<QWidget*>(ReportView) : ListView);
    const bool icons = viewType == vtLarge || viewType == vtSmall;
    // The mode goes first because QListView may adapt flow and wrapping to it; the lines below
    // then fix both.
    ListView->setViewMode(icons ? QListView::IconMode : QListView::ListMode);
    ListView->setFlow(viewType == vtList ? QListView::TopToBottom : QListView::LeftToRight);
    ListView->setWrapping(true);
    ListView->setIconSize(viewType == vtLarge ? QSize(kThumbnailSide, kThumbnailSide) : QSize(16, 16));
    // The cell leaves room around and below the picture for the file name. An empty QSize turns
    // the grid off.
    ListView->setGridSize(viewType == vtLarge ? QSize(kThumbnailSide + 24, kThumbnailSide + 32) : QSize());
    const QList<QAction*> items = ViewDropDownMenu->actions();
    // The clicked action has toggled itself, so all four are set again and only the current view
    // stays marked.
    for (int type = 0; type < 4; ++type) items[type]->setChecked(type == viewType);
    if (QAction* all = ViewDropDownMenu->findChild<QAction*>(QStringLiteral("miAllView")))
        all->setVisible(viewType == vtLarge);
    if (QAction* preview = ViewDropDownMenu->findChild<QAction*>(QStringLiteral("miPreview"))) {
        preview->setVisible(viewType != vtLarge);
        PreviewBox->setVisible(viewType != vtLarge && preview->isChecked());
    }
    // The files are the same and only their icons differ, so the folder is not read again. During
    // construction there are no rows yet.
    if (!creating_) FillItems();
}

// Sorts Rows and rebuilds the model from them, instead of sorting the model, so that both keep the
// same row numbers for previews and thumbnails.
void TFileManagerForm::SortByColumn(int column) {
    if (column < 0 || column > 3) return;
    // Each column remembers its own direction, and a click turns it round even if another column
    // was sorted in between.
    const bool up = SortAscending[column] = !SortAscending[column];
    const auto compare = [column](const TFileRow& a, const TFileRow& b) -> int {
        switch (column) {
        case 0: return QString::compare(a.name, b.name, Qt::CaseSensitive);
        case 1: return SizeOrder(a, b);
        case 2: {
            const int type = QString::compare(a.typeText, b.typeText, Qt::CaseSensitive);
            // Files of one type are ordered by name; the other columns leave equal rows in the
            // order they had.
            return type != 0 ? type : QString::compare(a.name, b.name, Qt::CaseSensitive);
        }
        default: {
            // The difference stays in 64 bits and is reduced to its sign, because keys of twelve
            // digits do not fit an int.
            const qint64 d = DateKey(a) - DateKey(b);
            return d < 0 ? -1 : d > 0 ? 1 : 0;
        }
        }
    };
    std::stable_sort(Rows.begin(), Rows.end(), [&](const TFileRow& a, const TFileRow& b) {
        // Descending order swaps the arguments rather than negating the result. Equal rows so
        // compare as not less in both directions, which the sort requires, and stable_sort leaves
        // them in place.
        return up ? compare(a, b) < 0 : compare(b, a) < 0;
    });
    FillItems();
}

// Returns the selected names from top to bottom, not in the order they were picked. A row selected
// in the details view gives four cells, which become one name here.
QStringList TFileManagerForm::SelectedNames() const {
    // The icon views select the name cell alone, the report view whole rows.
    std::vector<int> rows;
    for (const QModelIndex& index : selection_->selectedIndexes()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList names;
    for (int row : rows) names.append(Items->item(row, 0)->text());
    return names;
}

// Remembers the clicked file and shows its name in the box. itemClicked_ then allows F2 and the
// rename at the end of Run.
void TFileManagerForm::ItemClicked(const QModelIndex& index) {
    if (!index.isValid()) return;
    itemClicked_ = true;
    const QString shownByClick = SelectedName;
    SelectedName = Items->item(index.row(), 0)->text();
    // The typed text is kept so a rename by double-click can take it back;
    // a name an earlier click put into the box is no typed text.
    if (CurrentFunction != fnSaveAs) {
        // Type "rose" and click a.tex: TypedName is "rose" and the box shows a.tex. Click b.tex
        // next: the box still holds the name the last click put there, so TypedName stays "rose".
        // Under Save As the box is not touched, so a typed name survives a click.
        if (Input->text() != shownByClick || shownByClick.isEmpty()) TypedName = Input->text();
        Input->setText(SelectedName);
    }
}

// Ends an action that may have changed files: lists the folder again, returns to Read and empties
// the name box.
void TFileManagerForm::Refresh() {
    InitData(false, QString());
    BackToRead();
    Input->clear();
}

// Applies the current function to one file. Enter in a view and Run with no new name typed under
// Save come here too.
void TFileManagerForm::ListViewDblClick() {
    LOG_SCOPE("");
    const QModelIndex current = selection_->currentIndex();
    const QStringList chosen = SelectedNames();
    if (chosen.isEmpty()) return;
    // The current item can be unselected, for instance after a Ctrl click; the first selected file
    // is taken then.
    SelectedName = current.isValid() && selection_->isSelected(current) ? Items->item(current.row(), 0)->text()
                                                                          : chosen.first();
    switch (CurrentFunction) {
    case fnRead:
        // Returning here leaves the window open and skips LeaveAutoRepeat.
        if (!DoRead()) return;  // a refused file ends the action here
        break;
    case fnMerge: DoMerge(); break;
    case fnSave:
        AskAndSaveOverSelected();
        Refresh();
        break;
    case fnDelete:
        // Deletes this one file even when several are selected; the popup item and the Delete key
        // take the whole selection.
        DeleteFilesAsked(CurrentDir, {SelectedName});
        Refresh();
        break;
    case fnRename:
        // The clicks have put the old name into the box. The text typed before them goes back, and
        // Run renames the file to it.
        Input->setText(TypedName);
        Run();
        break;
    default: Refresh(); break;
    }
    LeaveAutoRepeat();
}

// Asks first and writes only on OK. The result of the save needs no check here, since
// SaveOnSelvanFile reports its own errors.
void TFileManagerForm::AskAndSaveOverSelected() {
    platform::TMessageRequest question;
    question.type = platform::mtConfirmation;
    question.caption = T(23, "Save");
    question.text = Message(72, "Do you want to save over this file?");
    question.buttons = platform::mbOKCancel;
    if (platform::PresentKeeping(question) == platform::mrOk && OnSave) {
        TFmBusyCursor busy;
        SaveOnSelvanFile(SelectedName);
    }
}

// Deletes the whole selection with a progress panel. The listing is made again in any case, as
// some files may be gone even if others failed.
void TFileManagerForm::PopupDeleteClick() {
    const QStringList names = SelectedNames();
    if (!names.isEmpty()) {
        SelectedName = names.last();
        TFileProgressPanel progress(this, int(names.size()), T(24, "Delete"));
        DeleteFilesAsked(CurrentDir, names, progress.AsStep());
    }
    InitData(false, QString());
}

void TFileManagerForm::rztbNewFolderClick() {
    const QString made = NewFolderIn(CurrentDir, T(0, "New Folder"));
    if (made.isEmpty()) return;
    // The tree shows the new folder once its model has read the parent again.
    const QModelIndex index = folders_->index(made);
    // Making the new folder current runs ChangeFolder through the tree's signal, so its empty
    // listing is shown before the name is edited.
    DirectoryListBox->setCurrentIndex(index);
    BringFolderIntoView(*DirectoryListBox, *folders_, index);
    DirectoryListBox->setFocus();
    // When the user confirms another name, the model reports the rename, and the handler in
    // BuildControls moves CurrentDir to it.
    DirectoryListBox->edit(index);
}

// Reads SelectedName through OnRead. False means that the file kind was refused and nothing was
// done. An error from OnRead itself is shown, but the window closes as after a success and the
// result is true.
bool TFileManagerForm::DoRead() {
    // Under all files the filter says nothing about the kind, so it comes from this file's
    // extension; a name without one passes an empty extension.
    if (FileKind == fmkind::AllFiles) SetFileKind(QFileInfo(SelectedName).suffix().isEmpty()
                                                       ? QString()
                                                       : QStringLiteral(".") + QFileInfo(SelectedName).suffix().toLower());
    if (!ReadAccepted(SelectedName, CallerKind)) {
        Inform(Message(77, "This file kind is not supported."));
        return false;
    }
    const int kind = ReadKind(SelectedName);
    std::uint32_t result = 0;
    QString refusal;
    if (OnRead) {
        TFmBusyCursor busy;
        // 24 bits are asked for unless the kind is Tex or Knt, which are read with 8. The refusal
        // pointer leads to a local string that the callback may fill during the call and must not
        // keep.
        TFMReadParameter parameter{CurrentDir, SelectedName, kind, 24, &refusal};
        bool native = false;
        if (kind == fmkind::Tex || kind == fmkind::Knt) {
            parameter.BitCount = 8;
            native = true;
        } else if (kind == fmkind::Tfc || kind == fmkind::Wea || kind == fmkind::Wav || kind == fmkind::Dxf) {
            native = true;
        }
        result = OnRead(native, parameter);
        using namespace fmkind;
        // MainImageForm and the palette are used without a test because ReloadDefaultPalette
        // returned true. Its place before the && MainImageForm test is therefore essential.
        if (kind != Tex && kind != Knt &&
            ReloadDefaultPalette(kind, kReadPictureKinds) && MainImageForm->iMainImage)
            MainImageForm->iMainImage->SetBorderColor(PaletteForm()->DefaultPalette().GetColor(1));
    }
    // Shown after the scope above has ended, so the message appears without the hourglass.
    if (result != 0) ShowDesignReadFailure(result, CurrentDir, SelectedName, refusal);
    // With the style combination tool current the window stays for the next pick.
    if (!Surroundings() || !Surroundings()->KeepOpenAfterRead()) accept();
    return true;
}

// Closes the window when the merge succeeded. Otherwise it stays open and goes back to Read. The
// hourglass scope ends before either.
void TFileManagerForm::DoMerge() {
    bool merged = false;
    {
        TFmBusyCursor busy;
        if (OnMerge) merged = OnMerge(PathInFolder(CurrentDir, SelectedName), ReadKind(SelectedName));
    }
    if (merged)
        accept();
    else
        BackToRead();
}

// Writes the open design under fileName, reports a failure and returns whether there was none.
// With no OnSave nothing is written and the result is still true, which is why the callers test
// OnSave first.
bool TFileManagerForm::SaveOnSelvanFile(const QString& fileName) {
    LOG_SCOPE("");
    // Under all files the name's extension says the kind, as it does for a read.
    const int chosen = SaveKind(FileKind, AcceptedFilterIndex);
    // Under all files "rose.bmp" is saved as the kind its extension stands for; otherwise the
    // filter entry decides.
    const int kind = chosen == fmkind::AllFiles ? ReadKind(fileName) : chosen;
    std::uint32_t result = 0;
    if (CallerKind > 9 && (kind == fmkind::Tex || kind == fmkind::TexV10)) {
        // A full-colour design is never written into a 256-colour file; the old file stays.
        result = kFullColourAs256;
    } else if (OnSave) {
        const std::uint8_t compression = CompressCheckBox->isChecked() ? 2 : 0;
        result = SaveOverWithBackup(CurrentDir, fileName,
                                    [&] { return OnSave(CurrentDir, fileName, kind, compression); });
    }
    if (result == 0) return true;
    const QString path = PathInFolder(CurrentDir, fileName);
    ShowErrorMessage(result, platform::mbOKOnly, &path);
    return false;
}

// Renames SelectedName to the typed text after OnFileName has turned that into a file name. The
// listing is left as it is, so the callers refresh it afterwards.
void TFileManagerForm::RenameSelected() {
    if (!OnFileName) return;
    if (SelectedName.isEmpty() || Input->text().isEmpty()) {
        ShowErrorMessage(kNothingToRename, platform::mbOKOnly);
        return;
    }
    const QString newName = OnFileName(Input->text(), FileKind);
    if (!RenameFileIn(CurrentDir, SelectedName, newName)) ShowErrorMessage(kNameTaken, platform::mbOKOnly);
}

// Saves under the typed name. OnFileName is applied before the check for an existing file, so the
// question concerns the name that will really be written.
void TFileManagerForm::SaveAsTyped() {
    if (!OnFileName) return;
    TFmBusyCursor busy;
    const QString name = OnFileName(Input->text(), FileKind);
    // Names are compared in lower case: typing "Rose.tex" finds a listed "rose.tex" and asks
    // before replacing it.
    const QString lower = name.toLower();
    // Saving over a listed file asks first; so does a file the filter hides.
    const bool listed =
        std::any_of(FileList.cbegin(), FileList.cend(), [&](const QString& entry) { return entry.toLower() == lower; });
    const bool exists = listed || QFileInfo::exists(PathInFolder(CurrentDir, name));
    if (exists) {
        if (ShowErrorKeeping(kNameTaken, platform::mbOKCancel) == platform::mrOk && OnSave)
            SaveOnSelvanFile(name);
    } else if (OnSave) {
        SaveOnSelvanFile(name);
    }
}

// Carries out Enter in the name box for the current function. Under Read the text is not opened as
// a file but looked for in the listing.
void TFileManagerForm::Run() {
    LOG_SCOPE("");
    switch (CurrentFunction) {
    case fnRead: {
        TFmBusyCursor busy;
        // A new search starts at the top; F3 later continues from the row after the last hit.
        FindStart = 0;
        SearchText = Input->text();
        if (!IncludeSearchData()) Inform(Message(73, "Nothing of that name was found."));
        break;
    }
    case fnSave:
        // A typed name that is not the selected file's saves under that name.
        if (!Input->text().isEmpty() && (SelectedNames().isEmpty() || Input->text() != SelectedName)) {
            SaveAsTyped();
            Refresh();
        } else {
            // An empty box, or one that still shows the selected file's name, means saving over
            // that file, with the question ListViewDblClick asks.
            ListViewDblClick();
        }
        break;
    case fnSaveAs:
        SaveAsTyped();
        InitData(false, QString());
        BackToRead();
        break;
    case fnRename:
        RenameSelected();
        InitData(false, QString());
        BackToRead();
        break;
    default: break;
    }
    // For a rename whose button is checked while another function is current. The Rename case
    // above has already gone back to Read and unchecked the button, so a file is not renamed
    // twice.
    if (itemClicked_ && rztbRename->isChecked() && !Input->text().isEmpty()) {
        RenameSelected();
        InitData(false, QString());
        BackToRead();
    }
    itemClicked_ = false;
}

// With the search button down, Enter narrows the listing by the new text; otherwise it carries out
// the current function.
void TFileManagerForm::InputEnter() {
    if (SearchSpeedBtn->isChecked()) {
        SearchSpeedBtnClick();
        return;
    }
    Run();
}

void TFileManagerForm::SearchSpeedBtnClick() {
    if (Input->text().isEmpty()) return;
    // The button has toggled before this runs: checked means the user has just switched the search
    // on, or pressed Enter while it was on. Switching it off brings the full listing back.
    if (SearchSpeedBtn->isChecked()) {
        InitData(false, Input->text());
        if (Rows.empty()) Inform(Message(73, "Nothing of that name was found."));
    } else {
        Input->clear();
        InitData(false, QString());
    }
}

// Selects the next listed name that contains SearchText, ignoring case, from row FindStart on. It
// searches what is listed now and does not read the folder.
bool TFileManagerForm::IncludeSearchData() {
    const QString needle = SearchText.toLower();
    // Goes through all rows to count the matches as well. With matches in rows 2, 5 and 9 and
    // FindStart 3, row 2 makes ordinal 1, row 5 becomes the hit with ordinal 2, and count ends at
    // 3: the panel shows 2/3.
    int count = 0, ordinal = 0, hit = -1;
    for (int row = 0; row < Items->rowCount(); ++row) {
        if (!Items->item(row, 0)->text().toLower().contains(needle)) continue;
        ++count;
        if (row < FindStart) {
            ++ordinal;
        } else if (hit < 0) {
            hit = row;
            ++ordinal;
        }
    }
    if (hit < 0) {
        // Only a continued search reports here. For one from the top, Run shows its own message on
        // the false result.
        if (FindStart != 0) Inform(Message(74, "No further match was found."));
        return false;
    }
    const QModelIndex index = Items->index(hit, 0);
    selection_->clearSelection();
    // Rows selects the whole line for the details view. Both views are scrolled below, so the hit
    // is also in place after a change of view.
    selection_->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ListView->scrollTo(index, QAbstractItemView::PositionAtTop);
    ReportView->scrollTo(index, QAbstractItemView::PositionAtTop);
    FindStart = hit + 1;
    StatusPanels[1]->setText(QStringLiteral("%1/%2").arg(ordinal).arg(count));
    return true;
}

// Loads the selected files one after another at the given depth. A failure is shown and the next
// file still gets its turn; the window closes after the last one. The kind is the filter's for all
// of them.
void TFileManagerForm::LoadSelected(int bitCount) {
    const QStringList names = SelectedNames();
    if (names.isEmpty()) return;
    for (const QString& name : names) {
        SelectedName = name;
        TFmBusyCursor busy;
        if (!OnRead) continue;
        QString refusal;
        const std::uint32_t result = OnRead(true, {CurrentDir, name, FileKind, std::uint16_t(bitCount), &refusal});
        if (bitCount == 24) ReloadDefaultPalette(FileKind, kLoadPictureKinds);
        if (result != 0) ShowDesignReadFailure(result, CurrentDir, name, refusal);
    }
    LeaveAutoRepeat();
    accept();
}

// Notes full paths, so that the files can be pasted after moving to another folder. Nothing is
// copied or moved before PasteClick, which uses CutMode to tell the two apart.
void TFileManagerForm::CopySelected(bool cut) {
    const QStringList names = SelectedNames();
    if (names.isEmpty()) return;
    CutMode = cut;
    ClipboardList.clear();
    for (const QString& name : names) ClipboardList.append(PathInFolder(CurrentDir, name));
    PopupMenuTexFile->findChild<QAction*>(QStringLiteral("Paste1"))->setEnabled(true);
}

void TFileManagerForm::PasteClick() {
    if (ClipboardList.isEmpty()) return;
    {
        TFmBusyCursor busy;
        TFileProgressPanel progress(this, int(ClipboardList.size()), T(22, "Paste"));
        // The inner scope removes the progress panel and the hourglass before the folder is listed
        // again.
        PasteFiles(ClipboardList, CurrentDir, CutMode, progress.AsStep());
    }
    // A paste always uses the clipboard up.
    ClipboardList.clear();
    InitData(false, QString());
}

void TFileManagerForm::PopupSaveClick() {
    AskAndSaveOverSelected();
    InitData(false, QString());
}

// Must run before the menu appears, since it sets SelectedName and the state of the items for the
// selection as it is now.
void TFileManagerForm::PopupMenuTexFilePopup() {
    const QStringList names = SelectedNames();
    SelectedName = names.isEmpty() ? QString() : names.first();
    const bool mcw = FilterPattern == QLatin1String("*.mcw");
    const auto item = [this](const char* name) {
        return PopupMenuTexFile->findChild<QAction*>(QString::fromLatin1(name));
    };
    for (const char* name : {"Load256Colors1", "LoadFullColors1"}) item(name)->setVisible(!mcw);
    const bool any = !SelectedName.isEmpty();
    bool load8 = any, loadFull = any, save = any && bool(OnSave), del = any, rename = any;
    if (any) {
        // The filter decides, not the single file: .t3d and .n3d offer no load and are saved only
        // by callers of kind 3 and 5. Dxf can be loaded in full colour only, and wea, wav and knt
        // can be loaded but not saved.
        if (FilterPattern == QLatin1String("*.t3d") || FilterPattern == QLatin1String("*.n3d")) {
            load8 = loadFull = false;
            save = CallerKind == (FilterPattern == QLatin1String("*.t3d") ? 3 : 5);
        } else if (FilterPattern == QLatin1String("*.dxf")) {
            load8 = save = false;
        } else if (FilterPattern == QLatin1String("*.wea") || FilterPattern == QLatin1String("*.wav") ||
                   FilterPattern == QLatin1String("*.knt")) {
            save = false;
        }
    }
    // Every item follows the selection shown.
    item("Load256Colors1")->setEnabled(load8);
    item("LoadFullColors1")->setEnabled(loadFull);
    item("Save1")->setEnabled(save);
    item("Delete1")->setEnabled(del);
    item("Rename1")->setEnabled(rename);
}

// Handles key presses of the two file views; a true result keeps the key from the view.
bool TFileManagerForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == ListView || watched == ReportView))
        return ListViewKeyDown(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

// Returns false for keys it does not use, so the letters C, X and V without Ctrl still reach the
// view, which can jump to a name by typing.
bool TFileManagerForm::ListViewKeyDown(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Delete: PopupDeleteClick(); return true;
    // Enter on a file does what a double-click does: the current function.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ListViewDblClick();
        return true;
    case Qt::Key_C:
        if (!control) return false;
        CopySelected(false);
        return true;
    case Qt::Key_X:
        if (!control) return false;
        CopySelected(true);
        return true;
    case Qt::Key_V:
        if (!control) return false;
        PasteClick();
        return true;
    default: return false;
    }
}

// Gets the keys that the focused control has left over. F3 repeats the last search from FindStart.
void TFileManagerForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_F3) {
        IncludeSearchData();
        return;
    }
    if (event->key() == Qt::Key_F2) {
        // F2 needs a clicked file; itemClicked_ is cleared at the end of each Run.
        if (itemClicked_) StartRename();
        return;
    }
    // Enter belongs to the name box, never to a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

// QDialog leads accept, reject and the close box through here, so the settings are written on each
// of these ways out. The cache is trimmed on the global pool, because the destructor waits for
// pool_ and would delay the closing. The job gets a copy of the bound and uses nothing of the
// window.
void TFileManagerForm::done(int result) {
    WriteSettings();
    // The pictures this visit added may have taken the shared cache past its bound.
    QThreadPool::globalInstance()->start([bound = ThumbnailCacheBound()] { TrimThumbnailCache(bound); });
    QDialog::done(result);
}
