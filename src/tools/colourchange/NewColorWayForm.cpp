// The multi colour-way view: its controls, the design and its used colours,
// the chosen chips, zoom and scrolling, and the run's combinations on the
// large image.
#include "tools/colourchange/NewColorWayForm.h"
#include "foundation/KeyFocus.h"

#include "colour/ColorSelector.h"
#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/TileReduction.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "image/window/core/ViewArithmetic.h"
#include "image/window/core/ZoomLadderNames.h"
#include "platform/MessagePresenter.h"
#include "shell/core/ToolViewWindow.h"
#include "tools/colourchange/ComboMenu.h"
#include "tools/colourchange/core/Colourway.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

// Shows a copy of an 8-bit design and recolours it by changing palette_ alone, so the design
// itself stays as it was. Prepare copies the pixels, the palette and the list of used colours, and
// needs to run before the view is used; MakeChips then makes one chip for each used colour. The
// chips also hold the selection: a black BackPen means the colour takes part in the combination,
// and CombineCount follows that. SetData freezes the inputs of a run, ShowCombination writes a
// numbered combination into palette_, and RepaintImage brings image and chips up to date. ExitForm
// clears the chips and the kept colourways.
TNewColorWayForm* NewColorWayForm = nullptr;

namespace {

// The height is 30 for the coloured box and 16 for the code below it, as paintEvent draws them.
constexpr int kChipCellWidth = 40, kChipCellHeight = 46;

// GetColor has red in the low byte: 0x000080FF gives red 255, green 128, blue 0.
QColor PaletteColour(const TPalette& palette, int index)
{
    const std::uint32_t c = palette.GetColor(index);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

TUsedColourChip::TUsedColourChip(QWidget* parent, int code) : QWidget(parent), Code(code)
{
    setFixedSize(kChipCellWidth, kChipCellHeight);
}

// Draws the chip's state from its pens and brushes: the outer box shows by its outline whether the
// colour is combined and by its fill whether it is the current one, the inner box the colour
// itself.
void TUsedColourChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(QPen(BackPen, 2));
    p.setBrush(BackBrush);
    p.drawRect(QRect(1, 1, width() - 3, 29));
    p.setPen(QPen(ChipPen, 2));
    p.setBrush(ChipBrush);
    p.drawRect(QRect(7, 6, 25, 19));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(0, 30, width(), 16), Qt::AlignCenter, QString::number(Code));
}

void TUsedColourChip::mousePressEvent(QMouseEvent* event)
{
    if (OnPress) OnPress(this, event->button());
}

TColourwayThumb::TColourwayThumb(QWidget* parent, const TImageData& data, int number)
    : QWidget(parent), Data(data), Number(number)
{
    setFixedSize(TNewColorWayForm::kThumbWidth, TNewColorWayForm::kThumbHeight);
}

// Picture, chip strip and number sit at fixed heights, at 4, 120 and 140. Chosen fills the
// background, Marked draws a dashed black frame, and an image can have both.
void TColourwayThumb::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Chosen ? palette().color(QPalette::Highlight) : palette().color(QPalette::Window));
    p.setPen(QPen(Marked ? QColor(Qt::black) : palette().color(QPalette::Mid), Marked ? 2 : 1, Marked ? Qt::DashLine : Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    const QRect picture(4, 4, width() - 8, 112), chips(4, 120, width() - 8, 16);
    // Scales the image into the box without distortion and centres it. Prepare has already fitted
    // the small picture to a box of this size, so this is chiefly the centring; a null image is
    // skipped.
    const auto fit = [&p](const QImage& image, const QRect& into) {
        if (image.isNull()) return;
        QSize shown = image.size();
        shown.scale(into.size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(into.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), image);
    };
    if (ViewMode == 1) {
        // Mode 1 stretches the strip over both areas, from 4 to 136, so the colours fill the whole
        // image. Mode 2 draws it unscaled under the picture.
        p.drawImage(picture.united(chips), Data.Chips);
    } else {
        fit(Data.Picture, picture);
        if (ViewMode == 2) p.drawImage(chips, Data.Chips);
    }
    p.setPen(Chosen ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::WindowText));
    p.drawText(QRect(0, 140, width(), 20), Qt::AlignCenter, QString::number(Number));
}

