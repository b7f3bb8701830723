/*
 * Runs the library window: the folder tree sets CurrentFolder, ListFolder reads a record for each
 * .tlf file there into ItemList, and LayoutGrid spreads the records over the grid's cells. EntryAt
 * turns a cell back into its record by arithmetic alone, so the grid's column count and the order
 * of ItemList have to stay in step. A double click goes to the pick handler when one is installed;
 * otherwise Mode decides, and an action that was not refused puts Mode back to reading. Opening
 * and merging load the item again from its path, and may work on a resized or gray copy as
 * ResizeItem, TargetWidth, TargetHeight and Grayscale ask.
 */
#include "files/LibraryForm.h"
#include "foundation/core/StartupValues.h"

#include "colour/core/Palette.h"
#include "files/core/LibraryTargetSize.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/CanvasInfor.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ToolNumbers.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "image/layers/FloatingImageTool.h"
#include "image/layers/LayerServices.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "platform/File.h"
#include "shell/core/ToolSwitch.h"
#include "platform/MessagePresenter.h"
#include "foundation/FolderModelWatch.h"

#include <QApplication>
#include <QDir>
#include <cstring>
#include <QFileInfo>
#include <QFileDialog>
#include <QKeyEvent>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

TLibraryForm* LibraryForm = nullptr;

namespace {

// TItemCellPainter counts on this size: a 100-dot picture with 10 dots on either side and 20 above
// it leaves 150 - 120 = 30 dots at the foot for the name.
constexpr int kCellWidth = 120, kCellHeight = 150;

// The tag picture of a record as a picture the grid can draw.
QImage TagPicture(const LibraryData::FileInfo& record) {
    // A record without a tag picture gives a null QImage, which the painter skips, so such an item
    // still shows its name.
    return record.TagImage ? LibraryData::TagPicture(*record.TagImage) : QImage();
}

// A cell: the tag picture in a 100 x 100 square and the file name at the foot.
class TItemCellPainter : public QStyledItemDelegate {
public:
    // The form is the parent because setItemDelegate does not take ownership; the delegate goes
    // when the form does.
    explicit TItemCellPainter(TLibraryForm* form) : QStyledItemDelegate(form), form_(form) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, QModelIndex());
        // The last row may have more cells than entries; those have no record and get neither
        // picture nor name.
        const LibraryData::FileInfo* record = form_->EntryAt(index.row(), index.column());
        if (!record) return;
        const QRect cell = option.rect;
        const QImage picture = index.data(Qt::DecorationRole).value<QImage>();
        if (!picture.isNull()) painter->drawImage(QRect(cell.left() + 10, cell.top() + 20, 100, 100), picture);
        QFont font = painter->font();
        font.setPointSize(8);
        painter->setFont(font);
        painter->setPen(Qt::black);
        const int h = painter->fontMetrics().height();
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. In a cell of rows 0
        // to 149 with a text height of 12, the name starts at row 138 and ends on row 149.
        const QRect text(cell.left() + 5, cell.bottom() + 1 - h, cell.width() - 5, h);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFileInfo(record->Name).fileName());
    }

private:
    TLibraryForm* form_;
};

// The folder tree's model: the library folder as the one top item (its
// siblings in the folder above are left out) with its subfolders below.
class TLibraryFolders : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // The filter compares these paths as plain strings with those of the file system model, so
    // they have to be absolute and cleaned first. Changing them alone hides nothing;
    // invalidateFilter makes the proxy test its rows again.
    void SetRoot(const QString& root) {
        root_ = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
        above_ = QFileInfo(root_).absolutePath();
        invalidateFilter();
    }
    // The cast holds as long as the source model is the QFileSystemModel the form's constructor
    // sets.
    QFileSystemModel* Files() const { return static_cast<QFileSystemModel*>(sourceModel()); }
    // The folder above the library folder: the tree's invisible root.
    const QString& Above() const { return above_; }

