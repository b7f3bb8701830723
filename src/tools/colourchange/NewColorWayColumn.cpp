// The multi colour-way view's column of kept colourways and its pop-up
// commands: keeping the colourway shown, showing a kept one large again,
// marking, deleting, what the small images show, a new design of a
// colourway, and the colours sent to the user colour library.
#include "tools/colourchange/NewColorWayForm.h"

#include "colour/ColorLibraryWindows.h"
#include "colour/ColorSelector.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "tools/colourchange/ComboMenu.h"
#include "tools/colourchange/core/Colourway.h"

#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

// Works on two lists that run in step: Colourways holds the kept palettes with their pictures,
// SmallImages the widgets that show them, and one index means the same colourway in both.
// SelectClick adds to both, from a copy of palette_ and the pictures drawn here. A plain click on
// a small image goes the other way: it copies the kept palette back into palette_, repaints the
// large image and tells the tool. The pixels are palette indices, so a colourway is another
// palette over the same pixels.
void TNewColorWayForm::MakePictures(TImageData& data) const
{
    QImage picture = smallIndices_;
    const QList<QRgb> table = PaletteColourTable(*data.Palette);
    picture.setColorTable(table);
    data.Picture = picture.convertToFormat(QImage::Format_RGB32);
    // The chosen colours side by side, as many as the strip holds.
    const int width = kThumbWidth - 8;
    data.Chips = QImage(width, 16, QImage::Format_RGB32);
    data.Chips.fill(palette().color(QPalette::Window));
    QPainter p(&data.Chips);
    // Each colour gets at least 4 pixels: a strip 100 wide takes up to 25 codes and drops the
    // rest. With no codes the strip keeps the window colour.
    const int count = std::min<int>(int(data.Codes.size()), width / 4);
    for (int i = 0; i < count; ++i) {
        // Both edges are computed from the index, so rounding leaves no gaps: three colours on a
        // strip 100 wide end at 33, 66 and 100.
        const int left = i * width / count, right = (i + 1) * width / count;
        p.fillRect(QRect(left, 0, right - left, 16), QColor::fromRgb(table[data.Codes[std::size_t(i)]]));
    }
}

void TNewColorWayForm::SelectClick()
{
    LOG_SCOPE("");
    auto data = std::make_unique<TImageData>();
    // A copy, so that later changes to palette_ do not reach the kept colourway.
    data->Palette = std::make_unique<TPalette>(*palette_);
    data->Codes = tool_->ChosenCodes();
    MakePictures(*data);
    auto* thumb = new TColourwayThumb(ImageScrollBox->widget(), *data, int(Colourways.size()) + 1);
    thumb->setObjectName(QStringLiteral("SmallImage%1").arg(Colourways.size() + 1));
    thumb->ViewMode = ViewMode;
    thumb->OnPress = [this](TColourwayThumb* t, QMouseEvent* event) {
        // The index is looked up at each press, because deleting other images shifts it.
        const auto at = std::find(SmallImages.begin(), SmallImages.end(), t);
        if (at == SmallImages.end()) return;
        const int index = int(at - SmallImages.begin());
        if (event->button() == Qt::RightButton) {
            // The menu acts on the image pressed when none is marked.
            if (std::none_of(SmallImages.begin(), SmallImages.end(), [](const TColourwayThumb* s) { return s->Marked; }))
                SmallImageClick(index, false);
            SmallImagePopupMenu->popup(event->globalPosition().toPoint());
            return;
        }
        SmallImageClick(index, event->modifiers() & Qt::ControlModifier);
    };
    thumb->show();
    Colourways.push_back(std::move(data));
    SmallImages.push_back(thumb);
    // Laid out before scrolling, as ensureWidgetVisible goes by the thumb's place in the column.
    LayOutSmallImages();
    ImageScrollBox->ensureWidgetVisible(thumb);
}

void TNewColorWayForm::SmallImageClick(int index, bool toggle)
{
    if (index < 0 || index >= int(SmallImages.size())) return;
    // A click with Ctrl flips the mark alone; the colours shown and SmallSelection stay as they
    // are.
    if (toggle) {
        SmallImages[std::size_t(index)]->Marked = !SmallImages[std::size_t(index)]->Marked;
        SmallImages[std::size_t(index)]->update();
        return;
    }
    SmallSelection = index;
    for (std::size_t i = 0; i < SmallImages.size(); ++i) {
        SmallImages[i]->Chosen = SmallImages[i]->Marked = int(i) == index;
        SmallImages[i]->update();
    }
    // A run under way stops: its combinations start from the colours it was prepared with.
    if (tool_->rzbitbtnExit->isEnabled()) tool_->rzbitbtnExitClick();
    *palette_ = *Colourways[std::size_t(index)]->Palette;
    RepaintImage();
    tool_->NewColorWayColorChange();
}

// Goes back to the colours the design's own palette has now. The marks on the small images stay;
// only the chosen state is cleared, since the large image no longer shows a kept colourway.
void TNewColorWayForm::RefreshClick()
{
    if (!design_) return;
    if (tool_->rzbitbtnExit->isEnabled()) tool_->rzbitbtnExitClick();
    *palette_ = *design_->Palette;
    SmallSelection = -1;
    for (TColourwayThumb* thumb : SmallImages) {
        thumb->Chosen = false;
        thumb->update();
    }
    RepaintImage();
    tool_->NewColorWayColorChange();
}

