// The Color Combo window: its pages, the current page, the palette window's
// edits of page colours, the preparation and the steps of a combination run,
// and the fit to the screen.
#include "tools/colourchange/ComboForms.h"
#include "foundation/KeyFocus.h"
#include "foundation/ScreenPlace.h"

#include "colour/ChoiceColor.h"
#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/TileReduction.h"
#include "image/UnionBitmap.h"
#include "image/UndoHistory.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "tools/colourchange/ComboMenu.h"
#include "tools/colourchange/ComboSelector.h"
#include "tools/colourchange/core/Colourway.h"

#include <algorithm>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Shown in two cases: more chosen colours than a run can take, and a page whose colours find no
// room in the design's palette.
constexpr std::uint32_t kComboInformation = 0xC0000001;
constexpr QColor kComboCurrentFrame(255, 0, 255);
constexpr QColor kComboOtherFrame(0, 0, 255);

} // namespace

// The pixels are held by reference, not copied, so the vector passed in must outlive this widget
// and keep size.width() * size.height() bytes.
TComboPageImage::TComboPageImage(QWidget* parent, const std::vector<std::uint8_t>& pixels, const QSize& size)
    : QWidget(parent), pixels_(pixels), size_(size)
{
}

void TComboPageImage::SetColours(const TPalette& palette)
{
    // With an empty area picture_ stays null, and paintEvent then stops after the background.
    if (size_.isEmpty()) return;
    // The row length is given because the page's rows are packed one after another; without it
    // QImage expects each row to start on a four-byte boundary, and a width of 5 would read
    // skewed.
    QImage picture(pixels_.data(), size_.width(), size_.height(), size_.width(), QImage::Format_Indexed8);
    picture.setColorTable(PaletteColourTable(palette));
    // The conversion gives picture_ memory of its own. The indexed image only borrows the pixel
    // buffer, so it must not be kept.
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    update();
}

QRect TComboPageImage::Target() const
{
    // The whole rectangle, as large as fits without distortion, at whole pixels when it fits at 1:1.
    QSize shown = size_;
    // A picture of 400 x 400 in a control of 200 x 100 is shown at 100 x 100 from (50, 0). One of
    // 50 x 50 is not enlarged and stands at (75, 25).
    if (shown.width() > width() || shown.height() > height()) shown.scale(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

QPoint TComboPageImage::PagePoint(const QPoint& at) const
{
    const QRect target = Target();
    // Guards the divisions below: a control without width or height gives an empty target.
    if (target.isEmpty()) return QPoint();
    // Multiplies in 64 bits before dividing, so that neither overflow nor early rounding loses the
    // position. With 400 pixels shown 100 wide from x = 50, control x 75 gives 25 * 400 / 100 =
    // 100.
    const int x = int(std::int64_t(at.x() - target.left()) * size_.width() / target.width());
    const int y = int(std::int64_t(at.y() - target.top()) * size_.height() / target.height());
    // Points beside the picture, as when a drag leaves it, are held to the nearest edge pixel, so
    // the result can index the page.
    return QPoint(std::clamp(x, 0, size_.width() - 1), std::clamp(y, 0, size_.height() - 1));
}

void TComboPageImage::InvertOutline(const QRect& r)
{
    // Works as a toggle on exactly equal rectangles. To take an outline off, the caller must pass
    // the same rectangle again, since one that differs by a pixel is added as a second outline.
    const auto same = std::find(outlines_.begin(), outlines_.end(), r);
    if (same != outlines_.end()) outlines_.erase(same);
    else outlines_.push_back(r);
    update();
}

void TComboPageImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (picture_.isNull()) return;
    // Shrunk as the design's views shrink it, so a woven check shows as one.
    const QRect target = Target();
    p.drawImage(target.topLeft(), target.size() == picture_.size() ? picture_ : ShrinkKeepingCheck(picture_, target.size()));
    // Outlines drawn in "not": each shows whatever lies under it.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    // The pen's colour has no effect in this mode, which inverts what is already painted; only its
    // width counts. The picture must therefore be drawn before the outlines.
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    for (const QRect& r : outlines_) p.drawRect(r);
}

// The event stays accepted, so a press on the picture does not go on to the frame beneath it. The
// frame's own OnMouseDown hears only presses on its border, or on its whole face while the picture
// is hidden.
void TComboPageImage::mousePressEvent(QMouseEvent* event)
{
    if (OnMouse) OnMouse(this, event);
}

void TComboPageImage::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouse) OnMouse(this, event);
}

void TComboPageImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouse) OnMouse(this, event);
}

TComboPageFrame::TComboPageFrame(QWidget* parent, int tag) : QWidget(parent), Tag(tag)
{
    // The page's picture fills the frame inside its border.
    auto* fill = new QVBoxLayout(this);
    // Four pixels keep the picture clear of the three-pixel border that paintEvent draws.
    fill->setContentsMargins(4, 4, 4, 4);
}

void TComboPageFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Pen, 3));
    // The pen is centred on the line, so the rectangle is drawn in far enough for the whole stroke
    // to stay inside. At a width of 100 the sides lie at 1 and 98 and cover 0 to 2 and 97 to 99.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void TComboPageFrame::mousePressEvent(QMouseEvent*)
{
    if (OnMouseDown) OnMouseDown(this);
}


// A tool window of the tool's, which keeps it in front of the main window.
TComboForms::TComboForms(TComboMenu* tool, QWidget* parent) : QWidget(parent, Qt::Tool), tool_(tool)
{
    LOG_SCOPE("");
    // Until a page has been written, EntryWrittenFor returns each code unchanged.
    writtenTo_.fill(-1);
    setObjectName(QStringLiteral("ComboForms"));
    // A second window of its gesture: Esc closes it, as it does a dialog.
    setProperty(kClosesOnEscapeProperty, true);
    LoadLayerSection(Strings, "ComboForms");
    // Named as the tool's button that opens it, apart from the style tool's "Color Combo".
    setWindowTitle(SectionText(Strings, 0, "Color Way"));
}

TComboForms::~TComboForms() = default;

// The page number is taken modulo four, so it always indexes the array. The reference leads to the
// chip selector's own palette: a write through it changes the page, but is seen only after
// RefreshPage. The selectors exist only once Prepare has succeeded.
TPalette& TComboForms::PagePalette(int page) { return *PageSelectors[std::size_t(page & 3)]->Palette(); }

