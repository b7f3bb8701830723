/*
 * Draws a flat shadow of the selected object as the design view's floating image and copies that
 * image into the layer on Apply. InitForm takes the selection, MakeShadowMask turns it into a
 * shape, and FGChange sets the colour and draws the first preview. Later slider and colour changes
 * go through ShowShadowMask, which rebuilds the floating image from the layer. rzbitRunClick
 * writes that same image back, so preview and result come from one rendering. window_ is set by
 * InitForm, compared with MainImageForm by the preview and Apply, and cleared by ExitForm.
 */
#include "tools/effects/ShadowForm.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/ToolWindow.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ShippedData.h"
#include "image/UndoHistory.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/effects/DesignPlanes.h"
#include "tools/effects/core/Shadow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

TShadowForm* ShadowForm = nullptr;

namespace {

// The part of the w x h rectangle at (x, y) that lies on a layer of lw x lh.
TTileRect OnLayer(int x, int y, int w, int h, int lw, int lh) {
    // A rectangle wholly off the layer comes back with no positive width or height, so callers
    // test both before reading. At x = -5 with w = 20 on a layer 100 wide, the result runs from 0
    // to 15.
    return {std::max(x, 0), std::max(y, 0), std::min(x + w, lw), std::min(y + h, lh)};
}

QSlider* Track(QWidget* parent, const char* name, int high, int position) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    // The range goes in before the value: a new QSlider ends at 99, so a start of 315 set first
    // would be cut to 99.
    bar->setRange(0, high);
    bar->setValue(position);
    return bar;
}

} // namespace

TShadowForm::TShadowForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ShadowForm"));
    setWindowTitle(QStringLiteral("Shadow"));
    LoadProgramTexts(strings_, QStringLiteral("Shadow_F"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setSpacing(3);
    lbColor = new QLabel(FormText(strings_, 0, QStringLiteral("Shadow Color")), this);
    lbColor->setObjectName(QStringLiteral("lbColor"));
    shColor = new QFrame(this);
    shColor->setObjectName(QStringLiteral("shColor"));
    shColor->setFixedSize(40, 16);
    ImgAngle = new QLabel(QStringLiteral("\u2220"), this);
    ImgAngle->setObjectName(QStringLiteral("ImgAngle"));
    ImgAngle->setToolTip(FormText(strings_, 1, QStringLiteral("Angle")));
    ImgDistance = new QLabel(QStringLiteral("\u2194"), this);
    ImgDistance->setObjectName(QStringLiteral("ImgDistance"));
    ImgDistance->setToolTip(FormText(strings_, 2, QStringLiteral("Distance")));
    rztrackbarAngle = Track(this, "rztrackbarAngle", 359, 315);
    rztrackbarDistance = Track(this, "rztrackbarDistance", 100, 4);
    lbAngle = new QLabel(QStringLiteral("315"), this);
    lbAngle->setObjectName(QStringLiteral("lbAngle"));
    lbDistance = new QLabel(QStringLiteral("4"), this);
    lbDistance->setObjectName(QStringLiteral("lbDistance"));
    for (QLabel* l : {lbAngle, lbDistance})
        l->setMinimumWidth(28);
    rzbitRun = new QPushButton(FormText(strings_, 3, QStringLiteral("Apply")), this);
    rzbitRun->setObjectName(QStringLiteral("rzbitRun"));
    rzbitRun->setDefault(true);
    grid->addWidget(lbColor, 0, 0, 1, 2);
    grid->addWidget(shColor, 0, 2);
    grid->addWidget(rzbitRun, 0, 3);
    grid->addWidget(ImgAngle, 1, 0);
    grid->addWidget(rztrackbarAngle, 1, 1, 1, 2);
    grid->addWidget(lbAngle, 1, 3);
    grid->addWidget(ImgDistance, 2, 0);
    grid->addWidget(rztrackbarDistance, 2, 1, 1, 2);
    grid->addWidget(lbDistance, 2, 3);
    connect(rztrackbarAngle, &QSlider::valueChanged, this, [this](int v) {
        lbAngle->setText(QString::number(v));
        ShowShadowMask();
    });
    connect(rztrackbarDistance, &QSlider::valueChanged, this, [this](int v) {
        lbDistance->setText(QString::number(v));
        ShowShadowMask();
    });
    connect(rzbitRun, &QPushButton::clicked, this, &TShadowForm::rzbitRunClick);
    ApplyDefaultFont(this);
    adjustSize();
    ShadowForm = this;
}

TShadowForm::~TShadowForm() {
    // A newer form may have taken over the global pointer, so it is cleared only while it still
    // names this one.
    if (ShadowForm == this)
        ShadowForm = nullptr;
}

void TShadowForm::InitForm() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->iMainImage || !w->Bitmap() || !w->Bitmap()->IsCreated())
        return;
    TTileRect rect;
    TBytePlane selected;
    if (!SelectionPlane(*w, rect, selected) || rect.Width() <= 0) {
        // The shadow is cast by the selected object: without one the tool ends.
        platform::MessageDlg(FormText(MessageTable(), 16, QStringLiteral("Please select an area first.")),
                             platform::mtInformation, platform::mbOKOnly);
        PostExitMessage();
        return;
    }
    window_ = w;
    ObjectRect = QRect(rect.left, rect.top, rect.Width(), rect.Height());
    ShadowX = rect.left;
    ShadowY = rect.top;
    if (!MakeShadowMask()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        PostExitMessage();
        return;
    }
    w->iMainImage->SetSubEnabled(true);
    // Comes last because it draws the first preview, which needs window_, ObjectRect and
    // ShadowMask in place.
    FGChange(TMainImageForm::ForegroundIndex());
}

