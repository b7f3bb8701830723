#include "colour/UserColorLibForm.h"
#include "foundation/FolderTreeView.h"
#include "foundation/ScreenPlace.h"
#include "foundation/KeyFocus.h"

#include "colour/ColorGuidePrintPage.h"
#include "colour/ColorLibraryWindows.h"
#include "colour/ColorRefQt.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/PaletteHost.h"
#include "colour/UserColorDataForm.h"
#include "colour/core/LibrarySheets.h"
#include "colour/core/Palette.h"
#include "foundation/PagePrint.h"
#include "foundation/core/SheetImage.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"
#include "foundation/FolderModelWatch.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <map>

namespace {

constexpr std::uint32_t WARN_FILE_EXISTS = 0x80000004;
constexpr std::uint32_t INFO_NO_NAME = 0xC0000013;
// Message-table entry: overwrite an existing library.
constexpr int MSG_OVERWRITE = 87;
// Entries 252 to 255 of the palette are never written from a library.
constexpr int LAST_LIBRARY_ENTRY = 251;
constexpr int CELL_WIDTH = 100, CELL_HEIGHT = 120;
constexpr int SHOWN_ROWS = 3;
constexpr int OPEN_WIDTH = 760;
// Drag data of a range of user-library cells onto the palette grid.
constexpr const char* UserColorsMimeType = "application/x-drapesmith-user-colours";

QString UclMask() { return QStringLiteral("*") + QString::fromUtf16(USER_LIBRARY_EXTENSION); }

// Paints a cell: the colour chip above a white name box, or "Undefined" past the list's end.
class TCellPainter : public QStyledItemDelegate {
public:
    TCellPainter(TUserColorGrid* grid, QString undefined) : QStyledItemDelegate(grid), grid_(grid), undefined_(std::move(undefined)) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const int L = r.left(), T = r.top(), R = r.right() + 1, B = r.bottom() + 1;
        const TColorData* colour = grid_->ColorAt ? grid_->ColorAt(grid_->CellIndex(index.row(), index.column())) : nullptr;
        p->save();
        p->setPen(Qt::black);
        const QRect nameBox(QPoint(L + 5, T + 95), QPoint(R - 5 - 1, B - 5 - 1));
        p->fillRect(nameBox, Qt::white);
        p->drawRect(nameBox);
        const QRect textBox(L + 5, T + 100, nameBox.width(), nameBox.bottom() - (T + 100));
        if (colour) {
            p->setBrush(QColor(colour->Red, colour->Green, colour->Blue));
            p->drawRect(QRect(QPoint(L + 5, T + 5), QPoint(R - 5 - 1, B - 30 - 1)));
            p->setClipRect(nameBox);
            p->drawText(textBox, Qt::AlignHCenter | Qt::AlignTop, colour->GetColorName() ? *colour->GetColorName() : QString());
        } else {
            p->setPen(Qt::red);
            p->setClipRect(nameBox);
            p->drawText(textBox, Qt::AlignHCenter | Qt::AlignTop, undefined_);
        }
        p->restore();
        if (option.state & QStyle::State_Selected) {
            p->save();
            p->setPen(QPen(option.palette.highlight(), 2));
            p->drawRect(r.adjusted(1, 1, -2, -2));
            p->restore();
        }
    }

private:
    TUserColorGrid* grid_;
    QString undefined_;
};

QToolButton* CommandButton(QWidget* parent, const char* name, const QString& text, int letters = 10) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    // So many letters wide, or as its words need, and two and a half lines high: sized by the font.
    const QFontMetrics metrics = b->fontMetrics();
    b->setMinimumSize(std::max(metrics.averageCharWidth() * letters, b->sizeHint().width()), metrics.height() * 5 / 2);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------
// The grid