void TColourwayThumb::mousePressEvent(QMouseEvent* event)
{
    if (OnPress) OnPress(this, event);
}

// A tool window, kept in front of the main window with the other tool windows.
TNewColorWayForm::TNewColorWayForm(TComboMenu* tool, QWidget* parent) : QWidget(parent, Qt::Tool), tool_(tool)
{
    LOG_SCOPE("");
    setObjectName(QStringLiteral("NewColorWayForm"));
    // A second window of its gesture: Esc closes it, as it does a dialog.
    setProperty(kClosesOnEscapeProperty, true);
    setWindowTitle(QStringLiteral("Multi Color Way"));
    // Keys, the wheel and the hot keys over this window go to the current tool, as over the design.
    setProperty(kToolInputWindowProperty, true);
    // Loaded before the controls and menus are built, since T reads their captions from Strings.
    LoadLayerSection(Strings, "NewColorWayForm");
    Build();
    BuildMenus();
    NewColorWayForm = this;
}

TNewColorWayForm::~TNewColorWayForm()
{
    // Cleared only while it points to this window, so the pointer to another one set since is
    // kept.
    if (NewColorWayForm == this) NewColorWayForm = nullptr;
}

QString TNewColorWayForm::T(int index, const char* fallback) const { return SectionText(Strings, index, fallback); }

void TNewColorWayForm::Build()
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(3);

    ImageScrollBox = new QScrollArea(this);
    ImageScrollBox->setObjectName(QStringLiteral("ImageScrollBox"));
    ImageScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ImageScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The 8 is the column's left and right margins of 4. With the vertical bar's width added a
    // thumb fits across, which matters because the horizontal bar is off.
    ImageScrollBox->setFixedWidth(kThumbWidth + 8 + ImageScrollBox->verticalScrollBar()->sizeHint().width());
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("SmallImages"));
    auto* thumbs = new QVBoxLayout(column);
    thumbs->setContentsMargins(4, 4, 4, 4);
    thumbs->setSpacing(4);
    // The scroll area does not resize its widget, so the layout has to: the column grows and
    // shrinks as small images come and go. The chip grid below does the same.
    thumbs->setSizeConstraint(QLayout::SetFixedSize);
    ImageScrollBox->setWidget(column);
    ImageScrollBox->viewport()->installEventFilter(this);
    outer->addWidget(ImageScrollBox);

    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(new QLabel(T(2, "Zoom"), this));
    ZoomEdit = new QLineEdit(this);
    ZoomEdit->setObjectName(QStringLiteral("ZoomEdit"));
    ZoomEdit->setReadOnly(true);
    ZoomEdit->setFixedWidth(50);
    ZoomEdit->setFocusPolicy(Qt::NoFocus);
    ZoomTrackBar = new QSlider(Qt::Horizontal, this);
    ZoomTrackBar->setObjectName(QStringLiteral("ZoomTrackBar"));
    ZoomTrackBar->setRange(0, int(ZoomLadder.size()) - 1);
    // Set before valueChanged is connected, because ZoomChange uses the image and the scroll bars,
    // which are only made further down.
    ZoomTrackBar->setValue(ZoomLadderPosition({1, 1}));
    ZoomTrackBar->setTickPosition(QSlider::TicksBelow);
    ZoomTrackBar->setFixedWidth(220);
    // Neither zoom control takes the focus, so the slider does not catch the arrow keys.
    ZoomTrackBar->setFocusPolicy(Qt::NoFocus);
    connect(ZoomTrackBar, &QSlider::valueChanged, this, [this](int p) {
        const TZoomPair z = ZoomLadder[std::size_t(std::clamp(p, 0, int(ZoomLadder.size()) - 1))];
        ZoomChange(z.In, z.Out, nullptr);
    });
    zoomRow->addWidget(ZoomEdit);
    zoomRow->addWidget(ZoomTrackBar);
    zoomRow->addStretch();
    right->addLayout(zoomRow);

    auto* imageGrid = new QGridLayout;
    imageGrid->setSpacing(0);
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setMinimumSize(200, 150);
    auto* panelLayout = new QVBoxLayout(Panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    SvLayerImage = new TSvLayerImage(Panel);
    SvLayerImage->setObjectName(QStringLiteral("SvLayerImage"));
    panelLayout->addWidget(SvLayerImage);
    SvLayerImage->setMouseTracking(true);
    SvLayerImage->installEventFilter(this);
    HorizScrollBar = new QScrollBar(Qt::Horizontal, this);
    HorizScrollBar->setObjectName(QStringLiteral("HorizScrollBar"));
    VertiScrollBar = new QScrollBar(Qt::Vertical, this);
    VertiScrollBar->setObjectName(QStringLiteral("VertiScrollBar"));
    // Each bar changes its own axis and passes on the image's present position for the other.
    connect(HorizScrollBar, &QScrollBar::valueChanged, this,
            [this](int v) { SvLayerImage->SetPosition(v, SvLayerImage->PositionY); });
    connect(VertiScrollBar, &QScrollBar::valueChanged, this,
            [this](int v) { SvLayerImage->SetPosition(SvLayerImage->PositionX, v); });
    imageGrid->addWidget(Panel, 0, 0);
    imageGrid->addWidget(VertiScrollBar, 0, 1);
    imageGrid->addWidget(HorizScrollBar, 1, 0);
    right->addLayout(imageGrid, 1);

    UseColorScrollBox = new QScrollArea(this);
    UseColorScrollBox->setObjectName(QStringLiteral("UseColorScrollBox"));
    UseColorScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UseColorScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Two rows of chips are visible at a time, 2 * 46 + 8 = 100 pixels; further rows are reached
    // by scrolling.
    UseColorScrollBox->setFixedHeight(2 * kChipCellHeight + 8);
    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("UsedColours"));
    auto* chipGrid = new QGridLayout(chips);
    chipGrid->setContentsMargins(0, 0, 0, 0);
    chipGrid->setSpacing(0);
    chipGrid->setSizeConstraint(QLayout::SetFixedSize);
    chipGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    UseColorScrollBox->setWidget(chips);
    // The chips fill the box's width in rows.
    UseColorScrollBox->viewport()->installEventFilter(this);
    right->addWidget(UseColorScrollBox);
    outer->addLayout(right, 1);

    for (QWidget* w : {static_cast<QWidget*>(ImageScrollBox), static_cast<QWidget*>(UseColorScrollBox), Panel}) {
        w->installEventFilter(this);
        // With tracking on, moves arrive without a pressed button, which eventFilter needs to keep
        // its record of where the pointer is.
        w->setMouseTracking(true);
    }
    resize(1000, 700);
}

