// A file named on the command line that is not there: the program says the
// file does not exist and names it, whatever its kind, and opens no design
// (it said there was not enough memory for a design, and nothing at all for
// a picture; a drawing asked for its canvas first).
#include "DesignExpect.h"

namespace {

class StartOnMissingFiles : public e2ecases::TDesignCase, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartOnMissingFiles, TheMessageSaysTheFileIsNotThere) {
    const QString name = QString::fromLatin1(GetParam());
    StartOnMissingFile(name);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Messages().requests.size(), 1u);
    const QString said = Messages().requests.front().text;
    EXPECT_TRUE(said.contains(QStringLiteral("does not exist"))) << qPrintable(said);
    EXPECT_TRUE(said.contains(name)) << qPrintable(said);
    EXPECT_FALSE(said.contains(QStringLiteral("memory"))) << qPrintable(said);
    StopProgram();
}

INSTANTIATE_TEST_SUITE_P(Kinds, StartOnMissingFiles,
                         ::testing::Values("missing.tfc", "missing.tex", "missing.png", "missing.dxf"),
                         [](const auto& info) { return std::string(info.param).substr(8); });

} // namespace
