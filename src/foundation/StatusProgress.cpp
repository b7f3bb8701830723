#include "foundation/StatusProgress.h"
#include "foundation/core/EndRequest.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StringTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>

TStatusProgress* StatusProgress = nullptr;

namespace {
constexpr int kBlockPitch = 12;
constexpr int kBlockWidth = 9;
constexpr int kBlockTop = 4;
constexpr int kBlockBottom = 17;
constexpr int kCancelWidth = 64;
// Cancel is looked for at most this often (ms): an event round costs time.
constexpr int kPollInterval = 50;
} // namespace

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::Shortcut:
    case QEvent::Close:  // a window closed by its title bar
        return true;
    default:
        return false;
    }
}

std::vector<QLabel*> CreateStatusPanels(QStatusBar* statusBar, const std::vector<int>& widths) {
    std::vector<QLabel*> panels;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        auto* label = new QLabel(statusBar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // Tall enough for the progress blocks (rows 4 to 16 of the bar).
        label->setMinimumHeight(kBlockBottom + 4);
        if (widths[i] > 0) {
            label->setFixedWidth(widths[i]);
            statusBar->addWidget(label);
        } else {
            statusBar->addWidget(label, 1);
        }
        panels.push_back(label);
    }
    return panels;
}

QLabel* StatusPanel(QStatusBar* statusBar, int index) {
    return statusBar ? statusBar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(index), Qt::FindDirectChildrenOnly) : nullptr;
}

// The widget fills its panel (laid into it) and paints only the blocks, so
// the panel's text stays visible around them; a bar without that panel has
// it laid over the whole bar.
TStatusProgress::TStatusProgress(QStatusBar* statusBar, int panelIndex)
    : QWidget(StatusPanel(statusBar, panelIndex) ? static_cast<QWidget*>(StatusPanel(statusBar, panelIndex)) : statusBar),
      statusBar_(statusBar), panelIndex_(panelIndex) {
    setObjectName(QStringLiteral("StatusProgress"));
    setAttribute(Qt::WA_NoSystemBackground);
    if (parentWidget() == statusBar_) {
        statusBar_->addWidget(this, 1);
    } else {
        auto* host = new QHBoxLayout(parentWidget());
        host->setContentsMargins(0, 0, 0, 0);
        host->addWidget(this);
    }
    // Cancel at the right end of the panel, when offered.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 6, 1);
    row->addStretch();
    statusBar_->installEventFilter(this);
    if (parentWidget() != statusBar_)
        parentWidget()->installEventFilter(this);
    Resize();
    show();
}

void TStatusProgress::Resize() {
    // The blocks start 4 pixels into the panel.
    if (QLabel* panel = StatusPanel(statusBar_, panelIndex_)) {
        panelLeft_ = panel->geometry().left() + 4;
        panelWidth_ = panel->width();
    } else {
        int left = 4;
        for (int i = 0; i < panelIndex_; ++i)
            if (QLabel* p = StatusPanel(statusBar_, i))
                left += p->width();
        panelLeft_ = left;
        panelWidth_ = 0;
    }
}

bool TStatusProgress::eventFilter(QObject* watched, QEvent* event) {
    if (cancelOffered_ && IsUserInput(event->type()))
        return FilterInput(watched, event);
    const auto type = event->type();
    if ((watched == statusBar_ && type == QEvent::Resize) || (watched != statusBar_ && (type == QEvent::Move || type == QEvent::Resize)))
        Resize();
    return QWidget::eventFilter(watched, event);
}

QRect TStatusProgress::BlockRect(int i) const {
    const int left = panelLeft_ + kBlockPitch * i;
    return QRect(QPoint(left, kBlockTop), QPoint(left + kBlockWidth - 1, kBlockBottom - 1));
}

void TStatusProgress::Start(double total) {
    total_ = total;
    drawn_ = 0;
    running_ = true;
    cancelRequested_ = false;
}

void TStatusProgress::Progress(double position) {
    const int n = total_ != 0.0 ? int((panelWidth_ - 6) * position / total_) : 0;
    position_ = position;
    const int first = drawn_;
    for (int i = drawn_; i < n / kBlockPitch; ++i)
        drawn_ = i;
    if (n / kBlockPitch > first) {
        visible_ = std::max(visible_, drawn_ + 1);
        RepaintSpan(first, drawn_);
    }
    emit Advanced(position);
}

