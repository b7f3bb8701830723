/*
 * Turns a numeric code into text, a message box or an appended UTF-16 log entry. The code's table
 * entry gives the text and its top two bits give the kind of box. Both log writers take one
 * snapshot of the open designs from the registered provider, compose the head from it, and pass
 * both to AppendEntry, which adds the call trace and the machine report. The provider, the message
 * table and the code map are shared by the whole program and built on first use.
 */
#include "foundation/core/ErrorLog.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/MachineReport.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/Clock.h"
#include "platform/File.h"
#include "platform/SaveFailure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstring>
#include <cerrno>
#include <map>

namespace {

// Code -> entry of the "Message" section.
const std::map<std::uint32_t, int>& MessageEntries() {
    // ERR_RUNTIME has no entry here because GetErrorMessage answers it from errno before it
    // searches the map. A new code needs an entry, or its text is "Undefined Error".
    static const std::map<std::uint32_t, int> entries = {
        {0x40000010, 21}, {0x40000011, 22}, {0x40000012, 23}, {0x40000020, 24}, {0x40000100, 34}, {0x40000101, 25},
        {0x40000102, 40}, {0x40000103, 26}, {0x40000104, 29}, {0x40000105, 30}, {0x40000106, 100}, {0x40000107, 113}, {0x40000108, 114}, {0x40000180, 50},
        {0x40000181, 51}, {0x40000200, 31}, {0x40000300, 32}, {0x40000301, 105}, {0x40000400, 35}, {0x40000401, 36}, {0x40000402, 37},
        {0x40000500, 53}, {0x40000600, 52}, {0x40000601, 61}, {0x40000602, 95},
        {0x80000001, 27}, {0x80000002, 41}, {0x80000003, 42}, {0x80000004, 4}, {0x80000005, 43}, {0x80000006, 44},
        {0x80000007, 46}, {0x80000008, 47}, {0x80000009, 49}, {0x80000010, 54}, {0x80000011, 55}, {0x80000012, 57},
        {0x80000013, 59}, {0x80000014, 62}, {0x80000015, 63}, {0x80000016, 64}, {0x80000017, 66}, {0x80000018, 82},
        {0x80000019, 97}, {0x80000020, 101},
        {0xC0000001, 28}, {0xC0000002, 9}, {0xC0000003, 65}, {0xC0000010, 33}, {0xC0000011, 45}, {0xC0000012, 56},
        {0xC0000013, 60}, {0xC0000014, 71}, {0xC0000015, 86}, {0xC0000016, 90}, {0xC0000017, 99},
    };
    return entries;
}

// A function-local static exists from its first use, so a provider can be registered even while
// other globals are still being constructed.
TDesignLogProvider& Provider() {
    static TDesignLogProvider provider;
    return provider;
}

} // namespace

TStringTable& MessageTable() {
    static TStringTable table;
    return table;
}

// Replaces the provider set before. An empty function takes it away again, and snapshots are then
// empty.
void SetDesignLogProvider(TDesignLogProvider provider) { Provider() = std::move(provider); }

QString GetErrorMessage(std::uint32_t code) {
    // The text describes errno as it stands at this call, not a value kept from the moment of
    // failure.
    if (code == ERR_RUNTIME)
        return QString::fromLocal8Bit(std::strerror(errno));
    const auto& entries = MessageEntries();
    const auto it = entries.find(code);
    if (it == entries.end())
        return QStringLiteral("Undefined Error");
    return MessageTable().GetString(it->second);
}

namespace {

// The codes of a file that could not be made or written.
bool IsWriteFailure(std::uint32_t code) {
    return code == ERR_FILE_OPEN || code == ERR_FILE_WRITE || code == 0x40000181 || code == 0x40000200;
}

// The system's reason why the file the text names could not be saved, when
// its save noted one and the text does not tell it yet.
QString SaveFailureReason(std::uint32_t code, const QString& text) {
    // Other codes give an empty string, which ErrorRequest takes as nothing to add.
    return IsWriteFailure(code) ? platform::SaveFailureReasonToTell(text) : QString();
}

// The box that shows `code`; false when the code is silent.
bool ErrorRequest(std::uint32_t code, platform::TMsgDlgButtons buttons, const QString* extraText,
                  platform::TMessageRequest& request) {
    request.text = GetErrorMessage(code);
    if (extraText)
        request.text += u'\n' + *extraText;
    // Looked up after the extra text is joined, because the text passed in is what shows whether
    // the reason is already told.
    if (const QString reason = SaveFailureReason(code, request.text); !reason.isEmpty())
        request.text += u'\n' + reason;
    request.buttons = buttons;
    // The top two bits give the kind: 0x40000100 gives 1, 0x80000001 gives 2 and 0xC0000017 gives
    // 3, while ERR_SILENT_SAVE, 0x10000001, gives 0 and falls to the silent default.
    switch (code >> 30) {
    case 1: request.type = platform::mtError; break;
    case 2: request.type = platform::mtWarning; break;
    case 3:
        request.type = platform::mtInformation;
        // With extra text the caller's buttons stand and no caption is set here, so an information
        // code can still ask a question.
        if (!extraText) {
            // The simple box: "Information" with OK alone, whatever was asked for.
            request.caption = QStringLiteral("Information");
            request.buttons = platform::mbOKOnly;
        }
        break;
    default: return false;
    }
    return true;
}

} // namespace