protected:
    // Only rows directly under the folder above are tested. With /data/art/Library as the root,
    // /data/art keeps just Library, while /data, /data/art and everything inside Library pass. The
    // ancestors have to pass, since a proxy drops the children of a row it rejects. A root that is
    // its own parent, such as /, has no siblings to hide, so nothing is filtered.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (root_.isEmpty() || above_ == root_ || Files()->filePath(parent) != above_) return true;
        return Files()->filePath(Files()->index(row, 0, parent)) == root_;
    }

private:
    QString root_, above_;
};

} // namespace

namespace {
constexpr std::uint32_t kItemLargerThanDesign = 0xC0000010;
} // namespace

// Takes as many whole columns as fit, then as many rows as the entries need. With no entries, or a
// cell width that cannot be divided by, the result is the default of one column and no rows, so a
// caller may always divide by the column count.
TGridShape LibraryGridShape(int count, int gridWidth, int gridHeight, int cellWidth, int cellHeight) {
    TGridShape shape;
    if (count <= 0 || cellWidth <= 0) return shape;
    // Rounds up, so a part-filled last row counts: 10 entries in 3 columns give 3 + 1 = 4 rows.
    const auto rowsFor = [count](int columns) { return count / columns + (count % columns ? 1 : 0); };
    shape.columns = std::max(1, gridWidth / cellWidth);
    shape.rows = rowsFor(shape.columns);
    // A vertical scroll bar needs room: under 20 spare dots costs a column.
    if (std::int64_t(cellHeight) * shape.rows > gridHeight && gridWidth - cellWidth * shape.columns < 20 &&
        shape.columns > 1) {
        // For 10 entries of 120 x 150 in a grid of 370 x 400, 3 columns leave 10 spare dots and
        // need 4 rows, 600 dots high. That scrolls, so 2 columns and 5 rows result. A single
        // column is never given up.
        --shape.columns;
        shape.rows = rowsFor(shape.columns);
    }
    return shape;
}

