/*
 * Wraps the SANE library: a session starts and ends the library, and a device object holds one
 * open handle through which options are read, options are set and an image is scanned.
 * TSaneSession::Scan opens a temporary device, scans once and closes it, while a caller that wants
 * to change options keeps its own TSaneDevice. The library must be running for any of this, so a
 * device has to be destroyed before the session is. Opening, setting and scanning report failure
 * as false, with the reason in the caller's error string.
 */
#include "app/core/SaneScanner.h"

#include "foundation/core/CallTrace.h"

#include <sane/sane.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QString StatusText(SANE_Status status) { return QString::fromLocal8Bit(sane_strstatus(status)); }

// Returns false so that a caller can store the text and leave in one statement; with a null error
// the text is dropped.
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

// sane_exit is called only to match a sane_init that succeeded.
TSaneSession::~TSaneSession() {
    if (open_)
        sane_exit();
}

QStringList TSaneSession::Devices() const {
    QStringList names;
    const SANE_Device** list = nullptr;
    // SANE_FALSE asks for network devices as well as local ones. The list stays SANE's property
    // and ends with a null entry, so the names are copied and nothing is freed here.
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
    // The local device closes its handle on every return. When Open fails it has already set the
    // error, and the scan is not tried.
    TSaneDevice open;
    return open.Open(device, error) && open.Scan(pixels, error, cancelled);
}

TSaneDevice::~TSaneDevice() {
    if (handle_) {
        // Ends an operation that may still be pending before the handle is closed.
        sane_cancel(static_cast<SANE_Handle>(handle_));
        sane_close(static_cast<SANE_Handle>(handle_));
    }
}

bool TSaneDevice::Open(const QString& name, QString* error) {
    SANE_Handle handle = nullptr;
    const SANE_Status status = sane_open(name.toLocal8Bit().constData(), &handle);
    if (status != SANE_STATUS_GOOD)
        return Fail(error, StatusText(status));
    // Stored only on success, so IsOpen stays false after a failed open.
    handle_ = handle;
    return true;
}

namespace {
QString SaneUnitName(SANE_Unit unit) {
    switch (unit) {
    case SANE_UNIT_PIXEL: return QStringLiteral("px");
    case SANE_UNIT_BIT: return QStringLiteral("bit");
    case SANE_UNIT_MM: return QStringLiteral("mm");
    case SANE_UNIT_DPI: return QStringLiteral("dpi");
    case SANE_UNIT_PERCENT: return QStringLiteral("%");
    case SANE_UNIT_MICROSECOND: return QStringLiteral("\u00b5s");
    default: return QString();
    }
}

// SANE's fixed type keeps 16 bits of fraction: the word 98304 stands for 1.5. Other types are
// taken as plain integers.
double WordValue(SANE_Word word, SANE_Value_Type type) {
    return type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word);
}
} // namespace

