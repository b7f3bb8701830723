/*
 * Offers the user three ways to deal with waiting exception logs: mail them, delete them or move
 * them to a subfolder. OfferAtExit runs the dialog only if ShouldOffer agrees; each button then
 * works on a fresh listing from GatherReportFiles and closes through accept or reject, both of
 * which end in done, where the opt-out is stored. The user's folder and its Configuration.ini are
 * the shared state, read again whenever they are needed.
 */
#include "foundation/ExceptionReportForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This names the section with the mail settings. The switch that turns the report off is a key
// with the same name in the section "Common", so the two must not be mixed up.
const QString kSection = QStringLiteral("ErrorReport");

QString ProgramName() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

// Caps the memo at its length the way the edits' maxLength does.
void LimitMemo(QPlainTextEdit* memo, int maximum) {
    // The memo is also the context object, so the connection ends with it. setPlainText emits
    // textChanged again, but that nested call finds exactly the maximum length and stops. With a
    // limit of 1000, a paste that brings the text to 1005 characters keeps the first 1000,
    // whatever the place of insertion, and the cursor goes to the end.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maximum] {
        const QString text = memo->toPlainText();
        if (text.size() > maximum) {
            memo->setPlainText(text.left(maximum));
            memo->moveCursor(QTextCursor::End);
        }
    });
}

} // namespace

TErrorReportSettings TErrorReportSettings::Read() {
    const platform::TIniFile ini(TExceptionReportForm::ConfigurationFile());
    TErrorReportSettings s;
    s.server.host = ini.ReadString(kSection, QStringLiteral("MailServer"), QString()).trimmed();
    s.server.port = ini.ReadInteger(kSection, QStringLiteral("MailPort"), 0);
    s.server.heloName = ini.ReadString(kSection, QStringLiteral("HeloName"), QString()).trimmed();
    s.server.user = ini.ReadString(kSection, QStringLiteral("MailUser"), QString());
    // No password is kept in the settings: the login's password comes from the
    // user's ~/.netrc (see platform::SendMail).
    s.recipient = ini.ReadString(kSection, QStringLiteral("Recipient"), QString()).trimmed();
    s.envelopeSender = ini.ReadString(kSection, QStringLiteral("EnvelopeSender"), QString()).trimmed();
    return s;
}

// The paths are built from UserDir on each call, so they follow it if it changes. UserDir must be
// set before any of these three is used.
QString TExceptionReportForm::ExceptionDir() { return QDir(UserDir).filePath(QStringLiteral("Exception")); }
QString TExceptionReportForm::AsideDir() { return QDir(ExceptionDir()).filePath(QStringLiteral("Cancel")); }
QString TExceptionReportForm::ConfigurationFile() { return QDir(UserDir).filePath(QStringLiteral("Configuration.ini")); }

QStringList TExceptionReportForm::GatherReportFiles(const QString& folder) {
    LOG_SCOPE("");
    QStringList files;
    // The listing does not descend into subfolders, which keeps files already moved to "Cancel"
    // out of later reports. A folder that does not exist simply gives an empty list.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : entries) {
        // suffix() is the part after the last dot, so "a.LOG" is taken and "a.log.bak" is not.
        const QString suffix = info.suffix().toLower();
        if (suffix == u"tex" || suffix == u"tfc" || suffix == u"log")
            files << info.absoluteFilePath();
    }
    return files;
}

bool TExceptionReportForm::ShouldOffer() {
    LOG_SCOPE("");
    const platform::TIniFile ini(ConfigurationFile());
    // A missing key counts as "true", so the report is on until done() writes "false". Any other
    // value than "true", in whatever case, turns it off.
    if (ini.ReadString(QStringLiteral("Common"), QStringLiteral("ErrorReport"), QStringLiteral("true")).toLower() != u"true")
        return false;
    // Only a .log file triggers the offer; .tex or .tfc files alone do not, although they go along
    // once a log is there. The local checks come first, so the network is asked only when there is
    // something to report.
    const QDir folder(ExceptionDir());
    if (!folder.exists() || folder.entryList({QStringLiteral("*.log")}, QDir::Files).isEmpty())
        return false;
    return platform::NetworkIsUp(TErrorReportSettings::Read().server.host);
}

bool TExceptionReportForm::OfferAtExit(QWidget* owner) {
    LOG_SCOPE("");
    const QString platformName = QGuiApplication::platformName();
    if (platformName == u"offscreen" || platformName == u"minimal")
        return false;
    if (!ShouldOffer())
        return false;
    TExceptionReportForm form(owner);
    form.exec();
    // True says that the dialog was shown, not that anything was sent: the result of exec() is
    // dropped.
    return true;
}

