// Program entry: the application, then the main window, then the message loop.
#include "app/Application.h"
#include "app/MainForm.h"
#include "app/Startup.h"
#include "app/core/FileHandOver.h"
#include "foundation/core/ShippedData.h"
#include "foundation/SplashForm.h"

#include <QApplication>
#include <QWidget>
#include <QTimer>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TStartupOptions options;
    options.shippedDataDir = ShippedDataDir();
    options.commandLine = QCoreApplication::arguments().mid(1);
    Tsplash* splash = nullptr;
    options.beforeMainWindow = [&] {
        // A file for a program that is already running goes to it, there
        // or not: the running program tells when it is not.
        if (const QString path = HandOverPathOf(options.commandLine);
            !path.isEmpty() && TFileHandOver::SendToRunning(path))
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
    QTimer::singleShot(0, splash, &QWidget::close);
    return app.exec();
}
