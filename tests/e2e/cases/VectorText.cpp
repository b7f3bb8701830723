// Vector text in the running program: the Text tool opens a box where the
// design is clicked, typed and composed characters enter it, a drag selects
// them (Ctrl+A all of them, not the design) and the size box makes them
// larger (a text with nothing selected, all of it); a line carries a text
// along it.
// The saved design keeps both texts, their characters, sizes and places in
// its vector block, and rasterised they are pixels of the design.
#include "CanvasCase.h"
#include "VectorDesign.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"
#include "vector/core/geometry/ObjectTests.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/objects/VecObjects.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QToolButton>

namespace {

using e2edesign::PatternColour;
using e2edesign::TFixture;

class VectorText : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    // An input method's event at the canvas, which has the composition.
    void Compose(const QString& preEdit, const QString& commit) {
        QInputMethodEvent event(preEdit, {});
        if (!commit.isEmpty()) event.setCommitString(commit);
        QApplication::sendEvent(Canvas(), &event);
    }
    // The Text tool from its key, a new box opened by a click at (x, y) and
    // `text` typed into it: the box in the layer.
    const TVecData* TypeIntoANewBox(int x, int y, const QString& text) {
        if (!StartNewText()) return nullptr;
        ClickAt(x, y);
        TypeText(text);
        return Objects().size() == 1 ? Objects()[0].get() : nullptr;
    }
    static QString TextOf(const TVecData& t) {
        QString s;
        for (const auto& line : t.Lines->LineList)
            for (const auto& w : line->Items) s += CharacterText(*w);
        return s;
    }
};

// The spin buttons beside the size and gap boxes: each click moves the value
// by one as the box's "Other" entry, and the selected characters follow.
TEST_F(VectorText, SpinButtonsStepTheSizeAndGapsOfTheSelectedCharacters) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbNewTextEdit");
    ASSERT_NE(WaitForShown("NewTextPanel"), nullptr);
    ClickAt(40, 80);
    TypeText(QStringLiteral("Hem"));
    ASSERT_EQ(Objects().size(), 1u);
    Drag({40, 75}, {200, 75});
    ClickChild(form, "SizeRxSpinBtnTop");
    ClickChild(form, "SizeRxSpinBtnTop");
    ClickChild(form, "WidthGapRxSpinBtnBottom");
    ClickChild(form, "HeightGapRxSpinBtnTop");
    auto* size = qobject_cast<QComboBox*>(Child(form, "FontSizeComboBox"));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->currentIndex(), 0);
    EXPECT_EQ(size->currentText(), QStringLiteral("14 pt"));
    Shot(form, "vector-text-spin");
    const TVecData& box = *Objects()[0];
    for (const auto& w : box.Lines->LineList[0]->Items) {
        EXPECT_EQ(w->Font.lfHeight, 14);
        EXPECT_NEAR(w->CharGap, 0.99, 1e-6);
        EXPECT_NEAR(w->LineGap, 1.01, 1e-6);
    }
}

// The style box makes the selected characters bold or italic; the underline
// and strike-out each character has (a text read from a file) stay its own.
TEST_F(VectorText, AStyleChoiceLeavesEachSelectedCharactersUnderlineAsItWas) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbNewTextEdit");
    ASSERT_NE(WaitForShown("NewTextPanel"), nullptr);
    ClickAt(40, 80);
    TypeText(QStringLiteral("Hem"));
    ASSERT_EQ(Objects().size(), 1u);
    const TVecData& box = *Objects()[0];
    box.Lines->GetWordAt(0)->Font.lfUnderline = 1;
    box.Lines->GetWordAt(1)->Font.lfStrikeOut = 1;
    Drag({40, 75}, {200, 75});
    auto* style = qobject_cast<QComboBox*>(Child(form, "FontStyleBox"));
    ASSERT_NE(style, nullptr);
    style->setCurrentIndex(2);
    emit style->activated(2);
    const int underline[] = {1, 0, 0}, strikeOut[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        const TWordData& w = *box.Lines->GetWordAt(i);
        EXPECT_EQ(w.Font.lfWeight, 700) << i;
        EXPECT_EQ(w.Font.lfUnderline, underline[i]) << i;
        EXPECT_EQ(w.Font.lfStrikeOut, strikeOut[i]) << i;
    }
}

