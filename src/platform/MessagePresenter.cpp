/*
 * Sends each request to the first taker available: the installed presenter, then the display
 * function, then a stderr line with an automatic answer. The first two sit in function-local
 * statics that the setter and the scoped installer change. Dialog helpers only build a request and
 * end in PresentMessage; the keeping ones set defaultResult first, so an unattended run returns
 * that.
 */
#include "platform/MessagePresenter.h"

#include <QGuiApplication>
#include <cstdio>

namespace platform {
namespace {

TMessagePresenter*& Installed() {
    static TMessagePresenter* presenter = nullptr;
    return presenter;
}

TDisplayPresenter& Display() {
    static TDisplayPresenter display;
    return display;
}

// An empty display function or an application without a GUI ends the test before the platform name
// is asked for.
bool HasInteractiveDisplay() {
    if (!Display() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString name = QGuiApplication::platformName();
    return name != u"offscreen" && name != u"minimal";
}

} // namespace

int ResultOfButton(TMsgDlgBtn button) {
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrNone;
    }
    return mrNone;
}

int DefaultAnswer(const TMessageRequest& request) {
    if (request.defaultResult != mrNone)
        return request.defaultResult;
    // Custom captions count from 1, so this is the first one; it must precede the loop, since
    // buttons holds OK by default.
    if (!request.customButtons.isEmpty())
        return 1;
    for (TMsgDlgBtn b : kMessageButtonOrder)
        if (request.buttons & Btn(b))
            return ResultOfButton(b);
    return mrOk;
}

int PresentMessage(const TMessageRequest& request) {
    if (TMessagePresenter* p = Installed())
        return p->Present(request);
    if (HasInteractiveDisplay())
        return Display()(request);
    std::fprintf(stderr, "[message] %s\n", request.text.toLocal8Bit().constData());
    return DefaultAnswer(request);
}

namespace {

TMessageRequest RequestOf(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    TMessageRequest r;
    r.type = type;
    r.text = text;
    r.buttons = buttons;
    return r;
}

} // namespace

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return PresentMessage(RequestOf(text, type, buttons));
}

// Yes/No/Cancel gives mrCancel and Yes/No gives mrNo; Abort/Retry/Ignore has neither, so it falls
// through to mrAbort.
int SafeAnswer(TMsgDlgButtons buttons) {
    if (buttons & Btn(mbCancel)) return mrCancel;
    if (buttons & Btn(mbNo)) return mrNo;
    TMessageRequest first;
    first.buttons = buttons;
    return DefaultAnswer(first);
}

int PresentKeeping(TMessageRequest request) {
    request.defaultResult = SafeAnswer(request.buttons);
    return PresentMessage(request);
}

int MessageDlgKeeping(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return PresentKeeping(RequestOf(text, type, buttons));
}

void SetDisplayPresenter(TDisplayPresenter display) { Display() = std::move(display); }

// The old presenter is saved before being replaced, so nested scopes must end in reverse order.
// Null brings back the display or automatic answer.
TScopedPresenter::TScopedPresenter(TMessagePresenter* presenter) : previous_(Installed()) { Installed() = presenter; }
TScopedPresenter::~TScopedPresenter() { Installed() = previous_; }

int TRecordingPresenter::Present(const TMessageRequest& request) {
    requests.push_back(request);
    // The request is already stored, so its answer is at size - 1; with two answers queued, the
    // third request gets its default.
    if (requests.size() > answers.size())
        return DefaultAnswer(request);
    const int answer = answers[requests.size() - 1];
    if (answer != kFirstButton)
        return answer;
    // Clearing the default in a copy makes a Yes/No question defaulting to mrNo give mrYes.
    TMessageRequest first = request;
    first.defaultResult = mrNone;
    return DefaultAnswer(first);
}

} // namespace platform
