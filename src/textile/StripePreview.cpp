// The stripe designer's preview: the pattern at full size, fitted or tiled
// in the view, seen at the view's zoom through two scroll bars, with rulers
// in the design's unit along its top and left.
#include "textile/StripeForm.h"

#include "colour/core/Palette.h"
#include "foundation/Ruler.h"
#include "image/window/MainImageForm.h"
#include "textile/core/StripeView.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QToolButton>

// Without a pattern, a window or its palette this returns a null image. The palette is required
// even for patterns of three bytes a pixel, which never look a colour up in it.
QImage TStripeForm::PatternPicture() const {
    if (pattern_.Empty() || !window_ || !window_->Palette) return {};
    QImage picture(pattern_.Width, pattern_.Height, QImage::Format_RGB32);
    for (int y = 0; y < pattern_.Height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const std::uint8_t* in = pattern_.Row(y);
        for (int x = 0; x < pattern_.Width; ++x) {
            if (pattern_.Bytes == 1) {
                // Index 255 is the preview's white background.
                const std::uint32_t c = in[x] == 255 ? 0xFFFFFF : window_->Palette->GetColor(in[x]);
                out[x] = qRgb(platform::GetRValue(c), platform::GetGValue(c), platform::GetBValue(c));
            } else {
                // Three-byte pixels lie blue first, so pixel 4 takes its red from byte 14, green
                // from 13 and blue from 12.
                out[x] = qRgb(in[x * 3 + 2], in[x * 3 + 1], in[x * 3]);
            }
        }
    }
    return picture;
}

// The ratio label and the picture are worked out from the same mode and sizes, so a change to one
// must reach the other. The position is followed last because the new picture may be smaller than
// the one scrolled before.
void TStripeForm::ViewStripeImage(int mode) {
    const QImage pattern = PatternPicture();
    const QSize view = teximgStripe->size();
    sttxtRatio->setText(QStringLiteral("%1 %").arg(StripeViewRatio(mode, pattern.width(), pattern.height(), view.width(),
                                                                   view.height())));
    viewPicture_ = StripeViewPicture(pattern, mode, view.width(), view.height(), qRgb(255, 255, 255));
    teximgStripePositionChange();
}

void TStripeForm::SpreadView() {
    const QSize view = teximgStripe->size();
    viewPicture_ = StripeSpreadPicture(PatternPicture(), view.width(), view.height(), qRgb(255, 255, 255));
    teximgStripePositionChange();
}

void TStripeForm::rzbbtnSpreadViewClick() {
    if (PlaceholderRefused()) {
        // The button has already flipped when this runs, so a refused click flips it back.
        rzbbtnSpreadView->setChecked(!rzbbtnSpreadView->isChecked());
        return;
    }
    if (rzbbtnSpreadView->isChecked())
        SpreadView();
    else
        ViewStripeImage(rzcbobxSize->isEnabled() ? rzcbobxSize->currentIndex() : 0);
}

void TStripeForm::teximgStripePositionChange() {
    // The part seen, in picture pixels: a label 400 wide at zoomIn_ 2 and zoomOut_ 1 shows 200.
    const QSize visible(teximgStripe->width() * zoomOut_ / zoomIn_, teximgStripe->height() * zoomOut_ / zoomIn_);
    const auto follow = [](QScrollBar* bar, TRuler* ruler, int side, int seen, int& at) {
        const TStripeScroll range = StripeScrollRange(side, seen);
        // Unblocked, the bar would emit valueChanged while viewAt_ still holds the old position.
        const QSignalBlocker quiet(bar);
        bar->setEnabled(range.enabled);
        if (!range.enabled) {
            at = 0;
            bar->setValue(0);
        } else {
            bar->setRange(0, range.maximum);
            bar->setSingleStep(range.single);
            bar->setPageStep(range.page);
            // A position past the new end is pulled back: 300 with a maximum of 120 becomes 120.
            at = std::min(at, range.maximum);
            bar->setValue(at);
        }
        ruler->SetStart(at);
    };
    int x = viewAt_.x(), y = viewAt_.y();
    follow(scrlbrWeft, rulerWeft, viewPicture_.width(), visible.width(), x);
    follow(scrlbrWarp, rulerWarp, viewPicture_.height(), visible.height(), y);
    viewAt_ = QPoint(x, y);
    ShowViewPart();
}

void TStripeForm::ShowViewPart() {
    if (viewPicture_.isNull()) {
        teximgStripe->setPixmap(QPixmap());
        return;
    }
    // The extra pixel makes up for the division's lost fraction: a label 401 wide at double zoom
    // gives 200 + 1, which scales to 402 and leaves no gap. The intersection keeps copy() from
    // adding black beyond the picture's edge.
    const QSize visible(teximgStripe->width() * zoomOut_ / zoomIn_ + 1, teximgStripe->height() * zoomOut_ / zoomIn_ + 1);
    const QImage part = viewPicture_.copy(QRect(viewAt_, visible).intersected(viewPicture_.rect()));
    teximgStripe->setPixmap(QPixmap::fromImage(
        part.scaled(part.width() * zoomIn_ / zoomOut_, part.height() * zoomIn_ / zoomOut_, Qt::IgnoreAspectRatio,
                    Qt::FastTransformation)));
}
