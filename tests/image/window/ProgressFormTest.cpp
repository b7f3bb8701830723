#include "image/window/ProgressForm.h"
#include "vector/VectorServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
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
        form.Run();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_FALSE(form.isVisible());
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

// A tracer that, half-way, has the user press a key elsewhere, click the
// program's window, choose a shortcut and close the progress window.
class TInterruptedTracer : public ImageVectorizer {
public:
    explicit TInterruptedTracer(QWidget& elsewhere) : elsewhere_(elsewhere) {}
    void Thinning() override {}
    void MakeContour(int) override {
        TProgressForm& form = *ProgressForm();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        keyTaken = !QApplication::sendEvent(&elsewhere_, &key) || !key.isAccepted();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&elsewhere_, &press);
        refused = form.lbBusy->isVisible();
        form.close();
        cancelled = form.Cancelled;
        stillShown = form.isVisible();
        form.SetProgress(0.5);
    }
    QWidget& elsewhere_;
    bool keyTaken = false, refused = false, cancelled = false, stillShown = false;
};

// A key typed into another window while the job runs goes nowhere and the
// window says why; its close box cancels the job, and it closes when the job returns.
TEST_F(ProgressFormTest, WhileTheJobRunsOtherInputIsRefusedAndClosingCancels) {
    QLineEdit elsewhere;
    elsewhere.show();
    TInterruptedTracer tracer(elsewhere);
    ActiveImageVectorizer() = &tracer;
    TProgressForm form;
    ProgressForm() = &form;
    form.JobKind = 1;
    EXPECT_TRUE(form.btnCancel->isVisibleTo(&form)) << "no Cancel to press";
    form.Run();
    ProgressForm() = nullptr;
    ActiveImageVectorizer() = nullptr;
    EXPECT_TRUE(elsewhere.text().isEmpty()) << "a key reached another window while the job ran";
    EXPECT_TRUE(tracer.refused) << "the refusal is not said";
    EXPECT_TRUE(tracer.cancelled) << "the close box did not cancel the job";
    EXPECT_TRUE(tracer.stillShown) << "the window went before its job returned";
    EXPECT_FALSE(form.isVisible());
    // Once the job is over the other window takes its keys again.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(&elsewhere, &key);
    EXPECT_EQ(elsewhere.text(), QStringLiteral("b"));
}

} // namespace
