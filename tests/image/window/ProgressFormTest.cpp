#include "image/window/ProgressForm.h"
#include "vector/VectorServices.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

struct ProgressFormTest : ::testing::Test {
    void SetUp() override {
        savedClock = TProgressForm::Clock();
        TProgressForm::Clock() = [this] { return now; };
    }
    void TearDown() override { TProgressForm::Clock() = savedClock; }
    double now = 1000.0;
    std::function<double()> savedClock;
};

TEST_F(ProgressFormTest, PercentageBarAndTimes) {
    TProgressForm form;
    EXPECT_EQ(form.StartTime, 1000);
    form.lbest_time->setText("unchanged");
    form.SetProgress(0.0);
    EXPECT_EQ(form.lbRatio->text(), "0%");
    EXPECT_EQ(form.ProgressBar1->value(), 0);
    EXPECT_EQ(form.lbest_time->text(), "unchanged");
    form.SetProgress(0.999);
    EXPECT_EQ(form.lbRatio->text(), "99%");
    EXPECT_EQ(form.ProgressBar1->value(), 99);
    now = 1075.0;
    form.SetProgress(1.0);
    EXPECT_EQ(form.lbRatio->text(), "100%");
    EXPECT_EQ(form.lbest_time->text(), " 0 :  1 : 15");
    EXPECT_EQ(form.lbela_time->text(), " 0 :  1 : 15");
    form.SetTitle("Outlines");
    EXPECT_EQ(form.lbTitle->text(), "Outlines");
}

// A tracer that reports through the dialog, as the vectorizer's jobs do.
class TRecordingTracer : public ImageVectorizer {
public:
    void Thinning() override { thinning++; }
    void MakeContour(int mode) override {
        contourMode = mode;
        visibleDuringJob = ProgressForm() && ProgressForm()->isVisible();
        ProgressForm()->SetProgress(0.5);
        // A second start while the job runs is refused.
        ProgressForm()->RunJob();
    }
    int thinning = 0;
    int contourMode = 0;
    bool visibleDuringJob = false;
};

TEST_F(ProgressFormTest, ShowingTheDialogRunsItsJobAndClosesIt) {
    TRecordingTracer tracer;
    ActiveImageVectorizer() = &tracer;
    {
        TProgressForm form;
        ProgressForm() = &form;
        form.JobKind = 1;
        form.ContourMode = 3;
        EXPECT_EQ(form.exec(), QDialog::Accepted);
        ProgressForm() = nullptr;
    }
    EXPECT_EQ(tracer.contourMode, 3);
    EXPECT_TRUE(tracer.visibleDuringJob);
    EXPECT_EQ(tracer.thinning, 0);
    {
        TProgressForm form;
        ProgressForm() = &form;
        form.exec();
        ProgressForm() = nullptr;
    }
    EXPECT_EQ(tracer.thinning, 1);
    ActiveImageVectorizer() = nullptr;
}

} // namespace
