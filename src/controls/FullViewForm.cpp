/*
 * Builds the navigator window and keeps its reduced picture, its view frame and the active design
 * window in step. FitToPanel chooses ZoomInMode and Factor, ComputeViewSize turns the window's
 * visible part into ViewSize at that scale, and UpdateViewRect places the frame from both, so they
 * have to run in that order. The frame is drawn by inversion: drawing it twice at the same place
 * removes it, and ViewRectShown records whether it is on. Mouse drags go the other way, from a
 * navigator point through MoveViewRect to the control's SetPosition. The zoom slider and the grid
 * dialog reach the design window through ActiveNavigatorHost, which is looked up anew on each use
 * and may be null.
 */
#include "controls/FullViewForm.h"
#include "foundation/KeyFocus.h"

#include "controls/NavigatorHost.h"
#include "controls/SvLayerImage.h"
#include "controls/SvStretchImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/Fonts.h"
#include "foundation/NumEdit.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StatusSettings.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "platform/Registry.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// Set back to null by the destructor if it still points to the form being destroyed.
TFullViewForm* FullViewForm = nullptr;

namespace {

QToolButton* MakeButton(QWidget* parent, const char* name, const char* text, bool checkable) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QString::fromUtf8(text));
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    return button;
}

// Shows "1" until ApplyGrid writes the real gap with two decimals.
QLabel* MakeReadOut(QWidget* parent, const char* name) {
    auto* label = new QLabel(QStringLiteral("1"), parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

// An empty entry counts as missing, so an incomplete language section still gives readable
// captions.
QString Text(const TStringTable& table, int index, const char* fallback) {
    const QString s = table.GetString(index);
    return s.isEmpty() ? QString::fromUtf8(fallback) : s;
}

// What the navigator shows of a layer image control: its canvas, the
// design or, while the mirror drawing is on, the mirror's canvas.
QSize NavigatedCanvas(const TSvLayerImage* img) {
    // A default QSize is -1 by -1 and so counts as empty, which is the test FormResize makes
    // before fitting anything.
    if (!img || !img->CurrentBitmap) return QSize();
    return QSize(img->GetCanvasWidth(), img->GetCanvasHeight());
}

// The full-view painter of a layer image control, harmless once the control is gone.
TFullViewPaintEvent FullViewPainter(TSvLayerImage* img) {
    // The painter is stored in Image and can outlast the control, so it holds a QPointer, which
    // turns null when the control is destroyed, and tests it at each call.
    QPointer<TSvLayerImage> target(img);
    return [target](HDC dc, int zoomIn, int zoomOut) {
        if (target)
            target->FullViewPaint(dc, zoomIn, zoomOut);
    };
}

} // namespace

// The widgets get their starting values before their change signals are connected, so no handler
// runs on a half-built form. FormCreate then loads the settings, and the captions are replaced
// from the language table last.
TFullViewForm::TFullViewForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("FullViewForm"));
    setProperty(kClosesOnEscapeProperty, true);
    setWindowTitle(QStringLiteral("Full View"));

    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFrameShape(QFrame::Panel);
    Panel->setFrameShadow(QFrame::Sunken);
    Panel->setLineWidth(2);
    Panel->setMinimumSize(100, 137);
    Image = new TSvStretchImage(Panel);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFixedSize(88, 101);  // until a design's picture sets it
    // The picture keeps to the panel's left, at its top or its bottom as the design's rows run.
    auto* inPanel = new QVBoxLayout(Panel);
    // Frame and margin together make 4 pixels on each side: with a frame width of 2 the margin is
    // 2. The fitting code subtracts the same 8 pixels from the panel's width and height, so the
    // two have to change together.
    inPanel->setContentsMargins(4 - Panel->frameWidth(), 4 - Panel->frameWidth(), 4 - Panel->frameWidth(),
                                4 - Panel->frameWidth());
    inPanel->addWidget(Image, 0, Qt::AlignLeft | Qt::AlignTop);
    // The panel's own resize, seen in eventFilter, is what refits the picture.
    Panel->installEventFilter(this);

    sbGrid = MakeButton(this, "sbGrid", "#", false);
    sbGrid->installEventFilter(this);
    stGridX = MakeReadOut(this, "stGridX");
    stGridY = MakeReadOut(this, "stGridY");
    LabelZoom = new QLabel(QStringLiteral("Zoom"), this);
    LabelZoom->setObjectName(QStringLiteral("LabelZoom"));
    TrackBar = new QSlider(Qt::Horizontal, this);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    // The slider's value is an index into the zoom steps; TrackBarChange hands it to ZoomStepAt as
    // it is.
    TrackBar->setRange(0, kZoomStepCount - 1);
    TrackBar->setPageStep(1);
    TrackBar->setValue(8);

    RulerPopupMenu = new QMenu(this);
    itemOBLIQUE = RulerPopupMenu->addAction(QStringLiteral("Oblique"));
    itemHORIZONTAL = RulerPopupMenu->addAction(QStringLiteral("Horizontal"));
    itemVERTICAL = RulerPopupMenu->addAction(QStringLiteral("Vertical"));
    itemROff = RulerPopupMenu->addAction(QStringLiteral("Off"));
    // Each item carries its number within its own menu. "Off" is 3 in the ruler menu but 2 in the
    // angle menu, so a number means nothing without its menu.
    itemOBLIQUE->setData(0);
    itemHORIZONTAL->setData(1);
    itemVERTICAL->setData(2);
    itemROff->setData(3);
    AnglePopupMenu = new QMenu(this);
    itemANGLEVIEW = AnglePopupMenu->addAction(QStringLiteral("On"));
    itemANGLEROTATE = AnglePopupMenu->addAction(QStringLiteral("Rotate"));
    itemAOff = AnglePopupMenu->addAction(QStringLiteral("Off"));
    itemANGLEVIEW->setData(0);
    itemANGLEROTATE->setData(1);
    itemAOff->setData(2);
    rzmenuBtnRuler = MakeButton(this, "rzmenuBtnRuler", "Ruler", true);
    rzmenuBtnRuler->setMenu(RulerPopupMenu);
    rzmenuBtnRuler->setPopupMode(QToolButton::MenuButtonPopup);
    rzmenuBtnAngle = MakeButton(this, "rzmenuBtnAngle", "Angle", true);
    rzmenuBtnAngle->setMenu(AnglePopupMenu);
    rzmenuBtnAngle->setPopupMode(QToolButton::MenuButtonPopup);

    sbSOff = MakeButton(this, "sbSOff", "Off", true);
    sbSNormal = MakeButton(this, "sbSNormal", "N", true);
    sbSGauze = MakeButton(this, "sbSGauze", "G", true);
    sbSOverlap = MakeButton(this, "sbSOverlap", "O", true);
    // A button group is exclusive by default, so one overlap button stays down at a time. The tags
    // run from 10 to 13 in the order of the list, so reordering the list renumbers the buttons.
    auto* superGroup = new QButtonGroup(this);
    int tag = 10;
    for (QToolButton* b : {sbSOff, sbSNormal, sbSGauze, sbSOverlap}) {
        b->setProperty("tag", tag++);
        superGroup->addButton(b);
        connect(b, &QToolButton::clicked, this, [this, b] { sbSOffClick(b); });
    }
    // Setting the check from code does not emit clicked, so sbSOffClick does not run here.
    sbSOff->setChecked(true);
    tbOverlap = new QSlider(Qt::Horizontal, this);
    tbOverlap->setObjectName(QStringLiteral("tbOverlap"));
    tbOverlap->setRange(0, 100);
    tbOverlap->setValue(42);
    tbOverlap->setVisible(false);
    tbOverlap->setEnabled(false);
    eOverlap = new TNumEdit(this);
    eOverlap->setObjectName(QStringLiteral("eOverlap"));
    eOverlap->SetAllowBlank(true);
    eOverlap->SetValue(50);
    eOverlap->setAlignment(Qt::AlignCenter);
    eOverlap->setVisible(false);
    eOverlap->setEnabled(false);
    eOverlap->installEventFilter(this);

    auto* gaps = new QHBoxLayout;
    gaps->addWidget(sbGrid);
    gaps->addWidget(stGridX);
    gaps->addWidget(stGridY);
    auto* measure = new QHBoxLayout;
    measure->addWidget(rzmenuBtnRuler);
    measure->addWidget(rzmenuBtnAngle);
    auto* super = new QHBoxLayout;
    for (QToolButton* b : {sbSOff, sbSNormal, sbSGauze, sbSOverlap})
        super->addWidget(b);
    auto* overlap = new QHBoxLayout;
    overlap->addWidget(tbOverlap);
    overlap->addWidget(eOverlap);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(LabelZoom);
    right->addWidget(TrackBar);
    right->addLayout(gaps);
    right->addLayout(measure);
    right->addLayout(super);
    right->addLayout(overlap);
    right->addStretch();
    auto* all = new QHBoxLayout(this);
    all->setContentsMargins(0, 0, 2, 0);
    all->addWidget(Panel, 1);
    all->addLayout(right);

    connect(TrackBar, &QSlider::valueChanged, this, &TFullViewForm::TrackBarChange);
    connect(sbGrid, &QToolButton::clicked, this, &TFullViewForm::sbGridClick);
    connect(Image, &TSvStretchImage::MouseDown, this, &TFullViewForm::ImageMouseDown);
    connect(Image, &TSvStretchImage::MouseMove, this, &TFullViewForm::ImageMouseMove);
    connect(Image, &TSvStretchImage::MouseUp, this, &TFullViewForm::ImageMouseUp);
    Image->OnPaintEnd = [this](TSvStretchImage*) { ImagePaintEnd(); };
    connect(RulerPopupMenu, &QMenu::triggered, this, &TFullViewForm::itemOBLIQUEClick);
    connect(AnglePopupMenu, &QMenu::triggered, this, &TFullViewForm::itemANGLEVIEWClick);
    connect(rzmenuBtnRuler, &QToolButton::pressed, this, &TFullViewForm::rzmenuBtnRulerMouseDown);
    connect(rzmenuBtnAngle, &QToolButton::pressed, this, &TFullViewForm::rzmenuBtnAngleMouseDown);
    connect(rzmenuBtnRuler, &QToolButton::clicked, this, &TFullViewForm::rzmenuBtnRulerClick);
    connect(rzmenuBtnAngle, &QToolButton::clicked, this, &TFullViewForm::rzmenuBtnAngleClick);
    connect(tbOverlap, &QSlider::valueChanged, this, &TFullViewForm::tbOverlapChange);
    // The edit takes its value from a typed key only after the key's own
    // edit signal: read it once the key is done, or typing "50" would apply
    // 5 and write it back over the edit.
    connect(eOverlap, &QLineEdit::textEdited, this, &TFullViewForm::eOverlapChange, Qt::QueuedConnection);

    RunGridDialog = [](TGridForm& form) { return form.exec(); };
    OpenMovie = [](const QString& movie) { return QDesktopServices::openUrl(QUrl::fromLocalFile(movie)); };

    FormCreate();

    // The captions given to the widgets above are only placeholders; from here each one comes from
    // the form's own table or the common one, with the English text as fallback.
    StringTable.LoadSection(BinProductDir, LanguageName, QStringLiteral("FullView"));
    UpdateFont();
    const TStringTable& common = CommonStrings();
    setWindowTitle(Text(StringTable, 0, "Full View"));
    LabelZoom->setText(Text(common, 6, "Zoom"));
    itemOBLIQUE->setText(Text(StringTable, 9, "Oblique"));
    itemHORIZONTAL->setText(Text(common, 4, "Horizontal"));
    itemVERTICAL->setText(Text(common, 5, "Vertical"));
    itemROff->setText(Text(StringTable, 3, "Off"));
    itemAOff->setText(Text(StringTable, 3, "Off"));
    itemANGLEVIEW->setText(Text(StringTable, 10, "On"));
    itemANGLEROTATE->setText(Text(StringTable, 8, "Rotate"));
    // "Off" alone does not say what is off: the overlap display.
    sbSOff->setToolTip(Text(StringTable, 6, "Overlap") + QStringLiteral(" : ") + Text(StringTable, 3, "Off"));
    sbSNormal->setToolTip(Text(StringTable, 4, "Normal"));
    sbSGauze->setToolTip(Text(StringTable, 5, "Gauze"));
    sbSOverlap->setToolTip(Text(StringTable, 6, "Overlap"));
    sbGrid->setToolTip(Text(StringTable, 11, "Grid"));
    rzmenuBtnRuler->setToolTip(Text(StringTable, 1, "Ruler"));
    rzmenuBtnAngle->setToolTip(Text(StringTable, 7, "Angle"));
    resize(210, 161);
}

