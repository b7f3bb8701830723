// The question before a canvas whose pixels need more than the memory free:
// a canvas asked for by the New dialog, a file or a change of size is named
// (dots, centimetres, bytes) and made only on Yes, so that one design too
// large for the machine is not begun unasked. What the memory cannot hold of
// it goes to the swap files on the disk of the private temporary folder, so
// that disk's free space is named too, and a canvas neither can hold is
// refused in words. The memory weighed is what the program keeps of a design
// in memory: no more than the memory free, and no more than the tile cache's
// budget, past which drawn tiles go to the swap files however much is free.
#include "image/window/MainImageForm.h"

#include "foundation/FormText.h"
#include "foundation/core/ErrorLog.h"
#include "platform/FreeMemory.h"
#include "platform/FreeSpace.h"
#include "platform/MessagePresenter.h"
#include "platform/PixelTypes.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QLocale>
#include <algorithm>

namespace {

QString Centimetres(std::int64_t dots, int dpi) {
    return QLocale().toString(double(dots) * 2.54 / double(dpi > 0 ? dpi : 96), 'f', 1);
}

QString Bytes(std::int64_t bytes) { return QLocale().toString(qint64(bytes)); }

// Entries of the message table where the tile cache's budget, not the memory
// free, is what a canvas cannot fit in: %6 the budget, %7 the memory free.
constexpr int kBeyondBudgetAsked = 120, kBeyondBudgetRefused = 121;

// The bytes of a design's pixels the program keeps in memory: the memory free
// (-1 when it cannot be told) no more than the tile cache's budget.
std::int64_t ResidentRoom(std::int64_t free) {
    const std::int64_t budget = tilecache::Budget();
    if (budget <= 0) return free;
    return free < 0 ? budget : std::min(free, budget);
}

} // namespace

bool TMainImageForm::CanvasMemoryAgreed(std::int64_t width, std::int64_t height, int bitsPerPixel, int dpi,
                                        std::int64_t heldBytes) {
    canvasDeclined_ = false;
    if (width <= 0 || height <= 0) return true;  // refused where it is made
    const std::int64_t bytes = heldBytes >= 0 ? heldBytes : platform::PaddedRowBytes(width, bitsPerPixel) * height;
    const std::int64_t free = platform::FreeMemoryBytes();
    const std::int64_t kept = ResidentRoom(free);
    if (kept < 0 || bytes <= kept) return true;
    const bool budgetBound = free < 0 || kept < free;
    const QString folder = platform::ProcessTempDir();
    const std::int64_t disk = platform::FreeDiskBytes(folder);
    const QLocale locale;
    const QString dots[4] = {locale.toString(qint64(width)), locale.toString(qint64(height)), Centimetres(width, dpi),
                             Centimetres(height, dpi)};
    platform::TMessageRequest request;
    if (disk >= 0 && bytes > disk) {
        // Neither can hold it: nothing is made, every design stays as it was.
        request.type = platform::mtError;
        request.buttons = platform::mbOKOnly;
        request.text =
            budgetBound
                ? FormText(MessageTable(), kBeyondBudgetRefused,
                           QStringLiteral("The canvas of %1 x %2 dots (%3 x %4 cm) cannot be made: its pixels need %5 "
                                          "bytes, more than the %6 bytes of them the program keeps in memory (%7 bytes "
                                          "are free now) and more than the %8 bytes free on the disk of the temporary "
                                          "folder %9."))
                      .arg(dots[0], dots[1], dots[2], dots[3], Bytes(bytes), Bytes(kept), Bytes(free), Bytes(disk),
                           QDir::toNativeSeparators(folder))
                : FormText(MessageTable(), 112,
                           QStringLiteral("The canvas of %1 x %2 dots (%3 x %4 cm) cannot be made: its pixels need "
                                          "%5 bytes, more than the %6 bytes of memory free now and more than the "
                                          "%7 bytes free on the disk of the temporary folder %8."))
                      .arg(dots[0], dots[1], dots[2], dots[3], Bytes(bytes), Bytes(free), Bytes(disk),
                           QDir::toNativeSeparators(folder));
        platform::PresentMessage(request);
        canvasDeclined_ = true;
        return false;
    }
    request.type = platform::mtWarning;
    request.buttons = platform::mbYesNo;
    if (disk >= 0 && budgetBound) {
        request.text = FormText(MessageTable(), kBeyondBudgetAsked,
                                QStringLiteral("The canvas of %1 x %2 dots (%3 x %4 cm) needs %5 bytes for its pixels, "
                                               "more than the %6 bytes of them the program keeps in memory (%7 bytes "
                                               "are free now). What it cannot keep goes to the disk of the temporary "
                                               "folder %8, which has %9 bytes free: drawing over much of the canvas "
                                               "fills that disk and slows the machine. Make the canvas?"))
                           .arg(dots[0], dots[1], dots[2], dots[3], Bytes(bytes), Bytes(kept), Bytes(free),
                                QDir::toNativeSeparators(folder), Bytes(disk));
    } else if (disk >= 0) {
        request.text = FormText(MessageTable(), 111,
                                QStringLiteral("The canvas of %1 x %2 dots (%3 x %4 cm) needs %5 bytes for its pixels, "
                                               "more than the %6 bytes of memory free now. What the memory cannot hold "
                                               "goes to the disk of the temporary folder %7, which has %8 bytes free: "
                                               "drawing over much of the canvas fills that disk and slows the machine. "
                                               "Make the canvas?"))
                           .arg(dots[0], dots[1], dots[2], dots[3], Bytes(bytes), Bytes(free),
                                QDir::toNativeSeparators(folder), Bytes(disk));
    } else {
        request.text = FormText(MessageTable(), 110,
                                QStringLiteral("The canvas of %1 x %2 dots (%3 x %4 cm) needs %5 bytes for its pixels, "
                                               "more than the %6 bytes of memory free now: making it may fail, and "
                                               "slows the machine. Make the canvas?"))
                           .arg(dots[0], dots[1], dots[2], dots[3], Bytes(bytes), Bytes(free));
    }
    // The safe answer: no canvas, every design open as it was.
    request.defaultResult = platform::mrNo;
    const bool agreed = platform::PresentMessage(request) == platform::mrYes;
    canvasDeclined_ = !agreed;
    return agreed;
}