// Meant to run once for a window: it creates the layout and the page controls, and Qt does not
// replace a layout that a widget already has. When the rows cannot be read it returns before any
// control exists, so the page methods must not be used then.
bool TComboForms::Prepare(TMainImageForm* design, TColorSelector* chosen)
{
    LOG_SCOPE("");
    design_ = design;
    selector = chosen;
    ComboColors = &chosen->GetChoice();
    TUnionBitmap* layer = design->Bitmap();
    if (design->HasSelection()) {
        const platform::TRegionRect& b = design->WorkArea->Bounds;
        // The bounds end one past the last pixel, while a QRect built from two points includes
        // both. Left 10 and right 50 become 10 to 49, a width of 40.
        AreaRect = QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1));
    } else {
        AreaRect = QRect(0, 0, layer->Width, layer->Height);
    }
    // The row copies below rely on this: a selection reaching past the layer would otherwise read
    // outside its rows.
    AreaRect = AreaRect.intersected(QRect(0, 0, layer->Width, layer->Height));
    pixels_.assign(std::size_t(AreaRect.width()) * std::size_t(std::max(0, AreaRect.height())), 0);
    if (!layer->BeginScanLine()) return false;
    for (int y = 0; y < AreaRect.height(); ++y) {
        const std::uint8_t* row = layer->GetScanLine(AreaRect.top() + y);
        std::copy(row + AreaRect.left(), row + AreaRect.left() + AreaRect.width(),
                  pixels_.begin() + std::ptrdiff_t(y) * AreaRect.width());
    }
    layer->EndScanLine();
    // Must be taken before WriteDesignArea puts page colours into the design's palette. The
    // restore and the test for recoloured pages both use this copy.
    designBefore_ = *design->Palette;

    // The four pages two by two; each its number and count over its picture, its chips under it.
    auto* pages = new QGridLayout(this);
    pages->setContentsMargins(8, 8, 8, 8);
    pages->setSpacing(10);
    for (int p = 0; p < 4; ++p) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(p + 1));
        button->setText(QString::number(p + 1));
        connect(button, &QToolButton::clicked, this, [this, p] { FixClick(p); });
        auto* edit = new QSpinBox(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(p + 1));
        // The upper limit matches the cap ShowCombination puts on the number it shows here.
        edit->setRange(0, 1 << 30);
        edit->setGroupSeparatorShown(true);
        // Lets eventFilter see Enter in the count, which shows the combination typed there.
        edit->installEventFilter(this);
        auto* frame = new TComboPageFrame(this, p);
        frame->setObjectName(QStringLiteral("Shape%1").arg(p + 1));
        frame->OnMouseDown = [this](TComboPageFrame* f) { OutMouseDown(f); };
        // All four pictures refer to the same pixels_, so a page differs from the others only by
        // its palette. The vector must not be resized while they exist.
        auto* image = new TComboPageImage(frame, pixels_, AreaRect.size());
        image->setObjectName(QStringLiteral("SvImage%1").arg(p + 1));
        frame->layout()->addWidget(image);
        image->OnMouse = [this, p](TComboPageImage*, QMouseEvent* event) {
            const QPoint at = event->position().toPoint();
            // Moves count only while the left button is held. Positions are in the picture
            // control's coordinates, not page pixels.
            if (event->type() == QEvent::MouseButtonPress) CImageMouseDown(p, at);
            else if (event->type() == QEvent::MouseMove && (event->buttons() & Qt::LeftButton)) CImageMouseMove(p, at);
            else if (event->type() == QEvent::MouseButtonRelease) CImageMouseUp(p, at);
        };
        auto* chips = new TComboSelector(this);
        chips->setObjectName(QStringLiteral("ComboSelector%1").arg(p + 1));
        *chips->Palette() = *design->Palette;
        // The four strips share one list of chosen colours, so a change to it concerns every page.
        chips->ChipList = ComboColors;
        chips->OnChipSelect = [this](TComboSelector* s, TComboShape*) {
            // Choosing chips of another page makes that page current.
            for (int q = 0; q < 4; ++q)
                if (PageSelectors[std::size_t(q)] == s && q != CurrentPage) OutMouseDown(Shapes[std::size_t(q)]);
            CombineCount = s->SelectedCount;
        };
        SpeedButtons[std::size_t(p)] = button;
        Edits[std::size_t(p)] = edit;
        Shapes[std::size_t(p)] = frame;
        PageImages[std::size_t(p)] = image;
        PageSelectors[std::size_t(p)] = chips;
        // Pages 0 and 1 form the upper row, 2 and 3 the lower: page 2 goes to row 1, column 0.
        pages->addLayout(PageColumn(button, edit, frame, chips), p / 2, p % 2);
        image->SetColours(chips->Palette()[0]);
    }
    // Set directly and not through OutMouseDown, which would also call UpdateCombination. The area
    // can be written only now, as it reads the palettes of all four selectors.
    CurrentPage = 0;
    for (TComboPageFrame* f : Shapes) f->Pen = f->Tag == CurrentPage ? kComboCurrentFrame : kComboOtherFrame;
    WriteDesignArea();
    FitComboFormToScreen();
    return true;
}

std::vector<std::uint8_t> TComboForms::ChosenCodes() const
{
    std::vector<std::uint8_t> codes;
    for (int i = 0; ComboColors && i < ComboColors->GetCount(); ++i) codes.push_back(ComboColors->GetCode(i));
    return codes;
}

void TComboForms::RestoreDesignArea()
{
    // A count of zero means no area is standing, so a second call in a row changes nothing.
    if (!design_ || areaCount_ == 0) return;
    // Starts at the first entry really written, so the used entries below it are not touched.
    for (int i = areaFirst_; i <= 251; ++i) design_->Palette->Copy(i, designBefore_.GetColorData(i));
    areaCount_ = 0;
}

int TComboForms::AreaFirstEntry(int base) const
{
    // Colourways written before may use entries of the area: they stay the
    // design's colours, and the area shows only in the entries above them.
    return std::max(base, design_->Palette->GetUseColor() + 1);
}

// Takes the old area out before laying the new one, because a changed number of chosen colours
// moves the base and the first entry. The old values are needed for the restore, so they may be
// replaced only after it.
void TComboForms::WriteDesignArea()
{
    if (!design_ || !ComboColors) return;
    RestoreDesignArea();
    const int n = ComboColors->GetCount();
    // With no chosen colour, or too many for the area, the palette simply stays restored and
    // areaCount_ stays 0.
    if (n > 0 && n <= kColourwayAreaMax) {
        const int base = ColourwayBase(n);
        areaFirst_ = AreaFirstEntry(base);
        // The area holds page after page, each with its chosen colours in order. With 3 chosen
        // colours, slot 1 of page 2 goes to base + 2 * 3 + 1 = base + 7. Entries below areaFirst_
        // are passed over without shifting the others, so an entry's place still tells its page
        // and slot.
        for (int p = 0; p < 4; ++p)
            for (int s = 0; s < n; ++s)
                if (base + p * n + s >= areaFirst_)
                    design_->Palette->Copy(base + p * n + s, PagePalette(p).GetColorData(ComboColors->GetCode(s)));
        areaCount_ = n;
    }
    // Needed even when no area was written, so that the restored colours are shown.
    design_->ApplyPalette();
    if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette) palette->DIB256Palette->update();
}