void TNewColorWayForm::BuildMenus()
{
    MainPopupMenu = new QMenu(this);
    MainPopupMenu->setObjectName(QStringLiteral("MainPopupMenu"));
    MainPopupMenu->addAction(T(3, "Refresh"), this, [this] { RefreshClick(); });
    MainPopupMenu->addAction(T(4, "Select"), this, [this] { SelectClick(); });
    MainPopupMenu->addAction(T(5, "Send to UserColor"), this, [this] { SendToUserColorClick(); });
    MainPopupMenu->addAction(T(6, "Open New Canvas"), this, [this] { OpenNewCanvasClick(false); });
    SmallImagePopupMenu = new QMenu(this);
    SmallImagePopupMenu->setObjectName(QStringLiteral("SmallImagePopupMenu"));
    SmallImagePopupMenu->addAction(T(7, "Select All"), this, [this] { SelectAllClick(); });
    SmallImagePopupMenu->addAction(T(8, "Release All"), this, [this] { ReleaseAllClick(); });
    // The same caption as in the main menu, but true takes the colours of the selected small image
    // instead of those on the large one.
    SmallImagePopupMenu->addAction(T(6, "Open New Canvas"), this, [this] { OpenNewCanvasClick(true); });
    SmallImagePopupMenu->addSeparator();
    SmallImagePopupMenu->addAction(T(9, "View Image"), this, [this] { ViewModeClick(0); });
    SmallImagePopupMenu->addAction(T(10, "View Color Chip "), this, [this] { ViewModeClick(1); });
    SmallImagePopupMenu->addAction(T(11, "View All"), this, [this] { ViewModeClick(2); });
    SmallImagePopupMenu->addSeparator();
    SmallImagePopupMenu->addAction(T(12, "Delete"), this, [this] { DeleteClick(); });
    SmallImagePopupMenu->addAction(T(13, "Delete All"), this, [this] { DeleteAllClick(); });
}

