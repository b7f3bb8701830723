// The view controls around the design: unit button, rulers, zoom, grid and
// snap, protection and mask buttons, cross line, scroll bars and the layout.
#include "image/window/MainImageForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/Ruler.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/core/ZoomLadder.h"
#include "platform/MessagePresenter.h"
#include "vector/VectorServices.h"

#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int RulerThick = 20;
constexpr int ButtonColumn = 26;
constexpr int BottomRow = 20;
} // namespace

QToolButton* TMainImageForm::MakeButton(const char* name, const QString& hint, bool checkable) {
    auto* button = new QToolButton(PanelVert);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    button->setFixedSize(ButtonColumn - 2, 22);
    return button;
}

void TMainImageForm::BuildControls() {
    const TStringTable& t = StringTable;
    RulerHorz = new TRuler(this);
    RulerHorz->setObjectName(QStringLiteral("RulerHorz"));
    RulerHorz->SetOrientations(soRHori);
    RulerVert = new TRuler(this);
    RulerVert->setObjectName(QStringLiteral("RulerVert"));
    RulerVert->SetOrientations(soRVert);
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    iMainImage = new TSvLayerImage(Panel);
    iMainImage->setObjectName(QStringLiteral("iMainImage"));
    iMainImage->CoordinationTransfer = true;
    iMainImage->GridMarkColor = 0x0000FF;
    TempLabel = new QLabel(QStringLiteral("TempLabel"), Panel);
    TempLabel->setObjectName(QStringLiteral("TempLabel"));
    TempLabel->setStyleSheet(QStringLiteral("background: white; font-weight: bold;"));
    TempLabel->hide();

    PanelVert = new QWidget(this);
    PanelVert->setObjectName(QStringLiteral("PanelVert"));
    sbSnapGrid = MakeButton("sbSnapGrid", FormText(t, 16, QStringLiteral("Snap to Grid")), true);
    sbSnapGrid->setText(QStringLiteral("S"));
    sbSnapGrid->hide();
    sbGrid = MakeButton("sbGrid", FormText(t, 2, QStringLiteral("Grid")), true);
    sbGrid->setText(QStringLiteral("#"));
    sbZoomIn = MakeButton("sbZoomIn", FormText(t, 0, QStringLiteral("Zoom In")), false);
    sbZoomIn->setText(QStringLiteral("+"));
    sbZoomOut = MakeButton("sbZoomOut", FormText(t, 1, QStringLiteral("Zoom Out")), false);
    sbZoomOut->setText(QStringLiteral("-"));
    sbRuler = MakeButton("sbRuler", FormText(t, 3, QStringLiteral("Ruler")), true);
    sbRuler->setText(QStringLiteral("R"));
    sbRuler->setChecked(true);
    sbProtect = MakeButton("sbProtect", FormText(t, 4, QStringLiteral("Protection")), true);
    sbProtect->setText(QStringLiteral("P"));
    sbMaskArea = MakeButton("sbMaskArea", FormText(CommonStrings(), 84, QStringLiteral("Mask Area")), true);
    sbMaskArea->setText(QStringLiteral("M"));
    sbMaskArea->setEnabled(false);
    sbMaskShow = MakeButton("sbMaskShow", FormText(CommonStrings(), 85, QStringLiteral("Mask Show")), true);
    sbMaskShow->setText(QStringLiteral("m"));
    sbMaskShow->setEnabled(false);
    sbAutoRepView = MakeButton("sbAutoRepView", FormText(t, 6, QStringLiteral("AutoRepeat View")), true);
    sbAutoRepView->setText(QStringLiteral("A"));
    sbCrossLine = MakeButton("sbCrossLine", FormText(t, 15, QStringLiteral("Cross Line")), true);
    sbCrossLine->setText(QStringLiteral("x"));
    int y = 2;
    for (QToolButton* b : {sbGrid, sbZoomIn, sbZoomOut, sbRuler, sbProtect, sbMaskArea, sbMaskShow, sbAutoRepView,
                           sbCrossLine}) {
        b->move(1, y);
        y += 24;
    }
    sbSnapGrid->move(sbGrid->pos());
    sbVert = new QScrollBar(Qt::Vertical, PanelVert);
    sbVert->setObjectName(QStringLiteral("sbVert"));
    sbVert->move(2, y + 4);

    PanelHorz = new QWidget(this);
    PanelHorz->setObjectName(QStringLiteral("PanelHorz"));
    sbUnit = new QToolButton(PanelHorz);
    sbUnit->setObjectName(QStringLiteral("sbUnit"));
    sbUnit->setText(QStringLiteral("Unit : Cm"));
    sbUnit->setAutoRaise(true);
    sbUnit->setGeometry(0, 0, 90, BottomRow);
    sbHorz = new QScrollBar(Qt::Horizontal, PanelHorz);
    sbHorz->setObjectName(QStringLiteral("sbHorz"));
    sbHorz->move(92, 2);

    AutoSavebackup = new QTimer(this);
    AutoSavebackup->setObjectName(QStringLiteral("AutoSavebackup"));
    AutoSavebackup->setInterval(5000);
    AutoSavebackup->setSingleShot(true);
    tmVectorMoveDraw = new QTimer(this);
    tmVectorMoveDraw->setObjectName(QStringLiteral("tmVectorMoveDraw"));
    tmVectorMoveDraw->setSingleShot(true);
    TimerForSK = new QTimer(this);
    TimerForSK->setObjectName(QStringLiteral("TimerForSK"));

    connect(sbUnit, &QToolButton::clicked, this, &TMainImageForm::sbUnitClick);
    connect(sbZoomIn, &QToolButton::clicked, this, &TMainImageForm::sbZoomInClick);
    connect(sbZoomOut, &QToolButton::clicked, this, &TMainImageForm::sbZoomOutClick);
    connect(sbGrid, &QToolButton::clicked, this, &TMainImageForm::sbGridClick);
    connect(sbSnapGrid, &QToolButton::clicked, this, &TMainImageForm::sbSnapGridClick);
    connect(sbRuler, &QToolButton::clicked, this, &TMainImageForm::sbRulerClick);
    connect(sbProtect, &QToolButton::clicked, this, &TMainImageForm::sbProtectClick);
    connect(sbMaskArea, &QToolButton::clicked, this, &TMainImageForm::sbMaskAreaClick);
    connect(sbMaskShow, &QToolButton::clicked, this, &TMainImageForm::sbMaskShowClick);
    connect(sbCrossLine, &QToolButton::clicked, this, &TMainImageForm::sbCrossLineClick);
    connect(sbAutoRepView, &QToolButton::clicked, this, &TMainImageForm::sbAutoRepViewClick);
    connect(sbHorz, &QScrollBar::valueChanged, this, &TMainImageForm::sbHorzScroll);
    connect(sbVert, &QScrollBar::valueChanged, this, &TMainImageForm::sbVertScroll);
    resize(640, 480);
}

void TMainImageForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TMainImageForm::FormResize() {
    // The ruler area: everything but the button column and the bottom row.
    const int rulerWidth = width() - ButtonColumn, rulerHeight = height() - BottomRow;
    const bool rulers = sbRuler->isChecked();
    RulerHorz->setVisible(rulers);
    RulerVert->setVisible(rulers);
    if (rulers) {
        RulerHorz->setGeometry(RulerThick, 0, rulerWidth - RulerThick, RulerThick);
        RulerVert->setGeometry(0, RulerThick, RulerThick, rulerHeight - RulerThick);
        Panel->setGeometry(RulerThick, RulerThick, rulerWidth - RulerThick, rulerHeight - RulerThick);
    } else {
        Panel->setGeometry(0, 0, rulerWidth, rulerHeight);
    }
    iMainImage->setGeometry(0, 0, Panel->width(), Panel->height());
    PanelHorz->setGeometry(0, rulerHeight + 1, rulerWidth, BottomRow - 1);
    sbHorz->resize(std::max(PanelHorz->width() - sbHorz->x() - 2, 0), BottomRow - 4);
    PanelVert->setGeometry(rulerWidth + 1, 0, ButtonColumn - 1, rulerHeight);
    sbVert->resize(BottomRow - 4, std::max(PanelVert->height() - sbVert->y() - 2, 0));
    if (NVector) NVector->ViewChanged = true;
    iMainImage->SetPosition();
    UpdateScrollRange();
    tmVectorMoveDraw->start();
}

void TMainImageForm::UpdateScrollRange() {
    if (!iMainImage || !Bitmap()) return;
    const int zin = std::max(iMainImage->ZoomIn, 1), zout = std::max(iMainImage->ZoomOut, 1);
    const int visibleW = int(static_cast<long long>(iMainImage->width()) * zout / zin);
    const int visibleH = int(static_cast<long long>(iMainImage->height()) * zout / zin);
    const QSignalBlocker h(sbHorz), v(sbVert);
    sbHorz->setRange(0, std::max(iMainImage->GetCanvasWidth() - visibleW, 0));
    sbHorz->setPageStep(std::max(visibleW, 1));
    sbVert->setRange(0, std::max(iMainImage->GetCanvasHeight() - visibleH, 0));
    sbVert->setPageStep(std::max(visibleH, 1));
    sbHorz->setValue(iMainImage->PositionX);
    sbVert->setValue(iMainImage->PositionY);
}