TFullViewForm::~TFullViewForm() {
    // The control may outlive the navigator: it must not call back into it.
    if (RectPaintHooked_)
        RectPaintHooked_->OnFullViewRectPaint = nullptr;
    // The overlap copies are held by raw pointers, so Qt's parent and child clean-up does not
    // reach them.
    FreeOverlapBitmaps();
    if (FullViewForm == this)
        FullViewForm = nullptr;
}

// Loads the grid settings and resets the working state without touching a widget. The overlap
// pointers are set to null without being freed, so this suits only a form that holds no copies
// yet.
void TFullViewForm::FormCreate() {
    LOG_SCOPE("");
    GridLineColor = status::Read(status::GridColor);
    Spacing.Unit = std::uint8_t(status::Read(status::GridUnit));
    const platform::TIniFile ini(status::FileName());
    Spacing.GapX = ini.ReadFloat(QStringLiteral("Grid"), QStringLiteral("GapX"), 1.0);
    Spacing.GapY = ini.ReadFloat(QStringLiteral("Grid"), QStringLiteral("GapY"), 1.0);
    LinesPerSection = status::Read(status::GridLinesPerSection);
    SectionColor = status::Read(status::GridSectionColor);
    SectionNumber = 0;
    MeasureMode = mmOff;
    SuperMode = 0;
    ZoomInMode = false;
    Factor = 1;
    ViewRectShown = false;
    OverlapLevel = 32;
    OverlapBitmapCopy = nullptr;
    OverlapBackCopy = nullptr;
    // Holds until TrackBarChange finds a zoom step and takes that step's own distance.
    SnapDistance = 9;
    RedrawPending = false;
}

