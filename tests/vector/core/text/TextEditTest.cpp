// The text editor of the vector engine on a window's layer: new boxes and
// typing, caret keys, deleting and joining lines, mouse selections, the
// attributes of a selection, the text clipboard, missing faces and text
// along a path.
#include "platform/MessagePresenter.h"
#include "vector/core/edit/FakeLayerHost.h"
#include "vector/core/edit/VecListEdit.h"
#include "vector/core/geometry/TextFixtures.h"
#include "vector/core/render/VecFontList.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>

#include <cmath>

namespace {

constexpr std::int32_t kWindow = 7;

QString TextOf(const TVecData& t) {
    QString s;
    for (const auto& line : t.Lines->LineList)
        for (const auto& w : line->Items) s += CharacterText(*w);
    return s;
}

} // namespace

class TextEditing : public ::testing::Test {
protected:
    TextEditing() : window(kWindow), layer(window) {
        engine.SetNVector(&layer);
        engine.RepaintRequest = [this](const TVecRect*) { ++repaints; };
    }
    TVecData& Text(std::size_t i = 0) { return *layer.ObjectList.at(i); }
    // A straight box of hand-made characters, being edited with the caret at `caret`.
    TVecData& Edit(const std::u16string& text, int caret) {
        auto box = texttest::Box(text);
        box->WindowNumber = kWindow;
        layer.ObjectList.push_back(std::move(box));
        engine.TextEditor.EditTextIndex = std::int32_t(layer.ObjectList.size()) - 1;
        engine.TextEditor.TextEditing = true;
        engine.TextEditor.UpdateCaretScreenPos(caret);
        return *layer.ObjectList.back();
    }
    void Type(const std::u16string& s) {
        for (char16_t c : s) engine.TextEditor.TypeCharacter(c);
    }

    TFakeLayerHost window;
    TNVector layer;
    TVecDraw engine;
    int repaints = 0;
};

namespace {

class TAnswers : public platform::TMessagePresenter {
public:
    explicit TAnswers(int answer) : answer_(answer) {}
    int Present(const platform::TMessageRequest& request) override {
        ++asked;
        lastText = request.text;
        return answer_;
    }
    int asked = 0;
    QString lastText;

private:
    int answer_;
};

} // namespace

TEST_F(TextEditing, TheFirstKeyBringsANewBoxIntoTheListAsOneStep) {
    engine.TextEditor.AddTextBox(20, 60);
    EXPECT_TRUE(layer.ObjectList.empty());
    ASSERT_TRUE(engine.TextEditor.PendingTextBox);
    EXPECT_EQ(engine.TextEditor.EditTextIndex, 0);
    Type(u"ab\rc");
    ASSERT_EQ(layer.ObjectList.size(), 1u);
    EXPECT_FALSE(engine.TextEditor.PendingTextBox);
    ASSERT_EQ(window.Undo.StepCount(), 1);
    EXPECT_EQ(window.Undo.Step(0)->UndoList[0]->Data.Kind, vuTextCreate);
    TVecData& t = Text();
    EXPECT_EQ(t.Kind, 5);
    EXPECT_EQ(TextOf(t), QString::fromUtf16(u"ab\rc"));
    EXPECT_EQ(t.Count, 4);
    ASSERT_EQ(t.Lines->GetLineCount(), 2);
    // Each record measured in its font: advance 4/5 of the width.
    const TWordData& c = *t.Lines->GetWordAt(3);
    const QFontMetricsF metrics(FontOfRecord(c.Font).font);
    EXPECT_EQ(c.Width, int(std::ceil(metrics.horizontalAdvance(QStringLiteral("c")))));
    EXPECT_EQ(c.Advance, c.Width * 4 / 5);
    EXPECT_EQ(t.Lines->GetLine(0)->Height, c.HeightPx);
    // The caret after the "c" of line 1.
    EXPECT_EQ(engine.TextEditor.CaretPos, 4);
    EXPECT_EQ(engine.TextEditor.CaretLine, 1);
    EXPECT_DOUBLE_EQ(engine.TextEditor.CaretX, 20 + c.Advance * 1.0);
    EXPECT_DOUBLE_EQ(engine.TextEditor.CaretY, 60 + t.Lines->GetLine(1)->Height * 0.8);
    EXPECT_GT(repaints, 0);
    // A click on empty canvas leaves the typed box and starts another.
    engine.TextEditor.AddTextBox(300, 300);
    EXPECT_EQ(engine.TextEditor.EditTextIndex, 1);
    EXPECT_EQ(layer.ObjectList.size(), 1u);
}

