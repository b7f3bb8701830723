/*
 * Drives the exception report form against a scratch user folder, a recording presenter and a
 * local SMTP sink, and checks which files it gathers, mails, deletes or sets aside. The fixture
 * swaps the global UserDir and ProgramVersionText for test values, so the form and the helpers
 * work on the same Exception folder. A test puts files there, writes the mail settings if it needs
 * them, and only then builds the form, whose button handlers it calls directly. The outcome is
 * read from the disk, the settings file, the sink and the presenter's recorded requests.
 */
#include "foundation/ExceptionReportForm.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "platform/SmtpSink.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

class ExceptionReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both are globals that outlive the test, so their values are kept here and put back in
        // TearDown; otherwise later tests would run with a deleted scratch folder as UserDir.
        savedUser_ = UserDir;
        savedVersion_ = ProgramVersionText;
        UserDir = scratch_.path();
        ProgramVersionText = "4.0";
        // Made up front, so that a test can Put a file without creating the folder itself.
        // Subfolders such as Cancel are made by the tests that use them.
        QDir().mkpath(Exception());
        scope_ = std::make_unique<platform::TScopedPresenter>(&presenter_);
    }
    void TearDown() override {
        scope_.reset();
        UserDir = savedUser_;
        ProgramVersionText = savedVersion_;
    }
    QString Exception(const QString& name = QString()) const {
        // Without a name this is the folder itself; a name may hold a subfolder, as in
        // "Cancel/a.log".
        return name.isEmpty() ? scratch_.file("Exception") : scratch_.file("Exception/" + name);
    }
    // Each file holds its own name as content, so none is empty. A failed ASSERT here leaves only
    // Put, not the test that called it.
    void Put(const QString& name) { ASSERT_TRUE(testsupport::WriteAll(Exception(name), name.toUtf8())); }
    // Sending tests pass the port of a running sink. The tests that only compose a mail or ask
    // about the offer pass 25 and connect to nothing.
    void Configure(int port) {
        platform::TIniFile ini(TExceptionReportForm::ConfigurationFile());
        ini.WriteString("ErrorReport", "MailServer", "127.0.0.1");
        ini.WriteInteger("ErrorReport", "MailPort", port);
        ini.WriteString("ErrorReport", "HeloName", "reporter");
        ini.WriteString("ErrorReport", "Recipient", "support@example.org");
        ini.WriteString("ErrorReport", "EnvelopeSender", "reports@example.org");
    }
    QString ErrorReportValue() const {
        return platform::TIniFile(TExceptionReportForm::ConfigurationFile()).ReadString("Common", "ErrorReport", "<none>");
    }

    testsupport::TScratchDir scratch_;
    platform::TRecordingPresenter presenter_;
    // Declared after presenter_, so even without the reset in TearDown it is destroyed before the
    // presenter it points to.
    std::unique_ptr<platform::TScopedPresenter> scope_;
    QString savedUser_, savedVersion_;
};

TEST_F(ExceptionReportTest, ReportFilesByExtensionAnyCaseNoSubfolders) {
    // e.txt fails by its extension and Cancel/f.log only by its folder; the upper-case names must
    // pass.
    for (const char* name : {"a.log", "B.LOG", "c.tex", "d.TFC", "e.txt", "Cancel/f.log"}) {
        QDir().mkpath(QFileInfo(Exception(name)).path());
        Put(name);
    }
    QStringList names;
    for (const QString& p : TExceptionReportForm::GatherReportFiles(Exception()))
        names << QFileInfo(p).fileName();
    // The order in which files are gathered is left open. Ignoring case puts B.LOG between a.log
    // and c.tex, where a plain sort would put it first.
    names.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, (QStringList{"a.log", "B.LOG", "c.tex", "d.TFC"}));
    TExceptionReportForm form;
    EXPECT_EQ(form.lstFiles->count(), 4);  // the user sees what a send attaches
}

TEST_F(ExceptionReportTest, OfferedOnlyForLogsWhenSwitchedOn) {
    Configure(25);
    Put("only.tex");
    // A .tex file would be attached to a report, but alone it is no reason to offer one.
    EXPECT_FALSE(TExceptionReportForm::ShouldOffer());
    Put("x.log");
    EXPECT_TRUE(TExceptionReportForm::ShouldOffer());
    // The log is still there, so from here on only the switch decides. The spellings "FALSE" and
    // "True" show that its case does not matter.
    platform::TIniFile(TExceptionReportForm::ConfigurationFile()).WriteString("Common", "ErrorReport", "FALSE");
    EXPECT_FALSE(TExceptionReportForm::ShouldOffer());
    platform::TIniFile(TExceptionReportForm::ConfigurationFile()).WriteString("Common", "ErrorReport", "True");
    EXPECT_TRUE(TExceptionReportForm::ShouldOffer());
}