void TFullViewForm::UpdateFont() {
    QFont f = font();
    SetDefaultFont(f);
    setFont(f);
}

// Turns a length in design pixels into navigator pixels. Reducing is a whole-number division that
// drops the remainder: with Factor 4, 103 becomes 25, while enlarging by 4 gives 412. Factor must
// not be 0.
int TFullViewForm::ScaleToNavigator(int v) const { return ZoomInMode ? v * Factor : v / Factor; }

// Answers false when there is no control or no bitmap, so callers then treat the rows as running
// from the top.
bool TFullViewForm::DesignBottomUp() const {
    return LayerImage && LayerImage->CurrentBitmap && LayerImage->CurrentBitmap->BottomUp != 0;
}

// While the form is visible, a call ends any measurement and drag, and switches the picture only
// for a different control or when RedrawPending is set. While it is hidden, a control passed in is
// not taken over, so the caller has to pass it again once the form is shown.
void TFullViewForm::SetImage(TSvLayerImage* img) {
    LOG_SCOPE("");
    // A null always detaches, shown or hidden: the window that passes it is
    // going, and its control must not be reached afterwards.
    if (!img && !isVisible()) {
        LayerImage = nullptr;
        Image->OnFullViewPaint = nullptr;
    }
    if (isVisible()) {
        MeasureOff();
        Dragging = false;
        MeasureMode = mmOff;
        // FitZoom sets RedrawPending, which makes the next call rebuild the view even for the same
        // control.
        if (img != LayerImage.data() || RedrawPending) {
            ResetImage(img);
            RedrawPending = false;
        }
    }
    ZKeyDown = false;
}

