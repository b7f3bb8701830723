#include "app/TerminateSignals.h"

#include "app/MainForm.h"
#include "foundation/core/EndRequest.h"
#include "platform/MessagePresenter.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void OnTerminate(int) {
    // A running operation that offers Cancel stops at its next poll.
    endrequest::Request();
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(g_signalPipe[1], &byte, 1);
}

QPointer<TMainForm>& EndedForm() {
    static QPointer<TMainForm> form;
    return form;
}

// Closes the open modal dialogs one by one, as their Cancel would: a dialog's
// own message loop would otherwise keep the program running. Then the main
// window ends the program without its questions.
void CloseInOrder() {
    TMainForm* form = EndedForm();
    if (!form) {
        QCoreApplication::quit();
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        QTimer::singleShot(0, form, [] { CloseInOrder(); });
        return;
    }
    form->EndWithoutQuestions();
}

// Answers every box at once with its default: nobody is there to answer an
// end asked from outside (a backup that fails is in the exception log).
class TUnaskedPresenter final : public platform::TMessagePresenter {
public:
    int Present(const platform::TMessageRequest& request) override { return platform::DefaultAnswer(request); }
};

void OnSignalByte() {
    char byte;
    [[maybe_unused]] auto n = ::read(g_signalPipe[0], &byte, 1);
    // The backups first, while every design is as the user left it.
    if (TMainForm* form = EndedForm()) {
        TUnaskedPresenter unasked;
        const platform::TScopedPresenter scope(&unasked);
        form->BackUpChangedDesigns();
    }
    CloseInOrder();
}

} // namespace

void EndOnTerminateSignals(TMainForm& form) {
    EndedForm() = &form;
    endrequest::Clear();
    if (g_signalPipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
            return;
        struct sigaction action {};
        action.sa_handler = OnTerminate;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGINT, &action, nullptr);
    }
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &form);
    QObject::connect(notifier, &QSocketNotifier::activated, &form, [] { OnSignalByte(); });
}