// Typing into a text already in the list changes it: a run of typing (up
// to the next mouse up) is one step, undone and redone whole, and the
// letters typed over a selection go in the step of its deletion.
TEST_F(TextEditing, TypingIntoAListedTextIsOneStepPerRun) {
    Edit(u"ab", 2);
    Type(u"cd");
    ASSERT_EQ(window.Undo.StepCount(), 1);
    EXPECT_EQ(window.Undo.Step(0)->UndoList[0]->Data.Kind, vuTextModify);
    engine.TextEditor.ResetCaretColor(0, 0);  // a mouse up ends the run
    Type(u"e");
    EXPECT_EQ(window.Undo.StepCount(), 2);
    engine.UndoRead();
    EXPECT_EQ(TextOf(Text()), QStringLiteral("abcd"));
    engine.UndoRead();
    EXPECT_EQ(TextOf(Text()), QStringLiteral("ab"));
    engine.RedoRead();
    EXPECT_EQ(TextOf(Text()), QStringLiteral("abcd"));

    engine.TextEditor.AddTextBox(21, 45);
    engine.TextEditor.UpdateTextSelection(41, 45);  // "bc"
    engine.TextEditor.ResetCaretColor(41, 45);
    const int before = window.Undo.Position();
    Type(u"XY");
    EXPECT_EQ(TextOf(Text()), QStringLiteral("aXYd"));
    EXPECT_EQ(window.Undo.Position(), before + 1);
    engine.UndoRead();
    EXPECT_EQ(TextOf(Text()), QStringLiteral("abcd"));
}

// A run of typing goes on only in the step that holds its text: a step of
// another change, or another text entered, ends it, so the next letter
// takes a step of its own and Ctrl+Z takes back that text as it was.
TEST_F(TextEditing, AnotherStepOrAnotherTextEndsTheTypingRun) {
    layer.ObjectList.push_back(texttest::Line(0, 100, 200, 100));
    layer.ObjectList.push_back(texttest::Box(u"xy"));
    for (const auto& o : layer.ObjectList) o->WindowNumber = kWindow;
    TVecData &line = Text(0), &other = Text(1);
    TVecData& text = Edit(u"ab", 2);
    Type(u"c");
    engine.UndoSave(vuModify, 0, true, 0);  // the path changed by another command
    line.Points[3].x = 150;
    Type(u"d");
    EXPECT_EQ(window.Undo.StepCount(), 3);
    engine.TextEditor.SetTextSelected(other);
    Type(u"z");
    EXPECT_EQ(window.Undo.StepCount(), 4);
    EXPECT_EQ(TextOf(other), QStringLiteral("z"));

    const struct {
        const char* text;
        const char* other;
        double lineEnd;
    } undone[] = {{"abcd", "xy", 150}, {"abc", "xy", 150}, {"abc", "xy", 200}, {"ab", "xy", 200}};
    for (const auto& want : undone) {
        engine.UndoRead();
        EXPECT_EQ(TextOf(text), QString::fromUtf8(want.text));
        EXPECT_EQ(TextOf(other), QString::fromUtf8(want.other));
        EXPECT_EQ(Text(0).Points[3].x, want.lineEnd);
    }
}

// A paste that adds no character changes nothing and takes no step: an
// empty string, or line ends into a text on a path (one line).
TEST_F(TextEditing, APasteThatAddsNothingTakesNoStep) {
    Edit(u"ab", 2);
    engine.TextEditor.PasteTextString(QString());
    EXPECT_EQ(window.Undo.StepCount(), 0);
    layer.ObjectList.push_back(texttest::Line(0, 100, 200, 100));
    layer.ObjectList.back()->WindowNumber = kWindow;
    engine.TextEditor.MakeCurveTextFromObject(*layer.ObjectList.back());
    engine.TextEditor.ResetCaretColor(0, 0);
    const int made = window.Undo.StepCount();
    engine.TextEditor.PasteTextString(QStringLiteral("\r\n"));
    EXPECT_EQ(window.Undo.StepCount(), made);
    engine.TextEditor.PasteTextString(QStringLiteral("\r\nz"));
    EXPECT_EQ(window.Undo.StepCount(), made + 1);
}