// Attaches the form to a control, or detaches it on null. A hidden form ignores a control but
// still accepts null.
void TFullViewForm::ResetImage(TSvLayerImage* img) {
    LOG_SCOPE("");
    if (!isVisible() && img)
        return;
    // Has to come first: FormResize, SyncZoom and ApplyGrid all work on LayerImage. The frame is
    // marked as not shown, so the next update does not try to invert away one that belonged to the
    // previous picture.
    LayerImage = img;
    ViewRectShown = false;
    if (img) {
        Image->OnFullViewPaint = FullViewPainter(img);
        FormResize();
        SyncZoom();
        ApplyGrid();
    } else {
        Image->OnFullViewPaint = nullptr;
    }
    Image->Paint();
}

void TFullViewForm::ShowDesignChanges() {
    if (isVisible() && LayerImage)
        Image->Paint();
}

// Only computes the scale; ZoomInMode and Factor stay as they are. With a null img both results
// are left unwritten, so the caller should set them beforehand. The size comes from the bitmap
// itself, and a control without one is fitted as 0 by 0.
void TFullViewForm::FitZoom(TSvLayerImage* img, int& zoomIn, int& zoomOut) {
    if (!img)
        return;
    const TUnionBitmap* b = img->CurrentBitmap;
    const TNavigatorScale s =
        FitNavigatorScale(b ? b->Width : 0, b ? b->Height : 0, Panel->width() - 8, Panel->height() - 8);
    zoomIn = s.ZoomIn();
    zoomOut = s.ZoomOut();
    RedrawPending = true;
}

// Fits first and places the frame second, because the frame's position and size depend on the new
// scale.
void TFullViewForm::FormResize() {
    if (!NavigatedCanvas(LayerImage).isEmpty()) {
        FitToPanel();
        UpdateViewRect();
    }
}

