// A changed design that has its own file is saved there without "The file
// already exists. Overwrite it?", whichever command saves it: Ctrl+S, File >
// Save, and Yes to "Save the changes" of every way the design closes
// (Ctrl+F4, File > Close, the window's close button, its tab's close button,
// File > Exit). The close's save asked it, with No the default, so Enter
// left the design open and unsaved. A save to another file that is there
// still asks, and Enter keeps that file.
#include "Harness.h"

#include "app/CanvasTabStrip.h"
#include "app/MainForm.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>

#include <functional>

namespace {

using e2edesign::PatternColour;

class SaveToOwnFile : public e2e::TProgramTest {
protected:
    // The pattern opened from its own file, and a stroke across it.
    QString OpenAndChange() {
        const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
        Start({path});
        Drag(QPoint(40, 100), QPoint(200, 100), 6);
        EXPECT_TRUE(WaitUntil([this] { return ActiveDesign()->IsModified(); }, "the stroke changing the design"));
        return path;
    }
    // Every question asked since `from`, one a line.
    std::string AskedSince(std::size_t from) {
        std::string asked;
        for (std::size_t i = from; i < Messages().requests.size(); ++i)
            asked += Messages().requests[i].text.toStdString() + "\n";
        return asked;
    }
    // The saved file holds the stroke.
    ::testing::AssertionResult HoldsTheStroke(const QString& path) {
        const e2edesign::TDesignPixels saved = ReadDesign(path);
        if (saved.width != 320) return ::testing::AssertionFailure() << "the file is " << saved.width << " dots wide";
        for (const int x : {80, 120, 160})
            if (saved.Colour(x, 100) == PatternColour(x, 100))
                return ::testing::AssertionFailure() << "the file lacks the stroke at " << x << ", 100";
        return ::testing::AssertionSuccess();
    }
};

class SaveToOwnFileBy;

struct TOwnFileSave {
    const char* what;
    bool closes;  // a close: "Save the changes" is answered Yes
    std::function<void(SaveToOwnFileBy&, TMainImageForm*)> gesture;
};
void PrintTo(const TOwnFileSave& c, std::ostream* os) { *os << c.what; }

class SaveToOwnFileBy : public SaveToOwnFile, public ::testing::WithParamInterface<TOwnFileSave> {
public:
    // The rows below drive the program through these.
    using TProgramTest::Click;
    using TProgramTest::CloseBox;
    using TProgramTest::Form;
    using TProgramTest::Key;
    using TProgramTest::Menu;
    using TProgramTest::WaitUntil;
};

// The design window's frame in the main window's work space.
QMdiSubWindow* FrameOf(TMainImageForm* design) {
    return design ? qobject_cast<QMdiSubWindow*>(design->parentWidget()) : nullptr;
}

const TOwnFileSave kOwnFileSaves[] = {
    {"CtrlS", false, [](SaveToOwnFileBy& t, TMainImageForm*) { t.Key(Qt::Key_S, Qt::ControlModifier); }},
    {"FileSave", false, [](SaveToOwnFileBy& t, TMainImageForm*) { t.Menu({"File", "FSaveItem"}); }},
    {"CtrlF4", true, [](SaveToOwnFileBy& t, TMainImageForm*) { t.Key(Qt::Key_F4, Qt::ControlModifier); }},
    {"FileClose", true, [](SaveToOwnFileBy& t, TMainImageForm*) { t.Menu({"File", "FCloseItem"}); }},
    {"CloseButton", true, [](SaveToOwnFileBy& t, TMainImageForm* design) {
         QMdiSubWindow* frame = FrameOf(design);
         ASSERT_NE(frame, nullptr);
         t.CloseBox(frame);
     }},
    {"TabClose", true, [](SaveToOwnFileBy& t, TMainImageForm*) {
         auto* strip = t.Form().findChild<TCanvasTabStrip*>();
         ASSERT_NE(strip, nullptr);
         QWidget* close = strip->tabButton(strip->currentIndex(), QTabBar::RightSide);
         ASSERT_NE(close, nullptr) << "the current tab shows no close button";
         t.Click(close);
     }},
    {"FileExit", true, [](SaveToOwnFileBy& t, TMainImageForm*) {
         t.Menu({"File", "FExitItem"});
         EXPECT_TRUE(t.WaitUntil([&t] { return !t.Form().isVisible(); }, "the program ending"));
     }},
};

TEST_P(SaveToOwnFileBy, TheChangedDesignIsSavedWithoutAnOverwriteQuestion) {
    const TOwnFileSave& c = GetParam();
    const QString path = OpenAndChange();
    ASSERT_FALSE(HasFatalFailure());
    const QPointer<TMainImageForm> design(ActiveDesign());
    const std::size_t asked = Messages().requests.size();
    // Yes to "Save the changes"; any question after it takes its default, as Enter does.
    Messages().answers.assign(asked, 0);
    if (c.closes) Messages().answers.push_back(platform::mrYes);
    c.gesture(*this, design);
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t expected = c.closes ? 1 : 0;
    EXPECT_EQ(Messages().requests.size() - asked, expected) << "asked:\n" << AskedSince(asked);
    EXPECT_TRUE(HoldsTheStroke(path));
    if (c.closes)
        EXPECT_TRUE(WaitUntil([&] { return design.isNull() || !design->isVisible(); }, "the design closed"));
    else
        EXPECT_FALSE(design->IsModified()) << "the design still reads as changed";
}

INSTANTIATE_TEST_SUITE_P(Commands, SaveToOwnFileBy, ::testing::ValuesIn(kOwnFileSaves),
                         [](const auto& info) { return std::string(info.param.what); });

// Save As to another design that is there asks, No its default: Enter keeps
// that file as it was and the design as it is.
TEST_F(SaveToOwnFile, SaveAsOverAnotherFileAsksAndEnterKeepsIt) {
    OpenAndChange();
    ASSERT_FALSE(HasFatalFailure());
    const QString other = Scratch("work/other.tfc");
    ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Squares, other));
    const QByteArray before = testsupport::ReadAll(other);
    const std::size_t asked = Messages().requests.size();
    Messages().answers.assign(asked, 0);
    WithModal([this] { Menu({"File", "FSaveAsItem"}); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, other); });
    ASSERT_EQ(Messages().requests.size() - asked, 1u) << "asked:\n" << AskedSince(asked);
    const platform::TMessageRequest& question = Messages().requests[asked];
    EXPECT_EQ(question.text.toStdString(), "The file already exists. Overwrite it?");
    EXPECT_EQ(platform::DefaultAnswer(question), platform::mrNo) << "Enter would write over the other file";
    EXPECT_EQ(testsupport::ReadAll(other), before) << "the other file was written over";
    EXPECT_TRUE(ActiveDesign()->IsModified());
    EXPECT_EQ(ActiveDesign()->FileName.toStdString(), "pattern.tfc");
}

} // namespace