// A pasted character that no saved design or SVG export can carry is not
// taken, in a box and along a path; one made only of them adds nothing.
TEST_F(TextEditing, APasteTakesOnlyCharactersXmlCarries) {
    TVecData& box = Edit(u"ab", 2);
    engine.TextEditor.PasteTextString(QString::fromStdU16String(std::u16string{u'x', 0, 1, 0xD800, u'y'}));
    EXPECT_EQ(TextOf(box), QStringLiteral("abxy"));
    const int steps = window.Undo.StepCount();
    engine.TextEditor.PasteTextString(QString::fromStdU16String(std::u16string{0, 0xFFFF}));
    EXPECT_EQ(window.Undo.StepCount(), steps);
    layer.ObjectList.push_back(texttest::Line(0, 100, 200, 100));
    layer.ObjectList.back()->WindowNumber = kWindow;
    engine.TextEditor.MakeCurveTextFromObject(*layer.ObjectList.back());
    engine.TextEditor.ResetCaretColor(0, 0);
    engine.TextEditor.PasteTextString(QString::fromStdU16String(std::u16string{0, u'z'}));
    EXPECT_EQ(TextOf(*layer.ObjectList.back()), QStringLiteral("z"));
}

TEST_F(TextEditing, CaretKeysWalkCharactersAndLines) {
    Edit(u"ab\rcde\rf", 4);  // caret before the "d"
    struct Step {
        std::uint16_t key;
        int pos, line;
        double x;
    };
    const Step steps[] = {
        {0x24, 3, 1, 10},  // Home: start of line 1
        {0x25, 2, 0, 30},  // Left across the break: end of line 0, before the break
        {0x25, 1, 0, 20},
        {0x28, 4, 1, 20},  // Down keeps the column
        {0x23, 6, 1, 40},  // End: before the break of line 1
        {0x28, 8, 2, 20},  // Down onto the last line: its end is a candidate
        {0x27, 8, 2, 20},  // Right at the end stays
        {0x26, 4, 1, 20},  // Up to the nearest column
        {0x27, 5, 1, 30},
        {0x27, 6, 1, 40},
        {0x27, 7, 2, 10},  // Right across the break
    };
    for (const Step& s : steps) {
        engine.TextEditor.KeyDownInTextBox(s.key);
        EXPECT_EQ(engine.TextEditor.CaretPos, s.pos) << std::hex << s.key;
        EXPECT_EQ(engine.TextEditor.CaretLine, s.line) << std::hex << s.key;
        EXPECT_DOUBLE_EQ(engine.TextEditor.CaretX, s.x) << std::hex << s.key;
        EXPECT_EQ(engine.TextEditor.SelStart, engine.TextEditor.CaretPos);  // the anchor follows the caret
    }
    EXPECT_EQ(window.Undo.StepCount(), 0);  // moving takes no step
}

TEST_F(TextEditing, ShiftKeysExtendTheSelectionFromTheAnchor) {
    TVecData& t = Edit(u"abc\rde", 1);
    engine.Transform.ShiftDown = true;
    engine.TextEditor.KeyDownInTextBox(0x27);
    engine.Transform.ShiftDown = true;
    engine.TextEditor.KeyDownInTextBox(0x27);  // to before the break: the break comes along
    EXPECT_EQ(engine.TextEditor.SelStart, 1);
    EXPECT_EQ(engine.TextEditor.SelEnd, 4);
    EXPECT_EQ(engine.TextEditor.SelCount, 3);
    EXPECT_TRUE(engine.TextEditor.HasSelection);
    EXPECT_FALSE(engine.Transform.ShiftDown);
    EXPECT_FALSE(t.Lines->GetWordAt(0)->Selected);
    EXPECT_TRUE(t.Lines->GetWordAt(3)->Selected);
}