TEST_F(ExceptionReportTest, ComposesBodySenderAndSubject) {
    Configure(25);
    Put("x.log");
    TExceptionReportForm form;
    form.edPart->setText("Weaving");
    form.memoWork->setPlainText("Fill, then Undo");
    const platform::TMailMessage mail = form.ComposeMail(TErrorReportSettings::Read());
    // The program name is that of the running test executable, followed by the version set in
    // SetUp.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName() + " 4.0";
    EXPECT_EQ(mail.subject, "[EXCEPTION] " + program);
    EXPECT_EQ(mail.fromName, program + " User");
    EXPECT_EQ(mail.envelopeSender, "reports@example.org");
    EXPECT_TRUE(mail.replyTo.isEmpty());
    // The position and address were left empty and add no line to the body. Lines are parted by CR
    // LF, and the last one has no line end.
    EXPECT_EQ(mail.body, "[Exception]\r\n" + program + " User\r\n"
                             "\r\nDivision(major) : Weaving\r\nWork : Fill, then Undo");
    EXPECT_EQ(mail.attachments.size(), 1);

    form.edEmail->setText("me@school.example");
    EXPECT_EQ(form.ComposeMail(TErrorReportSettings::Read()).replyTo, "me@school.example");
    // A line break inside the address would start a new header line in the mail, here a Bcc. The
    // whole address is dropped, not just the part after the break.
    form.edEmail->setText("me@school.example\nBcc: x@y.example");
    EXPECT_TRUE(form.ComposeMail(TErrorReportSettings::Read()).replyTo.isEmpty());
}

TEST_F(ExceptionReportTest, SendMailsEveryReportFileThenDeletesThem) {
    testsupport::TSmtpSink sink;
    // The sink comes first because its port is needed for the settings, and the settings must be
    // written before the send reads them.
    Configure(sink.port());
    Put("x.log");
    Put("design.tex");
    Put("notes.txt");
    TExceptionReportForm form;
    form.edPosition->setText("Ashgrove School");
    form.edEmail->setText("me@school.example");
    form.rzchkbxErrorReport->setChecked(true);
    form.rzbitbtnSendMailClick();
    // What the sink received is compared only after this wait.
    sink.Wait();
    // A successful send shows no message at all.
    EXPECT_TRUE(presenter_.requests.empty());
    EXPECT_TRUE(sink.data.contains("filename=\"x.log\""));
    EXPECT_TRUE(sink.data.contains("filename=\"design.tex\""));
    EXPECT_FALSE(sink.data.contains("notes.txt"));
    EXPECT_TRUE(sink.data.contains("Company(School) name : Ashgrove School"));
    EXPECT_TRUE(sink.data.contains("Reply-To: <me@school.example>"));
    EXPECT_EQ(sink.helo, "reporter");
    EXPECT_FALSE(QFileInfo::exists(Exception("x.log")));
    EXPECT_FALSE(QFileInfo::exists(Exception("design.tex")));
    // A file that was not mailed is not deleted either.
    EXPECT_TRUE(QFileInfo::exists(Exception("notes.txt")));
    EXPECT_EQ(ErrorReportValue(), "false");  // sent and switched off
}

TEST_F(ExceptionReportTest, FailedOrImpossibleSendKeepsTheFiles) {
    Put("x.log");
    {
        TExceptionReportForm form;  // no server configured
        form.rzbitbtnSendMailClick();
    }
    // An ASSERT, because the next line indexes the first request.
    ASSERT_EQ(presenter_.requests.size(), 1u);
    EXPECT_EQ(presenter_.requests[0].type, platform::mtInformation);
    {
        // A sink built with "DATA" makes this send fail although a server answers, which adds a
        // second message to the first.
        testsupport::TSmtpSink sink("DATA");
        Configure(sink.port());
        TExceptionReportForm form;
        form.rzbitbtnSendMailClick();
        sink.Wait();
    }
    EXPECT_EQ(presenter_.requests.size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(Exception("x.log")));
    // The check box was not ticked in either attempt, so the switch is never written.
    EXPECT_EQ(ErrorReportValue(), "<none>");
}

TEST_F(ExceptionReportTest, DeleteAndSetAside) {
    Put("a.log");
    Put("b.tex");
    Put("keep.txt");
    QDir().mkpath(Exception("Cancel"));
    // Takes the name b.tex in the Cancel folder beforehand, to show that setting aside does not
    // overwrite.
    ASSERT_TRUE(testsupport::WriteAll(Exception("Cancel/b.tex"), "older"));
    {
        TExceptionReportForm form;
        form.rzbitbtnCancelClick();
    }
    EXPECT_TRUE(QFileInfo::exists(Exception("Cancel/a.log")));
    EXPECT_FALSE(QFileInfo::exists(Exception("a.log")));
    EXPECT_TRUE(QFileInfo::exists(Exception("b.tex")));  // a file of that name was already aside
    EXPECT_EQ(testsupport::ReadAll(Exception("Cancel/b.tex")), "older");
    {
        // A new form, built after the first one has moved a.log, so it deals only with what is
        // left in the folder.
        TExceptionReportForm form;
        form.rzbitbtnDeleteClick();
    }
    EXPECT_FALSE(QFileInfo::exists(Exception("b.tex")));
    EXPECT_TRUE(QFileInfo::exists(Exception("keep.txt")));
    // Deleting does not reach into the Cancel folder, so files set aside earlier survive.
    EXPECT_TRUE(QFileInfo::exists(Exception("Cancel/a.log")));
}

TEST_F(ExceptionReportTest, CheckBoxSwitchesOffWhicheverWayItCloses) {
    TExceptionReportForm form;
    form.rzchkbxErrorReport->setChecked(true);
    // No report file exists and no button is used, so the switch must be written by the closing
    // itself.
    form.reject();  // close box
    EXPECT_EQ(ErrorReportValue(), "false");
}

TEST_F(ExceptionReportTest, EscapeSetsTheFilesAside) {
    Put("a.log");
    TExceptionReportForm form;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent handles the key before it returns, so the files can be checked at once, without an
    // event loop.
    QCoreApplication::sendEvent(&form, &escape);
    EXPECT_TRUE(QFileInfo::exists(Exception("Cancel/a.log")));
    EXPECT_FALSE(QFileInfo::exists(Exception("a.log")));
}

} // namespace
