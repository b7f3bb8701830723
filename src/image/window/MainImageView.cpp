// The view controls around the design: unit button, rulers, zoom, grid and
// snap, protection and mask buttons, cross line, scroll bars and the layout.
#include "image/window/MainImageForm.h"
#include "image/window/AutoRepViewForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"
#include "foundation/ScreenPlace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StringTable.h"
#include "controls/FullViewForm.h"
#include "controls/SvRuler2D.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/core/ZoomLadder.h"
#include "platform/MessagePresenter.h"
#include "vector/VectorServices.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {
// Builds the controls around the design canvas, lays them out and handles their clicks.
// BuildControls creates the widgets, connects them and calls LayOutControls; after that a resize
// or a ruler click goes through FormResize, which settles the layout before it repositions the
// image and updates the scroll range. The scroll bars go through ScrollTo to the image, and
// iMainImagePositionChange carries the resulting position back to rulers, bars and navigator.
// Checkable buttons have already toggled when their handler runs, so handlers read the new state
// from the button.
constexpr int RulerThick = 24;  // the guide bands
constexpr int UsableScrollBar = 48;
const QString RulerGridName = QStringLiteral("RulerGrid");
} // namespace

// PanelVert must exist before the first call, since it becomes the button's parent and, by Qt's
// rules, deletes it.
QToolButton* TMainImageForm::MakeButton(const char* name, const QString& hint, bool checkable) {
    auto* button = new QToolButton(PanelVert);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    // As wide as the column, which the widest caption sets.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return button;
}

// The order matters: panels come before the children they own, and every control before
// LayOutControls places it. The Ruler is created before Panel so that Panel, a later sibling,
// stacks above it.
void TMainImageForm::BuildControls() {
    const TStringTable& t = StringTable;
    Ruler = new TSvRuler2D(this);
    Ruler->setObjectName(QStringLiteral("Ruler"));
    Ruler->SetThick(RulerThick);
    Ruler->installEventFilter(this);
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    iMainImage = new TSvLayerImage(Panel);
    iMainImage->setObjectName(QStringLiteral("iMainImage"));
    // Tool windows open clear of the design.
    iMainImage->setProperty(kDesignCanvasProperty, true);
    iMainImage->CoordinationTransfer = true;
    iMainImage->GridMarkColor = 0x0000FF;
    TempLabel = new QLabel(QStringLiteral("TempLabel"), Panel);
    TempLabel->setObjectName(QStringLiteral("TempLabel"));
    TempLabel->setStyleSheet(QStringLiteral("background: white; font-weight: bold;"));
    // Feedback only: the label follows the pointer, so the clicks and moves over it are the canvas's.
    TempLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    TempLabel->hide();

    PanelVert = new QWidget(this);
    PanelVert->setObjectName(QStringLiteral("PanelVert"));
    // Its buttons are the design's as much as the canvas: tool windows open clear of both.
    PanelVert->setProperty(kDesignCanvasProperty, true);
    sbSnapGrid = MakeButton("sbSnapGrid", FormText(t, 16, QStringLiteral("Snap to Grid")), true);
    sbSnapGrid->setText(QStringLiteral("S"));
    // Matches a grid that is off: sbGrid is the visible one of the pair until ApplyGridButtons
    // swaps them.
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
    sbVert = new QScrollBar(Qt::Vertical, PanelVert);
    sbVert->setObjectName(QStringLiteral("sbVert"));
    sbVert->setMinimumHeight(UsableScrollBar);

    PanelHorz = new QWidget(this);
    PanelHorz->setObjectName(QStringLiteral("PanelHorz"));
    // Its scroll bar and unit button too.
    PanelHorz->setProperty(kDesignCanvasProperty, true);
    sbUnit = new QToolButton(PanelHorz);
    sbUnit->setObjectName(QStringLiteral("sbUnit"));
    sbUnit->setText(QStringLiteral("Unit : Cm"));
    sbUnit->setAutoRaise(true);
    sbHorz = new QScrollBar(Qt::Horizontal, PanelHorz);
    sbHorz->setObjectName(QStringLiteral("sbHorz"));
    sbHorz->setMinimumWidth(UsableScrollBar);

    AutoSavebackup = new QTimer(this);
    AutoSavebackup->setObjectName(QStringLiteral("AutoSavebackup"));
    AutoSavebackup->setInterval(5000);
    // Fires once per start, and is only configured here, not started.
    AutoSavebackup->setSingleShot(true);
    tmVectorMoveDraw = new QTimer(this);
    tmVectorMoveDraw->setObjectName(QStringLiteral("tmVectorMoveDraw"));
    // Being single shot, and restarted by each start(), it gives one timeout for several resizes
    // or scrolls that arrive before it fires.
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
    // valueChanged also fires when code sets a bar's value, not just when the user drags it;
    // iMainImagePositionChange therefore blocks these signals while it sets both bars.
    connect(sbHorz, &QScrollBar::valueChanged, this, &TMainImageForm::sbHorzScroll);
    connect(sbVert, &QScrollBar::valueChanged, this, &TMainImageForm::sbVertScroll);
    // Runs before LayOutControls because the button column also takes sbVertical, sbHorizontal and
    // sbLock, which are not created above and must exist by then.
    BuildViewServiceControls();
    LayOutControls();
    // Comes last because the resize event leads to FormResize, which uses the ruler, image, scroll
    // bars and timer.
    resize(640, 480);
}