// The order matters here: Toolbar has to exist before AddModeButton adds to it, and the tree, its
// models and the grid before FormCreate uses them.
TLibraryForm::TLibraryForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("LibraryForm"), QStringLiteral("Library"), -1) {
    LibraryForm = this;
    setWindowTitle(QStringLiteral("Library"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    folders_ = new QFileSystemModel(this);
    WatchFoldersWhileShown(*folders_, *this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // A new folder's name is typed in the tree.
    folders_->setReadOnly(false);
    // Created without a parent, like the other widgets here: the layouts and the splitter adopt
    // them, so they are deleted with the window.
    RzShellTree = new QTreeView;
    RzShellTree->setObjectName(QStringLiteral("RzShellTree"));
    tree_ = new TLibraryFolders(this);
    tree_->setSourceModel(folders_);
    RzShellTree->setModel(tree_);
    // Column 0 holds the folder names; size, type and date would only take room from them.
    for (int column = 1; column < folders_->columnCount(); ++column) RzShellTree->hideColumn(column);
    RzShellTree->setHeaderHidden(true);
    // No click or key starts a rename in the tree. An editor opens only when code asks for it, and
    // the model then accepts the typed name because it is not read-only.
    RzShellTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MotiveDrawGrid = new QTableWidget;
    MotiveDrawGrid->setObjectName(QStringLiteral("MotiveDrawGrid"));
    MotiveDrawGrid->horizontalHeader()->hide();
    MotiveDrawGrid->verticalHeader()->hide();
    MotiveDrawGrid->horizontalHeader()->setDefaultSectionSize(kCellWidth);
    MotiveDrawGrid->verticalHeader()->setDefaultSectionSize(kCellHeight);
    // The column count is worked out to fit the width, so there is nothing to scroll to sideways.
    MotiveDrawGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MotiveDrawGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MotiveDrawGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    MotiveDrawGrid->setShowGrid(false);
    MotiveDrawGrid->setFrameShape(QFrame::NoFrame);
    MotiveDrawGrid->setItemDelegate(new TItemCellPainter(this));
    // The handler reads the grid's current cell instead of the signal's row and column, which lets
    // the Enter key share it.
    connect(MotiveDrawGrid, &QTableWidget::cellDoubleClicked, this, [this] { MotiveDrawGridDblClick(); });
    // Above the folder tree: the choice of the library's folder.
    rztbFolder = new QToolButton;
    rztbFolder->setObjectName(QStringLiteral("rztbFolder"));
    rztbFolder->setText(T(23, "Library Folder..."));
    rztbFolder->setToolTip(T(24, "Choose the folder the library shows"));
    rztbFolder->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(rztbFolder, &QToolButton::clicked, this, [this] { rztbFolderClick(); });
    auto* folderSide = new QWidget;
    auto* folderColumn = new QVBoxLayout(folderSide);
    folderColumn->setContentsMargins(0, 0, 0, 0);
    folderColumn->setSpacing(2);
    folderColumn->addWidget(rztbFolder);
    folderColumn->addWidget(RzShellTree, 1);
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(folderSide);
    split->addWidget(MotiveDrawGrid);
    split->setSizes({172, 190});
    Toolbar = new QToolBar;
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    rztbRead = AddModeButton("rztbRead", 18, "Read", kReadMode);
    rztbMerge = AddModeButton("rztbMerge", 16, "Merge", kMergeMode);
    rztbSave = AddModeButton("rztbSave", 19, "Save", kSaveMode);
    rztbDelete = AddModeButton("rztbDelete", 20, "Delete", kDeleteMode);
    rztbRename = AddModeButton("rztbRename", 21, "Rename", kRenameMode);
    rztbStamp = AddModeButton("rztbStamp", 15, "Stamp", kStampMode);
    // Save runs at once rather than waiting for a double click.
    disconnect(rztbSave, &QToolButton::clicked, nullptr, nullptr);
    connect(rztbSave, &QToolButton::clicked, this, [this] { rztbSaveAsClick(); });
    rztbNewFolder = new QToolButton;
    rztbNewFolder->setObjectName(QStringLiteral("rztbNewFolder"));
    rztbNewFolder->setText(T(22, "New Folder"));
    rztbNewFolder->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(rztbNewFolder, &QToolButton::clicked, this, [this] { rztbNewFolderClick(); });
    // Comes before the status bar and the layout below, which take in the panes and the extra
    // toolbars.
    BuildBars();
    MotiveDrawGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MotiveDrawGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // For a scroll area the signal's point is already in viewport coordinates, which is what
        // indexAt expects. A click beyond the cells gives an invalid index and is ignored.
        const QModelIndex cell = MotiveDrawGrid->indexAt(at);
        if (cell.isValid()) EditItemTags(cell.row(), cell.column());
    });
    RzStatusBar = new QStatusBar;
    RzStatusBar->setSizeGripEnabled(false);
    RzStatusBar->addWidget(RzStatusPane1);
    RzStatusBar->addWidget(RzStatusPane2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Toolbar);
    layout->addWidget(Toolbar2);
    layout->addWidget(ToolbarSearch);
    layout->addWidget(ToolbarProportion);
    layout->addWidget(split, 1);
    layout->addWidget(RzStatusBar);
    resize(362, 600);
    // Kept last, since it fills the tree and the grid.
    FormCreate();
}

TLibraryForm::~TLibraryForm() { ForgetGlobal(LibraryForm, this); }

QString TLibraryForm::T(int index, const char* fallback) const {
    return FormText(StringTable, index, QString::fromUtf8(fallback));
}

// The tree is connected only after SetRootFolder has selected the top folder, so that selection
// does not list the folder a first time; ListFolder does it once at the end. The connection
// belongs to the present selection model and would be lost if the tree were given another model.
void TLibraryForm::FormCreate() {
    SetRootFolder(LibraryDir);
    connect(RzShellTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { RzShellTreeChange(); });
    ListFolder();
}

// Creates the folder if needed and makes it both the root and the current folder. Once FormCreate
// has connected the tree, the selection made here can also run RzShellTreeChange, so CurrentFolder
// is set before it.
void TLibraryForm::SetRootFolder(const QString& folder) {
    RootFolder = folder;
    if (!RootFolder.isEmpty()) platform::ForceDirectories(RootFolder);
    CurrentFolder = RootFolder;
    // The tree shows the library folder itself as its top item, selected.
    auto* tree = static_cast<TLibraryFolders*>(tree_);
    // The filter has to know the new root before any index is mapped: a row it still rejects would
    // map to an invalid index and leave the tree without its top item.
    tree->SetRoot(RootFolder);
    if (!RootFolder.isEmpty()) {
        // The view is rooted at the folder above, whose one accepted child is the library folder.
        // Rooting it at the library folder would show only the subfolders, with no item to select
        // for the library itself.
        RzShellTree->setRootIndex(tree->mapFromSource(folders_->setRootPath(tree->Above())));
        const QModelIndex top = tree->mapFromSource(folders_->index(RootFolder));
        RzShellTree->setCurrentIndex(top);
        RzShellTree->expand(top);
    }
}

std::function<QString(QWidget*, const QString&)>& TLibraryForm::ChooseRootFolder() {
    static std::function<QString(QWidget*, const QString&)> choose = [](QWidget* owner, const QString& start) {
        return QFileDialog::getExistingDirectory(owner, QStringLiteral("Library Folder"), start);
    };
    return choose;
}

void TLibraryForm::rztbFolderClick() {
    // A chooser that has been set to an empty function counts as a cancelled dialog.
    const QString chosen = ChooseRootFolder() ? ChooseRootFolder()(this, RootFolder) : QString();
    if (chosen.isEmpty()) return;
    WriteLibraryDir(QDir::cleanPath(chosen));
    SetRootFolder(LibraryDir);
    // Needed even though selecting the new top folder can list it: RzShellTreeChange does not list
    // in search mode, and no change is signalled when the same folder is chosen again.
    ListFolder();
}

// Each opening starts with reading, and with search, resizing and gray off, so that choices from
// an earlier use do not alter the next item taken.
void TLibraryForm::InitForm() {
    LOG_SCOPE("");
    SetMode(kReadMode);
    SearchMode = false;
    ResizeItem = false;
    Grayscale = false;
    SetSizeUnit();
    ShowSearchBar();
}

// The clicked signal comes after the button has toggled. A press on Read while it is down
// therefore arrives as false, and SetMode checks the button again instead of leaving none down.
QToolButton* TLibraryForm::AddModeButton(const char* name, int index, const char* caption, int mode) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(T(index, caption));
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Pressing a pressed button again goes back to reading.
    connect(button, &QToolButton::clicked, this, [this, mode](bool down) { SetMode(down ? mode : kReadMode); });
    Toolbar->addWidget(button);
    return button;
}

