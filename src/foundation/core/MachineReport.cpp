/*
 * Builds each section of the report as a list of text lines from what the Linux system and Qt tell
 * about the machine. The section functions read system files whole, pass the text to small parsers
 * that mark a missing value with -1 or an empty string, and format the results under a shared
 * indent. Missing sources lead to zeros, blanks or left-out lines rather than an error. The
 * sections do not depend on each other; the printer name provider is the one state kept between
 * calls and has to be set before PrinterLines runs.
 */
#include "foundation/core/MachineReport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>

#include <sched.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

const QString kIndent = QStringLiteral("            ");

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readAll());
}

// Turns the -1 of a missing value, and any negative difference, into 0; the division drops the
// rest, so 1536 kB shows as 1.
long long Mb(long long kiloBytes) { return kiloBytes < 0 ? 0 : kiloBytes / 1024; }

QString Field(const QString& label, long long value, const char* unit = nullptr) {
    return kIndent + label + QString::number(value) + (unit ? QLatin1String(unit) : QLatin1String(""));
}

// Fields of /proc/<pid>/stat after the command name (which may hold spaces).
QStringList StatFields(const QString& stat) {
    // The name may itself hold brackets, as in "7 (a) b) S 1", so the last one ends it. The text
    // two characters on starts with the state, field 3 of stat, so field n is at index n - 3 of
    // the result.
    const qsizetype close = stat.lastIndexOf(u')');
    if (close < 0)
        return {};
    return stat.mid(close + 2).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

QString OsReleasePrettyName(const QString& osReleaseText) {
    for (const QString& line : osReleaseText.split(u'\n')) {
        if (!line.startsWith(QStringLiteral("PRETTY_NAME=")))
            continue;
        // 12 is the length of the key with its equals sign. Quotes come off only as a matching
        // pair.
        QString value = line.mid(12).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QString();
}

long long ProcKiloBytes(const QString& text, const QString& key) {
    for (const QString& line : text.split(u'\n')) {
        // The colon is part of the match, so a key that merely begins another key does not take
        // its line.
        if (!line.startsWith(key + u':'))
            continue;
        const QStringList parts = line.mid(key.size() + 1).simplified().split(u' ', Qt::SkipEmptyParts);
        bool ok = false;
        const long long value = parts.isEmpty() ? 0 : parts[0].toLongLong(&ok);
        return ok ? value : -1;
    }
    return -1;
}

std::vector<TMountEntry> RealMounts(const QString& mountsText) {
    std::vector<TMountEntry> mounts;
    QSet<QString> seen;
    for (const QString& line : mountsText.split(u'\n')) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        // Sources without a leading slash, such as proc or tmpfs, drop out here; a device mounted
        // again elsewhere keeps its first mount point.
        if (parts.size() < 3 || !parts[0].startsWith(u'/') || seen.contains(parts[0]))
            continue;
        seen.insert(parts[0]);
        QString mountPoint = parts[1];
        // The mount table writes a space in a path as \040. It is put back only after the split,
        // or the path would break in two.
        mountPoint.replace(QStringLiteral("\\040"), QStringLiteral(" "));
        mounts.push_back({parts[0], mountPoint});
    }
    return mounts;
}

QStringList OperatingSystemLines() {
    QStringList lines{QStringLiteral("Operating System:")};
    // The first source with a name wins: the file in /etc, then the one in /usr/lib, then the
    // kernel's name and release. With none, only the heading is returned.
    QString name = OsReleasePrettyName(ReadText(QStringLiteral("/etc/os-release")));
    if (name.isEmpty())
        name = OsReleasePrettyName(ReadText(QStringLiteral("/usr/lib/os-release")));
    struct utsname u {};
    if (name.isEmpty() && ::uname(&u) == 0)
        name = QString::fromLocal8Bit(u.sysname) + u' ' + QString::fromLocal8Bit(u.release);
    if (!name.isEmpty())
        lines << kIndent + name;
    return lines;
}

QStringList CpuLines() {
    QStringList lines{QStringLiteral("CPU      :")};
    struct utsname u {};
    const QString machine = ::uname(&u) == 0 ? QString::fromLocal8Bit(u.machine) : QString();
    lines << kIndent + (machine.isEmpty() ? QStringLiteral("UNKNOWN") : machine);

    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const QString minAddress = ReadText(QStringLiteral("/proc/sys/vm/mmap_min_addr")).trimmed();
    // Top of the user address space of this architecture's default layout.
    const unsigned long long maxAddress = sizeof(void*) == 8 ? 0x7FFFFFFFEFFFull : 0xBFFFFFFFull;
    cpu_set_t set;
    CPU_ZERO(&set);
    unsigned long long mask = 0;
    // Bit i stands for processor i, so processors 0 to 2 give 7. Processors from 64 up have no bit
    // in the number, and a failed call leaves it 0.
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        for (int i = 0; i < 64; ++i)
            if (CPU_ISSET(i, &set))
                mask |= 1ull << i;
    int processorType = 0;
    if (machine == QLatin1String("x86_64"))
        processorType = 8664;
    else if (machine.startsWith(u'i') && machine.endsWith(QLatin1String("86")))
        processorType = 586;
    long long model = 0, stepping = 0;
    // Whole keys are compared, so "model name" is not taken for "model". The blank line after a
    // processor's block ends the search once a non-zero model or stepping is known.
    for (const QString& line : ReadText(QStringLiteral("/proc/cpuinfo")).split(u'\n')) {
        const QString key = line.section(u':', 0, 0).trimmed();
        const QString value = line.section(u':', 1).trimmed();
        if (key == QLatin1String("model"))
            model = value.toLongLong();
        else if (key == QLatin1String("stepping"))
            stepping = value.toLongLong();
        else if (key.isEmpty() && line.trimmed().isEmpty() && (model || stepping))
            break;
    }
    // The revision at the end packs two numbers into one: model 10 with stepping 3 gives 10 * 256
    // + 3 = 2563.
    lines << Field(QStringLiteral("PageSize                  : "), pageSize / 1024, " KB")
          << kIndent + QStringLiteral("MinimumApplicationAddress : ") + (minAddress.isEmpty() ? QStringLiteral("0") : minAddress)
          << kIndent + QStringLiteral("MaximumApplicationAddress : ") + QString::number(maxAddress)
          << kIndent + QStringLiteral("ActiveProcessorMask       : ") + QString::number(mask)
          << Field(QStringLiteral("NumberOfProcessors        : "), ::sysconf(_SC_NPROCESSORS_ONLN))
          << Field(QStringLiteral("ProcessorType             : "), processorType)
          << Field(QStringLiteral("AllocationGranularity     : "), pageSize / 1024, " KB")
          << Field(QStringLiteral("ProcessorRevision         : "), (model << 8) | stepping);
    return lines;
}

QStringList MemoryLines() {
    QStringList lines{QStringLiteral("Memory   :")};
    const QString meminfo = ReadText(QStringLiteral("/proc/meminfo"));
    const long long total = ProcKiloBytes(meminfo, QStringLiteral("MemTotal"));
    long long available = ProcKiloBytes(meminfo, QStringLiteral("MemAvailable"));
    // Kernels that do not report MemAvailable leave -1 here, and the free memory stands in for it.
    if (available < 0)
        available = ProcKiloBytes(meminfo, QStringLiteral("MemFree"));
    const long long commitLimit = ProcKiloBytes(meminfo, QStringLiteral("CommitLimit"));
    const long long committed = ProcKiloBytes(meminfo, QStringLiteral("Committed_AS"));
    // The test on total avoids a division by zero when the file could not be read. With 8000 kB in
    // total and 6000 available the load is 2000 * 100 / 8000 = 25.
    const long long load = total > 0 ? (total - std::max(available, 0LL)) * 100 / total : 0;

    const QString status = ReadText(QStringLiteral("/proc/self/status"));
    long long virtualTotalKb = 0;
    struct rlimit limit {};
    // The limit is in bytes and the other figures are in kB, hence the division. Without a limit
    // the size of the user address space is taken instead.
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        virtualTotalKb = static_cast<long long>(limit.rlim_cur / 1024);
    else
        virtualTotalKb = static_cast<long long>((sizeof(void*) == 8 ? 0x7FFFFFFFF000ull : 0xC0000000ull) / 1024);
    const long long vmSize = std::max(ProcKiloBytes(status, QStringLiteral("VmSize")), 0LL);

    const QStringList stat = StatFields(ReadText(QStringLiteral("/proc/self/stat")));
    // minflt and majflt: fields 10 and 12 of stat, 8 and 10 after the name.
    const long long faults = stat.size() > 9 ? stat[7].toLongLong() + stat[9].toLongLong() : 0;
    auto statusMb = [&](const char* key) { return Mb(ProcKiloBytes(status, QLatin1String(key))); };

    // Committed memory can exceed the commit limit; Mb then shows 0 for what is left. The paged
    // and non-paged pool lines have one source per pair, VmPTE and VmLck, so peak and current
    // usage are equal there.
    lines << kIndent + QStringLiteral("(Global) MemoryLoad                  : ") + QString::number(load) + QStringLiteral(" %")
          << Field(QStringLiteral("(Global) TotalPhys                   : "), Mb(total), " MB")
          << Field(QStringLiteral("(Global) AvailPhys                   : "), Mb(available), " MB")
          << Field(QStringLiteral("(Global) TotalPageFile               : "), Mb(commitLimit), " MB")
          << Field(QStringLiteral("(Global) AvailPageFile               : "), Mb(commitLimit - committed), " MB")
          << Field(QStringLiteral("(Global) TotalVirtual                : "), Mb(virtualTotalKb), " MB")
          << Field(QStringLiteral("(Global) AvailVirtual                : "), Mb(virtualTotalKb - vmSize), " MB")
          << Field(QStringLiteral("(Process) PageFaultCount             : "), faults)
          << Field(QStringLiteral("(Process) PeakWorkingSetSize         : "), statusMb("VmHWM"), " MB")
          << Field(QStringLiteral("(Process) WorkingSetSize             : "), statusMb("VmRSS"), " MB")
          << Field(QStringLiteral("(Process) QuotaPeakPagedPoolUsage    : "), statusMb("VmPTE"), " MB")
          << Field(QStringLiteral("(Process) QuotaPagedPoolUsage        : "), statusMb("VmPTE"), " MB")
          << Field(QStringLiteral("(Process) QuotaPeakNonPagedPoolUsage : "), statusMb("VmLck"), " MB")
          << Field(QStringLiteral("(Process) QuotaNonPagedPoolUsage     : "), statusMb("VmLck"), " MB")
          << Field(QStringLiteral("(Process) PagefileUsage              : "), statusMb("VmData"), " MB")
          << Field(QStringLiteral("(Process) PeakPagefileUsage          : "), statusMb("VmPeak"), " MB");
    return lines;
}

QStringList DiskLines() {
    QStringList lines{QStringLiteral("Disk     :")};
    for (const TMountEntry& mount : RealMounts(ReadText(QStringLiteral("/proc/self/mounts")))) {
        struct statvfs fs {};
        if (::statvfs(QFile::encodeName(mount.mountPoint).constData(), &fs) != 0 || fs.f_blocks == 0)
            continue;
        // Block counts are in units of f_frsize, with f_bsize taken only when that is 0. With
        // 4096-byte units 262144 blocks make 1024 MB. f_bavail leaves out the blocks reserved for
        // the superuser.
        const unsigned long long unit = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
        const unsigned long long freeMb = fs.f_bavail * unit / 1048576ull;
        const unsigned long long sizeMb = fs.f_blocks * unit / 1048576ull;
        lines << kIndent + mount.mountPoint + QStringLiteral(" Drive Disk (DiskFree MB / DiskSize MB) : ") +
                     QString::number(freeMb) + QStringLiteral(" MB / ") + QString::number(sizeMb) + QStringLiteral(" MB");
    }
    return lines;
}

QStringList MonitorLines() {
    int width = 0, height = 0, depth = 0;
    // Screens are asked for only under a GUI application. With a plain core application, or none
    // at all, the cast gives null and the three values stay 0.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            width = screen->geometry().width();
            height = screen->geometry().height();
            depth = screen->depth();
        }
    }
    return {QStringLiteral("Monitor  :"), Field(QStringLiteral("Horizontal : "), width),
            Field(QStringLiteral("Vertical   : "), height), Field(QStringLiteral("Colors (Bits)   : "), depth)};
}

