// The workshop's colour lists: the colour check of the image, the colours in
// the image and their choice for the preview, adding and removing swatches,
// the average colour of a block, the list buttons, and the backup lists kept
// between sessions.
#include "tools/grouping/NewGroupingForm.h"

#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "tools/grouping/core/BackupColourList.h"
#include "tools/grouping/core/WorkshopColours.h"

#include <QBoxLayout>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// Keeps each colour list and its swatches in step while colours are picked from the image,
// removed, cleared, or brought back from a backup. A list and its swatch vector share one index,
// so adding and removing change both at the same position. Picks pass through PickColours to
// multiChangeGetColor or multiChangeDelColor, and the current function decides which box receives
// a new swatch. Clicking a colour in the image panel flips its flag in GroupingColors and rebuilds
// a preview from BackupBitmap.
constexpr std::uint32_t kMarkerWhite = 0xFFFFFF, kMarkerBlue = 0xFF0000, kMarkerRed = 0x0000FF;
// A list's box shows this many swatches before it offers its scroll bar.
constexpr std::size_t kSwatchesBeforeScrolling = 12;
// A grouping swatch's number and a chosen-marker, above their swatches.
constexpr int kNumberHeight = 10, kMarkerHeight = 5;

QToolButton* ListButton(QWidget* parent, const QString& name, const QString& text, const QString& hint, bool toggle)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(toggle);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