TUserColorGrid::TUserColorGrid(QWidget* parent) : QTableWidget(70, 5, parent) {
    setObjectName(QStringLiteral("StringGrid"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(CELL_WIDTH);
    verticalHeader()->setDefaultSectionSize(CELL_HEIGHT);
    horizontalHeader()->setMinimumSectionSize(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setStyleSheet(QStringLiteral("QTableWidget { background: silver; }"));
    setAcceptDrops(true);
    setMouseTracking(true);
}

void TUserColorGrid::mousePressEvent(QMouseEvent* event) {
    DragReady = false;
    QTableWidget::mousePressEvent(event);
    if (OnMouseDown)
        OnMouseDown(event);
}

void TUserColorGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableWidget::mouseDoubleClickEvent(event);
    DragReady = false;
    if (event->button() == Qt::LeftButton && OnDoubleClick)
        OnDoubleClick();
}

void TUserColorGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    if (OnMouseUp)
        OnMouseUp();
}

void TUserColorGrid::mouseMoveEvent(QMouseEvent* event) {
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (cell.isValid() && OnHover)
        OnHover(cell.row(), cell.column());
    if (!DragReady) {
        QTableWidget::mouseMoveEvent(event);
        return;
    }
    // A selected range is dragged as a whole onto the palette grid.
    DragReady = false;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(UserColorsMimeType), QByteArray());
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

void TUserColorGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == this)
        event->acceptProposedAction();
}

void TUserColorGrid::dropEvent(QDropEvent* event) {
    DragReady = false;
    event->acceptProposedAction();
}

// ---------------------------------------------------------------------------
// The window

TUserColorLibForm::TUserColorLibForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("UserColorLibForm"), QStringLiteral("UserColor"), -1) {
    LOG_SCOPE("");
    UserColorLibForm = this;
    setProperty(kClosesOnEscapeProperty, true);
    BuildLayout();
    ApplyTexts();
    // The entry form lives beside the window, hidden between uses.
    UserColorDataForm = new TUserColorDataForm(this);
    UserColorDataForm->OnDataChange = [this](TUserColorDataForm* form) { UserDataOnChange(form); };
    setWindowTitle(QStringLiteral("/noname") + QString::fromUtf16(USER_LIBRARY_EXTENSION));
    // Start in the colour folder with its first library.
    const QString folder = ColorDir.isEmpty() ? QDir::homePath() : ColorDir;
    SetFolder(folder);
    if (FileListView->count() == 0)
        setWindowTitle(QDir(FolderPath).filePath(QStringLiteral("noname.ucl")));
}

TUserColorLibForm::~TUserColorLibForm() { ForgetGlobal(UserColorLibForm, this); }