void TNewColorWayForm::SelectAllClick()
{
    for (TColourwayThumb* thumb : SmallImages) {
        thumb->Marked = true;
        thumb->update();
    }
}

void TNewColorWayForm::ReleaseAllClick()
{
    for (TColourwayThumb* thumb : SmallImages) {
        thumb->Marked = false;
        thumb->update();
    }
}

void TNewColorWayForm::ViewModeClick(int mode)
{
    ViewMode = std::clamp(mode, 0, 2);
    for (TColourwayThumb* thumb : SmallImages) {
        thumb->ViewMode = ViewMode;
        thumb->update();
    }
}

void TNewColorWayForm::DeleteClick()
{
    // From the end, so an erased entry does not shift those still to be visited: with the second
    // and fourth of four marked, index 3 goes first, then index 1.
    for (std::size_t i = SmallImages.size(); i-- > 0;) {
        if (!SmallImages[i]->Marked) continue;
        delete SmallImages[i];
        SmallImages.erase(SmallImages.begin() + std::ptrdiff_t(i));
        Colourways.erase(Colourways.begin() + std::ptrdiff_t(i));
    }
    // No image counts as chosen afterwards, even if the chosen one was kept. palette_ is not
    // touched, so the large image keeps its colours.
    SmallSelection = -1;
    for (TColourwayThumb* thumb : SmallImages) thumb->Chosen = false;
    LayOutSmallImages();
}

// Makes a new design from the view's pixels, with either the colours shown or those of the kept
// colourway in SmallSelection. Without such a selection the small image command does nothing.
void TNewColorWayForm::OpenNewCanvasClick(bool fromSmallImage)
{
    LOG_SCOPE("");
    if (!design_) return;
    const TPalette* colours = palette_.get();
    if (fromSmallImage) {
        if (SmallSelection < 0 || SmallSelection >= int(Colourways.size())) return;
        colours = Colourways[std::size_t(SmallSelection)]->Palette.get();
    }
    TCanvasInfor canvas = design_->DesignCanvas();
    TUnionBitmap* view = SvLayerImage->CurrentBitmap;
    const TPalette palette = *colours;
    const bool made = TMainImageForm::Create([&](TMainImageForm& w) -> std::uint32_t {
        if (const std::uint32_t code = w.InitForm(&canvas, 8, 0)) return code;
        TUnionBitmap* layer = w.Bitmap();
        // The rows are copied one to one, so the new bitmap must have exactly the view's width and
        // height.
        if (!layer || layer->Width != view->Width || layer->Height != view->Height || !view->BeginScanLine()) return ERR_MEMORY;
        // The view's scan access is already open here, so it has to be ended before leaving.
        if (!layer->BeginScanLine()) {
            view->EndScanLine();
            return ERR_MEMORY;
        }
        for (int y = 0; y < view->Height; ++y) {
            std::copy_n(view->GetScanLine(y), view->Width, layer->GetScanLine(y));
            layer->SetScanLine(y);
        }
        layer->EndScanLine();
        view->EndScanLine();
        *w.Palette = palette;
        w.ApplyPalette();
        return 0;
    }) != nullptr;
    if (!made) WriteExceptionLog(ERR_MEMORY, __FILE__, "TNewColorWayForm::OpenNewCanvasClick", __LINE__);
    // The view stays in front of the new design.
    raise();
}

void TNewColorWayForm::SendToUserColorClick()
{
    if (!UserColorLibForm) return;
    std::vector<TColorData> colours;
    // The codes come from the tool's chosen list, not from the outlined chips, and the colours
    // from the palette shown.
    for (const std::uint8_t code : tool_->ChosenCodes()) colours.push_back(palette_->GetColorData(code));
    UserColorLibForm->AppendColors(colours);
    UserColorLibForm->show();
    UserColorLibForm->raise();
}

// Gives the same colour to each chip outlined for the combination. Returns false, with nothing
// changed, when none is.
bool TNewColorWayForm::InsertColour(const TColorData& colour)
{
    const std::vector<std::uint8_t> codes = SelectedCodes();
    if (codes.empty()) return false;
    for (const std::uint8_t code : codes) palette_->Copy(code, colour);
    RepaintImage();
    return true;
}

QImage TNewColorWayForm::PrintPicture()
{
    TUnionBitmap* view = SvLayerImage->CurrentBitmap;
    if (!view || !view->BeginScanLine()) return QImage();
    QImage picture(view->Width, view->Height, QImage::Format_BGR888);
    std::uint32_t table[256];
    palette_->GetRGBQuads(table, 256);
    // If the picture could not be allocated the loop is skipped, but the scan access below is
    // still ended and the null picture returned.
    for (int y = 0; y < view->Height && !picture.isNull(); ++y) {
        const std::uint8_t* from = view->GetScanLine(y);
        std::uint8_t* to = picture.scanLine(y);
        for (int x = 0; x < view->Width; ++x) {
            // A quad and the picture's rows both hold blue, green, red.
            const std::uint32_t q = table[from[x]];
            // The low byte goes first: 0x00C08040 is written as 0x40, 0x80, 0xC0.
            to[3 * x] = std::uint8_t(q);
            to[3 * x + 1] = std::uint8_t(q >> 8);
            to[3 * x + 2] = std::uint8_t(q >> 16);
        }
    }
    view->EndScanLine();
    return picture;
}
