/*
 * Copies, cuts and pastes a design window's current bitmap through the system clipboard. A copy
 * packs the selected pixels, or the whole bitmap, into a private block and puts a plain picture
 * beside it. A cut runs that same copy between recording an undo step and clearing the pixels. A
 * paste checks what the clipboard holds, records its own undo step, turns the data into a floating
 * image and hands it to the merge tool, which writes it into the design when the user places it.
 */
#include "image/layers/DesignClipboard.h"
#include "image/layers/core/ClearEngine.h"

#include "shell/core/ToolSwitch.h"
#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/FloatingImageTool.h"
#include "image/layers/LayerServices.h"
#include "image/layers/core/ClipboardReaders.h"
#include "image/layers/core/ClipboardWriter.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace {

// Milliseconds since the first call in this run, with the lowest bit set: 1000 gives 1001, and the
// first call gives at least 1.
std::uint32_t Stamp() {
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Never 0: a window that has pasted nothing remembers stamp 0.
    return std::uint32_t(started.elapsed()) | 1u;
}

// What each window remembers of its last appended paste.
TPasteMemory& PasteMemoryOf(TMainImageForm* w) {
    // The memory hangs on the window as a named child object, so it is made at the first paste
    // that needs it and Qt deletes it with the window. The cast at the end relies on no other
    // direct child bearing this name.
    static const char* key = "PasteMemory";
    auto* holder = w->findChild<QObject*>(QLatin1String(key), Qt::FindDirectChildrenOnly);
    struct THolder : QObject {
        TPasteMemory memory;
    };
    if (!holder) {
        holder = new THolder;
        holder->setParent(w);
        holder->setObjectName(QLatin1String(key));
    }
    return static_cast<THolder*>(holder)->memory;
}

} // namespace

// Failures are logged here but not shown; EditCopy and EditCut show the returned code.
std::uint32_t SaveToClipboard(TMainImageForm* w) {
    LOG_SCOPE("");
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        WRITE_EXCEPTION_LOG(ERR_CLIPBOARD_OPEN);
        return ERR_CLIPBOARD_OPEN;
    }
    // An empty mask means no selection, and the block maker then gets null in its place.
    const TSelectionMask selection = DesignSelectionMask(w);
    TClipboardBlock block;
    if (!MakeClipboardBlock(*w->Bitmap(), *w->Palette, selection.Empty() ? nullptr : &selection, Stamp(), block)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return ERR_MEMORY;
    }
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QLatin1String(kClipboardBlockMime), WriteClipboardBlock(block));
    mime->setImageData(PlainPicture(block, *w->Palette));
    // The clipboard takes ownership of the data, hence the release.
    clipboard->setMimeData(mime.release());
    return 0;
}

void EditCopy(TMainImageForm* w) {
    LOG_SCOPE("");
    if (!w || !w->Bitmap()) return;
    TWaitCursor wait;
    if (const std::uint32_t code = SaveToClipboard(w)) ShowErrorMessage(code);
}