// Refitting is left to the panel's resize event, which arrives once the layout has given the panel
// its new size.
void TFullViewForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
}

// Chooses the largest matter of the view, the scale, then sizes and aligns the picture, has the
// control remake its reduced bitmap if needed, and recomputes ViewSize. It does not move the
// frame; callers do that afterwards through UpdateViewRect.
void TFullViewForm::FitToPanel() {
    if (!LayerImage || !LayerImage->CurrentBitmap)
        return;
    const QSize canvas = NavigatedCanvas(LayerImage);
    const int w = canvas.width(), h = canvas.height();
    const TNavigatorScale s = FitNavigatorScale(w, h, Panel->width() - 8, Panel->height() - 8);
    ZoomInMode = s.zoomInMode;
    Factor = s.factor;
    Image->SetZoom(s.ZoomIn(), s.ZoomOut());
    // A very narrow or flat design could scale down to 0 pixels; the widget keeps at least 1 in
    // each direction.
    const int iw = std::max(1, s.Scale(w)), ih = std::max(1, s.Scale(h));
    Image->setFixedSize(iw, ih);  // the reduced picture, pixel for pixel
    Panel->layout()->setAlignment(Image, Qt::AlignLeft | (DesignBottomUp() ? Qt::AlignBottom : Qt::AlignTop));
    // Applies the new size and alignment at once instead of waiting for the next layout event.
    Panel->layout()->activate();
    // The picture is copied onto Image one to one: a panel that changed the
    // scale needs the control's reduced picture made again at that scale.
    const TSelvanBitmap& picture = *LayerImage->FullViewBitmap;
    // Compares against the unclamped scaled size and remakes the picture only on a mismatch. This
    // relies on the control having a FullViewBitmap whenever it has a CurrentBitmap.
    if (picture.Width != s.Scale(w) || picture.Height != s.Scale(h))
        LayerImage->InitbmFullView(s.ZoomIn(), s.ZoomOut(), LayerImage->BackgroundColor,
                                   LayerImage->ColorTable.data());
    ComputeViewSize();
}

// Converts the control's size to design pixels by its zoom, then to navigator pixels. A control
// 800 wide at zoom 2:1 shows 400 design pixels; with the navigator reducing by 4, ViewSize.x is
// 100. Both ZoomInMode and Factor must be current.
void TFullViewForm::ComputeViewSize() {
    const int zin = LayerImage->GetZoomIn(), zout = LayerImage->GetZoomOut();
    const int vw = MulDivTrunc(LayerImage->width(), zout, zin);
    const int vh = MulDivTrunc(LayerImage->height(), zout, zin);
    ViewSize = QPoint(ScaleToNavigator(vw), ScaleToNavigator(vh));
}

// For when the control's size or zoom has changed but the navigator's own scale has not.
void TFullViewForm::UpdateViewSize() {
    if (!LayerImage)
        return;
    ComputeViewSize();
    UpdateViewRect();
}

// Inverting the same rectangle again brings the picture back, so ViewRect must still hold the
// values it was drawn with. Change ViewRect only between this call and ShowViewRect, or stray
// lines stay on the canvas.
void TFullViewForm::RemoveViewRect() {
    if (ViewRectShown) {
        DrawViewRect(ViewRect);
        ViewRectShown = false;
    }
}

void TFullViewForm::ShowViewRect() {
    DrawViewRect(ViewRect);
    ViewRectShown = true;
}

void TFullViewForm::UpdateViewRect() {
    if (!LayerImage || !LayerImage->CurrentBitmap)
        return;
    // The old frame goes first, since the refit below can resize the picture under it.
    RemoveViewRect();
    const QSize canvas = NavigatedCanvas(LayerImage);
    const int w = canvas.width(), h = canvas.height();
    TNavigatorScale scale{ZoomInMode, Factor};
    // The canvas may have grown since the last fit. The refit changes Factor and ViewSize, so the
    // position and size of the frame are read only after it.
    if (scale.Overflows(w, h, Panel->width() - 8, Panel->height() - 8))
        FitToPanel();
    const int left = ScaleToNavigator(LayerImage->PositionX);
    const int top = ScaleToNavigator(LayerImage->PositionY);
    const int sw = ViewSize.x(), sh = ViewSize.y();
    // A bottom-up design counts its position from the lower edge, so the frame is mirrored in the
    // picture's height. With a height of 100, top 20 and sh 30, the frame runs from 50 to 80.
    if (!DesignBottomUp())
        ViewRect = TRect{left, top, left + sw, top + sh};
    else
        ViewRect = TRect{left, Image->height() - top - sh, left + sw, Image->height() - top};
    ShowViewRect();
    Image->Refresh();
}

