#pragma once
// The error report offered at exit when exception logs wait in the user's
// Exception folder: send them (with any designs beside them) to support by
// mail, delete them, or set them aside; optionally never ask again.
#include "foundation/core/StringTable.h"
#include "platform/SmtpMail.h"

#include <QDialog>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// Mail settings of the deployment: UserDir/Configuration.ini, section
// [ErrorReport]: MailServer, MailPort, HeloName, Recipient, EnvelopeSender,
// MailUser. Nothing is built in and no password is stored there: a login's
// password comes from the user's ~/.netrc. Without a server and a recipient
// the report cannot be sent.
struct TErrorReportSettings {
    platform::TMailServer server;
    QString recipient;
    QString envelopeSender;  // empty: the recipient
    static TErrorReportSettings Read();
    bool CanSend() const { return !server.host.isEmpty() && !recipient.isEmpty(); }
};

class TExceptionReportForm : public QDialog {
    Q_OBJECT
public:
    explicit TExceptionReportForm(QWidget* owner = nullptr);

    static QString ExceptionDir();   // UserDir/Exception
    static QString AsideDir();       // UserDir/Exception/Cancel
    static QString ConfigurationFile();
    // The plain files of `folder` ending in .tex, .tfc or .log (any case), full paths, sorted.
    static QStringList GatherReportFiles(const QString& folder);
    // The main window's test at exit: ErrorReport is "true", logs wait and the network is up.
    static bool ShouldOffer();

    // The main window's close query: shows the report modally when ShouldOffer
    // and a user is there to answer (not on an offscreen display). True when shown.
    static bool OfferAtExit(QWidget* owner);

    // The mail the Send button sends, with the files it attaches.
    platform::TMailMessage ComposeMail(const TErrorReportSettings& settings) const;

    QLabel* imgErrorReport = nullptr;
    QLabel* rzlbNotice = nullptr;
    QLabel* rzlbPosition = nullptr;
    QLineEdit* edPosition = nullptr;
    QLabel* rzlbPart = nullptr;
    QLineEdit* edPart = nullptr;
    QLabel* rzlbEmail = nullptr;
    QLineEdit* edEmail = nullptr;
    QLabel* rzlbWork = nullptr;
    QPlainTextEdit* memoWork = nullptr;
    QLabel* lbFiles = nullptr;
    QListWidget* lstFiles = nullptr;  // the files a send attaches
    QPushButton* rzbitbtnSendMail = nullptr;
    QPushButton* rzbitbtnDelete = nullptr;
    QPushButton* rzbitbtnCancel = nullptr;
    QCheckBox* rzchkbxErrorReport = nullptr;

public Q_SLOTS:
    void rzbitbtnSendMailClick();
    void rzbitbtnDeleteClick();
    void rzbitbtnCancelClick();
    void done(int result) override;

protected:
    // Escape presses the set-aside button, as its cancel role says.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowFiles();
    void ShowCannotSend();

    TStringTable Strings;
};