void TUserColorLibForm::BuildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("RzToolbar1"));
    auto* tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(1, 1, 1, 1);
    tools->setSpacing(0);
    rztbRead = CommandButton(toolbar, "rztbRead", QStringLiteral("Read"));
    rztbSave = CommandButton(toolbar, "rztbSave", QStringLiteral("Save"));
    rztbSaveAs = CommandButton(toolbar, "rztbSaveAs", QStringLiteral("SaveAs"));
    rztbDelete = CommandButton(toolbar, "rztbDelete", QStringLiteral("Delete"));
    rztbRename = CommandButton(toolbar, "rztbRename", QStringLiteral("Rename"));
    rztbNewFile = CommandButton(toolbar, "rztbNewFile", QStringLiteral("NewFile"));
    rztbNewFolder = CommandButton(toolbar, "rztbNewFolder", QStringLiteral("NewFolder"));
    rztbLoadOnPalette = CommandButton(toolbar, "rztbLoadOnPalette", QStringLiteral("LoadAll On Palette"), 13);
    rztbExit = CommandButton(toolbar, "rztbExit", QStringLiteral("Exit"));
    FileCommands = new QButtonGroup(this);
    FileCommands->setExclusive(true);
    const QToolButton* group[] = {rztbRead, rztbSave, rztbSaveAs, rztbDelete, rztbRename, rztbNewFile};
    for (int mode = fmRead; mode <= fmNewFile; ++mode) {
        auto* b = const_cast<QToolButton*>(group[mode]);
        b->setCheckable(true);
        FileCommands->addButton(b, mode);
    }
    rztbRead->setChecked(true);
    connect(FileCommands, &QButtonGroup::idClicked, this, [this](int mode) { SetFileMode(TFileMode(mode)); });
    for (QToolButton* b : {rztbRead, rztbSave, rztbSaveAs, rztbDelete, rztbRename, rztbNewFile, rztbNewFolder,
                           rztbLoadOnPalette, rztbExit})
        tools->addWidget(b);
    tools->addStretch();
    connect(rztbNewFolder, &QToolButton::clicked, this, [this] { rztbNewFolderClick(); });
    connect(rztbLoadOnPalette, &QToolButton::clicked, this, [this] { rztbLoadOnPaletteClick(); });
    connect(rztbExit, &QToolButton::clicked, this, [this] { close(); });
    outer->addWidget(toolbar);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("RzPanel1"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    // A folder's path may be longer than the window is wide: read-only, it scrolls.
    DirLabel = new QLineEdit(bar);
    DirLabel->setObjectName(QStringLiteral("DirLabel"));
    DirLabel->setReadOnly(true);
    DirLabel->setFrame(false);
    DirLabel->setFocusPolicy(Qt::ClickFocus);
    FileEdit = new QLineEdit(UclMask(), bar);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    FileEdit->setFixedWidth(200);
    SelectAllOnClick(FileEdit);
    connect(FileEdit, &QLineEdit::returnPressed, this, [this] { FileEditEnter(); });
    barLayout->addWidget(DirLabel, 1);
    barLayout->addWidget(FileEdit);
    outer->addWidget(bar);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("Splitter2"));
    auto* left = new QSplitter(Qt::Vertical, split);
    left->setObjectName(QStringLiteral("RzPanel5"));
    Folders = new QFileSystemModel(this);
    WatchFoldersWhileShown(*Folders, *this);
    Folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    Folders->setRootPath(QDir::rootPath());
    Folders->setReadOnly(false);
    DirectoryShellTree = new QTreeView(left);
    DirectoryShellTree->setObjectName(QStringLiteral("DirectoryShellTree"));
    DirectoryShellTree->setModel(Folders);
    for (int column = 1; column < Folders->columnCount(); ++column)
        DirectoryShellTree->hideColumn(column);
    DirectoryShellTree->setHeaderHidden(true);
    DirectoryShellTree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    connect(DirectoryShellTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                const QString path = Folders->filePath(current);
                if (!path.isEmpty() && path != FolderPath && QFileInfo(path).isDir())
                    SetFolder(path);
            });
    FileListView = new QListWidget(left);
    FileListView->setObjectName(QStringLiteral("FileListView"));
    FileListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FileListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click, or Enter on the chosen file, carries the command out.
    connect(FileListView, &QListWidget::itemActivated, this, [this] { FileListViewDblClick(); });
    connect(FileListView, &QListWidget::currentRowChanged, this, [this] {
        const QString name = SelectedFileName();
        FileEdit->setText(name.isEmpty() ? UclMask() : name);
    });
    left->setMinimumWidth(200);
    split->addWidget(left);

    StringGrid = new TUserColorGrid(split);
    StringGrid->setItemDelegate(new TCellPainter(StringGrid, FormText(StringTable, 7, QStringLiteral("Undefined"))));
    StringGrid->ColorAt = [this](int index) -> const TColorData* {
        return index >= 0 && index < int(ColorList.size()) ? &ColorList[std::size_t(index)] : nullptr;
    };
    StringGrid->OnDoubleClick = [this] { StringGridDblClick(); };
    StringGrid->OnMouseDown = [this](QMouseEvent* event) { StringGridMouseDown(event); };
    StringGrid->OnHover = [this](int row, int column) { ShowColorStatus(row, column); };
    StringGrid->OnMouseUp = [this] {
        const auto ranges = StringGrid->selectedRanges();
        StringGrid->DragReady = !ranges.isEmpty() && ranges.first().rowCount() * ranges.first().columnCount() > 1;
    };
    split->addWidget(StringGrid);
    split->setStretchFactor(1, 1);
    split->setSizes({257, 543});
    outer->addWidget(split, 1);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    const int widths[5] = {0, 50, 100, 150, 100};
    for (int i = 0; i < 5; ++i) {
        StatusPanels[i] = new QLabel(StatusBar);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        if (i > 0) {
            StatusPanels[i]->setFixedWidth(widths[i]);
            StatusPanels[i]->setAlignment(Qt::AlignCenter);
        }
        // The first panel takes what the others leave: the window narrows between a design and the column.
        StatusBar->addWidget(StatusPanels[i], i == 0 ? 1 : 0);
    }
    outer->addWidget(StatusBar);
    // Three rows of cells in view: the window leaves the column's windows room below it.
    // Its width leaves the placement room to narrow it between a design and the column.
    resize(OPEN_WIDTH, toolbar->sizeHint().height() + bar->sizeHint().height() + SHOWN_ROWS * CELL_HEIGHT +
                    2 * StringGrid->frameWidth() + StatusBar->sizeHint().height());
}