std::vector<TSaneOption> TSaneDevice::Options() const {
    std::vector<TSaneOption> options;
    auto handle = static_cast<SANE_Handle>(handle_);
    if (!handle)
        return options;
    SANE_Int count = 0;
    // Option 0 holds the number of options, itself included: a count of 5 means options 1 to 4 are
    // read below.
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return options;
    for (int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
        if (!d)
            continue;
        TSaneOption o;
        o.index = i;
        o.name = QString::fromUtf8(d->name ? d->name : "");
        o.title = QString::fromUtf8(d->title ? d->title : "");
        o.description = QString::fromUtf8(d->desc ? d->desc : "");
        o.unit = SaneUnitName(d->unit);
        o.active = SANE_OPTION_IS_ACTIVE(d->cap);
        o.settable = SANE_OPTION_IS_SETTABLE(d->cap);
        switch (d->type) {
        case SANE_TYPE_BOOL: o.kind = TSaneOption::Bool; break;
        case SANE_TYPE_INT: o.kind = TSaneOption::Int; break;
        case SANE_TYPE_FIXED: o.kind = TSaneOption::Fixed; break;
        case SANE_TYPE_STRING: o.kind = TSaneOption::String; break;
        case SANE_TYPE_BUTTON: o.kind = TSaneOption::Button; break;
        // Groups and types not known here end up as Group, for which no value is read.
        default: o.kind = TSaneOption::Group; break;
        }
        // The limits are stored in the option's own type, so those of a fixed option need the same
        // conversion as its value.
        if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
            o.hasRange = true;
            o.min = WordValue(d->constraint.range->min, d->type);
            o.max = WordValue(d->constraint.range->max, d->type);
            o.step = WordValue(d->constraint.range->quant, d->type);
        } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
            // The first word is the count; a device's list is trusted no further than 4096 words.
            const int words = std::clamp(int(d->constraint.word_list[0]), 0, 4096);
            // Starts after the count word: a list of 3, 75, 150, 300 gives the choices 75, 150 and
            // 300.
            for (int w = 1; w <= words; ++w)
                o.words.push_back(WordValue(d->constraint.word_list[w], d->type));
        } else if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST && d->constraint.string_list) {
            // A string list has no count and ends with a null pointer; the bound stops a list that
            // lacks one.
            for (int s = 0; d->constraint.string_list[s] && s < 4096; ++s)
                o.strings << QString::fromUtf8(d->constraint.string_list[s]);
        }
        const bool hasValue = o.active && (o.kind == TSaneOption::Bool || o.kind == TSaneOption::Int ||
                                           o.kind == TSaneOption::Fixed || o.kind == TSaneOption::String);
        // An inactive option has no value to ask for. It is still listed, with its value left
        // unset, as is one whose size is out of bounds or whose read fails.
        if (hasValue && d->size > 0 && d->size <= 65536) {
            // The extra zero byte ends a string that fills its whole size without a terminator.
            std::vector<SANE_Byte> buffer(std::size_t(d->size) + 1, 0);
            if (sane_control_option(handle, i, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) == SANE_STATUS_GOOD) {
                SANE_Word word = 0;
                // Copies no more than the option holds, since a string may be shorter than a word;
                // for strings the word is not used.
                std::memcpy(&word, buffer.data(), std::min<std::size_t>(sizeof word, std::size_t(d->size)));
                // An option of 12 bytes with 4-byte words holds 3 values, of which the first
                // becomes the value.
                o.count = std::max(1, int(d->size / SANE_Int(sizeof(SANE_Word))));
                if (o.kind == TSaneOption::Bool)
                    o.value = word != SANE_FALSE;
                else if (o.kind == TSaneOption::Int)
                    o.value = int(word);
                else if (o.kind == TSaneOption::Fixed)
                    o.value = SANE_UNFIX(word);
                else
                    o.value = QString::fromUtf8(reinterpret_cast<const char*>(buffer.data()));
            }
        }
        options.push_back(std::move(o));
    }
    return options;
}

bool TSaneDevice::SetOption(int index, const QVariant& value, QString* error, bool* reload) {
    auto handle = static_cast<SANE_Handle>(handle_);
    if (!handle)
        return Fail(error, QStringLiteral("the device is not open"));
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, index);
    // A size of at least 1 also keeps the size - 1 used for strings from wrapping round. Buttons
    // and groups, which carry no value, are refused too.
    if (!d || !SANE_OPTION_IS_SETTABLE(d->cap) || d->size <= 0 || d->size > 65536)
        return Fail(error, QStringLiteral("the option cannot be set"));
    // A whole buffer of the option's size: vector options take the value in every element.
    std::vector<SANE_Byte> buffer(std::size_t(d->size), 0);
    if (d->type == SANE_TYPE_STRING) {
        const QByteArray text = value.toString().toUtf8();
        // At most size - 1 bytes are copied into the zeroed buffer, so the text stays terminated:
        // with a size of 8, "Flatbed Duplex" is cut to "Flatbed".
        std::memcpy(buffer.data(), text.constData(), std::min<std::size_t>(std::size_t(text.size()), buffer.size() - 1));
    } else if (d->type == SANE_TYPE_BOOL || d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED) {
        const SANE_Word word = d->type == SANE_TYPE_BOOL    ? (value.toBool() ? SANE_TRUE : SANE_FALSE)
                               : d->type == SANE_TYPE_FIXED ? SANE_FIX(value.toDouble())
                                                            : SANE_Word(value.toInt());
        // A 12-byte option gets the same word at offsets 0, 4 and 8.
        for (std::size_t at = 0; at + sizeof word <= buffer.size(); at += sizeof word)
            std::memcpy(buffer.data() + at, &word, sizeof word);
    } else {
        return Fail(error, QStringLiteral("the option cannot be set"));
    }
    SANE_Int info = 0;
    const SANE_Status status = sane_control_option(handle, index, SANE_ACTION_SET_VALUE, buffer.data(), &info);
    if (status != SANE_STATUS_GOOD)
        return Fail(error, StatusText(status));
    // Written only after a successful set. When it comes back true, a list taken earlier from
    // Options may be out of date and has to be read again.
    if (reload)
        *reload = (info & SANE_INFO_RELOAD_OPTIONS) != 0;
    return true;
}