// The size and gap boxes: a typed number with Enter becomes the box's
// "Other" row; a text without a leading digit puts back the row the box had
// when its editing began; choosing "Other" without a value or the separator
// takes the first real row. The style box's rows are regular, italic, bold
// and bold italic, as typed characters take them.
TEST_F(VectorText, TheTextBoxesTakeTypedValuesAndSkipRowsWithoutOne) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbNewTextEdit");
    ASSERT_NE(WaitForShown("NewTextPanel"), nullptr);
    struct TBoxCase {
        const char* box;
        const char* typed;
        const char* other;  // item 0 after the typed value
        int firstReal;      // the row "Other" without a value stands for
    };
    for (const TBoxCase c : {TBoxCase{"FontSizeComboBox", "14", "14 pt", 2}, TBoxCase{"WidthGapComboBox", "130", "130 %", 6},
                             TBoxCase{"HeightGapComboBox", "90 %", "90 %", 6}}) {
        SCOPED_TRACE(c.box);
        auto* box = qobject_cast<QComboBox*>(Child(form, c.box));
        ASSERT_NE(box, nullptr);
        // The separator and an empty "Other" are no values.
        for (const int row : {1, 0}) {
            box->setCurrentIndex(row);
            emit box->activated(row);
            EXPECT_EQ(box->currentIndex(), c.firstReal) << "row " << row;
        }
        Click(box);
        KeyTo(box, Qt::Key_A, Qt::ControlModifier);
        Type(box, c.typed);
        KeyTo(box, Qt::Key_Return);
        EXPECT_EQ(box->itemText(0), QString::fromLatin1(c.other));
        EXPECT_EQ(box->currentIndex(), 0);
        // Text that is no number: back to the row the box had when the editing began.
        box->setCurrentIndex(c.firstReal + 1);
        emit box->activated(c.firstReal + 1);
        Click(box);
        KeyTo(box, Qt::Key_A, Qt::ControlModifier);
        Type(box, "x");
        KeyTo(box, Qt::Key_Return);
        EXPECT_EQ(box->currentIndex(), c.firstReal + 1);
    }
    auto* style = qobject_cast<QComboBox*>(Child(form, "FontStyleBox"));
    ASSERT_NE(style, nullptr);
    ClickAt(40, 80);
    const struct {
        int row;
        std::int32_t weight;
        bool italic;
    } styles[] = {{0, 400, false}, {1, 400, true}, {2, 700, false}, {3, 700, true}};
    for (const auto& st : styles) {
        style->setCurrentIndex(st.row);
        emit style->activated(st.row);
        TypeText(QStringLiteral("a"));
    }
    ASSERT_EQ(Objects().size(), 1u);
    const TVecData& box = *Objects()[0];
    ASSERT_EQ(box.Lines->GetCharCount(), 4);
    for (const auto& st : styles) {
        const TWordData& w = *box.Lines->GetWordAt(st.row);
        EXPECT_EQ(w.Font.lfWeight, st.weight) << "row " << st.row;
        EXPECT_EQ(bool(w.Font.lfItalic), st.italic) << "row " << st.row;
    }
    EXPECT_EQ(style->itemText(1), QStringLiteral("Italic"));
}

// The caret of a box turned a quarter turn lies across, as its characters
// stand; an upright box's caret stands upright.
TEST_F(VectorText, TheCaretTurnsWithItsBox) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbNewTextEdit");
    ClickAt(40, 80);
    TypeText(QStringLiteral("Hem"));
    ASSERT_EQ(Objects().size(), 1u);
    QWidget* caret = Canvas()->findChild<QWidget*>(QStringLiteral("VectorTextCaret"));
    ASSERT_NE(caret, nullptr);
    EXPECT_GT(caret->height(), caret->width() * 2) << "upright";

    // Picked and turned a quarter turn with the rotation tool.
    const TVecData& box = *Objects()[0];
    const int cx = box.CentreX, cy = box.CentreY;
    ClickChild(form, "sbObjectEdit");
    ClickAt(cx, cy);
    ASSERT_TRUE(box.Selected);
    ClickChild(form, "sbRotation");
    Move(cx, cy - 60);
    ClickAt(cx, cy - 60);
    // About the selection's centre, a little off the box's own: near a quarter turn.
    ASSERT_NEAR(box.Angle, 90.0, 15.0);

    // Back into the box with the Text tool.
    ClickChild(form, "sbNewTextEdit");
    ClickAt(box.CentreX, box.CentreY);
    caret = Canvas()->findChild<QWidget*>(QStringLiteral("VectorTextCaret"));
    ASSERT_NE(caret, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return caret->isVisible(); }, "the caret"));
    Shot(Canvas(), "vector-text-turned-caret");
    EXPECT_GT(caret->width(), caret->height() * 2) << "across, as the turned characters stand";
}