void TMainImageForm::SetZoom(int zoomIn, int zoomOut) {
    if (!iMainImage) return;
    iMainImage->SetZoom(zoomIn, zoomOut, nullptr);
    const double zoom = double(zoomIn) / double(std::max(zoomOut, 1));
    RulerHorz->SetZoom(zoom);
    RulerVert->SetZoom(zoom);
    UpdateScrollRange();
    iMainImagePositionChange(iMainImage);
}

void TMainImageForm::sbUnitClick() {
    LOG_SCOPE("");
    if (EnlargePending) {
        TempLabel->hide();
        EnlargePending = false;
    }
    SetUnit((Unit + 1) % 3);
    ShowCanvasInfo();
}

void TMainImageForm::sbZoomInClick() {
    TZoomStep next;
    if (NextZoomStep({iMainImage->GetZoomIn(), iMainImage->GetZoomOut()}, true, next)) SetZoom(next.In, next.Out);
}

void TMainImageForm::sbZoomOutClick() {
    TZoomStep next;
    if (NextZoomStep({iMainImage->GetZoomIn(), iMainImage->GetZoomOut()}, false, next)) SetZoom(next.In, next.Out);
}

void TMainImageForm::ApplyGridButtons() {
    sbGrid->setChecked(GridState != 0);
    sbSnapGrid->setChecked(GridState == 2);
    sbGrid->setVisible(GridState != 2);
    sbSnapGrid->setVisible(GridState == 2);
}

void TMainImageForm::sbGridClick() {
    LOG_SCOPE("");
    GridState = (GridState + 1) % 3;
    ApplyGridButtons();
    iMainImage->SetGrid(sbGrid->isChecked());
}

void TMainImageForm::sbSnapGridClick() { sbGridClick(); }

void TMainImageForm::sbRulerClick() {
    LOG_SCOPE("");
    if (EnlargePending) {
        TempLabel->hide();
        EnlargePending = false;
    }
    DragVertIndex = DragHorzIndex = 0;
    FormResize();
    sbCrossLine->setEnabled(true);
}

void TMainImageForm::SetProtectBackGround() {
    LOG_SCOPE("");
    if (!iMainImage) return;
    if (Protect) iMainImage->InitBackGround(0x10);
    else iMainImage->ExitBackGround(0x10);
}

void TMainImageForm::sbProtectClick() {
    LOG_SCOPE("");
    if (EnlargePending) {
        TempLabel->hide();
        EnlargePending = false;
    }
    Protect = sbProtect->isChecked();
    SetProtectBackGround();
}

void TMainImageForm::sbMaskAreaClick() {
    LOG_SCOPE("");
    MaskMode = sbMaskArea->isChecked();
}

void TMainImageForm::sbMaskShowClick() {
    LOG_SCOPE("");
    if (iMainImage->MaskEnabled != sbMaskShow->isChecked()) iMainImage->SetMaskEnabled(sbMaskShow->isChecked());
}

void TMainImageForm::sbCrossLineClick() {
    const bool on = sbCrossLine->isChecked();
    if (on && EnlargePending) {
        TempLabel->hide();
        EnlargePending = false;
    }
    iMainImage->CrossLineMode = on;
    iMainImage->SetCrossLine(on);
}

void TMainImageForm::sbAutoRepViewClick() {
    LOG_SCOPE("");
    if (!AutoRepeatMode) {
        sbAutoRepView->setChecked(false);
        return;
    }
    if (!MainImageForm || MainImageForm->LayerNumber != MainImageForm->RepeatLayerNumber) {
        platform::MessageDlg(FormText(MessageTable(), 68, QStringLiteral("Please choose the repeat layer first.")),
                             platform::mtInformation, platform::mbOKOnly);
        sbAutoRepView->setChecked(false);
    }
}

void TMainImageForm::ScrollTo(int x, int y) {
    if (NVector) NVector->ViewChanged = true;
    iMainImage->SetPosition(x, y);
    iMainImagePositionChange(iMainImage);
    tmVectorMoveDraw->start();
}

void TMainImageForm::sbHorzScroll(int position) { ScrollTo(position, iMainImage->PositionY); }

void TMainImageForm::sbVertScroll(int position) { ScrollTo(iMainImage->PositionX, position); }

void TMainImageForm::iMainImagePositionChange(QObject*) {
    RulerHorz->SetStart(iMainImage->PositionX);
    RulerVert->SetStart(iMainImage->PositionY);
    const QSignalBlocker h(sbHorz), v(sbVert);
    sbHorz->setValue(iMainImage->PositionX);
    sbVert->setValue(iMainImage->PositionY);
}
