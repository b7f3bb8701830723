// Region files: a u32 byte count, then the region data block.
#include "tools/workarea/core/WorkArea.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "platform/AtomicSave.h"

#include <QFile>
#include <QtEndian>


using platform::TRegion;

QByteArray RegionFileBytes(const TRegion& region) {
    const QByteArray data = region.ToRegionData();
    QByteArray out(4, '\0');
    qToLittleEndian<std::uint32_t>(std::uint32_t(data.size()), out.data());
    return out + data;
}

bool ParseRegionFile(const QByteArray& bytes, TRegion& out, QString* error) {
    if (bytes.size() < 4) {
        if (error)
            *error = QStringLiteral("region file shorter than its byte count");
        return false;
    }
    const std::uint32_t n = qFromLittleEndian<std::uint32_t>(bytes.constData());
    if (n > std::uint64_t(bytes.size()) - 4) {
        if (error)
            *error = QStringLiteral("region byte count exceeds the file");
        return false;
    }
    return ParseRegionData(bytes.constData() + 4, n, out, error);
}

bool ParseRegionData(const char* data, std::size_t size, TRegion& out, QString* error) {
    // The region reader refuses rectangles past kRegionCoordinateLimit as it
    // reads them, before any width or offset is taken from them.
    return TRegion::FromRegionData(data, size, out, error);
}

bool TSvWorkArea::SaveRegionToFile(const TSelvanBitmap* rb, const QString& path, QString* error) {
    LOG_SCOPE("");
    return platform::SaveBytesAtomically(path, RegionFileBytes(RegionOf(rb)), error);
}

bool TSvWorkArea::LoadRegionFromFile(TSelvanBitmap* rb, const QString& path, bool keepPosition, QString* error) {
    LOG_SCOPE("");
    if (!WorkAreaPlacing().PlacingAddition())
        FreeRegion(rb);
    QFile file(path);
    // A region block of 16-byte rectangles; anything larger than the largest
    // count a u32 can name is not a region file.
    constexpr qint64 kLargest = qint64(4) + 0xFFFFFFFFll;
    bool ok = false;
    TRegion region;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
    } else if (file.size() > kLargest) {
        if (error)
            *error = QStringLiteral("region file too large");
    } else {
        ok = ParseRegionFile(file.readAll(), region, error);
    }
    if (!ok) {
        RefreshFromRegion();
        return false;
    }
    if (!keepPosition) {
        const platform::TRegionRect b = region.BoundingRect();
        region.Offset(-b.left, -b.top);
    }
    if (BitmapRef)
        region = region.Intersected(TRegion::FromRect(0, 0, BitmapRef->Width, BitmapRef->Height));
    ApplyRegion(rb, region);
    return true;
}