// A colour chosen in the palette while characters of the edited box are
// selected colours those characters only; the saved design keeps them so.
TEST_F(VectorText, APaletteColourColoursTheSelectedCharacters) {
    constexpr int kChosen = 7;
    StartWith(TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(TypeIntoANewBox(40, 80, QStringLiteral("Hem")), nullptr);
    const std::uint32_t typed = Objects()[0]->Lines->GetWordAt(0)->Color;
    Key(Qt::Key_End);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    ChooseInPaletteGrid(kChosen);
    const std::uint32_t chosen = ActiveDesign()->Palette->GetColor(kChosen) & 0xFFFFFF;
    ASSERT_NE(chosen, typed) << "the case needs a colour the text does not have";

    const QString saved = Scratch("work/coloured.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0]->Lines->GetCharCount(), 3);
    const std::uint32_t want[] = {typed, chosen, chosen};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back[0]->Lines->GetWordAt(i)->Color, want[i]) << "character " << i;
}

TEST_F(VectorText, ABoxIsTypedComposedResizedAndLaidAlongALineThenSaved) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbNewTextEdit");
    ASSERT_NE(WaitForShown("NewTextPanel"), nullptr);

    // A click opens the box; the first key brings it into the layer.
    ClickAt(40, 80);
    EXPECT_TRUE(Objects().empty());
    TypeText(QStringLiteral("Drape"));
    ASSERT_EQ(Objects().size(), 1u);
    // A composition shows at the caret, then enters as one character.
    Compose(QString::fromUtf8("ㅎ"), {});
    QWidget* caret = Canvas()->findChild<QWidget*>(QStringLiteral("VectorTextCaret"));
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->isVisible());
    EXPECT_EQ(TextOf(*Objects()[0]), QStringLiteral("Drape")) << "the pre-edit is not text yet";
    Compose({}, QString::fromUtf8("한"));
    EXPECT_EQ(TextOf(*Objects()[0]), QString::fromUtf8("Drape한"));
    const TVecData& box = *Objects()[0];
    EXPECT_EQ(box.BoxLeft, 40);
    EXPECT_EQ(box.BoxTop, 80);

    // Every character selected by a drag, then 24 pt from the size box.
    Drag({40, 75}, {250, 75});
    auto* size = qobject_cast<QComboBox*>(Child(form, "FontSizeComboBox"));
    ASSERT_NE(size, nullptr);
    Click(size);
    KeyTo(size, Qt::Key_A, Qt::ControlModifier);
    Type(size, "24");
    KeyTo(size, Qt::Key_Return);
    for (const auto& w : box.Lines->LineList[0]->Items) EXPECT_EQ(w->Font.lfHeight, 24);
    EXPECT_EQ(box.Lines->LineList[0]->Height, box.Lines->LineList[0]->Items[0]->HeightPx);
    Shot(ActiveDesign(), "vector-text-box");

    // The keys: Shift+Left selects from the end, Ctrl+C copies as UTF-8
    // text, Ctrl+V pastes the characters back with their size, Backspace
    // takes them away again.
    Key(Qt::Key_End);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")), QByteArray("e\xED\x95\x9C"));
    Key(Qt::Key_End);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TextOf(box), QString::fromUtf8("Drape한e한"));
    EXPECT_EQ(box.Lines->GetWordAt(7)->Font.lfHeight, 24);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(TextOf(box), QString::fromUtf8("Drape한"));

    // A line, then a text along it from the draw panel's button.
    ClickChild(form, "sbLine");
    ClickAt(30, 220);
    Move(150, 220);
    ClickAt(250, 220);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 2u);
    ClickChild(form, "sbCurveTextDraw");  // on the draw panel, under the line just drawn
    EXPECT_TRUE(Child<QToolButton>(form, "sbNewTextEdit")->isChecked());
    TypeText(QStringLiteral("Hem"));
    ASSERT_EQ(Objects().size(), 3u);
    const TVecData& along = *Objects()[2];
    ASSERT_NE(PathOf(along), nullptr);
    EXPECT_EQ(PathOf(along), Objects()[1].get());
    EXPECT_EQ(TextOf(along), QStringLiteral("Hem"));
    const TWordData& h = *along.Lines->GetWordAt(0);
    EXPECT_TRUE(h.OnPath);
    EXPECT_NEAR(h.Place[0], 30 + CharAdvance(h) / 2, 1.0);
    EXPECT_NEAR(h.Place[1], 220, 1e-6);
    Shot(ActiveDesign(), "vector-text-curve");

    // Saved and read back: the same characters, sizes and places.
    const QString saved = Scratch("work/text.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 3u);
    ASSERT_EQ(back[0]->Kind, 5);
    EXPECT_EQ(TextOf(*back[0]), QString::fromUtf8("Drape한"));
    EXPECT_EQ(back[0]->BoxLeft, 40);
    EXPECT_EQ(back[0]->BoxTop, 80);
    EXPECT_EQ(back[0]->Bounds, box.Bounds);
    for (int i = 0; i < back[0]->Lines->GetCharCount(); ++i) {
        const TWordData& w = *back[0]->Lines->GetWordAt(i);
        EXPECT_EQ(w.Font.lfHeight, 24) << i;
        EXPECT_EQ(w.Advance, box.Lines->GetWordAt(i)->Advance) << i;
    }
    ASSERT_EQ(back[2]->Kind, 5);
    EXPECT_EQ(TextOf(*back[2]), QStringLiteral("Hem"));
    EXPECT_EQ(PathOf(*back[2]), back[1].get()) << "the text still runs along its line";

    // The vector tool ended for the save keeps the text panel's choices.
    EXPECT_NE(Palette().CurrentTool(), toolVector);
    EXPECT_TRUE(QFileInfo::exists(QDir(SettingsDir).filePath("VectorText.ini")));

    const TVecRect boxBounds = box.Bounds;  // the layer empties below
    // Rasterised: the letters are pixels of the design, in the box and along the line.
    Messages().answers = {platform::mrNo};
    Menu({"File", "FRasterizeItem"});
    ASSERT_TRUE(WaitUntil([&] { return Objects().empty(); }, "the objects burnt in"));
    const QString burnt = Scratch("work/text-burnt.tfc");
    SaveAs(burnt);
    const auto pixels = ReadDesign(burnt);
    const auto inked = [&](const TVecRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += pixels.Colour(x, y) != PatternColour(x, y);
        return n;
    };
    EXPECT_GT(inked(boxBounds), 60);
    EXPECT_GT(inked({30, 195, 120, 221}), 30);
    EXPECT_EQ(inked({40, 130, 200, 180}), 0) << "nothing between the texts";

}

