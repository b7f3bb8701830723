// The grouping workshop window: construction and layout, its start and end,
// the keys and hot keys it answers, the two finishes into a new document,
// and its descriptor (tool 6).
#include "tools/grouping/NewGroupingForm.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/ScreenPlace.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "image/window/core/DesignReader.h"
#include "image/window/core/LoadedColours.h"
#include "platform/MessagePresenter.h"
#include "shell/core/ToolDescriptor.h"
#include "style/ScreenPlace.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <initializer_list>

// Builds the workshop window in its constructor, then leaves it idle until InitForm makes the
// images, places the window and shows it. Nearly all state sits in the Workshop member, which the
// controls, keys and hot keys act on through the form's handlers. There are two ways out: Finish
// makes a new document from the work bitmap and then posts the exit message, while Cancel and
// closing the window post it without a result. ExitForm then saves the lists, frees the images and
// brings back the windows that InitForm hid. The flag Workshop.CloseConfirmed keeps the leaving
// question from being put twice.
TNewGroupingForm* NewGroupingForm = nullptr;

namespace {

// Room between the function column and the view, and round the column.
constexpr int kColumnMargin = 4;

// The hint serves as both the caption and the tool tip, so a longer translation also widens what
// the button asks of its grid cell. The caller wires the click and sets the enabled state.
QToolButton* FunctionButton(QWidget* parent, const char* name, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(hint);
    b->setToolTip(hint);
    b->setCheckable(true);
    // Two to a row, each half the column.
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

} // namespace

// --- swatches ---

TSwatch::TSwatch(QWidget* parent, std::uint32_t brush) : QFrame(parent), brush_(brush)
{
    resize(15, 15);
}

// The mask drops the top byte, so Brush() hands back a plain 24-bit colour after this call
// whatever flags came in.
void TSwatch::SetBrush(std::uint32_t colour)
{
    brush_ = colour & 0xFFFFFF;
    update();
}

void TSwatch::SetPen(std::uint32_t colour)
{
    pen_ = colour & 0xFFFFFF;
    update();
}

void TSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Red is the lowest byte here, the reverse of QRgb, so the bytes are taken apart by hand:
    // 0x0080FF gives red 255, green 128, blue 0. Passing the number straight to QColor would swap
    // red and blue.
    const auto rgb = [](std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); };
    p.fillRect(rect(), rgb(brush_));
    p.setPen(rgb(pen_));
    // A one-pixel pen draws drawRect's right and bottom edges one pixel beyond the given size.
    // Without the shrink, a 15 by 15 swatch would lose both edges to clipping.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Sent on release, for whichever button it was; the receiver has to tell them apart. The position
// is relative to the swatch and can lie outside it when the mouse was dragged off first. Keep the
// emit last, since a receiver may remove the swatch.
void TSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(this, event->button(), event->modifiers(), int(event->position().x()), int(event->position().y()));
}

// --- construction ---

