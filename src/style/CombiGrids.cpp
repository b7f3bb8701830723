// The combination window's part grids and the detail panel: loading the
// cells from the style cache, pressing a part or whole-style cell, choosing
// single files, OK, None and Close, and the browser's picks.
#include "style/CombiForm.h"

#include "foundation/ScreenPlace.h"
#include "style/core/CombiDrawing.h"
#include "style/core/CombiSearch.h"
#include "style/core/CombiVocabulary.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <random>

using namespace combi;

namespace {
// ShowGrid draws this many cells, so the cells of a part beyond the hundredth are loaded but not
// displayed.
constexpr int kGridColumns = 100;
// Four columns by a hundred rows give 400 places in the detail grid. File i sits at row i / 4,
// column i % 4, and StringGrid4Click turns that round again.
constexpr int kDetailColumns = 4, kDetailRows = 100;
constexpr QSize kCellSize(90, 135);

// The caption under the thumbnail, as the cells were always laid out.
class TStyleCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call comes first because it fills the option from the item; made afterwards, it
    // could overwrite the two settings below.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->displayAlignment = Qt::AlignLeft | Qt::AlignTop;
    }
};

QToolButton* GridButton(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    return b;
}

// A box that is not editable has no line edit, so the length is set for editable boxes alone. A
// maxLength of 0 means no limit.
QComboBox* GridCombo(QWidget* parent, const QString& name, bool editable, int maxLength) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    if (editable && maxLength > 0) c->lineEdit()->setMaxLength(maxLength);
    return c;
}

// A place without a cell still gets a blank item, because setItem replaces and deletes the item
// that was there; skipping it would leave the former picture on screen. The inversion works on a
// copy of the thumbnail, so the stored cell keeps its normal look and can be drawn unmarked later.
void ShowStyleCell(QTableWidget* grid, int row, int column, const TStyleCell* cell, bool inverted) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (cell) {
        QImage picture = cell->thumbnail;
        if (inverted) InvertThumbnail(picture);
        item->setIcon(QIcon(QPixmap::fromImage(picture)));
        // At most two lines of 24 characters under the picture.
        QString caption = cell->caption.left(48);
        if (caption.size() >= 24) caption.insert(24, QLatin1Char('\n'));
        item->setText(caption);
    }
    grid->setItem(row, column, item);
}
} // namespace

TStyleCellGrid::TStyleCellGrid(QWidget* parent, int rows, int columns) : QTableWidget(rows, columns, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(kCellSize.width());
    verticalHeader()->setDefaultSectionSize(kCellSize.height());
    setIconSize(QSize(kThumbWidth, kThumbHeight));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view does not take ownership of a delegate, so the grid is made its parent and deletes
    // it.
    setItemDelegate(new TStyleCellDelegate(this));
}

// The point is in viewport coordinates. Both outputs are written even when the answer is false,
// and one of them is then -1, so the result must be tested before they are used.
bool TStyleCellGrid::CellAt(const QPoint& at, int& row, int& column) const {
    row = rowAt(at.y());
    column = columnAt(at.x());
    return row >= 0 && column >= 0;
}

void TStyleCellGrid::mousePressEvent(QMouseEvent* event) {
    int row = -1, column = -1;
    const bool onCell = CellAt(event->position().toPoint(), row, column);
    // The pressed cell is made current before the signal goes out, because MarkOpenCell later
    // reads currentColumn() to find the cell whose panel was opened. This holds for the other
    // mouse buttons as well as the left one.
    if (onCell) setCurrentCell(row, column);
    QTableWidget::mousePressEvent(event);
    if (onCell) emit CellPressed(row, column, event->button());
}

