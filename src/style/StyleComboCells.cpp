// The run of the style combination window: the opened style taken from the
// active design, the library checked against its groups, the cells sized,
// built and redrawn with the next arrangements, and a small image's group
// given the library's selected entry.
#include "style/StyleComboForm.h"

#include "foundation/StatusProgress.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/SelvanBitmap.h"
#include "image/window/MainImageForm.h"
#include "style/DesignStyleHeaders.h"
#include "style/PatternLibraryForm.h"
#include "vector/core/objects/NVector.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

namespace {
// A small image under a cell.
constexpr QSize kSmallSize(50, 60);
} // namespace

// Copies the selected objects of the active design, with their style header, into
// Combination.style. The runs work on this copy, so arrangements do not change the design.
void TStyleComboForm::TakeSelectedStyle() {
    TMainImageForm* design = MainImageForm;
    if (!design || !design->NVector)
        return;
    TVecDataList& layer = design->NVector->ObjectList;
    // The link counts from 1 and its sign is ignored: 3 and -3 both mean headers[2]. It is widened
    // to 64 bits before abs, because the lowest 32-bit value has no positive counterpart.
    const std::int32_t link = combi::SelectedObjectLink(layer, design->WindowNumber);
    const auto& headers = StyleHeadersOf(*design);
    // A link naming no header of the design leaves the style's header as it was.
    const std::size_t place = std::size_t(std::abs(std::int64_t(link))) - 1;
    if (link != 0 && place < headers.size())
        stylefile::CopyStyleDataFileHeader(Combination.style.header, headers[place]);
    // The objects are replaced even when no header was found for them.
    combi::CopyStyleObjects(combi::SelectedOf(layer, design->WindowNumber), Combination.style.objects);
}

void TStyleComboForm::AddStyleEntries() {
    // One entry per group: the pattern of the group's first part, the colour of each colour group.
    std::vector<bool> patternSeen(static_cast<std::size_t>(PatternGroupCount));
    // One flag per group, so later parts of the same group add no second entry.
    std::vector<bool> colourSeen(static_cast<std::size_t>(ColorGroupCount));
    for (const auto& o : Combination.style.objects) {
        // A negative group index becomes a huge unsigned number and fails the size test below, so
        // such parts are skipped.
        const std::size_t g = std::size_t(o->PatternGroupIndex);
        if (o->PatternFill && g < patternSeen.size() && !patternSeen[g]) {
            // The group is marked before its image is looked at. If the first part has no
            // allocated image, the group adds no pattern, even when a later part has one.
            patternSeen[g] = true;
            if (o->PatternImage && o->PatternImage->IsAllocated())
                PatterLibraryGBox->AddImagePattern(*o->PatternImage);
        }
    }
    for (const auto& o : Combination.style.objects) {
        const std::size_t g = std::size_t(o->ColorGroupIndex);
        if (o->Fill && g < colourSeen.size() && !colourSeen[g]) {
            colourSeen[g] = true;
            PatterLibraryGBox->AddColorPattern(std::int32_t(o->FillColor));
        }
    }
}

// Checks the library against the style's groups, runs the next page of arrangements and counts the
// run. A failed check ends the click before any cell is touched.
void TStyleComboForm::spPatternNumRunClick() {
    ResetComboMenu();
    const TPatternLibraryModel& library = PatterLibraryGBox->Library();
    const int lp = library.ImageCount(), lc = library.ColorCount();
    const int gp = PatternGroupCount, gc = ColorGroupCount;
    struct TCheck {
        bool holds;
        int text;
        const char* words;
    };
    // The first check that holds is reported, so the order matters. With gp = 2, gc = 3, lp = 1,
    // lc = 3 the last one holds and text 28 is shown. With lp = 0 and lc = 3 none holds: the run
    // goes on, and DrawComboCell passes an empty row for the patterns.
    const TCheck checks[] = {
        {library.Count() == 0, 18, "The pattern library is empty."},
        {gc == 0 && lp == 0, 21, "The style has only pattern parts: add patterns to the library."},
        {gp == 0 && lc == 0, 20, "The style has only colour parts: add colours to the library."},
        {lp < gp && lc == 0, 26, "The library has fewer patterns than the style has pattern groups."},
        {lc < gc && lp == 0, 27, "The library has fewer colours than the style has colour groups."},
        {(0 < lc && lc < gc && lp >= gp) || (lc >= gc && 0 < lp && lp < gp) || (lc < gc && 0 < lp && lp < gp), 28,
         "The library has too few patterns or colours for the style's groups."},
    };
    for (const TCheck& c : checks)
        if (c.holds) {
            Inform(c.text, c.words);
            return;
        }
    // New cells start again from the first page of arrangements.
    if (NeedRebuild) {
        ClearCells();
        RunCount = 0;
    }
    // The total is two steps per cell plus one, for each object: 6 cells and 10 objects give 13 *
    // 10 = 130.
    TProgressRun progress(double(PSpatternNum->value() * 2 + 1) * double(Combination.style.objects.size()));
    RunCombination(PSpatternNum->value(), false);
    // The library as the cells use it is kept in its file for the next start.
    if (const QString path = PatternLibraryPath(BinDir); library.Changed()) {
        if (PatterLibraryGBox->SaveLibraryFile(path))
            PatterLibraryGBox->Library().ClearChanged();
        else
            ShowErrorMessage(ERR_FILE_WRITE, platform::mbOKOnly, &path);
    }
    // Raised only after the run, because DrawComboCell uses it to find the arrangements; the next
    // click then gets the next page.
    ++RunCount;
    ComboSaved = false;
}