// setChecked does not emit clicked, so updating the buttons here does not call back into SetMode.
void TLibraryForm::SetMode(int mode) {
    Mode = mode;
    rztbRead->setChecked(mode == kReadMode);
    rztbMerge->setChecked(mode == kMergeMode);
    rztbSave->setChecked(mode == kSaveMode);
    rztbDelete->setChecked(mode == kDeleteMode);
    rztbRename->setChecked(mode == kRenameMode);
    rztbStamp->setChecked(mode == kStampMode);
}

// There is one slot: a later handler replaces the earlier one. An empty handler clears the owner
// too, so the owner is set only while a handler is.
void TLibraryForm::SetPickHandler(const void* owner, std::function<void(TLibraryForm*)> handler) {
    OnPick = std::move(handler);
    pickOwner_ = OnPick ? owner : nullptr;
}

// If A installs a handler and B then replaces it, A's later call finds B as the owner and leaves
// B's handler in place. The owner is only compared as an address, never used as an object.
void TLibraryForm::ClearPickHandler(const void* owner) {
    if (pickOwner_ != owner) return;
    OnPick = nullptr;
    pickOwner_ = nullptr;
}

std::unique_ptr<LibraryData::LibData> TLibraryForm::LoadLibraryFile(const QString& path) const {
    return LibraryData::ReadItemFile(path);
}