// The signal goes out before the key is tested, so StringGrid4KeyDown has already done the OK or
// Close when the key is swallowed. Accepting it keeps Enter and Escape from travelling on to the
// window, which has an Escape rule of its own from CloseOnEscape.
void TStyleCellGrid::keyPressEvent(QKeyEvent* event) {
    emit KeyPressed(event->key());
    const int key = event->key();
    if (KeepsEnterAndEscape && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// For the detail grid this signal sets DetailWheel, and StringGrid4Click ignores clicks while that
// flag is set.
void TStyleCellGrid::wheelEvent(QWheelEvent* event) {
    emit WheelTurned();
    QTableWidget::wheelEvent(event);
}

// Makes three search groups with a one-row grid under each, and stores them in SearchGroups and
// PartGrids at n - 1. Connect, SetTexts and the grid methods rely on both arrays being filled.
QWidget* TCombiForm::BuildGridPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // The button that folds the search groups away lives in the window's foot.
    rzsplitterCombination = GridButton(this, QStringLiteral("rzsplitterCombination"), StringTable.GetString(67));
    rzsplitterCombination->setToolTip(StringTable.GetString(68));
    rzsplitterCombination->setCheckable(true);
    // "All" takes index 0, so 2000 is at index 1 and 2020 at index 21. The year boxes are editable
    // with four characters, so a year outside the list can still be typed.
    QStringList years{QStringLiteral("All")};
    for (int y = 2000; y <= 2020; ++y) years << QString::number(y);
    const QStringList seasons{QStringLiteral("All"), QStringLiteral("Spring"), QStringLiteral("Summer"),
                              QStringLiteral("Fall"), QStringLiteral("Winter")};
    for (int n = 1; n <= 3; ++n) {
        const QString digit = QString::number(n);
        TSearchGroup& g = SearchGroups[std::size_t(n - 1)];
        g.box = new QGroupBox(panel);
        g.box->setObjectName(QStringLiteral("gbSearchInfo") + digit);
        // Two rows, the dates above the comment and the buttons, so the
        // window fits beside the design on a laptop's screen.
        auto* rows = new QVBoxLayout(g.box);
        rows->setContentsMargins(4, 2, 4, 2);
        rows->setSpacing(2);
        auto* dates = new QHBoxLayout;
        auto* words = new QHBoxLayout;
        rows->addLayout(dates);
        rows->addLayout(words);
        g.yearFrom = GridCombo(g.box, QStringLiteral("comboYearFrom") + digit, true, 4);
        g.yearTo = GridCombo(g.box, QStringLiteral("comboYearTo") + digit, true, 4);
        g.seasonFrom = GridCombo(g.box, QStringLiteral("comboSeasonFrom") + digit, false, 0);
        g.seasonTo = GridCombo(g.box, QStringLiteral("comboSeasonTo") + digit, false, 0);
        g.comment = GridCombo(g.box, QStringLiteral("comboComment") + digit, true, 99);
        // Without this, Enter in the box would add the typed comment to its list.
        g.comment->setInsertPolicy(QComboBox::NoInsert);
        g.yearFrom->addItems(years);
        g.yearTo->addItems(years);
        g.seasonFrom->addItems(seasons);
        g.seasonTo->addItems(seasons);
        g.comment->setEditText(QString());
        g.search = GridButton(g.box, QStringLiteral("sbSearch") + digit, StringTable.GetString(53));
        g.none = GridButton(g.box, QStringLiteral("sbSearchNone") + digit, StringTable.GetString(54));
        const QString labels[3] = {StringTable.GetString(50), StringTable.GetString(51), StringTable.GetString(52)};
        dates->addWidget(new QLabel(labels[0], g.box));
        dates->addWidget(g.yearFrom);
        dates->addWidget(new QLabel(QStringLiteral("~"), g.box));
        dates->addWidget(g.yearTo);
        dates->addWidget(new QLabel(labels[1], g.box));
        dates->addWidget(g.seasonFrom);
        dates->addWidget(new QLabel(QStringLiteral("~"), g.box));
        dates->addWidget(g.seasonTo);
        dates->addStretch(1);
        words->addWidget(new QLabel(labels[2], g.box));
        words->addWidget(g.comment, 1);
        words->addWidget(g.search);
        words->addWidget(g.none);
        auto* grid = new TStyleCellGrid(panel, 1, kGridColumns);
        grid->setObjectName(QStringLiteral("StringGrid") + digit);
        grid->setFixedHeight(kCellSize.height() + 22);
        // The same width as kGridWidth below, to which SetPartGridWidth returns the grids when the
        // search groups are shown. Change the two together.
        grid->setMinimumWidth(459);
        PartGrids[std::size_t(n - 1)] = grid;
        column->addWidget(g.box);
        column->addWidget(grid);
    }
    return panel;
}

QWidget* TCombiForm::BuildDetailPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel3"));
    auto* column = new QVBoxLayout(panel);
    StringGrid4 = new TStyleCellGrid(panel, kDetailRows, kDetailColumns);
    StringGrid4->setObjectName(QStringLiteral("StringGrid4"));
    StringGrid4->KeepsEnterAndEscape = true;
    // Four thumbnail columns and three rows in view, the bar beside them.
    StringGrid4->setMinimumSize(385, 412);
    auto* buttons = new QHBoxLayout;
    sbOK = GridButton(panel, QStringLiteral("sbOK"), QStringLiteral("OK"));
    sbNone = GridButton(panel, QStringLiteral("sbNone"), QStringLiteral("None"));
    sbDeleteFiles = GridButton(panel, QStringLiteral("sbDeleteFiles"), QStringLiteral("Delete"));
    sbClose = GridButton(panel, QStringLiteral("sbClose"), QStringLiteral("Close"));
    for (QToolButton* b : {sbOK, sbNone, sbDeleteFiles, sbClose}) buttons->addWidget(b);
    column->addWidget(StringGrid4);
    column->addLayout(buttons);
    return panel;
}