// Moves the frame sideways only and takes its width from ViewSize, so that must be up to date. x
// is a position in design pixels.
void TFullViewForm::ScrollViewRectX(int x) {
    RemoveViewRect();
    ViewRect.left = ScaleToNavigator(x);
    ViewRect.right = ViewRect.left + ViewSize.x();
    ShowViewRect();
    Image->Refresh();
}

// Unlike the sideways case this needs the control, because the row order decides which edge y is
// measured from.
void TFullViewForm::ScrollViewRectY(int y) {
    if (!LayerImage)
        return;
    RemoveViewRect();
    if (!DesignBottomUp()) {
        ViewRect.top = ScaleToNavigator(y);
        ViewRect.bottom = ViewRect.top + ViewSize.y();
    } else {
        // The lower edge is fixed first and the upper one follows: height 100, scaled y 20 and
        // ViewSize.y 30 give bottom 80 and top 50.
        ViewRect.bottom = Image->height() - ScaleToNavigator(y);
        ViewRect.top = ViewRect.bottom - ViewSize.y();
    }
    ShowViewRect();
    Image->Refresh();
}

void TFullViewForm::SyncZoom() {
    if (!LayerImage)
        return;
    ComputeViewSize();
    const int position = ZoomStepPosition(LayerImage->GetZoomIn(), LayerImage->GetZoomOut());
    // A zoom that is not one of the slider's steps gives a negative position, and the slider stays
    // where it was. When the value does change, setValue runs TrackBarChange, which sends the
    // step's zoom to the active host.
    if (position >= 0)
        TrackBar->setValue(position);
    UpdateViewRect();
}

// Draws an inverted outline, so a second call with the same rectangle undoes the first. A
// rectangle less than 1 pixel wide or high is skipped both times, which keeps drawing and removing
// in balance even though ViewRectShown is set.
void TFullViewForm::DrawViewRect(const TRect& r) {
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    platform::TCanvas* canvas = Image->GetCanvas();
    if (!canvas || !canvas->Handle())
        return;
    platform::TDeviceContext* dc = canvas->Handle();
    // XOR with a white pen flips every colour bit under the line, and the null brush leaves the
    // inside alone. The previous mode, pen and brush are put back because the canvas is shared
    // with the picture's own painting.
    const int oldMode = dc->SetROP2(platform::R2_XORPEN);
    const platform::TPen oldPen = dc->SelectPen(platform::TPen{platform::PS_SOLID, 1, 0xFFFFFF});
    const platform::TBrush oldBrush = dc->SelectBrush(platform::TBrush{platform::BS_NULL, 0});
    dc->Rectangle(r.left, r.top, r.right, r.bottom);
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
    dc->SetROP2(oldMode);
}

// Puts the frame on the newly painted picture. It does not remove an old one first: on a canvas
// that still held the frame, this call would erase it instead.
void TFullViewForm::ImagePaintEnd() {
    ShowViewRect();
    if (TNavigatorHost* host = ActiveNavigatorHost()) {
        if (TSvLayerImage* img = host->HostLayerImage()) {
            // The callback captures this form, so the control is remembered for the destructor to
            // unhook.
            img->OnFullViewRectPaint = [this](HDC dc, int x, int y, int w, int h) { FullViewRectPaint(dc, x, y, w, h); };
            RectPaintHooked_ = img;
        }
    }
}

// Copies a changed part of the reduced picture onto the canvas. The same x and y serve as source
// and target, so dc must hold the picture at the navigator's scale.
void TFullViewForm::FullViewRectPaint(HDC dc, int x, int y, int width, int height) {
    platform::TCanvas* canvas = Image->GetCanvas();
    if (!dc || !canvas || !canvas->Handle())
        return;
    // The frame comes off before the copy and goes back on after it. Otherwise the copy would wipe
    // part of the lines, and the next removal would draw that part instead of erasing it.
    DrawViewRect(ViewRect);
    canvas->Handle()->BitBlt(x, y, width, height, dc, x, y, platform::SRCCOPY);
    DrawViewRect(ViewRect);
    Image->Refresh();
}

