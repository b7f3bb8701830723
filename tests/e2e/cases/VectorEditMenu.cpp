// The main window's Edit menu while the vector tool is current: Copy and Cut
// put the selected objects on the vector clipboard, Paste brings them back as
// a new selected object; the design's pixels are left alone. Once the tool
// has ended, Edit > Copy is the design's own again.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"
#include "vector/core/files/VecClipBlock.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>

#include <vector>

namespace {

using e2edesign::TFixture;

class VectorEditMenu : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    static bool HoldsVectorBlock() {
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        return mime && mime->hasFormat(QLatin1String(kVecClipMime));
    }
    bool PasteARectangle(QWidget* form);
    // The floating objects given the width 5 by the edit panel's width box.
    void ChooseWidth5(QWidget* form);
};

TEST_F(VectorEditMenu, CutCopyAndPasteReachTheVectorClipboard) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    for (int y : {100, 200}) {
        ClickChild(form, "sbRect");
        ClickAt(100, y);
        ClickAt(140, y + 30);
    }
    ASSERT_EQ(Objects().size(), 2u);
    ClickChild(form, "sbObjectEdit");
    ClickAt(100, 115);
    ASSERT_TRUE(Objects()[0]->Selected);
    ASSERT_FALSE(Objects()[1]->Selected);
    QApplication::clipboard()->clear();

    Menu({"Edit", "Copy"});
    EXPECT_TRUE(HoldsVectorBlock()) << "the objects, not the design's pixels";
    Menu({"Edit", "Paste"});
    ASSERT_EQ(Objects().size(), 3u) << "the copy pasted";
    EXPECT_TRUE(Objects()[2]->Selected);
    EXPECT_EQ(Objects()[2]->Bounds.right - Objects()[2]->Bounds.left, 40);

    // Cut takes the pasted copy away again and keeps it on the clipboard.
    Menu({"Edit", "Cut"});
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_TRUE(HoldsVectorBlock());
    Menu({"Edit", "Paste"});
    ASSERT_EQ(Objects().size(), 3u);

    // With the tool ended the design copies its own pixels.
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitUntil([&] { return Palette().CurrentTool() != toolVector; }, "the vector tool ended"));
    const std::size_t kept = Objects().size();
    QApplication::clipboard()->clear();
    Menu({"Edit", "Copy"});
    EXPECT_FALSE(HoldsVectorBlock());
    EXPECT_EQ(Objects().size(), kept);
}

// A rectangle drawn, copied and pasted: the paste floats at the image's
// corner. False when that could not be done.
bool VectorEditMenu::PasteARectangle(QWidget* form) {
    ClickChild(form, "sbRect");
    ClickAt(100, 100);
    ClickAt(140, 130);
    ClickChild(form, "sbObjectEdit");
    ClickAt(100, 115);
    if (Objects().size() != 1u || Objects()[0]->PenWidth == 5.0) return false;
    Menu({"Edit", "Copy"});
    Menu({"Edit", "Paste"});
    return Objects().size() == 2u && ActiveDesign()->NVector->MergeActive;
}

void VectorEditMenu::ChooseWidth5(QWidget* form) {
    TypeIntoBox(form, "EditPenComboBox", QStringLiteral("5"));
    ASSERT_EQ(Objects().back()->PenWidth, 5.0);
}

// A paste given a width and a dash while it floats, then put down by a
// click: each Ctrl+Z takes back one of these, newest first, and shows the
// paste as it stood before it; Ctrl+Y gives them again in order. The click
// went into the dash's step, so the first Ctrl+Z took the dash and the
// put-down back at once and left the copy in the image's corner.
TEST_F(VectorEditMenu, APasteChangedWhileItFloatsIsTakenBackOneChangeAtATime) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(PasteARectangle(form));
    struct TState {
        const char* what;
        TVecRect bounds;
        double width;
        int dash;
    };
    const auto state = [this](const char* what) {
        const TVecData& o = *Objects().back();
        return TState{what, o.Bounds, o.PenWidth, o.DashStyle};
    };
    std::vector<TState> seen{state("pasted")};
    ChooseWidth5(form);
    seen.push_back(state("given a width"));
    auto* dashBox = qobject_cast<QComboBox*>(Child(form, "EditPenStyleBox"));
    ASSERT_NE(dashBox, nullptr);
    KeyTo(dashBox, Qt::Key_Down);
    seen.push_back(state("given a dash"));
    ASSERT_TRUE(ActiveDesign()->NVector->MergeActive) << "the copy still floats";
    Move(200, 180);
    ClickAt(200, 180);
    ASSERT_FALSE(ActiveDesign()->NVector->MergeActive);
    seen.push_back(state("put down"));
    ASSERT_EQ(seen.back().width, 5.0);
    ASSERT_EQ(seen.back().dash, 1);
    ASSERT_NE(seen.back().bounds, seen.front().bounds) << "the click put the copy elsewhere";

    const auto expectAt = [&](const TState& wanted, const char* after) {
        ASSERT_EQ(Objects().size(), 2u) << after;
        const TState now = state("");
        EXPECT_EQ(now.bounds, wanted.bounds) << after << ": the copy is not where it was " << wanted.what;
        EXPECT_EQ(now.width, wanted.width) << after << ": not the width it had " << wanted.what;
        EXPECT_EQ(now.dash, wanted.dash) << after << ": not the dash it had " << wanted.what;
    };
    for (std::size_t i = seen.size() - 1; i-- > 0;) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        expectAt(seen[i], "Ctrl+Z");
    }
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Objects().size(), 1u) << "the last Ctrl+Z takes the paste back";
    for (std::size_t i = 0; i < seen.size(); ++i) {
        Key(Qt::Key_Y, Qt::ControlModifier);
        expectAt(seen[i], "Ctrl+Y");
    }
}

// Put down where it floated from, the changed paste moves nothing, so the
// click takes no step: the first Ctrl+Z takes the width back.
TEST_F(VectorEditMenu, APasteChangedAndPutDownWhereItFloatedFromTakesNoStepForTheClick) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(PasteARectangle(form));
    const TVecRect pasted = Objects().back()->Bounds;
    const double width = Objects().back()->PenWidth;
    ChooseWidth5(form);
    // The box's centre at the pointer leaves the objects where they are.
    const TVecRect box = VecDrawEngine()->MovingRect;
    const QPoint centre((box.right - box.left) / 2, (box.bottom - box.top) / 2);
    Move(centre.x(), centre.y());
    ClickAt(centre.x(), centre.y());
    ASSERT_FALSE(ActiveDesign()->NVector->MergeActive);
    ASSERT_EQ(Objects().back()->Bounds, pasted);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Objects().back()->PenWidth, width) << "the first Ctrl+Z took back the width";
}

} // namespace