void TStatusProgress::Finish() {
    Progress(total_);
    Clear();
}

void TStatusProgress::Clear() {
    WithdrawCancel();
    running_ = false;
    const int shown = visible_;
    visible_ = 0;
    position_ = 0.0;
    if (shown > 0)
        RepaintSpan(0, shown - 1);
}

// Long loops run on the user-interface thread: paint at once.
void TStatusProgress::RepaintSpan(int fromBlock, int toBlock) {
    if (isVisible())
        repaint(BlockRect(fromBlock).united(BlockRect(toBlock)).translated(-mapTo(statusBar_, QPoint(0, 0))));
}

void TStatusProgress::paintEvent(QPaintEvent*) {
    if (visible_ <= 0)
        return;
    QPainter painter(this);
    // The blocks are placed in status-bar coordinates.
    painter.translate(-mapTo(statusBar_, QPoint(0, 0)));
    for (int i = 0; i < visible_; ++i)
        painter.fillRect(BlockRect(i), QColor::fromRgb(kBlockColour));
}

void TStatusProgress::OfferCancel() {
    if (cancelOffered_)
        return;
    if (!cancelButton_) {
        cancelButton_ = new QToolButton(this);
        cancelButton_->setObjectName(QStringLiteral("StatusCancel"));
        const QString text = CommonStrings().GetString(8);
        cancelButton_->setText(text.isEmpty() ? QStringLiteral("Cancel") : text);
        cancelButton_->setMinimumWidth(kCancelWidth);
        cancelButton_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        layout()->addWidget(cancelButton_);
        connect(cancelButton_, &QToolButton::clicked, this, [this] { cancelRequested_ = true; });
    }
    cancelButton_->show();
    cancelButton_->raise();
    cancelOffered_ = true;
    qApp->installEventFilter(this);
}

void TStatusProgress::WithdrawCancel() {
    if (!cancelOffered_)
        return;
    cancelOffered_ = false;
    qApp->removeEventFilter(this);
    if (cancelButton_)
        cancelButton_->hide();
}

bool TStatusProgress::FilterInput(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancelRequested_ = true;
        return true;
    }
    // No menu command or key of the program runs meanwhile.
    if (event->type() == QEvent::Shortcut || event->type() == QEvent::ShortcutOverride)
        return true;
    // The window hands its input on to the widget under the mouse, where it is seen again.
    if (!watched->isWidgetType())
        return false;
    // A window stays open (a close event taken as it comes would close it),
    // and the close is answered: the run stops as on Cancel. A menu or list
    // that pops up closes as it comes: its close is no request to stop.
    if (event->type() == QEvent::Close) {
        if (static_cast<QWidget*>(watched)->windowType() == Qt::Popup) return false;
        event->ignore();
        cancelRequested_ = true;
        return true;
    }
    // The Cancel button alone takes the mouse.
    auto* widget = static_cast<QWidget*>(watched);
    return !(cancelButton_ && (widget == cancelButton_ || cancelButton_->isAncestorOf(widget)));
}

bool TStatusProgress::PollCancel() {
    static QElapsedTimer lastPoll;
    // Asked to end from outside: the run stops, and the end comes after it
    // (its notice waits with the other socket notifiers).
    if (cancelOffered_ && endrequest::Requested())
        cancelRequested_ = true;
    if (!cancelRequested_ && cancelOffered_ && (!lastPoll.isValid() || lastPoll.elapsed() >= kPollInterval)) {
        lastPoll.restart();
        // No file handed over by another process opens in the middle of the run.
        QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    }
    return cancelRequested_;
}

void TStatusSink::Start(int total) {
    started_ = true;
    cancelled_ = false;
    if (TStatusProgress* bar = Bar()) {
        bar->Start(total);
        if (cancel_ == kCancellable)
            bar->OfferCancel();
    }
}

void TStatusSink::Progress(int position) {
    if (TStatusProgress* bar = Bar())
        bar->Progress(position);
}

void TStatusSink::Finish() {
    if (!started_)
        return;
    started_ = false;
    if (TStatusProgress* bar = Bar())
        bar->Finish();
}

bool TStatusSink::Cancelled() {
    TStatusProgress* bar = Bar();
    if (!cancelled_ && started_ && cancel_ == kCancellable && bar)
        cancelled_ = bar->PollCancel();
    return cancelled_;
}