// Where the characters of a text on a line stand.
std::vector<std::pair<double, double>> Places(const TVecData& text) {
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < text.Lines->GetCharCount(); ++i)
        out.emplace_back(text.Lines->GetWordAt(i)->Place[0], text.Lines->GetWordAt(i)->Place[1]);
    return out;
}

// The move-copy tool's Move of a line that carries a text: a cancel puts the
// line and its text back, a placed move is one undo step both follow.
TEST_F(VectorText, ALineCarryingATextMovesWithItAndACancelledMovePutsBothBack) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    DrawLineForATextAlongIt(form);
    TypeText(QStringLiteral("Hem"));
    ASSERT_EQ(Objects().size(), 2u);
    const TVecData& line = *Objects()[0];
    const TVecData& text = *Objects()[1];
    ASSERT_EQ(PathOf(text), &line);
    const std::vector<tagDPOINT> original = line.Points;
    const auto placesBefore = Places(text);
    ASSERT_NEAR(placesBefore[0].second, 220, 1e-6);

    ClickChild(form, "sbObjectEdit");
    ClickAt(100, 220);
    ASSERT_TRUE(line.Selected);
    ClickChild(form, "sbMoveCopy");
    ClickChild(form, "btCut");
    EXPECT_NE(line.Points, original) << "the line floats";
    ClickChild(form, "sbObjectEdit");
    EXPECT_EQ(line.Points, original) << "a cancelled move puts the line back";
    EXPECT_EQ(Places(text), placesBefore) << "and its text along it";

    ClickAt(120, 220);
    ASSERT_TRUE(line.Selected);
    ClickChild(form, "sbMoveCopy");
    ClickChild(form, "btCut");
    Move(200, 150);
    ClickAt(200, 150);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_NEAR((line.Bounds.left + line.Bounds.right) / 2, 200, 1);
    EXPECT_NEAR(line.Bounds.top, 150, 1);
    const std::vector<tagDPOINT> moved = line.Points;
    const auto placesMoved = Places(text);
    EXPECT_NEAR(placesMoved[0].second, 150, 1);
    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    EXPECT_EQ(line.Points, original);
    EXPECT_EQ(Places(text), placesBefore);
    ClickChild(form, "btRedo");
    EXPECT_EQ(line.Points, moved);
    EXPECT_EQ(Places(text), placesMoved);

    const QString saved = Scratch("work/moved-text.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->Points, moved);
    EXPECT_EQ(PathOf(*back[1]), back[0].get());
}