void EditCut(TMainImageForm* w) {
    LOG_SCOPE("");
    if (!w || !w->Bitmap()) return;
    TWaitCursor wait;
    const TSelectionMask selection = DesignSelectionMask(w);
    TUnionBitmap& layer = *w->Bitmap();
    // The step covers just the pixels the cut can change: the selection's bounding rectangle, or
    // the full layer when nothing is selected.
    const QRect rect = selection.Empty() ? QRect(0, 0, layer.Width, layer.Height) : selection.Bounds;
    // Recorded before the clear, because afterwards the old pixels would be gone.
    if (!DesignUndoSave(w, 255, rect)) {
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    // Nothing is cleared unless the copy reached the clipboard.
    if (const std::uint32_t code = SaveToClipboard(w)) {
        // The step just recorded would otherwise stay in the history with no change behind it.
        w->Undo->DropLast();
        ShowErrorMessage(code);
        return;
    }
    const TClearTarget target{&layer, w->CurrentMask(), DesignBackground(w)};
    if (selection.Empty()) ClearWhole(target, QRect());
    else ClearInside(target, selection);
    w->SetModified(true);
    // A shown repeat's copies take the cut within its own step.
    w->EditDone(false);
    RefreshDesign(w);
}

void EditPaste(TMainImageForm* w) {
    LOG_SCOPE("");
    if (!w) return;
    // The window may be closed before the timer fires; the guarded pointer then reads null and the
    // paste is dropped.
    QPointer<TMainImageForm> window(w);
    QTimer::singleShot(0, w, [window] {
        if (window) TSvMEditPaste(window);
    });
}

std::uint32_t TSvMEditPaste(TMainImageForm* w, const QMimeData* mime) {
    LOG_SCOPE("");
    if (!w || !w->Bitmap() || !w->Palette) return ERR_MEMORY;
    // The running tool ends first, so whatever it does on leaving happens before this paste
    // records its undo step.
    if (TToolSwitch* tools = LayerToolSwitch()) tools->ExitForm(true);
    TWaitCursor wait;
    if (!mime) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        mime = clipboard ? clipboard->mimeData() : nullptr;
        if (!clipboard) {
            WRITE_EXCEPTION_LOG(ERR_CLIPBOARD_OPEN);
            ShowErrorMessage(ERR_CLIPBOARD_OPEN);
            return ERR_CLIPBOARD_OPEN;
        }
    }
    // The private block is checked whole before anything is recorded: a
    // damaged or oversized block leaves the design and its history alone.
    const bool fromBlock = mime && mime->hasFormat(QLatin1String(kClipboardBlockMime));
    const std::uint32_t designW = std::uint32_t(w->Bitmap()->Width), designH = std::uint32_t(w->Bitmap()->Height);
    TClipboardBlock block;
    if (fromBlock) {
        std::uint32_t refused = ParseClipboardBlock(mime->data(QLatin1String(kClipboardBlockMime)), block);
        // Equal sizes pass: a 100 by 80 block fits a 100 by 80 design, while 101 by 80 is refused.
        if (refused == 0 && (block.Width > designW || block.Height > designH)) refused = ERR_LARGER_THAN_DESIGN;
        // An 8-bit design takes only 8-bit blocks; a 24-bit design takes either depth.
        if (refused == 0 && w->BitsPerPixel() == 8 && block.BitsPerPixel != 8) refused = ERR_TOO_MANY_COLOURS;
        if (refused != 0) {
            ShowErrorMessage(refused);
            return refused;
        }
    }
    if (!DesignUndoSave(w, 255, QRect())) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return ERR_MEMORY;
    }
    const bool indexed = w->BitsPerPixel() == 8;
    // Read before the readers run, since they may append colours to the palette. A failed paste
    // restores this count below, and the floating tool receives it so that it can do the same if
    // the image is given up.
    const int usedBefore = w->Palette->GetUseColor();
    const int mode = FloatingDisplayMode();
    TFloatingImage image;
    std::uint32_t code = 0;
    if (fromBlock) {
        if (indexed)
            code = ReadSelvanFormat8To8(block, mode, *w->Palette, PasteMemoryOf(w), image);
        else
            code = block.BitsPerPixel == 8 ? ReadSelvanFormat8To24(block, mode, *w->Palette, image)
                                           : ReadSelvanFormat24To24(block, mode, image);
    } else if (mime && mime->hasImage()) {
        // The size and depth rules match those for the block, but they are tested after the undo
        // step is recorded, so a refusal here leaves through the shared failure branch.
        const QImage picture = PictureForPaste(qvariant_cast<QImage>(mime->imageData()));
        if (picture.isNull()) code = ERR_CONVERT_PICTURE;
        else if (std::uint32_t(picture.width()) > designW || std::uint32_t(picture.height()) > designH)
            code = ERR_LARGER_THAN_DESIGN;
        else if (indexed)
            code = picture.format() != QImage::Format_Indexed8 ? ERR_TOO_MANY_COLOURS
                                                               : ReadGeneralFormat8To8(picture, *w->Palette, PasteMemoryOf(w), image);
        else
            code = picture.format() == QImage::Format_Indexed8 ? ReadGeneralFormat8To24(picture, image)
                                                               : ReadGeneralFormat24To24(picture, image);
    } else {
        code = WARN_NOTHING_TO_PASTE;
    }
    if (code != 0) {
        // A failed paste leaves no floating state and the palette's used range as it was.
        if (indexed) w->Palette->SetUseColor(std::uint16_t(std::max(1, usedBefore)));
        RefreshDesign(w);
        ShowErrorMessage(code);
        return code;
    }
    // A pasted image becomes the selection where it is placed.
    if (TToolSwitch* tools = LayerToolSwitch()) tools->KeepWorkAreaOnPlacing = 0;
    // A 24-bit design passes -1, which turns off the tool's restoring of the colour count, as that
    // needs a value above 0.
    auto tool = StartFloating(w, std::move(image), mode, indexed ? usedBefore : -1, true);
    // StartFloating returns null once the registered merge tool has taken the image over.
    // Otherwise the tool comes back here and must be stored, because destroying it would end the
    // merge at once.
    if (tool) DetachedFloatingTool() = std::move(tool);
    return 0;
}