namespace {

// With cells 90 wide, 459 holds five columns and 9 pixels more, 641 holds seven columns and 11
// pixels more.
constexpr int kGridWidth = 459, kFoldedGridWidth = 641;

} // namespace

// The scroll area is fitted in the same step, since GridsGrowth reads its minimum width; without
// it the growth would be worked out from the former grids.
void TCombiForm::SetPartGridWidth(int width) {
    for (TStyleCellGrid* grid : PartGrids) grid->setMinimumWidth(width);
    FitGridsScroll();
}

int TCombiForm::GridsGrowth() const {
    // What the grids' scroll area needs past the work area's width now (the
    // layouts take it in only later; the grids' page has no margins).
    return std::max(0, gridsScroll_->minimumWidth() - workArea_->width());
}

void TCombiForm::WidenFoldedGrids() {
    // Wider grids show more parts, yet the window stays clear of the design
    // and the tool windows: a screen with no room for them keeps them as they are.
    const TWorkRoom room = WorkRoomFor(*this);
    const QSize frame = frameGeometry().size();
    // Tries 641, 628 and so on down to 472, fourteen widths in steps of 13, and stops at the first
    // that fits. The grids really take each width while it is tried, since GridsGrowth measures
    // them; that is why the loop can return at once and why a failed search has to set 459 again.
    for (int width = kFoldedGridWidth; width > kGridWidth; width -= 13) {
        SetPartGridWidth(width);
        const QSize wanted(frame.width() + GridsGrowth(), frame.height());
        const QRect placed = PlaceInWorkRoom(room, wanted);
        // A rectangle of another size means the room could not hold the wanted one, so that width
        // is refused even if the place itself is free.
        if (placed.size() == wanted && IsFreeInWorkRoom(room, placed)) return;
    }
    SetPartGridWidth(kGridWidth);
}

// The size is noted before the groups change and the grids go back to 459 first, so that the
// growth is measured from the same start whether the groups fold or unfold.
void TCombiForm::rzsplitterCombinationHotSpotClick() {
    const bool closed = rzsplitterCombination->isChecked();
    const QSize before = size();
    for (const TSearchGroup& g : SearchGroups) g.box->setVisible(!closed);
    SetPartGridWidth(kGridWidth);
    // A hidden window needs no fitting: ShowCombiForm adjusts its size and places it when it is
    // shown.
    if (!isVisible()) return;
    if (closed) WidenFoldedGrids();
    // GridsGrowth is at least 0, so this line widens the window or keeps its width, and the height
    // stays as it was. Unfolding does not make it narrower.
    resize(before.width() + GridsGrowth(), before.height());
    KeepInWork(*this, before);
}

// The part depends on the side chosen in the combo box, so the same grid stands for another part
// after a switch between top and bottom. The cells must be reloaded then, which MainItemChange
// does.
TCombiPart TCombiForm::GridPart(int grid) const { return combi::GridPart(grid, Top()); }

// Empties the cells and redraws; what was chosen from them stays in Choice until the caller clears
// it.
void TCombiForm::ClearGrid(int grid) {
    GridInfos[std::size_t(grid - 1)].clear();
    ShowGrid(grid);
}