// Text pasted from another program with a NUL and other characters no saved
// design or SVG document can carry: Ctrl+V takes the others, and the design
// saved as .svg opens again with the text as pasted.
TEST_F(VectorText, APasteLeavesOutWhatNoDocumentCarriesAndTheSvgOpensAgain) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const TVecData* box = TypeIntoANewBox(40, 80, QStringLiteral("Ik"));
    ASSERT_NE(box, nullptr);
    QApplication::clipboard()->setText(QString::fromStdU16String(std::u16string{u'a', 0, u't', 1, 0xFFFE, u'!'}));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TextOf(*box), QStringLiteral("Ikat!"));

    const QString saved = Scratch("work/pasted.svg");
    Messages().answers = {platform::mrOk};  // the document holds the objects without the pattern's pixels
    SaveAs(saved);
    TMainImageForm* opened = OpenByMenu(saved);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->NVector->ObjectList.size(), 1u);
    EXPECT_EQ(TextOf(*opened->NVector->ObjectList[0]), QStringLiteral("Ikat!"));
}

// Characters that copied text can carry enter a box from an input method
// (a zero-width no-break space, U+FEFF, and a character beyond the first
// plane) and pasted among others (U+FEFF again, non-characters, a tab and a
// control). Ctrl+C hands other programs every one of them, and the design
// saved as .svg opens again with the box holding each.
TEST_F(VectorText, EveryCharacterOfABoxGoesToTheClipboardAndComesBackFromItsSvg) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const TVecData* box = TypeIntoANewBox(40, 80, QStringLiteral("Ik"));
    ASSERT_NE(box, nullptr);
    const QString feff(QChar(0xFEFF));
    Compose(QString(), feff + QStringLiteral("\U0001F9F5"));
    const QString pasted = QStringLiteral("a\uFEFFt\uFDD0\t\u0085\U0001FFFE") + feff;
    QApplication::clipboard()->setText(pasted);
    Key(Qt::Key_V, Qt::ControlModifier);
    const QString typed = QStringLiteral("Ik") + feff + QStringLiteral("\U0001F9F5") + pasted;
    ASSERT_EQ(TextOf(*box).toStdU16String(), typed.toStdU16String());

    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")), typed.toUtf8());

    const QString saved = Scratch("work/characters.svg");
    Messages().answers = {platform::mrOk};  // the document holds the objects without the pattern's pixels
    SaveAs(saved);
    const std::size_t told = Messages().requests.size();
    TMainImageForm* opened = OpenByMenu(saved);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Messages().requests.size(), told) << "the open said: " << qPrintable(Messages().requests.back().text);
    ASSERT_EQ(opened->NVector->ObjectList.size(), 1u) << "the box did not open again";
    EXPECT_EQ(TextOf(*opened->NVector->ObjectList[0]).toStdU16String(), typed.toStdU16String());
}

