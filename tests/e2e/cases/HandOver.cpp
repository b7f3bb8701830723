// A second start hands the file named on its command line to the running
// program (TFileHandOver::SendToRunning, as main() does), whatever the
// temporary folder: under one of 200 characters the program listened
// nowhere, a socket file's path holding 107 bytes, and the second start
// opened a second program.
#include "DesignExpect.h"

#include "app/core/FileHandOver.h"
#include "image/window/MainImageForm.h"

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

} // namespace
