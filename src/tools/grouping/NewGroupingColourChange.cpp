// The workshop's colour change by pen strokes and by region: the picks of
// source and target colours, the region change, and the round pen that
// replaces colours (or, for the filters' pen clean-up, paints the first
// filter colour over) along row spans.
#include "tools/grouping/NewGroupingForm.h"

#include "image/UnionBitmap.h"
#include "tools/grouping/core/PenSegment.h"

#include <QScrollArea>
#include <QBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

// Handles a press on the image in the colour change: it reads the colour under the pointer and, by
// the page and the checked buttons, stores it as source or target, adds it to a list, or opens a
// block. On the region page a target pick applies the change to the selection at once. On the pen
// page the picks wait for New_line_pen, which applies them along a stroke. PenDown is shared with
// ColorChangeSecondBtnClick, which picks no block while it is set.
int TNewGroupingForm::ColorChangeFirstBtnClick(int x, int y)
{
    TGroupingWorkshop& w = Workshop;
    const TListColour c = PixelAt(x, y);
    const auto take = [&](TSwatch* swatch) {
        if (swatch) swatch->SetBrush(c);
    };
    // A single point is passed on as a block one pixel wide: a press at (7, 9) gives the corners
    // (7, 9) and (8, 10). The block rectangle is then reset to -1, so no half-open block is left
    // for the second press.
    const auto pickPoint = [&](std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches, QToolButton* insert) {
        PickColours(colours, swatches, insert, x, y, x + 1, y + 1);
        w.BlockRect.setCoords(-1, -1, -1, -1);
        NewGroupingDrawRectangleLocate(this, -1, -1, -1, -1, false);
    };
    // Keeps the first corner, with -1 for the open one. PenDown must be false here, or
    // ColorChangeSecondBtnClick would return without picking the block.
    const auto firstCorner = [&] {
        w.BlockRect.setCoords(x, y, -1, -1);
        w.PenDown = false;
    };
    if (!PenPageActive()) {
        if (irregular_sTOsBtn->isChecked() && sSIrregularRadio->isChecked()) {
            take(sSIrregularShape);
            w.SourceColor = c;
            // Moves on to the target, so the next press falls into the branch below; that branch
            // switches back to the source for another pair.
            sTIrregularRadio->setChecked(true);
            w.PenDown = false;
            return 0;
        }
        if (irregular_sTOsBtn->isChecked() && sTIrregularRadio->isChecked()) {
            take(sTIrregularShape);
            sSIrregularRadio->setChecked(true);
            // The target has to be stored before RegionColourChange, which reads it from the
            // workshop.
            w.TargetColor = c;
            RegionColourChange();
            w.PenDown = true;
            return 1;
        }
        if (irregular_mTOsBtn->isChecked() && mSIrregularRadio->isChecked()) {
            if (irregularBlockBtn->isChecked()) {
                pickPoint(w.IrregularColorList, IrregularShapeList, irregularInsertBtn);
                return 0;
            }
            firstCorner();
            return 1;
        }
        if (irregular_mTOsBtn->isChecked() && mTIrregularRadio->isChecked()) {
            take(mTIrregularShape);
            w.TargetColor = c;
            // An empty list does not overwrite the backup, so the colours last used remain
            // available to the Last button.
            if (!w.IrregularColorList.empty()) w.IrregularBackupList = w.IrregularColorList;
            RegionColourChange();
            w.PenDown = true;
            return 1;
        }
        return 1;
    }
    if (pen_sTOsBtn->isChecked() && sSourceBtn->isChecked()) {
        take(sSourceShape);
        w.SourceColor = c;
        sTargetBtn->setChecked(true);
        w.PenDown = false;
        return 0;
    }
    if (pen_sTOsBtn->isChecked() && sTargetBtn->isChecked()) {
        take(sTargetShape);
        w.TargetColor = c;
        sSourceBtn->setChecked(true);
        w.PenDown = true;
        return 0;
    }
    if (pen_mTOsBtn->isChecked() && mSourceBtn->isChecked()) {
        if (penBlockBtn->isChecked()) {
            pickPoint(w.PenColorList, PenShapeList, penInsertBtn);
            return 0;
        }
        firstCorner();
        return 1;
    }
    if (pen_mTOsBtn->isChecked() && mTargetBtn->isChecked()) {
        take(mTargetShape);
        w.TargetColor = c;
        w.PenDown = true;
        return 1;
    }
    return 1;
}

// The step is recorded before any pixel changes. If the replacement then changes nothing, the step
// is dropped again, so the undo stack gains no empty entry.
void TNewGroupingForm::RegionColourChange()
{
    TGroupingWorkshop& w = Workshop;
    if (!w.HasSelection()) return;
    w.RecordStep(wsColorChangeStep);
    if (IrregularFillColor() > 0) StepRecorded(wsColorChangeStep);
    else w.UndoStack->DropLast(0);
}

