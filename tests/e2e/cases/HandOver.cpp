// A second start hands the file named on its command line to the running
// program (TFileHandOver::SendToRunning, as main() does), whatever the
// temporary folder: under one of 200 characters the program listened
// nowhere, a socket file's path holding 107 bytes, and the second start
// opened a second program.
#include "DesignExpect.h"

#include "app/core/FileHandOver.h"
#include "image/window/MainImageForm.h"

#include <QMdiArea>

#include <QDir>

namespace {

class HandOver : public e2ecases::TDesignCase {
protected:
    void TearDown() override {
        e2ecases::TDesignCase::TearDown();
        qputenv("TMPDIR", savedTemp_);
    }
    QByteArray savedTemp_ = qgetenv("TMPDIR");
};

TEST_F(HandOver, AFileOfASecondStartOpensUnderALongTemporaryFolder) {
    const QString deep = Scratch(QString(200, u't'));
    ASSERT_TRUE(QDir().mkpath(deep));
    qputenv("TMPDIR", deep.toLocal8Bit());
    ASSERT_EQ(QDir::tempPath(), deep);
    const QString second = Scratch("work/second.tex");
    ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Squares, second));
    StartWith(e2edesign::TFixture::Pattern, "first.tfc");
    ASSERT_TRUE(TFileHandOver::SendToRunning(second)) << "the running program took no file";
    EXPECT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign()->FileName == "second.tex"; },
                          "the handed file open in the running program"));
}

// A second start naming a file that is not there hands its name over as
// any other (it started a second program, which said so on its own), and
// the running program says that the file does not exist, naming it,
// whatever its kind; no design opens.
TEST_F(HandOver, AMissingFileOfASecondStartIsToldByTheRunningProgram) {
    StartWith(e2edesign::TFixture::Pattern, "first.tfc");
    for (const char* name : {"gone.tfc", "gone.png", "gone.dxf"}) {
        SCOPED_TRACE(name);
        const QString missing = Scratch(QStringLiteral("work/") + QLatin1String(name));
        Messages().requests.clear();
        // As main() decides what a second start hands over.
        const QString handed = HandOverPathOf({missing});
        ASSERT_EQ(handed, missing) << "the second start hands nothing over";
        ASSERT_TRUE(TFileHandOver::SendToRunning(handed)) << "the running program took no file";
        ASSERT_TRUE(WaitUntil([&] { return !Messages().requests.empty(); }, "the running program's word"));
        const QString said = Messages().requests.front().text;
        EXPECT_TRUE(said.contains(QStringLiteral("does not exist")) && said.contains(missing)) << qPrintable(said);
        EXPECT_EQ(Form().MdiArea()->subWindowList().size(), 1) << "a design opened on a missing file";
    }
}

} // namespace