// Draws the grid's hundred places from GridInfos, blank ones included, so that a shorter list
// wipes the rest of a longer one. Marks come from Choice, so this has to be called after a change
// there to make it visible.
void TCombiForm::ShowGrid(int grid) {
    TStyleCellGrid* view = PartGrids[std::size_t(grid - 1)];
    const std::vector<TStyleCell>& cells = GridInfos[std::size_t(grid - 1)];
    const int slot = SlotOf(GridPart(grid));
    for (int c = 0; c < kGridColumns; ++c) {
        const TStyleCell* cell = c < int(cells.size()) ? &cells[std::size_t(c)] : nullptr;
        bool marked = false;
        // A number of 0 or below in the first grid of a top is a whole style: -3 stands for style
        // 3. Its mark is kept by column, while the marks of part cells are kept by slot and type
        // number.
        if (cell && cell->number <= 0 && grid == 1 && Top())
            marked = -cell->number < kWholeStyles && Choice.WholeStyleShown[std::size_t(c)] == 1;
        else if (cell && slot >= 0 && HasTypeRow(cell->number))
            marked = Choice.CellMarks[std::size_t(slot)][std::size_t(cell->number)];
        ShowStyleCell(view, 0, c, cell, marked);
    }
}

// The cells are cleared before the slot is tested, so a grid that has no part in the current mode
// ends up empty and not with its former cells.
void TCombiForm::LoadPartGrid(int grid, const TSearchCond& cond) {
    const TCombiPart part = GridPart(grid);
    const int slot = SlotOf(part);
    GridInfos[std::size_t(grid - 1)].clear();
    if (slot < 0) return;
    const int kind = CacheKind(part, Top());
    const QString folder = PartFolder(CombiFolders, part);
    // Find has to come first: KindEntries and KindNames are read from what it found for this
    // folder and condition.
    FileCache->Find(folder, CacheSearch(cond, MainItem, SubItem, kind));
    TPartGridLoad load = LoadPartCells(FileCache->KindEntries(kind), FileCache->KindNames(kind), part);
    // Kept so that the next ReloadPartGrid can take these files out of the choice again.
    PartFiles[std::size_t(slot)] = load.tried;
    GridInfos[std::size_t(grid - 1)] = std::move(load.cells);
}

// Takes back what was chosen from the grid, loads it afresh under its own search condition and
// redraws it from the left end. The taking back must come before LoadPartGrid, which replaces the
// PartFiles list it works from.
void TCombiForm::ReloadPartGrid(int grid) {
    if (grid < 1 || grid > 3) return;
    // The slots a grid can stand for, top first, then bottom: silhouettes 0 and 3, sleeve 1 and
    // belt 4, collar 2 with no bottom partner. Both sides are dropped, so a choice made before a
    // switch of side does not linger.
    const int gridSlots[3][2] = {{0, 3}, {1, 4}, {2, -1}};
    for (int slot : gridSlots[grid - 1])
        if (slot >= 0) {
            for (const QString& path : PartFiles[std::size_t(slot)]) Choice.UpdateFileList(false, path);
            // Files chosen in the detail panel are not all among the cells' files.
            Choice.DropPart(PartOfSlot(slot));
        }
    // Whole styles sit in the first grid alone, so reloading the other two leaves them chosen.
    if (grid == 1) Choice.DropPart(cpWhole);
    LoadPartGrid(grid, SearchConds[std::size_t(grid - 1)]);
    Choice.SelChanged = true;
    for (int slot : gridSlots[grid - 1]) Choice.ClearSlot(slot);
    if (grid == 1) Choice.ClearWholeStyles();
    ShowGrid(grid);
    PartGrids[std::size_t(grid - 1)]->horizontalScrollBar()->setValue(0);
}

// The buttons need a chosen file and at least two working folders in the list: three chosen files
// with a single folder leave them off.
void TCombiForm::ApplyFileButtonRule(int chosen) {
    const bool on = chosen > 0 && comboSource->count() >= 2;
    for (QToolButton* b : {sbCopyFiles, sbMoveFiles, sbDeleteFiles2}) b->setEnabled(on);
}