// Takes over a design and returns false if it has no 8-bit bitmap or the view's bitmap cannot be
// set up. ChipList should be empty on entry, because MakeChips appends to it; ExitForm empties it.
bool TNewColorWayForm::Prepare(TMainImageForm* design)
{
    LOG_SCOPE("");
    design_ = design;
    TUnionBitmap* layer = design->Bitmap();
    if (!layer || layer->BitsPerPixel != 8) return false;
    // The view's own copy: colour changes here do not reach the design's palette.
    palette_ = std::make_unique<TPalette>(*design->Palette);
    platform::RGBQUAD table[256];
    palette_->GetRGBQuads(table, 256);
    const int width = layer->Width, height = layer->Height;
    if (!SvLayerImage->Create(width, height, 8, 0xFFFFFF, table)) return false;
    TUnionBitmap* view = SvLayerImage->CurrentBitmap;
    if (!view || !layer->BeginScanLine()) return false;
    if (!view->BeginScanLine()) {
        layer->EndScanLine();
        return false;
    }
    // The small pictures' indices: the design fitted into the picture box,
    // picked as every shrunken view of it picks (a woven check stays a check).
    QSize small(width, height);
    // Where the height decides, a design of 200 by 400 becomes 56 by 112.
    small.scale(QSize(kThumbWidth - 8, 112), Qt::KeepAspectRatio);
    // A very thin design would otherwise lose a side: 10 by 5000 scales to a width of 0, and the
    // picture could not be made.
    small = small.expandedTo(QSize(1, 1));
    smallIndices_ = QImage(small, QImage::Format_Indexed8);
    std::vector<int> columns(std::size_t(small.width()));
    // The source column of each picture column is the same for all rows, so it is worked out once.
    for (int x = 0; x < small.width(); ++x) columns[std::size_t(x)] = CheckKeepingSource(x, width, small.width());
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = layer->GetScanLine(y);
        std::copy_n(from, width, view->GetScanLine(y));
        view->SetScanLine(y);
        // Each design row is read once and serves both copies. It fills those picture rows that
        // have it as their source: often none when the design is shrunk, several when it is
        // smaller than the box.
        for (int row = 0; row < small.height(); ++row) {
            if (CheckKeepingSource(row, height, small.height()) != y) continue;
            std::uint8_t* to = smallIndices_.scanLine(row);
            for (int x = 0; x < small.width(); ++x) to[x] = from[columns[std::size_t(x)]];
        }
    }
    view->EndScanLine();
    layer->EndScanLine();
    SvLayerImage->Bitmap = view;
    // The used colours have to be known before MakeChips, and palette_ has to be set, as the chips
    // take their colours from it.
    design->SearchWholeColor(usedColours_);
    MakeChips();
    // Also needed when the zoom is 1:1 already: it fills the zoom text and sets the scroll bars
    // for the new design's size.
    ZoomChange(1, 1, nullptr);
    SvLayerImage->SetPosition(0, 0);
    RepaintImage();
    return true;
}

int TNewColorWayForm::DesignWidth() const { return SvLayerImage->CurrentBitmap ? SvLayerImage->CurrentBitmap->Width : 0; }
int TNewColorWayForm::DesignHeight() const { return SvLayerImage->CurrentBitmap ? SvLayerImage->CurrentBitmap->Height : 0; }