void TComboForms::ChosenColoursChanged()
{
    WriteDesignArea();
    for (TComboSelector* s : PageSelectors) s->update();
}

void TComboForms::RefreshPage(int page)
{
    PageImages[std::size_t(page)]->SetColours(PagePalette(page));
    PageSelectors[std::size_t(page)]->update();
}

// Also prepares the run anew or resets it through UpdateCombination, so RunPosition returns to 0
// even when the page was already current.
void TComboForms::OutMouseDown(TComboPageFrame* sender)
{
    CurrentPage = std::uint8_t(sender->Tag & 3);
    for (TComboPageFrame* f : Shapes) {
        f->Pen = f->Tag == CurrentPage ? kComboCurrentFrame : kComboOtherFrame;
        f->update();
    }
    UpdateCombination();
}

void TComboForms::FixClick(int page) { OutMouseDown(Shapes[std::size_t(page & 3)]); }

// The leading :: is essential: without it the method would call itself without end.
std::int64_t TComboForms::Permutations(int n, int k) { return ::Permutations(n, k); }

// Carries a colour edited in the palette window back to the pages. An entry of the colourway area
// belongs to one slot of one page; any other entry is a design colour that all four pages share.
void TComboForms::ApplyPaletteColor()
{
    TPaletteForm* palette = PaletteForm();
    if (!palette || !palette->DIB256Palette || !ComboColors || !design_) return;
    const int idx = palette->DIB256Palette->GetChoiceIndex();
    const int n = ComboColors->GetCount();
    if (n > kColourwayAreaMax) return;
    // The first entry is checked as well as the slot, since entries below it may lie within the
    // area's range yet still hold the design's own colours.
    const std::optional<TColourwaySlot> at = areaCount_ > 0 && idx >= areaFirst_ ? ColourwaySlotOf(idx, n) : std::nullopt;
    if (at) {
        if (at->Page != CurrentPage) OutMouseDown(Shapes[std::size_t(at->Page)]);
        // The area entry only mirrors the page: the colour goes to the chosen code in the page's
        // palette, which is what the page's pixels use.
        PagePalette(at->Page).Copy(ComboColors->GetCode(at->Slot), design_->Palette->GetColorData(idx));
        RefreshPage(at->Page);
    } else {
        for (int p = 0; p < 4; ++p) {
            PagePalette(p).Copy(idx, design_->Palette->GetColorData(idx));
            RefreshPage(p);
        }
        // The saved palette takes the edit too. Otherwise a later restore could bring the old
        // colour back, and PageChangesDesign would compare the pages with an outdated colour.
        designBefore_.Copy(idx, design_->Palette->GetColorData(idx));
    }
    // Done for both cases, and after a possible change of page, so the selector shows the palette
    // of the page now current.
    selector->SetPalette(&PagePalette(CurrentPage));
    selector->Invalid();
}

// Brings the selector and the run state into line with the current page. With sbChange checked it
// also prepares a run, fixing the number of colours, the chosen slots and the starting palette
// that ShowCombination works from.
void TComboForms::UpdateCombination()
{
    const int n = ComboColors ? ComboColors->GetCount() : 0;
    TComboSelector* page = PageSelectors[CurrentPage];
    if (tool_->sbChange->isChecked()) {
        if (n > kColourwayMaxChosen) {
            ShowErrorMessage(kComboInformation);
            tool_->StoppedState(false);
            return;
        }
        selector->SetPalette(page->Palette());
        selector->Invalid();
        RunPosition = 0;
        CombineCount = page->SelectedCount;
        // Without a selected chip there is nothing to permute, so the run stops before its total
        // and source are set.
        if (CombineCount == 0) {
            tool_->StoppedState(true);
            return;
        }
        ChosenCount = n;
        ComboBase = 225 - 4 * n;
        PermutationTotal = Permutations(n, CombineCount);
        // A copy, because ShowCombination overwrites the page's palette. Starting from the last
        // result instead would make a combination depend on those shown before it.
        runSource_ = *page->Palette();
        runSlots_ = page->SelectedPositions();
        tool_->Progress->setTickInterval(4 - FrequencyStep);
        // Above eight chosen colours the bar counts in thousands, which keeps its maximum small: a
        // total of 362880 gives 362.
        tool_->Progress->setMaximum(int(n > 8 ? PermutationTotal / 1000 : PermutationTotal));
    } else {
        selector->SetPalette(page->Palette());
        selector->Invalid();
        RunPosition = 0;
        CombineCount = page->SelectedCount;
        if (!tool_->HuePanel->isHidden() && n > 0) tool_->SetSelectorPalette();
    }
}