TEST_F(TextEditing, DeletingJoinsLinesAndEachDeleteIsAStep) {
    TVecData& t = Edit(u"ab\rcd", 3);
    t.Lines->GetLine(1)->Height = 35;
    engine.TextEditor.TypeCharacter(8);  // Backspace at the start of line 1 takes the break
    EXPECT_EQ(TextOf(t), QString::fromUtf16(u"abcd"));
    ASSERT_EQ(t.Lines->GetLineCount(), 1);
    EXPECT_EQ(t.Lines->GetLine(0)->Items.size(), 4u);
    EXPECT_EQ(engine.TextEditor.CaretPos, 2);
    EXPECT_EQ(t.Count, 4);
    engine.TextEditor.KeyDownInTextBox(0x2E);  // Delete the "c"
    EXPECT_EQ(TextOf(t), QString::fromUtf16(u"abd"));
    EXPECT_EQ(window.Undo.StepCount(), 2);
    engine.TextEditor.KeyDownInTextBox(0x23);
    engine.TextEditor.KeyDownInTextBox(0x2E);  // at the end: nothing to delete, no step
    EXPECT_EQ(TextOf(t), QString::fromUtf16(u"abd"));
    EXPECT_EQ(window.Undo.StepCount(), 2);
    engine.UndoRead();
    engine.UndoRead();
    EXPECT_EQ(TextOf(Text()), QString::fromUtf16(u"ab\rcd"));
    // Backspace at the very start and in an empty text does nothing.
    TVecData& empty = Edit(u"", 0);
    engine.TextEditor.TypeCharacter(8);
    EXPECT_EQ(empty.Count, 0);
}

TEST_F(TextEditing, TheMouseEntersABoxAndDragsASelection) {
    Edit(u"abc\rde", 0);
    layer.ObjectList.push_back(texttest::Box(u"zzzz"));  // overlapping, later in the list
    layer.ObjectList.back()->WindowNumber = kWindow;
    EXPECT_EQ(engine.TextEditor.FindTextBoxAt(12, 45), 0);
    EXPECT_TRUE(engine.TextEditor.SetTextCursor(12, 45));
    EXPECT_FALSE(engine.TextEditor.SetTextCursor(500, 45));
    engine.TextEditor.AddTextBox(21, 45);  // enters the first box before the "b"
    EXPECT_EQ(engine.TextEditor.EditTextIndex, 0);
    EXPECT_EQ(engine.TextEditor.SelStart, 1);
    EXPECT_TRUE(engine.TextEditor.KeySelecting);
    engine.TextEditor.UpdateTextSelection(39, 45);  // to before the break: the break too
    EXPECT_EQ(engine.TextEditor.SelEnd, 4);
    EXPECT_EQ(engine.TextEditor.SelCount, 3);
    engine.TextEditor.UpdateTextSelection(21, 45);  // back onto the anchor: the flags stay
    EXPECT_EQ(engine.TextEditor.SelCount, 0);
    EXPECT_TRUE(Text().Lines->GetWordAt(2)->Selected);
    engine.Transform.ShiftDown = true;
    engine.TextEditor.UpdateTextSelection(60, 60);  // with Shift the caret stays
    EXPECT_EQ(engine.TextEditor.CaretPos, 1);
    engine.Transform.ShiftDown = false;
    engine.TextEditor.ResetCaretColor(21, 45);
    EXPECT_FALSE(engine.TextEditor.HasSelection);
    EXPECT_FALSE(engine.TextEditor.KeySelecting);
    EXPECT_TRUE(engine.TextEditor.TextEditing);
}

