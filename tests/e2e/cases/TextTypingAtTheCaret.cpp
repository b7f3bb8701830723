// The text tool's typing goes where the caret is: letters typed at the
// design after its first click fix the baseline toward the pointer and go
// into the text; the box clicked before a placement takes the letters (the
// font box keeps its font) and the placement writes them; the window's hint
// says what the next click does and, while the baseline is set, which way
// it points, and the band on the design carries an arrow head.
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using e2edesign::PatternColour;

class TextTypingAtTheCaret : public e2ecases::TDesignCase {
protected:
    void SetUp() override {
        TDesignCase::SetUp();
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    }
    // The tool started on the straight shape, Normal size type, 40 pixels high: its window.
    QWidget* StartStraightText() {
        WriteToolSettings("Text.ini", "[Font]\nUnit=Dot\nSize=40\nInterval=2\nShape=0\nSizeType=0\n");
        PalettePopup({"Text1"}, QPoint(150, 120));
        if (!WaitForTool(toolText)) return nullptr;
        return WaitForTool(QStringLiteral("TextForm"));
    }
    // The pixels that differ from the pattern: how many, and their box.
    int ChangedFromPattern(QRect& box) const {
        int n = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (DesignColour(x, y) != PatternColour(x, y)) {
                    ++n;
                    box |= QRect(x, y, 1, 1);
                }
        return n;
    }
    QString HintOf(QWidget* tool) const {
        auto* hint = tool->findChild<QLabel*>("HintLabel");
        return hint ? hint->text() : QString();
    }
};

// One click, the pointer moved right, letters typed at the design: they are
// the text, written right of the click above its row, and Return keeps them.
TEST_F(TextTypingAtTheCaret, LettersTypedAtTheDesignAfterOneClickAreWritten) {
    QWidget* tool = StartStraightText();
    ASSERT_NE(tool, nullptr);
    auto* edit = tool->findChild<QLineEdit*>("Edit");
    ASSERT_NE(edit, nullptr);
    ClickAt(30, 150);
    Move(200, 150);
    for (const int key : {Qt::Key_W, Qt::Key_O, Qt::Key_O, Qt::Key_L}) Key(key);
    EXPECT_EQ(edit->text().toStdString(), "wool") << "the letters typed at the design did not reach the text";
    EXPECT_EQ(Palette().CurrentTool(), toolText) << "a letter typed at the design changed the tool";
    QRect box;
    EXPECT_GT(ChangedFromPattern(box), 100) << "the typed text is not shown in the design";
    EXPECT_GE(box.left(), 28);
    EXPECT_LE(box.bottom(), 152) << "the text does not stand on the click's row";
    KeyTo(QApplication::focusWidget() ? QApplication::focusWidget() : edit, Qt::Key_Return);
    const e2edesign::TDesignPixels saved = SaveAndRead("typed.tfc");
    int kept = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) kept += saved.Colour(x, y) != PatternColour(x, y);
    EXPECT_GT(kept, 100) << "Return did not keep the typed text";
}

// The box clicked before any placement takes the letters (the font box keeps
// its font); two clicks then write them at once.
TEST_F(TextTypingAtTheCaret, TheBoxClickedFirstTakesTheLettersAndThePlacementWritesThem) {
    QWidget* tool = StartStraightText();
    ASSERT_NE(tool, nullptr);
    auto* edit = tool->findChild<QLineEdit*>("Edit");
    auto* font = tool->findChild<QFontComboBox*>("FontNameBox");
    ASSERT_TRUE(edit && font);
    const QString family = font->currentText();
    Click(edit);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    Type(focus, "WOOL");
    EXPECT_EQ(edit->text().toStdString(), "WOOL") << "the letters went elsewhere than the clicked box";
    EXPECT_EQ(font->currentText().toStdString(), family.toStdString()) << "the letters went into the font box";
    ClickAt(30, 150);
    ClickAt(250, 150);
    QRect box;
    EXPECT_GT(ChangedFromPattern(box), 100) << "the placement did not write the text typed first";
    EXPECT_GE(box.left(), 28);
}

// The hint follows the clicks; while the baseline is set it gives the
// direction (leftward: 180 degrees, the text upside down) and the band on
// the design is the line with an arrow head at its end.
TEST_F(TextTypingAtTheCaret, TheHintSaysWhatTheClicksDoAndShowsTheDirection) {
    QWidget* tool = StartStraightText();
    ASSERT_NE(tool, nullptr);
    const QString first = HintOf(tool);
    EXPECT_FALSE(first.isEmpty()) << "the window does not say what a click does";
    ClickAt(220, 150);
    Move(60, 150);
    const QString direction = HintOf(tool);
    EXPECT_NE(direction, first) << "the hint did not change after the first click";
    EXPECT_TRUE(direction.contains(QStringLiteral("180"))) << "the leftward baseline is not named: " << qPrintable(direction);
    EXPECT_EQ(ActiveDesign()->GetFeedbackPointCount(), 3) << "the band shows no arrow head";
    Move(290, 150);
    EXPECT_TRUE(HintOf(tool).contains(QStringLiteral("(now 0"))) << qPrintable(HintOf(tool));
    ClickAt(290, 150);
    EXPECT_NE(HintOf(tool), direction) << "the hint still asks for the direction after the placement";
}

} // namespace
