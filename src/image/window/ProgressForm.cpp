/*
 * Runs a blocking tracing job on the GUI thread behind a small dialog. RunJob picks the job from
 * JobKind and calls the tracer, and the job reports back through SetProgress, which redraws the
 * window and processes pending events. Cancel, Esc and the close box therefore run inside the
 * job's own call stack and merely raise Cancelled; the job has to look at it and return. While
 * running_ is set, the application-wide filter installed by Run drops user input meant for other
 * windows. A form serves one job, since started_ is not lowered again.
 */
#include "image/window/ProgressForm.h"

#include "foundation/WarningBeep.h"
#include "foundation/core/EndRequest.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/CallTrace.h"
#include "image/window/core/ProgressClock.h"
#include "vector/VectorServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// The timer starts on the first call, so readings count from there.
QElapsedTimer& ProcessClock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// The form neither sets nor clears this pointer, so whoever stores a form here must reset it
// before the form is destroyed.
TProgressForm*& ProgressForm() {
    static TProgressForm* form = nullptr;
    return form;
}

// Returned by reference so it can be replaced. Do that before a form is constructed: the
// constructor takes StartTime from this clock, and SetProgress compares later readings with it.
std::function<double()>& TProgressForm::Clock() {
    static std::function<double()> clock = [] { return ProcessClock().elapsed() * 0.001; };
    return clock;
}

TProgressForm::TProgressForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Process Time"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMinimumWidth(ProgressBar1->fontMetrics().averageCharWidth() * 60);
    lbTitle = Label(this, "lbTitle", QStringLiteral("Title"));
    lbRatio = Label(this, "lbRatio", QStringLiteral("0%"));
    Label1 = Label(this, "Label1", QStringLiteral("Estimated Time"));
    Label5 = Label(this, "Label5", QStringLiteral("Elapsed Time"));
    lbest_time = Label(this, "lbest_time", QString());
    lbela_time = Label(this, "lbela_time", QString());
    lbBusy = Label(this, "lbBusy", QStringLiteral("Tracing: other commands wait until it ends or is cancelled."));
    // Hidden explicitly, or it would appear together with the dialog; Refuse brings it out.
    lbBusy->hide();
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &TProgressForm::btnCancelClick);
    auto* column = new QVBoxLayout(this);
    auto* title = new QHBoxLayout;
    title->addWidget(lbTitle, 1);
    title->addWidget(lbRatio);
    column->addLayout(title);
    column->addWidget(ProgressBar1);
    auto* times = new QGridLayout;
    times->addWidget(Label1, 0, 0);
    times->addWidget(lbest_time, 0, 1);
    times->addWidget(Label5, 1, 0);
    times->addWidget(lbela_time, 1, 1);
    times->setColumnStretch(1, 1);
    column->addLayout(times);
    column->addWidget(lbBusy);
    auto* buttons = new QDialogButtonBox(this);
    // The role just places the button. The box's rejected signal is not connected, so a click does
    // no more than btnCancelClick.
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
    column->addWidget(buttons);
    // Holds the dialog to the layout's size hint: the user cannot resize it, and it grows by
    // itself when lbBusy appears.
    column->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate();
}

// guarding_ is still set here if Run was left early, for instance by an exception out of the job.
TProgressForm::~TProgressForm() {
    if (guarding_) qApp->removeEventFilter(this);
}

// Whole seconds, cut off: a reading of 12.9 gives 12. Infinity or NaN has no integer value, so it
// becomes 0.
void TProgressForm::FormCreate() {
    const double now = Clock()();
    StartTime = std::isfinite(now) ? std::int32_t(now) : 0;
}

