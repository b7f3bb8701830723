// The mirror drawing and its window, on the full-colour pattern, as a new
// user goes about it: Bitmap Reflection, Run. The Reflection window stays
// while the mirror is on, Apply and Cancel in reach; a stroke on the mirrored
// half is drawn, at its mirror place in the working half, and shows on both.
// The window's title-bar close, Esc on the design, Esc at the window and its
// Cancel all end the mirror as Cancel does: no window, no mirror, the design
// as it was, no selection and no change mark, so Save As asks nothing about
// a selection. Run under a window manager too, where the window's frame is
// the manager's.
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"

#include <QPushButton>

namespace {

enum class TEnd { CloseBox, EscOnDesign, EscAtWindow, CancelButton, CloseBoxReopened };

struct TEndCase {
    TEnd end;
    const char* name;
};
void PrintTo(const TEndCase& c, std::ostream* out) { *out << c.name; }

class MirrorWindowStays : public e2ecases::TDesignCase {
protected:
    // The Reflection window shown now (the tool's or the mirror's own).
    static QWidget* MirrorWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("ReflectionForm") && w->isVisible()) return w;
        return nullptr;
    }
    int ShownMirrorWindows() const {
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) shown += w->objectName() == QLatin1String("ReflectionForm") && w->isVisible();
        return shown;
    }
    bool Enabled(QWidget* window, const char* button) {
        auto* b = window ? window->findChild<QPushButton*>(QLatin1String(button)) : nullptr;
        return b && b->isEnabled();
    }
    // Bitmap Reflection, Run with its choices as they come (vertical axis,
    // the working part right of it): the mirror on, its window still there.
    void RunMirror() {
        ClickPalette("sbReflection");
        QWidget* tool = WaitForTool(QStringLiteral("ReflectionForm"));
        ASSERT_NE(tool, nullptr);
        ClickChild(tool, "rzRun");
        LeaveCanvas();
        ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->Reflection != nullptr; }, "the mirror on"));
        for (int spin = 0; spin < 20; ++spin) QCoreApplication::processEvents();
    }
    std::vector<std::uint32_t> Picture() {
        std::vector<std::uint32_t> all;
        const int w = ActiveDesign()->Bitmap()->Width, h = ActiveDesign()->Bitmap()->Height;
        for (int y = 0; y < h; y += 2)
            for (int x = 0; x < w; x += 2) all.push_back(DesignColour(x, y));
        return all;
    }
    bool SaidOnlySelected() {
        for (const platform::TMessageRequest& r : Messages().requests)
            if (r.text.contains("selected area")) return true;
        return false;
    }
};

class MirrorWindowEnds : public MirrorWindowStays, public ::testing::WithParamInterface<TEndCase> {};

// Run keeps the window; a stroke on the mirrored half is drawn at its mirror
// place; Apply writes it back at its own place too.
TEST_F(MirrorWindowStays, TheWindowStaysAndAStrokeOnTheMirroredHalfIsKept) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* w = ActiveDesign();
    const int half = w->Bitmap()->Width / 2;
    RunMirror();
    ASSERT_FALSE(HasFatalFailure());
    QWidget* window = MirrorWindow();
    ASSERT_NE(window, nullptr) << "Run took the Reflection window away";
    EXPECT_EQ(ShownMirrorWindows(), 1);
    EXPECT_TRUE(Enabled(window, "rzApply") && Enabled(window, "rzCancel")) << "Apply and Cancel out of reach";
    EXPECT_FALSE(Enabled(window, "rzRun"));
    Shot(window, QStringLiteral("mirror-window"));

    // The free pen on the mirrored half (left of the axis), a row of the pattern's.
    const int y = 101, from = 30, to = half - 40;
    const std::uint32_t before = DesignColour(2 * half - 60, y);
    Drag(QPoint(from, y), QPoint(to, y), 8);
    ASSERT_NE(w->Reflection, nullptr) << "the stroke ended the mirror";
    const std::uint32_t pen = DesignColour(2 * half - 60, y);
    EXPECT_NE(pen, before) << "the stroke on the mirrored half left its mirror place in the working half unchanged";
    EXPECT_EQ(ShownColour(60, y), pen) << "the view does not show the stroke where it was drawn";
    EXPECT_EQ(ShownColour(2 * half - 60, y), pen) << "the view does not show the stroke's mirror";

    // The tool's button again, and again: the tool ends, the mirror keeps its one window.
    for (int press = 0; press < 2; ++press) {
        ClickPalette("sbReflection");
        for (int spin = 0; spin < 20; ++spin) QCoreApplication::processEvents();
    }
    ASSERT_TRUE(WaitForTool(toolNone));
    ASSERT_NE(w->Reflection, nullptr);
    window = MirrorWindow();
    ASSERT_NE(window, nullptr) << "the tool's end took the mirror's window away";
    EXPECT_EQ(ShownMirrorWindows(), 1);
    ClickChild(window, "rzApply");
    ASSERT_TRUE(WaitUntil([&] { return w->Reflection == nullptr && !MirrorWindow(); }, "Apply ending the mirror and its window"));
    EXPECT_EQ(DesignColour(60, y), pen) << "Apply did not write the stroke back where it was drawn";
    EXPECT_EQ(DesignColour(2 * half - 60, y), pen);
}