TEST_F(TextEditing, AttributesChangeTheSelectionRangeInOneStepPerRun) {
    TVecData& t = Edit(u"abcd", 1);
    engine.TextEditor.AddTextBox(21, 45);
    engine.TextEditor.UpdateTextSelection(41, 45);  // "bc"
    engine.TextEditor.ResetCaretColor(41, 45);
    ASSERT_EQ(engine.TextEditor.SelCount, 2);
    engine.TextEditor.ChangeSizeSeletedWordData(-40);
    engine.TextEditor.ChangeWGapSeletedWordData(150);
    // Each character keeps its own underline and strike-out.
    t.Lines->GetWordAt(1)->Font.lfUnderline = 1;
    t.Lines->GetWordAt(2)->Font.lfStrikeOut = 1;
    engine.TextEditor.ChangeStyleSeletedWordData(true, true);
    EXPECT_EQ(window.Undo.StepCount(), 1);
    EXPECT_EQ(t.Lines->GetWordAt(1)->Font.lfUnderline, 1);
    EXPECT_EQ(t.Lines->GetWordAt(1)->Font.lfStrikeOut, 0);
    EXPECT_EQ(t.Lines->GetWordAt(2)->Font.lfUnderline, 0);
    EXPECT_EQ(t.Lines->GetWordAt(2)->Font.lfStrikeOut, 1);
    const int heights[] = {-20, -40, -40, -20};
    for (int i = 0; i < 4; ++i) {
        const TWordData& w = *t.Lines->GetWordAt(i);
        EXPECT_EQ(w.Font.lfHeight, heights[i]) << i;
        const bool changed = heights[i] == -40;
        EXPECT_FLOAT_EQ(w.CharGap, changed ? 1.5f : 1.0f) << i;
        EXPECT_EQ(w.Font.lfWeight, changed ? 700 : 400) << i;
        EXPECT_EQ(w.Font.lfItalic, changed ? 1 : 0) << i;
    }
    // Measured again: the larger characters make the line higher.
    EXPECT_EQ(t.Lines->GetLine(0)->Height, t.Lines->GetWordAt(1)->HeightPx);
    EXPECT_GT(t.Lines->GetWordAt(1)->HeightPx, 30);
    engine.TextEditor.ChangeFontSeletedWordData(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(QString::fromUtf16(t.Lines->GetWordAt(2)->Font.lfFaceName), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(QString::fromUtf16(t.Lines->GetWordAt(3)->Font.lfFaceName), QStringLiteral("DejaVu Sans"));
    engine.UndoRead();
    EXPECT_EQ(Text().Lines->GetWordAt(1)->Font.lfHeight, -20);
}

TEST_F(TextEditing, TheClipboardCarriesUtf8TextAndOurOwnCharactersWithTheirAttributes) {
    TVecData& t = Edit(u"abc", 0);
    t.Lines->GetWordAt(1)->Color = 0x0000FF;
    t.Lines->GetWordAt(1)->Font.lfHeight = -33;
    engine.TextEditor.AddTextBox(21, 45);
    engine.TextEditor.UpdateTextSelection(31, 45);  // "b"
    engine.TextEditor.ResetCaretColor(31, 45);
    engine.TextEditor.CopySelectedWordData();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->data(QStringLiteral("text/plain")), QByteArray("b"));
    engine.TextEditor.KeyDownInTextBox(0x23);
    engine.TextEditor.PasteFromClipboard();  // our own copy: colour and size come along
    EXPECT_EQ(TextOf(Text()), QStringLiteral("abcb"));
    EXPECT_EQ(Text().Lines->GetWordAt(3)->Color, 0x0000FFu);
    EXPECT_EQ(Text().Lines->GetWordAt(3)->Font.lfHeight, -33);
    // Text from elsewhere takes the current text settings; CR LF, LF and a
    // character beyond the first plane keep what they are.
    auto other = new QMimeData;
    other->setText(QString::fromUtf8("x\r\ny\n\xF0\x9F\x98\x80"));
    QGuiApplication::clipboard()->setMimeData(other);
    engine.TextEditor.PasteFromClipboard();
    TVecData& after = Text();
    EXPECT_EQ(TextOf(after), QString::fromUtf8("abcbx\ry\r\xF0\x9F\x98\x80"));
    EXPECT_EQ(after.Lines->GetLineCount(), 3);
    const TWordData& face = *after.Lines->GetWordAt(after.Count - 1);
    EXPECT_EQ(face.CharLength, 2);
    EXPECT_EQ(face.Color, engine.TextEditor.TextStyle.Color);
    EXPECT_EQ(engine.TextEditor.CaretPos, after.Count);
}

TEST_F(TextEditing, AMissingFaceIsAskedAboutOnceAndTheCharactersStay) {
    for (int i = 0; i < 2; ++i) {
        auto box = texttest::Box(u"ab");
        for (const auto& w : box->Lines->LineList[0]->Items) std::fill(std::begin(w->Font.lfFaceName), std::end(w->Font.lfFaceName), u'Q');
        for (const auto& w : box->Lines->LineList[0]->Items) w->Font.lfFaceName[31] = 0;
        box->WindowNumber = kWindow;
        layer.ObjectList.push_back(std::move(box));
    }
    {
        TAnswers no(platform::mrNo);
        platform::TScopedPresenter scoped(&no);
        EXPECT_FALSE(engine.TextEditor.FontCheckAndChange(false));
        EXPECT_EQ(no.asked, 1);
    }
    TAnswers yes(platform::mrYes);
    platform::TScopedPresenter scoped(&yes);
    EXPECT_TRUE(engine.TextEditor.FontCheckAndChange(false));
    EXPECT_EQ(yes.asked, 1);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(TextOf(Text(i)), QStringLiteral("ab"));
        const TWordData& w = *Text(i).Lines->GetWordAt(0);
        EXPECT_TRUE(w.FontMissing);
        EXPECT_EQ(QString::fromUtf16(w.Font.lfFaceName), engine.TextEditor.ReplaceFontName);
    }
    EXPECT_TRUE(layer.FontKept);
    // Saving asks again about the characters still drawn in the replacement:
    // No keeps them flagged, Yes stores the replacement face plainly.
    {
        TAnswers keep(platform::mrNo);
        platform::TScopedPresenter saving(&keep);
        EXPECT_TRUE(engine.TextEditor.FontCheckAndChange(true));
        EXPECT_EQ(keep.asked, 1);
        EXPECT_TRUE(Text(1).Lines->GetWordAt(1)->FontMissing);
    }
    {
        TAnswers store(platform::mrYes);
        platform::TScopedPresenter saving(&store);
        EXPECT_TRUE(engine.TextEditor.FontCheckAndChange(true));
        EXPECT_FALSE(Text(1).Lines->GetWordAt(1)->FontMissing);
        EXPECT_EQ(QString::fromUtf16(Text(1).Lines->GetWordAt(1)->Font.lfFaceName), engine.TextEditor.ReplaceFontName);
    }
    // Installed faces are not asked about.
    TAnswers again(platform::mrYes);
    platform::TScopedPresenter second(&again);
    auto fine = texttest::Box(u"ok");
    layer.ObjectList.clear();
    layer.ObjectList.push_back(std::move(fine));
    EXPECT_TRUE(engine.TextEditor.FontCheckAndChange(true));
    EXPECT_EQ(again.asked, 0);
}

