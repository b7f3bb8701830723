// The style data editor keeps what a designer would lose at Enter: new
// clothes and Initialization over work that lies in no file ask as a load
// over it does, and their own questions keep the part at their default.
#include "StyleDataCase.h"

#include <functional>

namespace {

using e2estyle::StyleData;
using e2estyle::WorkQuestionAsked;

// Over a complete part that lies in no file, new clothes and
// Initialization ask whether to save the changes first: Cancel, the
// default, keeps the part; Yes saves it through the save dialog, then the
// command runs. With the part lying in its file as it stands, each asks its
// own question, whose default, No, keeps the part too.
TEST_F(StyleData, NewClothesAndInitializationOverUnsavedWorkAskAsALoadDoes) {
    TDataTransForm* editor = EditorWithTheRectangleInFront();
    ASSERT_NE(editor, nullptr);
    const QString folder = editor->GetCategoryDirectory(true);
    struct TCommand {
        const char* button;
        const char* unsavedWords;  // in the question over unsaved work
        const char* ownQuestion;   // with nothing unsaved
        std::function<bool()> ran;
    };
    const std::vector<TCommand> commands = {
        {"spdbtnNewClothes", "New clothes empty the editor", "Start new clothes?",
         [&] { return editor->frontObjects.empty() && editor->backObjects.empty(); }},
        {"sbButtonInitialize", "Initialization forgets every trait", "Forget every trait placed on the side shown?",
         [&] { return !editor->TraitAssigned(false, 2) || !editor->TraitAssigned(true, 2); }},
    };
    std::vector<QString> saved;
    for (const TCommand& c : commands) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(CompleteTheShownPart(editor));
        std::size_t asked = Messages().requests.size();
        ClickChild(editor, c.button);
        EXPECT_TRUE(WorkQuestionAsked(Messages(), asked, c.unsavedWords, platform::mbYesNoCancel));
        ASSERT_FALSE(c.ran()) << "the question's default dropped the part that lies in no file";

        asked = Messages().requests.size();
        AnswerNext({platform::mrYes});
        WithModal([&] { ClickChild(editor, c.button); },
                  [&](QWidget* dialog) { AnswerFileDialog(dialog, folder + "/" + c.button + ".sty"); });
        saved.push_back(folder + "/USER_" + c.button + ".sty");
        ASSERT_TRUE(WaitForFile(saved.back())) << "Yes did not save the part first";
        stylefile::TStyleDocument part;
        ASSERT_EQ(stylefile::ReadStyleFile(saved.back(), part), 0u);
        ASSERT_EQ(part.back.size(), 1u);
        EXPECT_TRUE(part.back[0]->StyleParts.Contains(2)) << "saved without the traits the command forgets";
        EXPECT_TRUE(c.ran()) << "the command did not run after the save";
    }
    // The traits Initialization forgot since the save go at the first load.
    AnswerNext({platform::mrNo});
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const TCommand& c = commands[i];
        SCOPED_TRACE(c.button);
        WithModal([&] { Click(editor->sbStyLoad); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, saved[i]); });
        ASSERT_TRUE(WaitUntil([&] { return editor->loadedStyleFile == saved[i] && !c.ran(); }, "the part loaded"));
        const std::size_t asked = Messages().requests.size();
        ClickChild(editor, c.button);
        ASSERT_EQ(Messages().requests.size(), asked + 1);
        const platform::TMessageRequest& q = Messages().requests[asked];
        EXPECT_TRUE(q.text.startsWith(QLatin1String(c.ownQuestion)) && q.buttons == platform::mbYesNo)
            << "asked \"" << q.text.toStdString() << "\" with buttons " << q.buttons;
        EXPECT_FALSE(c.ran()) << "the default of the command's own question dropped the part";
    }
}

} // namespace