// Text boxes of every size the program keeps go out through Save As .svg:
// one read from the design (the editing engine's height below zero), one
// typed and made 1500 in the size box, one made the largest the size box
// takes; File > Open gives all three back at the size the canvas draws them,
// and the save asks only about the pattern's pixels.
TEST_F(VectorText, TextBoxesOfEverySizeAreSavedAsSvgAndOpenAgain) {
    TVecDataList stored;
    stored.push_back(vectest::TextBox(1, QStringLiteral("Ik"), QStringLiteral("at")));
    for (const auto& line : stored[0]->Lines->LineList)
        for (const auto& w : line->Items) w->Font = vectest::Font("DejaVu Sans", -24);
    const QString path = Scratch("work/boxes.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(path, stored));
    Start({path});
    ASSERT_EQ(Objects().size(), 1u);
    QWidget* form = StartNewText();
    ASSERT_NE(form, nullptr);
    ClickAt(200, 60);
    TypeText(QStringLiteral("Hem"));
    TypeTextSize(form, "1500");
    // Above and left of that box, which reaches down and right from its place.
    ClickAt(20, 20);
    TypeText(QStringLiteral("Twill"));
    TypeTextSize(form, "65536");
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_EQ(Objects()[1]->Lines->GetWordAt(0)->Font.lfHeight, 1500);
    EXPECT_EQ(Objects()[2]->Lines->GetWordAt(0)->Font.lfHeight, kMaxFontHeight);

    const QString saved = Scratch("work/boxes.svg");
    const std::size_t asked = Messages().requests.size();
    Messages().answers = {platform::mrOk};  // without the pattern's pixels
    SaveAs(saved);
    ASSERT_EQ(Messages().requests.size(), asked + 1);
    const QString question = Messages().requests.back().text;
    EXPECT_TRUE(question.contains(QStringLiteral("the pixels of the design"))) << qPrintable(question);
    EXPECT_FALSE(question.contains(QStringLiteral("text(s)"))) << qPrintable(question);
    TMainImageForm* opened = OpenByMenu(saved);
    ASSERT_NE(opened, nullptr);
    const TVecDataList& back = opened->NVector->ObjectList;
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(TextOf(*back[0]), QStringLiteral("Ikat"));
    EXPECT_EQ(TextOf(*back[1]), QStringLiteral("Hem"));
    EXPECT_EQ(TextOf(*back[2]), QStringLiteral("Twill"));
    for (const auto& w : back[0]->Lines->LineList[0]->Items) EXPECT_EQ(w->Font.lfHeight, 24);
    for (const auto& w : back[1]->Lines->LineList[0]->Items) EXPECT_EQ(w->Font.lfHeight, 1500);
    for (const auto& w : back[2]->Lines->LineList[0]->Items) EXPECT_EQ(w->Font.lfHeight, kMaxFontHeight);
}

// A text's size, as the size box, its spin buttons and the proportion panel
// give it, is one the saved design keeps: the text is there, at that size,
// once the design has been saved and opened again. The size box refuses a
// size beyond the largest with a word and the text keeps its size; scaling
// stops the characters there.
struct TTextSizeCase {
    const char* name;
    const char* typed;  // into the size box
    bool stepUp;        // then the size's upper spin button
    int scalePercent;   // then through the proportion panel, 0 for none
    int kept;           // the height of the reopened text, 0: as before the size was typed
    bool told;
};
void PrintTo(const TTextSizeCase& c, std::ostream* out) { *out << c.name; }

class VectorTextSizes : public VectorText, public ::testing::WithParamInterface<TTextSizeCase> {};

TEST_P(VectorTextSizes, TheSavedDesignKeepsTheTextAtItsSize) {
    const TTextSizeCase& c = GetParam();
    StartWith(TFixture::Pattern, "pattern.tfc");
    QWidget* form = StartNewText();
    ASSERT_NE(form, nullptr);
    ClickAt(40, 80);
    TypeText(QStringLiteral("Hem"));
    ASSERT_EQ(Objects().size(), 1u);
    const TVecData& box = *Objects()[0];
    const int before = box.Lines->GetWordAt(0)->Font.lfHeight;
    auto* size = Child<QComboBox>(form, "FontSizeComboBox");
    ASSERT_NE(size, nullptr);
    const std::size_t asked = Messages().requests.size();
    Click(size);
    KeyTo(size, Qt::Key_A, Qt::ControlModifier);
    Type(size, QString::fromLatin1(c.typed));
    KeyTo(size, Qt::Key_Return);
    if (c.stepUp) ClickChild(form, "SizeRxSpinBtnTop");
    const int kept = c.kept ? c.kept : before;
    ASSERT_EQ(Messages().requests.size(), asked + (c.told ? 1 : 0)) << "the words shown: " << Messages().requests.size() - asked;
    if (c.told) {
        const platform::TMessageRequest& word = Messages().requests.back();
        EXPECT_EQ(word.type, platform::mtWarning);
        EXPECT_TRUE(word.text.contains(QLocale().toString(kMaxFontHeight))) << qPrintable(word.text);
        EXPECT_EQ(size->currentText().toStdString(), std::to_string(std::abs(kept)) + " pt") << "the box kept the size it had";
    }
    if (c.scalePercent > 0) {
        ClickChild(form, "sbObjectEdit");
        ClickAt(box.CentreX, box.CentreY);
        ASSERT_TRUE(box.Selected);
        ClickChild(form, "sbProportion");
        for (const char* edit : {"eXSize", "eYSize"}) {
            auto* percent = Child<QLineEdit>(form, edit);
            ASSERT_NE(percent, nullptr) << edit;
            percent->setText(QString::number(c.scalePercent));
        }
        ClickChild(form, "btProportionRun");
    }
    for (const auto& w : box.Lines->LineList[0]->Items) ASSERT_EQ(w->Font.lfHeight, kept) << "in the open design";

    const QString saved = Scratch("work/sized.tfc");
    SaveAs(saved);
    TMainImageForm* opened = OpenByMenu(saved);
    ASSERT_NE(opened, nullptr);
    const TVecDataList& back = opened->NVector->ObjectList;
    ASSERT_EQ(back.size(), 1u) << "the text did not open again";
    EXPECT_EQ(TextOf(*back[0]), QStringLiteral("Hem"));
    for (const auto& w : back[0]->Lines->LineList[0]->Items) EXPECT_EQ(w->Font.lfHeight, kept);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, VectorTextSizes,
    ::testing::Values(TTextSizeCase{"TheLargestTyped", "65536", false, 0, kMaxFontHeight, false},
                      TTextSizeCase{"ALargerOneTyped", "70000", false, 0, 0, true},
                      TTextSizeCase{"SteppedPastTheLargest", "65536", true, 0, kMaxFontHeight, true},
                      TTextSizeCase{"ScaledPastTheLargest", "1500", false, 5000, kMaxFontHeight, false}),
    [](const ::testing::TestParamInfo<TTextSizeCase>& info) { return std::string(info.param.name); });

// Ctrl+A while typing: every character of the text, no selection of the
// design; a letter typed then takes their place.
TEST_F(VectorText, CtrlAInATextSelectsTheText) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(TypeIntoANewBox(40, 80, QStringLiteral("Hem")), nullptr);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(ActiveDesign()->HasSelection()) << "Ctrl+A in the text selected the design";
    TypeText(QStringLiteral("Z"));
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(TextOf(*Objects()[0]).toStdString(), "Z") << "the typed letter did not replace the whole text";
}