TEST_F(TextEditing, ACurveTextTakesACopyOfThePathAndLiesAlongIt) {
    layer.ObjectList.push_back(texttest::Line(0, 100, 200, 100));
    layer.ObjectList.back()->WindowNumber = kWindow;
    layer.ObjectList.back()->Selected = true;
    TVecData* path = engine.TextEditor.GetSelectedCurvedData();
    ASSERT_EQ(path, layer.ObjectList[0].get());
    EXPECT_EQ(engine.TextEditor.GetLastCurvedData(), path);
    engine.TextEditor.MakeCurveTextFromObject(*path);
    ASSERT_EQ(layer.ObjectList.size(), 2u);
    TVecData& copy = Text(0);
    TVecData& text = Text(1);
    EXPECT_EQ(text.Lines->Path, &copy);
    EXPECT_EQ(copy.TextLink, &text);
    EXPECT_EQ(engine.TextEditor.EditTextIndex, 1);
    EXPECT_EQ(engine.TextEditor.GetSelectedCurvedData(), nullptr);  // the text's copy is not selected
    Type(u"ab\rc");
    EXPECT_EQ(TextOf(text), QStringLiteral("abc"));  // one line on a path
    const TWordData& a = *text.Lines->GetWordAt(0);
    const TWordData& b = *text.Lines->GetWordAt(1);
    EXPECT_TRUE(a.OnPath && b.OnPath);
    EXPECT_NEAR(a.Place[0], CharAdvance(a) / 2, 0.5);
    EXPECT_NEAR(b.Place[0], CharAdvance(a) + CharAdvance(b) / 2, 0.5);
    EXPECT_NEAR(b.Place[1], 100.0, 1e-6);
    copy.Selected = true;
    EXPECT_EQ(engine.TextEditor.GetSelectedTextData(), &text);
    engine.TextEditor.SetTextSelected(text);
    EXPECT_EQ(engine.TextEditor.SelEnd, 3);
    // One undo step takes the text away and gives the path back.
    engine.UndoRead();
    ASSERT_EQ(layer.ObjectList.size(), 1u);
    EXPECT_EQ(Text().Kind, 1);
    EXPECT_EQ(Text().TextLink, nullptr);
}

