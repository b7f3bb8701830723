// The grouping workshop window: construction and layout, its start and end,
// the keys and hot keys it answers, the two finishes into a new document,
// and its descriptor (tool 6).
#include "tools/grouping/NewGroupingForm.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "image/window/core/LoadedColours.h"
#include "platform/MessagePresenter.h"
#include "shell/core/ToolDescriptor.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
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

TNewGroupingForm* NewGroupingForm = nullptr;

namespace {

constexpr int kColumnWidth = 236;
// The new document window could not be made.
constexpr std::uint32_t ERR_WINDOW_CREATE = 0x40000200;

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
    const auto rgb = [](std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); };
    p.fillRect(rect(), rgb(brush_));
    p.setPen(rgb(pen_));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(this, event->button(), event->modifiers(), int(event->position().x()), int(event->position().y()));
}

// --- construction ---

TNewGroupingForm::TNewGroupingForm(QWidget* owner) : QWidget(owner)
{
    LOG_SCOPE("");
    setObjectName(QStringLiteral("NewGroupingForm"));
    LoadLayerSection(strings_, "NewGrouping");
    setWindowTitle(QStringLiteral("Grouping"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    progressSink_ = std::make_unique<TStatusSink>(TStatusSink::kProgressOnly, &Progress);
    BuildWindow();
    Workshop.Functions = FunctionMenu();
    move(0, 0);
    NewGroupingForm = this;
}

TNewGroupingForm::~TNewGroupingForm()
{
    // FormDestroy: the images and the history go before the controls that show them.
    if (Image) Image->setCurrentBitmap(nullptr);
    Workshop.DeleteBitmaps();
    ShowCoveredWindows();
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
    connect(sbHorz, &QScrollBar::valueChanged, this, [this] { sbHorzScroll(); });
    connect(sbVert, &QScrollBar::valueChanged, this, [this] { sbVertScroll(); });

    Image->OnMouseDown = [this](QObject*, TMouseButton b, TShiftState s, int x, int y) { ImageMouseDown(int(b), s, x, y); };
    Image->OnMouseMove = [this](QObject*, TShiftState s, int x, int y) { ImageMouseMove(s, x, y); };
    Image->OnMouseUp = [this](QObject*, TMouseButton b, TShiftState s, int x, int y) { ImageMouseUp(int(b), s, x, y); };
    Image->OnMouseLeave = [this](QObject*) { ImageMouseLeave(); };
    Image->OnPositionChange = [this](QObject*) { ImagePositionChange(); };
    Image->OnPaintCursor = [this](QObject*, HDC dc, int x, int y) { ImagePaintCursor(dc, x, y); };
    Image->OnPaintDirectly = [this](HDC dc, int, int, int, int) { PaintDirectly(dc); };

    BuildRightColumn();

    gbStatusBar = new QStatusBar(this);
    gbStatusBar->setObjectName(QStringLiteral("gbStatusBar"));
    gbStatusBar->setSizeGripEnabled(false);
    CreateStatusPanels(gbStatusBar, {140, 90, 90, 130, 400, 200});
    for (int panel : {1, 2, 3, 5})
        if (QLabel* label = StatusPanel(gbStatusBar, panel)) label->setAlignment(Qt::AlignCenter);

    Rgn = new QTimer(this);
    Rgn->setInterval(500);
    connect(Rgn, &QTimer::timeout, this, [this] { RgnTimer(); });
    Rgn->start();
    Timer1000 = new QTimer(this);
    Timer1000->setInterval(1000);
    connect(Timer1000, &QTimer::timeout, this, [this] { Timer1000Timer(); });
    Timer1000->start();
}

void TNewGroupingForm::BuildRightColumn()
{
    gbZoom = new QGroupBox(T(0, "Zoom"), this);
    gbZoom->setObjectName(QStringLiteral("gbZoom"));
    gbZoom->setFixedSize(kColumnWidth, 56);
    auto* zoomRow = new QHBoxLayout(gbZoom);
    zoomRow->setContentsMargins(4, 2, 4, 2);
    ZoomEdit = new QLineEdit(QStringLiteral("1"), gbZoom);
    ZoomEdit->setObjectName(QStringLiteral("ZoomEdit"));
    ZoomEdit->setFixedWidth(40);
    ZoomEdit->setReadOnly(true);
    ZoomTrackBar = new QSlider(Qt::Horizontal, gbZoom);
    ZoomTrackBar->setObjectName(QStringLiteral("ZoomTrackBar"));
    ZoomTrackBar->setRange(0, kZoomSteps - 1);
    ZoomTrackBar->setValue(kZoomOnePosition);
    ZoomTrackBar->setTickPosition(QSlider::TicksBelow);
    zoomRow->addWidget(ZoomEdit);
    zoomRow->addWidget(ZoomTrackBar);
    connect(ZoomTrackBar, &QSlider::valueChanged, this, [this] { ZoomTrackBarChange(); });

    gbImageSelect = new QGroupBox(T(1, "Image"), this);
    gbImageSelect->setObjectName(QStringLiteral("gbImageSelect"));
    gbImageSelect->setFixedSize(kColumnWidth, 46);
    auto* choice = new QHBoxLayout(gbImageSelect);
    choice->setContentsMargins(4, 2, 4, 2);
    RadioImage = new QRadioButton(T(2, "Image"), gbImageSelect);
    RadioImage->setObjectName(QStringLiteral("RadioImage"));
    RadioImage->setChecked(true);
    RadioOriginal = new QRadioButton(T(3, "Original"), gbImageSelect);
    RadioOriginal->setObjectName(QStringLiteral("RadioOriginal"));
    choice->addWidget(RadioImage);
    choice->addWidget(RadioOriginal);
    connect(RadioImage, &QRadioButton::clicked, this, [this] { RadioImageClick(); });
    connect(RadioOriginal, &QRadioButton::clicked, this, [this] { RadioOriginalClick(); });

    BuildFunctionBox();

    sbExit = new QPushButton(this);
    sbExit->setObjectName(QStringLiteral("sbExit"));
    sbExit->setFlat(true);
    sbExit->setFixedSize(kColumnWidth, 9);
    sbExit->setStyleSheet(QStringLiteral("background: palette(mid); border: none;"));
    sbExit->hide();
    connect(sbExit, &QPushButton::clicked, this, [this] { sbExitClick(); });

    BuildColorChangePanel();
    BuildWorkAreaPanel();
    BuildFilterPanel();
    BuildGroupingPanels();
    BuildGroupingFrames();
    BuildColorInImagePanel();
    for (QWidget* panel : {static_cast<QWidget*>(ColorChangeControl), filterPanel, WorkAreaPanel, pnGrouping, pnHalftone,
                           pnHalftonePalette, ColorInImagePanel})
        panel->hide();

    finishButtonPanel = new QWidget(this);
    finishButtonPanel->setObjectName(QStringLiteral("finishButtonPanel"));
    finishButtonPanel->setFixedSize(kColumnWidth, 62);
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
}

void TNewGroupingForm::BuildFunctionBox()
{
    gbFunction = new QGroupBox(T(4, "Function"), this);
    gbFunction->setObjectName(QStringLiteral("gbFunction"));
    gbFunction->setFixedWidth(kColumnWidth);
    auto* grid = new QGridLayout(gbFunction);
    grid->setContentsMargins(3, 2, 3, 2);
    grid->setSpacing(2);
    blurButton = FunctionButton(gbFunction, "blurButton", T(41, "Blur and outline"));
    sbInitGrouping = FunctionButton(gbFunction, "sbInitGrouping", T(5, "Grouping"));
    workAreaBitBtn = FunctionButton(gbFunction, "workAreaBitBtn", T(8, "Work area"));
    colorChangeBtn = FunctionButton(gbFunction, "colorChangeBtn", T(24, "Colour change"));
    fileteringButton = FunctionButton(gbFunction, "fileteringButton", T(32, "Filter"));
    sbInitHalftone = FunctionButton(gbFunction, "sbInitHalftone", T(35, "Halftone"));
    UndoBtn = FunctionButton(gbFunction, "UndoBtn", T(42, "Undo"));
    RedoBtn = FunctionButton(gbFunction, "RedoBtn", T(43, "Redo"));
    QToolButton* order[8] = {blurButton, sbInitGrouping, workAreaBitBtn, colorChangeBtn,
                             fileteringButton, sbInitHalftone, UndoBtn, RedoBtn};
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
    for (QToolButton* b : {workAreaBitBtn, colorChangeBtn, fileteringButton, sbInitHalftone, UndoBtn, RedoBtn})
        b->setEnabled(false);
}

// --- start and end ---

void TNewGroupingForm::InitForm()
{
    LOG_SCOPE("");
    {
        TWaitCursor wait;
        if (!initBitmaps()) return;
        ++Workshop.InitCount;
        Workshop.Ready = true;
        Workshop.Panning = false;
        QWidget* parent = parentWidget();
        if (auto* main = qobject_cast<QMainWindow*>(parent)) {
            const QRect client = main->centralWidget() ? main->centralWidget()->geometry() : main->rect();
            const QWidget* palette = main->findChild<QWidget*>(QStringLiteral("MainMenuForm"), Qt::FindDirectChildrenOnly);
            const int paletteWidth = palette ? palette->width() : 0;
            setGeometry(client.left(), client.top(), std::max(400, client.width() - paletteWidth - 3),
                        std::max(300, client.height() - 45));
        } else if (!parent) {
            resize(1000, 700);
        }
        initFunctionMenu();
        LoadBackupLists();
    }
    show();
    raise();
    HideCoveringWindows();
    setFocus();
    FormResize();
    updateImage();
    RepaintImage();
}

void TNewGroupingForm::HideCoveringWindows()
{
    QWidget* main = parentWidget();
    if (!main) return;
    const QRect workshop(mapToGlobal(QPoint(0, 0)), size());
    for (QWidget* window : main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The tool palette owns the workshop, which is sized to stand beside it.
        if (window == this || !window->isWindow() || !window->isVisible() ||
            window->objectName() == QLatin1String("MainMenuForm") || !window->frameGeometry().intersects(workshop))
            continue;
        covered_.emplace_back(window);
        window->hide();
    }
}

void TNewGroupingForm::ShowCoveredWindows()
{
    for (const QPointer<QWidget>& window : covered_)
        if (window) window->show();
    covered_.clear();
}

bool TNewGroupingForm::FormCloseQuery()
{
    if (Workshop.CloseConfirmed) return true;
    if (platform::MessageDlg(T(66, "Leave the grouping workshop without a result?"), platform::mtInformation,
                             platform::mbOKCancel) != platform::mrOk)
        return false;
    Workshop.CloseConfirmed = true;
    return true;
}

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
    if (!gbZoom) return;
    const int left = width() - gbZoom->width();
    gbZoom->move(left, 20);
    gbImageSelect->move(left, gbZoom->geometry().bottom() + 1);
    gbFunction->move(left, gbImageSelect->geometry().bottom() + 1);
    sbExit->move(left, gbFunction->geometry().bottom() + 1);
    const int under = sbExit->geometry().bottom() + 1;
    for (QWidget* panel : {static_cast<QWidget*>(ColorChangeControl), filterPanel, WorkAreaPanel}) panel->move(left, under);
    for (QWidget* panel : {pnHalftonePalette, pnGrouping, pnHalftone}) panel->move(left, under);
    if (pnHalftonePalette->isVisible()) pnHalftonePalette->move(left, pnHalftone->geometry().bottom() + 1);
    const int imageHeight = std::max(0, height() - sbHorz->sizeHint().height() - gbStatusBar->height());
    const int imageWidth = std::max(0, left - sbVert->sizeHint().width());
    pnImage->setGeometry(0, 0, imageWidth, imageHeight);
    Image->setGeometry(0, 0, imageWidth, imageHeight);
    finishButtonPanel->move(left, imageHeight - finishButtonPanel->height());
    ColorInImagePanel->move(left, finishButtonPanel->y() - ColorInImagePanel->height() - 10);
    gbStatusBar->setGeometry(0, height() - gbStatusBar->height(), width(), gbStatusBar->height());
    sbVert->setGeometry(imageWidth, 0, sbVert->sizeHint().width(), imageHeight);
    sbHorz->setGeometry(0, imageHeight, imageWidth, sbHorz->sizeHint().height());
    if (Progress) Progress->Resize();
    updateImage();
}

// --- keys ---

void TNewGroupingForm::keyPressEvent(QKeyEvent* event)
{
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
    if (event->angleDelta().y() != 0) NewGroupingFormMouseWheel(event->modifiers(), event->angleDelta().y());
    event->accept();
}

void TNewGroupingForm::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const int k = key;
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
    if (Workshop.PreviewShown && Workshop.BackupBitmap) {
        work->CopyTiles(*Workshop.BackupBitmap);
        Workshop.PreviewShown = false;
    }
    TCanvasInfor canvas;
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
    bool made = picture.Create(work->Width, work->Height, 24, nullptr) && picture.CopyTiles(*work);
    if (made && bitsPerPixel == 8) {
        platform::RGBQUAD table[256];
        made = picture.ChangeBitsPerPixel(8, 2, nullptr, 250);
        if (made) TakeBitmapColors(picture, colours, table, true);
        made = made && FindUsedColor(picture, colours, true);
        used = made ? std::uint16_t(std::max(1, int(colours.GetUseColor()) - 1)) : 0;
    }
    if (!made) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TNewGroupingForm::Finish", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    std::uint32_t code = 0;
    TMainImageForm* document = TMainImageForm::Create([&](TMainImageForm& w) {
        code = w.InitFormImage(&canvas, &picture, used);
        return code;
    });
    if (!document) {
        if (code == 0) code = ERR_WINDOW_CREATE;
        WriteExceptionLog(code, __FILE__, "TNewGroupingForm::Finish", __LINE__);
        ShowErrorMessage(code);
        return;
    }
    document->Bitmap()->MarkAllModified();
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
    // The grouping button starts this workshop on a full-colour design, so it
    // stays enabled there as it is on a 256-colour one (the mirror reflection
    // still takes it away).
    tool.enabled = [](const TPaletteItemContext& c) {
        return !c.ReflectionShown && (c.BitsPerPixel == 8 || c.BitsPerPixel == 24);
    };
    tool.maker = [] { return std::make_unique<TNewGroupingForm>(); };
    return tool;
}