// A left press on a whole style toggles it at once; on a part cell it lists the files of that type
// and opens the detail panel. Presses on blank places and on types without a table row change no
// choice.
void TCombiForm::StringGridMouseDown(int grid, int column, Qt::MouseButton button) {
    // Copied before the button is tested, so a press of another button also makes this grid's
    // condition the current one.
    SearchConds[3] = SearchConds[std::size_t(grid - 1)];
    if (button != Qt::LeftButton) return;
    Choice.OpenSelCount = 0;
    Choice.OpenFileSel.reset();
    ActiveGrid = grid;
    const std::vector<TStyleCell>& cells = GridInfos[std::size_t(grid - 1)];
    if (column < 0 || column >= int(cells.size())) return;
    const int t = cells[std::size_t(column)].number;
    const TCombiPart part = GridPart(grid);
    if (part == cpWhole) return;
    if (part == cpTopSilhouette && t <= 0) {
        ToggleWholeStyle(column);
        return;
    }
    // A type without a row in the tables (a file's out-of-range number) opens nothing.
    if (!HasTypeRow(t)) return;
    // Notes the state of this part type before the panel can change it; sbCloseClick returns to it
    // through RestoreDetail.
    Choice.BeginDetail(SlotOf(part), t);
    // Remembered so that TakeShownStyle can find the file behind the pressed thumbnail in the
    // list.
    openCellPath_ = cells[std::size_t(column)].path;
    OpenKind = CacheKind(part, true);
    Choice.OpenType = t;
    FileCache->Find(PartFolder(CombiFolders, part),
                    CacheSearch(SearchConds[3], MainItem, SubItem, OpenKind, SlotOf(part), t));
    // Position i in this list names the same file in StyInfos and in the bits of FileSels, so the
    // two lists are renewed together before the panel opens.
    StyPaths = DetailPaths(FileCache->KindEntries(OpenKind), FileCache->KindNames(OpenKind), OpenKind);
    StyInfos = ListedCells(StyPaths);
    OpenDetailPanel(grid);
}

// The style is flipped first and the limit tested afterwards, because the estimate reads Choice.
// If it is too much, the flip is undone and the styles are counted again, so that WholeStyleCount
// matches the bits once more.
void TCombiForm::ToggleWholeStyle(int column) {
    const TStyleCell& cell = GridInfos[0][std::size_t(column)];
    const int k = -cell.number;
    // The cell's number is negated to give the style: -3 gives 3. A positive number or one past
    // kWholeStyles is left alone.
    if (k < 0 || k >= kWholeStyles) return;
    auto& sels = Choice.WholeStyleSels;
    auto& shown = Choice.WholeStyleShown[std::size_t(column)];
    sels[std::size_t(k)] = !sels[std::size_t(k)];
    ActiveGrid = 4;
    Choice.WholeStyleCount = Choice.CountWholeStyles();
    if (!CheckCombinationLimit()) {
        sels[std::size_t(k)] = !sels[std::size_t(k)];
        Choice.WholeStyleCount = Choice.CountWholeStyles();
        if (!sels[std::size_t(k)] && shown == 1) shown = 2;
        ShowGrid(1);
        return;
    }
    const bool chosen = sels[std::size_t(k)];
    UpdateFileList(chosen, cell.path, cpWhole, cell.number);
    // The display state goes to 1 when the style is chosen and from 1 to 2 when it is taken back.
    // ShowGrid inverts the cell at 1 and not at 2.
    if (chosen && shown != 1) shown = 1;
    else if (!chosen && shown == 1) shown = 2;
    OpenKind = 2;
    Choice.OpenType = cell.number;
    ApplyFileButtonRule(Choice.WholeStyleCount);
    ShowGrid(1);
}

// Answers true in silence and false after telling the user, so callers need no message of their
// own; they just leave the choice as it was.
bool TCombiForm::CheckCombinationLimit() {
    std::array<bool, 3> illust{};
    if (FromIllust) {
        // The browser's headers are read at 1, 2 and 3 for a top and at 5 and 6 for a bottom, past
        // the whole styles at 0 and 4. A GarmentKind of 0 means that the illustration brings no
        // such part.
        const int first = Top() ? 1 : 5;
        for (int i = 0; i < (Top() ? 3 : 2); ++i)
            illust[std::size_t(i)] = IllustPartHeaders[std::size_t(first + i)].GarmentKind != 0;
    }
    if (WithinCombinationLimit(CombinationEstimate(Choice, ActiveGrid, Top(), illust))) return true;
    Message(36, platform::mtInformation, platform::mbOKOnly);
    return false;
}