// Turns a point on the picture into a design position and sets the frame there. The frame is
// computed back from that position and not from the mouse point, so it agrees with the position
// given to the control.
void TFullViewForm::MoveViewRect(int X, int Y) {
    if (!LayerImage || !LayerImage->CurrentBitmap)
        return;
    RemoveViewRect();
    const int W = Image->width(), H = Image->height();
    const QSize canvas = NavigatedCanvas(LayerImage);
    const int bw = canvas.width(), bh = canvas.height();
    const int zin = LayerImage->GetZoomIn(), zout = LayerImage->GetZoomOut();
    const int vw = MulDivTrunc(LayerImage->width(), zout, zin);
    const int vh = MulDivTrunc(LayerImage->height(), zout, zin);
    const bool bottomUp = DesignBottomUp();
    const QPoint p = NavigatorPressToPosition(X, Y, W, H, bw, bh, vw, vh, bottomUp);
    const QRect r = NavigatorViewRect(TNavigatorScale{ZoomInMode, Factor}, p.x(), p.y(), ViewSize.x(), ViewSize.y(), H,
                                      bottomUp);
    // QRect's right and bottom are one less than left plus width and top plus height: left 10 and
    // width 50 give 59 where TRect needs 60. Hence only left and top are taken from r.
    ViewRect = TRect{r.left(), r.top(), r.left() + ViewSize.x(), r.top() + ViewSize.y()};
    ShowViewRect();
    Image->Refresh();
    // ImageMouseDown calls this before it sets Dragging, so a press moves only the frame; the
    // scrolling starts with the first move or the release.
    if (Dragging)
        LayerImage->SetPosition(p.x(), p.y());
}

// A press of any button notifies the host, but only the left one starts a drag.
void TFullViewForm::ImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int X, int Y) {
    if (TNavigatorHost* host = ActiveNavigatorHost())
        host->NotifyImageChanged();
    if (button != Qt::LeftButton)
        return;
    MoveViewRect(X, Y);
    Dragging = true;
}

// The host is told that the view is moving before the scroll and asked to update after it, so it
// can tell a step of a drag from a final position.
void TFullViewForm::ImageMouseMove(Qt::KeyboardModifiers, int X, int Y) {
    if (!Dragging)
        return;
    TNavigatorHost* host = ActiveNavigatorHost();
    if (host)
        host->SetVectorViewMoving(true);
    MoveViewRect(X, Y);
    if (host)
        host->UpdateVectorView();
}

// The moving flag is cleared before the last scroll, so the update and repaint that follow already
// count as final.
void TFullViewForm::ImageMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    if (!Dragging)
        return;
    TNavigatorHost* host = ActiveNavigatorHost();
    if (host)
        host->SetVectorViewMoving(false);
    MoveViewRect(X, Y);
    if (host) {
        host->UpdateVectorView();
        if (TSvLayerImage* img = host->HostLayerImage())
            img->Repaint();
    }
    // Cleared last, because MoveViewRect passes the position on only while Dragging is set.
    Dragging = false;
}

void TFullViewForm::TrackBarChange() {
    const TZoomStep* step = ZoomStepAt(TrackBar->value());
    TNavigatorHost* host = ActiveNavigatorHost();
    // Without a matching step the zoom and SnapDistance stay as they are and the texts lose their
    // zoom figure. Without a host, SnapDistance and the label still follow the slider.
    if (step) {
        if (host)
            host->HostSetZoom(step->zoomIn, step->zoomOut);
        SnapDistance = step->snapDistance;
    }
    const QString text = step ? QString::fromLatin1(step->text) : QString();
    TrackBar->setToolTip(text);
    LabelZoom->setText(Text(CommonStrings(), 6, "Zoom") + QStringLiteral(" : ") + text);
    if (host)
        host->UpdateVectorView();
}

// With no active host the resolution is passed on as 0.
TGridGaps TFullViewForm::GapsInPixels() const {
    TNavigatorHost* host = ActiveNavigatorHost();
    const int dpi = host ? host->HostDPI() : 0;
    return GridGapsInPixels(Spacing.Unit, Spacing.GapX, Spacing.GapY, dpi);
}

// Sends the grid settings to the shown control and refreshes the two read-outs.
void TFullViewForm::ApplyGrid() {
    if (!LayerImage)
        return;
    const TGridGaps g = GapsInPixels();
    LayerImage->SetGridColor(TColor(GridLineColor));
    LayerImage->SetGridGapX(g.gx);
    LayerImage->SetGridGapY(g.gy);
    LayerImage->SetGridMark(LinesPerSection);
    LayerImage->SetGridMarkColor(TColor(SectionColor));
    if (TNavigatorHost* host = ActiveNavigatorHost()) {
        const int unit = host->HostUnit();
        // The read-outs convert the pixel gaps back into the host's unit, so they show the grid as
        // applied and not the figures entered. For a unit outside 0..2 they keep their old text.
        if (unit >= 0 && unit <= 2) {
            stGridX->setText(QString::asprintf("%.2f", MeasureInUnit(g.gx, unit, host->HostDPI())));
            stGridY->setText(QString::asprintf("%.2f", MeasureInUnit(g.gy, unit, host->HostDPI())));
        }
    }
}