TEST_P(MirrorWindowEnds, EveryEndIsCancel) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* w = ActiveDesign();
    const int half = w->Bitmap()->Width / 2;
    const std::vector<std::uint32_t> before = Picture();
    RunMirror();
    ASSERT_FALSE(HasFatalFailure());
    Drag(QPoint(half + 20, 60), QPoint(2 * half - 20, 70), 6);
    ASSERT_NE(Picture(), before) << "the stroke in the working half drew nothing";
    if (GetParam().end == TEnd::CloseBoxReopened) {
        // The tool's button again: the one window of the mirror, with Apply and Cancel.
        ClickPalette("sbReflection");
        ASSERT_TRUE(WaitForTool(toolReflection));
        for (int spin = 0; spin < 20; ++spin) QCoreApplication::processEvents();
        EXPECT_EQ(ShownMirrorWindows(), 1);
    }
    QWidget* window = MirrorWindow();
    ASSERT_NE(window, nullptr) << "no Reflection window while the mirror is on";
    switch (GetParam().end) {
    case TEnd::CloseBox:
    case TEnd::CloseBoxReopened: window->close(); break;
    case TEnd::EscOnDesign: Key(Qt::Key_Escape); break;
    case TEnd::EscAtWindow: KeyTo(window, Qt::Key_Escape); break;
    case TEnd::CancelButton: ClickChild(window, "rzCancel"); break;
    }
    LeaveCanvas();
    EXPECT_TRUE(WaitUntil([&] { return w->Reflection == nullptr; }, "the mirror ended")) << "the mirror outlived its window";
    EXPECT_TRUE(WaitUntil([&] { return !MirrorWindow(); }, "the Reflection window gone"));
    EXPECT_TRUE(WaitForTool(toolNone));
    EXPECT_FALSE(Canvas()->Reflection) << "the view still shows the mirror";
    EXPECT_TRUE(Picture() == before) << "the design is not as it was before Run";
    EXPECT_TRUE(w->SelectionRegion().isEmpty()) << "Cancel left a selection";
    EXPECT_FALSE(w->windowTitle().endsWith("*")) << "Cancel marked the design changed: " << qPrintable(w->windowTitle());
    // The tools are back: a stroke after it is drawn and saved, the whole design.
    Drag(QPoint(40, 150), QPoint(2 * half - 40, 150), 8);
    EXPECT_NE(DesignColour(half, 150), e2edesign::PatternColour(half, 150)) << "the stroke after the end was not drawn";
    SaveAs(Scratch("after.tfc"));
    EXPECT_FALSE(SaidOnlySelected()) << "Save As after Cancel spoke of a selected area";
    const e2edesign::TDesignPixels saved = ReadDesign(Scratch("after.tfc"));
    EXPECT_EQ(saved.width, w->Bitmap()->Width) << "Save As wrote a part of the design";
    EXPECT_EQ(saved.Colour(half, 150), DesignColour(half, 150));
}

INSTANTIATE_TEST_SUITE_P(Ends, MirrorWindowEnds,
                         ::testing::Values(TEndCase{TEnd::CloseBox, "CloseBox"}, TEndCase{TEnd::EscOnDesign, "EscOnDesign"},
                                           TEndCase{TEnd::EscAtWindow, "EscAtWindow"},
                                           TEndCase{TEnd::CancelButton, "CancelButton"},
                                           TEndCase{TEnd::CloseBoxReopened, "CloseBoxReopened"}),
                         [](const ::testing::TestParamInfo<TEndCase>& info) { return std::string(info.param.name); });

} // namespace
