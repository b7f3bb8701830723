// The workshop's colour lists: the colour check of the image, the colours in
// the image, adding swatches, the average colour of a block, the colour
// preview, and the backup lists kept between sessions.
#include "tools/grouping/NewGroupingForm.h"

#include "image/UnionBitmap.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

bool TNewGroupingForm::checkColorInImage()
{
    TUnionBitmap* work = Workshop.WorkBitmap.get();
    bool few = work != nullptr;
    if (work && work->BeginScanLine()) {
        const int y = work->Height / 2;
        const std::uint8_t* row = work->GetScanLine(y);
        std::vector<std::uint32_t> met;
        for (int x = 0; row && x < work->Width && few; ++x) {
            const std::uint32_t c = std::uint32_t(row[3 * x + 2]) | std::uint32_t(row[3 * x + 1]) << 8 |
                                    std::uint32_t(row[3 * x]) << 16;
            if (std::find(met.begin(), met.end(), c) == met.end()) met.push_back(c);
            few = met.size() <= 51;
        }
        work->EndScanLine();
    }
    if (few) {
        ColorInImagePanel->show();
        for (QToolButton* b : {fileteringButton, colorChangeBtn, workAreaBitBtn, sbInitHalftone, blurButton, sbInitGrouping})
            b->setEnabled(true);
        Workshop.SourcePrepared = true;
        return true;
    }
    for (QWidget* panel : {static_cast<QWidget*>(ColorChangeControl), pnHalftonePalette, pnGrouping, pnHalftone, filterPanel,
                           WorkAreaPanel, ColorInImagePanel})
        panel->hide();
    for (QToolButton* b : {fileteringButton, colorChangeBtn, workAreaBitBtn, sbInitHalftone}) b->setEnabled(false);
    blurButton->setEnabled(true);
    sbInitGrouping->setEnabled(true);
    return false;
}

void TNewGroupingForm::wantedColorSpeedBtnClick(bool) {}

void TNewGroupingForm::groupingAddShapeList(std::vector<TListColour>&, std::vector<TSwatch*>&, std::vector<QLabel*>*,
                                            TListColour)
{
}

TListColour TNewGroupingForm::getAverageColor(const QRect&) { return 0; }

void TNewGroupingForm::ColorChangeSecondBtnClick(int, int) {}

void TNewGroupingForm::LoadBackupLists() {}

void TNewGroupingForm::SaveBackupLists() {}

void TNewGroupingForm::ClearColourLists()
{
    TGroupingWorkshop& w = Workshop;
    for (auto* colours : {&w.FilterColorList, &w.PenColorList, &w.IrregularColorList, &w.GroupingColorList,
                          &w.HalftoneColorList, &w.FilterBackupList, &w.PenBackupList, &w.IrregularBackupList,
                          &w.GroupingBackupList, &w.ColorInImageList})
        colours->clear();
    for (auto* swatches : {&FilterShapeList, &PenShapeList, &IrregularShapeList, &GroupingShapeList, &HalftoneShapeList,
                           &ColorInImageShapeList, &ColorInImageBgShapeList}) {
        for (TSwatch* s : *swatches) s->deleteLater();
        swatches->clear();
    }
    for (QLabel* label : GroupingLabelList) label->deleteLater();
    GroupingLabelList.clear();
}

void TNewGroupingForm::ReplaceColorListTOBackup(const std::vector<TListColour>& list, std::vector<TListColour>& backup)
{
    backup = list;
}

void TNewGroupingForm::BuildColorInImagePanel()
{
    ColorInImagePanel = new QWidget(this);
    ColorInImagePanel->setObjectName(QStringLiteral("ColorInImagePanel"));
    ColorInImagePanel->setFixedSize(236, 120);
    returnPreviewBtn = new QPushButton(ColorInImagePanel);
    returnPreviewBtn->setObjectName(QStringLiteral("returnPreviewBtn"));
    returnPreviewBtn->setToolTip(T(52, "Back from the preview"));
    returnPreviewBtn->setGeometry(206, 2, 26, 22);
    connect(returnPreviewBtn, &QPushButton::clicked, this, [this] { returnPreviewBtnClick(); });
}