void TUserColorLibForm::ApplyTexts() {
    const TStringTable& common = CommonStrings();
    const QToolButton* commonButtons[] = {rztbRead, rztbSave, rztbSaveAs, rztbDelete, rztbRename, rztbExit};
    for (int i = 0; i < 6; ++i) {
        auto* b = const_cast<QToolButton*>(commonButtons[i]);
        b->setText(FormText(common, 19 + i, b->text()));
    }
    rztbNewFile->setText(FormText(StringTable, 0, rztbNewFile->text()));
    rztbNewFolder->setText(FormText(StringTable, 1, rztbNewFolder->text()));
    rztbLoadOnPalette->setText(FormText(StringTable, 6, rztbLoadOnPalette->text()));
}

void TUserColorLibForm::ReportFailure(std::uint32_t code, const char* function, const QString& path, bool log) const {
    if (log)
        ::WriteExceptionLog(code, __FILE__, function, __LINE__);
    ShowErrorMessage(code, platform::mbOKOnly, path.isEmpty() ? nullptr : &path);
}

// ---------------------------------------------------------------------------
// Files

bool TUserColorLibForm::LoadFromFile(const QString& path) {
    LOG_SCOPE("");
    const std::uint32_t code = ReadUserColorLibrary(path, ColorList);
    StringGrid->viewport()->update();
    if (code) {
        ReportFailure(code, "TUserColorLibForm::LoadFromFile", path);
        return false;
    }
    return true;
}

bool TUserColorLibForm::SaveToFile(const QString& path) {
    LOG_SCOPE("");
    if (ColorList.empty())
        return false;
    if (QFileInfo::exists(path) && !AskToReplaceLibrary())
        return false;
    const std::uint32_t code = WriteUserColorLibrary(path, ColorList);
    if (code) {
        ReportFailure(code, "TUserColorLibForm::SaveToFile", path);
        return false;
    }
    if (TPaletteForm* palette = PaletteForm())
        palette->TabSheetLibraryPrint->GetLocatePrint()->setText(path);
    return true;
}

void TUserColorLibForm::SaveAsFileFunc(const QString& typedName) {
    SaveToFile(UserLibraryPath(FolderPath, typedName));
    FillFileList(FolderPath, UclMask());
}

void TUserColorLibForm::RenameFileFunc(const QString& typedName) {
    const QString selected = SelectedFileName();
    if (selected.isEmpty() || typedName.isEmpty()) {
        ShowErrorMessage(INFO_NO_NAME);
        return;
    }
    const QString target = UserLibraryPath(FolderPath, typedName);
    // Renaming never replaces another library.
    if (QFileInfo::exists(target) || !QFile::rename(QDir(FolderPath).filePath(selected), target)) {
        ShowErrorMessage(WARN_FILE_EXISTS);
        return;
    }
    FillFileList(FolderPath, UclMask());
}

void TUserColorLibForm::NewFileFunc(const QString& typedName) {
    LOG_SCOPE("");
    const QString path = UserLibraryPath(FolderPath, typedName);
    // Asked before the colours are cleared, so a taken name costs nothing.
    if (QFileInfo::exists(path)) {
        ShowErrorMessage(WARN_FILE_EXISTS);
        return;
    }
    ClearColors();
    if (const std::uint32_t code = WriteEmptyColorLibrary(path)) {
        ReportFailure(code, "TUserColorLibForm::NewFileFunc", path);
        return;
    }
    FillFileList(FolderPath, UclMask());
}

bool TUserColorLibForm::Delete_File(const QString& path) {
    LOG_SCOPE("");
    return TrashLibraryFile(path, FormText(StringTable, 8, QStringLiteral("Move %1 to the trash?")));
}

