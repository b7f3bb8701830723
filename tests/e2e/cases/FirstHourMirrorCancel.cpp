// The mirror drawing given up on a new full-colour A4 canvas, as a new user
// goes about it: a pen stroke on each half, the reflection tool from its
// palette button, Run; the tool's button again, then Esc at its window, or
// its Cancel. The mirror ends there, every time: the design and the view are
// as they were (no mirrored half, no axis), and a pen stroke after it shows
// and is saved.
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"

namespace {

class FirstHourMirrorCancel : public e2ecases::TDesignCase {
protected:
    // The reflection tool from its palette button and one of its buttons
    // clicked, or Esc pressed at its window; done once the tool has ended.
    void ReflectionButton(const char* button) {
        ClickPalette("sbReflection");
        QWidget* tool = WaitForTool(QStringLiteral("ReflectionForm"));
        ASSERT_NE(tool, nullptr);
        if (std::string(button) == "Esc")
            KeyTo(tool, Qt::Key_Escape);
        else
            ClickChild(tool, button);
        LeaveCanvas();
        ASSERT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != toolReflection; }, "the reflection tool ending"));
    }
    std::vector<std::uint32_t> Picture() {
        std::vector<std::uint32_t> all;
        const int w = ActiveDesign()->Bitmap()->Width, h = ActiveDesign()->Bitmap()->Height;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) all.push_back(DesignColour(x, y));
        return all;
    }
    // Design pixels the view shows in another colour than the design holds.
    int ShownOffTheDesign(int width, int height) {
        const QImage shown = Shown();
        int wrong = 0;
        for (int y = 4; y < height - 4; y += 3)
            for (int x = 4; x < width - 4; x += 3) {
                const std::uint32_t s = ShownAt(shown, x, y);
                wrong += s != 0xFFFFFFFFu && s != DesignColour(x, y);
            }
        return wrong;
    }
};

TEST_F(FirstHourMirrorCancel, CancelEndsTheMirrorAndTheNextStrokeIsKept) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() != nullptr; }, "the start-up canvas"));
    TMainImageForm* startup = ActiveDesign();
    WithModal([&] { Menu({"File", "FNewCanvasFullItem"}); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != startup; }, "the new design"));
    TMainImageForm* w = ActiveDesign();
    ASSERT_EQ(w->Bitmap()->BitsPerPixel, 24) << "the new canvas is not full colour";
    // The part of the design the view shows: both halves of it.
    const int width = std::min(w->Bitmap()->Width, Canvas()->width() - 20), height = std::min(w->Bitmap()->Height, Canvas()->height() - 20);
    const int half = w->Bitmap()->Width / 2;
    ASSERT_LT(half + 60, width) << "the view shows no part of the right half";
    Drag(QPoint(100, 40), QPoint(half - 100, 60), 6);
    Drag(QPoint(half + 20, 90), QPoint(width - 20, 110), 6);
    const std::vector<std::uint32_t> before = Picture();

    // Esc at the tool window opened again is its Cancel.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "Run, then Esc at the tool opened again" : "Run, then its Cancel");
        ReflectionButton("rzRun");
        ASSERT_NE(w->Reflection, nullptr) << "Run started no mirror";
        ReflectionButton(round == 0 ? "Esc" : "rzCancel");
        EXPECT_EQ(w->Reflection, nullptr) << "Cancel left the mirror on";
        EXPECT_FALSE(Canvas()->Reflection) << "the view still shows the mirror";
        EXPECT_TRUE(Picture() == before) << "Cancel did not give the design back as it was";
        EXPECT_EQ(ShownOffTheDesign(width, height), 0) << "the view shows another picture than the design";
    }

    Drag(QPoint(30, 150), QPoint(width - 30, 150), 8);
    EXPECT_NE(DesignColour(width / 2, 150), 0xFFFFFFu) << "the stroke after Cancel was not drawn";
    SaveAs(Scratch("after.tfc"));
    const e2edesign::TDesignPixels saved = ReadDesign(Scratch("after.tfc"));
    EXPECT_EQ(saved.Colour(width / 2, 150), DesignColour(width / 2, 150)) << "the stroke after Cancel was not saved";
    EXPECT_NE(saved.Colour(width / 2, 150), 0xFFFFFFu) << "the saved design lacks the stroke drawn after Cancel";
}

} // namespace
