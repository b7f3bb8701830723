#include "app/Startup.h"
#include "app/FileManagerLink.h"
#include "app/MainForm.h"
#include "app/TerminateSignals.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StartupValues.h"
#include "foundation/DisplayServices.h"
#include "foundation/ScreenFit.h"
#include "image/TileCache.h"
#include "platform/MessagePresenter.h"
#include "style/core/StyleStarter.h"

#include <QApplication>
#include <QTimer>
#include <csignal>

namespace {

void NameApplication() {
    QApplication::setOrganizationName(QStringLiteral("Ashgrove"));
    QApplication::setApplicationName(QStringLiteral("Drapesmith"));
    // No display name: the window system would add it to every window's
    // title, crowding a tool window's own words out of its narrow frame.
    QApplication::setApplicationVersion(QStringLiteral("4.0"));
}

} // namespace

TStartup StartProgram(const TStartupOptions& options) {
    TStartup started;
    // A write past the user's file size limit (ulimit -f) fails with EFBIG,
    // which the save reports in words; the signal's default would end the
    // program and every open design with it.
    std::signal(SIGXFSZ, SIG_IGN);
    NameApplication();
    InstallDisplayServices();
    FitWindowsToScreen();

    // Folders and start-up values before any window: a per-user folder that
    // cannot be made ends the program.
    try {
        DefineProgramPaths();
        ReadStartupValues();
    } catch (const EStartupError& e) {
        WRITE_EXCEPTION_LOG(ERR_RUNTIME);
        platform::MessageDlg(e.Message(), platform::mtError, platform::mbOKOnly);
        started.exitCode = 1;
        return started;
    }
    InstallShippedData(options.shippedDataDir);
    // A fresh install's style windows have parts and styles to show.
    if (options.styleStarter)
        stylestarter::InstallIntoProgramFolders();
    tilecache::SetBudget(std::int64_t(TileCacheMegabytes) << 20);

    if (options.beforeMainWindow && !options.beforeMainWindow())
        return started;

    started.form = std::make_unique<TMainForm>();
    TMainForm* form = started.form.get();
    form->CommandLine = options.commandLine;
    InstallFileManagerWindow(*form);
    EndOnTerminateSignals(*form);
    form->show();
    QTimer::singleShot(0, form, &TMainForm::FormCreate);
    QTimer::singleShot(0, form, &TMainForm::FormActivate);
    return started;
}