// Makes a chip for each entry of usedColours_. The object name counts from 1 by position, while
// the chip's Code is the palette index, so the two usually differ.
void TNewColorWayForm::MakeChips()
{
    QWidget* box = UseColorScrollBox->widget();
    for (int i = 0; i < usedColours_.GetCount(); ++i) {
        auto* chip = new TUsedColourChip(box, usedColours_.GetCode(i));
        chip->setObjectName(QStringLiteral("UseColorShape%1").arg(i + 1));
        chip->OnPress = [this](TUsedColourChip* c, Qt::MouseButton button) { UsedColourPress(c, button); };
        chip->show();
        ChipList.push_back(chip);
    }
    RepaintShape();
    LayOutChips();
}

void TNewColorWayForm::LayOutChips()
{
    auto* grid = static_cast<QGridLayout*>(UseColorScrollBox->widget()->layout());
    // A viewport 410 wide holds 10 columns, which puts the chip at index 23 in row 2, column 3. At
    // least one column is kept, as the division below needs it.
    const int columns = std::max(1, UseColorScrollBox->viewport()->width() / kChipCellWidth);
    // The chips fill the box's width in rows: each in its cell again, by the new width.
    for (TUsedColourChip* chip : ChipList) grid->removeWidget(chip);
    for (std::size_t i = 0; i < ChipList.size(); ++i)
        grid->addWidget(ChipList[i], int(i / std::size_t(columns)), int(i % std::size_t(columns)));
    grid->activate();
}

// Brings the column into the order of SmallImages and numbers the images from 1 again, so the
// numbers close up after a deletion.
void TNewColorWayForm::LayOutSmallImages()
{
    auto* column = static_cast<QVBoxLayout*>(ImageScrollBox->widget()->layout());
    for (std::size_t i = 0; i < SmallImages.size(); ++i) {
        // Images already in place are left alone. A new one is not in the layout yet, so indexOf
        // gives -1 and it is inserted at its index.
        if (column->indexOf(SmallImages[i]) != int(i)) {
            column->removeWidget(SmallImages[i]);
            column->insertWidget(int(i), SmallImages[i]);
        }
        SmallImages[i]->Number = int(i) + 1;
        SmallImages[i]->update();
    }
    column->activate();
}

void TNewColorWayForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutChips();
    UpdateImage();
}

// Does nothing on a right press while a run is under way, shown by the enabled exit button, or
// when the colour is not in the tool's chosen list.
void TNewColorWayForm::UsedColourPress(TUsedColourChip* chip, Qt::MouseButton button)
{
    // The left button chooses the colour as a press on the palette would; the
    // right one takes a chosen colour out of the combination or puts it back.
    if (button != Qt::RightButton) {
        tool_->FGChange(chip->Code);
        return;
    }
    if (tool_->rzbitbtnExit->isEnabled()) return;
    const std::vector<std::uint8_t> chosen = tool_->ChosenCodes();
    if (std::find(chosen.begin(), chosen.end(), chip->Code) == chosen.end()) return;
    // The third argument turns the present state round: a chip with a black outline is taken out,
    // one without is put in.
    SelectShape(chip->Code, false, chip->BackPen != QColor(Qt::black));
}

// Takes the number of chosen colours. With the change button down it prepares a run of
// combinations, or puts the tool in its stopped state when there is nothing to combine; otherwise
// it only notes the number and refreshes the selector's palette.
void TNewColorWayForm::SetData(int n)
{
    RunIndex = 0;
    if (tool_->sbChange->isChecked()) {
        // A colour taken out of the tool's list is no longer combined.
        const std::vector<std::uint8_t> chosen = tool_->ChosenCodes();
        for (const std::uint8_t code : SelectedCodes())
            if (std::find(chosen.begin(), chosen.end(), code) == chosen.end()) SelectShape(code, false, false);
        // Read after the loop above, because SelectShape lowers CombineCount for each colour it
        // takes out.
        const int k = CombineCount;
        if (k == 0 || n == 0) {
            tool_->StoppedState(true);
            return;
        }
        RunK = k;
        ChosenCount = n;
        if (n <= 12) ComboBase = 225 - n;
        PermutationTotal = MultiColourwayTotal(n, k);
        // The run works from these copies: palette_ is overwritten by each combination shown, and
        // the selection may change meanwhile.
        runSource_ = *palette_;
        runChosen_ = tool_->ChosenCodes();
        runSlots_ = SelectedCodes();
        tool_->Progress->setTickInterval(1);
        tool_->Progress->setMaximum(int(PermutationTotal));
    } else {
        RunK = n;
        if (!tool_->HuePanel->isHidden() && n > 0) tool_->SetSelectorPalette();
    }
}

