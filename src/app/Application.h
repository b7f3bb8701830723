#pragma once
// The application object: event dispatch that hands an exception escaping an
// event handler to the exception hook (the main window's AppException)
// instead of ending the program.
#include <QApplication>
#include <functional>

class TApplication : public QApplication {
    Q_OBJECT
public:
    // The exception's text and the line naming the object that raised it.
    using TExceptionHook = std::function<void(const QString& text, const QString& senderLine)>;

    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs `dispatch`; an exception it throws goes to the hook and gives false.
    static bool Guarded(const std::function<bool()>& dispatch, QObject* sender = nullptr);
    static void SetExceptionHook(TExceptionHook hook);
    // The hook, or a plain error message while none is set.
    static void HandleException(const QString& text, QObject* sender = nullptr);
    // "[Control]" and the names of a widget and its parents, outermost first,
    // each followed by "->"; "[Component]" owner "->" name for other objects.
    static QString SenderLine(const QObject* sender);
};
