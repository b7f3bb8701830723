// Layers, paste between designs and clear: the whole pattern design selected
// and copied, pasted into a new full-colour design and placed; two layers
// added in the layer panel and the top one dragged under the other; the
// background row made current, the clear tool's Whole clears it and Ctrl+Z
// brings it back. (The paste from another program stays an X11 run.)
#include "Harness.h"

#include "app/MainForm.h"
#include "controls/SvLayerImage.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>
#include <QTimer>

namespace {

class LayersPasteClear : public e2e::TProgramTest {
protected:
    // Pixels of the active design's current layer that carry the pattern's
    // blue (every pattern colour off its black diagonal has it), on a grid.
    int PatternPixels() const {
        TSvLayerImage* canvas = Canvas();
        const int w = canvas->GetCanvasWidth(), h = canvas->GetCanvasHeight();
        int found = 0;
        for (int y = 0; y < h; y += 4)
            for (int x = 0; x < w; x += 4) found += (DesignColour(x, y) & 0xFF) == 160;
        return found;
    }
};

TEST_F(LayersPasteClear, ACopyPastedIntoASecondDesignLayeredClearedAndUndone) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* source = ActiveDesign();
    // Select all, copy.
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil(
        [] {
            const QMimeData* m = QGuiApplication::clipboard()->mimeData();
            return m && !m->formats().isEmpty();
        },
        "the copy on the clipboard"));

    // A new full-colour design (Ctrl+Shift+N, OK): the copy pasted and placed.
    WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier); },
              [](QWidget* dialog) {
                  EXPECT_TRUE(dialog->windowTitle().startsWith("New Canvas")) << qPrintable(dialog->windowTitle());
                  KeyTo(dialog, Qt::Key_Return);
              });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != source; }, "the new design active"));
    ASSERT_EQ(PatternPixels(), 0) << "the new design is not empty";
    // Placed near the top left, which the window shows (the new design is larger than the view).
    const int cx = 200, cy = 150;
    // The paste comes once the key's event is done: the copy then follows the mouse.
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil(
        [&] {
            Move(cx, cy);
            Move(cx + 3, cy + 3);
            return (ShownColour(cx + 3, cy + 3) & 0xFF) == 160;
        },
        "the pasted copy following the mouse"));
    ClickAt(cx + 3, cy + 3);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return PatternPixels() > 50; }, "the copied selection in the second design"));
    const int pasted = PatternPixels();
    Shot(&Form(), "pasted-block");

    // View > Layer shows the panel; New twice, OK on each name dialog.
    Menu({"View", "Layer"});
    ASSERT_NE(WaitForWindow("Layer"), nullptr);
    ASSERT_NE(LayerForm, nullptr);
    for (int n = 0; n < 2; ++n)
        WithModal([] { Click(LayerForm->sbNew); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    ASSERT_TRUE(WaitUntil([] { return LayerForm->LayerGrid->count() == 3; }, "three rows in the layer panel"));
    Shot(LayerForm, "panel-three-layers");

    // The top row dragged onto the middle one. A drag that cannot end
    // (no pointer of a window system) is let go of by a release.
    QListWidget* grid = LayerForm->LayerGrid;
    QWidget* rows = grid->viewport();
    const QPoint top = grid->visualItemRect(grid->item(2)).center();
    const QPoint middle = grid->visualItemRect(grid->item(1)).center();
    QTimer letGo;
    letGo.setInterval(50);
    QObject::connect(&letGo, &QTimer::timeout, [&] {
        MouseOn(rows, QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
    });
    letGo.start();
    DragOn(rows, top, middle, 6);
    letGo.stop();
    QCoreApplication::processEvents();
    Shot(LayerForm, "panel-reordered");
    ASSERT_TRUE(WaitUntil([] { return LayerForm->LayerGrid->count() == 3; }, "three layers after the drop"));

    // The background row current; the clear tool's Whole clears it.
    Click(rows);  // focus
    MouseOn(rows, QEvent::MouseButtonPress, grid->visualItemRect(grid->item(0)).center(), Qt::LeftButton, Qt::LeftButton);
    MouseOn(rows, QEvent::MouseButtonRelease, grid->visualItemRect(grid->item(0)).center(), Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->iMainImage->LayerIndex == 0; }, "the background layer current"));
    ASSERT_EQ(PatternPixels(), pasted) << "the background does not hold the placement";
    Key(Qt::Key_D, Qt::ControlModifier);
    QWidget* clear = WaitForWindow("ClearForm");
    ASSERT_NE(clear, nullptr);
    Shot(&Form(), "clear-tool");
    ClickChild(clear, "rzbtWhole");
    EXPECT_TRUE(WaitUntil([&] { return PatternPixels() == 0; }, "the whole clear emptying the layer"));
    Shot(&Form(), "cleared");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return PatternPixels() == pasted; }, "undo bringing the cleared layer back"));
    Shot(&Form(), "undone");
    // The designs are changed: the close would ask to save them.
    Messages().answers.assign(16, platform::mrNo);
}

} // namespace
