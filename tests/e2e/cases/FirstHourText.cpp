// The text tool's box takes the keys while it has the focus: on the pattern,
// the tool from its palette button, two clicks on the design place the text's line,
// letters typed into the box (among them the letters of hot keys) stay in
// it and the tool stays current; O.K., or Return in the box, writes the text
// into the design (the pixels around the click change, nothing far from it
// does); the placed text is undone and redone exactly.
#include "Harness.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"

#include <QLineEdit>
#include <QMenu>
#include <vector>

namespace {

using e2edesign::TFixture;

// How the text is placed: the O.K. button or Return in the box.
class FirstHourText : public e2e::TProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The text tool started, a line of text begun across the design (its
    // start, then its direction): the tool's window, its text box enabled; null when not.
    QWidget* BeginText(QLineEdit*& edit) {
        ClickPalette("sbText");
        if (!WaitForTool(toolText)) return nullptr;
        QWidget* tool = WaitForWindow("TextForm");
        if (!tool) return nullptr;
        Move(60, 120);
        ClickAt(60, 120);
        Move(200, 120);
        ClickAt(200, 120);
        QLineEdit* box = tool->findChild<QLineEdit*>("Edit");
        edit = box;
        if (!box || !WaitUntil([box] { return box->isEnabled(); }, "the text box enabled after the clicks")) return nullptr;
        return tool;
    }
    // The text typed placed by Return in the box or by O.K.
    void PlaceText(QWidget* tool, QLineEdit* edit, bool byReturn) {
        if (byReturn)
            KeyTo(edit, Qt::Key_Return);
        else
            ClickChild(tool, "ButtonOK");
        Move(300, 230);
    }
};

TEST_P(FirstHourText, TheBoxTakesTheKeysAndOkPlacesTheText) {
    const bool byReturn = std::string(GetParam()) == "Return";
    StartWith(TFixture::Pattern, "pattern.tfc");
    QLineEdit* edit = nullptr;
    QWidget* tool = BeginText(edit);
    ASSERT_NE(tool, nullptr);
    edit->setFocus();
    edit->selectAll();
    Type(edit, "ASWZ");
    EXPECT_EQ(edit->text(), "ASWZ") << "the box lost letters to the hot keys";
    EXPECT_EQ(Palette().CurrentTool(), toolText) << "a letter typed into the box changed the tool";
    PlaceText(tool, edit, byReturn);
    int changed = 0, far = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool differs = DesignColour(x, y) != e2edesign::PatternColour(x, y);
            const bool near = x >= 40 && x < 300 && y >= 40 && y < 200;
            (near ? changed : far) += differs;
        }
    EXPECT_GT(changed, 20) << "O.K. wrote no text";
    EXPECT_EQ(far, 0) << "the text tool changed pixels far from its text";
}

// The design's pixels as the window holds them.
std::vector<std::uint32_t> Picture(TMainImageForm* w) {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < w->Bitmap()->Height; ++y)
        for (int x = 0; x < w->Bitmap()->Width; ++x) all.push_back(w->Bitmap()->GetPixel(x, y));
    return all;
}

// A placed text is one step: Ctrl+Z takes it away, Ctrl+Y brings it back,
// each exactly, as often as they are pressed (the tool, taken up again after
// each, opened a step of its own that dropped the redo).
TEST_P(FirstHourText, APlacedTextIsUndoneAndRedoneExactly) {
    const bool byReturn = std::string(GetParam()) == "Return";
    StartWith(TFixture::Pattern, "pattern.tfc");
    const std::vector<std::uint32_t> pattern = Picture(ActiveDesign());
    QLineEdit* edit = nullptr;
    QWidget* tool = BeginText(edit);
    ASSERT_NE(tool, nullptr);
    edit->setFocus();
    Type(edit, "TEXT");
    PlaceText(tool, edit, byReturn);
    const std::vector<std::uint32_t> placed = Picture(ActiveDesign());
    ASSERT_NE(placed, pattern) << "no text was placed";
    for (int round = 0; round < 2; ++round) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Picture(ActiveDesign()), pattern) << "round " << round << ": Ctrl+Z did not take the text away exactly";
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Picture(ActiveDesign()), placed) << "round " << round << ": Ctrl+Y did not bring the text back exactly";
    }
    EXPECT_EQ(Palette().CurrentTool(), toolText) << "the text tool did not stay current";
}

INSTANTIATE_TEST_SUITE_P(Placing, FirstHourText, ::testing::Values("OK", "Return"),
                         [](const auto& info) { return std::string(info.param); });

// Letters typed after a save go on in the step the text's first letters
// opened: the design reads as changed again (the title's star), so closing
// would ask before the letters are lost.
using FirstHourTextSaved = FirstHourText;

TEST_F(FirstHourTextSaved, LettersTypedAfterASaveMarkTheDesign) {
    const QString path = Design(TFixture::Pattern, "pattern.tfc");
    Start({path});
    QLineEdit* edit = nullptr;
    ASSERT_NE(BeginText(edit), nullptr);
    edit->setFocus();
    Type(edit, "TE");
    const std::vector<std::uint32_t> begun = Picture(ActiveDesign());
    Messages().answers.assign(Messages().requests.size(), 0);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(ActiveDesign()->IsModified()) << "Ctrl+S left " << qPrintable(ActiveDesign()->windowTitle());
    edit->setFocus();
    Type(edit, "XT");
    ASSERT_NE(Picture(ActiveDesign()), begun) << "the letters typed drew nothing";
    EXPECT_TRUE(ActiveDesign()->IsModified() && ActiveDesign()->windowTitle().endsWith(QLatin1Char('*')))
        << "the letters typed after the save: " << qPrintable(ActiveDesign()->windowTitle());
}

} // namespace