bool AskToReplaceLibrary() {
    platform::TMessageRequest ask;
    ask.type = platform::mtWarning;
    ask.caption = QStringLiteral("Warning");
    ask.text = MessageTable().GetString(MSG_OVERWRITE);
    ask.buttons = platform::mbOKCancel;
    return platform::PresentKeeping(ask) == platform::mrOk;
}

bool TrashLibraryFile(const QString& path, const QString& question) {
    const QString text = question.arg(QFileInfo(path).fileName());
    if (platform::MessageDlgKeeping(text, platform::mtConfirmation, platform::mbYesNo) != platform::mrYes)
        return false;
    QString inTrash;
    if (QFile::moveToTrash(path, &inTrash))
        return true;
    WRITE_EXCEPTION_LOG(ERR_RUNTIME);
    ShowErrorMessage(ERR_RUNTIME);
    return false;
}

void TUserColorLibForm::ClearColors() {
    ColorList.clear();
    StringGrid->viewport()->update();
}

void TUserColorLibForm::ShowLibraryPath(const QString& path) {
    setWindowTitle(path);
    if (TPaletteForm* palette = PaletteForm())
        palette->TabSheetLibraryPrint->GetLocatePrint()->setText(path);
}

void TUserColorLibForm::SetFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        return;
    FolderPath = QDir::cleanPath(folder);
    DirLabel->setText(FolderPath);
    const QModelIndex index = Folders->index(FolderPath);
    if (index.isValid() && DirectoryShellTree->currentIndex() != index) {
        const QSignalBlocker block(DirectoryShellTree->selectionModel());
        DirectoryShellTree->setCurrentIndex(index);
        BringFolderIntoView(*DirectoryShellTree, *Folders, index);
    }
    FillFileList(FolderPath, UclMask());
    if (FileListView->count() > 0) {
        FileListView->setCurrentRow(0);
        const QString path = QDir(FolderPath).filePath(FileListView->item(0)->text());
        LoadFromFile(path);
        ShowLibraryPath(path);
    }
}

void TUserColorLibForm::FillFileList(const QString& folder, const QString& mask) {
    const QSignalBlocker block(FileListView);
    FileListView->clear();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    QStringList names = dir.entryList({mask}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    // The mask's own case first; otherwise every file whose extension matches in any case.
    const QString ext = QFileInfo(mask).suffix();
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&ext](const QString& n) { return QFileInfo(n).suffix() != ext; }),
                names.end());
    if (names.isEmpty()) {
        for (const QString& n : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
            if (QFileInfo(n).suffix().compare(ext, Qt::CaseInsensitive) == 0)
                names << n;
    }
    FileListView->addItems(names);
}

bool TUserColorLibForm::SelectFile(const QString& name) {
    for (int i = 0; i < FileListView->count(); ++i)
        if (FileListView->item(i)->text() == name) {
            FileListView->setCurrentRow(i);
            return true;
        }
    return false;
}