bool TSaneDevice::Scan(TRgbPixels& pixels, QString* error, const std::function<bool()>& cancelled) {
    LOG_SCOPE("");
    auto handle = static_cast<SANE_Handle>(handle_);
    if (!handle)
        return Fail(error, QStringLiteral("the device is not open"));
    // Asked before the device starts too: the SANE test device ends its reader
    // thread asynchronously on cancel and can leave the allocator locked, so a
    // scan cancelled before it begins must not start one.
    if (cancelled && cancelled())
        return Fail(error, StatusText(SANE_STATUS_CANCELLED));
    // Requiring the last frame turns away devices that send red, green and blue as separate
    // passes, because only one frame is read below.
    const auto supported = [](const SANE_Parameters& p) {
        return (p.format == SANE_FRAME_RGB || p.format == SANE_FRAME_GRAY) && p.depth == 8 && p.last_frame;
    };
    // The settings already tell a format we cannot take; refusing it before the
    // start spares the device a cancel in mid-frame (the same reader-thread race).
    SANE_Parameters p{};
    // A failed query is no reason to stop here: the parameters are asked for and checked again
    // after the start.
    if (sane_get_parameters(handle, &p) == SANE_STATUS_GOOD && !supported(p))
        return Fail(error, QStringLiteral("unsupported scan format"));
    // A finished or failed frame is ended so the device can start again.
    struct TEndFrame {
        // Declared before the start, so each return from here on cancels, whether the scan
        // succeeded, failed or never got going.
        SANE_Handle h;
        ~TEndFrame() { sane_cancel(h); }
    } endFrame{handle};
    SANE_Status status = sane_start(handle);
    if (status != SANE_STATUS_GOOD)
        return Fail(error, StatusText(status));
    // Before the start the parameters are only an estimate; these describe the frame that is
    // really coming.
    status = sane_get_parameters(handle, &p);
    if (status != SANE_STATUS_GOOD)
        return Fail(error, StatusText(status));
    const bool colour = p.format == SANE_FRAME_RGB;
    // A positive width also keeps the division for the size limit from dividing by zero.
    if (!supported(p) || p.pixels_per_line <= 0)
        return Fail(error, QStringLiteral("unsupported scan format"));
    const int channels = colour ? 3 : 1;
    const long long lineBytes = p.bytes_per_line;
    // Lines may be padded, so more bytes than needed are fine: 638 colour pixels need 1914 bytes
    // and may come as 1916. With fewer, the conversion would read past the end of a row.
    if (lineBytes < (long long)p.pixels_per_line * channels)
        return Fail(error, QStringLiteral("unsupported scan format"));
    // The height may be unknown until the end: rows are gathered as they come.
    std::vector<std::uint8_t> raw;
    std::vector<SANE_Byte> block(65536);
    // The pixel limit turned into whole lines, padding included: 2480 pixels across allow 161290
    // rows. A width above the limit gives 0, so the first data is refused.
    const long long maxBytes = TSaneSession::kMaxPixels / p.pixels_per_line * lineBytes;
    for (;;) {
        if (cancelled && cancelled())
            return Fail(error, StatusText(SANE_STATUS_CANCELLED));
        SANE_Int got = 0;
        // A read may deliver less than a full block, so only the first `got` bytes count. The end
        // of the frame arrives as its own status.
        status = sane_read(handle, block.data(), SANE_Int(block.size()), &got);
        if (status == SANE_STATUS_EOF)
            break;
        if (status != SANE_STATUS_GOOD)
            return Fail(error, StatusText(status));
        // Tested before the block is added, so the gathered data never grows past the limit.
        if ((long long)raw.size() + got > maxBytes)
            return Fail(error, QStringLiteral("the scan is too large"));
        raw.insert(raw.end(), block.begin(), block.begin() + got);
    }
    // An incomplete last line is dropped: 10000 bytes at 1914 a line make 5 rows, and the
    // remaining 430 bytes are ignored.
    const long long rows = (long long)raw.size() / lineBytes;
    if (rows <= 0)
        return Fail(error, QStringLiteral("the scan is empty"));
    // The caller's image is first touched here, so a failed or cancelled scan leaves it as it was.
    pixels.width = p.pixels_per_line;
    pixels.height = int(rows);
    pixels.bgr.resize(std::size_t(pixels.width) * std::size_t(rows) * 3);
    for (long long y = 0; y < rows; ++y) {
        const std::uint8_t* in = raw.data() + y * lineBytes;
        std::uint8_t* out = pixels.Row(int(y));
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint8_t* px = in + x * channels;
            // SANE sends red first and the image stores blue first: 200, 10, 20 is written as 20,
            // 10, 200. A grey sample goes into all three.
            out[x * 3] = colour ? px[2] : px[0];
            out[x * 3 + 1] = colour ? px[1] : px[0];
            out[x * 3 + 2] = px[0];
        }
    }
    return true;
}
