// The mirror drawing and its window, on the full-colour pattern, as a new
// user goes about it: Bitmap Reflection, Run. The Reflection window stays
// while the mirror is on, Apply and Cancel in reach; a stroke on the mirrored
// half is drawn, at its mirror place in the working half, and shows on both.
// The window's title-bar close, Esc on the design and Esc at the window,
// with something drawn since Run, ask what becomes of it: Yes applies it (the
// working half's mirror written beside it), No gives it up (the design as it
// was, no selection and no change mark, so Save As asks nothing about a
// selection), Cancel goes on drawing with the mirror and its window. With
// nothing drawn they end the mirror as Cancel does, and Cancel does so
// without a question. The navigator shows what the design window shows: the
// mirror's canvas while it is on, the design after; the layer panel's
// picture the layer as it is. Run under a window manager too, where the
// window's frame is the manager's and its close is the frame's button.
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"

#include <QPushButton>

namespace {

enum class TEnd { CloseBox, EscOnDesign, EscAtWindow, CancelButton, CloseBoxReopened };
// The answer to the question what becomes of the drawing; none is asked without a drawing, nor by Cancel.
enum class TAnswer { NotAsked, Apply, GiveUp, DrawOn };

struct TEndCase {
    TEnd end;
    bool drawn;  // a stroke drawn under the mirror before the end
    TAnswer answer;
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
    // The working half (right of the axis) at every pixel, row after row.
    std::vector<std::uint32_t> WorkingHalf() {
        const int h = ActiveDesign()->Bitmap()->Height, half = ActiveDesign()->Bitmap()->Width / 2;
        std::vector<std::uint32_t> part;
        for (int y = 0; y < h; ++y)
            for (int x = half; x < 2 * half; ++x) part.push_back(DesignColour(x, y));
        return part;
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

// The mirror of a selection: the navigator shows the mirror's canvas, as
// large as the selection and as the view shows it, a stroke on the working
// half with its mirror; after Cancel the whole design again.
TEST_F(MirrorWindowStays, TheNavigatorShowsTheMirrorsCanvas) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QWidget* image = NavigatorImage();
    ASSERT_NE(image, nullptr);
    SelectRectangle(40, 40, 199, 139);
    ASSERT_FALSE(HasFatalFailure());
    RunMirror();
    ASSERT_FALSE(HasFatalFailure());
    TMainImageForm* w = ActiveDesign();
    ASSERT_EQ(QSize(Canvas()->GetCanvasWidth(), Canvas()->GetCanvasHeight()), QSize(160, 100)) << "not the selection's mirror";
    const auto share = [&] { return ShareShown(FullViewPicture(image), image->rect()); };
    // At Run, and after a stroke across the working half (the canvas's right half).
    for (const bool stroke : {false, true}) {
        if (stroke) Drag(QPoint(90, 40), QPoint(150, 60), 6);
        TakeDesign(true);
        EXPECT_TRUE(WaitUntil([&] { return share() > 0.9; }, "the navigator showing the mirror's canvas"))
            << (stroke ? "after the stroke" : "at Run") << ", share of the navigator showing the canvas as the view does: " << share();
        EXPECT_NEAR(double(image->width()) / image->height(), 1.6, 0.05) << "the navigator's picture is not of the mirror's canvas";
    }
    Shot(image->window(), QStringLiteral("mirror-navigator"));
    ClickPalette("sbReflection");
    QWidget* window = WaitForTool(QStringLiteral("ReflectionForm"));
    ASSERT_NE(window, nullptr);
    ClickChild(window, "rzCancel");
    ASSERT_TRUE(WaitUntil([&] { return w->Reflection == nullptr; }, "the mirror ended"));
    TakeDesign();
    EXPECT_TRUE(WaitUntil([&] { return share() > 0.9; }, "the navigator showing the design")) << share();
    EXPECT_NEAR(double(image->width()) / image->height(), 320.0 / 240, 0.05) << "the navigator's picture is not of the design";
}

TEST_P(MirrorWindowEnds, AnEndAsksWhatBecomesOfTheDrawing) {
    const TEndCase c = GetParam();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* w = ActiveDesign();
    const int width = w->Bitmap()->Width, height = w->Bitmap()->Height, half = width / 2;
    QWidget* image = NavigatorImage();
    ASSERT_NE(image, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowLayerPanel());
    const std::vector<std::uint32_t> before = Picture();
    // The rows of the two strokes a case may draw, across the whole design.
    const QRect firstRows(0, 52, width, 26), secondRows(0, 142, width, 26);
    const auto navigatorShare = [&](const QRect& within) { return ShareShown(FullViewPicture(image), image->rect(), within); };
    RunMirror();
    ASSERT_FALSE(HasFatalFailure());
    if (c.drawn) {
        Drag(QPoint(half + 20, 60), QPoint(2 * half - 20, 70), 6);
        ASSERT_NE(Picture(), before) << "the stroke in the working half drew nothing";
        // The navigator shows the mirror's canvas as the view does: the stroke on both halves.
        TakeDesign(true);
        EXPECT_TRUE(WaitUntil([&] { return navigatorShare(firstRows) > 0.9; }, "the navigator showing the mirror drawing"))
            << "share of the stroke's rows the navigator shows as the view does: " << navigatorShare(firstRows);
    }
    if (c.end == TEnd::CloseBoxReopened) {
        // The tool's button again: the one window of the mirror, with Apply and Cancel.
        ClickPalette("sbReflection");
        ASSERT_TRUE(WaitForTool(toolReflection));
        for (int spin = 0; spin < 20; ++spin) QCoreApplication::processEvents();
        EXPECT_EQ(ShownMirrorWindows(), 1);
    }
    QWidget* window = MirrorWindow();
    ASSERT_NE(window, nullptr) << "no Reflection window while the mirror is on";
    // The working half as drawn: an end that applies writes its mirror beside it.
    std::vector<std::uint32_t> working = WorkingHalf();
    const std::size_t asked = Messages().requests.size();
    Messages().answers.assign(asked, platform::mrNone);
    Messages().answers.push_back(c.answer == TAnswer::Apply ? platform::mrYes
                                 : c.answer == TAnswer::GiveUp ? platform::mrNo
                                                               : platform::mrCancel);
    switch (c.end) {
    case TEnd::CloseBox:
    case TEnd::CloseBoxReopened: CloseBox(window); break;
    case TEnd::EscOnDesign: Key(Qt::Key_Escape); break;
    case TEnd::EscAtWindow: KeyTo(window, Qt::Key_Escape); break;
    case TEnd::CancelButton: ClickChild(window, "rzCancel"); break;
    }
    LeaveCanvas();
    for (int spin = 0; spin < 20; ++spin) QCoreApplication::processEvents();
    if (c.answer == TAnswer::NotAsked) {
        EXPECT_EQ(Messages().requests.size(), asked) << "the end asked: " << qPrintable(Messages().requests.back().text);
    } else {
        ASSERT_EQ(Messages().requests.size(), asked + 1) << "the drawing was ended without a question";
        const platform::TMessageRequest& question = Messages().requests.back();
        EXPECT_TRUE(question.text.contains("mirror")) << qPrintable(question.text);
        EXPECT_EQ(question.caption, "Question");
        EXPECT_EQ(question.buttons, platform::mbYesNoCancel);
    }
    if (c.answer == TAnswer::DrawOn) {
        ASSERT_NE(w->Reflection, nullptr) << "Cancel to the question ended the mirror";
        window = MirrorWindow();
        ASSERT_NE(window, nullptr) << "Cancel to the question took the mirror's window away";
        EXPECT_TRUE(WorkingHalf() == working) << "Cancel to the question changed the drawing";
        // The drawing goes on, and the window's Apply keeps both strokes.
        Drag(QPoint(half + 20, 150), QPoint(2 * half - 20, 160), 6);
        working = WorkingHalf();
        ClickChild(window, "rzApply");
        LeaveCanvas();
    }
    EXPECT_TRUE(WaitUntil([&] { return w->Reflection == nullptr; }, "the mirror ended")) << "the mirror outlived its window";
    EXPECT_TRUE(WaitUntil([&] { return !MirrorWindow(); }, "the Reflection window gone"));
    EXPECT_TRUE(WaitForTool(toolNone));
    EXPECT_FALSE(Canvas()->Reflection) << "the view still shows the mirror";
    const bool applied = c.answer == TAnswer::Apply || c.answer == TAnswer::DrawOn;
    if (applied) {
        // The working half as it was drawn, its mirror across the axis beside it.
        int wrong = 0;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < half; x += 2) {
                const std::uint32_t drawnAt = working[std::size_t(y) * std::size_t(half) + std::size_t(half - 1 - x)];
                wrong += DesignColour(x, y) != drawnAt || DesignColour(2 * half - 1 - x, y) != drawnAt;
            }
        EXPECT_EQ(wrong, 0) << "pixels of the design that are not the working half and its mirror";
        EXPECT_EQ(w->SelectionRegion().boundingRect(), QRect(0, 0, 2 * half, height)) << "Apply did not select the source";
        EXPECT_TRUE(w->windowTitle().endsWith("*")) << "Apply left the design unmarked";
    } else {
        EXPECT_TRUE(Picture() == before) << "the design is not as it was before Run";
        EXPECT_TRUE(w->SelectionRegion().isEmpty()) << "Cancel left a selection";
        EXPECT_FALSE(w->windowTitle().endsWith("*")) << "Cancel marked the design changed: " << qPrintable(w->windowTitle());
    }
    // The navigator and the layer panel's picture show the design as it now is.
    TakeDesign();
    for (const QRect& rows : {firstRows, secondRows})
        EXPECT_TRUE(WaitUntil([&] { return navigatorShare(rows) > 0.9; }, "the navigator showing the design"))
            << "share of rows " << rows.top() << " to " << rows.bottom() << " the navigator shows: " << navigatorShare(rows);
    const auto layerShare = [&](const QRect& within) { return ShareShown(LayerPicture(), LayerPart(LayerPicture()), within); };
    for (const QRect& rows : {firstRows, secondRows})
        EXPECT_TRUE(WaitUntil([&] { return layerShare(rows) > 0.9; }, "the layer picture showing the design"))
            << "share of rows " << rows.top() << " to " << rows.bottom() << " the layer picture shows: " << layerShare(rows);
    if (applied) return;
    // The tools are back: a stroke after it is drawn and saved, the whole design.
    Drag(QPoint(40, 150), QPoint(2 * half - 40, 150), 8);
    EXPECT_NE(DesignColour(half, 150), e2edesign::PatternColour(half, 150)) << "the stroke after the end was not drawn";
    SaveAs(Scratch("after.tfc"));
    EXPECT_FALSE(SaidOnlySelected()) << "Save As after Cancel spoke of a selected area";
    const e2edesign::TDesignPixels saved = ReadDesign(Scratch("after.tfc"));
    EXPECT_EQ(saved.width, w->Bitmap()->Width) << "Save As wrote a part of the design";
    EXPECT_EQ(saved.Colour(half, 150), DesignColour(half, 150));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, MirrorWindowEnds,
    ::testing::Values(TEndCase{TEnd::CancelButton, true, TAnswer::NotAsked, "CancelButton"},
                      TEndCase{TEnd::CloseBox, true, TAnswer::GiveUp, "CloseBoxGivesUp"},
                      TEndCase{TEnd::CloseBox, true, TAnswer::DrawOn, "CloseBoxDrawsOn"},
                      TEndCase{TEnd::CloseBoxReopened, true, TAnswer::Apply, "CloseBoxReopenedApplies"},
                      TEndCase{TEnd::EscOnDesign, true, TAnswer::Apply, "EscOnDesignApplies"},
                      TEndCase{TEnd::EscOnDesign, true, TAnswer::GiveUp, "EscOnDesignGivesUp"},
                      TEndCase{TEnd::EscAtWindow, true, TAnswer::DrawOn, "EscAtWindowDrawsOn"},
                      TEndCase{TEnd::CloseBox, false, TAnswer::NotAsked, "CloseBoxNothingDrawn"},
                      TEndCase{TEnd::EscOnDesign, false, TAnswer::NotAsked, "EscOnDesignNothingDrawn"}),
    [](const ::testing::TestParamInfo<TEndCase>& info) { return std::string(info.param.name); });

} // namespace
