#pragma once
// The call trace: the chain of the program's own calls in progress. Functions
// record themselves with LOG_SCOPE(param) at their top; the guard leaves the
// trace on every way out. Entering costs a slot in a preallocated list: the
// texts stay as string literals until the trace is written.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace platform { class TFile; }

struct TLogData {
    std::int32_t Sequence = 0;
    std::int64_t Time = 0;          // seconds since the epoch, local time when written
    const char* Param = "";         // parameter text as given (literal)
    const char* SourceFile = "";    // source path (literal)
    const char* FunctionName = "";  // qualified name or a compiler signature (literal)
    std::int32_t Line = 0;
    std::uint64_t Serial = 0;       // unique per record, to recognise stale handles

    // The texts of the record with their separators, as the trace file shows them.
    QString ParamText() const;
    QString SourceFileText() const;
    QString FunctionNameText() const;
};

// A handle names a record by its serial number, so a handle whose record was
// written and cleared is recognised without reading freed memory.
struct TLogHandle {
    std::uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
};

// A text of the trace: records keep the pointer until the trace is written,
// so only string literals (and __FILE__, __PRETTY_FUNCTION__) are taken; a
// temporary string does not compile.
class TLogText {
public:
    template <std::size_t N>
    consteval TLogText(const char (&text)[N]) : text_(text) {}
    const char* Get() const { return text_; }

private:
    const char* text_;
};

bool LogInit();
void LogClear();
void LogFree();
bool LogIsActive();
TLogHandle LogEnter(TLogText param, TLogText sourceFile, TLogText functionName, int line);
void LogLeave(TLogHandle handle);
// Writes the trace text to an open file (null: writes nothing) and clears it.
bool LogWrite(platform::TFile* file);
// Appends the trace to a file named after the local time in `folder`.
bool LogSaveToFile(const QString& folder);

// "Class::Method" out of a compiler signature such as __PRETTY_FUNCTION__.
QString QualifiedFunctionName(const char* signature);

class TLogScope {
public:
    TLogScope(TLogText param, TLogText file, TLogText function, int line)
        : handle_(LogEnter(param, file, function, line)) {}
    ~TLogScope() { LogLeave(handle_); }
    TLogScope(const TLogScope&) = delete;
    TLogScope& operator=(const TLogScope&) = delete;

private:
    TLogHandle handle_;
};

#define DS_LOG_CONCAT2(a, b) a##b
#define DS_LOG_CONCAT(a, b) DS_LOG_CONCAT2(a, b)
#define LOG_SCOPE(param) ::TLogScope DS_LOG_CONCAT(logScope_, __LINE__)(param, __FILE__, __PRETTY_FUNCTION__, __LINE__)
