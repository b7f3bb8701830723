// The fill tool's patterns: where the tile comes from (the design's selection,
// a capture of a full-colour design, the library), the pattern picture with
// its anchor, and the pattern runs that make the window ready to fill.
#include "tools/fill/FillForm.h"
#include "foundation/OffHint.h"
#include "foundation/ToolWindow.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "controls/core/AnchorPicker.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "shell/core/CaptureList.h"
#include "tools/fill/core/LibraryColours.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QToolButton>

namespace {
// The pattern picture's anchor mark: 10 pixels, 3 in from the corners.
constexpr int kFillAnchorSide = 10, kFillAnchorInset = 3;
} // namespace

TSvLayerImage* TFillForm::View() const
{
    TMainImageForm* w = Active();
    return w ? w->iMainImage : nullptr;
}

// Gives the bitmap that patterns are cut or resized from: on a 256-colour design the merged
// library pattern if there is one, else the design itself, and on a full-colour design the chosen
// capture. The caller gets a borrowed pointer and must expect null.
TUnionBitmap* TFillForm::PatternSource() const
{
    TMainImageForm* w = Active();
    if (!w) return nullptr;
    if (Bits() == 8) return LibraryBitmap ? LibraryBitmap.get() : w->Bitmap();
    // A capture deleted from the Capture menu leaves the index naming none.
    TCaptureList& list = CaptureList();
    if (PatternIndex < 0 || PatternIndex >= list.Count()) return nullptr;
    return list.At(PatternIndex).Image.get();
}

// Returns a new bitmap of the given size, or null when either size is empty or a bitmap call
// fails. No message is shown here, so that is left to the caller. A palette is passed only for
// 8-bit sources.
std::unique_ptr<TUnionBitmap> TFillForm::Resampled(TUnionBitmap& source, const TTileRect& from, QSize size) const
{
    // A pattern without pixels cannot be resized or laid.
    if (size.isEmpty() || from.Width() <= 0 || from.Height() <= 0) return nullptr;
    auto b = std::make_unique<TUnionBitmap>();
    if (!b->Create(size.width(), size.height(), source.BitsPerPixel, source.BitsPerPixel == 8 ? ImagePalette : nullptr) ||
        !b->StretchDraw(0, 0, size.width(), size.height(), source, from.left, from.top, from.Width(), from.Height(),
                        platform::SRCCOPY))
        return nullptr;
    return b;
}

// Cuts the block at PatternRect's top left corner, PatternSize large, out of the source. An empty
// size returns false quietly and keeps the old tile, while a failed copy drops the old tile and
// reports it.
bool TFillForm::MakePatternBitmap(TUnionBitmap& source)
{
    // A pattern without pixels cannot be laid.
    if (PatternSize.isEmpty()) return false;
    auto tile = std::make_unique<TUnionBitmap>();
    if (!tile->Create(PatternSize.width(), PatternSize.height(), source.BitsPerPixel,
                      source.BitsPerPixel == 8 ? ImagePalette : nullptr) ||
        !tile->CopyRect(0, 0, PatternSize.width(), PatternSize.height(), source, PatternRect.left(), PatternRect.top(),
                        platform::SRCCOPY)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TFillForm::RunPattern", __LINE__);
        PatternImageBitmap.reset();
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    PatternImageBitmap = std::move(tile);
    return true;
}

// --- the pattern picture ---

void TFillForm::DrawMousePoint(int anchor)
{
    QLabel* picture = FillPage == 0 ? PatternImage : MPatternImage;
    TUnionBitmap* shown = PatternImageBitmap.get();
    // On a full-colour design without resizing the picture shows the capture itself; with resizing
    // on it shows the tile made at the new size.
    if (Bits() == 24 && !ExpansionOn) shown = PatternSource();
    const QSize size = picture->size();
    if (!shown || !shown->IsCreated() || size.isEmpty()) {
        picture->clear();
        return;
    }
    // The whole pattern stretched over the picture (nearest pixel).
    QImage image(size, QImage::Format_RGB32);
    const bool eight = shown->BitsPerPixel == 8;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Scaling by whole numbers stays inside the pattern: 200 columns on a 50 pixel picture
            // give column 40 for x = 10 and column 196 for the last x, 49.
            const std::uint32_t v = shown->GetPixel(x * shown->Width / size.width(), y * shown->Height / size.height());
            const platform::RGBQUAD q = eight ? ImagePalette[v & 0xFF] : platform::RGBQUAD{};
            // An 8-bit pixel is looked up in ImagePalette, while a full-colour value carries red
            // in its lowest byte and blue in its third.
            image.setPixel(x, y, eight ? qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue)
                                       : qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)));
        }
    QPainter painter(&image);
    DrawAnchorMark(painter, anchor, size, kFillAnchorSide, kFillAnchorInset);
    painter.end();
    picture->setPixmap(QPixmap::fromImage(image));
}