// A text typed, nothing of it selected: the size's spin button makes all of it larger.
TEST_F(VectorText, TheSizeBoxResizesATextTyped) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(TypeIntoANewBox(40, 80, QStringLiteral("Hem")), nullptr);
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    const int before = Objects()[0]->Lines->LineList[0]->Items[0]->Font.lfHeight;
    ClickChild(form, "SizeRxSpinBtnTop");
    ClickChild(form, "SizeRxSpinBtnTop");
    for (const auto& w : Objects()[0]->Lines->LineList[0]->Items)
        EXPECT_EQ(w->Font.lfHeight, 14) << "a character kept its size " << before;
}

// Texts far taller than the design, up to the largest the size box takes:
// a block character typed at the design's bottom left and sized reaches
// past the top and the right of the design, so the canvas shows its ink over
// all of the design right of the box's left edge, at 1/4 with the tool's
// window open and at 1 through the layer's raster copy once it is closed.
// A font of 65,536 pixels comes from the font library as a small box.
class VectorTallTexts : public VectorText, public ::testing::WithParamInterface<int> {
protected:
    // Of the design right of `left`, every fourth pixel across and down: the
    // share the canvas shows in `colour`.
    double InkShare(int left, std::uint32_t colour) const {
        const QImage shown = CanvasPicture();
        int ink = 0, seen = 0;
        for (int y = 0; y < 240; y += 4)
            for (int x = left; x < 320; x += 4) {
                ++seen;
                ink += ShownAt(shown, x, y) == colour;
            }
        return double(ink) / seen;
    }
};