// The library indexes must be made first, since their sizes give the number of arrangements.
// RunCombination then replaces the 1 in both pagers with its cell count.
void TStyleComboForm::MakeArrangementPagers() {
    indexes_ = combi::MakeLibraryIndexes(PatterLibraryGBox->Library());
    patternPager_ = {combi::CountArrangements(std::int64_t(indexes_.patterns.size()), PatternGroupCount), 1};
    colorPager_ = {combi::CountArrangements(std::int64_t(indexes_.colors.size()), ColorGroupCount), 1};
}

void TStyleComboForm::RunCombination(int cellCount, bool fromFile) {
    if (Combination.style.objects.empty())
        return;
    const TVecRect extent = combi::StyleExtent(Combination.style.objects, false);
    // Both sides are at least 1, so a flat or empty extent cannot cause a division by zero below.
    const double w = std::max(1.0, double(extent.right) - extent.left), h = std::max(1.0, double(extent.bottom) - extent.top);
    // Three cells across the area's width less its bar (always shown; the
    // viewport may not be laid out yet).
    const int cellWidth = (ComboScrollBox->width() - ComboScrollBox->verticalScrollBar()->sizeHint().width()) / 3 - 10;
    // A style narrower than the cell keeps its height plus 20; a wider one is scaled by its width.
    // With a cell 200 wide and a style of 400 x 600 the height is 200 / 400 * 600 + 20 = 320, and
    // the scale below becomes min(0.5, 0.533) = 0.5.
    int cellHeight = cellWidth > w ? int(h) + 20 : int(std::trunc(cellWidth / w * h + 20.0));
    // Stays 0 when the branch taken below finds no need to shrink the style.
    double scale = 0.0;
    if (cellWidth > cellHeight) {
        if (w > cellWidth) scale = std::min(cellWidth / w, cellHeight / h);
    } else {
        // Keeps a tall cell on the screen. With 1000 pixels available, room is 950 and the cell is
        // cut to 790; a style of 100 x 1000 in a cell 200 wide then gets the scale min(2, 0.79) =
        // 0.79.
        const int room = (QWidget::screen() ? QWidget::screen()->availableGeometry().height() : 1024) - 50;
        if (room - 160 < cellHeight) cellHeight = room - 160;
        if (h > cellHeight) scale = std::min(cellWidth / w, cellHeight / h);
    }
    // Stored before BuildCells, because ShowCellPicture reads it for each cell it draws.
    cellScale_ = scale;
    // While neither the cells nor the library changed, the pagers stay and the run only moves on
    // to further arrangements.
    if (NeedRebuild || PatterLibraryGBox->Library().Changed()) {
        MakeArrangementPagers();
        patternPager_ = {patternPager_.count, cellCount};
        colorPager_ = {colorPager_.count, cellCount};
    }
    // The 8 pixels taken off are the frame's layout margins, 4 on each side.
    BuildCells(cellWidth - 8, cellHeight - 8, cellCount, fromFile);
}