void TProgressForm::SetProgress(double fraction) {
    const int p = ProgressPercent(fraction);
    lbRatio->setText(QStringLiteral("%1%").arg(p));
    // QProgressBar ignores a value outside its range, so the bar gets a clamped one while the
    // label shows p as it is.
    ProgressBar1->setValue(std::clamp(p, 0, 100));
    if (const auto times = ProgressTimes(fraction, Clock()(), StartTime)) {
        lbest_time->setText(times->estimated);
        lbela_time->setText(times->elapsed);
        // Painted at once, because the early return below skips the event processing that would
        // otherwise do it. Without times, both time labels keep their last text.
        repaint();
    }
    // Asked to end from outside: the job stops as on Cancel, and the end
    // comes after it (its notice waits with the other socket notifiers).
    if (endrequest::Requested()) {
        Cancelled = true;
        return;
    }
    // No file handed over by another process opens in the middle of the job.
    QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

void TProgressForm::SetTitle(const QString& text) { lbTitle->setText(text); }

void TProgressForm::Run() {
    LOG_SCOPE("");
    // Beside the program, not over it: the rest of the program refuses its commands meanwhile.
    qApp->installEventFilter(this);
    // Tells the destructor that the filter is still installed.
    guarding_ = true;
    show();
    // show has already queued a RunJob through showEvent. This direct call takes the job first;
    // the queued one arrives later, finds started_ set and returns.
    RunJob();
    qApp->removeEventFilter(this);
    guarding_ = false;
}

void TProgressForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown by exec: queued, so the window is on screen before the job starts.
    if (!started_) QMetaObject::invokeMethod(this, &TProgressForm::RunJob, Qt::QueuedConnection);
}

void TProgressForm::btnCancelClick() { Cancelled = true; }

// Without an active vectorizer nothing is traced, and RunJob goes straight on to accept.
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
    // Also stops a start that arrives while SetProgress is processing events in the middle of the
    // job.
    if (running_ || started_) return;
    running_ = started_ = true;
    // Any JobKind other than 0 means contour.
    if (JobKind == 0) RunThinning();
    else RunContour(ContourMode);
    // Lowered before accept, so that closeEvent and reject act on the window again instead of
    // cancelling.
    running_ = false;
    // A cancelled job ends in accept too, so the dialog result does not tell the two apart; read
    // Cancelled for that.
    accept();
}

void TProgressForm::closeEvent(QCloseEvent* event) {
    if (!running_) return QDialog::closeEvent(event);
    Cancelled = true;
    event->ignore();
}

// QDialog sends Esc here. Hiding the window in mid-job would leave the job running without its
// Cancel button.
void TProgressForm::reject() {
    if (running_) Cancelled = true;
    else QDialog::reject();
}

// The application filter sees native QWindow objects as well as widgets, so the window handle is
// compared first. isAncestorOf does not count the widget itself, hence the separate test for this.
bool TProgressForm::Mine(QObject* watched) const {
    if (watched == static_cast<QObject*>(windowHandle())) return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && (widget == this || isAncestorOf(widget));
}

void TProgressForm::Refuse() {
    if (lbBusy->isHidden()) lbBusy->show();
    WarningBeep();
}

bool TProgressForm::eventFilter(QObject* watched, QEvent* event) {
    if (!running_ || !IsUserInput(event->type()) || Mine(watched)) return QDialog::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Menu commands and keys of the rest of the program wait.
    if (type == QEvent::Shortcut || type == QEvent::ShortcutOverride) {
        // An accepted ShortcutOverride makes Qt deliver the key as an ordinary KeyPress, which is
        // refused further down, so the beep is left to that event.
        if (type == QEvent::Shortcut) Refuse();
        event->accept();
        return true;
    }
    // A window hands its input on to the widget under the mouse, where it is seen again.
    if (!watched->isWidgetType() && type != QEvent::Close) return false;
    // Close events start out accepted, and the sender reads that flag to decide whether the window
    // goes. Swallowing the event alone would not keep the window open.
    if (type == QEvent::Close) event->ignore();
    // Just the start of an action is answered. Releases and moves are dropped silently, so one
    // click does not beep twice.
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Close || type == QEvent::Wheel) Refuse();
    return true;
}
