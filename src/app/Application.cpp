/*
 * Wraps event dispatch so that an exception thrown in a handler becomes a report instead of
 * unwinding through Qt. notify runs each event through Guarded, which passes the exception's text
 * and receiver to HandleException, and from there to the hook or a message box. Exceptions outside
 * that path end in the terminate handler, which writes a crash report and aborts.
 */
#include "app/Application.h"

#include "foundation/core/ErrorLog.h"
#include "platform/MessagePresenter.h"

#include <cstdlib>
#include <exception>

namespace {

TApplication::TExceptionHook& Hook() {
    static TApplication::TExceptionHook hook;
    return hook;
}

// Rethrows the exception being handled to learn its type, so it may only be called while one is
// active; a bare throw without one terminates the program.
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
    // terminate can also be called with no exception active, for example when a joinable thread is
    // destroyed.
    const QString text = std::current_exception() ? CurrentExceptionText() : QStringLiteral("Terminated");
    WriteCrashReport(text);
    std::abort();
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    std::set_terminate(OnTerminate);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    return Guarded([&] { return QApplication::notify(receiver, event); }, receiver);
}

bool TApplication::Guarded(const std::function<bool()>& dispatch, QObject* sender) {
    try {
        return dispatch();
    } catch (...) {
        HandleException(CurrentExceptionText(), sender);
    }
    return false;
}

QString TApplication::SenderLine(const QObject* sender) {
    if (!sender)
        return QString();
    if (sender->isWidgetType()) {
        QStringList names;
        // Prepending while walking up puts the outermost parent first. An object without a name
        // still takes its place, as in "[Control]main->->ok->".
        for (const QObject* o = sender; o; o = o->parent())
            names.prepend(o->objectName());
        return QStringLiteral("[Control]") + names.join(QStringLiteral("->")) + QStringLiteral("->");
    }
    if (sender->parent())
        return QStringLiteral("[Component]") + sender->parent()->objectName() + QStringLiteral("->") + sender->objectName();
    return QStringLiteral("[Component]") + sender->objectName();
}

void TApplication::SetExceptionHook(TExceptionHook hook) { Hook() = std::move(hook); }

void TApplication::HandleException(const QString& text, QObject* sender) {
    // An empty hook tests false, so setting one brings the message box back.
    if (Hook())
        Hook()(text, SenderLine(sender));
    else
        platform::MessageDlg(text, platform::mtError, platform::mbOKOnly);
}