// The record is freed on return, so the caller gets a bitmap of its own. Null stands for an
// unreadable record, one without a tag picture, or a copy that could not be made.
std::unique_ptr<TSelvanBitmap> TLibraryForm::GetItemBitmap(const QString& path) const {
    const std::unique_ptr<LibraryData::FileInfo> record = ReadInfo(path);
    if (!record || !record->TagImage) return nullptr;
    auto picture = std::make_unique<TSelvanBitmap>();
    if (!picture->Create(LibraryData::kTagSide, LibraryData::kTagSide, 24, nullptr) ||
        !picture->Assign(*record->TagImage, platform::SRCCOPY))
        return nullptr;
    return picture;
}

std::unique_ptr<LibraryData::FileInfo> TLibraryForm::ReadInfo(const QString& path) const {
    return LibraryData::ReadItemRecord(path);
}

QStringList TLibraryForm::GetFileList(const QString& folder, const QString& extension) const {
    // An empty path would make QDir list the program's working directory.
    if (folder.isEmpty()) return {};
    QStringList names;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    // suffix() is the part after the last dot, so the extension is passed without one: "tlf"
    // matches both "rose.tlf" and "rose.v2.TLF".
    for (const QFileInfo& file : files)
        if (file.suffix().compare(extension, Qt::CaseInsensitive) == 0) names.append(file.fileName());
    return names;
}

// Rebuilds ItemList from the disk, in file name order. Files whose record cannot be read are left
// out without a message, as are those of a kind ViewKind does not ask for. The old records are
// freed first, so a pointer from EntryAt must not be kept across this call.
void TLibraryForm::ListFolder() {
    LOG_SCOPE("");
    ClearItems();
    for (const QString& name : GetFileList(CurrentFolder, QStringLiteral("tlf")))
        if (std::unique_ptr<LibraryData::FileInfo> record = ReadInfo(QDir(CurrentFolder).filePath(name)))
            if (ViewKind == 0 || record->GetKind() == ViewKind) ItemList.push_back(std::move(record));
    LayoutGrid();
}

void TLibraryForm::LayoutGrid() {
    // The grid's full width is used, not the viewport's: the viewport narrows when the scroll bar
    // appears, and the column count would then depend on whether the bar was already showing.
    const QSize area = MotiveDrawGrid->viewport()->size();
    const TGridShape shape =
        LibraryGridShape(int(ItemList.size()), MotiveDrawGrid->width(), area.height(), kCellWidth, kCellHeight);
    MotiveDrawGrid->clearContents();
    MotiveDrawGrid->setColumnCount(shape.columns);
    MotiveDrawGrid->setRowCount(shape.rows);
    for (std::size_t i = 0; i < ItemList.size(); ++i) {
        auto* cell = new QTableWidgetItem;
        cell->setData(Qt::DecorationRole, TagPicture(*ItemList[i]));
        // Fills row by row: with 3 columns, entry 7 goes to row 2, column 1. The grid owns the
        // cell from here on, and clearContents deletes it at the next layout.
        MotiveDrawGrid->setItem(int(i) / shape.columns, int(i) % shape.columns, cell);
    }
}