void TComboForms::ShowCombination(std::int64_t number)
{
    const int n = ChosenCount, k = int(runSlots_.size());
    // Does nothing without a prepared run, or when the number of chosen colours has changed since:
    // the stored slots are positions in that list and might lie past its end.
    if (PermutationTotal <= 0 || k == 0 || !ComboColors || ComboColors->GetCount() != n) return;
    // Numbers run from 1, so 0 shows the first combination and a number past the total shows the
    // last.
    RunPosition = std::clamp<std::int64_t>(number, 1, PermutationTotal);
    // The chosen chips take the colours of the chosen colours in this order.
    std::vector<std::uint8_t> slotCodes;
    // Turns chip positions into palette codes: with codes 10, 20 and 30 chosen, slots 0 and 2 give
    // 10 and 30.
    for (const int s : runSlots_) slotCodes.push_back(ComboColors->GetCode(s));
    ApplyCombination(runSource_, PagePalette(CurrentPage), ChosenCodes(), slotCodes, RunPosition);
    RefreshPage(CurrentPage);
    // The count holds an int, so the number is capped for display only; RunPosition keeps the full
    // value.
    Edits[CurrentPage]->setValue(int(std::min<std::int64_t>(RunPosition, 1 << 30)));
    selector->Invalid();
    WriteDesignArea();
    tool_->ShowRunPosition(RunPosition, PermutationTotal);
}

void TComboForms::PageEditKeyDown(int page, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    // The prepared run belongs to the current page, so Enter in another page's count is ignored.
    if (page != CurrentPage || PermutationTotal <= 0) return;
    ShowCombination(Edits[std::size_t(page)]->value());
}

bool TComboForms::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        for (int p = 0; p < 4; ++p)
            if (watched == Edits[std::size_t(p)]) PageEditKeyDown(p, static_cast<QKeyEvent*>(event)->key());
    // The key is only observed, not consumed, so the count still handles it as usual.
    return QWidget::eventFilter(watched, event);
}

void TComboForms::ShowImages(bool show)
{
    for (TComboPageImage* image : PageImages) image->setVisible(show);
}

TComboForms::TEnd TComboForms::FormCloseQuery()
{
    // Any recoloured page is work the end would drop, current or not; the
    // question names the page Yes writes, which need not be the current one.
    const int page = PageToWrite();
    // When no page differs from the design, the window may go without a question.
    if (page < 0) return TEnd::Drop;
    platform::TMessageRequest ask;
    ask.type = platform::mtConfirmation;
    ask.caption = SectionText(Strings, 2, "Question");
    ask.text = SectionText(Strings, 1,
                           "Write the colourway of page %1 into the design? Yes writes it, No leaves the design as it "
                           "was, Cancel keeps the colourway open.")
                   .arg(page + 1);
    // The text above counts pages from 1, as the buttons do, while the code counts from 0.
    ask.buttons = platform::mbYesNoCancel;
    switch (platform::PresentKeeping(ask)) {
    case platform::mrYes: return TEnd::Write;
    case platform::mrNo: return TEnd::Drop;
    // Any answer other than Yes or No keeps the window, so colourways are dropped only on an
    // explicit No.
    default: return TEnd::Keep;
    }
}

bool TComboForms::PageChangesDesign(int page)
{
    const TUnionBitmap* layer = design_ ? design_->Bitmap() : nullptr;
    if (!layer) return false;
    // Against the design's own colours: the colourway area stands in its palette meanwhile.
    const std::optional<TPagedColours> paged =
        PagedColours(designBefore_, PagePalette(page), pixels_, AreaRect, QSize(layer->Width, layer->Height));
    // A comparison that yields no result counts as unchanged, just as a missing layer does.
    return paged && !paged->changed.empty();
}