void TFillForm::PatternImageMouseDown(int x, int y)
{
    if (FillKind != TFillKind::Pattern && FillKind != TFillKind::RotatedPattern) return;
    const QLabel* picture = FillPage == 0 ? PatternImage : MPatternImage;
    PatternAnchor = AnchorAt(picture->size(), x, y, PatternAnchor);
    DrawMousePoint(PatternAnchor);
}

// --- captures of a full-colour design ---

void TFillForm::RefreshPatternList()
{
    if (Bits() != 24) return;
    TCaptureList& list = CaptureList();
    // Clearing and refilling the list would otherwise fire its change signal at each step and
    // rebuild the pattern from a half-filled list.
    const QSignalBlocker block(cbPattern);
    if (list.Count() == 0) {
        // With no capture left there is nothing to lay, so the pattern controls are switched off
        // and the window goes back to the single colour fill.
        SetEnabledSayingWhy(*rzbitbtnSinglePattern, false,
                            T(25, "it needs a work area or a capture: choose an area with the work-area tool first."));
        rzcbRotate->setEnabled(false);
        cbPattern->clear();
        rzbitbtnSingleSingle->setChecked(true);
        rzbitbtnSingleSingleClick();
        return;
    }
    // The choice is read before clear, which resets the index to -1. After refilling, a choice
    // that is out of range falls back to the first entry.
    const int kept = cbPattern->currentIndex();
    cbPattern->clear();
    int menu = 0;
    // Entries keep the order of the capture list, so an index in the box is an index in the list.
    // The running number counts captures only: a window entry followed by two captures reads
    // Window, Capture 1, Capture 2.
    for (int i = 0; i < list.Count(); ++i)
        cbPattern->addItem(list.At(i).Kind == ckFill ? T(22, "Window") : T(23, "Capture") + QLatin1Char(' ') + QString::number(++menu));
    cbPattern->setCurrentIndex(kept >= 0 && kept < list.Count() ? kept : 0);
    SetEnabledSayingWhy(*rzbitbtnSinglePattern, true, QString());
    rzcbRotate->setEnabled(true);
}

void TFillForm::cbPatternChange(int index)
{
    HideFloating();
    TCaptureList& list = CaptureList();
    // An index the list no longer holds names no pattern.
    if (index < 0 || index >= list.Count() || !list.At(index).Image) return;
    TUnionBitmap& image = *list.At(index).Image;
    // The copy is made before any field changes, so a failure leaves the previous pattern and its
    // sizes in place.
    auto tile = std::make_unique<TUnionBitmap>();
    if (!CopyBitmap(*tile, image)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TFillForm::cbPatternChange", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    // The index must be set before MakeFillImage, which finds its bitmap through PatternSource and
    // this field.
    PatternIndex = index;
    PatternImageBitmap = std::move(tile);
    PatternSize = QSize(image.Width, image.Height);
    PatternRect = QRect(QPoint(0, 0), PatternSize);
    ExpansionRect = TTileRect{0, 0, image.Width, image.Height};
    DrawMousePoint(PatternAnchor);
    ExpansionStage = 0;
    MakeFillImage(0);
}

// --- pattern runs ---

void TFillForm::SetPatternButtons(bool rotate)
{
    const bool expansion = sbExp->isChecked();
    spDeg->setEnabled(rotate);
    // The previous angle is offered only for a rotated pattern that is not being resized, and the
    // previous shape only while resizing is on.
    sbBeforeDeg->setEnabled(rotate && !expansion);
    sbBeforeShape->setEnabled(expansion);
}

// What every pattern run does first: the mode, the pattern panel, the
// floating image switched on, the list of captures shown on full-colour
// designs only (emptied), the pattern pictures' height.
void TFillForm::StartPatternRun(bool rotate, bool eight)
{
    FillKind = rotate ? TFillKind::RotatedPattern : TFillKind::Pattern;
    // A new rotated run lets the mouse set the angle again: patternfill_image_rotate keeps the old
    // one while AngleFixed is true.
    if (rotate) AngleFixed = false;
    rzpnPattern->show();
    if (TSvLayerImage* view = View()) view->SetSubEnabled(true);
    {
        const QSignalBlocker block(cbPattern);
        cbPattern->clear();
    }
    cbPattern->setVisible(!eight);
    cbPattern->setEnabled(!eight);
    PatternImage->setFixedHeight(eight ? 60 : 50);
    MPatternImage->setFixedHeight(eight ? 60 : 50);
}

// And last: the layout, the buttons, the anchor at the centre, placing anew.
void TFillForm::EndPatternRun(bool rotate)
{
    FitWindowHeight(*this);
    RepeatView();
    SetPatternButtons(rotate);
    PatternAnchor = 5;
    DrawMousePoint(PatternAnchor);
    ResetFillState();
}

// LibraryPicked marks a pick still waiting to be taken in, and LibraryBitmap holds one already
// merged into the design's colours. Either sends the run to the library path.
void TFillForm::RunPatternFor(bool rotate)
{
    if (LibraryBitmap || LibraryPicked) RunPatternForLib(rotate);
    else RunPattern(rotate);
}

void TFillForm::LibraryPatternPicked()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    TUnionBitmap* picked = LibraryPattern ? LibraryPattern->PickedPattern() : nullptr;
    // The earlier library pattern is dropped before the new one is checked, so a pick that is
    // turned down leaves no library pattern in force.
    LibraryBitmap.reset();
    LibraryPicked = false;
    if (!w || !picked || !picked->IsCreated()) return;
    // A 256-colour design takes only 256-colour patterns.
    if (Bits() == 8 && picked->BitsPerPixel != 8) return;
    // RunPatternFor tells a new pick by this flag, so it is set, along with the sizes, before the
    // button's click handler is called.
    LibraryPicked = true;
    PatternRect = QRect(0, 0, picked->Width, picked->Height);
    PatternSize = PatternRect.size();
    PatternRect2 = ExpansionRect = BeforeShape = ExpansionTarget = TTileRect{0, 0, picked->Width, picked->Height};
    QToolButton* button = FillPage == 0 ? rzbitbtnSinglePattern : rzbitbtnMultiPattern;
    button->setEnabled(true);
    // Checking a button from code does not emit clicked in Qt, which is why the handler is called
    // directly below.
    button->setChecked(true);
    if (FillPage == 0) rzbitbtnSinglePatternClick();
    else rzbitbtnMultiPatternClick();
}