// The reverse of LayoutGrid's placing: row 2, column 1 of 3 columns is 2 * 3 + 1 = 7. Negative
// values are refused before the unsigned arithmetic; they occur when the grid has no current cell.
// A column past the end is refused because it would otherwise name an entry of the next row.
// ItemList keeps ownership of the result.
LibraryData::FileInfo* TLibraryForm::EntryAt(int row, int column) const {
    const int columns = MotiveDrawGrid->columnCount();
    if (row < 0 || column < 0 || column >= columns) return nullptr;
    const std::size_t index = std::size_t(row) * std::size_t(columns) + std::size_t(column);
    return index < ItemList.size() ? ItemList[index].get() : nullptr;
}

void TLibraryForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // The focus test keeps Enter in the tree or in a text field from acting on the grid's current
    // item.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && MotiveDrawGrid->hasFocus()) {
        MotiveDrawGridDblClick();
        return;
    }
    TToolWindow::keyPressEvent(event);
}

// A pick handler takes precedence over Mode and leaves it unchanged. Without one, a refused action
// returns before the SetMode at the end, so its button stays down for another try; all other paths
// end in read mode.
void TLibraryForm::MotiveDrawGridDblClick() {
    LOG_SCOPE("");
    LibraryData::FileInfo* entry = EntryAt(MotiveDrawGrid->currentRow(), MotiveDrawGrid->currentColumn());
    if (!entry) return;
    const bool bitmap = entry->GetKind() == LibraryData::kBitmapItem;
    if (OnPick) {
        if (!bitmap) {
            ShowInformation(T(12, "Only bitmap items can be taken here."));
            return;
        }
        // Set before the call, since the handler receives only the form and finds the item's path
        // here.
        PickedPath = entry->Name;
        // The handler may read the item or replace itself; keep it alive for the call.
        const std::function<void(TLibraryForm*)> pick = OnPick;
        pick(this);
        return;
    }
    // A vector item cannot be stamped: it skips this step and only resets the mode.
    if (Mode == kStampMode && bitmap) {
        if (!StampItem(*entry)) return;
    }
    if (Mode == kMergeMode && MainImageForm) {
        // Vector items skip the size bar, which applies to bitmap items. False means its values
        // cannot be used, so nothing is merged.
        if (bitmap && !ComputeTargetSize(entry->Width, entry->Height, MainImageForm->CanvasInfor.DPI)) return;
        if (!MergeItem(entry->Name)) return;
    }
    if (Mode == kReadMode) {
        // List entries carry no resolution: sizes in inches count 160 dots each.
        if (bitmap && !ComputeTargetSize(entry->Width, entry->Height, 160)) return;
        OpenNewCanvas(entry->Name);
    }
    if (Mode == kDeleteMode) {
        DeleteItemFile(entry->Name);
        // Listing again frees all records, the one behind entry included, so entry must not be
        // used after this.
        ListFolder();
    }
    if (Mode == kRenameMode) RenameItem(*entry);
    SetMode(kReadMode);
}

