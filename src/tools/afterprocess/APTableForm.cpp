/*
 * Lists one folder's tables as a grid and carries out the save, delete and rename commands on
 * them. SetFolder records the folder and calls InitData, which fills FileNames and Thumbnails side
 * by side, and FillGrid then draws them, so a cell's number, row times columns plus column, is an
 * index into both lists. A toolbar button only sets FunctionMode; the work happens later, on Enter
 * in Edit1 or on a double click in the grid. Commands that touch the folder finish with InitData,
 * so the grid shows what is really on disk.
 */
#include "tools/afterprocess/APTableForm.h"
#include "foundation/FolderTreeView.h"
#include "foundation/KeyFocus.h"

#include "foundation/FormText.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/FileKind.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "tools/afterprocess/core/AptTable.h"
#include "foundation/FolderModelWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ap_table {

// One message code serves a refused or failed rename, an empty name, the overwrite question and a
// failed move to the trash.
constexpr std::uint32_t kRenameWarning = 0x80000004;

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, bool checkable) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setCheckable(checkable);
    return b;
}

// The part of a thumbnail shown at a zoom: 80 x 100 at 1, smaller parts
// stretched to the cell's 80 x 100 above it.
QImage Zoomed(const QImage& thumbnail, int zoom) {
    // The divisor is (zoom + 2) / 3: zoom 1 gives 1 and the full 80 x 100, zoom 4 gives 2 and the
    // top left 40 x 50, stretched to double size.
    const long double third = 0.33333333333333333334L;
    const int w = int(80 / ((zoom + 2) * third)), h = int(100 / ((zoom + 2) * third));
    // Above zoom 238 the width would truncate to 0, and copy would then return an empty image; the
    // lower bound of one pixel prevents that.
    return thumbnail.copy(0, 0, std::max(1, w), std::max(1, h)).scaled(80, 100);
}

} // namespace ap_table
using namespace ap_table;

