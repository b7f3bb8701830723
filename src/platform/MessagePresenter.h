#pragma once
// Every message box and modal question of the program goes through one
// replaceable presenter, so tests can answer them without a window and nothing
// blocks on an offscreen display.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace platform {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons Btn(TMsgDlgBtn b) { return 1u << b; }
// The order buttons stand in on a message box.
inline constexpr TMsgDlgBtn kMessageButtonOrder[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};
constexpr TMsgDlgButtons mbOKOnly = Btn(mbOK);
constexpr TMsgDlgButtons mbOKCancel = Btn(mbOK) | Btn(mbCancel);
constexpr TMsgDlgButtons mbYesNo = Btn(mbYes) | Btn(mbNo);
constexpr TMsgDlgButtons mbYesNoCancel = Btn(mbYes) | Btn(mbNo) | Btn(mbCancel);
constexpr TMsgDlgButtons mbAbortRetryIgnore = Btn(mbAbort) | Btn(mbRetry) | Btn(mbIgnore);

// Modal results.
enum TModalResult {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10,
};

int ResultOfButton(TMsgDlgBtn button);

struct TMessageRequest {
    TMsgDlgType type = mtInformation;
    QString caption;          // empty: the application's title
    QString text;
    TMsgDlgButtons buttons = mbOKOnly;
    // Custom button captions of the program's own message box; when given,
    // the result is 1 + the index of the chosen caption.
    QStringList customButtons;
    int defaultResult = mrNone; // mrNone: the first button's result
    // The program's own box for this question: on a real display it is shown
    // instead of a standard one and gives the result.
    std::function<int()> ownBox;
};

class TMessagePresenter {
public:
    virtual ~TMessagePresenter() = default;
    virtual int Present(const TMessageRequest& request) = 0;
};

// Shows through the current presenter: the one installed, else the display's
// message boxes on a real display, else an automatic answer (the default button).
int PresentMessage(const TMessageRequest& request);
// Convenience in the style of the standard message dialog.
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);

// The message boxes of a real display, set by the widget layer at start.
using TDisplayPresenter = std::function<int(const TMessageRequest&)>;
void SetDisplayPresenter(TDisplayPresenter display);

// The result a presenter gives when nobody is there to answer.
int DefaultAnswer(const TMessageRequest& request);

// The answer that keeps what is there: Cancel where the question offers it,
// else No, else the first button.
int SafeAnswer(TMsgDlgButtons buttons);
// A question one of whose answers writes over a file, replaces or drops work
// or deletes: Enter (and an unanswered presenter) takes the safe answer.
int PresentKeeping(TMessageRequest request);
int MessageDlgKeeping(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);

// Installs `presenter` (not owned) for the lifetime of this object.
class TScopedPresenter {
public:
    explicit TScopedPresenter(TMessagePresenter* presenter);
    ~TScopedPresenter();
    TScopedPresenter(const TScopedPresenter&) = delete;
    TScopedPresenter& operator=(const TScopedPresenter&) = delete;

private:
    TMessagePresenter* previous_;
};

// Records every request and answers from a queue, then with the default answer.
class TRecordingPresenter : public TMessagePresenter {
public:
    // A queued answer that takes the question's first button (Yes or OK):
    // the answer that goes on, whatever the question's default.
    static constexpr int kFirstButton = -1;
    int Present(const TMessageRequest& request) override;
    std::vector<TMessageRequest> requests;
    std::vector<int> answers;
};

} // namespace platform