// The rulers frame the view on two edges (the guide bands), the button
// column with the vertical scroll bar stands on the right, the unit button
// and the horizontal scroll bar along the bottom.
void TMainImageForm::LayOutControls() {
    auto* view = new QVBoxLayout(Panel);
    view->setContentsMargins(0, 0, 0, 0);
    view->addWidget(iMainImage);

    auto* rulers = new QGridLayout;
    rulers->setObjectName(RulerGridName);
    rulers->setSpacing(0);
    // The ruler spans all four cells while Panel covers only the lower right one, so just the top
    // and left bands of the ruler stay visible.
    rulers->addWidget(Ruler, 0, 0, 2, 2);
    rulers->addWidget(Panel, 1, 1);
    rulers->setRowStretch(1, 1);
    rulers->setColumnStretch(1, 1);

    auto* column = new QVBoxLayout(PanelVert);
    column->setContentsMargins(1, 2, 1, 2);
    column->setSpacing(2);
    for (QToolButton* b : {sbSnapGrid, sbGrid, sbZoomIn, sbZoomOut, sbRuler, sbProtect, sbMaskArea, sbMaskShow,
                           sbAutoRepView, sbCrossLine, sbVertical, sbHorizontal, sbLock})
        column->addWidget(b);  // the grid and snap buttons share a place: one of them is shown
    column->addSpacing(4);
    column->addWidget(sbVert, 1, Qt::AlignHCenter);

    auto* bottom = new QHBoxLayout(PanelHorz);
    bottom->setContentsMargins(0, 0, 2, 0);
    bottom->setSpacing(2);
    bottom->addWidget(sbUnit);
    bottom->addWidget(sbHorz, 1);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    grid->addLayout(rulers, 0, 0);
    grid->addWidget(PanelVert, 0, 1);
    grid->addWidget(PanelHorz, 1, 0);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    // However small the design, the window keeps its whole button column and
    // the unit button with a usable scroll bar beside it: the layout's minimum
    // (the scroll bars' own minimum lengths included) is the window's.
    ShowRulers();
}

// The band sizes are set apart from the ruler's visibility, as Panel alone would not keep row 0
// and column 0 open. Shown, both are at least 24 pixels; hidden, both fall to 0 and the view takes
// the space. The grid is found by its object name, so that name must stay the same here and in
// LayOutControls.
void TMainImageForm::ShowRulers() {
    const bool shown = sbRuler->isChecked();
    Ruler->setVisible(shown);
    if (auto* rulers = findChild<QGridLayout*>(RulerGridName)) {
        rulers->setRowMinimumHeight(0, shown ? RulerThick : 0);
        rulers->setColumnMinimumWidth(0, shown ? RulerThick : 0);
    }
    layout()->activate();  // the view takes its new place now, shown or not
    // Activating the window's layout places Panel; this also places the image inside it at once,
    // so that FormResize goes on with the image's new size.
    Panel->layout()->setGeometry(Panel->rect());
}

void TMainImageForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

// The layout is settled first, then the image position, then the scroll range, each step building
// on the one before. The navigator is updated only when this is the active window and the
// navigator shows this very image.
void TMainImageForm::FormResize() {
    ShowRulers();
    if (NVector) NVector->MoveMode2 = true;
    iMainImage->SetPosition();
    UpdateScrollRange();
    if (FullViewForm && MainImageForm == this && FullViewForm->LayerImage == iMainImage)
        FullViewForm->UpdateViewSize();
    tmVectorMoveDraw->start();
}

// A pending enlargement is dropped first, together with its label. The unit then cycles through 0,
// 1 and 2, and back to 0.
void TMainImageForm::sbUnitClick() {
    LOG_SCOPE("");
    if (EnlargePending) {
        TempLabel->hide();
        EnlargePending = false;
    }
    SetUnit((Unit + 1) % 3);
    ShowCanvasInfo();
}

// When NextZoomStep finds no further step it returns false and the zoom stays as it is; next is
// used only on success.
void TMainImageForm::sbZoomInClick() {
    TZoomPair next;
    if (NextZoomStep({iMainImage->GetZoomIn(), iMainImage->GetZoomOut()}, true, next)) SetZoom(next.In, next.Out);
}

void TMainImageForm::sbZoomOutClick() {
    TZoomPair next;
    if (NextZoomStep({iMainImage->GetZoomIn(), iMainImage->GetZoomOut()}, false, next)) SetZoom(next.In, next.Out);
}

// Turns GridState into the look of two buttons sharing one place. State 0 shows sbGrid unchecked,
// 1 shows it checked, and 2 shows sbSnapGrid checked instead. In state 2 the hidden sbGrid stays
// checked, which sbGridClick relies on to keep the grid on.
void TMainImageForm::ApplyGridButtons() {
    sbGrid->setChecked(GridState != 0);
    sbSnapGrid->setChecked(GridState == 2);
    sbGrid->setVisible(GridState != 2);
    sbSnapGrid->setVisible(GridState == 2);
}

