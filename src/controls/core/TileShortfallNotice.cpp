#include "controls/core/TileShortfallNotice.h"

#include "foundation/core/ErrorLog.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

struct TNotice {
    tilecache::TShortfalls seen;  // the counts the last paint or word knew
    tilecache::TShortfalls told;  // the counts when the last word was given
    bool telling = false;         // told, and no picture drawn whole since
};

TNotice& Notice() {
    static TNotice notice;
    return notice;
}

} // namespace

void NoteShortfallsAfterPaint() {
    TNotice& notice = Notice();
    const tilecache::TShortfalls now = tilecache::ShortfallsNow();
    const std::uint32_t code = ShortfallCode(notice.seen, now);
    notice.seen = now;
    if (code == 0) {
        notice.telling = false;
        return;
    }
    if (notice.telling) return;
    notice.telling = true;
    notice.told = now;
    WRITE_EXCEPTION_LOG(code);
    // Not from inside the paint: a message box there would paint again.
    QTimer::singleShot(0, QCoreApplication::instance(), [code] { ShowErrorMessage(code); });
}

void TellShortfall(std::uint32_t code, const tilecache::TShortfalls& since) {
    TNotice& notice = Notice();
    const bool toldAlready = ShortfallCode(since, notice.told) != 0;
    notice.seen = notice.told = tilecache::ShortfallsNow();
    notice.telling = true;
    if (toldAlready) return;
    WRITE_EXCEPTION_LOG(code);
    ShowErrorMessage(code);
}
