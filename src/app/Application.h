#pragma once
// The application object: event dispatch that hands an exception escaping an
// event handler to the exception hook (the main window's AppException)
// instead of ending the program.
#include <QApplication>
#include <functional>

class TApplication : public QApplication {
    Q_OBJECT
public:
    using TExceptionHook = std::function<void(const QString& text)>;

    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs `dispatch`; an exception it throws goes to the hook and gives false.
    static bool Guarded(const std::function<bool()>& dispatch);
    static void SetExceptionHook(TExceptionHook hook);
    // The hook, or a plain error message while none is set.
    static void HandleException(const QString& text);
};
