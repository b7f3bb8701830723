/*
 * Works out tab captions, the hint panel's width and the low-memory text from the values passed
 * in. Only ReadMemoryStatus touches the system; ParseMemInfo turns its bytes into the figures
 * LowMemoryText judges.
 */
#include "app/core/StatusArea.h"

#include <QFile>
#include <QList>
#include <algorithm>

QString FitTabCaption(const QString& text, const std::function<int(const QString&)>& textWidth, int tabWidth) {
    const int available = tabWidth - 40;
    const int width = textWidth(text);
    // Also keeps a zero width out of the division below. With 80 pixels free, 20 characters
    // measuring 160 keep 20 * 80 / 160 - 3 = 7, the 3 making room for the dots.
    if (available >= width || width <= 0)
        return text;
    // A very narrow tab keeps no characters of the text rather than a negative count.
    const int keep = std::max<qint64>(0, qint64(text.size()) * available / width - 3);
    return text.left(keep) + QStringLiteral("...");
}

int HintPanelWidth(int statusBarWidth) { return std::max(100, statusBarWidth - 640); }

std::optional<TMemoryStatus> ParseMemInfo(const QByteArray& text) {
    std::optional<std::uint64_t> available, total;
    for (const QByteArray& line : text.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        if (key != "MemAvailable" && key != "MemTotal")
            continue;
        QByteArray value = line.mid(colon + 1).trimmed();
        if (value.endsWith("kB"))
            value.chop(2);
        bool ok = false;
        const qulonglong kib = value.trimmed().toULongLong(&ok);
        // An unreadable number counts as a missing line.
        if (!ok)
            continue;
        (key == "MemTotal" ? total : available) = kib;
    }
    if (!available || !total || *total == 0)
        return std::nullopt;
    return TMemoryStatus{*available, *total};
}

std::optional<TMemoryStatus> ReadMemoryStatus(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // /proc files report no size: read what there is, bounded.
    return ParseMemInfo(file.read(64 * 1024));
}

QString LowMemoryText(const TMemoryStatus& status) {
    if (status.totalKiB == 0 || double(status.availableKiB) >= 0.1 * double(status.totalKiB))
        return QString();
    // Rounded down: 1550 of 16000 is 9.69 and shows as 9%.
    const int percent = int(double(status.availableKiB) * 100.0 / double(status.totalKiB));
    return QString::number(percent) + QLatin1Char('%');
}