bool TCombiForm::UpdateFileList(bool add, const QString& path, TCombiPart part, int type) {
    return Choice.UpdateFileList(add, path, part, type);
}

// StyInfos, OpenKind and OpenType must be set before this call. The other panels and Next are
// disabled because a new kind, folder or search would replace the lists that the open panel's
// positions refer to; CloseDetailPanel enables them again.
void TCombiForm::OpenDetailPanel(int grid) {
    detailTouched_ = false;
    ShowGrid(grid);
    ShowDetailGrid();
    ShowWorkPage(detailPage_);
    StringGrid4->scrollToTop();
    Panel1->setEnabled(false);
    Panel2->setEnabled(false);
    spdbtnNext->setEnabled(false);
}

// File 9, for example, is drawn at row 2, column 1. The whole grid is redrawn, so a shorter list
// leaves no cells of the former one.
void TCombiForm::ShowDetailGrid() {
    const int slot = SlotOf(PartOfCacheKind(OpenKind));
    for (int i = 0; i < kDetailRows * kDetailColumns; ++i) {
        const TStyleCell* cell = i < int(StyInfos.size()) ? &StyInfos[std::size_t(i)] : nullptr;
        const bool chosen = cell && slot >= 0 && HasTypeRow(Choice.OpenType) &&
                            Choice.FileSels[std::size_t(slot)][std::size_t(Choice.OpenType)].test(std::size_t(i));
        ShowStyleCell(StringGrid4, i / kDetailColumns, i % kDetailColumns, cell, chosen);
    }
}

void TCombiForm::StringGrid4Click(int row, int column) {
    if (DetailWheel) return;
    const int i = row * kDetailColumns + column;
    // Blank places end here, and so do files past kMaxListed, which can be seen but not chosen.
    if (i < 0 || i >= int(StyInfos.size()) || i >= kMaxListed) return;
    detailTouched_ = true;
    ToggleListedFile(i);
}

// Keeps three things in step: the file's bit, the count of the type and the list of chosen files.
// Taking a file back needs no limit test; adding one is tested before anything is changed, so a
// refusal leaves no trace. The caller must pass a position inside StyInfos.
void TCombiForm::ToggleListedFile(int i) {
    const TCombiPart part = PartOfCacheKind(OpenKind);
    const int slot = SlotOf(part), t = Choice.OpenType;
    if (slot >= 0 && HasTypeRow(t)) {
        TFileBits& bits = Choice.FileSels[std::size_t(slot)][std::size_t(t)];
        int& count = Choice.CellSelCounts[std::size_t(slot)][std::size_t(t)];
        const QString& path = StyInfos[std::size_t(i)].path;
        if (bits.test(std::size_t(i))) {
            bits.reset(std::size_t(i));
            --count;
            UpdateFileList(false, path);
        } else {
            if (!CheckCombinationLimit()) return;
            bits.set(std::size_t(i));
            ++count;
            UpdateFileList(true, path, part, t);
        }
    }
    ApplyFileButtonRule(int(Choice.Chosen().size()));
    ShowDetailGrid();
}

// Writes the caption into the cell without drawing it; ShowGrid does that later. With two of seven
// listed files chosen, " 2/7" follows the type's name. The total is the size of the open panel's
// list, so this suits the cell whose panel is open and no other.
void TCombiForm::ShowCellCaption(int grid, int column) {
    std::vector<TStyleCell>& cells = GridInfos[std::size_t(grid - 1)];
    if (column < 0 || column >= int(cells.size())) return;
    TStyleCell& e = cells[std::size_t(column)];
    const TCombiPart part = GridPart(grid);
    const int slot = SlotOf(part);
    e.caption = PartTypeName(part, e.number);
    if (slot >= 0 && HasTypeRow(e.number) && Choice.PartTypeSets[std::size_t(slot)].test(std::size_t(e.number)))
        e.caption += QStringLiteral(" %1/%2")
                         .arg(Choice.CellSelCounts[std::size_t(slot)][std::size_t(e.number)])
                         .arg(StyInfos.size());
}