TExceptionReportForm::TExceptionReportForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ExceptionReportForm"));
    // The captions below are read from this table, so it has to be loaded before the first label
    // is made.
    Strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("ExceptionReport"));

    imgErrorReport = new QLabel(this);
    imgErrorReport->setObjectName(QStringLiteral("imgErrorReport"));
    imgErrorReport->setFixedSize(505, 60);
    const QString header = QDir(DataRootDir).filePath(QStringLiteral("Bin/error_report.bmp"));
    // Without the bitmap the label stays empty but keeps its fixed size of 505 by 60, so the
    // layout does not shift.
    if (QFileInfo::exists(header))
        imgErrorReport->setPixmap(QPixmap(header));

    auto label = [this](const char* name, int index, const char* fallback) {
        auto* l = new QLabel(FormText(Strings, index, QLatin1String(fallback)), this);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        return l;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(200);
        return e;
    };
    rzlbNotice = label("rzlbNotice", 1,
                       "Errors were recorded while the program ran. Send the logs to support, delete them, "
                       "or keep them aside.");
    rzlbPosition = label("rzlbPosition", 2, "Company(School) name");
    edPosition = edit("edPosition");
    rzlbPart = label("rzlbPart", 3, "Division(major)");
    edPart = edit("edPart");
    rzlbEmail = label("rzlbEmail", 4, "E-mail");
    edEmail = edit("edEmail");
    rzlbWork = label("rzlbWork", 5, "Work (the functions you used, in order)");
    memoWork = new QPlainTextEdit(this);
    memoWork->setObjectName(QStringLiteral("memoWork"));
    memoWork->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LimitMemo(memoWork, 1000);
    lbFiles = label("lbFiles", 11, "Files to send:");
    lstFiles = new QListWidget(this);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setMaximumHeight(90);

    rzbitbtnSendMail = new QPushButton(FormText(Strings, 6, QStringLiteral("Send")), this);
    rzbitbtnSendMail->setObjectName(QStringLiteral("rzbitbtnSendMail"));
    // As the default button, Send also answers Enter in the line edits; in the memo Enter starts a
    // new line.
    rzbitbtnSendMail->setDefault(true);
    rzbitbtnDelete = new QPushButton(FormText(Strings, 7, QStringLiteral("Delete")), this);
    rzbitbtnDelete->setObjectName(QStringLiteral("rzbitbtnDelete"));
    rzbitbtnCancel = new QPushButton(FormText(Strings, 8, QStringLiteral("Keep aside")), this);
    rzbitbtnCancel->setObjectName(QStringLiteral("rzbitbtnCancel"));
    rzchkbxErrorReport = new QCheckBox(FormText(Strings, 10, QStringLiteral("Do not show the error report again")), this);
    rzchkbxErrorReport->setObjectName(QStringLiteral("rzchkbxErrorReport"));
    setWindowTitle(FormText(Strings, 0, QStringLiteral("Error Report")));

    ApplyDefaultFont(edPosition);
    ApplyDefaultFont(edPart);
    ApplyDefaultFont(edEmail);
    ApplyDefaultFont(memoWork);

    auto* form = new QFormLayout;
    form->addRow(rzlbPosition, edPosition);
    form->addRow(rzlbPart, edPart);
    form->addRow(rzlbEmail, edEmail);
    form->addRow(rzlbWork, memoWork);
    form->addRow(lbFiles, lstFiles);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rzchkbxErrorReport);
    buttons->addStretch();
    buttons->addWidget(rzbitbtnSendMail);
    buttons->addWidget(rzbitbtnDelete);
    buttons->addWidget(rzbitbtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(imgErrorReport);
    layout->addWidget(rzlbNotice);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(rzbitbtnSendMail, &QPushButton::clicked, this, &TExceptionReportForm::rzbitbtnSendMailClick);
    connect(rzbitbtnDelete, &QPushButton::clicked, this, &TExceptionReportForm::rzbitbtnDeleteClick);
    connect(rzbitbtnCancel, &QPushButton::clicked, this, &TExceptionReportForm::rzbitbtnCancelClick);
    // This needs lstFiles to exist. The list is filled only here, whereas the buttons gather the
    // files anew, so a log written while the dialog is open is handled without being listed.
    ShowFiles();
}

void TExceptionReportForm::ShowFiles() {
    lstFiles->clear();
    for (const QString& path : GatherReportFiles(ExceptionDir()))
        lstFiles->addItem(QFileInfo(path).fileName());
}

