#pragma once
// Error codes, their messages and the exception log. A failing function writes
// its code to the log (WRITE_EXCEPTION_LOG), shows it (ShowErrorMessage) and
// returns its failure value.
#include "foundation/core/StringTable.h"
#include "platform/MessagePresenter.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The codes most callers use; the full list is the table in ErrorLog.cpp.
constexpr std::uint32_t ERR_RUNTIME = 0x40000001;        // text of the last system error
constexpr std::uint32_t ERR_MEMORY = 0x40000010;         // allocation or image operation failed
constexpr std::uint32_t ERR_FILE_OPEN = 0x40000100;      // cannot create or open a file
constexpr std::uint32_t ERR_FILE_MISSING = 0x40000102;   // the file does not exist
constexpr std::uint32_t ERR_FILE_READ = 0x40000104;
constexpr std::uint32_t ERR_FILE_WRITE = 0x40000105;
constexpr std::uint32_t ERR_DISK_FULL = 0x40000107;     // the temporary folder's disk cannot take the tiles
constexpr std::uint32_t ERR_SWAP_TOO_LARGE = 0x40000108;  // the tiles' file reached the file size limit
constexpr std::uint32_t ERR_PRINTER = 0x40000300;       // the queue, the printed file or a page failed
constexpr std::uint32_t ERR_PRINT_JOB = 0x40000301;     // the print job could not be made
constexpr std::uint32_t ERR_CLIPBOARD_OPEN = 0x40000400;
constexpr std::uint32_t ERR_CLIPBOARD_DATA = 0x40000401;
constexpr std::uint32_t ERR_SILENT_SAVE = 0x10000001;
constexpr std::uint32_t ERR_NEWER_VERSION = 0xC0000017;  // file written by a newer program

// The texts of the error codes: section "Message" of the language files.
TStringTable& MessageTable();

QString GetErrorMessage(std::uint32_t code);
// Returns the modal result, or 0 when the code is silent.
int ShowErrorMessage(std::uint32_t code, platform::TMsgDlgButtons buttons = platform::mbOKOnly,
                     const QString* extraText = nullptr);
// The same for a question whose OK or Yes writes over a file or deletes:
// Enter takes the safe answer (platform::PresentKeeping).
int ShowErrorKeeping(std::uint32_t code, platform::TMsgDlgButtons buttons, const QString* extraText = nullptr);
// Never throws: an entry that cannot be made (memory run out) is left out.
void WriteExceptionLog(std::uint32_t code, const char* sourceFile, const char* functionName, int line) noexcept;
// The crash entry of the application's exception hook: the exception's text,
// the object that raised it, the call trace and the machine, appended to the
// active design's log (ExceptionLogFileName). Returns the file's path (empty
// before the folders are known).
QString WriteCrashReport(const QString& exceptionText, const QString& senderLine = QString());

#define WRITE_EXCEPTION_LOG(code) ::WriteExceptionLog((code), __FILE__, __PRETTY_FUNCTION__, __LINE__)

// What the exception log tells of one open design. The image windows register
// a provider, so this layer never reaches up to them.
struct TDesignLogInfo {
    QString caption;            // window caption
    QString documentFileName;   // name with extension, no folder
    int layerCount = 0;
    int bitsPerPixel = 0;
    int width = 0, height = 0, dpi = 0;           // of the current bitmap
    int canvasWidth = 0, canvasHeight = 0, canvasDpi = 0;  // of the canvas size record
    int usedColours = 0;
    bool hasUndo = false;
    int undoCount = 0;          // steps in the window's undo history (the log shows it + 1)
    bool hasWorkArea = false;
    QRect workArea;             // left, top, right, bottom
    bool hasSubImage = false;
    QSize subImage;
    int childIndex = 0;         // index among the main window's child windows
};

struct TDesignLogSnapshot {
    bool hasActive = false;
    TDesignLogInfo active;
    std::vector<TDesignLogInfo> all;
};

using TDesignLogProvider = std::function<TDesignLogSnapshot()>;
void SetDesignLogProvider(TDesignLogProvider provider);

// The log file of the active design ("<document name>.log"), else "NotMainForm.log".
QString ExceptionLogFileName();