int ShowErrorMessage(std::uint32_t code, platform::TMsgDlgButtons buttons, const QString* extraText) {
    platform::TMessageRequest request;
    // For a silent code the request is filled in but dropped, and no box appears.
    return ErrorRequest(code, buttons, extraText, request) ? platform::PresentMessage(request) : 0;
}

int ShowErrorKeeping(std::uint32_t code, platform::TMsgDlgButtons buttons, const QString* extraText) {
    platform::TMessageRequest request;
    // Builds the same request as ShowErrorMessage; the presenter alone differs, and with it the
    // answer that Enter gives.
    return ErrorRequest(code, buttons, extraText, request) ? platform::PresentKeeping(request) : 0;
}

namespace {

// Each part of an entry is composed in one buffer of this many characters.
constexpr qsizetype kPartLimit = 1048576;
const QString kCrLf = QStringLiteral("\r\n");
const QString kIndent = QStringLiteral("            ");

// The last line is ended too, so the next part can be appended without a separator.
void AddLines(QString& text, const QStringList& lines) {
    for (const QString& line : lines)
        text += line + kCrLf;
}

QStringList VersionLines() {
    const struct { const char* name; QString value; } values[] = {
        {"CompanyName", QCoreApplication::organizationName()},
        {"FileDescription", QGuiApplication::applicationDisplayName()},
        {"FileVersion", QCoreApplication::applicationVersion()},
        {"ProductName", QCoreApplication::applicationName()},
        {"ProductVersion", QCoreApplication::applicationVersion()},
    };
    QStringList lines;
    for (const auto& v : values)
        if (!v.value.isEmpty())
            lines << QLatin1String(v.name) + QStringLiteral(" : ") + v.value;
    // Reached when the application has set none of these values, so the block between the two
    // rules is not left empty.
    if (lines.isEmpty())
        lines << QStringLiteral("[No version information found]");
    return lines;
}

QStringList ActiveDesignLines(const TDesignLogInfo& d) {
    QStringList lines{QStringLiteral("MainImage:"),
                      kIndent + QStringLiteral("LayerCount   : %1").arg(d.layerCount),
                      kIndent + QStringLiteral("BitsPerPixel : %1").arg(d.bitsPerPixel),
                      kIndent + QStringLiteral("Width, Height: %1, %2").arg(d.width).arg(d.height),
                      kIndent + QStringLiteral("DPI: %1").arg(d.dpi)};
    // The count of used colours is listed for 8-bit images alone, whose pixels are palette
    // indices.
    if (d.bitsPerPixel == 8)
        lines << kIndent + QStringLiteral("UseColorCount: %1").arg(d.usedColours);
    // An undo count of 0 is logged as 1, here and in CanvasLines.
    if (d.hasUndo)
        lines << QStringLiteral("Undo     :") << kIndent + QStringLiteral("UndoCount    : %1").arg(d.undoCount + 1);
    // QRect's right() and bottom() name the last column and row inside it: a rectangle at 0, 0 of
    // size 100 x 50 is logged as 0, 0, 99, 49.
    if (d.hasWorkArea)
        lines << QStringLiteral("WorkArea :")
              << kIndent + QStringLiteral("Range (LTRB) : %1, %2, %3, %4")
                               .arg(d.workArea.left()).arg(d.workArea.top()).arg(d.workArea.right()).arg(d.workArea.bottom());
    if (d.hasSubImage)
        lines << QStringLiteral("SubBitmap:")
              << kIndent + QStringLiteral("Width, Height: %1, %2").arg(d.subImage.width()).arg(d.subImage.height());
    return lines;
}

QStringList CanvasLines(const std::vector<TDesignLogInfo>& designs) {
    QStringList lines{QStringLiteral("Canvas Information:")};
    for (const TDesignLogInfo& d : designs) {
        // A design with a depth of 0 is passed over, as EntryHead does for the active one. The
        // other designs keep their numbers, so the list may show gaps.
        if (d.bitsPerPixel == 0)
            continue;
        // The number is the child window's index, not the position in this list.
        const int i = d.childIndex;
        const QString at = kIndent + QStringLiteral("[%1] ").arg(i);
        // The caption is cut to 259 characters and joined with +, so a "%1" inside it is not taken
        // for a placeholder. The sizes and DPI here come from the canvas record, while
        // ActiveDesignLines shows those of the current bitmap.
        lines << QStringLiteral("      Canvas [%1]:").arg(i)
              << at + QStringLiteral("Name   : ") + d.caption.left(259)
              << at + QStringLiteral("LayerCount   : %1").arg(d.layerCount)
              << at + QStringLiteral("BitsPerPixel : %1").arg(d.bitsPerPixel)
              << at + QStringLiteral("Width, Height: %1, %2").arg(d.canvasWidth).arg(d.canvasHeight)
              << at + QStringLiteral("DPI: %1").arg(d.canvasDpi);
        if (d.bitsPerPixel == 8)
            lines << at + QStringLiteral("UseColorCount: %1").arg(d.usedColours);
        if (d.hasUndo)
            lines << at + QStringLiteral("UndoCount    : %1").arg(d.undoCount + 1);
        if (d.hasWorkArea)
            lines << at + QStringLiteral("WorkArea Range (LTRB) : %1, %2, %3, %4")
                              .arg(d.workArea.left()).arg(d.workArea.top()).arg(d.workArea.right()).arg(d.workArea.bottom());
        if (d.hasSubImage)
            lines << at + QStringLiteral("SubBitmap Width, Height: %1, %2").arg(d.subImage.width()).arg(d.subImage.height());
    }
    return lines;
}

// Writes two bytes for each UTF-16 unit, without a terminating zero. A text over the limit loses
// its end, so one part takes at most 2097152 bytes.
bool WriteUtf16(platform::TFile& file, QString text) {
    if (text.size() > kPartLimit)
        text.truncate(kPartLimit);
    return file.Write(text.utf16(), std::size_t(text.size()) * 2);
}

} // namespace