// Appends to cells_, so it must be called with i equal to the present number of cells, in rising
// order. Otherwise the index held by the keep button and the object names would point to another
// cell.
void TStyleComboForm::MakeCellControls(int i, int pictureWidth, int pictureHeight) {
    // A cell: its framed picture, and under it the keep button and the strip
    // of small images (scrolled sideways when the style has many groups).
    TCombiCellControls c;
    c.box = new QWidget(comboGrid_);
    c.box->setObjectName(QStringLiteral("Cell%1").arg(i));
    auto* layout = new QVBoxLayout(c.box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    c.frame = new QFrame(c.box);
    c.frame->setObjectName(QStringLiteral("CellFrame%1").arg(i));
    c.frame->setFrameShape(QFrame::Box);
    auto* framed = new QVBoxLayout(c.frame);
    framed->setContentsMargins(4, 4, 4, 4);
    c.picture = new QLabel(c.frame);
    c.picture->setObjectName(QStringLiteral("CellPicture%1").arg(i));
    // The picture's size is the run's: the cells' width in the area.
    c.picture->setMinimumSize(pictureWidth, pictureHeight);
    // Equal limits fix the size, and ShowCellPicture later reads the minimum size back as the size
    // to fit the picture to.
    c.picture->setMaximumSize(pictureWidth, pictureHeight);
    c.picture->setMouseTracking(true);
    // The picture, the strip and the small images all send their events to this form's
    // eventFilter.
    c.picture->installEventFilter(this);
    framed->addWidget(c.picture);
    layout->addWidget(c.frame);
    auto* under = new QHBoxLayout;
    under->setSpacing(2);
    c.keep = new QToolButton(c.box);
    c.keep->setObjectName(QStringLiteral("CellKeep%1").arg(i));
    c.keep->setCheckable(true);
    c.keep->setAutoRaise(true);
    c.keep->setToolTip(Text(29, "Keep this combination"));
    connect(c.keep, &QToolButton::clicked, this, [this, i] { tempSpButtonClick(i); });
    under->addWidget(c.keep, 0, Qt::AlignTop);
    auto* strip = new QScrollArea(c.box);
    strip->setObjectName(QStringLiteral("CellStripBox%1").arg(i));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setWidgetResizable(true);
    c.strip = new QWidget;
    c.strip->setObjectName(QStringLiteral("CellStrip%1").arg(i));
    c.strip->setMouseTracking(true);
    c.strip->installEventFilter(this);
    auto* smalls = new QHBoxLayout(c.strip);
    smalls->setContentsMargins(3, 2, 3, 2);
    smalls->setSpacing(5);
    // One small image per group, patterns and colours together. Labels and records grow side by
    // side, so one index serves both.
    for (int j = 0; j < PatternGroupCount + ColorGroupCount; ++j) {
        auto* small = new QLabel(c.strip);
        small->setObjectName(QStringLiteral("CellSmall%1_%2").arg(i).arg(j));
        small->setMinimumSize(kSmallSize);
        small->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        small->setFrameShape(QFrame::Box);
        small->installEventFilter(this);
        smalls->addWidget(small);
        c.smalls.push_back(small);
        c.records.emplace_back();
    }
    smalls->addStretch();
    // The scroll area takes ownership of the strip, which was made without a parent. The strip's
    // layout is already filled, so its size hint below is the real one.
    strip->setWidget(c.strip);
    // Room for the small images and, when they do not fit, the bar under them.
    strip->setMinimumHeight(c.strip->sizeHint().height() + strip->horizontalScrollBar()->sizeHint().height());
    strip->setMinimumWidth(0);
    under->addWidget(strip, 1);
    layout->addLayout(under);
    // Three cells a row: cell 4 goes to row 1, column 1.
    cellLayout_->addWidget(c.box, i / 3, i % 3);
    // A widget added to a parent that is already visible stays hidden until it is shown.
    c.box->show();
    cells_.push_back(std::move(c));
    // These two take the cell's index, so they follow the push_back that makes it valid.
    ShowSelection(i);
    SetKeepGlyph(i);
}

void TStyleComboForm::BuildCells(int pictureWidth, int pictureHeight, int cellCount, bool fromFile) {
    if (fromFile) {
        // Loaded cells already hold their own objects, so only controls are made and cellCount is
        // not used.
        for (int i = 0; i < int(Combination.cells.size()); ++i) {
            MakeCellControls(i, pictureWidth, pictureHeight);
            DrawLoadedCell(i);
        }
        NeedRebuild = false;
        return;
    }
    // A different number of cells cannot be redrawn in place, so all are dropped and the paging
    // starts again.
    if (CellCount() != cellCount) {
        NeedRebuild = true;
        ClearCells();
        RunCount = 0;
    }
    for (int i = 0; i < cellCount; ++i) {
        if (NeedRebuild) {
            MakeCellControls(i, pictureWidth, pictureHeight);
            // Each cell owns a copy of the style's objects, so giving it patterns and colours
            // leaves the style and the other cells as they were.
            combi::TCombinationStyle cell;
            stylefile::CopyStyleDataFileHeader(cell.header, Combination.style.header);
            combi::CopyStyleObjects(combi::AllOf(Combination.style.objects), cell.objects);
            // The cell must be in the list before DrawComboCell asks for its objects.
            Combination.cells.push_back(std::move(cell));
            DrawComboCell(i, 0);
            PatterLibraryGBox->Library().ClearChanged();
        } else if (!cells_[std::size_t(i)].keep->isChecked()) {
            // Only cells without a pressed keep button are redrawn. A kept cell's place is skipped
            // and its arrangement goes to no other cell, because the row depends on i.
            DrawComboCell(i, cellCount);
        }
    }
    NeedRebuild = false;
}

void TStyleComboForm::DrawComboCell(int i, int pageFactor) {
    const TPatternLibraryModel& library = PatterLibraryGBox->Library();
    // Gives the library entries for this cell, one list for patterns and one for colours. It is
    // empty when there is no arrangement or no entry of that kind.
    const auto row = [&](const combi::TArrangementPager& pager, const std::vector<std::int32_t>& entries, int groups) {
        if (pager.count == 0 || entries.empty())
            return std::vector<std::int32_t>{};
        return combi::ArrangementRow(entries, groups, pager.RowOfCell(RunCount, pageFactor, i));
    };
    TVecDataList& objects = CellObjects(i);
    // Picking comes first: it fills the cell's objects, and the picture below is rendered from
    // them.
    const auto smalls = combi::PickArrangement(objects, library, row(patternPager_, indexes_.patterns, PatternGroupCount),
                                               row(colorPager_, indexes_.colors, ColorGroupCount));
    ShowSmallImages(i, smalls);
    ShowCellPicture(i);
}

void TStyleComboForm::DrawLoadedCell(int i) {
    // The empty rows bring in no library entries, so a loaded cell is shown with what its objects
    // already have.
    const auto smalls = combi::PickArrangement(CellObjects(i), PatterLibraryGBox->Library(), {}, {});
    ShowSmallImages(i, smalls);
    ShowCellPicture(i);
}

void TStyleComboForm::ShowCellPicture(int i) {
    TCombiCellControls& c = cells_[std::size_t(i)];
    const combi::TCellFit fit =
        combi::FitCell(CellObjects(i), c.picture->minimumWidth(), c.picture->minimumHeight(), cellScale_);
    CellHeight = c.picture->minimumHeight();
    // The rendered image is kept in the cell as well as shown in its label.
    c.image = combi::RenderCell(CellObjects(i), fit);
    c.picture->setPixmap(QPixmap::fromImage(c.image));
}

void TStyleComboForm::ShowSmallImages(int i, const std::vector<combi::TSmallImage>& smalls) {
    TCombiCellControls& c = cells_[std::size_t(i)];
    // Bounded by both lists, so extra small images are dropped and unused labels stay as they are.
    for (std::size_t k = 0; k < smalls.size() && k < c.smalls.size(); ++k) {
        TSmallImageData& record = c.records[k];
        // The record remembers which group the label stands for; SmallImageMouseDown reads it back
        // to know what to change.
        record.GroupKind = smalls[k].groupKind;
        (smalls[k].groupKind == 0 ? record.PatternGroup : record.ColorGroup) = smalls[k].group;
        c.smalls[k]->setPixmap(QPixmap::fromImage(combi::SmallImagePicture(smalls[k])));
    }
}

// Gives one group of one cell the entry selected in the library, then redraws that small image and
// the cell's picture. The other cells keep theirs.
void TStyleComboForm::SmallImageMouseDown(int cell, int small) {
    TCombiCellControls& c = cells_[std::size_t(cell)];
    const TPatternLibraryModel& library = PatterLibraryGBox->Library();
    const int selected = library.SelectedIndex();
    // A negative index means no entry is selected; a number outside the records belongs to no
    // group.
    if (selected < 0 || small < 0 || small >= int(c.records.size()))
        return;
    const TSmallImageData& record = c.records[std::size_t(small)];
    const std::int32_t group = record.GroupKind == 0 ? record.PatternGroup : record.ColorGroup;
    // If the entry was not applied, the pictures stay as they are and still match the objects.
    if (!combi::ApplyGroupEntry(CellObjects(cell), record.GroupKind, group, library, selected))
        return;
    const TPatternItem& entry = library.Item(selected);
    // Borrows the library's bitmap without owning it, so it must not outlive this call.
    const combi::TSmallImage shown{record.GroupKind, group, platform::COLORREF(entry.Color), entry.Bitmap.get()};
    c.smalls[std::size_t(small)]->setPixmap(QPixmap::fromImage(combi::SmallImagePicture(shown)));
    ShowCellPicture(cell);
}

void TStyleComboForm::ClearCells() {
    // Deleting the box also deletes its frame, picture, button and small images, which are its
    // children. The pointers in cells_ are then dead, so the list is emptied at once.
    for (TCombiCellControls& c : cells_)
        delete c.box;
    cells_.clear();
    // Controls and cell objects share one index, so both lists are emptied together.
    Combination.cells.clear();
}