platform::TMailMessage TExceptionReportForm::ComposeMail(const TErrorReportSettings& settings) const {
    LOG_SCOPE("");
    const QString program = ProgramName() + u' ' + ProgramVersionText;
    platform::TMailMessage mail;
    // The envelope sender falls back to the recipient, so a mail that passed CanSend always has
    // one.
    mail.envelopeSender = settings.envelopeSender.isEmpty() ? settings.recipient : settings.envelopeSender;
    mail.recipient = settings.recipient;
    mail.fromName = program + QStringLiteral(" User");
    // The typed address is only a way to answer the user; it never becomes the sender.
    const QString email = edEmail->text().trimmed();
    // Text that fails the address test is left out without a message, and the report still goes
    // out, just with no reply address.
    if (platform::IsPlainMailAddress(email))
        mail.replyTo = email;
    mail.subject = QStringLiteral("[EXCEPTION] ") + program;
    QString body = QStringLiteral("[Exception]\r\n") + program + QStringLiteral(" User\r\n");
    const struct { const char* label; QString text; } fields[] = {
        {"Company(School) name : ", edPosition->text()},
        {"Division(major) : ", edPart->text()},
        {"Work : ", memoWork->toPlainText()},
    };
    // Empty fields leave no line behind. With only the division filled in as "Physics", the body
    // is the "[Exception]" line, the program line, an empty line and "Division(major) : Physics".
    for (const auto& f : fields)
        if (!f.text.isEmpty())
            body += QStringLiteral("\r\n") + QLatin1String(f.label) + f.text;
    mail.body = body;
    mail.attachments = GatherReportFiles(ExceptionDir());
    return mail;
}

void TExceptionReportForm::ShowCannotSend() {
    platform::MessageDlg(FormText(Strings, 9, QStringLiteral("The error report could not be sent. The logs are kept "
                                                             "and offered again at the next exit.")),
                         platform::mtInformation, platform::mbOKOnly);
}

void TExceptionReportForm::rzbitbtnSendMailClick() {
    LOG_SCOPE("");
    const TErrorReportSettings settings = TErrorReportSettings::Read();
    // CanSend is tested first, so the network check here never gets an empty host. Both failure
    // paths close the dialog but delete nothing, which is what ShowCannotSend tells the user.
    if (!settings.CanSend() || !platform::NetworkIsUp(settings.server.host)) {
        ShowCannotSend();
        accept();
        return;
    }
    const platform::TMailMessage mail = ComposeMail(settings);
    const platform::TMailResult result = platform::SendMail(settings.server, mail);
    if (!result.ok) {
        ShowCannotSend();
        accept();
        return;
    }
    // Exactly the files listed in the mail are removed, and only after a successful send.
    // Gathering again here could delete a log that was written during the send and never attached.
    for (const QString& path : mail.attachments)
        QFile::remove(path);
    accept();
}

void TExceptionReportForm::rzbitbtnDeleteClick() {
    LOG_SCOPE("");
    // Files set aside earlier lie in the subfolder and survive this; only the Exception folder
    // itself is emptied of report files.
    for (const QString& path : GatherReportFiles(ExceptionDir()))
        QFile::remove(path);
    accept();
}

void TExceptionReportForm::rzbitbtnCancelClick() {
    LOG_SCOPE("");
    const QStringList files = GatherReportFiles(ExceptionDir());
    // The folder must exist before the renames, since rename does not create it; mkpath also
    // succeeds when it is already there.
    QDir().mkpath(AsideDir());
    const QDir aside(AsideDir());
    for (const QString& path : files) {
        const QString target = aside.filePath(QFileInfo(path).fileName());
        // A file set aside earlier is not replaced. When the name is taken, the new file stays in
        // the Exception folder, and if it is a log it counts again in ShouldOffer.
        if (!QFileInfo::exists(target))
            QFile::rename(path, target);
    }
    reject();
}

void TExceptionReportForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The base class would answer Escape with a plain reject(), which closes the dialog
        // without moving the files. Going through the button's click runs rzbitbtnCancelClick
        // first.
        rzbitbtnCancel->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TExceptionReportForm::done(int result) {
    // accept() and reject() both arrive here, so the tick counts whichever button closes the
    // dialog. An unticked box writes nothing, so this dialog can switch the report off but never
    // on again.
    if (rzchkbxErrorReport->isChecked()) {
        platform::TIniFile ini(ConfigurationFile());
        ini.WriteString(QStringLiteral("Common"), QStringLiteral("ErrorReport"), QStringLiteral("false"));
    }
    QDialog::done(result);
}