// Asked once for the question and again for the writing. The pages and CurrentPage must stay as
// they are in between, or another page than the one named would be written.
int TComboForms::PageToWrite()
{
    if (PageChangesDesign(CurrentPage)) return CurrentPage;
    for (int page = 0; page < kColourwayPages; ++page)
        if (PageChangesDesign(page)) return page;
    return -1;
}

QVBoxLayout* TComboForms::PageColumn(QToolButton* number, QSpinBox* count, TComboPageFrame* frame, TComboSelector* chips)
{
    auto* head = new QHBoxLayout;
    head->addWidget(number);
    head->addWidget(count);
    head->addStretch(1);
    // The chips' strip keeps room for its two rows of eighteen.
    chips->setMinimumSize(18 * kChipSide, 2 * kChipSide);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addLayout(head);
    // Only the frame stretches, so spare height goes to the picture and not to the count or the
    // chips.
    column->addWidget(frame, 1);
    column->addWidget(chips);
    return column;
}

void TComboForms::FitComboFormToScreen()
{
    // Over the work, left of the tool windows (the colourway panel among
    // them); the layout shares it among the pages.
    CoverFreeWork(*this);
}

// Plans first, then saves the undo step, then writes, so a plan that fails leaves no undo step
// behind. The result is false only when rows could not be read or written; lack of room or of undo
// memory shows its message and still returns true.
bool TComboForms::WriteAnsweredPage(TMainImageForm* design)
{
    LOG_SCOPE("");
    const int page = PageToWrite();
    // Must come before the planning, which reads the design's palette: page colours still standing
    // in the area would be taken for the design's own.
    RestoreDesignArea();
    TUnionBitmap* layer = design->Bitmap();
    // The other layers share the palette: the entries they show stay as they are.
    std::vector<TUnionBitmap*> others;
    for (int i = 0; i <= design->LayerCount(); ++i)
        if (TUnionBitmap* other = design->LayerImage(i); other && other != layer) others.push_back(other);
    std::array<int, 256> entryOf{};
    int highest = 0;
    if (page < 0) {
        // The area has already been taken out of the palette, so the display must follow even
        // though nothing is written.
        design->ApplyPalette();
        return true;
    }
    const TColourwayWrite plan =
        PlanColourway(*layer, *design->Palette, PagePalette(page), pixels_, AreaRect, others, entryOf, highest);
    // The page shows the design's own colours: there is nothing to write.
    if (plan == TColourwayWrite::Unchanged) {
        design->ApplyPalette();
        return true;
    }
    if (plan == TColourwayWrite::RowsFailed) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TComboForms::WriteAnsweredPage", __LINE__);
        return false;
    }
    if (plan == TColourwayWrite::NoRoom) {
        ShowErrorMessage(kComboInformation);
        return true;
    }
    // QRect's right and bottom are the last pixels inside, while the box ends one past them: an
    // area from 10 with a width of 30 has right() 39 and is saved up to 40.
    if (!design->UndoSave(UNDO_ALL, TBox{AreaRect.left(), AreaRect.top(), AreaRect.right() + 1, AreaRect.bottom() + 1})) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TComboForms::WriteAnsweredPage", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return true;
    }
    int written = 0;
    const TColourwayWrite result = WriteColourway(*layer, *design->Palette, PagePalette(page), pixels_, AreaRect, written, others);
    if (result != TColourwayWrite::Done) {
        // Nothing written past the step's start stays.
        if (design->Undo) design->Undo->Undo(true);
        if (result == TColourwayWrite::NoRoom) ShowErrorMessage(kComboInformation);
        return result != TColourwayWrite::RowsFailed;
    }
    // Kept only after a complete write, so a failed one leaves the earlier mapping in force.
    writtenTo_ = entryOf;
    if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette) {
        // The write may have added used colours, so the palette window takes the new count from
        // the design's palette.
        palette->DIB256Palette->SetUseColor(design->Palette->GetUseColor());
        palette->DIB256Palette->SetChoiceIndex(2);
    }
    design->ApplyPalette();
    return true;
}

std::uint8_t TComboForms::EntryWrittenFor(std::uint8_t code) const
{
    // If code 12 was moved to entry 40 the result is 40; a code with -1 comes back as itself.
    const int to = writtenTo_[code];
    return to >= 0 ? std::uint8_t(to) : code;
}
