// The reflection tool window on a real design window: Run with its choices
// and source rectangle, Apply into the design or as a floating image, Cancel.
#include "tools/effects/ReflectionForm.h"

#include "image/layers/FloatingImageTool.h"
#include "image/window/DesignWindowFixture.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

struct ReflectionFormTest : designwindowtest::TFixture<> {
    void TearDown() override {
        DetachedFloatingTool().reset();
        TFixture::TearDown();
    }
    // A full-colour design whose pixels tell where they came from.
    TMainImageForm* Design(int width, int height) {
        TMainImageForm* w = NewDesign(24, width, height);
        if (!w) return nullptr;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) w->Bitmap()->SetPixel(x, y, Value(x, y));
        return w;
    }
    static platform::COLORREF Value(int x, int y) { return platform::RGB(x * 5, y * 7, 50); }
};


TEST_F(ReflectionFormTest, RunMirrorsTheWholeLayerAndApplyWritesIt) {
    TMainImageForm* w = Design(41, 30);
    ASSERT_TRUE(w);
    TReflectionForm form;
    form.InitForm();
    EXPECT_TRUE(form.rzRun->isEnabled());
    // The default: Draw Reflection, vertical axis, working part on the right.
    form.rzRunClick();
    ASSERT_TRUE(w->Reflection);
    // No selection: the whole layer; the odd last column belongs to neither half.
    EXPECT_EQ(w->Reflection->WorkRect, (TRect{20, 0, 40, 30}));
    EXPECT_EQ(w->Reflection->FullRect, (TRect{0, 0, 40, 30}));
    // Opened again: only Apply and Cancel.
    TReflectionForm again;
    again.InitForm();
    EXPECT_FALSE(again.rzRun->isEnabled());
    EXPECT_FALSE(again.rzgbMode->isEnabled());
    EXPECT_FALSE(again.rzrbGetImage->isEnabled());
    again.rzApplyClick();
    EXPECT_FALSE(w->Reflection);
    EXPECT_FALSE(again.FloatingResult);
    for (int k = 0; k < 20; ++k) ASSERT_EQ(w->Bitmap()->GetPixel(19 - k, 3), Value(20 + k, 3)) << k;
    EXPECT_EQ(w->Bitmap()->GetPixel(40, 3), Value(40, 3));
    // The whole image became the selection.
    EXPECT_EQ(w->SelectionRegion().boundingRect(), QRect(0, 0, 41, 30));
}

TEST_F(ReflectionFormTest, GetImageOnASelectionAndItsFallBack) {
    struct Case {
        QRect selection;
        QRadioButton* TReflectionForm::*choice;
        bool getImage;
        TRect full;
    };
    const Case cases[] = {
        // The mirror goes right of the selection.
        {QRect(4, 2, 8, 6), &TReflectionForm::rzrbGetVL, true, {4, 2, 20, 8}},
        // Wider than half the design: Draw Reflection on the selection's halves.
        {QRect(2, 2, 24, 6), &TReflectionForm::rzrbGetVL, false, {2, 2, 26, 8}},
        {QRect(4, 10, 8, 6), &TReflectionForm::rzrbGetHB, true, {4, 4, 12, 16}},
    };
    for (const Case& c : cases) {
        TMainImageForm* w = Design(40, 30);
        ASSERT_TRUE(w);
        w->SetSelectionRegion(QRegion(c.selection));
        TReflectionForm form;
        form.InitForm();
        form.rzrbGetImage->setChecked(true);
        form.ModeClick();
        (form.*c.choice)->setChecked(true);
        form.rzRunClick();
        ASSERT_TRUE(w->Reflection);
        EXPECT_EQ(w->Reflection->FullRect, c.full) << c.selection.x();
        EXPECT_EQ(w->Reflection->WorkRect == w->Reflection->SourceRect, c.getImage);
        // Starting dropped the selection; the mirror has its window of Apply and Cancel.
        EXPECT_TRUE(w->SelectionRegion().isEmpty());
        ASSERT_NE(TReflectionForm::MirrorWindow(), nullptr);
        EXPECT_TRUE(TReflectionForm::MirrorWindow()->rzCancel->isEnabled());
        EXPECT_FALSE(TReflectionForm::MirrorWindow()->rzRun->isEnabled());
        // Cancel gives the design back as it was then, without a selection, and the window goes.
        form.rzCancelClick();
        EXPECT_FALSE(w->Reflection);
        EXPECT_TRUE(w->SelectionRegion().isEmpty());
        QCoreApplication::processEvents();
        EXPECT_EQ(TReflectionForm::MirrorWindow(), nullptr);
    }
}

TEST_F(ReflectionFormTest, AMirrorBeyondTheDesignBecomesAFloatingImageToPlace) {
    TMainImageForm* w = Design(40, 30);
    ASSERT_TRUE(w);
    // At the left edge with the working part right: the mirror would go left of the design.
    w->SetSelectionRegion(QRegion(QRect(0, 5, 10, 10)));
    TReflectionForm form;
    form.InitForm();
    form.rzrbGetImage->setChecked(true);
    form.ModeClick();
    form.rzrbGetVR->setChecked(true);
    form.rzRunClick();
    ASSERT_TRUE(w->Reflection);
    const int steps = w->Undo->GetPosition();
    form.rzApplyClick();
    EXPECT_TRUE(form.FloatingResult);
    // Nothing is written yet: the one step is the source made the selection.
    ASSERT_EQ(w->Undo->GetPosition(), steps + 1);
    EXPECT_EQ(w->Undo->Record(steps + 1)->GetKind(), UNDO_SELECTION);
    EXPECT_EQ(w->Bitmap()->GetPixel(0, 5), Value(0, 5));
    // The tool's end hands the mirror to the floating-image tool.
    EXPECT_TRUE(form.ExitForm());
    QCoreApplication::processEvents();
    ASSERT_TRUE(DetachedFloatingTool());
    EXPECT_EQ(w->iMainImage->SubEnabled, true);
}

TEST_F(ReflectionFormTest, ApplyOrCancelWithoutAReflectionOnlyCloses) {
    TMainImageForm* w = Design(20, 10);
    ASSERT_TRUE(w);
    TReflectionForm form;
    form.InitForm();
    int exits = 0;
    form.SetPostExit([&] { exits++; });
    form.rzApplyClick();
    form.rzCancelClick();
    EXPECT_EQ(exits, 2);
    EXPECT_FALSE(w->Reflection);
    EXPECT_FALSE(form.FloatingResult);
    EXPECT_TRUE(w->SelectionRegion().isEmpty());
}

} // namespace