bool TNewGroupingForm::AllocLineMem(int rows) { return PenRows.AllocLineMem(rows); }

// Applies the stroke between the brush's first and last points and returns the rectangle worked
// out for it, even if no colour was replaced. Without a shown image or the bitmaps the rectangle
// is empty.
QRect TNewGroupingForm::New_line_pen()
{
    TGroupingWorkshop& w = Workshop;
    TUnionBitmap* shown = w.Shown;
    if (!shown || !w.HasBitmaps()) return {};
    const bool cleanUp = UsingPenRemoveBtn->isChecked();
    const int size = cleanUp ? RxSpinEdit2->value() : PenSize->value();
    const QPoint first = w.Brush.getFirstPoint(), last = w.Brush.getLastPoint();
    const std::vector<TPenSpan> spans = PenRows.Segment(first, last, size, shown->Width, shown->Height);
    if (!cleanUp) {
        const std::vector<TListColour> from =
            pen_sTOsBtn->isChecked() ? std::vector<TListColour>{w.SourceColor} : w.PenColorList;
        ReplaceInSpans(*w.WorkBitmap, spans, from, w.TargetColor);
    } else if (!w.ColorInImageList.empty() && !w.FilterColorList.empty()) {
        // The colour most often under the stroke paints the first filter colour over.
        TUnionBitmap& real = w.PreviewShown ? *w.BackupBitmap : *w.WorkBitmap;
        // While a preview is shown the working image has its unchosen colours whited out, so the
        // count is taken from the backup, which holds the real ones. The result is an index into
        // ColorInImageList, which the condition above has checked is not empty.
        const int most = MostCounted(CountInSpans(real, spans, w.ColorInImageList));
        const TListColour over = w.ColorInImageList[std::size_t(most)];
        if (over != w.FilterColorList.front())
            PaintOverInSpans(real, w.PreviewShown ? w.WorkBitmap.get() : nullptr, spans, w.FilterColorList.front(), over);
    }
    return TPenRows::OutRect(first, last, size, shown->Width, shown->Height);
}

void TNewGroupingForm::BuildColourChangeLists()
{
    TGroupingWorkshop& w = Workshop;
    // A colour chip of its own size, in a row of its panel's column.
    const auto colourSwatch = [](QWidget* parent, const QSize& size) {
        auto* s = new TSwatch(parent, 0);
        s->setFixedSize(size);
        return s;
    };
    // The cast is unchecked: each panel passed in must already have a QVBoxLayout.
    const auto rowsOf = [](QWidget* panel) { return static_cast<QVBoxLayout*>(panel->layout()); };
    // Single to single: the source and the target shown under their buttons.
    const auto sourceAndTarget = [&](QWidget* panel, TSwatch*& source, TSwatch*& target) {
        source = colourSwatch(panel, QSize(40, 30));
        target = colourSwatch(panel, QSize(40, 30));
        auto* row = new QHBoxLayout;
        row->addWidget(source, 1, Qt::AlignHCenter);
        row->addWidget(target, 1, Qt::AlignHCenter);
        rowsOf(panel)->addLayout(row);
        rowsOf(panel)->addStretch(1);
    };
    sourceAndTarget(singleColorPanel, sSourceShape, sTargetShape);
    sourceAndTarget(sSIrregularPanel, sSIrregularShape, sTIrregularShape);
    // Multi to single: the list of sources with its buttons, the target beside it.
    const auto listBox = [&](QWidget* panel, const char* name, TSwatch*& target) {
        QWidget* box = SwatchBox(panel, name, {QRect(5, 6, 15, 15), 6, 2, 2}, 5, true);
        target = colourSwatch(panel, QSize(28, 28));
        auto* row = new QHBoxLayout;
        row->addWidget(SwatchScroll(box), 1);
        row->addWidget(target, 0, Qt::AlignTop);
        rowsOf(panel)->addLayout(row);
        return box;
    };
    mSPenPanel = listBox(multiColorPanel, "mSPenPanel", mTargetShape);
    singleIrregularPanel = listBox(mSIrregularPanel, "singleIrregularPanel", mTIrregularShape);
    // The lists are passed by reference and stay bound to the buttons, so they have to be the
    // members themselves and not copies.
    rowsOf(multiColorPanel)->addLayout(BuildPickList(multiColorPanel, "pen", w.PenColorList, PenShapeList, w.PenBackupList,
                                                     &penAllBtn, &penClearBtn, &penLastBtn, &penBlockBtn, &penInsertBtn));
    rowsOf(mSIrregularPanel)
        ->addLayout(BuildPickList(mSIrregularPanel, "irregular", w.IrregularColorList, IrregularShapeList,
                                  w.IrregularBackupList, &irregularAllBtn, &irregularClearlBtn, &irregularLastBtn,
                                  &irregularBlockBtn, &irregularInsertBtn));
}