TNewGroupingForm::TNewGroupingForm(QWidget* owner) : QWidget(owner)
{
    LOG_SCOPE("");
    setObjectName(QStringLiteral("NewGroupingForm"));
    // The strings must be loaded before BuildWindow, because the captions are read through T()
    // while the controls are being made.
    LoadLayerSection(strings_, "NewGrouping");
    setWindowTitle(QStringLiteral("Grouping"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // The sink gets the address of the Progress pointer, not its value, since Progress is still
    // null at this point.
    progressSink_ = std::make_unique<TStatusSink>(TStatusSink::kProgressOnly, &Progress);
    BuildWindow();
    Workshop.Functions = FunctionMenu();
    NewGroupingForm = this;
}

// The child controls are deleted by the QWidget base, after this body and after the members,
// Workshop included. Image would therefore outlive the bitmap it shows, so it has to let go of it
// first.
TNewGroupingForm::~TNewGroupingForm()
{
    // FormDestroy: the images and the history go before the controls that show them.
    if (Image) Image->setCurrentBitmap(nullptr);
    Workshop.DeleteBitmaps();
    ShowCoveredWindows();
    // A form made later has put itself in the global pointer, and that one must stay when an older
    // form goes.
    if (NewGroupingForm == this) NewGroupingForm = nullptr;
}

QString TNewGroupingForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

TMainImageForm* TNewGroupingForm::Active() const
{
    return ActiveDesignWindow();
}

void TNewGroupingForm::BuildWindow()
{
    pnImage = new QWidget(this);
    pnImage->setObjectName(QStringLiteral("pnImage"));
    Image = new TSvLayerImage(pnImage);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setMouseTracking(true);
    sbVert = new QScrollBar(Qt::Vertical, this);
    sbVert->setObjectName(QStringLiteral("sbVert"));
    sbHorz = new QScrollBar(Qt::Horizontal, this);
    sbHorz->setObjectName(QStringLiteral("sbHorz"));
    sbVert->setPageStep(0);
    sbHorz->setPageStep(0);
    // valueChanged also fires when code moves a bar, so setValue(0) in ResetInitForm scrolls the
    // view through these same handlers if the value really changes.
    connect(sbHorz, &QScrollBar::valueChanged, this, [this] { sbHorzScroll(); });
    connect(sbVert, &QScrollBar::valueChanged, this, [this] { sbVertScroll(); });

    // The view reports through plain callbacks instead of signals. Each one captures this form and
    // drops the sender argument, and the button is passed on as an int, as the handlers declare
    // it.
    Image->OnMouseDown = [this](QObject*, TMouseButton b, TShiftState s, int x, int y) { ImageMouseDown(int(b), s, x, y); };
    Image->OnMouseMove = [this](QObject*, TShiftState s, int x, int y) { ImageMouseMove(s, x, y); };
    Image->OnMouseUp = [this](QObject*, TMouseButton b, TShiftState s, int x, int y) { ImageMouseUp(int(b), s, x, y); };
    Image->OnMouseLeave = [this](QObject*) { ImageMouseLeave(); };
    Image->OnPositionChange = [this](QObject*) { ImagePositionChange(); };
    Image->OnPaintCursor = [this](QObject*, HDC dc, int x, int y) { ImagePaintCursor(dc, x, y); };
    Image->OnPaintDirectly = [this](HDC dc, int, int, int, int) { PaintDirectly(dc); };

    gbStatusBar = new QStatusBar(this);
    gbStatusBar->setObjectName(QStringLiteral("gbStatusBar"));
    gbStatusBar->setSizeGripEnabled(false);
    // The progress panel takes the room the others leave: the workshop's least
    // width is that of the work beside a wide column of tool windows.
    CreateStatusPanels(gbStatusBar, {140, 90, 90, 130, 0, 200});
    for (int panel : {1, 2, 3, 5})
        if (QLabel* label = StatusPanel(gbStatusBar, panel)) label->setAlignment(Qt::AlignCenter);

    // The view with its scroll bars on the left, the function column on the
    // right, the status bar under both.
    auto* imageFill = new QVBoxLayout(pnImage);
    imageFill->setContentsMargins(0, 0, 0, 0);
    imageFill->addWidget(Image);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(pnImage, 0, 0);
    grid->addWidget(sbVert, 0, 1);
    grid->addWidget(sbHorz, 1, 0);
    // The column spans the view's row and the horizontal scroll bar's row. It is made without a
    // parent layout and belongs to the grid from here on; its widgets already have the form as
    // their parent.
    grid->addLayout(BuildRightColumn(), 0, 2, 2, 1);
    grid->addWidget(gbStatusBar, 2, 0, 1, 3);
    // With the stretch on row 0 and column 0 alone, extra room goes to the view, and the scroll
    // bars, function column and status bar keep their own sizes.
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);

    // Both timers start with the construction, not with InitForm, so RgnTimer and Timer1000Timer
    // can be called before there are any images and must allow for that.
    Rgn = new QTimer(this);
    Rgn->setInterval(500);
    connect(Rgn, &QTimer::timeout, this, [this] { RgnTimer(); });
    Rgn->start();
    Timer1000 = new QTimer(this);
    Timer1000->setInterval(1000);
    connect(Timer1000, &QTimer::timeout, this, [this] { Timer1000Timer(); });
    Timer1000->start();
}

QVBoxLayout* TNewGroupingForm::BuildRightColumn()
{
    gbZoom = new QGroupBox(T(0, "Zoom"), this);
    gbZoom->setObjectName(QStringLiteral("gbZoom"));
    auto* zoomRow = new QHBoxLayout(gbZoom);
    zoomRow->setContentsMargins(4, 2, 4, 2);
    ZoomEdit = new QLineEdit(QStringLiteral("1"), gbZoom);
    ZoomEdit->setObjectName(QStringLiteral("ZoomEdit"));
    // Room for the widest factor shown ("1/16").
    ZoomEdit->setMaximumWidth(ZoomEdit->fontMetrics().horizontalAdvance(QStringLiteral("00/00")) + 12);
    ZoomEdit->setReadOnly(true);
    ZoomTrackBar = new QSlider(Qt::Horizontal, gbZoom);
    ZoomTrackBar->setObjectName(QStringLiteral("ZoomTrackBar"));
    // The slider holds an index into the zoom steps, not a factor. Range and value are set before
    // the connection below, so ZoomTrackBarChange does not run while the window is still being
    // built.
    ZoomTrackBar->setRange(0, kZoomSteps - 1);
    ZoomTrackBar->setValue(kZoomOnePosition);
    ZoomTrackBar->setTickPosition(QSlider::TicksBelow);
    zoomRow->addWidget(ZoomEdit);
    zoomRow->addWidget(ZoomTrackBar);
    connect(ZoomTrackBar, &QSlider::valueChanged, this, [this] { ZoomTrackBarChange(); });

    gbImageSelect = new QGroupBox(T(1, "Image"), this);
    gbImageSelect->setObjectName(QStringLiteral("gbImageSelect"));
    auto* choice = new QHBoxLayout(gbImageSelect);
    choice->setContentsMargins(4, 2, 4, 2);
    RadioImage = new QRadioButton(T(2, "Image"), gbImageSelect);
    RadioImage->setObjectName(QStringLiteral("RadioImage"));
    RadioImage->setChecked(true);
    RadioOriginal = new QRadioButton(T(3, "Original"), gbImageSelect);
    RadioOriginal->setObjectName(QStringLiteral("RadioOriginal"));
    choice->addWidget(RadioImage);
    choice->addWidget(RadioOriginal);
    // clicked, unlike toggled, is not sent by setChecked, so code can move the choice between the
    // two buttons without running these handlers.
    connect(RadioImage, &QRadioButton::clicked, this, [this] { RadioImageClick(); });
    connect(RadioOriginal, &QRadioButton::clicked, this, [this] { RadioOriginalClick(); });

    BuildFunctionBox();

    sbExit = new QPushButton(this);
    sbExit->setObjectName(QStringLiteral("sbExit"));
    sbExit->setFlat(true);
    // A thin bar across the column: its height is the bar's own, not a caption's.
    sbExit->setFixedHeight(9);
    sbExit->setStyleSheet(QStringLiteral("background: palette(mid); border: none;"));
    sbExit->hide();
    connect(sbExit, &QPushButton::clicked, this, [this] { sbExitClick(); });

    BuildColorChangePanel();
    BuildWorkAreaPanel();
    BuildFilterPanel();
    BuildGroupingPanels();
    BuildGroupingFrames();
    BuildColorInImagePanel();
    // The list copies the pointers as they are now, so it must come after the Build calls that
    // fill them; an earlier place would hide and lay out null widgets. ColorInImagePanel is kept
    // out because it stands below the stretch, not among the function panels.
    const std::initializer_list<QWidget*> panels = {ColorChangeControl, filterPanel, WorkAreaPanel,
                                                    pnGrouping, pnHalftone, pnHalftonePalette};
    for (QWidget* panel : panels) panel->hide();
    ColorInImagePanel->hide();

    finishButtonPanel = new QWidget(this);
    finishButtonPanel->setObjectName(QStringLiteral("finishButtonPanel"));
    auto* finish = new QGridLayout(finishButtonPanel);
    finish->setContentsMargins(2, 2, 2, 2);
    finish->setSpacing(2);
    BtnFinish256 = new QPushButton(T(39, "Finish (256)"), finishButtonPanel);
    BtnFinish256->setObjectName(QStringLiteral("BtnFinish256"));
    BtnFinish = new QPushButton(T(40, "Finish (Full)"), finishButtonPanel);
    BtnFinish->setObjectName(QStringLiteral("BtnFinish"));
    auto* cancel = new QPushButton(T(10, "Cancel"), finishButtonPanel);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    finish->addWidget(BtnFinish256, 0, 0);
    finish->addWidget(BtnFinish, 0, 1);
    finish->addWidget(cancel, 1, 0, 1, 2);
    connect(BtnFinish256, &QPushButton::clicked, this, [this] { BtnFinish256Click(); });
    connect(BtnFinish, &QPushButton::clicked, this, [this] { BtnFinishClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });

    // The functions' panels stand under the exit bar, one at a time (the
    // halftone's palette under its panel); a hidden panel takes no room.
    auto* column = new QVBoxLayout;
    column->setContentsMargins(kColumnMargin, kColumnMargin, kColumnMargin, kColumnMargin);
    column->setSpacing(1);
    for (QWidget* top : std::initializer_list<QWidget*>{gbZoom, gbImageSelect, gbFunction, sbExit}) column->addWidget(top);
    for (QWidget* panel : panels) column->addWidget(panel);
    // The stretch takes up what the hidden panels leave free, which keeps the colours in the image
    // and the finish buttons at the foot of the column.
    column->addStretch(1);
    column->addWidget(ColorInImagePanel);
    column->addSpacing(10);
    column->addWidget(finishButtonPanel);
    return column;
}

void TNewGroupingForm::BuildFunctionBox()
{
    gbFunction = new QGroupBox(T(4, "Function"), this);
    gbFunction->setObjectName(QStringLiteral("gbFunction"));
    auto* grid = new QGridLayout(gbFunction);
    grid->setContentsMargins(3, 2, 3, 2);
    grid->setSpacing(2);
    blurButton = FunctionButton(gbFunction, "blurButton", T(41, "Blur and outline"));
    sbInitGrouping = FunctionButton(gbFunction, "sbInitGrouping", T(5, "Grouping"));
    workAreaBitBtn = FunctionButton(gbFunction, "workAreaBitBtn", T(8, "Work area"));
    colorChangeBtn = FunctionButton(gbFunction, "colorChangeBtn", T(24, "Color change"));
    fileteringButton = FunctionButton(gbFunction, "fileteringButton", T(32, "Filter"));
    sbInitHalftone = FunctionButton(gbFunction, "sbInitHalftone", T(35, "Halftone"));
    UndoBtn = FunctionButton(gbFunction, "UndoBtn", T(42, "Undo"));
    RedoBtn = FunctionButton(gbFunction, "RedoBtn", T(43, "Redo"));
    QToolButton* order[8] = {blurButton, sbInitGrouping, workAreaBitBtn, colorChangeBtn,
                             fileteringButton, sbInitHalftone, UndoBtn, RedoBtn};
    // Fills the grid row by row: index 5, the halftone button, lands in row 2, column 1.
    for (int i = 0; i < 8; ++i) grid->addWidget(order[i], i / 2, i % 2);
    // The buttons show the highlighted function; a click is a command, not a toggle.
    const auto command = [this](QToolButton* b, void (TNewGroupingForm::*handler)()) {
        connect(b, &QToolButton::clicked, this, [this, handler] {
            (this->*handler)();
            ShowFunctionHighlight();
        });
    };
    command(blurButton, &TNewGroupingForm::blurButtonClick);
    command(sbInitGrouping, &TNewGroupingForm::sbInitGroupingClick);
    command(workAreaBitBtn, &TNewGroupingForm::workAreaBitBtnClick);
    command(colorChangeBtn, &TNewGroupingForm::colorChangeBtnClick);
    command(fileteringButton, &TNewGroupingForm::fileteringButtonClick);
    command(sbInitHalftone, &TNewGroupingForm::sbInitHalftoneClick);
    command(UndoBtn, &TNewGroupingForm::UndoBtnClick);
    command(RedoBtn, &TNewGroupingForm::RedoBtnClick);
    // Blur and grouping stay enabled as the two ways to begin. For Undo and Redo the enabled state
    // is also what ExecuteHotKey asks, so it governs the hot keys as well as the mouse.
    for (QToolButton* b : {workAreaBitBtn, colorChangeBtn, fileteringButton, sbInitHalftone, UndoBtn, RedoBtn})
        b->setEnabled(false);
}

// --- start and end ---

void TNewGroupingForm::InitForm()
{
    LOG_SCOPE("");
    {
        TWaitCursor wait;
        // On failure the form stays unshown, with Ready and InitCount as they were and no other
        // window hidden.
        if (!initBitmaps()) return;
        ++Workshop.InitCount;
        Workshop.Ready = true;
        Workshop.Panning = false;
        // Three cases: a window with a parent is fitted to the work room, a form without a parent
        // gets a fixed size, and a form embedded as a child keeps the size its parent gives it.
        if (isWindow() && parentWidget())
            PlaceOverTheWork();
        else if (!parentWidget())
            resize(1000, 700);
        initFunctionMenu();
        LoadBackupLists();
    }
    show();
    raise();
    // Comes after placing and showing, since the test for covering compares global positions and
    // needs the final one.
    HideCoveringWindows();
    setFocus();
    FormResize();
    updateImage();
    RepaintImage();
}

void TNewGroupingForm::PlaceOverTheWork()
{
    // As large as the work left of the tool windows: beside the designs where
    // that much room stands clear, else over them.
    resize(WorkLeftOfWindows(WorkRoomFor(*this)).size() - FrameMarginsOf(*this));
    stylewindows::PlaceBesideOrOverTheWork(*this);
}

void TNewGroupingForm::HideCoveringWindows()
{
    QWidget* main = parentWidget();
    if (!main) return;
    const QRect workshop(mapToGlobal(QPoint(0, 0)), size());
    // Windows already hidden are passed over, so ShowCoveredWindows does not bring up one the user
    // had closed. For the same reason a second call adds no window twice.
    for (QWidget* window : main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The tool palette owns the workshop, which is sized to stand beside it.
        if (window == this || !window->isWindow() || !window->isVisible() ||
            window->objectName() == QLatin1String("MainMenuForm") || !window->frameGeometry().intersects(workshop))
            continue;
        // Held by QPointer, which turns null if the window is destroyed while the workshop is
        // open.
        covered_.emplace_back(window);
        window->hide();
    }
}

void TNewGroupingForm::ShowCoveredWindows()
{
    for (const QPointer<QWidget>& window : covered_)
        if (window) window->show();
    // Emptying the list makes a repeated call harmless: both ExitForm and the destructor come
    // here.
    covered_.clear();
}

// Asks at most once per confirmation: after OK, or after a successful Finish, the flag answers for
// the user. Closing the window thus asks in closeEvent, and a later ExitForm passes without a
// second dialog.
bool TNewGroupingForm::FormCloseQuery()
{
    if (Workshop.CloseConfirmed) return true;
    if (platform::MessageDlgKeeping(T(66, "Leave the grouping workshop without a result?"), platform::mtInformation,
                                    platform::mbOKCancel) != platform::mrOk)
        return false;
    Workshop.CloseConfirmed = true;
    return true;
}

// Returns false with nothing changed when the user chooses to stay. Otherwise the order matters:
// the lists are saved before ClearColourLists empties them. With ask false the question is
// skipped.
bool TNewGroupingForm::ExitForm(bool ask)
{
    LOG_SCOPE("");
    if (ask && !FormCloseQuery()) return false;
    SaveBackupLists();
    ClearColourLists();
    deleteBitmaps();
    Workshop.DrawState = 0;
    ShowCoveredWindows();
    return true;
}

void TNewGroupingForm::ResetInitForm()
{
    Workshop.ResetState();
    UndoBtn->setEnabled(false);
    RedoBtn->setEnabled(false);
    sbHorz->setValue(0);
    sbVert->setValue(0);
}

// Puts no question itself; that is left to ExitForm, which asks as long as CloseConfirmed is not
// set.
void TNewGroupingForm::BtnCancelClick() { PostExitMessage(); }

void TNewGroupingForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    PostExitMessage();
}