void TLibraryForm::OpenNewCanvas(const QString& path) {
    LOG_SCOPE("");
    // The record alone tells the kind, so the whole item is loaded only on the bitmap path below.
    const std::unique_ptr<LibraryData::FileInfo> record = ReadInfo(path);
    if (!record) return;
    TWaitCursor wait;
    if (record->GetKind() == LibraryData::kVectorItem) {
        // A vector item opens at its stored size, 160 dots an inch, in full colour.
        TCanvasInfor canvas;
        canvas.SizeType = cstUser;
        canvas.DPI = 160;
        canvas.Width = record->Width;
        canvas.Height = record->Height;
        std::uint32_t code = 0;
        TMainImageForm* window =
            TMainImageForm::Create([&](TMainImageForm& w) { return w.InitForm(&canvas, 24, 0); }, &code);
        if (!window) {
            // A window that was not made but left the code at 0 ends without a message.
            if (code != 0) ShowErrorMessage(code, platform::mbOKOnly);
            return;
        }
        TakeVectorItem(path, *window, false);
        return;
    }
    std::unique_ptr<LibraryData::LibData> item = LoadLibraryFile(path);
    // The cast gives null for an item that failed to load as well as for one of another kind, so
    // the next test covers both.
    auto* picture = dynamic_cast<LibraryData::LibraryBitmapData*>(item.get());
    if (!picture || !picture->Image || !picture->Image->IsCreated() || !picture->Palette) return;
    TCanvasInfor canvas;
    canvas.SizeType = cstUser;
    canvas.Orientation = picture->Header.Orientation;
    canvas.DPI = picture->Header.Resolution;
    // At the size bar's size, or gray: a prepared copy; else the item itself.
    const bool resized = ResizeItem && TargetWidth > 0 && TargetHeight > 0;
    std::unique_ptr<TUnionBitmap> prepared;
    if (resized || Grayscale) {
        prepared = LibraryData::PreparedItemImage(*picture->Image, *picture->Palette,
                                                  resized ? TargetWidth : picture->Image->Width,
                                                  resized ? TargetHeight : picture->Image->Height, Grayscale);
        if (!prepared) return;
    }
    // Refers to whichever picture is used; prepared and item both live until the function returns,
    // past the Create call that reads it.
    TUnionBitmap& image = prepared ? *prepared : *picture->Image;
    canvas.Width = image.Width;
    canvas.Height = image.Height;
    const TPalette colours = *picture->Palette;
    std::uint32_t code = 0;
    TMainImageForm* window = TMainImageForm::Create(
        [&](TMainImageForm& w) {
            // A result of 0 means success; only then is the window's palette replaced.
            const std::uint32_t made = w.InitFormImage(&canvas, &image, colours.GetUseColor());
            // The design keeps the item's own colours (a gray one those of its picture).
            if (made == 0 && w.Palette && image.BitsPerPixel == 8 && !Grayscale) *w.Palette = colours;
            return made;
        },
        &code);
    if (!window && code != 0) ShowErrorMessage(code, platform::mbOKOnly);
}

// The record is read only to check it and to move on in the file: the objects are then read from
// the same open file, so the two reads cannot be swapped or given separate files. The design is
// repainted even when reading the objects fails.
bool TLibraryForm::TakeVectorItem(const QString& path, TMainImageForm& design, bool merge) {
    platform::TFile file;
    if (!file.Open(path, platform::TFileMode::Read) || !LibraryData::ReadItemRecordFrom(file, path)) return false;
    const bool read = design.ReadVectorBlockObjects(file, merge);
    design.update();
    TMainImageForm::RefreshImage();
    return read;
}

