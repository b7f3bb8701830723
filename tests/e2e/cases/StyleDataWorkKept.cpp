// The style data editor keeps what a designer would lose at Enter: new
// clothes and Initialization over work that lies in no file ask as a load
// over it does, their own questions and the questions before a file or the
// illustration picture is replaced keep what is there at their default, and
// the program's close asks about the editor's work once, Cancel keeping the
// program running.
#include "StyleDataCase.h"

#include <functional>
#include <utility>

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

// The questions before the editor writes over a file keep the file at their
// default, No: a style data file and a size information file (which asked
// nothing before it was replaced); Yes replaces it. A save after a load
// starts in the part's folder at the default of "save over the loaded
// file?", not at the loaded file. A picture brought in from a file or from
// the design is kept as the illustration picture only at Yes.
TEST_F(StyleData, TheEditorsReplaceQuestionsKeepWhatIsThereAtTheirDefault) {
    TDataTransForm* editor = EditorWithTheRectangleInFront();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(CompleteTheShownPart(editor));
    ASSERT_NO_FATAL_FAILURE(ShowSizePanel(editor->rzstrgrdUpperSizeInformation));
    const std::vector<std::tuple<const char*, QToolButton*, QString, QString>> targets = {
        {"a style data file", editor->sbSave, Scratch("kept.sty"), Scratch("USER_kept.sty")},
        {"a size information file", editor->spdbtnSizeInformationSave, Scratch("kept.sif"), Scratch("kept.sif")},
    };
    for (const auto& [what, button, typed, file] : targets) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(testsupport::WriteAll(file, "kept"));
        const auto save = [&, button = button, typed = typed] {
            WithModal([&] { Click(button); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, typed); });
        };
        const std::size_t asked = Messages().requests.size();
        save();
        EXPECT_EQ(Messages().requests.size(), asked + 1) << "nothing asked before the file was replaced";
        EXPECT_EQ(testsupport::ReadAll(file), QByteArray("kept")) << "the question's default replaced the file";
        AnswerNext({platform::mrYes});
        save();
        EXPECT_TRUE(WaitUntil([&, file = file] { return testsupport::ReadAll(file) != "kept"; }, "Yes replacing the file"));
    }

    const QString loaded = Scratch("USER_kept.sty");
    WithModal([&] { Click(editor->sbStyLoad); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, loaded); });
    ASSERT_TRUE(WaitUntil([&] { return editor->loadedStyleFile == loaded; }, "the part loaded"));
    WithModal([&] { Click(editor->sbSave); },
              [&](QWidget* dialog) {
                  auto* files = qobject_cast<QFileDialog*>(dialog);
                  ASSERT_NE(files, nullptr);
                  EXPECT_TRUE(files->directory().path().endsWith("/Style/Man/Coat"))
                      << "the save started at " << files->directory().path().toStdString();
                  KeyTo(dialog, Qt::Key_Escape);
              });

    Click(editor->BitBtnPattern);
    ASSERT_TRUE(editor->PatternPanel->isVisible());
    const auto bringIn = [&](const QColor& colour) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = Scratch(colour.name().mid(1) + ".png");
        ASSERT_TRUE(picture.save(path));
        WithModal([&] { Click(editor->sbChangeImage); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    };
    AnswerNext({platform::mrYes});
    bringIn(QColor(1, 2, 3));
    ASSERT_EQ(editor->illustrationImage.pixelColor(5, 5), QColor(1, 2, 3));
    bringIn(QColor(200, 0, 0));
    EXPECT_EQ(editor->illustrationImage.pixelColor(5, 5), QColor(1, 2, 3))
        << "the default of \"keep this picture?\" replaced the picture";
    // A work area of the design offered in its place.
    ASSERT_NO_FATAL_FAILURE(SelectWorkArea());
    const std::size_t asked = Messages().requests.size();
    Click(editor->sbChangeImageFromCanvas);
    EXPECT_EQ(Messages().requests.size(), asked + 1) << "the picture was replaced without a question";
    EXPECT_EQ(editor->illustrationImage.size(), QSize(40, 30)) << "the question's default replaced the picture";
}

// Closing the program over style data work that lies in no file, the
// editor closed, asks once whether to save it, from File > Exit and from the
// main window's close box alike, before the design is asked about. Cancel,
// the default, keeps the program running with the work and the design; Yes
// saves the part through the save dialog, and the program ends.
TEST_F(StyleData, ClosingTheProgramOverUnsavedStyleDataAsksOnce) {
    TDataTransForm* editor = EditorWithTheRectangleInFront();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(CompleteTheShownPart(editor));
    KeyTo(editor, Qt::Key_Escape);
    ASSERT_FALSE(editor->isVisible());
    const auto styleQuestions = [&](std::size_t since) {
        int count = 0;
        for (std::size_t i = since; i < Messages().requests.size(); ++i)
            count += Messages().requests[i].text.contains(QLatin1String("style data"));
        return count;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> closes = {
        {"File > Exit", [&] { Menu({"File", "FExitItem"}); }},
        {"the close box", [&] { ASSERT_TRUE(CloseBox(&Form())); }},
    };
    for (const auto& [way, close] : closes) {
        SCOPED_TRACE(way);
        const std::size_t asked = Messages().requests.size();
        close();
        EXPECT_TRUE(WorkQuestionAsked(Messages(), asked, "lost when the program ends", platform::mbYesNoCancel));
        EXPECT_EQ(Messages().requests.size(), asked + 1) << "asked more, or the design, after Cancel";
        ASSERT_TRUE(Form().isVisible()) << "Cancel did not keep the program running";
        EXPECT_NE(ActiveDesign(), nullptr) << "Cancel closed the design";
        EXPECT_EQ(editor->frontObjects.size(), 1u) << "Cancel dropped the work";
    }

    const std::size_t asked = Messages().requests.size();
    AnswerNext({platform::mrYes, platform::mrNo});  // the part saved, the design not
    const QString folder = editor->GetCategoryDirectory(true);
    WithModal([&] { Menu({"File", "FExitItem"}); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, folder + "/at-exit.sty"); });
    EXPECT_TRUE(WaitForFile(folder + "/USER_at-exit.sty")) << "Yes did not save the part";
    EXPECT_TRUE(WaitUntil([&] { return !Form().isVisible(); }, "the program ending"));
    EXPECT_EQ(styleQuestions(asked), 1) << "the style data was asked about more than once";
}

} // namespace
