// The workshop's functions: entering one shows its panels and hides the
// others, a second press of its button or the exit bar leaves it; the
// function buttons show the highlighted function; the swatch grids of the
// colour lists are laid out again after a swatch is removed.
#include "tools/grouping/NewGroupingForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// Removes entry `index` from a list kept beside the swatches.
template <class T>
void EraseAt(std::vector<T>& list, std::size_t index)
{
    // An index past the end is ignored, so a list kept beside the swatches may be shorter than
    // them without harm.
    if (index < list.size()) list.erase(list.begin() + std::ptrdiff_t(index));
}

} // namespace

void TNewGroupingForm::initFunctionMenu()
{
    Workshop.Functions.initMenu();
    ShowFunctionHighlight();
}

// The highlight is derived from the menu's state, so it is refreshed right after each change; a
// caller that sets the function directly on Workshop.Functions would leave the buttons stale.
void TNewGroupingForm::SetFunction(int function)
{
    Workshop.Functions.setFunction(function);
    ShowFunctionHighlight();
}

void TNewGroupingForm::ShowFunctionHighlight()
{
    const int highlighted = Workshop.Functions.Highlighted();
    const std::pair<QToolButton*, int> buttons[8] = {
        {blurButton, wfBlur},          {sbInitGrouping, wfGrouping}, {workAreaBitBtn, wfWorkArea},
        {colorChangeBtn, wfColorChange}, {fileteringButton, wfFilter}, {sbInitHalftone, wfHalftone},
        {UndoBtn, wfUndo},             {RedoBtn, wfRedo}};
    // Every button is set, not just the new one, so the previous highlight is cleared too. If no
    // entry matches the highlighted value, all eight end up unchecked.
    for (const auto& [button, function] : buttons) button->setChecked(function == highlighted);
}

// A null argument hides all six panels. The panel to be shown is skipped in the loop, so it is not
// hidden and shown again.
void TNewGroupingForm::ShowOnlyPanel(QWidget* shown)
{
    for (QWidget* panel : {static_cast<QWidget*>(ColorChangeControl), filterPanel, WorkAreaPanel, pnGrouping, pnHalftone,
                           pnHalftonePalette})
        if (panel != shown) panel->hide();
    if (shown) shown->show();
}

// Without a pending block this does nothing, so exit paths can call it unconditionally.
void TNewGroupingForm::DropPendingBlock()
{
    if (!Workshop.BlockPending) return;
    Workshop.BlockRect.setCoords(-1, -1, -1, -1);
    NewGroupingDrawRectangleLocate(this, -1, -1, -1, -1, false);
    Workshop.BlockPending = false;
}

// Cleans up after whichever function is current. With none running it only resets the highlight
// and hides the exit bar, so it may be called at any time.
void TNewGroupingForm::ExitFunction()
{
    TGroupingWorkshop& w = Workshop;
    const auto dropOutline = [&] {
        WADraw(-2);
        ResetPointList();
        w.DrawState = 0;
    };
    switch (w.Functions.Current()) {
    case wfFilter:
        filterPanel->hide();
        dropOutline();
        // Leaving the filter also hides ColorChangeControl and drops the pending block, the same
        // clean-up as for the colour change.
        [[fallthrough]];
    case wfColorChange:
        ColorChangeControl->hide();
        DropPendingBlock();
        break;
    case wfWorkArea:
        dropOutline();
        WorkAreaPanel->hide();
        break;
    case wfGrouping:
        pnGrouping->hide();
        pnHalftonePalette->hide();
        DropPendingBlock();
        break;
    case wfHalftone:
        dropOutline();
        pnHalftonePalette->hide();
        pnHalftone->hide();
        break;
    default:
        break;
    }
    // The function is reset only after the switch, which needs the current one to know what to
    // hide.
    SetFunction(wfNone);
    sbExit->hide();
}

// A second press arrives with wfColorChange still current and the panel visible. No exit happens
// here then; initColorChangeBtn sees the visible panel and leaves the function.
void TNewGroupingForm::colorChangeBtnClick()
{
    if (Workshop.Functions.Current() != wfColorChange) ExitFunction();
    SetFunction(wfColorChange);
    // The pen and region lists start empty each time.
    Workshop.PenColorList.clear();
    Workshop.IrregularColorList.clear();
    for (auto* list : {&PenShapeList, &IrregularShapeList}) {
        for (TSwatch* s : *list) s->deleteLater();
        list->clear();
    }
    // The exit bar must be shown before the init call, because on a second press that call ends in
    // ExitFunction, which hides the bar again.
    sbExit->show();
    initColorChangeBtn();
}

void TNewGroupingForm::initColorChangeBtn()
{
    if (ColorChangeControl->isVisible()) {
        ExitFunction();
        return;
    }
    ShowOnlyPanel(ColorChangeControl);
    if (PenPageActive()) initColorChangePen();
    else initColorChangeWindow();
}

void TNewGroupingForm::initfileteringButton()
{
    if (filterPanel->isVisible()) {
        ExitFunction();
        return;
    }
    ShowOnlyPanel(filterPanel);
    // The speckle clean-up is the filter chosen first.
    filterBigScaleBtn->setChecked(true);
    // Checking a button from code does not emit clicked, so the handler is called directly.
    filterBigScaleBtnClick();
}