// The folder of the backup lists: the user's own data folder.
QString BackupFile(const char* name)
{
    // Without a user folder the home folder is used. The folder is created if needed, so a first
    // save has somewhere to go.
    const QString folder = UserDir.isEmpty() ? QDir::homePath() : UserDir;
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

// Decides by the middle row whether the working image is already grouped. If so, the functions
// that need a grouped image are opened; if not, or with no image, the form returns to its start
// state.
bool TNewGroupingForm::checkColorInImage()
{
    TUnionBitmap* work = Workshop.WorkBitmap.get();
    if (work && MiddleRowIsGrouped(*work)) {
        ColorInImagePanel->show();
        for (QToolButton* b : {fileteringButton, colorChangeBtn, workAreaBitBtn, sbInitHalftone, blurButton, sbInitGrouping})
            b->setEnabled(true);
        Workshop.SourcePrepared = true;
        return true;
    }
    BackToStartState();
    return false;
}

void TNewGroupingForm::BackToStartState()
{
    // The braced list needs a single element type, hence the cast on its first entry.
    for (QWidget* panel : {static_cast<QWidget*>(ColorChangeControl), pnHalftonePalette, pnGrouping, pnHalftone, filterPanel,
                           WorkAreaPanel, ColorInImagePanel})
        panel->hide();
    // These four wait for a grouped image; blur and grouping stay available, since they are the
    // ways to begin.
    for (QToolButton* b : {fileteringButton, colorChangeBtn, workAreaBitBtn, sbInitHalftone}) b->setEnabled(false);
    blurButton->setEnabled(true);
    sbInitGrouping->setEnabled(true);
}

// --- swatches ---

QWidget* TNewGroupingForm::SwatchBox(QWidget* parent, const char* name, const TChipGrid& grid, int rows, bool framed)
{
    // Builds a box of swatches inside its own scroll area and returns the inner box, not the
    // scroll area. Callers that place it in a layout fetch the outer widget with SwatchScroll.
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(name) + QLatin1String("Scroll"));
    scroll->setFrameShape(framed ? QFrame::StyledPanel : QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* box = new QWidget;
    box->setObjectName(QLatin1String(name));
    new TChipGridLayout(box, grid);
    const QSize chips = ChipArea(grid, rows);
    box->resize(chips);
    // From here the scroll area owns the box, and the box's parent is the viewport; SwatchScroll
    // relies on that chain.
    scroll->setWidget(box);
    // The grid's rows and columns in view, with room kept for the scroll bar
    // that a long list brings, so that no swatch slips under it.
    const int frame = framed ? 2 * scroll->frameWidth() : 0;
    scroll->setMinimumWidth(chips.width() + frame + scroll->verticalScrollBar()->sizeHint().width());
    scroll->setFixedHeight(chips.height() + frame);
    return box;
}

void TNewGroupingForm::HeadOverList(QWidget* panel, QLayout* head, QWidget* box)
{
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(2);
    column->addLayout(head);
    // The scroll area goes into the column. Adding the box itself would pull it out of its
    // viewport.
    column->addWidget(SwatchScroll(box));
}

QScrollArea* TNewGroupingForm::SwatchScroll(QWidget* box)
{
    // The box is the scroll box's widget: its parent is the viewport.
    QWidget* viewport = box ? box->parentWidget() : nullptr;
    // The result is null for a null box or one that is not inside a scroll area, and callers test
    // for that.
    return viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
}

void TNewGroupingForm::FitSwatchBox(QWidget* box)
{
    QScrollArea* scroll = SwatchScroll(box);
    TChipGridLayout* grid = ChipGridOf(box);
    if (!scroll || !grid) return;
    // As high as the grid's rows of shown swatches need, and the box's own height at least.
    box->resize(box->width(), std::max(grid->sizeHint().height(), scroll->height() - 2 * scroll->frameWidth()));
    // Places the swatches at once instead of waiting for the next layout event.
    grid->activate();
}

void TNewGroupingForm::ShowSwatchScrollBar(QWidget* box)
{
    if (QScrollArea* scroll = SwatchScroll(box)) scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Deletes the swatches and empties the colours together, so the two cannot drift apart. The box is
// looked up before the loop because afterwards no swatch is left to ask for its parent.
void TNewGroupingForm::ResetShape(std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches)
{
    QWidget* box = swatches.empty() ? nullptr : swatches.front()->parentWidget();
    while (!swatches.empty()) {
        delete swatches.back();
        swatches.pop_back();
    }
    colours.clear();
    FitSwatchBox(box);
}

// ResetShape knows nothing of the number labels, so code that empties the grouping list calls this
// as well.
void TNewGroupingForm::ResetGroupingColorLabel()
{
    while (!GroupingLabelList.empty()) {
        delete GroupingLabelList.back();
        GroupingLabelList.pop_back();
    }
}

void TNewGroupingForm::ResetColorsInImage()
{
    ResetShape(Workshop.ColorInImageList, ColorInImageShapeList);
    // The markers have no colour list of their own; an empty one satisfies ResetShape.
    std::vector<TListColour> markers;
    ResetShape(markers, ColorInImageBgShapeList);
}

// Callers pass the list's size before adding the swatch, so `index` is the next free slot: 0 for
// the first swatch, 1 for the second.
TSwatch* TNewGroupingForm::NewSwatch(QWidget* box, std::size_t index, TListColour colour)
{
    auto* swatch = new TSwatch(box, colour);
    if (TChipGridLayout* grid = ChipGridOf(box)) grid->Place(index, swatch);
    swatch->show();
    FitSwatchBox(box);
    connect(swatch, &TSwatch::MouseUp, this, [this](TSwatch* s) { sh0_testMouseUp(s); });
    return swatch;
}

void TNewGroupingForm::multiAddShapeList(TListColour colour, std::vector<TListColour>& colours,
                                         std::vector<TSwatch*>& swatches)
{
    // Duplicates are not checked here; multiChangeGetColor does that before calling. The box
    // follows the current function and page rather than the list passed in, so the caller has to
    // pass the list that belongs to them.
    colours.push_back(colour);
    QWidget* box = Workshop.Functions.Current() == wfFilter ? filterColorPanel
                   : PenPageActive()                        ? mSPenPanel
                                                            : singleIrregularPanel;
    swatches.push_back(NewSwatch(box, swatches.size(), colour));
    // The thirteenth swatch brings the bar, and all three boxes get it together.
    if (swatches.size() > kSwatchesBeforeScrolling)
        for (QWidget* box : {mSPenPanel, singleIrregularPanel, filterColorPanel}) ShowSwatchScrollBar(box);
}

// In the grouping function a colour already listed is ignored, while halftone accepts it again. In
// other functions nothing is added.
void TNewGroupingForm::groupingAddShapeList(std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches,
                                            std::vector<QLabel*>* labels, TListColour colour)
{
    const int function = Workshop.Functions.Current();
    if (function == wfGrouping) {
        if (std::find(colours.begin(), colours.end(), colour) != colours.end()) return;
        colours.push_back(colour);
        TSwatch* swatch = NewSwatch(groupingColorBox, swatches.size(), colour);
        swatches.push_back(swatch);
        if (swatches.size() > kSwatchesBeforeScrolling) ShowSwatchScrollBar(groupingColorBox);
        if (!labels) return;
        // The swatch's number in the strip above it.
        auto* label = new QLabel(QString::number(swatches.size()), groupingColorBox);
        label->setAlignment(Qt::AlignCenter);
        QFont small = label->font();
        small.setPointSize(6);
        label->setFont(small);
        label->setFixedHeight(kNumberHeight);
        ChipGridOf(groupingColorBox)->Place(swatches.size() - 1, swatch, label);
        label->show();
        labels->push_back(label);
    } else if (function == wfHalftone) {
        colours.push_back(colour);
        swatches.push_back(NewSwatch(HalftoneSwatchBox, swatches.size(), colour));
        if (swatches.size() > kSwatchesBeforeScrolling) ShowSwatchScrollBar(HalftoneSwatchBox);
    }
}

// Adds one entry to each of three parallel lists: colours, swatches and markers.
// ColorInImageShapeMouseUp finds a marker and a flag by the swatch's index, so the three must keep
// the same length and order.
void TNewGroupingForm::afterGroupingAddShape(TListColour colour)
{
    Workshop.ColorInImageList.push_back(colour);
    auto* swatch = new TSwatch(ColorInImagePalette, colour);
    // The chosen-marker in the strip just above its swatch.
    auto* marker = new TSwatch(ColorInImagePalette, kMarkerWhite);
    marker->setFixedHeight(kMarkerHeight);
    marker->SetPen(0);
    // The slot is the swatch count before the new one is added, so this has to come ahead of the
    // push_back below.
    ChipGridOf(ColorInImagePalette)->Place(ColorInImageShapeList.size(), swatch, marker);
    swatch->show();
    marker->show();
    marker->lower();
    FitSwatchBox(ColorInImagePalette);
    connect(swatch, &TSwatch::MouseUp, this, [this](TSwatch* s) { ColorInImageShapeMouseUp(s); });
    ColorInImageShapeList.push_back(swatch);
    ColorInImageBgShapeList.push_back(marker);
    if (ColorInImageShapeList.size() > kSwatchesBeforeScrolling) ShowSwatchScrollBar(ColorInImagePalette);
}

void TNewGroupingForm::groupingGetColor()
{
    // The colours are added to whatever the panel already holds; nothing is cleared here.
    if (!Workshop.WorkBitmap) return;
    // A grouped image holds the colours of a grouping list (100 at most) and
    // what the clean-ups brought in.
    for (TListColour c : ImageColours(*Workshop.WorkBitmap, 256)) afterGroupingAddShape(c);
}

// --- choosing colours in the image for the preview ---

void TNewGroupingForm::ColorInImageShapeMouseUp(TSwatch* swatch)
{
    TGroupingWorkshop& w = Workshop;
    // Runs on the click that starts a preview, while the working image still holds its real
    // colours. The buttons disabled here stay so during later clicks on other swatches.
    if (!w.PreviewShown) {
        for (TSwatch* marker : ColorInImageBgShapeList)
            if (marker->Brush() == kMarkerRed) marker->SetBrush(kMarkerWhite);
        if (w.Functions.Current() == wfGrouping) initGroupingMenu();
        else if (w.Functions.Current() == wfColorChange) initColorChangeBtn();
        for (QToolButton* b : {blurButton, sbInitGrouping, colorChangeBtn}) b->setEnabled(false);
    }
    const auto found = std::find(ColorInImageShapeList.begin(), ColorInImageShapeList.end(), swatch);
    if (found != ColorInImageShapeList.end()) {
        const std::size_t index = std::size_t(found - ColorInImageShapeList.begin());
        // Flags are added as needed, each starting at 0, and existing choices are kept. This must
        // precede the reference below, because a resize can move the storage.
        if (w.GroupingColors.size() < ColorInImageShapeList.size()) w.GroupingColors.resize(ColorInImageShapeList.size(), 0);
        std::uint8_t& chosen = w.GroupingColors[index];
        chosen = chosen ? 0 : 1;
        // These colours keep red in the low byte, which is why blue is 0xFF0000.
        ColorInImageBgShapeList[index]->SetBrush(chosen ? kMarkerBlue : kMarkerWhite);
        ColorInImageBgShapeList[index]->SetPen(0);
        wantedColorSpeedBtnClick(false);
    }
    DropPendingBlock();
}

void TNewGroupingForm::wantedColorSpeedBtnClick(bool keepLists)
{
    TGroupingWorkshop& w = Workshop;
    if (!w.HasBitmaps()) return;
    // The first call saves the real image. Later calls restore it before whiting out again, or a
    // newly chosen colour would stay white: after a preview of the first colour alone, the pixels
    // of the second exist only in the backup.
    if (!w.PreviewShown) w.BackupBitmap->CopyTiles(*w.WorkBitmap);
    else w.WorkBitmap->CopyTiles(*w.BackupBitmap);
    w.PreviewShown = true;
    std::vector<TListColour> chosen;
    // Stops at the shorter list, since the flags may lag behind the colours. With flags 1, 0, 1
    // the first and third colours are kept.
    for (std::size_t i = 0; i < w.ColorInImageList.size() && i < w.GroupingColors.size(); ++i)
        if (w.GroupingColors[i]) chosen.push_back(w.ColorInImageList[i]);
    WhiteOutUnchosen(*w.WorkBitmap, chosen);
    RepaintImage();
    // Unless the caller keeps them, the filter or halftone picks are dropped, because they were
    // made against the previous preview.
    if (keepLists) return;
    if (w.Functions.Current() == wfFilter) ResetShape(w.FilterColorList, FilterShapeList);
    else if (w.Functions.Current() == wfHalftone) ResetShape(w.HalftoneColorList, HalftoneShapeList);
}

// --- taking colours from the image ---

TListColour TNewGroupingForm::getAverageColor(const QRect& block)
{
    TUnionBitmap* shown = Workshop.Shown;
    // The leading :: reaches the free function; the method's own name hides it here. With no image
    // shown the result is 0.
    return shown ? ::getAverageColor(*shown, block.left(), block.top(), block.right(), block.bottom()) : 0;
}

void TNewGroupingForm::multiChangeGetColor(std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches, int x1,
                                           int y1, int x2, int y2)
{
    TUnionBitmap* shown = Workshop.Shown;
    if (!shown) return;
    // A colour already in the list is skipped, so overlapping blocks add each colour once.
    for (TListColour c : BlockColours(*shown, BlockBetween(*shown, x1, y1, x2, y2), Workshop.PreviewShown))
        if (std::find(colours.begin(), colours.end(), c) == colours.end()) multiAddShapeList(c, colours, swatches);
}

void TNewGroupingForm::multiChangeDelColor(std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches, int x1,
                                           int y1, int x2, int y2)
{
    TUnionBitmap* shown = Workshop.Shown;
    if (!shown) return;
    // Taken before any swatch is deleted, since the list may end up empty and the box still has to
    // be fitted.
    QWidget* box = swatches.empty() ? nullptr : swatches.front()->parentWidget();
    for (TListColour c : BlockColours(*shown, BlockBetween(*shown, x1, y1, x2, y2), false)) {
        const auto found = std::find(colours.begin(), colours.end(), c);
        if (found == colours.end()) continue;
        // The index is worked out before the erase makes `found` invalid. Removing B from A, B, C
        // deletes swatch 1 and leaves A and C at 0 and 1 in both lists.
        const std::size_t index = std::size_t(found - colours.begin());
        colours.erase(found);
        delete swatches[index];
        swatches.erase(swatches.begin() + std::ptrdiff_t(index));
    }
    ArrangeShape(swatches, nullptr);
    FitSwatchBox(box);
}

void TNewGroupingForm::PickColours(std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches,
                                   QToolButton* remove, int x1, int y1, int x2, int y2)
{
    // `remove` is the list's Out toggle: pressed, the block's colours leave the list; otherwise,
    // or with no such button, they are added.
    if (remove && remove->isChecked()) multiChangeDelColor(colours, swatches, x1, y1, x2, y2);
    else multiChangeGetColor(colours, swatches, x1, y1, x2, y2);
}

void TNewGroupingForm::ColorChangeSecondBtnClick(int x, int y)
{
    TGroupingWorkshop& w = Workshop;
    // This is a reference to the stored rectangle, not a copy, so the corners have to be used
    // before DropPendingBlock runs.
    const QRect& first = w.BlockRect;
    const int function = w.Functions.Current();
    if (function == wfColorChange) {
        // The press before was not the first corner of a block, so there is nothing to complete.
        if (w.PenDown) return;
        if (!PenPageActive() && irregular_mTOsBtn->isChecked())
            PickColours(w.IrregularColorList, IrregularShapeList, irregularInsertBtn, first.left(), first.top(), x, y);
        else if (PenPageActive() && pen_mTOsBtn->isChecked())
            PickColours(w.PenColorList, PenShapeList, penInsertBtn, first.left(), first.top(), x, y);
        DropPendingBlock();
    } else if (function == wfFilter) {
        if (filterColorBlockBtn->isChecked()) {
            if (EraseOrganizationBtn->isChecked()) return;
            // In point mode the filter takes a block one pixel wide at this press and ignores the
            // stored corner.
            PickColours(w.FilterColorList, FilterShapeList, filterColorInsertBtn, x, y, x + 1, y + 1);
        } else {
            PickColours(w.FilterColorList, FilterShapeList, filterColorInsertBtn, first.left(), first.top(), x, y);
        }
        DropPendingBlock();
    }
}

// --- list buttons ---

void TNewGroupingForm::AllColoursInto(std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches)
{
    // The list is emptied first, so with no image shown it ends up empty. Otherwise the whole
    // image is passed as one block.
    ResetShape(colours, swatches);
    if (TUnionBitmap* shown = Workshop.Shown) multiChangeGetColor(colours, swatches, 0, 0, shown->Width, shown->Height);
}

void TNewGroupingForm::AllMenuLastBtnClick(const std::vector<TListColour>& backup)
{
    TGroupingWorkshop& w = Workshop;
    // Loops over a copy, so the source is not read while the lists are being changed. The counters
    // rise once for each colour, not for each press: a backup of five colours adds 5.
    // SaveBackupLists hands them on when saving.
    for (TListColour c : std::vector<TListColour>(backup)) {
        switch (w.Functions.Current()) {
        case wfFilter:
            multiAddShapeList(c, w.FilterColorList, FilterShapeList);
            ++w.FilterLastCount;
            break;
        case wfColorChange:
            if (PenPageActive()) {
                multiAddShapeList(c, w.PenColorList, PenShapeList);
                ++w.PenLastCount;
            } else {
                multiAddShapeList(c, w.IrregularColorList, IrregularShapeList);
                ++w.IrregularLastCount;
            }
            break;
        case wfGrouping:
            groupingAddShapeList(w.GroupingColorList, GroupingShapeList, &GroupingLabelList, c);
            ++w.GroupingLastCount;
            break;
        default:
            break;
        }
    }
}

void TNewGroupingForm::penClearBtnClick(QToolButton* sender)
{
    TGroupingWorkshop& w = Workshop;
    if (sender == gbClearlBtn) {
        ResetShape(w.GroupingColorList, GroupingShapeList);
        // The numbers above the grouping swatches are separate widgets and have to go with them.
        ResetGroupingColorLabel();
    } else if (sender == penClearBtn) {
        ResetShape(w.PenColorList, PenShapeList);
    } else if (sender == irregularClearlBtn) {
        ResetShape(w.IrregularColorList, IrregularShapeList);
    } else if (sender == filterColorClearBtn) {
        ResetShape(w.FilterColorList, FilterShapeList);
    }
}

void TNewGroupingForm::groupingLastBtnClick()
{
    ResetShape(Workshop.GroupingColorList, GroupingShapeList);
    // With swatches and labels both gone, the numbering of the restored colours starts again at 1.
    ResetGroupingColorLabel();
    AllMenuLastBtnClick(Workshop.GroupingBackupList);
}

// Creates a list's buttons in one row and hands them back through the pointers. `block` may be
// null for a list without point mode; the other four pointers are written without a check.
QHBoxLayout* TNewGroupingForm::BuildPickList(QWidget* parent, const char* prefix, std::vector<TListColour>& colours,
                                            std::vector<TSwatch*>& swatches, const std::vector<TListColour>& backup,
                                            QToolButton** all, QToolButton** clear, QToolButton** last,
                                            QToolButton** block, QToolButton** insert)
{
    const QString p = QLatin1String(prefix);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    // Short captions; the hints say what a press does.
    const auto add = [&](const char* name, int caption, const char* fallback, int hint, bool toggle) {
        QToolButton* b = ListButton(parent, p + QLatin1String(name), T(caption, fallback), T(hint, fallback), toggle);
        row->addWidget(b);
        return b;
    };
    *all = add("AllBtn", 75, "All", 54, false);
    *clear = add("ClearBtn", 71, "Clear", 53, false);
    *last = add("LastBtn", 72, "Last", 55, false);
    if (block) *block = add("BlockBtn", 76, "Point", 56, true);
    *insert = add("InsertBtn", 77, "Out", 57, true);
    // The pointer itself is copied for the handler, because the parameter `clear` is gone by the
    // time the button is pressed.
    QToolButton* clearButton = *clear;
    // The handlers hold references to the lists, which therefore have to live as long as the
    // buttons.
    connect(*all, &QToolButton::clicked, this, [this, &colours, &swatches] { AllColoursInto(colours, swatches); });
    connect(*clear, &QToolButton::clicked, this, [this, clearButton] { penClearBtnClick(clearButton); });
    connect(*last, &QToolButton::clicked, this, [this, &colours, &swatches, &backup] {
        // The old list goes first, so Last replaces it rather than adding to it.
        ResetShape(colours, swatches);
        AllMenuLastBtnClick(backup);
    });
    if (block) HintByState(*block, 56, 58);
    HintByState(*insert, 57, 59);
    return row;
}

void TNewGroupingForm::HintByState(QToolButton* button, int up, int down)
{
    // Sets the hint for the present state; the handler takes over from there. It listens to
    // toggled rather than clicked, so a change made from code updates the hint too.
    button->setToolTip(T(button->isChecked() ? down : up, ""));
    connect(button, &QToolButton::toggled, this, [this, button, up, down](bool isDown) {
        button->setToolTip(T(isDown ? down : up, ""));
    });
}

void TNewGroupingForm::BuildColorInImagePanel()
{
    ColorInImagePanel = new QWidget(this);
    ColorInImagePanel->setObjectName(QStringLiteral("ColorInImagePanel"));
    auto* caption = new QLabel(T(70, "Color In Image"), ColorInImagePanel);
    returnPreviewBtn = new QPushButton(QStringLiteral("<"), ColorInImagePanel);
    returnPreviewBtn->setObjectName(QStringLiteral("returnPreviewBtn"));
    returnPreviewBtn->setToolTip(T(52, "Back from the preview"));
    connect(returnPreviewBtn, &QPushButton::clicked, this, [this] { returnPreviewBtnClick(); });
    // Six swatches a row, each with its chosen-marker over it.
    ColorInImagePalette =
        SwatchBox(ColorInImagePanel, "ColorInImagePalette", {QRect(12, 20, 24, 20), 6, 6, 10, true}, 3, false);
    auto* head = new QHBoxLayout;
    head->addWidget(caption, 1);
    head->addWidget(returnPreviewBtn);
    HeadOverList(ColorInImagePanel, head, ColorInImagePalette);
    // Fills the colour change panels, so those panels and their layouts must exist before this
    // method is called.
    BuildColourChangeLists();
}

// --- backup lists ---

void TNewGroupingForm::LoadBackupLists()
{
    TGroupingWorkshop& w = Workshop;
    loadBackupColorList(w.FilterBackupList, BackupFile(kFilterBackupFile));
    loadBackupColorList(w.PenBackupList, BackupFile(kPenBackupFile));
    loadBackupColorList(w.IrregularBackupList, BackupFile(kIrregularBackupFile));
    loadBackupColorList(w.GroupingBackupList, BackupFile(kGroupingBackupFile));
}

void TNewGroupingForm::SaveBackupLists()
{
    TGroupingWorkshop& w = Workshop;
    saveBackupColorList(w.FilterBackupList, BackupFile(kFilterBackupFile), w.FilterLastCount);
    saveBackupColorList(w.PenBackupList, BackupFile(kPenBackupFile), w.PenLastCount);
    saveBackupColorList(w.IrregularBackupList, BackupFile(kIrregularBackupFile), w.IrregularLastCount);
    saveBackupColorList(w.GroupingBackupList, BackupFile(kGroupingBackupFile), w.GroupingLastCount);
}

// Empties the backups in memory as well, so a SaveBackupLists call after this would be handed
// empty lists.
void TNewGroupingForm::ClearColourLists()
{
    TGroupingWorkshop& w = Workshop;
    ResetShape(w.FilterColorList, FilterShapeList);
    ResetShape(w.PenColorList, PenShapeList);
    ResetShape(w.IrregularColorList, IrregularShapeList);
    ResetShape(w.GroupingColorList, GroupingShapeList);
    ResetShape(w.HalftoneColorList, HalftoneShapeList);
    ResetGroupingColorLabel();
    ResetColorsInImage();
    for (auto* backup : {&w.FilterBackupList, &w.PenBackupList, &w.IrregularBackupList, &w.GroupingBackupList})
        backup->clear();
}

// Copies the whole list over the old backup, even when it is empty; a caller that wants to keep
// the old one has to test first.
void TNewGroupingForm::ReplaceColorListTOBackup(const std::vector<TListColour>& list, std::vector<TListColour>& backup)
{
    backup = list;
}
