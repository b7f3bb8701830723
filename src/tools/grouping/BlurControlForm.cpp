/*
 * Runs a modal dialog that shows a picture before and after blurring, on two 24-bit copies of its
 * own. SetPreviewImage fills both copies and picks a zoom at which the whole picture fits its
 * panel. From then on each slider move filters the after copy in place and redraws it, so the
 * results build on one another. The A and S keys change the zoom of both panels without touching
 * the pixels. The outcome is left in BlurAccepted.
 */
#include "tools/grouping/BlurControlForm.h"

#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/UnionBitmap.h"
#include "tools/grouping/core/SharpenFilter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QImage>
#include <QFrame>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <array>
#include <new>

// One preview: the image at the dialog's zoom, drawn from its top-left corner.
class TBlurPreview : public QFrame {
public:
    explicit TBlurPreview(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::Panel), setFrameShadow(QFrame::Sunken); }
    // Renders the visible part into picture_ by nearest-pixel sampling, so repainting needs no
    // access to the bitmap. A null or uncreated image leaves the panel blank.
    void Show(TUnionBitmap* image, int zoomIn, int zoomOut)
    {
        picture_ = QImage();
        if (image && image->IsCreated()) {
            // The lower bound of 1 matters when zooming out: 10 pixels at 1/16 would otherwise
            // give a width of 0.
            const int w = std::max(1, image->Width * zoomIn / zoomOut), h = std::max(1, image->Height * zoomIn / zoomOut);
            // Only what the panel can show is made.
            const int cw = std::min(w, std::max(1, width() - 4)), ch = std::min(h, std::max(1, height() - 4));
            picture_ = QImage(cw, ch, QImage::Format_RGB888);
            if (image->BeginScanLine()) {
                for (int y = 0; y < ch; ++y) {
                    // Maps a panel row back to its image row: at 1/3 row 5 reads row 15, at 2/1
                    // rows 4 and 5 both read row 2.
                    const std::uint8_t* row = image->GetScanLine(std::min(image->Height - 1, y * zoomOut / zoomIn));
                    std::uint8_t* out = picture_.scanLine(y);
                    for (int x = 0; x < cw; ++x) {
                        const std::uint8_t* p = row + 3 * std::min(image->Width - 1, x * zoomOut / zoomIn);
                        // The bitmap holds blue first and Format_RGB888 wants red first, so the
                        // outer bytes swap. Stepping by 3 relies on a 24-bit image.
                        out[3 * x] = p[2], out[3 * x + 1] = p[1], out[3 * x + 2] = p[0];
                    }
                }
                image->EndScanLine();
            }
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        // The offset of 2 matches the 4 pixels Show takes off the panel's width and height,
        // leaving the frame uncovered.
        if (!picture_.isNull()) painter.drawImage(2, 2, picture_);
    }

private:
    QImage picture_;
};

namespace {

// The zoom ladder, zoom-in over zoom-out, from 1/16 to 16.
constexpr std::array<std::array<int, 2>, 17> kLadder = {{{1, 16}, {1, 12}, {1, 8}, {1, 6}, {1, 4}, {1, 3}, {1, 2}, {2, 3},
                                                         {1, 1}, {3, 2}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {8, 1}, {12, 1},
                                                         {16, 1}}};
// Matches the pair exactly and gives -1 for a zoom that isn't a rung, such as 1/5.
int LadderStep(int zoomIn, int zoomOut)
{
    for (int i = 0; i < int(kLadder.size()); ++i)
        if (kLadder[std::size_t(i)][0] == zoomIn && kLadder[std::size_t(i)][1] == zoomOut) return i;
    return -1;
}

} // namespace