// Reads the selection back from the black outlines, in the order of the chips. Any other use of a
// black BackPen would therefore change what is combined.
std::vector<std::uint8_t> TNewColorWayForm::SelectedCodes() const
{
    std::vector<std::uint8_t> codes;
    for (const TUsedColourChip* chip : ChipList)
        if (chip->BackPen == QColor(Qt::black)) codes.push_back(std::uint8_t(chip->Code));
    return codes;
}

// A run needs a total from SetData, at least one colour to replace, and no more of those than
// there are chosen colours.
bool TNewColorWayForm::RunReady() const
{
    return PermutationTotal > 0 && !runSlots_.empty() && runSlots_.size() <= runChosen_.size();
}

// Shows one combination by its number, counted from 1. Does nothing unless RunReady holds, which
// also ensures that the limits of the clamp are in order.
void TNewColorWayForm::ShowCombination(std::int64_t number)
{
    if (!RunReady()) return;
    // Numbers outside the run go to its nearest end: with a total of 24, 0 shows the first and 30
    // the last.
    RunIndex = std::clamp<std::int64_t>(number, 1, PermutationTotal);
    CurrentNumber = RunIndex;
    // Starts from runSource_ and not from the palette shown, so one combination does not build on
    // the one before it.
    ApplyCombination(runSource_, *palette_, runChosen_, runSlots_, RunIndex);
    RepaintImage();
    tool_->ShowRunPosition(RunIndex, PermutationTotal);
    tool_->Selector->Invalid();
}

// With all false only the highlight of the current chip goes and the black outlines stay. With all
// true the outlines go too, so no colour is selected any more; CombineCount is not changed here.
void TNewColorWayForm::ChangeColorBGShape(bool all)
{
    const QColor highlight = palette().color(QPalette::Highlight);
    for (TUsedColourChip* chip : ChipList) {
        chip->ChipPen = Qt::black;
        if (all) {
            chip->BackPen = Qt::white;
            chip->BackBrush = Qt::white;
        } else if (chip->BackBrush == highlight) {
            chip->BackBrush = Qt::white;
        }
        chip->update();
    }
}

// Sets a chip's state. With current the chip becomes the highlighted one, and select adds it to
// the combination; current without select leaves outline and count alone. Without current, select
// alone decides whether the colour is in or out.
void TNewColorWayForm::SelectShape(int code, bool current, bool select)
{
    // Done before the search, so the old highlight goes even when the new colour has no chip in
    // this design.
    if (current) ChangeColorBGShape(false);
    const auto at = std::find_if(ChipList.begin(), ChipList.end(), [code](const TUsedColourChip* c) { return c->Code == code; });
    if (at == ChipList.end()) return;
    TUsedColourChip* chip = *at;
    // Read before the outline is changed below, since the count may only move when the state
    // really does.
    const bool wasSelected = chip->BackPen == QColor(Qt::black);
    const QColor highlight = palette().color(QPalette::Highlight);
    if (current) {
        chip->BackBrush = highlight;
        chip->ChipPen = Qt::white;
        if (select) chip->BackPen = Qt::black;
    } else {
        chip->BackPen = select ? Qt::black : Qt::white;
        chip->ChipPen = Qt::black;
    }
    // A chip is counted once however often it is chosen.
    if (select) {
        if (!wasSelected) ++CombineCount;
        // Scrolls the chip's row to the top of the box, as far as the range allows.
        UseColorScrollBox->verticalScrollBar()->setValue(chip->y());
    } else if (!current && wasSelected) {
        --CombineCount;
    }
    chip->update();
}

// To be called after each change to palette_. The pixels stay and only the colour table is
// replaced, then the chips are recoloured to match.
void TNewColorWayForm::RepaintImage()
{
    platform::RGBQUAD table[256];
    palette_->GetRGBQuads(table, 256);
    SvLayerImage->ChangeRGBColors(table);
    SvLayerImage->Invalidate();
    SvLayerImage->update();
    ImageShown = true;
    RepaintShape();
}

