// The Color Combo window's rubber band on a page and the commands of the
// tool that act on the current page: the colours of the band's block, the
// page's own colours again, a colour put on the chosen chips, a colourway
// read from a file, and the picture of the four pages for printing.
#include "tools/colourchange/ComboForms.h"

#include "colour/ChoiceColor.h"
#include "colour/ColorSelector.h"
#include "tools/colourchange/ComboSelector.h"

#include <QPainter>
#include <algorithm>
#include <array>

// Corners are sorted because a band may be dragged up or to the left: from (50,40) to (20,60)
// gives the outline (20,40) to (50,60). Drawing the same outline twice removes it, which the other
// band methods rely on.
void TComboForms::DrawXorRect(TComboPageImage* image, int x1, int y1, int x2, int y2)
{
    image->InvertOutline(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))));
}

// DragRect.State is 0 without a band, 1 while one is dragged and 2 once it stands finished. The
// outline is taken off with the stored corners, so this must happen before they are reset.
void TComboForms::HideDragRect()
{
    if (DragRect.State > 0) {
        DrawXorRect(PageImages[std::size_t(DragRect.Page & 3)], DragRect.From.x(), DragRect.From.y(), DragRect.To.x(),
                    DragRect.To.y());
    }
    DragRect = TDragRect{};
    update();
}

void TComboForms::CImageMouseDown(int page, const QPoint& at)
{
    if (page != CurrentPage) OutMouseDown(Shapes[std::size_t(page & 3)]);
    // The old band goes before DragRect is overwritten; afterwards its place would be forgotten
    // and its outline would stay on the page.
    HideDragRect();
    DragRect.State = 1;
    DragRect.Page = page & 3;
    DragRect.From = DragRect.To = at;
    // A one-point outline is drawn at once, so that the first move has something to take away.
    DrawXorRect(PageImages[std::size_t(DragRect.Page)], at.x(), at.y(), at.x(), at.y());
}

void TComboForms::CImageMouseMove(int page, const QPoint& at)
{
    if (DragRect.State != 1 || page != DragRect.Page) return;
    TComboPageImage* image = PageImages[std::size_t(DragRect.Page)];
    // Held to the picture, so the band never leaves the page.
    const QRect target = image->Target();
    const QPoint to(std::clamp(at.x(), target.left(), target.right()), std::clamp(at.y(), target.top(), target.bottom()));
    // The old outline is removed while DragRect.To still holds its corner, then the new one is
    // drawn. Storing the new corner first would leave the old outline behind.
    DrawXorRect(image, DragRect.From.x(), DragRect.From.y(), DragRect.To.x(), DragRect.To.y());
    DragRect.To = to;
    DrawXorRect(image, DragRect.From.x(), DragRect.From.y(), to.x(), to.y());
}

// A real drag leaves its outline standing in state 2, so that "Block Colors" can read it
// afterwards.
void TComboForms::CImageMouseUp(int page, const QPoint&)
{
    if (DragRect.State != 1 || page != DragRect.Page) return;
    // A press without a move only chose the page.
    if (DragRect.From == DragRect.To) HideDragRect();
    else DragRect.State = 2;
}

// Gives each palette code found under the band once, in ascending order: pixels 7, 3, 7 give 3, 7.
// Without a band or a page area the list is empty, and the tool then asks for a rectangle.
std::vector<std::uint8_t> TComboForms::BlockCodes() const
{
    std::vector<std::uint8_t> codes;
    if (DragRect.State == 0 || AreaRect.isEmpty()) return codes;
    const TComboPageImage* image = PageImages[std::size_t(DragRect.Page)];
    // The band is kept in the widget's coordinates, so both corners are turned into page pixels
    // before the pixels are read.
    const QPoint a = image->PagePoint(DragRect.From), b = image->PagePoint(DragRect.To);
    const QRect block = QRect(a, b).normalized();
    std::array<bool, 256> used{};
    for (int y = block.top(); y <= block.bottom(); ++y) {
        // Rows lie one after another without padding, one byte a pixel: in an area 100 wide, row 2
        // starts at byte 200.
        const std::uint8_t* row = pixels_.data() + std::size_t(y) * std::size_t(AreaRect.width());
        for (int x = block.left(); x <= block.right(); ++x) used[row[x]] = true;
    }
    for (int i = 0; i < 256; ++i)
        if (used[std::size_t(i)]) codes.push_back(std::uint8_t(i));
    return codes;
}

// Just the chosen codes go back to their colours in designBefore_; the page's other entries stay.
// The page is then redrawn and the design area written again, so both show the same colours.
void TComboForms::BeforeClick()
{
    TPalette& page = PagePalette(CurrentPage);
    for (const std::uint8_t code : ChosenCodes()) page.Copy(code, designBefore_.GetColorData(code));
    RefreshPage(CurrentPage);
    WriteDesignArea();
    selector->Invalid();
}

// Returns false, with nothing changed, when no chip is selected; the tool then shows its message.
bool TComboForms::InsertColour(const TColorData& colour)
{
    TComboSelector* chips = PageSelectors[CurrentPage];
    const std::vector<int> slotCodes = chips->SelectedPositions();
    if (slotCodes.empty() || !ComboColors) return false;
    // A chip stands for a list position, not a palette entry, so GetCode() translates it: if
    // position 4 holds code 200, entry 200 takes the colour.
    for (const int s : slotCodes) chips->Palette()->Copy(ComboColors->GetCode(s), colour);
    RefreshPage(CurrentPage);
    WriteDesignArea();
    selector->Invalid();
    return true;
}

// Replaces the current page's whole palette, not just the chosen colours as BeforeClick() does.
void TComboForms::LoadColourway(const TPalette& palette)
{
    PagePalette(CurrentPage) = palette;
    RefreshPage(CurrentPage);
    WriteDesignArea();
    selector->Invalid();
}

QImage TComboForms::PrintPicture() const
{
    // Pages stand two by two with the gap between them: for pages of 300 by 200 the sheet is 616
    // by 416, and page 3 starts at (316,216).
    constexpr int gap = 16;
    const int w = AreaRect.width(), h = AreaRect.height();
    QImage sheet(2 * w + gap, 2 * h + gap, QImage::Format_BGR888);
    // A new QImage holds undefined pixels, so the gaps need this fill.
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int page = 0; page < 4; ++page)
        p.drawImage(QPoint((page % 2) * (w + gap), (page / 2) * (h + gap)), PageImages[std::size_t(page)]->Picture());
    return sheet;
}
