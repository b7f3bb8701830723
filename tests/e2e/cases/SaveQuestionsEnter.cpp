// The questions Save As asks before it writes (a kind that leaves part of the
// design out; only the selected area saved) take Enter as OK: the file is
// written, as the question's OK says.
#include "Harness.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <QFileInfo>

namespace {

struct TSaveQuestionCase {
    const char* what;
    e2edesign::TFixture fixture;
    bool selectPart;       // a part of the design selected first: the question of the selected area
    const char* extension;
    const char* asked;     // a word of the question
};

void PrintTo(const TSaveQuestionCase& c, std::ostream* os) { *os << c.what; }

const TSaveQuestionCase kSaveQuestionCases[] = {
    {"LayersIntoPng", e2edesign::TFixture::Layered, false, ".png", "layers"},
    {"TheSelectedArea", e2edesign::TFixture::Pattern, true, ".tfc", "selected area"},
};

class SaveQuestionsEnter : public e2e::TProgramTest, public ::testing::WithParamInterface<TSaveQuestionCase> {};

TEST_P(SaveQuestionsEnter, EnterAtTheQuestionSaves) {
    const TSaveQuestionCase& c = GetParam();
    {
        StartWith(c.fixture, QStringLiteral("design.tfc"));
        if (c.selectPart) {
            Key(Qt::Key_W, Qt::ControlModifier);
            ASSERT_TRUE(WaitForTool(toolWorkArea));
            ClickAt(20, 20);
            Move(120, 90);
            ClickAt(120, 90);
            ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "a part selected"));
        }
        const QString copy = Scratch(QStringLiteral("copy") + c.extension);
        // No answer queued: each question is answered as Enter answers it.
        Messages().answers.clear();
        Messages().requests.clear();
        WithModal([this] { Menu({"File", "Save As"}); }, [copy](QWidget* dialog) { AnswerFileDialog(dialog, copy); });
        bool asked = false;
        for (const platform::TMessageRequest& r : Messages().requests) asked |= r.text.contains(c.asked);
        EXPECT_TRUE(asked) << "the question was not asked";
        EXPECT_TRUE(WaitUntil([&] { return QFileInfo(copy).size() > 0; }, "the file written on Enter"));
    }
}

INSTANTIATE_TEST_SUITE_P(Questions, SaveQuestionsEnter, ::testing::ValuesIn(kSaveQuestionCases),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
