// The workshop's grouping and halftone: their panels, the runs, the colour
// preview and its end, the image choice's effect on the functions, and the
// clock of the status bar.
#include "tools/grouping/NewGroupingForm.h"

#include "image/UnionBitmap.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>

#include "foundation/StatusProgress.h"

void TNewGroupingForm::BuildGroupingPanels()
{
    pnGrouping = new QWidget(this);
    pnGrouping->setObjectName(QStringLiteral("pnGrouping"));
    pnGrouping->setFixedSize(236, 150);
    sbGrouping = new QPushButton(T(7, "RUN"), pnGrouping);
    sbGrouping->setObjectName(QStringLiteral("sbGrouping"));
    sbGrouping->setGeometry(150, 2, 80, 24);
    gbColorLabel = new QLabel(pnGrouping);
    gbColorLabel->setObjectName(QStringLiteral("gbColorLabel"));
    gbColorLabel->setGeometry(4, 28, 0, 0);
    groupingColorShape = new QFrame(pnGrouping);
    groupingColorShape->setObjectName(QStringLiteral("groupingColorShape"));
    groupingColorShape->setGeometry(6, 42, 20, 20);
    groupingColorShape->hide();
    connect(sbGrouping, &QPushButton::clicked, this, [this] { sbGroupingClick(); });

    pnHalftone = new QWidget(this);
    pnHalftone->setObjectName(QStringLiteral("pnHalftone"));
    pnHalftone->setFixedSize(236, 60);
    sbHalftone = new QPushButton(T(37, "RUN"), pnHalftone);
    sbHalftone->setObjectName(QStringLiteral("sbHalftone"));
    sbHalftone->setGeometry(150, 2, 80, 24);
    connect(sbHalftone, &QPushButton::clicked, this, [this] { sbHalftoneClick(); });

    pnHalftonePalette = new QWidget(this);
    pnHalftonePalette->setObjectName(QStringLiteral("pnHalftonePalette"));
    pnHalftonePalette->setFixedSize(236, 100);
    Halftone_Shape = new QFrame(pnHalftonePalette);
    Halftone_Shape->setObjectName(QStringLiteral("Halftone_Shape"));
    Halftone_Shape->setGeometry(6, 6, 20, 20);
    Halftone_Shape->hide();
}

void TNewGroupingForm::sbInitGroupingClick()
{
    if (Workshop.Functions.Current() != wfGrouping) ExitFunction();
    SetFunction(wfGrouping);
    sbExit->show();
    initGroupingMenu();
}

void TNewGroupingForm::sbGroupingClick() {}

void TNewGroupingForm::sbInitHalftoneClick()
{
    if (Workshop.Functions.Current() != wfHalftone) ExitFunction();
    SetFunction(wfHalftone);
    sbExit->show();
    initHalftoneMenu();
}

void TNewGroupingForm::sbHalftoneClick() {}

void TNewGroupingForm::initImageChange()
{
    // While the source is shown no function runs; the history's buttons come back after.
    const bool original = RadioOriginal->isChecked();
    if (original) {
        Workshop.UndoWasEnabled = UndoBtn->isEnabled();
        Workshop.RedoWasEnabled = RedoBtn->isEnabled();
        ExitFunction();
    } else {
        UndoBtn->setEnabled(Workshop.UndoWasEnabled);
        RedoBtn->setEnabled(Workshop.RedoWasEnabled);
    }
    gbFunction->setEnabled(!original);
}

void TNewGroupingForm::returnPreviewBtnClick()
{
    if (!Workshop.PreviewShown) return;
    Workshop.WorkBitmap->CopyTiles(*Workshop.BackupBitmap);
    Workshop.PreviewShown = false;
    RepaintImage();
}

void TNewGroupingForm::Timer1000Timer()
{
    if (QLabel* clock = StatusPanel(gbStatusBar, 5))
        clock->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}
