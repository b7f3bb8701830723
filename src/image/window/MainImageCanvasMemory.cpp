// The question before a canvas whose pixels need more than the memory free:
// a canvas asked for by the New dialog, a file or a change of size is named
// (dots, centimetres, bytes) and made only on Yes, so that one design too
// large for the machine is not begun unasked.
#include "image/window/MainImageForm.h"

#include "foundation/FormText.h"
#include "foundation/core/ErrorLog.h"
#include "platform/FreeMemory.h"
#include "platform/MessagePresenter.h"
#include "platform/PixelTypes.h"

#include <QLocale>

namespace {

QString Centimetres(std::int64_t dots, int dpi) {
    return QLocale().toString(double(dots) * 2.54 / double(dpi > 0 ? dpi : 96), 'f', 1);
}

} // namespace

bool TMainImageForm::CanvasMemoryAgreed(std::int64_t width, std::int64_t height, int bitsPerPixel, int dpi) {
    canvasDeclined_ = false;
    if (width <= 0 || height <= 0) return true;  // refused where it is made
    const std::int64_t bytes = platform::PaddedRowBytes(width, bitsPerPixel) * height;
    const std::int64_t free = platform::FreeMemoryBytes();
    if (free < 0 || bytes <= free) return true;
    const QLocale locale;
    const QString text = FormText(MessageTable(), 110,
                            QStringLiteral("The canvas of %1 x %2 dots (%3 x %4 cm) needs %5 bytes for its pixels, "
                                           "more than the %6 bytes of memory free now: making it may fail, and "
                                           "slows the machine. Make the canvas?"))
                       .arg(locale.toString(qint64(width)), locale.toString(qint64(height)), Centimetres(width, dpi),
                            Centimetres(height, dpi), locale.toString(qint64(bytes)), locale.toString(qint64(free)));
    platform::TMessageRequest request;
    request.type = platform::mtWarning;
    request.text = text;
    request.buttons = platform::mbYesNo;
    // The safe answer: no canvas, every design open as it was.
    request.defaultResult = platform::mrNo;
    const bool agreed = platform::PresentMessage(request) == platform::mrYes;
    canvasDeclined_ = !agreed;
    return agreed;
}
