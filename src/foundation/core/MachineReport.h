#pragma once
// The machine sections of the exception log: operating system, processor,
// memory, disks, screen, printer and the process list, read from uname,
// /etc/os-release, /proc and statvfs. Each function returns its lines
// (heading first) without line ends.
#include <QStringList>
#include <functional>

QStringList OperatingSystemLines();
QStringList CpuLines();
QStringList MemoryLines();
QStringList DiskLines();
QStringList MonitorLines();
QStringList PrinterLines();
// Set by the printing layer at start; without it the printer line is empty.
void SetDefaultPrinterNameProvider(std::function<QString()> provider);
// This process's line under its heading; empty when it cannot be read (the entry then stops).
QStringList ProcessLines();

// Parsers, separate so their formats can be checked.
QString OsReleasePrettyName(const QString& osReleaseText);
// "Key:   123 kB" lines of /proc/meminfo or /proc/<pid>/status: the number in kB, -1 when missing.
long long ProcKiloBytes(const QString& text, const QString& key);
// Block-device mounts of a mount table, first mount of each device.
struct TMountEntry { QString device, mountPoint; };
std::vector<TMountEntry> RealMounts(const QString& mountsText);