// A pixel casts a shadow when it is selected, the layer's mask, if there is one, holds 0 there,
// and it differs from the background. On false, InitForm reports the memory error and ends the
// tool.
bool TShadowForm::MakeShadowMask() {
    TMainImageForm* w = window_;
    TTileRect rect;
    TBytePlane selected;
    if (!w || !SelectionPlane(*w, rect, selected) || selected.bytes.empty())
        return false;
    TUnionBitmap& bitmap = *w->Bitmap();
    const bool eight = bitmap.BitsPerPixel == 8;
    const int bytes = eight ? 1 : 3;
    std::vector<std::uint8_t> rows(std::size_t(rect.Width()) * std::size_t(rect.Height()) * std::size_t(bytes));
    if (!bitmap.ReadRowSegment(rows.data(), rect.Width() * bytes, rect))
        return false;
    TBytePlane layerMask;
    TUnionBitmap* mask = w->iMainImage->CurrentMask;
    if (mask && !ReadPlane(*mask, rect, layerMask))
        return false;
    // Palette entry 1 is the background, or white without a palette. Its parts are laid out blue,
    // green, red to be compared byte by byte with 24-bit pixels.
    const std::uint32_t background = w->Palette ? w->Palette->GetColor(1) : 0xFFFFFF;
    const std::uint8_t bg[3] = {platform::GetBValue(background), platform::GetGValue(background),
                                platform::GetRValue(background)};
    if (!ShadowMask.Create(rect.Width(), rect.Height()))
        return false;
    for (std::size_t i = 0; i < ShadowMask.bytes.size(); ++i) {
        if (!selected.bytes[i] || (mask && layerMask.bytes[i] != 0))
            continue;
        const std::uint8_t* p = rows.data() + i * std::size_t(bytes);
        // Indices 0 and 1, or the background colour, cast nothing.
        ShadowMask.bytes[i] = eight ? p[0] >= 2 : !std::equal(p, p + 3, bg);
    }
    return true;
}

// Starts from the object's own corner, not from the last position, so repeated calls do not drift.
// An object at (40, 30) with an offset of (3, 3) gives ShadowX 43 and ShadowY 33.
void TShadowForm::CalcShadowPosition() {
    int dx = 0, dy = 0;
    ShadowOffset(rztrackbarAngle->value(), rztrackbarDistance->value(), dx, dy);
    ShadowX = ObjectRect.left() + dx;
    ShadowY = ObjectRect.top() + dy;
}