TEST_P(VectorTallTexts, TheCanvasShowsTheTextAtTwoZooms) {
    const int height = GetParam();
    StartWith(TFixture::Pattern, "pattern.tfc");
    PalettePopup({"Zoom1", "Zoom41"}, QPoint(100, 80));
    ASSERT_TRUE(WaitUntil([&] { return Canvas()->ZoomIn == 1 && Canvas()->ZoomOut == 4; }, "the zoom 1/4"));
    QWidget* form = StartNewText();
    ASSERT_NE(form, nullptr);
    const int left = 20;
    ClickAt(left, 230);
    Compose(QString(), QString(QChar(0x2588)));  // a full block: its glyph fills its cell
    TypeTextSize(form, QString::number(height));
    ASSERT_EQ(Objects().size(), 1u);
    const TWordData& block = *Objects()[0]->Lines->GetWordAt(0);
    ASSERT_EQ(block.Font.lfHeight, height);
    const std::uint32_t colour = ((block.Color & 0xFF) << 16) | (block.Color & 0xFF00) | ((block.Color >> 16) & 0xFF);
    ASSERT_NE(colour, e2edesign::PatternColour(left + 8, 8)) << "the case needs a text colour the design lacks";
    // The caret and the box's marks stand over a few of the pixels.
    EXPECT_GT(InkShare(left + 8, colour), 0.97) << "at 1/4, the tool open";

    ClickPalette("sbVector");
    ASSERT_TRUE(WaitUntil([&] { return Palette().CurrentTool() != toolVector; }, "the vector tool ended"));
    PalettePopup({"Zoom1", "Zoom11"}, QPoint(100, 80));
    ASSERT_TRUE(WaitUntil([&] { return Canvas()->ZoomIn == 1 && Canvas()->ZoomOut == 1; }, "the zoom 1"));
    EXPECT_GT(InkShare(left + 8, colour), 0.97) << "at 1, the tool closed";
    Shot(Canvas(), "vector-tall-text");
}

INSTANTIATE_TEST_SUITE_P(Heights, VectorTallTexts, ::testing::Values(2000, kMaxFontHeight));

// Letters typed on after a colour chosen past the used ones (a step of the
// raster history, on a 256-colour design) take a step of their own: they
// went into the text's first step, older than the choice, so the design's
// Ctrl+Z after the tool took the choice back first and showed the letters
// typed after it without it, a design the designer never had.
TEST_F(VectorText, LettersTypedAfterAColourChosenPastTheUsedOnesAreTakenBackFirst) {
    StartWith(TFixture::SquaresFew, "few.tex");
    ASSERT_NE(TypeIntoANewBox(40, 80, QStringLiteral("J")), nullptr);
    constexpr int kChosen = 40;
    const int used = ChoosePastTheUsedOnes(kChosen);
    Key(Qt::Key_End);
    TypeText(QStringLiteral("Q"));
    ASSERT_EQ(Objects().size(), 1u);
    ASSERT_EQ(TextOf(*Objects()[0]), QStringLiteral("JQ"));
    EndVectorTool();
    TMainImageForm* design = ActiveDesign();

    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(TextOf(*Objects()[0]), QStringLiteral("J")) << "the first Ctrl+Z did not take back the letter typed last";
    EXPECT_EQ(design->Palette->GetUseColor(), kChosen) << "the first Ctrl+Z took back the colour chosen before the letter";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(design->Palette->GetUseColor(), used) << "the second Ctrl+Z did not take back the colour chosen";
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(TextOf(*Objects()[0]), QStringLiteral("J"));
}

} // namespace