// The picked pattern's block in the design's colours: its colours join the
// design's palette once per pick.
bool TFillForm::MergeLibraryPattern(TUnionBitmap& picked)
{
    TMainImageForm* w = Active();
    const TPalette* colours = LibraryPattern ? LibraryPattern->PickedPalette() : nullptr;
    if (!w || !w->Palette || !colours) return false;
    // ImagePalette holds the pick's own colours while the tile is cut, because MakePatternBitmap
    // creates it with that table. Once the merge is done the table is loaded again from the
    // design's palette.
    picked.GetColors(0, 256, ImagePalette);
    if (!MakePatternBitmap(picked)) return false;
    switch (MergeLibraryColours(*w->Palette, *colours, *PatternImageBitmap)) {
    case TColourMerge::NoRoom:
        PatternImageBitmap.reset();
        ShowErrorMessage(kFillErrorTooManyColours);
        return false;
    case TColourMerge::Failed:
        PatternImageBitmap.reset();
        PreviewFailed("TFillForm::RunPatternForLib", __LINE__);
        return false;
    case TColourMerge::Merged: break;
    }
    w->Palette->GetRGBQuads(ImagePalette, 256);
    ShowNewColours(w->Palette->GetUseColor());
    TMainImageForm::RefreshAll();
    // The copy is taken after the merge, so later runs cut from a pattern already in the design's
    // colours.
    LibraryBitmap = std::make_unique<TUnionBitmap>();
    if (!CopyBitmap(*LibraryBitmap, *PatternImageBitmap)) {
        LibraryBitmap.reset();
        PreviewFailed("TFillForm::RunPatternForLib", __LINE__);
        return false;
    }
    // Clearing the flag makes the next run use LibraryBitmap, so the same pick is not merged a
    // second time.
    LibraryPicked = false;
    return true;
}

void TFillForm::RunPatternForLib(bool rotate)
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    TUnionBitmap* picked = LibraryPicked && LibraryPattern ? LibraryPattern->PickedPattern() : nullptr;
    // A waiting pick goes before the pattern merged earlier.
    TUnionBitmap* source = picked ? picked : LibraryBitmap.get();
    if (!w || !source) return;
    if (Bits() == 24) {
        // The library pattern joins the captures, at the front.
        CaptureList().InsertFront(w->MakeCapture(*source));
        // The pick is now an ordinary capture. Were the flag left set, the next RunPatternFor
        // would insert it again.
        LibraryPicked = false;
        RunPattern(rotate);
        return;
    }
    StartPatternRun(rotate, Bits() == 8);
    if (picked) {
        if (!MergeLibraryPattern(*picked)) return;
    } else if (!MakePatternBitmap(*LibraryBitmap)) {
        return;
    }
    // On a 256-colour design the preview is built from LibraryBitmap through PatternSource, so the
    // merge has to be finished by now.
    MakeFillImage(0);
    EndPatternRun(rotate);
}

void TFillForm::RunPattern(bool rotate)
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    StartPatternRun(rotate, Bits() == 8);
    if (Bits() == 8) {
        // The colour table is refreshed before the tile is cut, since the tile is created with it.
        if (w->Palette) w->Palette->GetRGBQuads(ImagePalette, 256);
        if (!MakePatternBitmap(*w->Bitmap())) return;
        MakeFillImage(0);
    } else {
        RefreshPatternList();
        const int count = CaptureList().Count();
        if (count == 0) return;
        // Captures may have been removed since the last run: index 4 with three captures left
        // becomes 2.
        if (PatternIndex >= count) PatternIndex = count - 1;
        {
            const QSignalBlocker block(cbPattern);
            cbPattern->setCurrentIndex(PatternIndex);
        }
        // The box's signal was blocked above, so the change is carried out by a direct call, which
        // also happens when the index is the same as before.
        cbPatternChange(PatternIndex);
    }
    EndPatternRun(rotate);
}