// Renders into local buffers in a fixed order: the layer's pixels, the shadow over them, then the
// clear border off the layer. The view gets the result at the end, so an early return on failure
// leaves the last preview standing.
void TShadowForm::ShowShadowMask() {
    TMainImageForm* w = window_;
    // window_ is compared with MainImageForm before it is read through, since the active design
    // may have changed since InitForm.
    if (!w || w != MainImageForm || !w->iMainImage || ShadowMask.width <= 0)
        return;
    CalcShadowPosition();
    TSvLayerImage& view = *w->iMainImage;
    TUnionBitmap& layer = *w->Bitmap();
    TUnionBitmap* layerMask = view.CurrentMask;
    const bool eight = layer.BitsPerPixel == 8;
    const int width = ObjectRect.width(), height = ObjectRect.height();
    platform::RGBQUAD table[256] = {};
    if (w->Palette)
        w->Palette->GetRGBQuads(table, 256);
    auto sub = std::make_unique<TUnionBitmap>();
    auto subMask = std::make_unique<TUnionBitmap>();
    if (!sub->Create(width, height, eight ? 8 : 24, eight ? table : nullptr) ||
        !subMask->Create(width, height, 8, table))
        return;
    // The layer's pixels (and mask) under the shadow's rectangle; off the layer nothing shows.
    const int bytes = eight ? 1 : 3;
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * bytes, 0);
    // In this plane 0 shows a pixel and 0xFF hides it. It starts hidden throughout; the layer part
    // and the shadow open it up.
    TBytePlane opaque;
    opaque.Create(width, height, 0xFF);
    const TTileRect part = OnLayer(ShadowX, ShadowY, width, height, layer.Width, layer.Height);
    if (part.Width() > 0 && part.Height() > 0) {
        std::vector<std::uint8_t> rows(std::size_t(part.Width()) * part.Height() * bytes);
        TBytePlane maskRows;
        if (!layer.ReadRowSegment(rows.data(), part.Width() * bytes, part) ||
            (layerMask && !ReadPlane(*layerMask, part, maskRows)))
            return;
        for (int y = part.top; y < part.bottom; ++y) {
            // r counts rows in the clipped part, sy rows in the floating image. With ShadowX = -5
            // and part.left = 0 the copied row starts at column 5, past the five columns that lie
            // off the layer.
            const int r = y - part.top, sy = y - ShadowY;
            std::copy_n(rows.data() + std::size_t(r) * part.Width() * bytes, std::size_t(part.Width()) * bytes,
                        pixels.data() + (std::size_t(sy) * width + std::size_t(part.left - ShadowX)) * bytes);
            for (int x = part.left; x < part.right; ++x)
                opaque.At(x - ShadowX, sy) = layerMask ? maskRows.At(x - part.left, r) : 0;
        }
    }
    const TBytePlane shadow = ShadowPixels(ShadowMask, ShadowX - ObjectRect.left(), ShadowY - ObjectRect.top());
    const std::uint8_t colour[3] = {platform::GetBValue(ShadowColor), platform::GetGValue(ShadowColor),
                                    platform::GetRValue(ShadowColor)};
    for (std::size_t i = 0; i < shadow.bytes.size(); ++i)
        if (shadow.bytes[i]) {
            // ShadowColor is a palette index on an 8-bit layer and a colour otherwise. The mask
            // byte is cleared as well, so the shadow shows even where the layer's own mask hides
            // the layer.
            if (eight)
                pixels[i] = std::uint8_t(ShadowColor & 0xFF);
            else
                std::copy(colour, colour + 3, pixels.begin() + std::ptrdiff_t(i * 3));
            opaque.bytes[i] = 0;
        }
    // Off the layer the floating image stays clear.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Has to follow the shadow step, which also clears mask bytes for shadow pixels that
            // fall off the layer.
            const int lx = ShadowX + x, ly = ShadowY + y;
            if (lx < 0 || ly < 0 || lx >= layer.Width || ly >= layer.Height)
                opaque.At(x, y) = 0xFF;
        }
    const TTileRect all{0, 0, width, height};
    if (!sub->WriteRowSegment(pixels.data(), width * bytes, all) || !subMask->WriteRowSegment(opaque.bytes.data(), width, all))
        return;
    view.SetSubEnabled(true);
    // Moving the bitmaps in hands them to the view and replaces the previous preview. SubRect's
    // right and bottom are exclusive: ShadowX 43 with width 20 ends at 63.
    view.SubBitmap = std::move(sub);
    view.SubMask = std::move(subMask);
    view.SubRect = TRect{ShadowX, ShadowY, ShadowX + width, ShadowY + height};
    view.SetSubVisible(true);
    view.Repaint();
}