// --- layout ---

void TNewGroupingForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TNewGroupingForm::FormResize()
{
    // The layout has placed the view: its scroll ranges and the status
    // bar's progress follow the new size.
    if (Progress) Progress->Resize();
    updateImage();
}

// --- keys ---

void TNewGroupingForm::keyPressEvent(QKeyEvent* event)
{
    // Qt's letter key codes equal the capital letters' character codes, so the value can be
    // compared with 'S' or 'X' further on. Every letter is accepted here, even those without a
    // meaning, and other keys go to the base class.
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        iMainImageKeyDown(key, event->modifiers());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TNewGroupingForm::wheelEvent(QWheelEvent* event)
{
    // A purely horizontal turn has a y delta of 0 and does nothing, yet the event is still
    // accepted so that it does not travel on to the parent.
    if (event->angleDelta().y() != 0) NewGroupingFormMouseWheel(event->modifiers(), event->angleDelta().y());
    event->accept();
}

void TNewGroupingForm::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const int k = key;
    // Zeroing the key tells the caller it has been used, so the letter is kept in k for the call
    // below. S and L are taken even without Shift, when they do nothing.
    if (k == 'S' || k == 'L' || k == 'X' || k == 'Z' || k == 'C') key = 0;
    iMainImageKeyDown(k, shift);
}