void TNewGroupingForm::initGroupingMenu()
{
    if (pnGrouping->isVisible()) {
        ExitFunction();
        return;
    }
    ShowOnlyPanel(pnGrouping);
    sbGrouping->show();
    pen_mTOsBtn->setChecked(false);
    irregular_mTOsBtn->setChecked(false);
    pen_sTOsBtn->setChecked(true);
    irregular_sTOsBtn->setChecked(true);
}

void TNewGroupingForm::initHalftoneMenu()
{
    if (pnHalftone->isVisible()) {
        ExitFunction();
        return;
    }
    ShowOnlyPanel(pnHalftone);
    sbHalftone->show();
    // ShowOnlyPanel has just hidden the palette along with the other panels, so it has to be shown
    // again after that call.
    pnHalftonePalette->show();
}

// Removes the clicked swatch. The current function, and for the colour change also the active
// page, selects the colour list and the swatch list that run parallel to it; one index serves
// both, so they must keep the same order.
void TNewGroupingForm::sh0_testMouseUp(TSwatch* swatch)
{
    TGroupingWorkshop& w = Workshop;
    std::vector<TListColour>* colours = nullptr;
    std::vector<TSwatch*>* swatches = nullptr;
    std::vector<QLabel*>* labels = nullptr;
    switch (w.Functions.Current()) {
    case wfFilter:
        colours = &w.FilterColorList, swatches = &FilterShapeList;
        break;
    case wfColorChange:
        if (PenPageActive()) colours = &w.PenColorList, swatches = &PenShapeList;
        else colours = &w.IrregularColorList, swatches = &IrregularShapeList;
        break;
    case wfGrouping:
        colours = &w.GroupingColorList, swatches = &GroupingShapeList, labels = &GroupingLabelList;
        break;
    case wfHalftone:
        colours = &w.HalftoneColorList, swatches = &HalftoneShapeList;
        break;
    default:
        return;
    }
    const auto found = std::find(swatches->begin(), swatches->end(), swatch);
    if (found != swatches->end()) {
        const std::size_t index = std::size_t(found - swatches->begin());
        EraseAt(*colours, index);
        swatches->erase(found);
        swatch->hide();
        // The swatch is still emitting the signal that led here, so it is deleted later by the
        // event loop. That also keeps it valid for the parentWidget call below.
        swatch->deleteLater();
        if (labels && index < labels->size()) {
            (*labels)[index]->deleteLater();
            EraseAt(*labels, index);
        }
    }
    // This also runs when the swatch was not found; the grid is then laid out again with its
    // entries unchanged.
    ArrangeShape(*swatches, labels);
    FitSwatchBox(swatch->parentWidget());
}

QWidget* TNewGroupingForm::CurrentSwatchBox() const
{
    switch (Workshop.Functions.Current()) {
    case wfFilter: return filterColorPanel;
    case wfColorChange: return PenPageActive() ? mSPenPanel : singleIrregularPanel;
    case wfGrouping: return groupingColorBox;
    case wfHalftone: return HalftoneSwatchBox;
    default: return nullptr;
    }
}

// Works on the grid of the current function's box, so the swatches passed in must belong to that
// function. Labels are renumbered from 1: after the second of four goes, the former 3 and 4 become
// 2 and 3.
void TNewGroupingForm::ArrangeShape(std::vector<TSwatch*>& swatches, std::vector<QLabel*>* labels)
{
    TChipGridLayout* grid = ChipGridOf(CurrentSwatchBox());
    if (!grid) return;
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        QLabel* label = labels && i < labels->size() ? (*labels)[i] : nullptr;
        if (label) label->setText(QString::number(i + 1));
        grid->Place(i, swatches[i], label);
    }
    // Applies the new cells at once instead of waiting for the next layout event.
    grid->activate();
}

TSwatch* TNewGroupingForm::MakeSwatch(QWidget* box, std::uint32_t colour)
{
    auto* swatch = new TSwatch(box, colour);
    connect(swatch, &TSwatch::MouseUp, this, [this](TSwatch* clicked) { sh0_testMouseUp(clicked); });
    swatch->show();
    return swatch;
}

void TNewGroupingForm::BuildGroupingFrames()
{
    // The frames lie in the swatch box under the swatches, in the first
    // sixteen cells of its grid: in the panel they sat under its buttons.
    TChipGridLayout* grid = ChipGridOf(groupingColorBox);
    for (std::size_t i = 0; i < 16; ++i) {
        // Frames share the click handler of real swatches but are not entered in GroupingShapeList
        // here, so a click on one finds no entry and removes nothing.
        TSwatch* frame = MakeSwatch(groupingColorBox, 0xFFFFFF);
        frame->setObjectName(QStringLiteral("groupingFrame%1").arg(i));
        grid->Place(i, frame);
        // Lowering puts the frame behind its siblings, so a swatch placed in the same cell covers
        // it.
        frame->lower();
    }
}