// Burnt into the design, a text on a path leaves with its path; the undo
// puts it back on the list's path (not a copy of its own), so that the next
// undo, of the text's making, takes both away and gives the path back. The
// path stands behind its text or, brought forward, in front of it.
TEST_F(TextEditing, ABurntCurveTextComesBackOnItsPathSoItsMakingIsTakenBackWhole) {
    for (const bool pathInFront : {false, true}) {
        SCOPED_TRACE(pathInFront ? "path in front" : "path behind");
        layer.ObjectList.clear();
        for (int y : {40, 100}) {
            layer.ObjectList.push_back(texttest::Line(0, y, 200, y));
            layer.ObjectList.back()->WindowNumber = kWindow;
        }
        engine.TextEditor.MakeCurveTextFromObject(*layer.ObjectList.back());
        Type(u"ab");
        engine.TextEditor.TextEditing = false;
        if (pathInFront) {  // brought forward as the arrange command does it, a step of its own
            engine.UndoSave(vuOrderForward, 1, true, 2);
            MoveEntry(layer.ObjectList, 1, 2);
        }
        const std::size_t text = pathInFront ? 1 : 2, path = pathInFront ? 2 : 1;
        engine.ConvertLayerToBitmap(nullptr, 0, 0, true, true);
        EXPECT_TRUE(layer.ObjectList.empty());
        for (int pass = 0; pass < 2; ++pass) {
            engine.UndoRead();
            ASSERT_EQ(layer.ObjectList.size(), 3u);
            EXPECT_EQ(Text(text).Lines->Path, &Text(path));
            EXPECT_EQ(Text(path).TextLink, &Text(text));
            EXPECT_EQ(TextOf(Text(text)), QStringLiteral("ab"));
            if (pass == 0) engine.RedoRead();
        }
        if (pathInFront) engine.UndoRead();
        engine.UndoRead();
        ASSERT_EQ(layer.ObjectList.size(), 2u);
        EXPECT_EQ(Text(1).Kind, 1);
        EXPECT_EQ(Text(1).TextLink, nullptr);
        EXPECT_EQ(Text(1).Points.front().y, 100.0);
    }
}

TEST(VectorFontList, OnlyScalableFamiliesAndTheKoreanNamesOfTheSystemFonts) {
    TGetVectorFontName fonts;
    fonts.SetInstalledFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Courier"), QStringLiteral("Gulim")});
    for (const char* name : {"DejaVu Sans", "Courier", "@DejaVu Sans", "Bitmap Only", "굴림", "DejaVu Sans"})
        fonts.AddVectorFont(QString::fromUtf8(name));
    EXPECT_EQ(fonts.FontList(), (QStringList{QStringLiteral("DejaVu Sans"), QString::fromUtf8("굴림")}));
    EXPECT_EQ(LocalizeFontName(QStringLiteral("Batang"), QLocale::English), QStringLiteral("Batang"));
    EXPECT_EQ(LocalizeFontName(QStringLiteral("Batang"), QLocale::Korean), QString::fromUtf8("바탕"));
    EXPECT_EQ(LocalizeFontName(QStringLiteral("Arial"), QLocale::Korean), QStringLiteral("Arial"));
    // The system's own list holds the general font, which new text uses.
    TGetVectorFontName system;
    SearchVectorFont(system);
    EXPECT_FALSE(system.ListFailed());
    EXPECT_TRUE(system.Contains(ReplacementFontName()));
}

// A system without scalable fonts: texts use the general font, and the user
// is told so once, when the engine takes its font list.
TEST_F(TextEditing, AFontListWithoutScalableFontsIsToldToTheUserOnce) {
    platform::TRecordingPresenter messages;
    platform::TScopedPresenter scoped{&messages};
    engine.Texts.LoadSection(qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + QStringLiteral("/data"),
                             QStringLiteral("English"), QStringLiteral("VecDraw"));
    struct TCase {
        QStringList system;
        bool told;
    } cases[] = {{{}, true}, {{QStringLiteral("No Such Family")}, true}, {QFontDatabase::families(), false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(qPrintable(c.system.join(u',')));
        messages.requests.clear();
        auto fonts = std::make_unique<TGetVectorFontName>(c.system);
        SearchVectorFont(*fonts);
        engine.TextEditor.UseVectorFonts(std::move(fonts));
        ASSERT_EQ(messages.requests.size(), c.told ? 1u : 0u);
        EXPECT_TRUE(engine.TextEditor.VectorFonts().Contains(ReplacementFontName()));
        EXPECT_EQ(messages.requests.size(), c.told ? 1u : 0u) << "told once";
        if (c.told) {
            EXPECT_EQ(engine.TextEditor.VectorFonts().FontList(), QStringList{ReplacementFontName()});
            EXPECT_TRUE(messages.requests[0].text.startsWith(QStringLiteral("No scalable font"))) << qPrintable(messages.requests[0].text);
        }
    }
}
