// A raster text still unconfirmed when the design is saved stays in it:
// typed (Normal) or drawn along its line (Fix Size), then saved by Ctrl+S on
// a design never saved (its file dialog), File > Save or File > Save As; the
// file holds the text and the title has no star; another tool picked then
// leaves the text in the design and the title as it was, and the next Ctrl+S
// writes the text again.
// A vector text being typed is saved by Ctrl+S and stays, its box and
// characters, when another tool is picked. So does a vector paste still
// floating: the save puts it down where it is shown.
// File > Export writes the text too and leaves it in the design, the tool going on.
// Move/Copy's stretched copy stamped for a rotation is held out of a save.
// Closing while a text is being typed asks first: Cancel (Ctrl+F4, File >
// Close, the window's close button, the tab's Close, File > Exit) keeps the
// window with the text still being typed in it; Yes writes the text.
#include "CanvasCase.h"
#include "DesignExpect.h"
#include "VectorDesign.h"

#include "app/CanvasTabStrip.h"
#include "foundation/core/ToolNumbers.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <ostream>
#include <vector>

namespace {

// How the text stands on the design when the save comes.
enum class TText { Typed, DrawnAlongItsLine };
enum class TSave { CtrlSUntitled, FileSave, FileSaveAs };

struct TSaveCase {
    TText text;
    TSave save;
    const char* name;
};
void PrintTo(const TSaveCase& c, std::ostream* os) { *os << c.name; }

class TextWhileSaving : public e2ecases::TDesignCase {
protected:
    // The active design's pixels as 0xRRGGBB, as the window holds them.
    std::vector<std::uint32_t> Picture(TMainImageForm* w) const {
        std::vector<std::uint32_t> all;
        EXPECT_EQ(w, ActiveDesign());
        for (int y = 0; y < w->Bitmap()->Height; ++y)
            for (int x = 0; x < w->Bitmap()->Width; ++x) all.push_back(DesignColour(x, y));
        width_ = w->Bitmap()->Width;
        return all;
    }
    // The text tool with Text.ini of this size type (0 Normal, 1 Fix Size), "Hi" on the design unconfirmed.
    void WriteHi(TText text) {
        const int sizeType = text == TText::Typed ? 0 : 1;
        WriteToolSettings("Text.ini",
                          QStringLiteral("[Font]\nUnit=Dot\nSize=40\nInterval=2\nShape=0\nSizeType=%1\n").arg(sizeType).toUtf8());
        ClickPalette("sbText");
        ASSERT_TRUE(WaitForTool(toolText));
        QWidget* tool = WaitForWindow("TextForm");
        ASSERT_NE(tool, nullptr);
        edit_ = tool->findChild<QLineEdit*>("Edit");
        ASSERT_NE(edit_, nullptr);
        before_ = Picture(ActiveDesign());
        if (text == TText::DrawnAlongItsLine) {
            edit_->setFocus();
            edit_->selectAll();
            Type(edit_, "Hi");
        }
        Move(40, 150);
        ClickAt(40, 150);
        Move(200, 150);
        ClickAt(200, 150);
        if (text == TText::Typed) {
            ASSERT_TRUE(WaitUntil([this] { return edit_->isEnabled(); }, "the text box enabled after the clicks"));
            edit_->setFocus();
            Type(edit_, "Hi");
        }
        written_ = Picture(ActiveDesign());
        ASSERT_TRUE(written_ != before_) << "no text stands on the design";
    }
    void Save(TSave save, const QString& path) {
        Messages().answers.assign(Messages().requests.size(), 0);
        switch (save) {
        case TSave::CtrlSUntitled:
            WithModal([this] { Key(Qt::Key_S, Qt::ControlModifier); },
                      [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
            break;
        case TSave::FileSave: Menu({"File", "Save"}); break;
        case TSave::FileSaveAs: SaveAs(path); break;
        }
        ASSERT_TRUE(WaitForFile(path));
    }
    // The file holds the text as the design showed it when it was saved.
    ::testing::AssertionResult FileHoldsTheText(const QString& path) const { return FileHolds(path, written_); }
    // The file's pixels are `want`, 0xRRGGBB row by row.
    ::testing::AssertionResult FileHolds(const QString& path, const std::vector<std::uint32_t>& want) const {
        e2edesign::TDesignPixels saved;
        if (!e2edesign::ReadDesign(path, saved, false)) return ::testing::AssertionFailure() << "unreadable " << qPrintable(path);
        if (saved.width != width_ || std::size_t(saved.width) * std::size_t(saved.height) != want.size())
            return ::testing::AssertionFailure() << "the file holds " << saved.width << " x " << saved.height;
        int differ = 0;
        for (int y = 0; y < saved.height; ++y)
            for (int x = 0; x < saved.width; ++x)
                differ += saved.Colour(x, y) != want[std::size_t(y) * std::size_t(saved.width) + std::size_t(x)];
        if (differ != 0) return ::testing::AssertionFailure() << differ << " pixels of the file differ from the design";
        return ::testing::AssertionSuccess();
    }
    static bool Starred(TMainImageForm* w) { return w->IsModified() || w->windowTitle().endsWith(QLatin1Char('*')); }

    QPointer<QLineEdit> edit_;
    std::vector<std::uint32_t> before_, written_;
    mutable int width_ = 0;
};

class TextSaved : public TextWhileSaving, public ::testing::WithParamInterface<TSaveCase> {};

TEST_P(TextSaved, StaysInTheDesignAndTheFileAfterTheToolEnds) {
    const TSaveCase c = GetParam();
    QString path = Scratch("t1.tfc");
    if (c.save == TSave::CtrlSUntitled) {
        Start();
    } else {
        const QString opened = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
        Start({opened});
        if (c.save == TSave::FileSave) path = opened;
    }
    ASSERT_NO_FATAL_FAILURE(WriteHi(c.text));
    ASSERT_NO_FATAL_FAILURE(Save(c.save, path));
    TMainImageForm* w = ActiveDesign();
    EXPECT_TRUE(FileHoldsTheText(path)) << "the save";
    EXPECT_FALSE(Starred(w)) << "after the save: " << qPrintable(w->windowTitle());

    // Another tool: the text stays, the design still as its file holds it.
    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    EXPECT_TRUE(Picture(w) == written_) << "leaving the tool took the saved text out of the design";
    EXPECT_FALSE(Starred(w)) << "after leaving the tool: " << qPrintable(w->windowTitle());
    QFile::remove(path);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitForFile(path));
    EXPECT_TRUE(FileHoldsTheText(path)) << "the next Ctrl+S";
}

INSTANTIATE_TEST_SUITE_P(
    ByEverySave, TextSaved,
    ::testing::Values(TSaveCase{TText::Typed, TSave::CtrlSUntitled, "TypedCtrlSUntitled"},
                      TSaveCase{TText::Typed, TSave::FileSave, "TypedFileSave"},
                      TSaveCase{TText::Typed, TSave::FileSaveAs, "TypedFileSaveAs"},
                      TSaveCase{TText::DrawnAlongItsLine, TSave::CtrlSUntitled, "AlongItsLineCtrlSUntitled"},
                      TSaveCase{TText::DrawnAlongItsLine, TSave::FileSaveAs, "AlongItsLineFileSaveAs"}),
    [](const auto& info) { return std::string(info.param.name); });

class TextExported : public TextWhileSaving, public ::testing::WithParamInterface<TText> {};

// File > Export while a text is unconfirmed: the picture holds the text, the
// tool goes on, and leaving it afterwards leaves the design as exported.
TEST_P(TextExported, ThePictureHoldsTheTextAndLeavingTheToolKeepsIt) {
    Start({Design(e2edesign::TFixture::Pattern, "pattern.tfc")});
    ASSERT_NO_FATAL_FAILURE(WriteHi(GetParam()));
    TMainImageForm* w = ActiveDesign();
    const QString path = Scratch("t1.png");
    Messages().answers.assign(Messages().requests.size(), 0);
    WithModal([this] { Menu({"File", "FExportItem"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    ASSERT_TRUE(WaitForFile(path));
    EXPECT_EQ(Palette().CurrentTool(), toolText) << "the export ended the tool";
    const QImage picture(path);
    ASSERT_EQ(picture.width() * picture.height(), int(written_.size())) << "the picture has another size";
    int differ = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            differ += (picture.pixel(x, y) & 0xFFFFFF) != written_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    EXPECT_EQ(differ, 0) << "pixels of the picture differ from the design with the text";
    EXPECT_TRUE(Starred(w)) << "the export counted as a save of the design";

    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    EXPECT_TRUE(Picture(w) == written_) << "leaving the tool took the exported text out of the design";
}

INSTANTIATE_TEST_SUITE_P(ByTextKind, TextExported, ::testing::Values(TText::Typed, TText::DrawnAlongItsLine),
                         [](const auto& info) { return std::string(info.param == TText::Typed ? "Typed" : "AlongItsLine"); });

// Letters typed after a save go on in the same placement; only they are
// taken back when the tool ends without O.K.
TEST_F(TextWhileSaving, LettersTypedAfterASaveAloneGoWithTheTool) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    ASSERT_NO_FATAL_FAILURE(WriteHi(TText::Typed));
    ASSERT_NO_FATAL_FAILURE(Save(TSave::FileSave, path));
    edit_->setFocus();
    Type(edit_, "XY");
    TMainImageForm* w = ActiveDesign();
    ASSERT_TRUE(Picture(w) != written_) << "the letters typed after the save drew nothing";
    EXPECT_TRUE(Starred(w)) << "the letters typed after the save left " << qPrintable(w->windowTitle());
    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    EXPECT_TRUE(Picture(w) == written_) << "leaving the tool did not leave the design as saved";
}

// Move/Copy, Rotate with Expansion: the stretched copy is stamped on the
// design for the rotation to read, and leaving the tool takes it back. A
// save in that state writes the design without it, the stamp still shown
// afterwards and the selection as it was; the file and the design agree
// once the tool ends.
TEST_F(TextWhileSaving, AStampedExpansionIsHeldOutOfTheSave) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    TMainImageForm* w = ActiveDesign();
    before_ = Picture(w);
    SelectRectangle(100, 50, 149, 79);
    Key(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(toolMoveCopy));
    QWidget* tool = WaitForWindow("MoveCopyForm");
    ASSERT_NE(tool, nullptr);
    ClickChild(tool, "rzmtbtRotate");
    ClickChild(tool, "rzcbExp");
    Move(170, 100);
    Move(190, 120);
    ClickAt(190, 120);
    const std::vector<std::uint32_t> stamped = Picture(w);
    ASSERT_TRUE(stamped != before_) << "no stretched copy stands on the design";
    // The whole design selected, so the save writes all of it.
    Key(Qt::Key_A, Qt::ControlModifier);
    const QRect selected = w->SelectionRegion().boundingRect();
    ASSERT_EQ(selected, QRect(0, 0, 320, 240)) << "Ctrl+A did not select the design";
    ASSERT_TRUE(Picture(w) == stamped) << "Ctrl+A took the stretched copy away";

    QFile::remove(path);
    Menu({"File", "Save"});
    ASSERT_TRUE(WaitForFile(path));
    EXPECT_TRUE(FileHolds(path, before_)) << "the save wrote the stamp the tool's end takes back";
    EXPECT_TRUE(Picture(w) == stamped) << "the save took the stretched copy off the design";
    EXPECT_EQ(w->SelectionRegion().boundingRect(), selected) << "the save changed the selection";
    EXPECT_FALSE(Starred(w)) << "after the save: " << qPrintable(w->windowTitle());

    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    EXPECT_TRUE(FileHolds(path, Picture(w))) << "the file and the design disagree after leaving the tool";
    EXPECT_FALSE(Starred(w)) << "after leaving the tool: " << qPrintable(w->windowTitle());
}

enum class TClose { CtrlF4, FileClose, CloseButton, TabClose, FileExit };

struct TCloseCase {
    TClose close;
    const char* name;
};
void PrintTo(const TCloseCase& c, std::ostream* os) { *os << c.name; }

class TextClosed : public TextWhileSaving, public ::testing::WithParamInterface<TCloseCase> {
protected:
    void Close(TClose close) {
        QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(ActiveDesign()->parentWidget());
        switch (close) {
        case TClose::CtrlF4: Key(Qt::Key_F4, Qt::ControlModifier); break;
        case TClose::FileClose: Menu({"File", "Close"}); break;
        case TClose::CloseButton: ASSERT_NE(sub, nullptr); ASSERT_TRUE(CloseBox(sub)); break;
        case TClose::TabClose: {
            auto* strip = Form().findChild<TCanvasTabStrip*>();
            ASSERT_NE(strip, nullptr);
            ContextClick(strip, strip->tabRect(strip->currentIndex()).center());
            ChooseFromPopup({"mnitmCloseTab"});
            break;
        }
        case TClose::FileExit: Menu({"File", "Exit"}); break;
        }
    }
    int CloseQuestions() {
        int asked = 0;
        for (const platform::TMessageRequest& r : Messages().requests) asked += r.text.startsWith("Save the changes");
        return asked;
    }
};

TEST_P(TextClosed, CancelKeepsTheTextBeingTyped) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    ASSERT_NO_FATAL_FAILURE(WriteHi(TText::Typed));
    const QPointer<TMainImageForm> w = ActiveDesign();
    Messages().answers.assign(Messages().requests.size(), 0);
    Messages().answers.push_back(platform::mrCancel);
    ASSERT_NO_FATAL_FAILURE(Close(GetParam().close));
    EXPECT_EQ(CloseQuestions(), 1) << "closing asked no question";
    ASSERT_TRUE(w && Form().MdiArea()->subWindowList().contains(w->parentWidget())) << "Cancel did not keep the window";
    EXPECT_EQ(Palette().CurrentTool(), toolText) << "the close ended the tool before it asked";
    EXPECT_TRUE(Picture(w) == written_) << "the text being typed was taken out before the question";
    ASSERT_TRUE(edit_) << "the text tool's window is gone";
    EXPECT_EQ(edit_->text(), "Hi");
    // Still being typed: the next letter joins it.
    edit_->setFocus();
    Type(edit_, "!");
    EXPECT_TRUE(Picture(w) != written_) << "the text was no longer being typed after Cancel";
}

INSTANTIATE_TEST_SUITE_P(ByEveryClose, TextClosed,
                         ::testing::Values(TCloseCase{TClose::CtrlF4, "CtrlF4"}, TCloseCase{TClose::FileClose, "FileClose"},
                                           TCloseCase{TClose::CloseButton, "CloseButton"},
                                           TCloseCase{TClose::TabClose, "TabClose"},
                                           TCloseCase{TClose::FileExit, "FileExit"}),
                         [](const auto& info) { return std::string(info.param.name); });

using TextClosedYes = TextClosed;

// Yes at the close question writes the text being typed.
TEST_P(TextClosedYes, YesWritesTheTextBeingTyped) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    ASSERT_NO_FATAL_FAILURE(WriteHi(TText::Typed));
    const auto windows = Form().MdiArea()->subWindowList().size();
    Messages().answers.assign(Messages().requests.size(), 0);
    Messages().answers.push_back(platform::mrYes);
    ASSERT_NO_FATAL_FAILURE(Close(GetParam().close));
    ASSERT_TRUE(WaitUntil([&] { return Form().MdiArea()->subWindowList().size() < windows; }, "the window closed"));
    EXPECT_TRUE(FileHoldsTheText(path));
}

INSTANTIATE_TEST_SUITE_P(ByEveryClose, TextClosedYes,
                         ::testing::Values(TCloseCase{TClose::CtrlF4, "CtrlF4"}, TCloseCase{TClose::FileClose, "FileClose"},
                                           TCloseCase{TClose::CloseButton, "CloseButton"},
                                           TCloseCase{TClose::TabClose, "TabClose"}),
                         [](const auto& info) { return std::string(info.param.name); });

class VectorTextWhileSaving : public e2e::TCanvasCase {};

TEST_F(VectorTextWhileSaving, ATextBeingTypedStaysAfterTheSaveAndTheToolsEnd) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    ASSERT_NE(StartNewText(), nullptr);
    ClickAt(40, 80);
    TypeText(QStringLiteral("Hi"));
    TMainImageForm* w = ActiveDesign();
    ASSERT_EQ(w->NVector->ObjectList.size(), 1u) << "no text box was typed";
    Key(Qt::Key_S, Qt::ControlModifier);
    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    EXPECT_FALSE(w->IsModified() || w->windowTitle().endsWith(QLatin1Char('*'))) << qPrintable(w->windowTitle());
    ASSERT_EQ(w->NVector->ObjectList.size(), 1u) << "leaving the tool took the text out of the design";
    const TVecDataList saved = ReadSavedObjects(path);
    ASSERT_EQ(saved.size(), 1u) << "the file holds no text";
    EXPECT_EQ(BoxCharacters(*saved.front()), QStringLiteral("Hi"));
}

TEST_F(VectorTextWhileSaving, AFloatingPasteIsPutDownWhereShownBySave) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbRect");
    ClickAt(100, 100);
    ClickAt(140, 130);
    ClickChild(form, "sbObjectEdit");
    ClickAt(100, 115);
    TMainImageForm* w = ActiveDesign();
    ASSERT_EQ(w->NVector->ObjectList.size(), 1u);
    Menu({"Edit", "Copy"});
    Menu({"Edit", "Paste"});
    ASSERT_TRUE(w->NVector->MergeActive) << "the paste does not float";
    Move(200, 180);
    Move(220, 190);
    const TVecRect shownAt = {w->NVector->ObjectList.back()->Bounds.left + w->NVector->MergeOffsetX,
                              w->NVector->ObjectList.back()->Bounds.top + w->NVector->MergeOffsetY, 0, 0};
    Key(Qt::Key_S, Qt::ControlModifier);
    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    EXPECT_FALSE(w->IsModified() || w->windowTitle().endsWith(QLatin1Char('*'))) << qPrintable(w->windowTitle());
    ASSERT_EQ(w->NVector->ObjectList.size(), 2u) << "leaving the tool took the saved paste out of the design";
    const TVecDataList saved = ReadSavedObjects(Scratch("work/pattern.tfc"));
    ASSERT_EQ(saved.size(), 2u) << "the file does not hold the paste";
    EXPECT_EQ(saved.back()->Bounds.left, shownAt.left) << "the paste was saved away from where it was shown";
    EXPECT_EQ(saved.back()->Bounds.top, shownAt.top) << "the paste was saved away from where it was shown";
    EXPECT_EQ(w->NVector->ObjectList.back()->Bounds, saved.back()->Bounds) << "the design and its file disagree";
}

} // namespace