namespace {
QString LogFileNameOf(const TDesignLogSnapshot& snapshot) {
    // The document name only: a name with folders must not lead elsewhere.
    const QString name = QFileInfo(snapshot.active.documentFileName).fileName();
    // The extension stays in the name: "flower.bmp" logs to "flower.bmp.log". A design without a
    // document name shares the fallback file with the case of no active design.
    if (snapshot.hasActive && !name.isEmpty())
        return name + QStringLiteral(".log");
    return QStringLiteral("NotMainForm.log");
}
} // namespace

// Asks the provider afresh, so the answer follows the design that is active now and can differ
// from the file an earlier entry went to.
QString ExceptionLogFileName() {
    return LogFileNameOf(Provider() ? Provider()() : TDesignLogSnapshot());
}

namespace {

// An empty snapshot has no active design and an empty list, so entries can be written before a
// provider is registered.
TDesignLogSnapshot CurrentSnapshot() { return Provider() ? Provider()() : TDesignLogSnapshot(); }

// Creates the folder on demand. Callers check UserDir first, since an empty one would make the
// path "/Exception".
QString ExceptionFolder() {
    const QString folder = UserDir + QStringLiteral("/Exception");
    platform::ForceDirectories(folder);
    return folder;
}

// Title, version block and the active design, up to the dashed rule; then `details`.
QString EntryHead(const TDesignLogSnapshot& snapshot, const QStringList& details) {
    const QString ruleEquals(75, u'=');
    QString text;
    text += QStringLiteral("[ ") + QFileInfo(QCoreApplication::applicationFilePath()).fileName() + u' ' +
            ProgramVersionText + QStringLiteral(" - N3D ]") + kCrLf + kCrLf;
    text += ruleEquals + kCrLf;
    AddLines(text, VersionLines());
    text += ruleEquals + kCrLf;
    // A depth of 0 means there are no image figures to show, so the block is left out even though
    // a design is active.
    if (snapshot.hasActive && snapshot.active.bitsPerPixel != 0)
        AddLines(text, ActiveDesignLines(snapshot.active));
    text += QString(75, u'-') + kCrLf;
    AddLines(text, details);
    return text;
}

// The numbers are not padded with zeros: five minutes past nine reads 9:5:0.
QString TimeLine(const platform::TLocalTime& now) {
    return QStringLiteral("Time     : %1-%2-%3 %4:%5:%6").arg(now.year).arg(now.month).arg(now.day)
        .arg(now.hour).arg(now.minute).arg(now.second);
}

// Appends one entry: byte-order mark, `head`, the call trace, then the open
// designs and the machine. Stops at the first step that fails.
void AppendEntry(const QString& path, const QString& head, const TDesignLogSnapshot& snapshot) {
    platform::TFile file;
    // Opens the log or creates it when it does not exist; earlier entries are kept, which is why
    // the position is moved to the end next.
    if (!file.Open(path, platform::TFileMode::OpenAlways))
        return;
    if (!file.Seek(0, platform::TSeekOrigin::End))
        return;
    // The bytes FF FE mark UTF-16 in little-endian order. They are written before each entry, so a
    // log with several entries also holds marks in its middle.
    const unsigned char bom[2] = {0xFF, 0xFE};
    // The short-circuit order is the layout of the file: mark, head, then the call trace, which
    // LogWrite puts into the same open file.
    if (!file.Write(bom, 2) || !WriteUtf16(file, head) || !LogWrite(&file))
        return;

    // Gathered before the rest of the report although it is printed last: an empty list ends the
    // entry after the call trace, and the open designs are left out as well.
    const QStringList processes = ProcessLines();
    if (processes.isEmpty())
        return;
    // Composed as one string and written in one call, so WriteUtf16's limit applies to the whole
    // report and not to each section.
    QString machine;
    AddLines(machine, CanvasLines(snapshot.all));
    AddLines(machine, OperatingSystemLines());
    AddLines(machine, CpuLines());
    AddLines(machine, MemoryLines());
    AddLines(machine, DiskLines());
    AddLines(machine, MonitorLines());
    AddLines(machine, PrinterLines());
    AddLines(machine, processes);
    machine += QString(75, u'=') + kCrLf;
    WriteUtf16(file, machine);
}

} // namespace

