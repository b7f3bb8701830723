#include "app/core/SaneScanner.h"

#include "foundation/core/CallTrace.h"

#include <sane/sane.h>
#include <vector>

namespace {

QString StatusText(SANE_Status status) { return QString::fromLocal8Bit(sane_strstatus(status)); }

// Closes the device (cancelling a running scan first) on every way out.
class TDevice {
public:
    explicit TDevice(SANE_Handle handle) : handle_(handle) {}
    ~TDevice() {
        if (handle_) {
            sane_cancel(handle_);
            sane_close(handle_);
        }
    }
    SANE_Handle Get() const { return handle_; }

private:
    SANE_Handle handle_;
};

bool Fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

} // namespace

TSaneSession::TSaneSession() {
    SANE_Int version = 0;
    open_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
}

TSaneSession::~TSaneSession() {
    if (open_)
        sane_exit();
}

QStringList TSaneSession::Devices() const {
    QStringList names;
    const SANE_Device** list = nullptr;
    if (!open_ || sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return names;
    for (int i = 0; list[i]; ++i)
        names << QString::fromLocal8Bit(list[i]->name);
    return names;
}

bool TSaneSession::Scan(const QString& device, TRgbPixels& pixels, QString* error,
                        const std::function<bool()>& cancelled) const {
    LOG_SCOPE("");
    if (!open_)
        return Fail(error, QStringLiteral("SANE is not available"));
    SANE_Handle handle = nullptr;
    SANE_Status status = sane_open(device.toLocal8Bit().constData(), &handle);
    if (status != SANE_STATUS_GOOD)
        return Fail(error, StatusText(status));
    const TDevice open(handle);
    status = sane_start(handle);
    if (status != SANE_STATUS_GOOD)
        return Fail(error, StatusText(status));
    SANE_Parameters p{};
    status = sane_get_parameters(handle, &p);
    if (status != SANE_STATUS_GOOD)
        return Fail(error, StatusText(status));
    const bool colour = p.format == SANE_FRAME_RGB;
    if ((!colour && p.format != SANE_FRAME_GRAY) || p.depth != 8 || p.pixels_per_line <= 0 || !p.last_frame)
        return Fail(error, QStringLiteral("unsupported scan format"));
    const int channels = colour ? 3 : 1;
    const long long lineBytes = p.bytes_per_line;
    if (lineBytes < (long long)p.pixels_per_line * channels)
        return Fail(error, QStringLiteral("unsupported scan format"));
    // The height may be unknown until the end: rows are gathered as they come.
    std::vector<std::uint8_t> raw;
    std::vector<SANE_Byte> block(65536);
    const long long maxBytes = kMaxPixels / p.pixels_per_line * lineBytes;
    for (;;) {
        if (cancelled && cancelled())
            return Fail(error, StatusText(SANE_STATUS_CANCELLED));
        SANE_Int got = 0;
        status = sane_read(handle, block.data(), SANE_Int(block.size()), &got);
        if (status == SANE_STATUS_EOF)
            break;
        if (status != SANE_STATUS_GOOD)
            return Fail(error, StatusText(status));
        if ((long long)raw.size() + got > maxBytes)
            return Fail(error, QStringLiteral("the scan is too large"));
        raw.insert(raw.end(), block.begin(), block.begin() + got);
    }
    const long long rows = (long long)raw.size() / lineBytes;
    if (rows <= 0)
        return Fail(error, QStringLiteral("the scan is empty"));
    pixels.width = p.pixels_per_line;
    pixels.height = int(rows);
    pixels.bgr.resize(std::size_t(pixels.width) * std::size_t(rows) * 3);
    for (long long y = 0; y < rows; ++y) {
        const std::uint8_t* in = raw.data() + y * lineBytes;
        std::uint8_t* out = pixels.Row(int(y));
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint8_t* px = in + x * channels;
            out[x * 3] = colour ? px[2] : px[0];
            out[x * 3 + 1] = colour ? px[1] : px[0];
            out[x * 3 + 2] = px[0];
        }
    }
    return true;
}
