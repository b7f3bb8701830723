#include "app/Application.h"

#include "foundation/ErrorLog.h"
#include "platform/MessagePresenter.h"

#include <cstdlib>
#include <exception>

namespace {

TApplication::TExceptionHook& Hook() {
    static TApplication::TExceptionHook hook;
    return hook;
}

QString CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

// An exception nobody catches outside event dispatch still leaves a report.
[[noreturn]] void OnTerminate() {
    const QString text = std::current_exception() ? CurrentExceptionText() : QStringLiteral("Terminated");
    WriteCrashReport(text);
    std::abort();
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    std::set_terminate(OnTerminate);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    return Guarded([&] { return QApplication::notify(receiver, event); });
}

bool TApplication::Guarded(const std::function<bool()>& dispatch) {
    try {
        return dispatch();
    } catch (...) {
        HandleException(CurrentExceptionText());
    }
    return false;
}

void TApplication::SetExceptionHook(TExceptionHook hook) { Hook() = std::move(hook); }

void TApplication::HandleException(const QString& text) {
    if (Hook())
        Hook()(text);
    else
        platform::MessageDlg(text, platform::mtError, platform::mbOKOnly);
}