namespace {
// Printing lives in the widget layer; it tells us the default printer's name.
std::function<QString()>& PrinterNameProvider() {
    // Made on the first call, so it can be set from another file's static initialisation whatever
    // the order.
    static std::function<QString()> provider;
    return provider;
}
}

void SetDefaultPrinterNameProvider(std::function<QString()> provider) { PrinterNameProvider() = std::move(provider); }

QStringList PrinterLines() {
    const auto& provider = PrinterNameProvider();
    // An empty std::function throws when called, so it is tested first.
    return {QStringLiteral("Printer  :"), kIndent + (provider ? provider() : QString())};
}

QStringList ProcessLines() {
    const QDir proc(QStringLiteral("/proc"));
    if (!proc.exists())
        return {};
    QStringList lines{QStringLiteral("Process  :"), kIndent + QStringLiteral("PID       CPU       Memory\t\tProcess")};
    // This process only: the report tells nothing of the user's other programs.
    const QList<long long> pids{QCoreApplication::applicationPid()};
    for (long long pid : pids) {
        const QString base = QStringLiteral("/proc/%1/").arg(pid);
        const QString stat = ReadText(base + QStringLiteral("stat"));
        if (stat.isEmpty())
            continue;   // gone since the listing
        const qsizetype open = stat.indexOf(u'(');
        const qsizetype close = stat.lastIndexOf(u')');
        const QString name = open >= 0 && close > open ? stat.mid(open + 1, close - open - 1) : QString();
        const QStringList fields = StatFields(stat);
        // Field 39 of stat: the processor the process last ran on.
        const long long cpu = fields.size() > 36 ? fields[36].toLongLong() : 0;
        const long long rss = std::max(ProcKiloBytes(ReadText(base + QStringLiteral("status")), QStringLiteral("VmRSS")), 0LL);
        // The name goes in last: a %1 inside it would otherwise be replaced by a later argument.
        // The numbers are right-aligned in 10 columns.
        lines << QStringLiteral("     %1%2%3 KB\t\t%4")
                     .arg(pid, 10).arg(cpu, 10).arg(rss, 10).arg(name);
    }
    return lines;
}