// Carries the panel's result over to the part grid: with one file or more chosen the cell is
// marked and its caption gets the count, with none both go. It must run while OpenKind, OpenType
// and StyInfos still describe the panel.
void TCombiForm::MarkOpenCell() {
    const TCombiPart part = PartOfCacheKind(OpenKind);
    const int slot = SlotOf(part), t = Choice.OpenType;
    if (slot < 0 || !HasTypeRow(t) || StyInfos.empty()) return;
    const int grid = part == cpTopSleeve || part == cpBottomBelt ? 2 : part == cpTopCollar ? 3 : 1;
    TStyleCellGrid* view = PartGrids[std::size_t(grid - 1)];
    std::vector<TStyleCell>& cells = GridInfos[std::size_t(grid - 1)];
    if (cells.empty()) return;
    // The press that opened the panel made its cell current. If the current column lies outside
    // the cells, the last cell is used.
    int column = view->currentColumn();
    if (column < 0 || column >= int(cells.size())) column = int(cells.size()) - 1;
    const int type = cells[std::size_t(column)].number;
    if (!HasTypeRow(type)) return;
    const bool any = Choice.FileSels[std::size_t(slot)][std::size_t(t)].any();
    Choice.PartTypeSets[std::size_t(slot)].set(std::size_t(type), any);
    Choice.CellMarks[std::size_t(slot)][std::size_t(t)] = any;
    ShowCellCaption(grid, column);
}

// The counterpart of OpenDetailPanel. The grids are redrawn at the end, so marks and captions must
// be set before, which is why sbOKClick and sbCloseClick call MarkOpenCell first.
void TCombiForm::CloseDetailPanel() {
    ApplyFileButtonRule(int(Choice.Chosen().size()));
    ShowWorkPage(gridsPage_);
    Panel1->setEnabled(true);
    Panel2->setEnabled(true);
    spdbtnNext->setEnabled(true);
    for (int grid = 1; grid <= 3; ++grid) ShowGrid(grid);
}

// OK on a panel left as it opened, for a part type nothing was chosen of,
// takes the style its part cell shows: pressing a part and OK chooses it.
void TCombiForm::TakeShownStyle() {
    const int slot = SlotOf(PartOfCacheKind(OpenKind)), t = Choice.OpenType;
    // A touched panel is taken at its word: clicking a file on and off again, or pressing None,
    // and then OK leaves the type without a choice.
    if (detailTouched_ || slot < 0 || !HasTypeRow(t) || StyInfos.empty()) return;
    if (Choice.FileSels[std::size_t(slot)][std::size_t(t)].any()) return;
    const int shown = int(StyPaths.indexOf(openCellPath_));
    // When the cell's file is not in the list, indexOf gives -1 and the first listed file is
    // taken. ToggleListedFile may still refuse it because of the limit.
    ToggleListedFile(shown >= 0 && shown < int(StyInfos.size()) ? shown : 0);
}

void TCombiForm::sbOKClick() {
    TakeShownStyle();
    MarkOpenCell();
    CloseDetailPanel();
}

// Empties the choice of the open type and leaves the panel open. The part cell keeps its mark
// until OK, and Close can still bring the former choice back.
void TCombiForm::sbNoneClick() {
    detailTouched_ = true;
    const TCombiPart part = PartOfCacheKind(OpenKind);
    const int slot = SlotOf(part), t = Choice.OpenType;
    if (slot >= 0 && !StyInfos.empty() && t >= 1 && HasTypeRow(t)) {
        Choice.FileSels[std::size_t(slot)][std::size_t(t)].reset();
        // The files are taken out of the chosen list one by one; clearing the bits alone would
        // leave them there for Next and for the file buttons.
        for (const TStyleCell& cell : StyInfos) UpdateFileList(false, cell.path);
        Choice.CellSelCounts[std::size_t(slot)][std::size_t(t)] = 0;
    }
    ApplyFileButtonRule(int(Choice.Chosen().size()));
    for (int grid = 1; grid <= 3; ++grid) ShowGrid(grid);
    ShowDetailGrid();
}

// Brings back the choice noted by BeginDetail, marks the cell from it and then forgets the note.
// Forgetting it first would leave RestoreDetail with nothing to return to.
void TCombiForm::sbCloseClick() {
    if (SlotOf(PartOfCacheKind(OpenKind)) >= 0 && !StyInfos.empty()) {
        Choice.RestoreDetail();
        MarkOpenCell();
    }
    Choice.ForgetDetail();
    CloseDetailPanel();
}