// True does not promise that something was merged: it is also returned when there is no design,
// the item cannot be read or the copy cannot be prepared. The double click then resets the mode,
// while false leaves Merge down.
bool TLibraryForm::MergeItem(const QString& path) {
    LOG_SCOPE("");
    TMainImageForm* design = MainImageForm;
    if (!design || !design->Bitmap()) return true;
    std::unique_ptr<LibraryData::LibData> item = LoadLibraryFile(path);
    if (!item) return true;
    if (item->Info->GetKind() == LibraryData::kVectorItem) {
        // The objects float selected as the vector tool's merge, moved with it.
        if (TToolPaletteHooks* tools = ToolPalette(); tools && tools->CurrentTool() != toolVector)
            tools->StartTool(toolVector);
        return TakeVectorItem(path, *design, true);
    }
    auto* picture = dynamic_cast<LibraryData::LibraryBitmapData*>(item.get());
    if (!picture || !picture->Image || !picture->Image->IsCreated() || !picture->Palette) return true;
    // Tests the item's own depth before any gray copy is made, so a full-colour item is refused
    // here even with Grayscale on. The other way round, a 256-colour item may go into a
    // full-colour design.
    if (design->BitsPerPixel() == 8 && picture->Image->BitsPerPixel != 8) {
        ShowInformation(T(13, "A full-colour item cannot go into a 256-colour design."));
        return false;
    }
    std::unique_ptr<TUnionBitmap> prepared;
    if ((ResizeItem && TargetWidth > 0 && TargetHeight > 0) || Grayscale) {
        const bool resized = ResizeItem && TargetWidth > 0 && TargetHeight > 0;
        prepared = LibraryData::PreparedItemImage(*picture->Image, *picture->Palette,
                                                  resized ? TargetWidth : picture->Image->Width,
                                                  resized ? TargetHeight : picture->Image->Height, Grayscale);
        if (!prepared) return true;
    }
    TUnionBitmap& image = prepared ? *prepared : *picture->Image;
    TPalette colours = *picture->Palette;
    // The palette is a copy, so graying it leaves the loaded item's own palette alone.
    if (Grayscale && image.BitsPerPixel == 8) LibraryData::GrayPalette(colours);
    // The item's stored (or target) size decides.
    if (image.Width > design->Bitmap()->Width || image.Height > design->Bitmap()->Height) {
        // A picture of exactly the design's size passes. In a 640 x 480 design one of 640 x 481 is
        // refused, and so is a small item that the size bar enlarges beyond the design.
        ShowErrorMessage(kItemLargerThanDesign, platform::mbOKOnly);
        return false;
    }
    if (!StartFloatingLibraryItem(design, image, colours)) return false;
    // A library item placed leaves the design's selection where it was.
    if (TToolSwitch* tools = LayerToolSwitch()) tools->KeepWorkAreaOnPlacing = 1;
    return true;
}

// Expects a bitmap entry, which the double click has checked; the cast to BitmapInfo relies on it.
// The size bar and Grayscale have no effect on stamping. As in MergeItem, true also covers an item
// that could not be read.
bool TLibraryForm::StampItem(LibraryData::FileInfo& entry) {
    TMainImageForm* design = MainImageForm;
    if (!design || !design->Bitmap()) return true;
    // The depth comes from the listed record, so a refusal does not need the item file to be
    // loaded.
    if (design->BitsPerPixel() == 8 && static_cast<LibraryData::BitmapInfo&>(entry).BitCount != 8) {
        ShowInformation(T(13, "A full-colour item cannot go into a 256-colour design."));
        return false;
    }
    std::unique_ptr<LibraryData::LibData> item = LoadLibraryFile(entry.Name);
    auto* picture = dynamic_cast<LibraryData::LibraryBitmapData*>(item.get());
    if (!picture || !picture->Image || !picture->Image->IsCreated() || !picture->Palette) return true;
    // The image is handed over, so picture->Image is empty afterwards; the palette still belongs
    // to the item, which is freed on return.
    StartStamping(design, std::move(picture->Image), *picture->Palette);
    return true;
}

void TLibraryForm::ShowInformation(const QString& text) {
    platform::TMessageRequest message;
    message.caption = QStringLiteral("Information");
    message.text = text;
    platform::PresentMessage(message);
}

void TLibraryForm::RzShellTreeChange() {
    // The library folder may have been removed while the window was open; it is made again so that
    // the listing has a folder to read.
    if (!RootFolder.isEmpty() && !QDir(RootFolder).exists()) platform::ForceDirectories(RootFolder);
    // The tree's indexes belong to the proxy and have to be mapped before the file system model
    // can use them. With no current item the path is empty and the root folder is taken.
    const QString folder = folders_->filePath(tree_->mapToSource(RzShellTree->currentIndex()));
    CurrentFolder = folder.isEmpty() ? RootFolder : folder;
    // In search mode the found items stay in the grid; only the folder moves.
    if (!SearchMode) ListFolder();
}

void TLibraryForm::resizeEvent(QResizeEvent* event) {
    TToolWindow::resizeEvent(event);
    // Lays out the present ItemList again for the new width, without reading the files.
    LayoutGrid();
}