// An 8-bit layer stores palette indices, so ShadowColor keeps the index there and the palette's
// colour otherwise; the swatch shows the real colour in both cases.
void TShadowForm::FGChange(int index) {
    TMainImageForm* w = window_ ? window_ : MainImageForm;
    if (!w || !w->Bitmap() || !w->Palette)
        return;
    index &= 0xFF;
    const std::uint32_t rgb = w->Palette->GetColor(index);
    ShadowColor = w->Bitmap()->BitsPerPixel == 8 ? std::uint32_t(index) : rgb;
    // Style sheets want red first, padded to six digits: red 255, green 128, blue 0 gives ff8000,
    // and plain blue gives 0000ff.
    shColor->setStyleSheet(QStringLiteral("background-color: #%1; border: 1px solid black;")
                               .arg(platform::GetRValue(rgb) << 16 | platform::GetGValue(rgb) << 8 | platform::GetBValue(rgb), 6,
                                    16, QLatin1Char('0')));
    ShowShadowMask();
}

void TShadowForm::PaletteColorChange(int index) { FGChange(index); }

void TShadowForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    // Key 13 is Enter. It is zeroed only when a button was really pressed; otherwise the caller
    // still finds Enter in it.
    if (key == 13 && PressDefaultButton(*this))
        key = 0;
}

void TShadowForm::rzbitRunClick() {
    LOG_SCOPE("");
    TMainImageForm* w = window_;
    if (!w || w != MainImageForm || !w->iMainImage || !w->iMainImage->SubBitmap) {
        PostExitMessage();
        return;
    }
    // Draws once more so that the floating image is rebuilt from the layer as it is now and
    // ShadowX and ShadowY match the sliders.
    ShowShadowMask();
    TSvLayerImage& view = *w->iMainImage;
    TUnionBitmap& layer = *w->Bitmap();
    const int width = ObjectRect.width(), height = ObjectRect.height();
    const TTileRect part = OnLayer(ShadowX, ShadowY, width, height, layer.Width, layer.Height);
    if (part.Width() > 0 && part.Height() > 0) {
        // The step is recorded where the shadow lands, before it is written.
        if (!w->UndoSave(UNDO_LAYER, TBox{part.left, part.top, part.right, part.bottom})) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            ShowErrorMessage(ERR_MEMORY);
            return;
        }
        const bool eight = layer.BitsPerPixel == 8;
        const int bytes = eight ? 1 : 3;
        std::vector<std::uint8_t> rows(std::size_t(part.Width()) * part.Height() * bytes);
        TBytePlane opaque;
        // The same part in the floating image's own coordinates: with ShadowX = -5, a part.left of
        // 0 becomes 5.
        const TTileRect inSub{part.left - ShadowX, part.top - ShadowY, part.right - ShadowX, part.bottom - ShadowY};
        bool done = view.SubBitmap->ReadRowSegment(rows.data(), part.Width() * bytes, inSub) &&
                    layer.WriteRowSegment(rows.data(), part.Width() * bytes, part);
        // On a layer with a mask, the shadow's pixels are painted.
        if (done && view.CurrentMask) {
            // Outside the shadow SubMask carries the values read from the layer's mask, so writing
            // the part back changes the mask only at shadow pixels.
            TBytePlane mask;
            done = ReadPlane(*view.SubMask, inSub, mask) && WritePlane(*view.CurrentMask, part, mask);
        }
        if (!done) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            // A write may have failed halfway, so the recorded step is taken back.
            if (w->Undo)
                w->Undo->Undo(true);
            ShowErrorMessage(ERR_MEMORY);
        } else {
            w->EditDone(false);
            w->NotifyImageChanged();
        }
    }
    view.SetSubEnabled(false);
    view.SetSubVisible(false);
    view.Repaint();
    PostExitMessage();
}

// With window_ cleared, later slider signals draw nothing until InitForm runs again. The view is
// touched only if the design is still the active one.
bool TShadowForm::ExitForm() {
    ShadowMask = TBytePlane();
    if (window_ && window_ == MainImageForm && window_->iMainImage) {
        window_->iMainImage->SetSubEnabled(false);
        window_->iMainImage->SetSubVisible(false);
        window_->iMainImage->Repaint();
    }
    window_ = nullptr;
    return true;
}

void TShadowForm::closeEvent(QCloseEvent* event) {
    event->accept();
    PostExitMessage();
}

TToolDescriptor ShadowTool() {
    TToolDescriptor tool;
    tool.number = toolShadow;
    tool.name = "Shadow";
    tool.button = "sbShadow";
    tool.icon = "shadow";
    tool.windowClass = "TShadowForm";
    tool.maker = [] { return std::make_unique<TShadowForm>(); };
    return tool;
}
