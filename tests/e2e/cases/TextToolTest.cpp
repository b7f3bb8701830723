// The text tool driven as a user drives it on the full-colour pattern design:
// started from the palette's pop-up with a settings file of each layout
// (sizes in pixels), placed by clicks on the design, typed into its edit box
// (which the placement gives the focus), kept with Return and ended by
// starting the spread fill; the saved design holds each text in its place
// and the pattern everywhere else.
#include "DesignExpect.h"

#include "walk/WalkSnapshot.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <cmath>
#include <set>

namespace {

using e2edesign::PatternColour;
using TPoints = std::set<std::pair<int, int>>;

class TextTool : public e2ecases::TDesignCase {
protected:
    void SetUp() override {
        TDesignCase::SetUp();
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    }
    // The tool started with Text.ini of this shape, size type and height (2 apart).
    void StartText(int shape, int sizeType, int height) {
        WriteToolSettings("Text.ini", QStringLiteral("[Font]\nUnit=Dot\nSize=%1\nInterval=2\nShape=%2\nSizeType=%3\n")
                                          .arg(height).arg(shape).arg(sizeType).toUtf8());
        PalettePopup({"Text1"}, QPoint(150, 120));
        ASSERT_TRUE(WaitForTool(toolText));
        ASSERT_NE(WaitForTool(QStringLiteral("TextForm")), nullptr);
    }
    // Keys to the control that holds the focus, as the keyboard gives them.
    void TypeAtFocus(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no control holds the focus";
        Type(focus, text);
    }
    void ReturnAtFocus() {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no control holds the focus";
        KeyTo(focus, Qt::Key_Return);
    }
    // Starting the spread fill from the pop-up ends the text tool.
    void EndText() {
        PalettePopup({"SpreadFill1"}, QPoint(150, 120));
        ASSERT_TRUE(WaitForTool(toolSpreadFill));
    }
    static TPoints Changed(const e2edesign::TDesignPixels& saved) {
        TPoints changed;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (saved.Colour(x, y) != PatternColour(x, y)) changed.emplace(x, y);
        return changed;
    }
};

// A word placed by two clicks on a straight baseline, typed and kept: right
// of the start, above the baseline, in one colour, four letters.
TEST_F(TextTool, AWordRightOfTheStartAboveTheBaseline) {
    StartText(0, 0, 40);
    ClickAt(30, 150);
    Move(200, 152);
    ClickAt(280, 153);
    EXPECT_EQ(QApplication::focusWidget(), Find(ToolShown("TextForm"), "Edit")) << "the placement did not focus the edit box";
    TypeAtFocus("HITE");
    ReturnAtFocus();
    EndText();

    const e2edesign::TDesignPixels saved = SaveAndRead("text.tfc");
    const TPoints changed = Changed(saved);
    ASSERT_GE(changed.size(), 150u) << "only " << changed.size() << " pixels changed";
    int minX = 320, maxX = -1, minY = 240, maxY = -1;
    std::set<std::uint32_t> inks;
    std::set<int> columns;
    for (auto [x, y] : changed) {
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        inks.insert(saved.Colour(x, y));
        columns.insert(x);
    }
    // Right of the start, above the baseline, no taller than the text.
    EXPECT_GE(minX, 30);
    EXPECT_LE(maxX, 30 + 4 * 45);
    EXPECT_GE(minY, 150 - 45);
    EXPECT_LE(maxY, 149);
    EXPECT_EQ(inks.size(), 1u) << "the word has more than one colour";
    // Four letters apart: at least three groups of columns (two may touch).
    int groups = 1, last = -10;
    for (int x : columns) {
        if (last >= 0 && x - last > 1) ++groups;
        last = x;
    }
    EXPECT_GE(groups, 3) << groups << " letters, not 4";
}

// The height changed while a word is being typed: the word on the design
// takes the new height at once, written again from its first letter, and is
// kept so. Its ink stands as high as the font's letters at that height.
TEST_F(TextTool, TheHeightResizesAWordBeingTyped) {
    StartText(0, 0, 20);
    ClickAt(30, 150);
    Move(200, 152);
    ClickAt(280, 153);
    TypeAtFocus("HITE");
    auto* height = qobject_cast<QDoubleSpinBox*>(Find(ToolShown("TextForm"), "seHeight"));
    ASSERT_NE(height, nullptr);
    height->selectAll();
    Type(height, "40");
    ClickChild(ToolShown("TextForm"), "ButtonOK");
    EndText();

    const TPoints changed = Changed(SaveAndRead("text.tfc"));
    ASSERT_FALSE(changed.empty());
    int top = 240, bottom = -1;
    for (auto [x, y] : changed) top = std::min(top, y), bottom = std::max(bottom, y);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const auto letters = [&font](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetrics(font).tightBoundingRect(QStringLiteral("HITE")).height();
    };
    EXPECT_NEAR(bottom - top + 1, letters(40), 3) << "the word stands " << bottom - top + 1 << " high; at 20 pixels "
                                                   << letters(20) << ", at 40 " << letters(40);
}

// The circle (Normal), tunnel (Fix Size) and curve (Fix Size) layouts, each
// written and kept in its place.
TEST_F(TextTool, CircleTunnelAndCurveLayoutsEachInTheirPlace) {
    // The circle: a click on it above the centre, one on the centre, "ABC" typed and kept.
    StartText(2, 0, 30);
    ClickAt(160, 40);
    ClickAt(160, 120);
    TypeAtFocus("ABC");
    ReturnAtFocus();
    EndText();
    // The tunnel: the edit box's "Warpin" between the guides of two clicks; Return runs it, Return keeps it.
    StartText(3, 1, 30);
    ClickAt(40, 225);
    ClickAt(280, 225);
    ReturnAtFocus();
    ReturnAtFocus();
    EndText();
    // The curve: start, end and bend; the text follows at once and Return keeps it.
    StartText(4, 1, 30);
    ClickAt(20, 170);
    ClickAt(140, 170);
    ClickAt(80, 130);
    ReturnAtFocus();
    EndText();

    const TPoints changed = Changed(SaveAndRead("paths.tfc"));
    const auto part = [&](const char* name, const std::function<bool(int, int)>& inside, std::size_t least) {
        TPoints got;
        for (auto p : changed)
            if (inside(p.first, p.second)) got.insert(p);
        EXPECT_GE(got.size(), least) << name << ": only " << got.size() << " pixels";
        return got;
    };
    // The circle's letters: right of the start, on the ring about (160, 120).
    const TPoints circle = part("circle", [](int x, int y) { return x >= 155 && y < 190; }, 100);
    for (auto [x, y] : circle) {
        const double r = std::hypot(x - 160, y - 120);
        ASSERT_TRUE(r >= 70 && r <= 115) << "the circle text leaves its ring at " << x << ", " << y;
    }
    // The tunnel's letters: between the guides at rows 195 and 225.
    const TPoints tunnel = part("tunnel", [](int, int y) { return y >= 190; }, 100);
    for (auto [x, y] : tunnel) ASSERT_TRUE(y >= 195 && y <= 225) << "the tunnel text leaves its band at " << x << ", " << y;
    // The curve's letters: along the bent segment (a leaning first letter reaches a little left of the start).
    const TPoints curve = part("curve", [](int x, int y) { return x < 155 && y < 190; }, 50);
    for (auto [x, y] : curve) ASSERT_TRUE(x >= 0 && y >= 95 && y <= 175) << "the curve text leaves its segment at " << x << ", " << y;
    EXPECT_EQ(changed.size(), circle.size() + tunnel.size() + curve.size()) << "pixels changed elsewhere";
}

// The text tool on the 256-colour squares, where a colour chosen past the
// used ones is a step of the palette's.
class TextToolOnAFewColours : public TextTool {
protected:
    void SetUp() override {
        TDesignCase::SetUp();
        StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
    }
};

// A word typed, then a colour chosen past the used ones: the word's step is
// out of the tool's reach, so a new height cannot write the word again (it
// wrote a second word over the first, at the new height); the word stays
// as it was written, and the next Ctrl+Z takes back the choice, the one
// after it the word.
TEST_F(TextToolOnAFewColours, AWordBeforeAColourChosenPastTheUsedOnesStaysAsWritten) {
    StartText(0, 0, 20);
    TMainImageForm* design = ActiveDesign();
    const walk::TDesignShot before = walk::TakeShot(*design);
    ClickAt(30, 150);
    Move(200, 152);
    ClickAt(280, 153);
    TypeAtFocus("HITE");
    const walk::TDesignShot typed = walk::TakeShot(*design);
    ASSERT_FALSE(walk::ChangedBounds(before, typed).isEmpty()) << "the word was not written";
    ChooseInPaletteGrid(40);
    const walk::TDesignShot chosen = walk::TakeShot(*design);
    ASSERT_EQ(chosen.usedColours, 40);
    auto* height = qobject_cast<QDoubleSpinBox*>(Find(ToolShown("TextForm"), "seHeight"));
    ASSERT_NE(height, nullptr);
    height->selectAll();
    Type(height, "40");
    QString wrong = walk::Differences(chosen, walk::TakeShot(*design), walk::kPixels | walk::kPalette);
    EXPECT_TRUE(wrong.isEmpty()) << "the new height changed the design:\n" << qPrintable(wrong);
    Move(150, 60);
    Key(Qt::Key_Z, Qt::ControlModifier);
    wrong = walk::Differences(typed, walk::TakeShot(*design), walk::kPixels | walk::kPalette);
    EXPECT_TRUE(wrong.isEmpty()) << "Ctrl+Z did not give back the word before the choice:\n" << qPrintable(wrong);
}

} // namespace