TAPTableForm::TAPTableForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("APTableForm"));
    // A second window of its gesture: Esc closes it, as it does a dialog.
    setProperty(kClosesOnEscapeProperty, true);
    setWindowTitle(QStringLiteral("After Processing Table"));
    // Must be loaded before the buttons are made, because C() looks up their captions in this
    // section.
    LoadLayerSection(common_, "Common");
    resize(720, 460);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    RzToolbar1 = new QWidget(this);
    RzToolbar1->setObjectName(QStringLiteral("RzToolbar1"));
    auto* tools = new QHBoxLayout(RzToolbar1);
    tools->setContentsMargins(0, 0, 0, 0);
    rztbSaveAs = ToolButton(RzToolbar1, "rztbSaveAs", C(21, "Save As"), true);
    rztbSave = ToolButton(RzToolbar1, "rztbSave", C(20, "Save"), true);
    rztbDelete = ToolButton(RzToolbar1, "rztbDelete", C(22, "Delete"), true);
    rztbRename = ToolButton(RzToolbar1, "rztbRename", C(23, "Rename"), true);
    rztbExit = ToolButton(RzToolbar1, "rztbExit", C(24, "Exit"), false);
    // The list below has to keep the order of TAptFunction: counting from afSaveAs (1), Save gets
    // 2, Delete 3 and Rename 4. Each lambda captures its own copy of the tag, so the later
    // increments do not change it.
    int tag = afSaveAs;
    for (QToolButton* b : {rztbSaveAs, rztbSave, rztbDelete, rztbRename}) {
        tools->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, tag] { sbFunctionClick(tag); });
        ++tag;
    }
    tools->addSpacing(20);
    tools->addWidget(rztbExit);
    tools->addStretch();
    connect(rztbExit, &QToolButton::clicked, this, &QWidget::close);
    outer->addWidget(RzToolbar1);

    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("Path"), this));
    // A folder's path may be longer than the window is wide: read-only, it scrolls.
    RzPanel2 = new QLineEdit(this);
    RzPanel2->setObjectName(QStringLiteral("RzPanel2"));
    RzPanel2->setReadOnly(true);
    RzPanel2->setFocusPolicy(Qt::ClickFocus);
    second->addWidget(RzPanel2, 2);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    connect(Edit1, &QLineEdit::returnPressed, this, &TAPTableForm::Edit1Enter);
    second->addWidget(Edit1, 1);
    auto* zoomOut = ToolButton(this, "sbZoomOut", QStringLiteral("-"), false);
    zoomOut->setToolTip(QStringLiteral("Zoom Out"));
    txtZoom = new QLineEdit(QStringLiteral("1"), this);
    txtZoom->setObjectName(QStringLiteral("txtZoom"));
    txtZoom->setFixedWidth(36);
    auto* zoomIn = ToolButton(this, "sbZoom", QStringLiteral("+"), false);
    zoomIn->setToolTip(QStringLiteral("Zoom In"));
    connect(zoomOut, &QToolButton::clicked, this, [this] { ZoomBy(-1); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { ZoomBy(1); });
    // Connected after the constructor has put "1" in the field, so no change signal reaches
    // FillGrid while DrawGrid is still null.
    connect(txtZoom, &QLineEdit::textChanged, this, [this] { FillGrid(); });
    second->addWidget(zoomOut);
    second->addWidget(txtZoom);
    second->addWidget(zoomIn);
    outer->addLayout(second);

    auto* body = new QHBoxLayout;
    folders_ = new QFileSystemModel(this);
    WatchFoldersWhileShown(*folders_, *this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    DirectoryListBox = new QTreeView(this);
    DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    DirectoryListBox->setModel(folders_);
    // Column 0 holds the folder name; the size, type and date columns of the model are hidden.
    for (int c = 1; c < folders_->columnCount(); ++c) DirectoryListBox->hideColumn(c);
    DirectoryListBox->setHeaderHidden(true);
    DirectoryListBox->setFixedWidth(180);
    connect(DirectoryListBox, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { SetFolder(folders_->filePath(index)); });
    body->addWidget(DirectoryListBox);
    DrawGrid = new QTableWidget(this);
    DrawGrid->setObjectName(QStringLiteral("DrawGrid"));
    DrawGrid->setColumnCount(5);
    DrawGrid->horizontalHeader()->hide();
    DrawGrid->verticalHeader()->hide();
    DrawGrid->horizontalHeader()->setDefaultSectionSize(100);
    DrawGrid->verticalHeader()->setDefaultSectionSize(130);
    DrawGrid->setIconSize(QSize(80, 100));
    DrawGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(DrawGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { DrawGridDblClick(DrawGrid->columnCount() * row + column); });
    body->addWidget(DrawGrid, 1);
    outer->addLayout(body, 1);
    // Has to come last: SetFolder writes to RzPanel2, moves the tree and fills the grid, so all of
    // them must exist by now.
    SetFolder(TreatmentDir.isEmpty() ? QDir::homePath() : TreatmentDir);
}

QString TAPTableForm::C(int index, const char* fallback) const { return SectionText(common_, index, fallback); }

// With no design open EightBit becomes false, which gives the full-colour role. FunctionMode is
// left as it was, but it has no effect there, since a double click returns before looking at it
// and Edit1 is hidden.
void TAPTableForm::AdjustLayout() {
    TMainImageForm* w = MainImageForm;
    EightBit = w && w->BitsPerPixel() == 8;
    RzToolbar1->setVisible(EightBit);
    Edit1->setVisible(EightBit);
    InitData();
}

void TAPTableForm::SetFolder(const QString& folder) {
    FolderName = folder;
    RzPanel2->setText(folder);
    // A treatment folder not made yet (its first table makes it): the tree opens at the folder it will be in.
    ShowFolderInTree(*DirectoryListBox, *folders_, folder);
    InitData();
}

void TAPTableForm::InitData() {
    FileNames.clear();
    Thumbnails.clear();
    QDir dir(FolderName);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (!name.endsWith(QLatin1String(".apt"), Qt::CaseInsensitive)) continue;
        QImage picture;
        // A table whose header or tag cannot be read is not shown.
        if (!ReadAptThumbnail(dir.filePath(name), picture)) continue;
        // Both lists grow together, and only after the read has succeeded, so a skipped file
        // cannot shift one against the other.
        FileNames << name;
        Thumbnails.push_back(picture);
    }
    FillGrid();
}

void TAPTableForm::FillGrid() {
    DrawGrid->clearContents();
    const int columns = DrawGrid->columnCount();
    // Rounds up to whole rows: 11 tables in 5 columns give (11 + 4) / 5 = 3 rows, and an empty
    // folder gives 0.
    DrawGrid->setRowCount(int((FileNames.size() + columns - 1) / columns));
    bool whole = false;
    // Zero and negative numbers are raised to 1. Text that is not a whole number clears the flag,
    // and the grid is drawn at zoom 1.
    const int zoom = std::max(1, txtZoom->text().toInt(&whole));
    for (int i = 0; i < int(FileNames.size()); ++i) {
        auto* item = new QTableWidgetItem(QIcon(QPixmap::fromImage(Zoomed(Thumbnails[std::size_t(i)], whole ? zoom : 1))),
                                          FileNames[i]);
        // The grid takes ownership of the item. Table 7 goes to row 1, column 2, the reverse of
        // the sum made for a double click.
        DrawGrid->setItem(i / columns, i % columns, item);
    }
}

// Redraws only through the field's textChanged signal, so stepping down from 1 leaves the text
// alone and draws nothing. Text that is no number counts as 0.
void TAPTableForm::ZoomBy(int step) {
    const int z = txtZoom->text().toInt() + step;
    txtZoom->setText(QString::number(std::max(1, z)));
}

// Gives -1 when no cell is current. The result can also lie past the last table, on an empty cell
// of the last row, so callers must check it against FileNames.
int TAPTableForm::CurrentIndex() const {
    return DrawGrid->currentRow() < 0 ? -1 : DrawGrid->columnCount() * DrawGrid->currentRow() + DrawGrid->currentColumn();
}