void TCombiForm::StringGrid4KeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) sbOKClick();
    else if (key == Qt::Key_Escape) sbCloseClick();
}

// Chooses up to three files of the illustration's part type without opening the panel. Marks and
// captions are just recorded here and appear at the next ShowGrid, which ShowCombiForm calls for
// the three grids.
void TCombiForm::StringGridClick(int grid) {
    if (grid < 1 || grid > 3) return;
    std::vector<TStyleCell>& cells = GridInfos[std::size_t(grid - 1)];
    if (PartGrids[std::size_t(grid - 1)]->currentColumn() >= int(cells.size())) return;
    const TCombiPart part = GridPart(grid);
    if (FromIllust && IllustPick[std::size_t(grid - 1)] && part != cpWhole) {
        const int slot = SlotOf(part);
        // The headers also hold the whole styles, at 0 and 4, so the slots shift: slots 0 to 2
        // read headers 1 to 3, slots 3 and 4 read headers 5 and 6.
        const stylefile::TStyleDataFileHeader& h = IllustPartHeaders[std::size_t(slot < 3 ? slot + 1 : slot + 2)];
        OpenKind = h.PartKind;
        const int t = PartTypeOf(h, CacheKind(part, true));
        // Drawn the same way every run: a reproducible pick.
        std::mt19937 random(std::uint32_t(t) * 2654435761u + std::uint32_t(slot));
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].number != t) continue;
            LoadStyleFileList(t, CacheKind(part, true), false);
            if (t > 0 && HasTypeRow(t)) {
                TFileBits& bits = Choice.FileSels[std::size_t(slot)][std::size_t(t)];
                int& count = Choice.CellSelCounts[std::size_t(slot)][std::size_t(t)];
                // Draws range over the listed files, but no further than kMaxListed, the same
                // bound that StringGrid4Click puts on a position.
                const int listed = std::min<int>(int(StyPaths.size()), kMaxListed);
                // Positions already chosen are drawn again. The loop ends because a count below
                // listed leaves a free position, which relies on count being equal to the number
                // of bits set. With two files listed, both are taken; with none, the loop is not
                // entered.
                while (count < 3 && count < listed) {
                    const auto r = std::size_t(random() % std::uint32_t(listed));
                    if (bits.test(r)) continue;
                    bits.set(r);
                    ++count;
                    UpdateFileList(true, StyPaths[qsizetype(r)], part, t);
                }
                Choice.PartTypeSets[std::size_t(slot)].set(std::size_t(t));
                cells[c].caption =
                    PartTypeName(part, t) + QStringLiteral(" %1/%2").arg(count).arg(StyPaths.size());
                Choice.CellMarks[std::size_t(slot)][std::size_t(t)] = true;
            }
        }
    }
    ApplyFileButtonRule(int(Choice.Chosen().size()));
    // Cleared even when no cell matched, so a request is served once and a later call does not
    // choose again.
    IllustPick[std::size_t(grid - 1)] = false;
}

// Lists the files of one type straight into StyPaths. Without thumbnails it stops there and
// StyInfos still belongs to the former list, which is why StringGridClick counts StyPaths in its
// caption.
void TCombiForm::LoadStyleFileList(int type, int kind, bool withThumbnails) {
    const TCombiPart part = PartOfCacheKind(kind);
    TFolderListing listing;
    listing.category = MainItem;
    listing.kind = SubItem;
    listing.top = Top();
    listing.cacheKind = kind;
    listing.type = type;
    // After a whole-style press ActiveGrid is 4, which has no condition of its own; the copy taken
    // last stays in use then.
    if (ActiveGrid >= 1 && ActiveGrid <= 3) SearchConds[3] = SearchConds[std::size_t(ActiveGrid - 1)];
    listing.cond = SearchConds[3];
    StyPaths = part == cpWhole ? QStringList() : ListStyleFiles(PartFolder(CombiFolders, part), listing);
    if (!withThumbnails) return;
    StyInfos = ListedCells(StyPaths);
    ShowDetailGrid();
    StringGrid4->scrollToTop();
}