TblurControlForm::TblurControlForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("blurControlForm"));
    // Must come before the FormText calls below, which take their captions from StringTable.
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, QStringLiteral("BlurForm"));
    ApplyDefaultFont(this);
    setWindowTitle(QStringLiteral("Blur & Outline Control"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    // Each preview holds the room a picture is fitted into, with its frame round it.
    const QSize preview(kRoomWidth + 10, kRoomHeight + 10);
    originImage = new TBlurPreview(this);
    originImage->setFixedSize(preview);
    afterImage = new TBlurPreview(this);
    afterImage->setFixedSize(preview);
    controlTrackBar = new QSlider(Qt::Horizontal, this);
    controlTrackBar->setObjectName(QStringLiteral("controlTrackBar"));
    controlTrackBar->setRange(0, 13);
    controlTrackBar->setPageStep(1);
    controlTrackBar->setTickPosition(QSlider::TicksBelow);
    // Set before valueChanged is connected, so opening the dialog runs no filter pass; the label
    // is therefore filled by a direct ShowLevel call.
    controlTrackBar->setValue(5);
    // The slider's name and value beside it, following it as it moves.
    levelLabel = new QLabel(this);
    levelLabel->setObjectName(QStringLiteral("levelLabel"));
    levelLabel->setBuddy(controlTrackBar);
    ShowLevel(controlTrackBar->value());
    AutoBitBtn = new QPushButton(FormText(StringTable, 0, QStringLiteral("Auto")), this);
    OKBitBtn = new QPushButton(FormText(StringTable, 1, QStringLiteral("O K")), this);
    OKBitBtn->setToolTip(FormText(StringTable, 4, QStringLiteral("Keep the blur the preview shows")));
    cancleBtn = new QPushButton(FormText(StringTable, 2, QStringLiteral("Cancel")), this);
    // The box only arranges the buttons: its accepted and rejected signals stay unconnected, and
    // the click handlers close the dialog.
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(AutoBitBtn, QDialogButtonBox::ActionRole);
    buttons->addButton(OKBitBtn, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancleBtn, QDialogButtonBox::RejectRole);
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(originImage);
    pictures->addWidget(afterImage);
    auto* form = new QVBoxLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addLayout(pictures);
    auto* level = new QHBoxLayout;
    level->addWidget(levelLabel);
    level->addWidget(controlTrackBar, 1);
    form->addLayout(level);
    form->addWidget(buttons);
    // Slots run in the order connected, so the filtering is done before the label shows the new
    // number.
    connect(controlTrackBar, &QSlider::valueChanged, this, &TblurControlForm::controlTrackBarChange);
    connect(controlTrackBar, &QSlider::valueChanged, this, &TblurControlForm::ShowLevel);
    connect(AutoBitBtn, &QPushButton::clicked, this, &TblurControlForm::AutoBitBtnClick);
    connect(OKBitBtn, &QPushButton::clicked, this, &TblurControlForm::OKBitBtnClick);
    connect(cancleBtn, &QPushButton::clicked, this, &TblurControlForm::cancleBtnClick);
}

TblurControlForm::~TblurControlForm() = default;

// Gives false when memory runs out or a copy can't be created or filled; the zoom is fitted only
// after both copies succeed.
bool TblurControlForm::SetPreviewImage(TUnionBitmap& image)
{
    try {
        before_ = std::make_unique<TUnionBitmap>();
        after_ = std::make_unique<TUnionBitmap>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (TUnionBitmap* copy : {before_.get(), after_.get()})
        if (!copy->Create(image.Width, image.Height, 24, nullptr) || !copy->CopyTiles(image)) return false;
    FitPreview(image.Width, image.Height);
    return true;
}

// Finds the whole-number factor that fits the picture to the room. In a room of 200 by 200, 450 by
// 300 stops at 3 (150 by 100) and shows at 1/3, while 60 by 40 shows at 3/1.
void TblurControlForm::FitPreview(int width, int height)
{
    // An empty picture would fit at every factor, and the enlarging loop would have no end.
    if (width <= 0 || height <= 0) return;
    int factor = 1;
    if (width > kRoomWidth || height > kRoomHeight) {
        while (width / factor > kRoomWidth || height / factor > kRoomHeight) ++factor;
        PreviewEnlarged = false;
        SetPreviewZoom(1, factor);
    } else {
        while (width * factor <= kRoomWidth && height * factor <= kRoomHeight) ++factor;
        // The loop stops at the first factor that is too large, so one step back is the last that
        // fitted.
        factor = std::max(1, factor - 1);
        PreviewEnlarged = true;
        SetPreviewZoom(factor, 1);
    }
    // PreviewFactor and PreviewEnlarged describe this fit only; zooming by key later leaves them
    // alone.
    PreviewFactor = factor;
}

// The code packs both parts as zoom-in times 100 plus zoom-out: 203 means 2/3 and 1601 means 16/1.
void TblurControlForm::SetPreviewZoomCode(int code)
{
    SetPreviewZoom(code / 100, code % 100);
}

void TblurControlForm::SetPreviewZoom(int zoomIn, int zoomOut)
{
    // Show divides by both numbers, so neither may be zero.
    ZoomIn = std::max(1, zoomIn), ZoomOut = std::max(1, zoomOut);
    RefreshPreviews();
}

void TblurControlForm::RefreshPreviews()
{
    originImage->Show(before_.get(), ZoomIn, ZoomOut);
    afterImage->Show(after_.get(), ZoomIn, ZoomOut);
}

void TblurControlForm::ApplySharpen(int strength)
{
    if (!after_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Works on the result of the previous pass, not on a fresh copy of before_.
    SharpenImage(*after_, strength);
    afterImage->Show(after_.get(), ZoomIn, ZoomOut);
    QApplication::restoreOverrideCursor();
}

// Turns a slider move into single passes, one per step. From level 5 to 8 it blurs three times;
// from 8 to 6 it sharpens twice. Moving back doesn't restore earlier pixels from before_, so the
// picture depends on the path taken.
void TblurControlForm::controlTrackBarChange(int position)
{
    const int d = position - BlurLevel;
    // Stays set even if the slider returns to where it began, since the pixels have been filtered.
    BlurChanged = true;
    for (int i = 0; i < d; ++i) ApplySharpen(kStrongestBlur);
    for (int i = 0; i < -d; ++i) ApplySharpen(kSharpenStep);
    BlurLevel = position;
}

void TblurControlForm::ShowLevel(int position)
{
    // Room for the widest value, so the slider does not move as the number grows.
    const QString name = FormText(StringTable, 3, QStringLiteral("Blur level"));
    levelLabel->setText(QStringLiteral("%1 : %2").arg(name).arg(position));
    const QFontMetrics metrics(levelLabel->font());
    levelLabel->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("%1 : %2").arg(name).arg(controlTrackBar->maximum())));
}

void TblurControlForm::AutoBitBtnClick()
{
    // Goes through valueChanged like a move by hand; with the slider already at 7 no signal comes
    // and nothing changes.
    controlTrackBar->setValue(7);
}

void TblurControlForm::OKBitBtnClick()
{
    // OK with an untouched slider still closes as accepted but leaves BlurAccepted false, so the
    // two results can differ.
    BlurAccepted = BlurChanged;
    accept();
}

void TblurControlForm::cancleBtnClick()
{
    BlurAccepted = false;
    reject();
}

// A steps up the zoom ladder and S steps down; other keys keep their usual dialog meaning.
void TblurControlForm::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_A && key != Qt::Key_S) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    const int step = LadderStep(ZoomIn, ZoomOut);
    if (step < 0) return;  // a fitted zoom off the ladder stays
    const int next = key == Qt::Key_A ? step + 1 : step - 1;
    // At either end of the ladder the key does nothing.
    if (next < 0 || next >= int(kLadder.size())) return;
    const auto& z = kLadder[std::size_t(next)];
    SetPreviewZoomCode(z[0] * 100 + z[1]);
}
