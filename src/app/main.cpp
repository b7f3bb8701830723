// Program entry: the application, then the main window, then the message loop.
#include "app/Application.h"
#include "app/MainForm.h"
#include "app/core/FileHandOver.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/DisplayServices.h"
#include "foundation/SplashForm.h"
#include "foundation/core/StartupValues.h"
#include "image/TileCache.h"
#include "platform/MessagePresenter.h"

#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QWidget>
#include <QTimer>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void OnTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(g_signalPipe[1], &byte, 1);
}

// Closes the open modal dialogs one by one, as their Cancel would, and then
// the main window: a dialog's own message loop would otherwise keep the
// program running after the main window closed. A dialog that refuses to
// close keeps the program open, as it would for the user.
void CloseInOrder(TMainForm& form) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal->close())
            QTimer::singleShot(0, &form, [&form] { CloseInOrder(form); });
        return;
    }
    form.close();
}

// SIGTERM and SIGINT close the main window the ordinary way, so the program
// shuts down in order (settings and the call trace written).
void CloseOnTerminateSignals(TMainForm& form) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &form);
    QObject::connect(notifier, &QSocketNotifier::activated, &form, [&form] {
        char byte;
        [[maybe_unused]] auto n = ::read(g_signalPipe[0], &byte, 1);
        CloseInOrder(form);
    });
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ashgrove"));
    QApplication::setApplicationName(QStringLiteral("Drapesmith"));
    QApplication::setApplicationDisplayName(QStringLiteral("Drapesmith"));
    QApplication::setApplicationVersion(QStringLiteral("4.0"));
    InstallDisplayServices();

    // Folders and start-up values before any window: a per-user folder that
    // cannot be made ends the program.
    try {
        DefineProgramPaths();
        ReadStartupValues();
    } catch (const EStartupError& e) {
        WRITE_EXCEPTION_LOG(ERR_RUNTIME);
        platform::MessageDlg(e.Message(), platform::mtError, platform::mbOKOnly);
        return 1;
    }
    InstallShippedData(ShippedDataDir());
    tilecache::SetBudget(std::int64_t(TileCacheMegabytes) << 20);

    // A file for a program that is already running goes to it.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 1 && IsOpenablePath(QFileInfo(arguments.front()).absoluteFilePath()) &&
        TFileHandOver::SendToRunning(QFileInfo(arguments.front()).absoluteFilePath()))
        return 0;

    // Shown and painted at once; it goes when the main window has been created.
    // The splash frees itself when it closes.
    auto* splash = new Tsplash;
    splash->show();
    QApplication::processEvents();

    TMainForm form;
    CloseOnTerminateSignals(form);
    form.show();
    QTimer::singleShot(0, &form, &TMainForm::FormCreate);
    QTimer::singleShot(0, &form, &TMainForm::FormActivate);
    QTimer::singleShot(0, splash, &QWidget::close);
    return app.exec();
}
