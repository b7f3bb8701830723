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
#include <QMenu>
#include <QMimeData>

namespace {

using e2edesign::TFixture;

class VectorEditMenu : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    static bool HoldsVectorBlock() {
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        return mime && mime->hasFormat(QLatin1String(kVecClipMime));
    }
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

} // namespace
