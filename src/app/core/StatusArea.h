#pragma once
// Arithmetic of the main window's bottom edge: the canvas tab captions, the
// hint panel's width and the low-memory indicator.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// The caption of a tab `tabWidth` pixels wide: the whole text when it fits
// into tabWidth - 40 pixels, else its first characters and "...".
// `textWidth` measures a text in the tab font.
QString FitTabCaption(const QString& text, const std::function<int(const QString&)>& textWidth, int tabWidth = 120);

// The hint panel takes what the six fixed panels leave, at least 100 pixels.
int HintPanelWidth(int statusBarWidth);

struct TMemoryStatus {
    std::uint64_t availableKiB = 0;
    std::uint64_t totalKiB = 0;
};
// MemAvailable and MemTotal of the kernel's /proc/meminfo text; unset when
// either is missing or the total is 0.
std::optional<TMemoryStatus> ParseMemInfo(const QByteArray& text);
std::optional<TMemoryStatus> ReadMemoryStatus(const QString& path = QStringLiteral("/proc/meminfo"));
// "9%" while less than a tenth of the memory is available; empty otherwise.
QString LowMemoryText(const TMemoryStatus& status);