void TNewColorWayForm::RepaintShape()
{
    for (TUsedColourChip* chip : ChipList) {
        chip->ChipBrush = PaletteColour(*palette_, chip->Code);
        chip->update();
    }
}

// Sets both scroll bars from the design's size, the panel, the zoom and the image's position.
// Needed after a change to any of these that did not come from the bars.
void TNewColorWayForm::UpdateImage()
{
    const TScrollRange across = ScrollRangeFor(DesignWidth(), Panel->width(), SvLayerImage->ZoomIn, SvLayerImage->ZoomOut);
    const TScrollRange down = ScrollRangeFor(DesignHeight(), Panel->height(), SvLayerImage->ZoomIn, SvLayerImage->ZoomOut);
    // Without the blockers, a new maximum or value would call SetPosition while the bars are only
    // half updated.
    const QSignalBlocker h(HorizScrollBar), v(VertiScrollBar);
    HorizScrollBar->setMaximum(across.Max);
    HorizScrollBar->setSingleStep(std::max(1, across.SmallStep));
    HorizScrollBar->setPageStep(std::max(1, across.LargeStep));
    VertiScrollBar->setMaximum(down.Max);
    VertiScrollBar->setSingleStep(std::max(1, down.SmallStep));
    VertiScrollBar->setPageStep(std::max(1, down.LargeStep));
    // After the maximum, because a scroll bar cuts a value down to its present range.
    HorizScrollBar->setValue(SvLayerImage->PositionX);
    VertiScrollBar->setValue(SvLayerImage->PositionY);
}

// Zooms about screenPoint, given in screen coordinates, or without a fixed point when it is null.
// At an unchanged zoom only the text and the scroll bars are renewed.
void TNewColorWayForm::ZoomChange(int zoomIn, int zoomOut, const QPoint* screenPoint)
{
    if (SvLayerImage->ZoomIn != zoomIn || SvLayerImage->ZoomOut != zoomOut) {
        if (screenPoint) {
            const QPoint at = SvLayerImage->mapFromGlobal(*screenPoint);
            SvLayerImage->SetZoom(zoomIn, zoomOut, &at);
        } else {
            SvLayerImage->SetZoom(zoomIn, zoomOut, nullptr);
        }
        SvLayerImage->Invalidate();
        SvLayerImage->update();
        // A ratio that is not on the ladder leaves the slider where it is.
        if (const int p = ZoomLadderPosition({zoomIn, zoomOut}); p >= 0) {
            // Moving the slider would otherwise call ZoomChange again through valueChanged.
            const QSignalBlocker block(ZoomTrackBar);
            ZoomTrackBar->setValue(p);
        }
    }
    ZoomEdit->setText(QLatin1String(ZoomLadderText({zoomIn, zoomOut})));
    UpdateImage();
}

// The code packs both factors into one number, in times 100 plus out: 401 is 4 to 1 and 102 is 1
// to 2.
void TNewColorWayForm::RatioZoom(int code)
{
    CursorPoint = QCursor::pos();
    // About the pointer while it is over the image, else about the image's centre.
    const bool over = SvLayerImage->rect().contains(SvLayerImage->mapFromGlobal(CursorPoint));
    ZoomChange(code / 100, code % 100, over ? &CursorPoint : nullptr);
}

void TNewColorWayForm::ExecuteHotKey(const QString& name)
{
    if (name != u"ZoomIn" && name != u"ZoomOut") return;
    TZoomPair next;
    // If NextZoomStep returns false the zoom stays as it is.
    if (NextZoomStep({SvLayerImage->ZoomIn, SvLayerImage->ZoomOut}, name == u"ZoomIn", next)) RatioZoom(ZoomCodeOf(next));
}

void TNewColorWayForm::ScrollBox(QScrollArea* box, int to)
{
    box->verticalScrollBar()->setValue(std::clamp(to, 0, box->verticalScrollBar()->maximum()));
}

