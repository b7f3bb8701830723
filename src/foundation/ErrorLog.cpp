/*
 * Turns a numeric error code into text and, on request, into a message box. The code is looked up
 * in a fixed map that gives an entry number in a shared string table, while its top two bits alone
 * decide the kind of box. The string table and the provider are function-local statics, created on
 * first use and shared by every caller.
 */
#include "foundation/ErrorLog.h"

#include "foundation/CallTrace.h"

#include <cstring>
#include <cerrno>
#include <map>

namespace {

// Code -> entry of the "Message" section.
const std::map<std::uint32_t, int>& MessageEntries() {
    // The codes run on in decimal-looking steps, so 0x80000009 is followed by 0x80000010. A code
    // added here also needs the right top two bits, because ShowErrorMessage takes the box type
    // from them and not from this map.
    static const std::map<std::uint32_t, int> entries = {
        {0x40000010, 21}, {0x40000011, 22}, {0x40000012, 23}, {0x40000020, 24}, {0x40000100, 34}, {0x40000101, 25},
        {0x40000102, 40}, {0x40000103, 26}, {0x40000104, 29}, {0x40000105, 30}, {0x40000106, 100}, {0x40000180, 50},
        {0x40000181, 51}, {0x40000200, 31}, {0x40000300, 32}, {0x40000400, 35}, {0x40000401, 36}, {0x40000402, 37},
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

TDesignLogProvider& Provider() {
    static TDesignLogProvider provider;
    return provider;
}

} // namespace

TStringTable& MessageTable() {
    static TStringTable table;
    return table;
}

void SetDesignLogProvider(TDesignLogProvider provider) { Provider() = std::move(provider); }

QString GetErrorMessage(std::uint32_t code) {
    // The text depends on errno at the time of the call, so nothing that may change errno should
    // run between the failing call and this one.
    if (code == ERR_RUNTIME)
        return QString::fromLocal8Bit(std::strerror(errno));
    const auto& entries = MessageEntries();
    const auto it = entries.find(code);
    if (it == entries.end())
        return QStringLiteral("Undefined Error");
    return MessageTable().GetString(it->second);
}

int ShowErrorMessage(std::uint32_t code, platform::TMsgDlgButtons buttons, const QString* extraText) {
    QString text = GetErrorMessage(code);
    if (extraText)
        text += u'\n' + *extraText;
    platform::TMessageRequest request;
    request.text = text;
    request.buttons = buttons;
    // The shift leaves 0 to 3: 0x80000004 gives 2, a warning with the text of entry 4. A code
    // below 0x40000000 gives 0, so no box appears and the result is 0.
    switch (code >> 30) {
    case 1: request.type = platform::mtError; break;
    case 2: request.type = platform::mtWarning; break;
    case 3:
        request.type = platform::mtInformation;
        if (!extraText) {
            // The simple box: "Information" with OK alone, whatever was asked for.
            request.caption = QStringLiteral("Information");
            request.buttons = platform::mbOKOnly;
        }
        break;
    default: return 0;
    }
    return platform::PresentMessage(request);
}

void WriteExceptionLog(std::uint32_t code, const char* sourceFile, const char* functionName, int line) {
    // Completed together with the program folders: see ExceptionLogWriter.
    (void)code; (void)sourceFile; (void)functionName; (void)line;
}