void TNewGroupingForm::iMainImageKeyDown(int key, Qt::KeyboardModifiers shift)
{
    const bool shiftHeld = shift & Qt::ShiftModifier;
    if (key == 'S') {
        if (shiftHeld) SaveGroupingFile();
    } else if (key == 'L') {
        if (shiftHeld) LoadGroupingFile();
    } else if (key == 'X') {
        Image->OnPaintLocate = nullptr;
        Workshop.PointerOutside = true;
        // An open lasso is closed when it has at least three points; with two there is no area to
        // enclose, and the points are left as they are.
        if (Workshop.AreaItem == 1 && Workshop.PointList.size() > 2) IrregularClose();
        RepaintImage();
    } else if (key == 'Z') {
        Workshop.AxisSnap = 1;
    } else if (key == 'C') {
        cancelButtonClick();
    }
}

void TNewGroupingForm::ExecuteHotKey(const QString& command)
{
    if (command == QLatin1String("ZoomIn") || command == QLatin1String("ZoomOut")) {
        const int next = ZoomNeighbour(Image->GetZoomIn(), Image->GetZoomOut(), command == QLatin1String("ZoomIn"));
        // A neighbour of 0 means there is no further step in that direction, and the zoom stays as
        // it is.
        if (next != 0) RatioZoom(next);
    } else if (command == QLatin1String("Undo")) {
        if (UndoBtn->isEnabled()) UndoBtnClick();
    } else if (command == QLatin1String("Redo")) {
        if (RedoBtn->isEnabled()) RedoBtnClick();
    }
    ShowFunctionHighlight();
}