void TMainImageForm::sbGridClick() {
    LOG_SCOPE("");
    // Three clicks run from off to grid, to grid with snap, and to off again. ApplyGridButtons
    // then overrides the toggle Qt made on the click, so the buttons follow GridState and not the
    // other way round.
    GridState = (GridState + 1) % 3;
    ApplyGridButtons();
    iMainImage->SetGrid(sbGrid->isChecked());
    NotifyImageChanged();
}

// Reached only while this button is visible, in state 2, so the shared cycle moves to 0 and brings
// sbGrid back.
void TMainImageForm::sbSnapGridClick() { sbGridClick(); }

// ShowRulers, called through FormResize, reads the button's new state; nothing here stores it
// separately.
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

// Both calls take the same value 0x10, so what Protect switches on is named the same way when it
// is switched off. Without an image nothing happens.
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
    // Protect must be updated before SetProtectBackGround reads it, and the tool palette is told
    // only once the background has changed.
    Protect = sbProtect->isChecked();
    SetProtectBackGround();
    if (TToolPaletteHooks* tools = ToolPalette()) tools->SuperChange();
}

void TMainImageForm::sbMaskAreaClick() {
    LOG_SCOPE("");
    MaskMode = sbMaskArea->isChecked();
    if (TToolPaletteHooks* tools = ToolPalette()) tools->SuperChange();
}

void TMainImageForm::sbMaskShowClick() {
    LOG_SCOPE("");
    SetMaskShow(sbMaskShow->isChecked());
}

void TMainImageForm::sbCrossLineClick() {
    const bool on = sbCrossLine->isChecked();
    // Only switching the cross line on drops a pending enlargement; switching it off leaves that
    // alone.
    if (on && EnlargePending) {
        TempLabel->hide();
        EnlargePending = false;
    }
    iMainImage->CrossLineMode = on;
    iMainImage->SetCrossLine(on);
}

// The click has already toggled the button, so both refusals uncheck it again. setChecked does not
// emit clicked, so this handler is not entered a second time.
void TMainImageForm::sbAutoRepViewClick() {
    LOG_SCOPE("");
    if (!AutoRepeatMode) {
        // Nothing to show yet: the button says what is missing instead of toggling.
        sbAutoRepView->setChecked(false);
        TStringTable texts;
        LoadProgramTexts(texts, QStringLiteral("RepeatViewButton"));
        platform::MessageDlg(FormText(texts, 0, QStringLiteral("There is no repeat to show yet: select a repeat unit, "
                                                               "then start the automatic repeat.")),
                             platform::mtInformation, platform::mbOKOnly);
        return;
    }
    // The layer test looks at the active design window, which need not be this one, and also
    // refuses when there is none.
    if (!MainImageForm || MainImageForm->LayerNumber != MainImageForm->RepeatLayerNumber) {
        platform::MessageDlg(FormText(MessageTable(), 68, QStringLiteral("Please choose the repeat layer first.")),
                             platform::mtInformation, platform::mbOKOnly);
        sbAutoRepView->setChecked(false);
        return;
    }
    if (!sbAutoRepView->isChecked()) {
        CloseAutoRepView();
        return;
    }
    // An existing view is kept as it is, so at most one is created through this button.
    if (!AutoRepViewForm) {
        AutoRepViewForm = new TAutoRepViewForm(window());
        AutoRepViewForm->show();
    }
}

// Both scroll bars end up here. The image is moved first and the position is then read back from
// it, so rulers and bars show where the image really stands rather than the requested x and y.
void TMainImageForm::ScrollTo(int x, int y) {
    if (NVector) NVector->MoveMode2 = true;
    iMainImage->SetPosition(x, y);
    iMainImagePositionChange(iMainImage);
    tmVectorMoveDraw->start();
}

// Each bar changes its own axis and passes the image's current position for the other, so
// scrolling sideways keeps the vertical place.
void TMainImageForm::sbHorzScroll(int position) { ScrollTo(position, iMainImage->PositionY); }

void TMainImageForm::sbVertScroll(int position) { ScrollTo(iMainImage->PositionX, position); }

void TMainImageForm::iMainImagePositionChange(QObject*) {
    Ruler->SetStartX(iMainImage->PositionX);
    Ruler->SetStartY(iMainImage->PositionY);
    // The blockers hold until the function returns. Without them, setValue would emit valueChanged
    // and lead through ScrollTo back into this function.
    const QSignalBlocker h(sbHorz), v(sbVert);
    sbHorz->setValue(iMainImage->PositionX);
    sbVert->setValue(iMainImage->PositionY);
    // The navigator's frame follows the view, except while it drags the view itself.
    if (FullViewForm && FullViewForm->isVisible() && MainImageForm == this && !FullViewForm->Dragging &&
        FullViewForm->LayerImage == iMainImage)
        FullViewForm->UpdateViewRect();
}