void TFullViewForm::sbGridClick() {
    LOG_SCOPE("");
    TNavigatorHost* host = ActiveNavigatorHost();
    if (!LayerImage || !host)
        return;
    TGridForm form;
    // Kept within 16 bits, as a plain cast would wrap: 70000 would become 4464.
    form.ImageDPI = std::uint16_t(std::clamp(host->HostDPI(), 0, 65535));
    form.SetLineColor(int(LayerImage->GridColor));
    form.SetGridSpacing(Spacing);
    form.SetLinesPerSection(LayerImage->GridMark);
    form.SetSectionColor(int(LayerImage->GridMarkColor));
    // The clamp turns a negative unit into 0; cast directly, -1 would become 255.
    form.SetGridUnit(std::uint8_t(std::clamp(host->HostUnit(), 0, 255)));
    form.SetLinesPerSection(SectionNumber);
    form.View();
    // The settings are copied out of the dialog only after this test, so cancelling leaves them
    // and the grid unchanged.
    if (RunGridDialog(form) != QDialog::Accepted)
        return;
    GridLineColor = form.GetLineColor();
    form.GetGridSpacing(Spacing);
    LinesPerSection = form.GetLinesPerSection();
    SectionColor = form.GetSectionColor();
    SectionNumber = form.GetLinesPerSection();
    ApplyGrid();
    // The host is looked up again, since the dialog runs its own event loop and the active window
    // may have changed or gone meanwhile.
    if (TNavigatorHost* active = ActiveNavigatorHost())
        active->NotifyImageChanged();
}

// Runs only for a right press with Shift held; eventFilter sends right presses on the grid button
// here.
void TFullViewForm::sbGridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    if (button != Qt::RightButton || !(shift & Qt::ShiftModifier))
        return;
    // The player folder comes from the settings; reading creates nothing.
    const platform::TRegIniFile reg(ProductKey, platform::THive::LocalMachine);
    const QString folder = reg.ReadString(QStringLiteral("Directory"), QStringLiteral("screencam"), QString());
    const QString movie = folder + QStringLiteral("/Drapesmith/view1.scm");
    // The tests run from left to right and stop at the first failure. The empty folder has to be
    // ruled out, because the movie path would otherwise start at the root. Whichever test fails,
    // the user gets the same message.
    const bool played = !folder.isEmpty() && QFileInfo(movie).isFile() && OpenMovie && OpenMovie(movie);
    if (!played)
        platform::MessageDlg(Text(StringTable, 12, "can't play screencam movie."), platform::mtError,
                             platform::mbOKOnly);
}

void TFullViewForm::closeEvent(QCloseEvent* event) {
    MeasureOff();
    hide();
    // Called once the form is hidden, so a SetImage made from the handler takes the path for a
    // hidden form.
    if (OnFullViewClose)
        OnFullViewClose(this);
    event->accept();
}

void TFullViewForm::paintEvent(QPaintEvent* event) {
    // Re-hooks the active window's full view on every paint of the form.
    if (TNavigatorHost* host = ActiveNavigatorHost())
        if (TSvLayerImage* img = host->HostLayerImage())
            Image->OnFullViewPaint = FullViewPainter(img);
    QWidget::paintEvent(event);
}

bool TFullViewForm::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed; the panel still handles its own resize.
    if (watched == Panel && event->type() == QEvent::Resize)
        FormResize();
    if (watched == sbGrid && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            sbGridMouseDown(mouse->button(), mouse->modifiers());
            // Stops a right press from reaching the button, with or without Shift; left presses go
            // through and lead to sbGridClick.
            return true;
        }
    }
    if (watched == eOverlap) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Return applies the value directly, then hands the focus to the owner, or to this
                // form when it has none. The key is consumed, so the edit does not handle it as
                // well.
                eOverlapChange();
                if (parentWidget())
                    parentWidget()->setFocus();
                else
                    setFocus();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            eOverlap->setFocus();
            eOverlap->selectAll();
        }
    }
    return QWidget::eventFilter(watched, event);
}