QString TUserColorLibForm::SelectedFileName() const {
    const QListWidgetItem* item = FileListView->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TUserColorLibForm::SetFileMode(TFileMode mode) {
    FileMode = mode;
    FileCommands->button(mode)->setChecked(true);
    if (mode == fmSaveAs) {
        FileEdit->clear();
        FileEdit->setFocus();
    } else if (mode == fmRename) {
        const QString name = SelectedFileName();
        if (!name.isEmpty()) {
            FileEdit->setText(name);
            FileEdit->setFocus();
        }
    } else if (mode == fmNewFile) {
        FileEdit->setFocus();
    }
}

void TUserColorLibForm::FileListViewDblClick() {
    LOG_SCOPE("");
    const QString name = SelectedFileName();
    if (name.isEmpty())
        return;
    const QString path = QDir(FolderPath).filePath(name);
    switch (FileMode) {
    case fmRead:
        LoadFromFile(path);
        ShowLibraryPath(path);
        break;
    case fmSave:
        SaveToFile(path);
        SetFileMode(fmRead);
        break;
    case fmDelete:
        if (Delete_File(path)) {
            FillFileList(FolderPath, UclMask());
            ClearColors();
        }
        SetFileMode(fmRead);
        break;
    default:
        break;
    }
}

void TUserColorLibForm::FileEditEnter() {
    const QString typed = FileEdit->text();
    if (typed.isEmpty())
        return;
    switch (FileMode) {
    case fmSaveAs: SaveAsFileFunc(typed); break;
    case fmRename: RenameFileFunc(typed); break;
    case fmNewFile: NewFileFunc(typed); break;
    default: return;
    }
    SetFileMode(fmRead);
    FileListView->setFocus();
}

void TUserColorLibForm::rztbNewFolderClick() {
    const QDir dir(FolderPath);
    const QString base = FormText(StringTable, 9, QStringLiteral("New Folder"));
    QString name = base;
    for (int n = 2; dir.exists(name); ++n)
        name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    if (!dir.mkdir(name)) {
        ReportFailure(ERR_FILE_OPEN, "TUserColorLibForm::rztbNewFolderClick");
        return;
    }
    const QModelIndex index = Folders->index(dir.filePath(name));
    DirectoryShellTree->setFocus();
    if (index.isValid()) {
        DirectoryShellTree->scrollTo(index);
        DirectoryShellTree->edit(index);
    }
}

// ---------------------------------------------------------------------------
// The grid and the palette

void TUserColorLibForm::FitGrid() {
    const int line = StringGrid->showGrid() ? 1 : 0;
    const int cells = StringGrid->columnCount() * StringGrid->rowCount();
    const int columns = std::max(1, (StringGrid->width() - 20 - line) / (CELL_WIDTH + line));
    StringGrid->setColumnCount(columns);
    StringGrid->setRowCount(cells / columns);
    StringGrid->viewport()->update();
}

void TUserColorLibForm::resizeEvent(QResizeEvent* event) {
    TToolWindow::resizeEvent(event);
    if (isVisible())
        FitGrid();
}

void TUserColorLibForm::closeEvent(QCloseEvent* event) {
    event->accept();
    hide();
    if (TPaletteForm* palette = PaletteForm())
        palette->sbDisplayLibrary->setChecked(false);
}

void TUserColorLibForm::ShowColorStatus(int row, int column) {
    const int index = StringGrid->CellIndex(row, column);
    if (index >= int(ColorList.size()))
        return;
    const TColorData& c = ColorList[std::size_t(index)];
    StatusPanels[1]->setText(QString::number(index + 1));
    StatusPanels[2]->setText(c.GetColorName() ? *c.GetColorName() : QString());
    QString kind, code;
    switch (c.GetInfor() & 0xFFF) {
    case ckNormal:
        if (c.GetPage() != 0) {
            kind = FormText(StringTable, 10, QStringLiteral("Printer Color"));
        } else {
            kind = FormText(StringTable, 11, QStringLiteral("Normal Color"));
            code = QStringLiteral(" %1 - %2 - %3").arg(255 - c.Red).arg(255 - c.Green).arg(255 - c.Blue);
        }
        break;
    case ckStandard: kind = FormText(StringTable, 12, QStringLiteral("Standard Color")); break;
    case ckTextile: kind = FormText(StringTable, 13, QStringLiteral("Textile Color")); break;
    case ckColorBook:
        kind = FormText(StringTable, 14, QStringLiteral("Color Book Color"));
        code = BookColorText(c, TAG_BOOK_CODE);
        break;
    default: break;
    }
    StatusPanels[3]->setText(kind);
    StatusPanels[4]->setText(code);
}

void TUserColorLibForm::SelectCell(int index) {
    const int columns = StringGrid->columnCount();
    if (index < 0 || columns <= 0 || index / columns >= StringGrid->rowCount())
        return;
    StringGrid->setCurrentCell(index / columns, index % columns);
}

void TUserColorLibForm::PutColor(int paletteIndex, const TColorData& colour) {
    TPaletteForm* palette = PaletteForm();
    // A hidden palette window shows no palette to take the colour.
    if (!palette || !palette->DIB256Palette->GetPalette())
        return;
    palette->SaveColorBackupAt(paletteIndex);
    palette->DIB256Palette->SetUserColor(paletteIndex, colour);
    if (TPaletteDesign* design = palette->ActiveDesign())
        design->RefreshAll();
    palette->DIB256Palette->update();
}

void TUserColorLibForm::StringGridDblClick() {
    LOG_SCOPE("");
    StringGrid->DragReady = false;
    const int index = StringGrid->CellIndex(StringGrid->currentRow(), StringGrid->currentColumn());
    TPaletteForm* palette = PaletteForm();
    if (!palette || !palette->DIB256Palette->GetPalette() || index < 0 || index >= int(ColorList.size()))
        return;
    PutColor(palette->DIB256Palette->GetChoiceIndex(), ColorList[std::size_t(index)]);
}

void TUserColorLibForm::rztbLoadOnPaletteClick() {
    LOG_SCOPE("");
    TPaletteForm* palette = PaletteForm();
    if (!palette || !palette->DIB256Palette->GetPalette())
        return;
    const int first = palette->DIB256Palette->GetChoiceIndex();
    for (std::size_t k = 0; k < ColorList.size() && first + int(k) <= LAST_LIBRARY_ENTRY; ++k)
        PutColor(first + int(k), ColorList[k]);
}

std::vector<const TColorData*> TUserColorLibForm::SelectedRangeColors() const {
    std::vector<const TColorData*> out;
    const auto ranges = StringGrid->selectedRanges();
    if (ranges.isEmpty())
        return out;
    const QTableWidgetSelectionRange& r = ranges.first();
    for (int row = r.topRow(); row <= r.bottomRow(); ++row)
        for (int column = r.leftColumn(); column <= r.rightColumn(); ++column) {
            const int index = StringGrid->CellIndex(row, column);
            if (index < int(ColorList.size()))
                out.push_back(&ColorList[std::size_t(index)]);
        }
    return out;
}

void TUserColorLibForm::StringGridMouseDown(QMouseEvent* event) {
    StringGrid->DragReady = false;
    if (event->button() != Qt::RightButton)
        return;
    const QModelIndex cell = StringGrid->indexAt(event->position().toPoint());
    if (!cell.isValid())
        return;
    StringGrid->setCurrentCell(cell.row(), cell.column());
    const int index = StringGrid->CellIndex(cell.row(), cell.column()) + 1;
    if (index > int(ColorList.size()) + 1)
        return;
    UserColorDataForm->hide();
    SelectIndex = index;
    UserColorDataForm->EditMode = index <= int(ColorList.size());
    // Beside the work, clear of the library and the design.
    PlaceBesideWork(*UserColorDataForm, UserColorDataForm->size());
    UserColorDataForm->show();
    UserColorDataForm->raise();
    UserColorDataForm->activateWindow();
}

void TUserColorLibForm::UserDataOnChange(TUserColorDataForm* form) {
    LOG_SCOPE("");
    const int count = int(ColorList.size());
    const bool existing = SelectIndex >= 1 && SelectIndex <= count;
    switch (form->ResultCode) {
    case 2:
        form->EditColor = existing ? &ColorList[std::size_t(SelectIndex - 1)] : nullptr;
        break;
    case 1:
        if (existing) {
            platform::TMessageRequest ask;
            ask.type = platform::mtConfirmation;
            ask.text = FormText(StringTable, 15, QStringLiteral("Delete this colour from the library?"));
            ask.buttons = platform::mbYesNo;
            if (platform::PresentKeeping(ask) == platform::mrYes) {
                form->EditColor = nullptr;
                ColorList.erase(ColorList.begin() + (SelectIndex - 1));
            }
        } else {
            form->EditColor = nullptr;
        }
        break;
    case 0: {
        if (SelectIndex < 1 || SelectIndex > count + 1)
            break;
        TColorData added;
        TColorData& target = SelectIndex == count + 1 ? added : ColorList[std::size_t(SelectIndex - 1)];
        form->GetColorData(target);
        if (&target == &added)
            ColorList.push_back(std::move(added));
        break;
    }
    default: break;
    }
    StringGrid->viewport()->update();
}

void TUserColorLibForm::AppendColors(const std::vector<TColorData>& colours) {
    ColorList.insert(ColorList.end(), colours.begin(), colours.end());
    FitGrid();
}

bool TUserColorLibForm::IsColorNameUnique(const QString& name) const {
    for (std::size_t i = 0; i < ColorList.size(); ++i) {
        const QString* own = ColorList[i].GetColorName();
        if (int(i) != SelectIndex - 1 && own && own->toLower() == name.toLower())
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Searches

void TUserColorLibForm::ShowLibraryInWindow(const QString& path) {
    const QFileInfo info(path);
    if (info.absolutePath() != FolderPath)
        SetFolder(info.absolutePath());
    FillFileList(FolderPath, UclMask());
    SelectFile(info.fileName());
    LoadFromFile(path);
    setWindowTitle(path);
}

bool TUserColorLibForm::PrintUserColor(const QString& path, int sizeIndex, QPrinter& printer, int copies, bool method) {
    LOG_SCOPE("");
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return true;
    ShowLibraryInWindow(path);
    const QImage sheets = PaintUserLibrarySheets(ColorList, sizeIndex, PrintableSizeAt(printer, SheetDpi), path);
    const bool printed = !sheets.isNull() &&
                         SendSheetsToPrinter(printer, sheets, QStringLiteral("User Color Library - ") + path, copies,
                                             method ? 1 : 0, SheetDpi);
    if (!printed)
        ReportFailure(ERR_MEMORY, "TUserColorLibForm::PrintUserColor");
    return printed;
}

bool TUserColorLibForm::FindColorInLibraries(const QString& name, const QString& folder, bool subFolders) {
    LOG_SCOPE("");
    for (const QString& path : UserLibrariesInFolder(folder, subFolders)) {
        ShowLibraryInWindow(path);
        const int found = FindNameInList(ColorList, name);
        if (found >= 0) {
            SelectIndex = found + 1;
            ShowLibraryPath(path);
            SelectCell(found);
            return true;
        }
    }
    return false;
}

bool TUserColorLibForm::FindNearestInLibraries(std::uint32_t quad, const QString& folder, bool subFolders,
                                               TColorData& target) {
    LOG_SCOPE("");
    NearestSearch = TNearestSearch();
    NearestSearch.BestFile = folder;
    for (const QString& path : UserLibrariesInFolder(folder, subFolders)) {
        ShowLibraryInWindow(path);
        ShowLibraryPath(path);
        CompareNearestInList(ColorList, quad, path, NearestSearch);
    }
    SelectIndex = NearestSearch.BestIndex + 1;
    if (NearestSearch.BestIndex < 0)
        return false;
    ShowLibraryInWindow(NearestSearch.BestFile);
    ShowLibraryPath(NearestSearch.BestFile);
    SelectCell(NearestSearch.BestIndex);
    CopySelectedColor(target);
    return true;
}

void TUserColorLibForm::CopySelectedColor(TColorData& target) const {
    if (SelectIndex < 1 || SelectIndex > int(ColorList.size()))
        return;
    const TColorData& source = ColorList[std::size_t(SelectIndex - 1)];
    target.ColorName = source.ColorName;
    target.FileName = source.FileName;
    target.SetInfor(source.GetInfor());
    target.Page = source.Page;
    target.Number = source.Number;
    target.Blue = source.Blue;
    target.Green = source.Green;
    target.Red = source.Red;
    target.ColorReserved = source.ColorReserved;
}

void TUserColorLibForm::CheckPaletteLibraryColors(TPalette& palette) {
    LOG_SCOPE("");
    // Each colour is looked up in the library file it names, alone; each file is read once.
    std::map<QString, TColorList> libraries;
    for (int i = 0; i <= LAST_LIBRARY_ENTRY; ++i) {
        TColorData& entry = palette.GetColorData(i);
        if (!(entry.GetInforWord() & COLOR_USER))
            continue;
        bool kept = false;
        if (entry.GetColorName() && entry.GetFileName()) {
            auto [place, added] = libraries.try_emplace(*entry.GetFileName());
            if (added)
                ReadUserColorLibrary(place->first, place->second);
            kept = FindNameInList(place->second, *entry.GetColorName()) >= 0;
        }
        if (!kept)
            entry.SetNormal(entry.Red, entry.Green, entry.Blue);
    }
}