// Scrolls the box under the pointer, whichever control has the focus. A key that was used is set
// to 0; any other is left for the caller to handle.
void TNewColorWayForm::NewColorWayKeyDown(int& key, Qt::KeyboardModifiers)
{
    QScrollArea* box = OverUsedColours ? UseColorScrollBox : OverSmallImages ? ImageScrollBox : nullptr;
    if (!box) return;
    QScrollBar* bar = box->verticalScrollBar();
    if (const std::optional<int> to =
            BoxScrollPosition(key, bar->value(), bar->maximum(), box == UseColorScrollBox ? kUsedColourStep : kSmallImageStep)) {
        bar->setValue(*to);
        key = 0;
    }
}

void TNewColorWayForm::NewColorWayKeyUp(int&, Qt::KeyboardModifiers) {}

// Over the image the delta is taken as a distance: 120 at position 300 asks for 180. Over the two
// boxes only its sign counts, and each turn moves one step.
void TNewColorWayForm::MouseWheel(int delta)
{
    if (OverImage) {
        SvLayerImage->SetPosition(SvLayerImage->PositionX, SvLayerImage->PositionY - delta);
        // Copies the position the image has taken back into the scroll bars.
        UpdateImage();
    } else if (OverSmallImages) {
        ScrollBox(ImageScrollBox, ImageScrollBox->verticalScrollBar()->value() + (delta < 0 ? kSmallImageStep : -kSmallImageStep));
    } else if (OverUsedColours) {
        ScrollBox(UseColorScrollBox, UseColorScrollBox->verticalScrollBar()->value() + (delta < 0 ? kUsedColourStep : -kUsedColourStep));
    }
}

bool TNewColorWayForm::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseMove:
    case QEvent::HoverMove: {
        // Where the pointer is decides what the keys and the wheel scroll.
        const auto under = [](const QWidget* w) { return w->isVisible() && w->rect().contains(w->mapFromGlobal(QCursor::pos())); };
        // Tested against the cursor's screen position and not the event's, because the events come
        // from several widgets with coordinates of their own.
        OverImage = under(Panel);
        OverSmallImages = under(ImageScrollBox);
        OverUsedColours = under(UseColorScrollBox);
        break;
    }
    case QEvent::Resize:
        // Catches changes of the width that do not come with a resize of the whole window.
        if (watched == UseColorScrollBox->viewport()) LayOutChips();
        break;
    // A press on a small image is taken by the image itself, so what arrives here fell beside
    // them.
    case QEvent::MouseButtonPress:
        // The right button on the column's free part: its menu.
        if (watched == ImageScrollBox->viewport() && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            SmallImagePopupMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == SvLayerImage) {
            SelectClick();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        if (watched == SvLayerImage) {
            MainPopupMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// While the tool is busy the answer is no and the question is not even shown.
bool TNewColorWayForm::FormCloseQuery() { return !tool_->Busy && AskClose(); }

bool TNewColorWayForm::AskClose()
{
    platform::TMessageRequest ask;
    ask.type = platform::mtConfirmation;
    ask.caption = T(14, "Question");
    ask.text = T(1, "Close the Multi Color Way view? Colourways not opened as a new canvas are lost.");
    ask.buttons = platform::mbOKCancel;
    return platform::PresentKeeping(ask) == platform::mrOk;
}

// The event is refused, so Qt does not hide the window by itself; what happens next is left to the
// tool.
void TNewColorWayForm::closeEvent(QCloseEvent* event)
{
    // Closing the window leaves the Multi Color Way mode; the tool stays.
    event->ignore();
    tool_->CloseMultiColourway();
}

void TNewColorWayForm::ExitForm()
{
    // The tool is told first, while the chips still exist, and only if it is still the current
    // one.
    if (ComboMenuForm == tool_) tool_->ExitForm(true);
    for (TUsedColourChip* chip : ChipList) delete chip;
    ChipList.clear();
    DeleteAllClick();
}

// The small images go before the data they were made from. The large image keeps its colours, as
// palette_ is not touched.
void TNewColorWayForm::DeleteAllClick()
{
    for (TColourwayThumb* thumb : SmallImages) delete thumb;
    SmallImages.clear();
    Colourways.clear();
    SmallSelection = -1;
    LayOutSmallImages();
}
