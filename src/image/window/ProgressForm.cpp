#include "image/window/ProgressForm.h"

#include "foundation/core/CallTrace.h"
#include "image/window/core/ProgressClock.h"
#include "vector/VectorServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

QElapsedTimer& ProcessClock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}

QLabel* SmallLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int pixelHeight) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    if (pixelHeight > 0) {
        QFont f = label->font();
        f.setPixelSize(pixelHeight);
        label->setFont(f);
    }
    label->adjustSize();
    return label;
}

} // namespace

TProgressForm*& ProgressForm() {
    static TProgressForm* form = nullptr;
    return form;
}

std::function<double()>& TProgressForm::Clock() {
    static std::function<double()> clock = [] { return ProcessClock().elapsed() * 0.001; };
    return clock;
}

TProgressForm::TProgressForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(549, 48);
    setWindowTitle(QStringLiteral("Process Time"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(13, 7, 524, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    lbTitle = SmallLabel(this, "lbTitle", QStringLiteral("Title"), 13, 28, 11);
    lbRatio = SmallLabel(this, "lbRatio", QStringLiteral("lbRatio"), 496, 28, 11);
    Label1 = SmallLabel(this, "Label1", QStringLiteral("Estimated Time"), 16, 49, 0);
    Label5 = SmallLabel(this, "Label5", QStringLiteral("Elapsed Time"), 16, 69, 0);
    lbest_time = SmallLabel(this, "lbest_time", QString(), 123, 49, 0);
    lbela_time = SmallLabel(this, "lbela_time", QString(), 123, 69, 0);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(248, 64, 75, 25);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label5),
                       static_cast<QWidget*>(lbest_time), static_cast<QWidget*>(lbela_time),
                       static_cast<QWidget*>(btnCancel)})
        w->hide();
    connect(btnCancel, &QPushButton::clicked, this, &TProgressForm::btnCancelClick);
    FormCreate();
}

void TProgressForm::FormCreate() {
    const double now = Clock()();
    StartTime = std::isfinite(now) ? std::int32_t(now) : 0;
}

void TProgressForm::SetProgress(double fraction) {
    const int p = ProgressPercent(fraction);
    lbRatio->setText(QStringLiteral("%1%").arg(p));
    lbRatio->adjustSize();
    ProgressBar1->setValue(std::clamp(p, 0, 100));
    if (const auto times = ProgressTimes(fraction, Clock()(), StartTime)) {
        lbest_time->setText(times->estimated);
        lbela_time->setText(times->elapsed);
        repaint();
    }
    QApplication::processEvents();
}

void TProgressForm::SetTitle(const QString& text) {
    lbTitle->setText(text);
    lbTitle->adjustSize();
}

void TProgressForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Queued, so the window is on screen before the job starts.
    if (!running_) QMetaObject::invokeMethod(this, &TProgressForm::RunJob, Qt::QueuedConnection);
}

void TProgressForm::btnCancelClick() { Cancelled = true; }

void TProgressForm::RunThinning() {
    setVisible(true);
    if (ImageVectorizer* tracer = ActiveImageVectorizer()) tracer->Thinning();
}

void TProgressForm::RunContour(int mode) {
    setVisible(true);
    if (ImageVectorizer* tracer = ActiveImageVectorizer()) tracer->MakeContour(mode);
}

void TProgressForm::RunJob() {
    LOG_SCOPE("");
    if (running_) return;
    running_ = true;
    if (JobKind == 0) RunThinning();
    else RunContour(ContourMode);
    running_ = false;
    accept();
}

void TProgressForm::closeEvent(QCloseEvent* event) {
    if (running_) event->ignore();
    else QDialog::closeEvent(event);
}

void TProgressForm::reject() {
    if (!running_) QDialog::reject();
}
