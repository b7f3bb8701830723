// The scanner commands of a first hour: when no scanner answers, the message
// says which one did not (the one chosen in an earlier session) or that none
// was found, and the design stays as it was.
#include "DesignExpect.h"

#include "app/SaneTestDevice.h"
#include "image/window/MainImageForm.h"

namespace {

class FirstHourScanner : public e2ecases::TDesignCase {
protected:
    // The texts of the error messages shown since `from`.
    QStringList ErrorsSince(std::size_t from) {
        QStringList texts;
        for (std::size_t i = from; i < Messages().requests.size(); ++i)
            if (Messages().requests[i].type == platform::mtError) texts << Messages().requests[i].text;
        return texts;
    }
};

// A scanner chosen in an earlier session that no longer answers (switched
// off, unplugged): File > Scanning names it and says why.
TEST_F(FirstHourScanner, ScanningNamesTheChosenScannerThatDoesNotAnswer) {
    WriteToolSettings("status.ini", "[Scanner]\nDevice=test:9\n");
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const std::uint32_t before = DesignColour(40, 40);
    const std::size_t asked = Messages().requests.size();
    Menu({"File", "FScanningItem"});
    const QStringList errors = ErrorsSince(asked);
    ASSERT_EQ(errors.size(), 1) << "File > Scanning said: " << qPrintable(errors.join(" | "));
    EXPECT_EQ(errors[0].toStdString(), "The scanner \"test:9\" is not ready: Invalid argument.");
    EXPECT_FALSE(ActiveDesign()->IsModified()) << "a scan that never came changed the design";
    EXPECT_EQ(DesignColour(40, 40), before);
}

// A machine without a scanner: Scanning and Scanner Setup say that none was found.
TEST_F(FirstHourScanner, WithoutAScannerBothCommandsSayNoneWasFound) {
    const TNoScannerAttached noScanner;
    ASSERT_TRUE(noScanner.IsSet());
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    for (const char* command : {"FScanningItem", "FScannerSetupItem"}) {
        const std::size_t asked = Messages().requests.size();
        Menu({"File", command});
        ASSERT_TRUE(WaitUntil([&] { return !ErrorsSince(asked).isEmpty(); }, QStringLiteral("a message after ") + command));
        EXPECT_EQ(ErrorsSince(asked).join(" | ").toStdString(), "No scanner was found.") << command;
    }
    EXPECT_FALSE(ActiveDesign()->IsModified());
}

} // namespace