// The tag must be 1 to 4, as it indexes the array. Unchecking the other buttons from code emits no
// clicked signal, so this does not call itself again.
void TAPTableForm::sbFunctionClick(int tag) {
    QToolButton* buttons[] = {rztbSaveAs, rztbSave, rztbDelete, rztbRename};
    QToolButton* pressed = buttons[tag - 1];
    // The buttons are a group that may be all up; a raised button leaves the mode as it was.
    if (pressed->isChecked()) {
        for (QToolButton* b : buttons)
            if (b != pressed) b->setChecked(false);
        FunctionMode = tag;
    }
    if (tag == afSaveAs || tag == afRename) FocusInItsWindow(Edit1);
}

// Needs an open design with both a bitmap and a palette. A failed write is only logged here;
// showing the message is left to the caller, through ReportSaveFailure.
std::uint32_t TAPTableForm::SaveToAPTFile(const QString& path) {
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Bitmap() || !w->Palette) return kAptMemoryError;
    TSelvanRect rect;
    const bool selected = w->WorkArea && w->WorkArea->HasSelection();
    if (selected) {
        const platform::TRegionRect b = w->WorkArea->Bounds;
        rect = {b.left, b.top, b.right, b.bottom};
    }
    // The treatment folder of a new installation may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const std::uint32_t code = WriteAptTable(path, *w->Bitmap(), *w->Palette, w->CanvasInfor, selected ? &rect : nullptr);
    if (code) ::WriteExceptionLog(code, __FILE__, "TAPTableForm::SaveToAPTFile", __LINE__);
    return code;
}

std::uint32_t TAPTableForm::SaveTable(const QString& name) {
    const QString path = QDir(FolderName).filePath(name);
    if (!QFileInfo::exists(path)) return SaveToAPTFile(path);
    // A table written over keeps its former self in the backup folder.
    return SaveOverWithBackup(FolderName, name, [this, &path] { return SaveToAPTFile(path); });
}

void TAPTableForm::ReportSaveFailure(std::uint32_t code, const QString& name) const {
    const QString path = QDir(FolderName).filePath(name);
    ShowErrorMessage(code, platform::mbOKOnly, &path);
}

// The checks run from left to right, so the disk is touched only for a non-empty name that is
// still free. Giving a table its own name is refused too, because that file exists.
bool TAPTableForm::Rename(const QString& from, const QString& to) {
    if (to.isEmpty() || QFile::exists(QDir(FolderName).filePath(to)) ||
        !QFile::rename(QDir(FolderName).filePath(from), QDir(FolderName).filePath(to))) {
        ShowErrorMessage(kRenameWarning);
        return false;
    }
    return true;
}

void TAPTableForm::Edit1Enter() {
    // The typed name is a file name in this folder, never a path.
    const QString name = AptFileName(Edit1->text());
    if (FunctionMode == afSaveAs) {
        if (name.isEmpty()) {
            ShowErrorMessage(kRenameWarning);
            return;
        }
        // Case is ignored, so typing rose.apt asks before replacing Rose.apt. Cancel leaves with
        // the typed name still in the field.
        for (const QString& existing : FileNames)
            if (existing.toLower() == name.toLower()) {
                const QString extra = FormText(MessageTable(), 49, QStringLiteral("Overwrite the table?"));
                if (ShowErrorKeeping(kRenameWarning, platform::mbOKCancel, &extra) != platform::mrOk) return;
                break;
            }
        if (const std::uint32_t code = SaveTable(name)) ReportSaveFailure(code, name);
    } else if (FunctionMode == afRename) {
        // Enter renames the grid's current table; with no table under the current cell nothing
        // happens.
        const int i = CurrentIndex();
        if (i < 0 || i >= int(FileNames.size())) return;
        Rename(FileNames[i], name);
    }
    InitData();
}

void TAPTableForm::DrawGridDblClick(int index) {
    // The last row may have empty cells: with 7 tables, cells 7 to 9 can be double-clicked but
    // hold nothing.
    if (index < 0 || index >= int(FileNames.size())) return;
    // A copy, not a reference, as InitData clears FileNames.
    const QString name = FileNames[index];
    const QString path = QDir(FolderName).filePath(name);
    if (!EightBit) {
        if (OnTableChosen) OnTableChosen(path);
        close();
        return;
    }
    switch (FunctionMode) {
    // Unlike Save As, this mode puts no overwrite question of its own before SaveTable.
    case afSave:
        if (const std::uint32_t code = SaveTable(name)) ReportSaveFailure(code, name);
        break;
    case afDelete:
        // To the desktop's trash, from where the user can bring it back.
        if (!QFile::moveToTrash(path)) ShowErrorMessage(kRenameWarning);
        break;
    case afRename: Rename(name, AptFileName(Edit1->text())); break;
    // With no mode chosen, or with Save As, which takes its name from Edit1, a double click
    // changes nothing and the reload is skipped.
    default: return;
    }
    InitData();
}
