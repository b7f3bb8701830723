/*
 * Keeps a list of the calls in progress on one thread. LogInit switches it on and makes the
 * calling thread its owner; after that LogEnter appends a record and hands out its serial, and
 * LogLeave removes the record with that serial. Saving writes what is left, which is the chain of
 * calls not yet finished, as UTF-16 text and then empties the list. All functions share the one
 * state returned by State().
 */
#include "foundation/core/CallTrace.h"

#include "platform/Clock.h"
#include "platform/File.h"

#include <QDir>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct TTraceState {
    bool active = false;
    // The trace is the chain of the thread that started it (the interface
    // thread); calls on the shared workers are not recorded, so the list is
    // never written by two threads.
    std::thread::id owner;
    // Restarts at each clear and numbers the entries in the written trace, whereas nextSerial is
    // never reset, so an old handle cannot match a newer record.
    std::int32_t sequence = 0;
    std::uint64_t nextSerial = 1;
    std::vector<TLogData> records;
};

TTraceState& State() {
    static TTraceState state;
    return state;
}

QString TwoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

QString FormatTime(std::int64_t seconds, QChar timeSeparator) {
    const platform::TLocalTime t = platform::LocalTimeOf(seconds);
    return QString::number(t.year).rightJustified(4, u'0') + u'-' + TwoDigits(t.month) + u'-' + TwoDigits(t.day) + u' ' +
           TwoDigits(t.hour) + timeSeparator + TwoDigits(t.minute) + timeSeparator + TwoDigits(t.second);
}

QString RecordLine(const TLogData& r) {
    return QStringLiteral("            [") + QString::number(r.Sequence) + QStringLiteral("] ") + FormatTime(r.Time, u':') +
           u',' + r.ParamText() + r.SourceFileText() + r.FunctionNameText() + QString::number(r.Line) +
           QStringLiteral(" Line\r\n");
}

QByteArray Utf16(const QString& text) {
    // Two bytes per UTF-16 unit in the host's byte order; the byte array holds its own copy, so
    // the text may be a temporary.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

QString TLogData::ParamText() const {
    if (!Param || !*Param)
        return QStringLiteral(" ");
    return QStringLiteral("Param:") + QString::fromUtf8(Param) + QStringLiteral(", ");
}

QString TLogData::SourceFileText() const { return QString::fromUtf8(SourceFile) + QStringLiteral(", "); }

QString TLogData::FunctionNameText() const { return QualifiedFunctionName(FunctionName) + QStringLiteral(", "); }

QString QualifiedFunctionName(const char* signature) {
    if (!signature)
        return QString();
    // "ret ns::Class::Method(args) const" -> "ns::Class::Method"
    std::string_view s(signature);
    // Finds the parenthesis that opens the arguments. Those inside template brackets are skipped,
    // as in "std::vector<int (*)()> A::B(int)".
    int depth = 0;
    std::size_t paren = std::string_view::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') ++depth;
        else if (s[i] == '>') --depth;
        else if (s[i] == '(' && depth == 0) { paren = i; break; }
    }
    std::string_view head = paren == std::string_view::npos ? s : s.substr(0, paren);
    depth = 0;
    std::size_t start = 0;
    // Scans backwards for the space after the return type; walking in this direction, '>' opens a
    // bracket level and '<' closes it, so the space in "std::map<int, int>" does not count.
    for (std::size_t i = head.size(); i-- > 0;) {
        if (head[i] == '>') ++depth;
        else if (head[i] == '<') --depth;
        else if (head[i] == ' ' && depth == 0) { start = i + 1; break; }
    }
    head = head.substr(start);
    // A signature written as "char *A::B" leaves the mark on the name.
    while (!head.empty() && (head.front() == '*' || head.front() == '&'))
        head.remove_prefix(1);
    return QString::fromUtf8(head.data(), qsizetype(head.size()));
}

bool LogInit() {
    TTraceState& s = State();
    s.active = true;
    s.owner = std::this_thread::get_id();
    // Reserved up front so that entering a call seldom has to allocate; deeper chains still grow
    // the list.
    s.records.reserve(1024);
    LogClear();
    return true;
}

void LogClear() {
    TTraceState& s = State();
    s.sequence = 0;
    s.records.clear();
}

void LogFree() {
    TTraceState& s = State();
    if (!s.active)
        return;
    LogClear();
    s.records.shrink_to_fit();
    s.active = false;
}

bool LogIsActive() { return State().active; }

TLogHandle LogEnter(TLogText param, TLogText sourceFile, TLogText functionName, int line) {
    TTraceState& s = State();
    // The empty handle makes the matching LogLeave do nothing, so scopes on other threads or
    // before LogInit cost no record.
    if (!s.active || std::this_thread::get_id() != s.owner)
        return {};
    TLogData r;
    r.Sequence = s.sequence;
    r.Time = platform::CoarseNowSeconds();
    r.Param = param.Get();
    r.SourceFile = sourceFile.Get();
    r.FunctionName = functionName.Get();
    r.Line = line;
    r.Serial = s.nextSerial++;
    s.records.push_back(r);
    // Leaving a call does not lower the number, so gaps in a written trace stand for calls that
    // have already returned.
    ++s.sequence;
    return {r.Serial};
}

void LogLeave(TLogHandle handle) {
    TTraceState& s = State();
    if (!handle || !s.active)
        return;
    // Searched from the end because the call that leaves is normally the newest. A serial that is
    // not found, as after a clear, changes nothing.
    for (std::size_t i = s.records.size(); i-- > 0;) {
        if (s.records[i].Serial == handle.serial) {
            s.records.erase(s.records.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}


bool LogWrite(platform::TFile* file) {
    if (!file) {
        LogClear();
        return true;
    }
    const QByteArray header = Utf16(QStringLiteral("LOG      :\r\n"));
    if (!file->Write(header.constData(), std::size_t(header.size())))
        return false;
    // A failed write returns before the clear, so the records are kept.
    for (const TLogData& r : State().records) {
        const QByteArray line = Utf16(RecordLine(r));
        if (!file->Write(line.constData(), std::size_t(line.size())))
            return false;
    }
    LogClear();
    return true;
}

bool LogSaveToFile(const QString& folder) {
    // An empty trace counts as success and creates no file.
    if (State().records.empty())
        return true;
    // The time uses '-', as in "13-07-09", because ':' is not allowed in Windows file names.
    const QString name = QDir(folder).filePath(FormatTime(platform::CoarseNowSeconds(), u'-') + QStringLiteral(".log"));
    platform::TFile file;
    if (!file.Open(name, platform::TFileMode::OpenAlways))
        return false;
    // Two saves within one second share a name, so the second must continue at the end instead of
    // overwriting the first.
    if (!file.Seek(0, platform::TSeekOrigin::End))
        return false;
    const unsigned char bom[2] = {0xFF, 0xFE};
    if (!file.Write(bom, 2))
        return false;
    // A trace that could not be written is reported to the caller.
    return LogWrite(&file);
}