// --- finishing ---

void TNewGroupingForm::BtnFinish256Click() { Finish(8); }

void TNewGroupingForm::BtnFinishClick()
{
    // This check belongs to the full-colour finish; the 256-colour one goes straight to Finish.
    // CloseConfirmed is not set on this path, so leaving still asks.
    if (!checkColorInImage()) {
        // Nothing to make: the workshop ends as after Cancel.
        PostExitMessage();
        return;
    }
    Finish(24);
}

void TNewGroupingForm::Finish(int bitsPerPixel)
{
    LOG_SCOPE("");
    TUnionBitmap* work = Workshop.WorkBitmap.get();
    if (!work) return;
    // While a preview is shown the work bitmap holds the preview's pixels, so the backup is copied
    // back before anything is taken from it. This stays done even if a later step fails, and the
    // cleared flag keeps it from being repeated.
    if (Workshop.PreviewShown && Workshop.BackupBitmap) {
        work->CopyTiles(*Workshop.BackupBitmap);
        Workshop.PreviewShown = false;
    }
    TCanvasInfor canvas;
    // The active design's canvas serves as the pattern and just its size is replaced, by that of
    // the work bitmap. Without an active design the default canvas is used.
    if (TMainImageForm* active = Active()) canvas = active->CanvasInfor;
    canvas.SizeType = cstUser;
    canvas.Width = work->Width;
    canvas.Height = work->Height;
    TWaitCursor wait;
    // The picture handed to the new window: the 256-colour one at most 250
    // colours in entries 2 up, as a full-colour picture opened at 256 colours.
    TUnionBitmap picture;
    TPalette colours;
    std::uint16_t used = 0;
    // Works on a separate 24-bit copy, so reducing the colours below leaves the work bitmap in
    // full colour and the workshop usable if the finish fails.
    bool made = picture.Create(work->Width, work->Height, 24, nullptr) && picture.CopyTiles(*work);
    if (made && bitsPerPixel == 8) {
        platform::RGBQUAD table[256];
        // With 250 colours starting at entry 2, the last one used is entry 251.
        made = picture.ChangeBitsPerPixel(8, 2, nullptr, 250);
        if (made) TakeBitmapColors(picture, colours, table, true);
        made = made && FindUsedColor(picture, colours, true);
        // One less than the palette's count, but at least 1: a count of 12 gives 11, and counts of
        // 0 and 1 both give 1. The cast to int lets 0 become -1 instead of wrapping. For full
        // colour, used stays 0.
        used = made ? std::uint16_t(std::max(1, int(colours.GetUseColor()) - 1)) : 0;
    }
    if (!made) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TNewGroupingForm::Finish", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    std::uint32_t code = 0;
    // canvas and picture are locals that end with this method, so the new window must not hold on
    // to their addresses after it is made.
    TMainImageForm* document =
        TMainImageForm::Create([&](TMainImageForm& w) { return w.InitFormImage(&canvas, &picture, used); }, &code);
    if (!document) {
        // What the window's making told is not told again.
        if (code != DESIGN_FAILURE_TOLD) {
            WriteExceptionLog(code, __FILE__, "TNewGroupingForm::Finish", __LINE__);
            ShowErrorMessage(code);
        }
        return;
    }
    document->Bitmap()->MarkAllModified();
    // Set once the document exists, so leaving after a successful finish asks nothing. The failing
    // paths return earlier, which keeps the workshop open and the question in force.
    Workshop.CloseConfirmed = true;
    PostExitMessage();
}

// --- descriptor ---

TToolDescriptor NewGroupingTool()
{
    TToolDescriptor tool;
    tool.number = toolGroupingWorkshop;
    tool.name = "Grouping";
    tool.button = "sbGrouping";
    tool.windowClass = "TNewGroupingForm";
    tool.init = TToolInit::AfterShow;
    tool.shownFlag = sfGrouping;
    tool.mainMenusOff = true;
    // The grouping button, its key and the pop-up's Grouping start this
    // workshop on a full-colour design, so they stay enabled there as they
    // are on a 256-colour one (the mirror reflection still takes them away).
    tool.enabled = [](const TPaletteItemContext& c) {
        return !c.ReflectionShown && (c.BitsPerPixel == 8 || c.BitsPerPixel == 24);
    };
    // Made without an owner: fitting to the work room and hiding covering windows take place if
    // the form has been given a parent by the time InitForm runs.
    tool.maker = [] { return std::make_unique<TNewGroupingForm>(); };
    return tool;
}
