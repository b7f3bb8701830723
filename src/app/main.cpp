// Program entry: the application, then the main window, then the message loop.
#include "app/Application.h"
#include "app/MainForm.h"
#include "app/Startup.h"
#include "app/core/FileHandOver.h"
#include "foundation/core/ShippedData.h"
#include "foundation/SplashForm.h"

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
    TStartupOptions options;
    options.shippedDataDir = ShippedDataDir();
    options.commandLine = QCoreApplication::arguments().mid(1);
    Tsplash* splash = nullptr;
    options.beforeMainWindow = [&] {
        // A file for a program that is already running goes to it.
        const QStringList& arguments = options.commandLine;
        if (arguments.size() == 1 && IsOpenablePath(QFileInfo(arguments.front()).absoluteFilePath()) &&
            TFileHandOver::SendToRunning(QFileInfo(arguments.front()).absoluteFilePath()))
            return false;
        // Shown and painted at once; it goes when the main window has been
        // created. The splash frees itself when it closes.
        splash = new Tsplash;
        splash->show();
        QApplication::processEvents();
        return true;
    };
    TStartup started = StartProgram(options);
    if (!started.form)
        return started.exitCode;
    CloseOnTerminateSignals(*started.form);
    QTimer::singleShot(0, splash, &QWidget::close);
    return app.exec();
}