void WriteExceptionLog(std::uint32_t code, const char* sourceFile, const char* functionName, int line) noexcept {
    const std::int32_t signedCode = static_cast<std::int32_t>(code);
    // Only codes from 0x40000001 to 0x40000012 are logged. Read as signed numbers, warning and
    // information codes such as 0xC0000017 are negative and fall below the range; ERR_FILE_OPEN,
    // 0x40000100, lies above it.
    if (signedCode < 0x40000001 || signedCode > 0x40000012)
        return;
    // Before the folders are known there is nowhere to write.
    if (UserDir.isEmpty())
        return;
    // Called on the way out of failures, out of memory among them: an entry
    // that cannot be composed is left unwritten, never thrown to the caller.
    try {
        const platform::TLocalTime now = platform::LocalNow();
        // Fetched before the folder and file work, whose system calls could replace the errno that
        // ERR_RUNTIME reports.
        const QString message = GetErrorMessage(code);
        const QString folder = ExceptionFolder();
        // One snapshot serves the head, the file name and the list of designs, so the three agree
        // even if the active window changes meanwhile.
        const TDesignLogSnapshot snapshot = CurrentSnapshot();
        const QString head = EntryHead(snapshot, {QStringLiteral("Type     : ERROR"), TimeLine(now),
                                                  QStringLiteral("File     : ") + QString::fromLocal8Bit(sourceFile ? sourceFile : ""),
                                                  QStringLiteral("Function : ") + QualifiedFunctionName(functionName),
                                                  QStringLiteral("Line     : %1").arg(line),
                                                  QStringLiteral("Message  : ") + message});
        AppendEntry(folder + u'/' + LogFileNameOf(snapshot), head, snapshot);
    } catch (...) {
    }
}

QString WriteCrashReport(const QString& exceptionText, const QString& senderLine) {
    // The caller gets an empty path when there is no folder to write in, and also when composing
    // the report throws.
    if (UserDir.isEmpty())
        return QString();
    // As the error log above: a report that cannot be composed is not thrown.
    try {
        const platform::TLocalTime now = platform::LocalNow();
        const TDesignLogSnapshot snapshot = CurrentSnapshot();
        const QString path = ExceptionFolder() + u'/' + LogFileNameOf(snapshot);
        // The sender line takes the place of the file, function and line of an error entry. When
        // it is empty, a blank line stands there.
        const QString head = EntryHead(snapshot, {QStringLiteral("Type     : EXCEPTION"), TimeLine(now), senderLine,
                                                  QStringLiteral("Message  : ") + exceptionText});
        AppendEntry(path, head, snapshot);
        // AppendEntry gives no result, so the path tells where the entry belongs, not that all of
        // it was written.
        return path;
    } catch (...) {
        return QString();
    }
}
