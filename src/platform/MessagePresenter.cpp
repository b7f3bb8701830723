#include "platform/MessagePresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace platform {
namespace {

TMessagePresenter*& Installed() {
    static TMessagePresenter* presenter = nullptr;
    return presenter;
}

bool HasInteractiveDisplay() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString name = QGuiApplication::platformName();
    return name != u"offscreen" && name != u"minimal";
}

constexpr TMsgDlgBtn kButtonOrder[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};

QMessageBox::StandardButton StandardOf(TMsgDlgBtn b) {
    switch (b) {
    case mbYes: return QMessageBox::Yes;
    case mbNo: return QMessageBox::No;
    case mbOK: return QMessageBox::Ok;
    case mbCancel: return QMessageBox::Cancel;
    case mbAbort: return QMessageBox::Abort;
    case mbRetry: return QMessageBox::Retry;
    case mbIgnore: return QMessageBox::Ignore;
    case mbAll: return QMessageBox::YesToAll;
    case mbNoToAll: return QMessageBox::NoToAll;
    case mbYesToAll: return QMessageBox::YesToAll;
    case mbHelp: return QMessageBox::Help;
    }
    return QMessageBox::Ok;
}

int ShowWithMessageBox(const TMessageRequest& r) {
    if (r.ownBox)
        return r.ownBox();
    QMessageBox box;
    switch (r.type) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case mtCustom: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setWindowTitle(r.caption.isEmpty() ? QApplication::applicationDisplayName() : r.caption);
    box.setText(r.text);
    std::vector<std::pair<QAbstractButton*, int>> results;
    if (!r.customButtons.isEmpty()) {
        for (int i = 0; i < r.customButtons.size(); ++i)
            results.emplace_back(box.addButton(r.customButtons[i], QMessageBox::ActionRole), i + 1);
    } else {
        for (TMsgDlgBtn b : kButtonOrder)
            if (r.buttons & Btn(b))
                results.emplace_back(box.addButton(StandardOf(b)), ResultOfButton(b));
    }
    const int wanted = r.defaultResult != mrNone ? r.defaultResult : DefaultAnswer(r);
    for (auto& [button, result] : results)
        if (result == wanted)
            box.setDefaultButton(qobject_cast<QPushButton*>(button));
    box.exec();
    for (auto& [button, result] : results)
        if (box.clickedButton() == button)
            return result;
    return r.buttons & Btn(mbCancel) ? mrCancel : mrNone;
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
    if (!request.customButtons.isEmpty())
        return 1;
    for (TMsgDlgBtn b : kButtonOrder)
        if (request.buttons & Btn(b))
            return ResultOfButton(b);
    return mrOk;
}

int PresentMessage(const TMessageRequest& request) {
    if (TMessagePresenter* p = Installed())
        return p->Present(request);
    if (HasInteractiveDisplay())
        return ShowWithMessageBox(request);
    std::fprintf(stderr, "[message] %s\n", request.text.toLocal8Bit().constData());
    return DefaultAnswer(request);
}

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    TMessageRequest r;
    r.type = type;
    r.text = text;
    r.buttons = buttons;
    return PresentMessage(r);
}

TScopedPresenter::TScopedPresenter(TMessagePresenter* presenter) : previous_(Installed()) { Installed() = presenter; }
TScopedPresenter::~TScopedPresenter() { Installed() = previous_; }

int TRecordingPresenter::Present(const TMessageRequest& request) {
    requests.push_back(request);
    if (requests.size() <= answers.size())
        return answers[requests.size() - 1];
    return DefaultAnswer(request);
}

} // namespace platform
